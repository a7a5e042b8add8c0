#pragma once

#include "firebase_callables.h"

#include "roster/report_confirmations.h"

namespace veyl {

// Asks "rapportQuittungAnlegen" (20 seconds) for a confirmation link. A
// failed call becomes ReportConfirmationException by its code
// ("failed-precondition" notReleased, "invalid-argument" invalid,
// "resource-exhausted" quota, any other unavailable) with the server's
// message; other failures pass unchanged.
class FirebaseReportConfirmations final : public VeylReportConfirmations {
public:
    explicit FirebaseReportConfirmations(VeylCallable callable);
    [[nodiscard]] QCoro::Task<std::pair<QString, QString>> create(ReportConfirmationRequest request) override;

private:
    VeylCallable m_callable;
};

} // namespace veyl
