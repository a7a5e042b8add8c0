#pragma once

#include "firebase_callables.h"

#include "admin/tenant_termination_service.h"

namespace veyl {

// The termination steps over the callable client. A refused call becomes
// TenantTerminationException (a "reason" naming a failure first, then the
// code); an answer without "done" counts as done.
class FirebaseTenantTerminationService final : public VeylTenantTerminationService {
public:
    explicit FirebaseTenantTerminationService(VeylCallable callable);

    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> check(QString tenantId) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> terminate(TenantTerminationRequest request) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> extend(QString tenantId, qint64 waitDays) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> revoke(QString tenantId, QString confirmTenantName) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> exportData(QString tenantId, bool renew = false) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> confirmHandover(TenantTerminationRequest request) override;
    [[nodiscard]] QCoro::Task<TenantTerminationCallResult> deleteNow(QString tenantId, QString confirmTenantName,
                                                                     QString confirmTenantId) override;

    static TenantTerminationFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

} // namespace veyl
