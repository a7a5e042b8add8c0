#pragma once

#include <QString>

namespace veyl::service_failures {

// Why a pool-car reservation failed.
enum class PoolFailure {
    // The vehicle is already reserved for that time.
    conflict,
    // The request was malformed.
    invalid,
    // The vehicle is no pool car.
    notPool,
    // The user may not reserve.
    denied,
    // The service failed otherwise.
    unavailable,
};

QString name(PoolFailure failure);
// The failure for an error code of the reservation service.
PoolFailure poolFailureOf(const QString& errorCode);

// Why the customer's confirmation of a shift report failed.
enum class ReportConfirmationFailure {
    // The report has not been released for confirmation.
    notReleased,
    invalid,
    // Too many confirmations in a short time.
    quota,
    unavailable,
};

QString name(ReportConfirmationFailure failure);
// The failure for an error code of the confirmation service.
ReportConfirmationFailure reportConfirmationFailureOf(const QString& errorCode);

} // namespace veyl::service_failures
