#pragma once

#include "logbook/logbook_trip.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::logbook {

// `error` blocks saving; a `warning` is shown and saving is allowed.
enum class LogbookIssueSeverity { error, warning };

enum class LogbookIssueCode {
    noVehicle,
    vehicleArchived,
    endKmMissing,
    endKmNotAfterStart,
    endBeforeStart,
    startInFuture,
    destinationMissing,
    purposeMissing,
    kindUnknown,
    textTooLong,
    partnerRequired,
    partnerMissing,
    distanceVeryLong,
    speedImplausible,
    overlapsKmBefore,
    overlapsKmAfter,
    overlapsTime,
    gapBefore,
};

QString nameOf(LogbookIssueCode code);
LogbookIssueSeverity severityOf(LogbookIssueCode code);

// One finding of the trip form's check.
struct LogbookIssue {
    LogbookIssueCode code = LogbookIssueCode::noVehicle;
    // A limit, a distance, a speed or a reading, as the code says.
    std::optional<qint64> value;
    // The form field the issue belongs to ("kmStand", "zielOrt", …).
    std::optional<QString> field;

    LogbookIssueSeverity severity() const { return severityOf(code); }
    QString toString() const;
    bool operator==(const LogbookIssue&) const = default;
};

// The checks that the trip form runs before saving.
namespace LogbookValidation {

// A trip may start this far in the future (clocks of devices differ).
inline constexpr qint64 kFutureToleranceSeconds = 600;
inline constexpr qint64 kVeryLongKm = 1000;
inline constexpr qint64 kMaxPlausibleKmh = 200;

// The issues of a trip about to be saved, in a fixed order. `trips` are the
// logbook's trips (the trip itself may be among them); `vehicle` is the
// trip's vehicle, or absent.
QList<LogbookIssue> check(const LogbookTrip& trip, bool partnerRequired, const DateTime& now,
                          const QList<LogbookTrip>& trips, const std::optional<LogbookVehicle>& vehicle);
// No issue of severity error.
bool canSave(const QList<LogbookIssue>& issues);

} // namespace LogbookValidation

} // namespace veyl::logbook
