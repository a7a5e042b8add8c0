#pragma once

#include "errors/errors.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl {

enum class TenantTerminationFailure { notOwner, reauthRequired, confirmMismatch, waitDaysInvalid, dryRunStale, blocked,
                                      wrongState, exportNotReady, handoverMissing, checksumMismatch, deadlineNotReached,
                                      noTenant, busy, notDeployed, unavailable, unknown };
QString tenantTerminationFailureName(TenantTerminationFailure failure);
// The value whose name equals the text, other than unknown.
std::optional<TenantTerminationFailure> tenantTerminationFailureNamed(const QString& name);

// "TenantTerminationException(" + name + ")".
class TenantTerminationException : public VeylError {
public:
    explicit TenantTerminationException(TenantTerminationFailure failure);
    TenantTerminationFailure failure() const noexcept { return m_failure; }

private:
    TenantTerminationFailure m_failure;
};

// done false: the server has not finished; the caller asks again.
struct TenantTerminationCallResult {
    bool done = true;
    std::optional<QString> digest;
};

struct TenantTerminationRequest {
    QString tenantId;
    QString confirmTenantName;
    QString confirmTenantId;
    qint64 waitDays = 0;
    QString dryRunDigest;
    std::optional<QString> contractEndDate;
    bool renew = false;
    QString exportId;
    QString indexSha256;
    QString handedOverOn;
};

// The server's steps of a tenant termination.
class VeylTenantTerminationService {
public:
    virtual ~VeylTenantTerminationService() = default;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> check(QString tenantId) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> terminate(TenantTerminationRequest request) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> extend(QString tenantId, qint64 waitDays) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> revoke(QString tenantId, QString confirmTenantName) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> exportData(QString tenantId, bool renew = false) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> confirmHandover(TenantTerminationRequest request) = 0;
    [[nodiscard]] virtual QCoro::Task<TenantTerminationCallResult> deleteNow(QString tenantId, QString confirmTenantName,
                                                                             QString confirmTenantId) = 0;
};

// Where no termination service is deployed: every step fails with notDeployed.
class UnavailableTenantTerminationService final : public VeylTenantTerminationService {
public:
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> check(QString tenantId) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> terminate(TenantTerminationRequest request) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> extend(QString tenantId, qint64 waitDays) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> revoke(QString tenantId, QString confirmTenantName) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> exportData(QString tenantId, bool renew = false) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> confirmHandover(TenantTerminationRequest request) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> deleteNow(QString tenantId, QString confirmTenantName,
                                                                     QString confirmTenantId) override;
};

} // namespace veyl
