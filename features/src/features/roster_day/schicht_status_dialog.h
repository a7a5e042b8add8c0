#pragma once

#include "time/date_time.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace veyl {
class VeylIconView;
}

namespace veyl::day_document {
class DayData;
enum class DayStatus;
enum class ServiceType;
} // namespace veyl::day_document

namespace veyl::roster {
class DienstplanTagAktionen;
}

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class DaySelectionTarget;
class StatusEintragZeile;
class WahlBox;

// What an entry of the shift status dialog does.
enum class SchichtStatusWirkung {
    // Writes the activity text and, when given, the service type.
    taetigkeit,
    // Standby: activity "Bereitschaft", planned 08:00–16:00 of the page's date.
    bereitschaft,
    // Opens the activity search.
    weitereTaetigkeit,
    // Toggles the shift's cancelled flag.
    ausfall,
    // Asks, then removes the shift.
    loeschen,
    // Sets the status of the whole day (not subject to the plan lock).
    tagesstatus,
};

struct SchichtStatusEintrag {
    QString titel;
    QString untertitel;
    QString symbol;
    QColor farbe;
    SchichtStatusWirkung wirkung = SchichtStatusWirkung::taetigkeit;
    QString taetigkeit;
    std::optional<day_document::ServiceType> typ;
    std::optional<day_document::DayStatus> status;
    // A stable identifier where the entry has one.
    QString kennung;
};

// The shift-level entries of the dialog for the view, in order ("Schicht
// löschen" only for a day with more than one shift), then the day statuses.
QList<SchichtStatusEintrag> schichtStatusEintraege(bool driverView, int shiftCount);

// Runs one entry on the shift through the day's edits. Shift-level effects
// are refused by the view model while the plan is locked (its lock counter
// rises, and the day page shows the hint).
void schichtStatusAnwenden(const SchichtStatusEintrag& eintrag, veyl::roster::DienstplanTagAktionen& aktionen,
                           int shift);

// The offer control for a shift, or null when it cannot be offered: the
// page's date, the day, the shift position, the display name and what to do
// once an offer was made.
using SchichttauschAngebot = std::function<QWidget*(const DateTime& date, const day_document::DayData& day,
                                                    int shift, const QString& displayName,
                                                    std::function<void()> done)>;

// The dialog "Status für Schicht <n> ändern": the entries of the view, the
// swap offer on a day not acknowledged, the caption "Tages-Status (für alle
// Schichten)" before the day statuses. Closes with the chosen entry.
class SchichtStatusDialog : public QDialog {
    Q_OBJECT
public:
    SchichtStatusDialog(int shift, bool driverView, int shiftCount, QWidget* angebot, QWidget* parent = nullptr);

    QList<StatusEintragZeile*> zeilen() const { return m_zeilen; }
    const QList<SchichtStatusEintrag>& eintraege() const { return m_eintraege; }
    std::optional<SchichtStatusEintrag> gewaehlt() const { return m_gewaehlt; }
    QWidget* angebot() const { return m_angebot; }
    // The row of the entry with that title, or null.
    StatusEintragZeile* zeile(const QString& titel) const;

private:
    QList<SchichtStatusEintrag> m_eintraege;
    QList<StatusEintragZeile*> m_zeilen;
    std::optional<SchichtStatusEintrag> m_gewaehlt;
    QWidget* m_angebot;
};

// Opens the shift status dialog for the shift of the visible day; returns
// once the dialog and what it started are over. `auswahl` serves the
// activity search; `angebot` builds the swap offer (schichttauschAnbieten by
// default).
QCoro::Task<void> showShiftStatusDialog(QWidget* context, legacy::roster::DienstplanViewModel& vm,
                                        veyl::roster::DienstplanTagAktionen& aktionen, int shift,
                                        DaySelectionTarget* auswahl, SchichttauschAngebot angebot = {});

// "Schicht entfernen?": on "Schicht löschen" the shift is removed (the view
// model refuses on a locked plan and keeps the last shift).
QCoro::Task<void> confirmRemoveShift(QWidget* context, veyl::roster::DienstplanTagAktionen& aktionen, int shift);

// The four pick fields of the shift edit dialog over the visible day:
// "Einsatzort", "Kunde", "Geplanter Beginn", "Geplantes Ende". Each change
// goes to the view model, then `refresh` redraws the dialog (and the
// fields' values).
class SchichtBearbeitenFelder : public QWidget {
    Q_OBJECT
public:
    // Date-and-time selection; the roster's own picker by default.
    using Zeitwahl = std::function<QCoro::Task<std::optional<DateTime>>(QWidget*, DateTime)>;

    SchichtBearbeitenFelder(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                            int shift, DaySelectionTarget* auswahl, std::function<void()> refresh = {},
                            Zeitwahl zeitwahl = {}, QWidget* parent = nullptr);

    WahlBox* einsatzort() const { return m_ort; }
    WahlBox* kunde() const { return m_kunde; }
    WahlBox* beginn() const { return m_beginn; }
    WahlBox* ende() const { return m_ende; }
    // Reads the shift's values again.
    void aktualisieren();

    // The tap actions, also for tests (they return when the pick is over).
    QCoro::Task<void> ortWaehlen();
    QCoro::Task<void> kundeWaehlen();
    QCoro::Task<void> beginnWaehlen();
    QCoro::Task<void> endeWaehlen();

private:
    void geaendert();

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    int m_shift;
    DaySelectionTarget* m_auswahl;
    std::function<void()> m_refresh;
    Zeitwahl m_zeitwahl;
    WahlBox* m_ort;
    WahlBox* m_kunde;
    WahlBox* m_beginn;
    WahlBox* m_ende;
};

// One status symbol button of the day's status card: at least 40 × 40 with
// a 20-point icon in the colour; without an action it is disabled, its
// tooltip says the day is acknowledged and the icon is faded.
// `hervorgehoben` adds a rounded background in the same colour.
QWidget* statusSymbolAktion(const QString& label, const QString& symbol, std::function<void()> action,
                            const QColor& farbe, bool hervorgehoben = false, QWidget* parent = nullptr);

} // namespace veyl::roster_day
