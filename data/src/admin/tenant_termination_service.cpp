#include "admin/tenant_termination_service.h"

#include <array>

namespace veyl {

namespace termination_service_detail {

constexpr std::array<const char*, 16> kNames{
    "notOwner",        "reauthRequired",     "confirmMismatch", "waitDaysInvalid", "dryRunStale",     "blocked",
    "wrongState",      "exportNotReady",     "handoverMissing", "checksumMismatch", "deadlineNotReached",
    "noTenant",        "busy",               "notDeployed",     "unavailable",     "unknown"};

QCoro::Task<TenantTerminationCallResult> notDeployed()
{
    throw TenantTerminationException(TenantTerminationFailure::notDeployed);
    co_return TenantTerminationCallResult();
}

} // namespace termination_service_detail

QString tenantTerminationFailureName(TenantTerminationFailure failure)
{
    return QString::fromLatin1(termination_service_detail::kNames.at(size_t(failure)));
}

std::optional<TenantTerminationFailure> tenantTerminationFailureNamed(const QString& name)
{
    for (size_t i = 0; i + 1 < termination_service_detail::kNames.size(); ++i)
        if (name == QLatin1String(termination_service_detail::kNames[i]))
            return TenantTerminationFailure(i);
    return std::nullopt;
}

TenantTerminationException::TenantTerminationException(TenantTerminationFailure failure)
    : VeylError(QStringLiteral("TenantTerminationException(") + tenantTerminationFailureName(failure) + u')'),
      m_failure(failure)
{
}

using termination_service_detail::notDeployed;

QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::check(QString) { return notDeployed(); }
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::terminate(TenantTerminationRequest)
{
    return notDeployed();
}
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::extend(QString, qint64) { return notDeployed(); }
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::revoke(QString, QString) { return notDeployed(); }
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::exportData(QString, bool)
{
    return notDeployed();
}
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::confirmHandover(TenantTerminationRequest)
{
    return notDeployed();
}
QCoro::Task<TenantTerminationCallResult> UnavailableTenantTerminationService::deleteNow(QString, QString, QString)
{
    return notDeployed();
}

} // namespace veyl
