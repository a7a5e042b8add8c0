#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylIconView;
}

namespace veyl::day_document {
class DayData;
enum class DayStatus;
} // namespace veyl::day_document

namespace veyl::roster {
class DienstplanTagAktionen;
}

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

// The look of one roster day by its status, its shifts and the view: the
// colour of the card and the date header, the colour on it, the icon, the
// title in capitals and the kind text.
struct StatusTheme {
    QColor hintergrund;
    QColor vordergrund;
    QString symbol;
    QString titel;
    QString art;

    bool operator==(const StatusTheme&) const = default;
};

// The kind text of a duty day from its shift labels (compared in lower
// case; the first rule that applies wins).
QString aggregierteArt(const QStringList& labels, bool driverView);
// The labels of the day's shifts with content in the view, each with the
// shift's remark and the employee's remark as extra text. A day always holds
// a first shift; a shift without any content counts as no shift.
QStringList schichtLabels(const day_document::DayData& day, bool driverView);
// The theme of the day in the view; a status other than `none` keeps its
// look even with shifts.
StatusTheme statusTheme(const day_document::DayData& day, bool driverView);

// One entry of the status dialogs: an icon in its colour, a title and an
// optional second line; a press or Space/Return runs it.
class StatusEintragZeile : public QWidget {
    Q_OBJECT
public:
    StatusEintragZeile(const QString& symbol, const QColor& farbe, const QString& titel,
                       const QString& untertitel = {}, QWidget* parent = nullptr);
    QString titel() const;
    QString untertitel() const;
    QColor farbe() const { return m_farbe; }
    QString symbol() const;
    // A title in the colour of the icon (the red delete entry).
    void setTitelInFarbe(bool value);
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void faerben();

    VeylIconView* m_icon;
    QLabel* m_titel;
    QLabel* m_untertitel;
    QColor m_farbe;
    bool m_hover = false;
    bool m_titelInFarbe = false;
};

// The dialog "Tagesstatus wählen": six statuses, `storniert` is not offered
// (dispatch sets it). Closes with the chosen status.
class TagesstatusDialog : public QDialog {
    Q_OBJECT
public:
    struct Eintrag {
        QString titel;
        QString untertitel;
        QString symbol;
        QColor farbe;
        day_document::DayStatus status;
    };
    static const QList<Eintrag>& eintraege();

    explicit TagesstatusDialog(QWidget* parent = nullptr);
    QList<StatusEintragZeile*> zeilen() const { return m_zeilen; }
    std::optional<day_document::DayStatus> gewaehlt() const { return m_gewaehlt; }

private:
    QList<StatusEintragZeile*> m_zeilen;
    std::optional<day_document::DayStatus> m_gewaehlt;
};

// Opens "Tagesstatus wählen" and sets the chosen status with its standard
// times through the day's edits.
QCoro::Task<void> showStatusSelectionDialog(QWidget* context, veyl::roster::DienstplanTagAktionen& aktionen);

// Removes the status of the shown day, saves at once and says how it went:
// "Der Tag ist gesperrt." for a refused locked day, else a failed save; on
// success a 6-second warning when actual times remain, else a 4-second note.
QCoro::Task<void> tagesstatusEntfernen(QWidget* context, legacy::roster::DienstplanViewModel& vm,
                                       veyl::roster::DienstplanTagAktionen& aktionen);

// The day-status card of the driver view for a day with a status: the
// theme's icon, "TAGESSTATUS" and the title, a text, and (unless the day is
// acknowledged) "Dienst eintragen" and "Status ändern". Follows the view
// model's shown day.
class TagesstatusKarte : public QWidget {
    Q_OBJECT
public:
    TagesstatusKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                     QWidget* parent = nullptr);

    StatusTheme theme() const { return m_theme; }
    QLabel* titelLabel() const { return m_titel; }
    QLabel* textLabel() const { return m_text; }
    QPushButton* dienstButton() const { return m_dienst; }
    QPushButton* aendernButton() const { return m_aendern; }

    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    StatusTheme m_theme;
    VeylIconView* m_icon;
    QLabel* m_kopf;
    QLabel* m_titel;
    QLabel* m_text;
    QWidget* m_knoepfe;
    QPushButton* m_dienst;
    QPushButton* m_aendern;
    bool m_busy = false;
};

} // namespace veyl::roster_day
