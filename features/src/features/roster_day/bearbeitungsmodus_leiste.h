#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veyl {
class VeylIconView;
}

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

// What the edit-mode bar shows for the visible day.
enum class LeistenInhalt {
    // A change with reason is open on this page: amber, discard and "Melden".
    aenderungOffen,
    // A day planned by dispatch that may be changed with a reason: "Ändern".
    aendernMoeglich,
    // A day planned by dispatch whose plan is locked.
    dispoGesperrt,
    // A day dispatch did not plan, in a company where only dispatch plans.
    keineEigenenDienste,
    // Nothing: the bar takes no space.
    keiner,
};

// What the bar and the plan-lock hint read of the view model for the visible
// page.
struct LeistenLage {
    bool quittiert = false;
    std::optional<QString> freigabeGrund;
    bool istDispoTag = false;
    bool aendernMitBegruendung = false;
    bool planGesperrt = false;
    bool eigeneDiensteErlaubt = true;

    static LeistenLage aus(const legacy::roster::DienstplanViewModel& vm);
};

// The bar's content, first match wins; an acknowledged day has no bar.
LeistenInhalt leistenInhalt(const LeistenLage& lage);
// The bar's text for its content (the open reason goes into the active text).
QString leistenText(LeistenInhalt inhalt, const QString& grund = {});

// The plan-lock hint: its text and whether it offers "Ändern".
struct SperrHinweis {
    QString text;
    bool mitAendern = false;
};
SperrHinweis sperrHinweisFuer(const LeistenLage& lage);

// The edit-mode bar under the date header of a day that is not acknowledged:
// what the tenant's edit mode means for the visible day, and the change with
// reason. Rebuilds whenever the view model notifies.
class BearbeitungsLeiste : public QWidget {
    Q_OBJECT
public:
    explicit BearbeitungsLeiste(legacy::roster::DienstplanViewModel& vm, QWidget* parent = nullptr);

    LeistenInhalt inhalt() const { return m_inhalt; }
    QLabel* textLabel() const { return m_text; }
    // Present while their content is shown.
    QPushButton* changeButton() const { return m_change; }
    QPushButton* discardButton() const { return m_discard; }
    QPushButton* reportButton() const { return m_report; }
    // The card's background (the role's container colour).
    QColor cardColor() const;

    void rebuild();

private:
    void applyColors();
    // Ends the busy state once the flow started from the bar is over.
    static QCoro::Task<void> nachLauf(QPointer<BearbeitungsLeiste> bar, QCoro::Task<void> running);

    legacy::roster::DienstplanViewModel& m_vm;
    LeistenInhalt m_inhalt = LeistenInhalt::keiner;
    QWidget* m_card;
    VeylIconView* m_icon;
    QLabel* m_text;
    QPushButton* m_change;
    QPushButton* m_discard;
    QPushButton* m_report;
    // Set while a flow started from the bar runs, so a second press waits.
    bool m_busy = false;
};

// True when the reason is valid after trimming: 1 to 200 characters.
bool begruendungGueltig(const QString& reason);

// The reason dialog "Planangaben ändern": one field of at most 200
// characters; "Weiter" or Return (Shift+Return breaks the line) checks it
// and closes with the trimmed text, otherwise it stays with its error.
class BegruendungDialog : public QDialog {
    Q_OBJECT
public:
    explicit BegruendungDialog(QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_field; }
    QPushButton* continueButton() const { return m_continue; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* counterLabel() const { return m_counter; }
    bool zeigtFehler() const { return m_fehler; }
    // The trimmed text once accepted.
    QString begruendung() const { return m_begruendung; }

    // "Weiter": accepts a valid reason, else shows the error from now on.
    void pruefen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCounter();

    QPlainTextEdit* m_field;
    QLabel* m_error;
    QLabel* m_counter;
    QPushButton* m_cancel;
    QPushButton* m_continue;
    bool m_fehler = false;
    QString m_begruendung;
};

// Opens the reason dialog; the trimmed reason, or none when cancelled.
QCoro::Task<std::optional<QString>> begruendungErfragen(QWidget* context);

// The plan-lock hint at the bottom of the page; replaces the message shown.
// With a possible change with reason it carries "Ändern", which opens the
// reason dialog, and stays until used or replaced.
void planSperrHinweisZeigen(QWidget* context, legacy::roster::DienstplanViewModel& vm);

// Asks for a reason and opens the change with it.
QCoro::Task<void> aendernMitBegruendung(QWidget* context, legacy::roster::DienstplanViewModel& vm);

// Reports the open change after asking, or discards it: nothing changed,
// or any answer but yes, ends it; a failed report leaves it open.
QCoro::Task<void> aenderungMeldenFragen(QWidget* context, legacy::roster::DienstplanViewModel& vm);

} // namespace veyl::roster_day
