#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl::roster {
struct RosterOption;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

// The texts of the manager dialog's questions.
QString eintragLoeschenText(const QString& label);
QString keineEigenenEintraegeText();

// One entry of the manager: its label and, when the user may change it, the
// buttons "Umbenennen" and "Löschen"; otherwise the label in grey with the
// line "von einem Kollegen angelegt".
struct EigeneOptionZeile {
    QString id;
    QString label;
    bool aenderbar = false;
    QWidget* zeile = nullptr;
    QAbstractButton* umbenennen = nullptr;
    QAbstractButton* loeschen = nullptr;
};

// The tenant's own entries of one choice list ("standzeit_grund",
// "taetigkeit_ausserhalb"), kept current by the view model's live list:
// rename and delete where the user may change an entry (its creator, admin,
// dispatcher, owner; the repository enforces the same), "Schließen".
class EigeneOptionenDialog : public QDialog {
    Q_OBJECT
public:
    EigeneOptionenDialog(legacy::roster::DienstplanViewModel& vm, QString categoryCode, const QString& title,
                         QWidget* parent = nullptr);

    const QList<EigeneOptionZeile>& zeilen() const { return m_zeilen; }
    // The row of the label, or none.
    std::optional<EigeneOptionZeile> zeile(const QString& label) const;
    QLabel* leerText() const { return m_leer; }
    QPushButton* schliessen() const { return m_schliessen; }

    // The actions of a row, also for tests (they return when the flow is over).
    QCoro::Task<void> umbenennen(QString id, QString label);
    QCoro::Task<void> loeschen(QString id, QString label);

private:
    void aufbauen();

    legacy::roster::DienstplanViewModel& m_vm;
    QString m_code;
    QVBoxLayout* m_liste;
    QLabel* m_leer;
    QPushButton* m_schliessen;
    QList<EigeneOptionZeile> m_zeilen;
};

// "Eintrag umbenennen": one focused field "Bezeichnung" with the label;
// "Speichern" or Return closes with the trimmed text, "Abbrechen" without.
class OptionUmbenennenDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionUmbenennenDialog(const QString& label, QWidget* parent = nullptr);
    QLineEdit* feld() const { return m_feld; }
    QPushButton* speichern() const { return m_speichern; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    std::optional<QString> ergebnis() const { return m_ergebnis; }

private:
    QLineEdit* m_feld;
    QPushButton* m_speichern;
    QPushButton* m_abbrechen;
    std::optional<QString> m_ergebnis;
};

// Shows the manager dialog of a category and returns once it is closed.
QCoro::Task<void> showCustomOptionsManager(QWidget* context, QString categoryCode, QString title,
                                           legacy::roster::DienstplanViewModel& vm);

} // namespace veyl::roster_day
