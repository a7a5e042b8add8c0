#pragma once

#include "vehicle/vehicle_deadlines.h"

#include "time/date_time.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::vehicle {

// Outcome of showing a driving licence; stored under the value's name.
enum class LicenseCheckResult { valid, invalid, notPresented };

QString nameOf(LicenseCheckResult result);

// One periodic check of a driver's driving licence.
struct LicenseCheck {
    QString id;
    // Empty when absent.
    QString userId;
    QString driverName;
    QDate checkedOn;
    QStringList classes;
    LicenseCheckResult result = LicenseCheckResult::valid;
    QDate validUntil;
    QString checkerName;
    std::optional<DateTime> createdAt;

    // Oldest first: by check date, then creation time (checks without one
    // after those with one), then id. Negative, 0 or positive.
    static int compareAge(const LicenseCheck& a, const LicenseCheck& b);
};

namespace LicenseCheckRules {

// A licence seen valid covers six months; any other result proves nothing,
// so the check is already over on its own day.
QDate validUntil(const QDate& checkedOn, LicenseCheckResult result);
// `overdue` without a date or after it, `valid` with 21 or more days left,
// else `dueSoon`.
VehicleDeadlineState stateOn(const std::optional<QDate>& validUntil, const QDate& day);
// Recognised classes, trimmed and upper-cased, without duplicates, in the
// fixed order AM, A1, A2, A, B, BE, C1, C1E, C, CE, D1, D1E, D, DE, L, T.
QStringList normalizeClasses(const QStringList& texts);
std::optional<LicenseCheckResult> resultOf(const QString& storedName);

} // namespace LicenseCheckRules

} // namespace veyl::vehicle
