#include "billing_session_source.h"

#include "errors/errors.h"

namespace veyl {

BillingSessionSource::BillingSessionSource(const VeylSessionSource& application, VeylSession pinned)
    : m_application(&application), m_pinned(std::move(pinned))
{
}

BillingSessionSource BillingSessionSource::open(const VeylSessionSource& application)
{
    const std::optional<VeylSession> current = application.sessionOrNull();
    if (!current || !current->hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::accounting}))
        throw StateError(QStringLiteral("Kein Zugriff auf die Abrechnung."));
    return BillingSessionSource(application, *current);
}

std::optional<VeylSession> BillingSessionSource::sessionOrNull() const
{
    std::optional<VeylSession> current = m_application->sessionOrNull();
    if (!current || !(current->tenant() == m_pinned.tenant()) || !(current->user() == m_pinned.user()))
        return std::nullopt;
    return current;
}

VeylSession BillingSessionSource::requireSession() const
{
    if (std::optional<VeylSession> session = sessionOrNull())
        return std::move(*session);
    throw StateError(QStringLiteral("Bitte erneut anmelden."));
}

} // namespace veyl
