#include "customer_confirmation_release.h"

#include "tenant_features.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

#include <coroutine>
#include <optional>
#include <vector>

namespace veyl {

// A pending or finished answer that several callers may await; the waiting
// coroutines resume, in the order they asked, when it completes.
struct KundenbestaetigungFreigabe::Antwort {
    std::optional<bool> wert;
    std::vector<std::coroutine_handle<>> wartende;

    void erfuellen(bool frei)
    {
        wert = frei;
        const std::vector<std::coroutine_handle<>> wecken = std::exchange(wartende, {});
        for (std::coroutine_handle<> h : wecken)
            h.resume();
    }
};

KundenbestaetigungFreigabe::KundenbestaetigungFreigabe(Uhr uhr, Leser leser)
    : m_uhr(std::move(uhr)), m_leser(leser ? std::move(leser) : Leser(&KundenbestaetigungFreigabe::liesFreigabe))
{
}

KundenbestaetigungFreigabe::~KundenbestaetigungFreigabe() = default;

KundenbestaetigungFreigabe& KundenbestaetigungFreigabe::prozessweit()
{
    static KundenbestaetigungFreigabe freigabe;
    return freigabe;
}

QCoro::Task<bool> KundenbestaetigungFreigabe::fuer(VeylStore& store, VeylSession session)
{
    return prozessweit().frage(store, std::move(session));
}

void KundenbestaetigungFreigabe::setUhr(Uhr uhr) { m_uhr = std::move(uhr); }

void KundenbestaetigungFreigabe::leeren() { m_ablage.clear(); }

DateTime KundenbestaetigungFreigabe::jetzt() const { return m_uhr ? m_uhr() : DateTime::now(); }

QCoro::Task<bool> KundenbestaetigungFreigabe::liesFreigabe(VeylStore& store, VeylSession session)
{
    const std::optional<VeylDocument> tenant
        = co_await store.read(collections::tenants, session.tenant().value(), session);
    co_return TenantOwnerFeatures::fromData(tenant ? std::optional<VeylMap>(tenant->data()) : std::nullopt)
        .isEnabled(TenantOwnerFeatures::kCustomerConfirmation);
}

QCoro::Task<bool> KundenbestaetigungFreigabe::frage(VeylStore& store, VeylSession session)
{
    const QString key = session.tenant().value() + u'|' + session.user().value();
    const DateTime now = jetzt();

    std::shared_ptr<Antwort> antwort;
    if (auto it = m_ablage.constFind(key); it != m_ablage.cend() && now.difference(it->am) < kGueltigkeit)
        antwort = it->frei;
    if (antwort) {
        if (antwort->wert)
            co_return *antwort->wert;
        struct Awaiter {
            std::shared_ptr<Antwort> a;
            bool await_ready() const noexcept { return a->wert.has_value(); }
            void await_suspend(std::coroutine_handle<> h) { a->wartende.push_back(h); }
            bool await_resume() const { return *a->wert; }
        };
        Awaiter warten{antwort};
        co_return co_await warten;
    }

    antwort = std::make_shared<Antwort>();
    m_ablage.insert(key, Eintrag{now, antwort});
    bool frei = false;
    bool gelesen = false;
    try {
        frei = co_await m_leser(store, session);
        gelesen = true;
    } catch (...) {
        // Answered as not released below; the failure is not cached.
    }
    if (!gelesen) {
        auto it = m_ablage.find(key);
        if (it != m_ablage.end() && it->frei == antwort)
            m_ablage.erase(it);
    }
    antwort->erfuellen(frei);
    co_return frei;
}

} // namespace veyl
