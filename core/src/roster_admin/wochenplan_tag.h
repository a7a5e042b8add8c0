#pragma once

#include "day_document/day_status.h"
#include "roster_admin/bestaetigung.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/einsatz_maengel.h"
#include "roster_admin/tag_inhalt.h"
#include "time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::roster_admin {

// One shift as the weekly plan shows it.
struct WochenplanSchicht {
    // Planned start, else the actual start.
    std::optional<DateTime> beginn;
    std::optional<DateTime> ende;
    QString taetigkeit;
    QString kunde;
    QString ort;
    QString ds100;
    // The dispatch remark and the employee's remark, joined by " · ".
    QString bemerkung;
    bool ausfall = false;
    // The activity names a standby, or the service type is standby.
    bool bereitschaft = false;
    bool operator==(const WochenplanSchicht&) const = default;
};

// The read-only model of one weekly plan cell: one employee on one day.
struct WochenplanTag {
    DateTime datum;
    // False only for a stored document that does not read as a day.
    bool lesbar = true;
    day_document::DayStatus status = day_document::DayStatus::none;
    // The shifts with a plan, actual times or runs, in stored order.
    QList<WochenplanSchicht> schichten;
    QString hotel;
    QString bemerkung;
    bool quittiert = false;
    Bestaetigung::Stand bestaetigung = Bestaetigung::Stand::keine;
    bool bereitschaft = false;
    std::vector<EinsatzMangel> maengel;
    TagInhalt inhalt;
    // The day's input for the working-time notes.
    WarnTag warnTag;

    QList<WochenplanSchicht> aktiveSchichten() const;
    // Minutes from the day's midnight to the earliest start of an active
    // shift (negative on the evening before); none without such a start.
    std::optional<int> fruehesterBeginn() const;
    bool hatKonflikt() const;
    bool hatInhalt() const;

    // The model of a raw day map (none: the day has no document).
    // `fassungen`: the highest plan version the employee confirmed per day key.
    static WochenplanTag aus(const std::optional<VeylMap>& roh, const DateTime& tag, const QStringList& eigeneBetriebe,
                             const QMap<QString, int>& fassungen, const EvuFreigabenStand& freigaben);
    static WochenplanTag leer(const DateTime& tag);
};

} // namespace veyl::roster_admin
