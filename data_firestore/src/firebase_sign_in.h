#pragma once

#include "firebase_callables.h"

#include "admin/sign_in_state.h"

namespace veyl {

// Sends the installation's report through "anmeldungMelden" (20 seconds);
// the answer is ignored and failures reach the caller.
class FirebaseSignInReporter final : public VeylSignInReporter {
public:
    explicit FirebaseSignInReporter(VeylCallable callable);
    [[nodiscard]] QCoro::Task<void> report(SignInReport report) override;

private:
    VeylCallable m_callable;
};

// Reads the sign-in states through "anmeldestaendeLesen" in chunks of 1000
// ids (60 seconds each); a failed call becomes a SignInOverviewException.
class FirebaseSignInOverview final : public VeylSignInOverviewSource {
public:
    static constexpr int kChunk = 1000;

    explicit FirebaseSignInOverview(VeylCallable callable);
    [[nodiscard]] QCoro::Task<SignInOverview> load(QStringList uids) override;

    // "not-found" or the message "HTTP 404": notDeployed; "permission-denied":
    // notOwner; "unavailable", "deadline-exceeded": unavailable; else server.
    static SignInOverviewFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

} // namespace veyl
