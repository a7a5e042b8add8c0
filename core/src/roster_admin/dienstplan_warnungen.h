#pragma once

#include "day_document/day_status.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "roster_admin/einsatz_maengel.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"
#include "working_time/time_span.h"
#include "working_time/working_time_act.h"
#include "working_time/working_time_limits.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster_admin {

// One shift of a day reduced to its time span and breaks; `index` is its
// place in the day document's shift list, cancelled shifts counted.
struct WarnSchicht {
    int index = 0;
    working_time::WorkPeriod periode;
};

// One employee's day as the working-time and deployment rules see it.
struct WarnTag {
    // The calendar day at local midnight.
    DateTime datum;
    day_document::DayStatus status = day_document::DayStatus::none;
    // The shifts with a resolvable span, in stored order.
    std::vector<WarnSchicht> schichten;
    // A working day with at least one shift that is not cancelled.
    bool hatSchicht = false;
    // One of those shifts records a real train run.
    bool echteFahrt = false;
    // Shift places and the places of their runs.
    QStringList orte;

    static WarnTag aus(const day_document::DayData& tag, const DateTime& datum);
    // None or a map that does not read as a day: the empty day.
    static WarnTag ausRoh(const std::optional<VeylMap>& roh, const DateTime& datum);
    static WarnTag leer(const DateTime& datum);
    // No status and "verfuegbar" are working days; every other status is an
    // absence.
    static bool arbeitstag(day_document::DayStatus status);

    working_time::WorkingDay arbeitstagZahlen() const;
};

enum class DienstplanWarnungArt {
    ruhezeitVorher,
    ruhezeitNachher,
    pausen,
    ohnePause,
    tagesarbeitszeit,
    schichtenUeberschneiden,
    schichtUeberschneidetNachbartag,
    zugfahrtAusserhalbSchicht,
    zugfahrtOhneSchicht,
    zugfahrtTrotzAbwesenheit,
    zugfahrtenUeberschneiden,
    evuOhneFreigabe,
    evuGesperrt,
    schichtTrotzAbwesenheit,
    zugfahrtKonflikt,
    qualifikation,
};

enum class DienstplanWarnungGruppe {
    ruhezeit,
    pausen,
    tagesarbeitszeit,
    ueberschneidung,
    zugfahrtSchicht,
    abwesenheit,
    evu,
    konflikt,
    qualifikation,
};

DienstplanWarnungGruppe gruppe(DienstplanWarnungArt art);
QString name(DienstplanWarnungArt art);
QString name(DienstplanWarnungGruppe gruppe);

// One note on working time or deployment. The fields a kind does not use
// stay empty.
struct DienstplanWarnung {
    DienstplanWarnungArt art = DienstplanWarnungArt::ruhezeitVorher;
    // Index of the (first) shift in the day's shift list.
    int schicht = 0;
    int zweiteSchicht = 0;
    // The value found and the tenant's limit it broke.
    std::optional<Duration> ist;
    std::optional<Duration> soll;
    // The statutory value where it differs from the tenant's limit.
    std::optional<Duration> gesetzlich;
    // The day's worked time, for the break note.
    std::optional<Duration> arbeitszeit;
    std::optional<DateTime> zeitpunkt;
    std::optional<DateTime> nachbartag;
    QString zug;
    QString zweiterZug;
    std::optional<working_time::TimeSpan> fahrzeit;
    // The status label or the train operating company.
    QString text;
    std::optional<dispatch::ConflictRecord> konflikt;
    std::optional<staff::AssignmentHint> qualifikation;

    QString toString() const;
    bool operator==(const DienstplanWarnung&) const = default;
};

// The inputs of the rules that callers may leave out.
struct DienstplanWarnungZusatz {
    // The planner's conflicts of the runs.
    std::vector<dispatch::ConflictRecord> konflikte;
    // No person data and no knowledge check unless given.
    staff::EinsatzQualiGrund qualifikation;
    // The reference day of the qualification check; now when absent.
    std::optional<DateTime> stichtag;
};

// The notes of one employee's day `tag` with its neighbours. `fahrten` are
// the planned runs to consider, `kennungen` the employee's person
// identifiers (user id and driver record ids), `maengel` the day's
// deployment deficiencies. Notes never block anything.
std::vector<DienstplanWarnung> dienstplanWarnungen(const QList<dispatch::TrainRun>& fahrten, const WarnTag& tag,
                                                   const std::optional<WarnTag>& vortag,
                                                   const std::optional<WarnTag>& folgetag,
                                                   const working_time::WorkingTimeLimits& grenzen,
                                                   const QStringList& kennungen,
                                                   const std::vector<EinsatzMangel>& maengel,
                                                   const DienstplanWarnungZusatz& zusatz = {});

// The positions after which the explanation of a group is shown: the first
// warning of each group.
QSet<int> erklaerungBei(const std::vector<DienstplanWarnung>& warnungen);

} // namespace veyl::roster_admin
