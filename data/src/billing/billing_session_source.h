#pragma once

#include "identity/identity.h"

#include <optional>

namespace veyl {

// The session source of one opened billing area: it answers only while the
// signed-in person is the one the area was opened for (the pinned session's
// tenant and user). The session it gives is the current one, so changed
// roles take effect at once; another tenant or user never gets through, and
// after a sign-out or an account switch every billing operation fails until
// the area is opened again.
class BillingSessionSource final : public VeylSessionSource {
public:
    // The application's source must outlive this one.
    BillingSessionSource(const VeylSessionSource& application, VeylSession pinned);

    // Pins the application's current session when it may use the billing
    // (owner, admin or accounting); StateError "Kein Zugriff auf die
    // Abrechnung." otherwise (also without a session).
    static BillingSessionSource open(const VeylSessionSource& application);

    const VeylSession& pinned() const { return m_pinned; }

    std::optional<VeylSession> sessionOrNull() const override;
    // StateError "Bitte erneut anmelden." when sessionOrNull gives none.
    VeylSession requireSession() const override;

private:
    const VeylSessionSource* m_application;
    VeylSession m_pinned;
};

} // namespace veyl
