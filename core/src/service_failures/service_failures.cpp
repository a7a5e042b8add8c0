#include "service_failures.h"

namespace veyl::service_failures {

QString name(PoolFailure failure)
{
    switch (failure) {
    case PoolFailure::conflict:
        return QStringLiteral("conflict");
    case PoolFailure::invalid:
        return QStringLiteral("invalid");
    case PoolFailure::notPool:
        return QStringLiteral("notPool");
    case PoolFailure::denied:
        return QStringLiteral("denied");
    case PoolFailure::unavailable:
        return QStringLiteral("unavailable");
    }
    return {};
}

PoolFailure poolFailureOf(const QString& errorCode)
{
    if (errorCode == QLatin1String("already-exists"))
        return PoolFailure::conflict;
    if (errorCode == QLatin1String("invalid-argument"))
        return PoolFailure::invalid;
    if (errorCode == QLatin1String("not-found"))
        return PoolFailure::notPool;
    if (errorCode == QLatin1String("permission-denied") || errorCode == QLatin1String("unauthenticated"))
        return PoolFailure::denied;
    return PoolFailure::unavailable;
}

QString name(ReportConfirmationFailure failure)
{
    switch (failure) {
    case ReportConfirmationFailure::notReleased:
        return QStringLiteral("notReleased");
    case ReportConfirmationFailure::invalid:
        return QStringLiteral("invalid");
    case ReportConfirmationFailure::quota:
        return QStringLiteral("quota");
    case ReportConfirmationFailure::unavailable:
        return QStringLiteral("unavailable");
    }
    return {};
}

ReportConfirmationFailure reportConfirmationFailureOf(const QString& errorCode)
{
    if (errorCode == QLatin1String("failed-precondition"))
        return ReportConfirmationFailure::notReleased;
    if (errorCode == QLatin1String("invalid-argument"))
        return ReportConfirmationFailure::invalid;
    if (errorCode == QLatin1String("resource-exhausted"))
        return ReportConfirmationFailure::quota;
    return ReportConfirmationFailure::unavailable;
}

} // namespace veyl::service_failures
