#pragma once

#include "day_document/shift_role_label.h"
#include "staff/assignment_findings.h"
#include "staff/local_knowledge.h"
#include "staff/staff_deadlines.h"
#include "time/date_time.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::staff {

using personnel_file::TrainDriver;

// The role a person takes on an assignment.
using day_document::EinsatzRolle;

// What the assignment check is given for one person and one assignment.
struct AssignmentCheckInput {
    // The assignment day; only its calendar date counts.
    DateTime day;
    // The person's deadlines, earliest first.
    std::vector<StaffDeadline> deadlines;
    // The deadline kinds that count for the role.
    QList<StaffDeadlineKind> relevantKinds;
    // The person's location keys; absent when local knowledge is not tested.
    std::optional<QSet<QString>> knownLocations;
    // The vehicle series the person knows; absent without train-driver record.
    std::optional<QSet<QString>> knownSeries;
    // The last calendar day of the assignment, when it runs past its first.
    std::optional<DateTime> lastDay;
    QList<RequiredLocation> requiredLocations;
    DateTime today;
    // The requested vehicle series.
    std::optional<QString> series;
};

// The rules of the check whether a person is fit for an assignment. The
// hints never block an assignment; the callers show them as notes.
namespace AssignmentQualifications {

// The hint one deadline gives for an assignment on `day`, seen on `today`.
std::optional<AssignmentHintKind> deadlineHintKind(const StaffDeadline& deadline, const DateTime& day,
                                                   const DateTime& today,
                                                   const std::optional<DateTime>& lastDay);

// Deadline hints in list order, then the vehicle series, then the locations.
QList<AssignmentHint> check(const AssignmentCheckInput& input);

// Exact comparison of the trimmed texts, case included.
bool knowsVehicleSeries(const QSet<QString>& known, const QString& series);

// Keys under 4 characters (station codes) match only exactly; longer keys
// also when one contains the other.
bool knowsLocation(const QSet<QString>& known, const RequiredLocation& location);

// The run's own list of locations, else its start and end station; each
// location once, with the long name as alias where the look-up knows one.
QList<RequiredLocation> locationsOfRun(
    const QString& startStation,
    const std::function<std::optional<QString>(const QString&)>& longNameOf,
    const QStringList& requiredRouteKnowledge, const QString& endStation);

// The last calendar day of an assignment: a run ending exactly at midnight
// ends on the day before.
DateTime lastDayOf(const DateTime& start, const DateTime& end);

} // namespace AssignmentQualifications

// What the assignment check knows of one person.
struct EinsatzQualiPerson {
    std::vector<StaffDeadline> fristen;
    // Absent for a person without train-driver record: no series test.
    std::optional<QSet<QString>> baureihen;
    // Absent when local knowledge is not tested for the person.
    std::optional<QSet<QString>> bekannteOrte;

    bool operator==(const EinsatzQualiPerson&) const = default;
};

// The basis of the assignment check for all candidates of one planning
// view, built once and asked per person and role. A person is found under
// the id of the train-driver record and under the app user id.
class EinsatzQualiGrund {
public:
    // No persons, local knowledge off: every question gives no hints.
    EinsatzQualiGrund() = default;

    static EinsatzQualiGrund aus(const QList<TrainDriver>& drivers,
                                 KenntnisPruefung kenntnisse = KenntnisPruefung::aus,
                                 const QMap<QString, QSet<QString>>& orte = {},
                                 const QMap<QString, DateTime>& tauglichAusStamm = {});

    const QHash<QString, EinsatzQualiPerson>& personen() const { return m_personen; }
    KenntnisPruefung kenntnisse() const { return m_kenntnisse; }

    std::optional<EinsatzQualiPerson> person(const std::optional<QString>& key) const;

    QList<AssignmentHint> hinweise(const DateTime& today, const std::optional<QString>& key,
                                   EinsatzRolle rolle, const DateTime& day,
                                   const std::optional<QString>& baureihe = std::nullopt,
                                   const std::optional<DateTime>& bisTag = std::nullopt,
                                   const QList<RequiredLocation>& orte = {}) const;

private:
    QHash<QString, EinsatzQualiPerson> m_personen;
    KenntnisPruefung m_kenntnisse = KenntnisPruefung::aus;
};

} // namespace veyl::staff
