#include "ai/veyl_ai_gateway.h"

#include "identity/identity.h"
#include "tenant/tenant_feature_repository.h"
#include "tenant/tenant_features.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

namespace veyl {

QCoro::Task<QString> UnavailableAiGateway::generate(VeylAiRequest)
{
    throw VeylAiNotOnThisDevice(m_message);
    co_return QString();
}

bool UnavailableAiGateway::isUnavailable(const VeylAiGateway* gateway)
{
    if (!gateway || dynamic_cast<const UnavailableAiGateway*>(gateway))
        return true;
    if (const auto* guard = dynamic_cast<const GuardedAiGateway*>(gateway))
        return isUnavailable(&guard->inner());
    return false;
}

// The answer of the open notice, shared by every request that waits for it.
struct GuardedAiGateway::Pending {
    QPromise<void> done;
    std::optional<bool> answer;
    std::exception_ptr failure;
};

GuardedAiGateway::GuardedAiGateway(VeylAiGateway& inner, const VeylSessionSource& sessions,
                                   const TenantFeatureRepository& switches, VeylAiConsent consent)
    : m_inner(inner), m_sessions(sessions), m_switches(switches), m_consent(std::move(consent))
{
}

GuardedAiGateway::~GuardedAiGateway() = default;

QCoro::Task<bool> GuardedAiGateway::askConsent()
{
    std::shared_ptr<Pending> pending = m_pending;
    if (!pending) {
        pending = std::make_shared<Pending>();
        pending->done.start();
        m_pending = pending;
        try {
            pending->answer = co_await m_consent.prompt();
        } catch (...) {
            pending->failure = std::current_exception();
        }
        if (m_pending == pending)
            m_pending.reset();
        pending->done.finish();
    } else {
        co_await pending->done.future();
    }
    if (pending->failure)
        std::rethrow_exception(pending->failure);
    co_return *pending->answer;
}

QCoro::Task<QString> GuardedAiGateway::generate(VeylAiRequest request)
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session)
        throw VeylAiNotAllowed(QStringLiteral("Niemand angemeldet."));
    const TenantFeatures features = co_await m_switches.load(*session);
    if (!features.isEnabled(TenantFeatures::kAi))
        throw VeylAiDisabledForTenant(QStringLiteral("KI fuer diesen Mandanten nicht freigegeben (features.ai)."));
    // Where nothing would be sent, nobody is asked to agree to sending it.
    if (UnavailableAiGateway::isUnavailable(&m_inner))
        co_return co_await m_inner.generate(std::move(request));
    if (!m_consent.isGiven || !m_consent.isGiven(*session)) {
        const bool agreed = m_consent.prompt ? co_await askConsent() : false;
        if (!agreed)
            throw VeylAiConsentMissing(QStringLiteral("Hinweis zur KI nicht bestaetigt."));
        if (m_consent.give)
            m_consent.give(*session);
    }
    co_return co_await m_inner.generate(std::move(request));
}

} // namespace veyl
