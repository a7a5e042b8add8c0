#pragma once

#include "staff/assignment_findings.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::dispatch {

struct TrainRun;

enum class ConflictSeverity { error, warning, info };

// "error", "warning", "info".
QString name(ConflictSeverity severity);

// One planning conflict of a run, made by the engine only.
struct ConflictRecord {
    // From the type prefix and the run ids: equal findings get equal ids.
    QString id;
    QString tenantId;
    QString trainRunId;
    QString trainNumber;
    ConflictSeverity severity = ConflictSeverity::warning;
    QString type;
    // The German text made when the record was created.
    QString message;
    DateTime createdAt;
    // The values the texts are rebuilt from.
    VeylMap metadata;

    // "tenantId", "trainRunId", "trainNumber", "severity", "type", "message",
    // "createdAt" (a store timestamp), "metadata"; no id.
    VeylMap toJson() const;
    bool operator==(const ConflictRecord&) const = default;
};

namespace ConflictType {
inline constexpr const char* doubleBookingDriver = "double_booking_driver";
inline constexpr const char* transitionTimeShort = "transition_time_short";
inline constexpr const char* doubleBookingLoco = "double_booking_loco";
inline constexpr const char* missingQualification = "missing_qualification";
inline constexpr const char* missingTractionQuali = "missing_traction_quali";
inline constexpr const char* insufficientBrakePower = "insufficient_brake_power";
inline constexpr const char* timeLogicError = "time_logic_error";
inline constexpr const char* qualificationDeadline = "qualification_deadline";
inline constexpr const char* missingRouteKnowledge = "missing_route_knowledge";
} // namespace ConflictType

// The planner's fixed German texts of the conflicts.
namespace AppLocalizations {
QString conflictDriverOverlap(const QString& otherTrainNumber);
QString conflictLocoOverlap(const QString& locoId, const QString& otherTrainNumber);
QString conflictMissingQualification(const QString& series);
// The ratio already written with one decimal.
QString conflictInsufficientBrakes(const QString& ratio);
} // namespace AppLocalizations

// The fixed German short title of a conflict type; "Konflikt" for others.
QString konfliktArt(const QString& type);

// The hint, role and day a qualification record was made from.
struct QualiKonflikt {
    staff::AssignmentHint hint;
    staff::EinsatzRolle rolle = staff::EinsatzRolle::lokfuehrer;
    DateTime day;
};

// Only for the two qualification types with readable metadata; else none.
std::optional<QualiKonflikt> qualiAusKonflikt(const ConflictRecord& record);

// The text of a qualification hint for a role on a day, in the German
// catalogue; the engine stores it as the record's message.
using QualiMessage = std::function<QString(const staff::AssignmentHint&, staff::EinsatzRolle, const DateTime& day)>;

struct ConflictCheck {
    // The qualification basis; without one no qualification records.
    const staff::EinsatzQualiGrund* qualifikation = nullptr;
    // The reference time of the deadline tests and the records' time.
    DateTime heute;
    // A station short code's long name.
    std::function<std::optional<QString>(const QString&)> langname;
    QualiMessage qualiMessage;
};

namespace ConflictEngine {

// Driver double bookings and short transitions, loco double bookings, then
// per run series, traction, brake power and time logic, then per run that
// is not cancelled the qualifications of its driver and Kastelor.
std::vector<ConflictRecord> checkConflicts(const std::vector<TrainRun>& runs,
                                           const QList<personnel_file::TrainDriver>& drivers, const ConflictCheck& check);

// The qualification records of one person on a run.
std::vector<ConflictRecord> qualiKonflikte(const TrainRun& run, const std::optional<QString>& personId,
                                           staff::EinsatzRolle rolle, const ConflictCheck& check);

// The series and traction a loco id gives: its first three digits, and the
// traction of its first digit.
struct LocoClass {
    std::optional<QString> series;
    std::optional<QString> traction;
};
LocoClass locoClassOf(const QString& locoId);

} // namespace ConflictEngine

} // namespace veyl::dispatch
