#pragma once

#include "firebase_callables.h"

#include "admin/demo_data.h"

namespace veyl {

// The demo-data functions over the callable client: "vorfuehrdatenStatus"
// (60 s), "vorfuehrdatenZuruecksetzen", "vorfuehrdatenUebertragen",
// "vorfuehrdatenEntfernen" (570 s each). Refused calls become
// DemoDataException (a named "reason" first, then the code).
class FirebaseDemoDataService final : public VeylDemoDataService {
public:
    explicit FirebaseDemoDataService(VeylCallable callable);
    [[nodiscard]] QCoro::Task<DemoDataStatus> status(QString tenantId) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> reset(DemoResetRequest request) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> copyToTenant(DemoCopyRequest request) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> removeFromTenant(DemoCopyRequest request) override;
    static DemoDataFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

} // namespace veyl
