#include "tenant_feature_repository.h"

#include "tenant_fields.h"

#include "collection/veyl_collections.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "errors/errors.h"

#include <algorithm>

namespace veyl {

namespace {

void requireOwner(const VeylSession& session)
{
    if (!session.hasRole(VeylRole::owner))
        throw StateError(TenantOwnerFeatureRepository::kOwnerOnly);
}

StateError missingTenant(const QString& tenantId)
{
    return StateError(QStringLiteral("Mandant ") + tenantId + QStringLiteral(" gibt es nicht."));
}

// A tenant id from the operator's list becomes a document id of a raw path:
// it must be one path segment.
void checkTenantId(const QString& tenantId)
{
    if (tenantId.isEmpty() || tenantId == u"." || tenantId == u".." || tenantId.contains(u'/')
        || tenantId.contains(u'\\'))
        throw ArgumentError(QStringLiteral("Keine gueltige Mandantenkennung"), QStringLiteral("tenantId"), tenantId);
}

// The stored partner list with the other tenant added or removed; none when
// that changes nothing.
std::optional<QStringList> changedPartners(const std::optional<VeylDocument>& tenant, const QString& other, bool on)
{
    QStringList partners = partnerIdsOf(tenant ? tenant->data().value(tenant_fields::kPartnerTenants) : VeylValue());
    const bool linked = partners.contains(other);
    if (linked == on)
        return std::nullopt;
    if (on)
        partners.append(other);
    else
        partners.removeAll(other);
    std::sort(partners.begin(), partners.end());
    return partners;
}

// The field "partnerTenants" holding the ids.
VeylMap partnerField(const QStringList& ids)
{
    VeylList list;
    list.reserve(size_t(ids.size()));
    for (const QString& id : ids)
        list.emplace_back(id);
    VeylMap field;
    field.insert(tenant_fields::kPartnerTenants, std::move(list));
    return field;
}

// The write of one operator switch, decided on the stored document: the
// whole map again, every value as a boolean, with the key set.
VeylWriteDecision switchDecision(const QString& tenantId, const QString& key, bool on)
{
    return [tenantId, key, on](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (!stored)
            throw missingTenant(tenantId);
        VeylMap switches;
        const VeylValue& current = stored->data().value(tenant_fields::kOwnerFeatures);
        if (current.isMap()) {
            for (const auto& [k, value] : current.toMap())
                switches.insert(k, value.isTrue());
        }
        switches.insert(key, on);
        VeylMap field;
        field.insert(tenant_fields::kOwnerFeatures, std::move(switches));
        return field;
    };
}

// One attempt of the partner link: both documents read, then each side
// written when it changes. A plain functor: the store keeps it alive for
// every attempt, and the coroutine takes its state by value.
struct PartnerLink {
    QString path;
    QString tenantA;
    QString tenantB;
    bool on;

    QCoro::Task<void> operator()(VeylRawTransaction& tx) const { return run(path, tenantA, tenantB, on, tx); }

    static QCoro::Task<void> run(QString path, QString a, QString b, bool on, VeylRawTransaction& tx)
    {
        const std::optional<VeylDocument> docA = co_await tx.get(path, a);
        if (!docA)
            throw missingTenant(a);
        const std::optional<VeylDocument> docB = co_await tx.get(path, b);
        if (!docB)
            throw missingTenant(b);
        if (const auto partners = changedPartners(docA, b, on))
            tx.set(path, a, partnerField(*partners));
        if (const auto partners = changedPartners(docB, a, on))
            tx.set(path, b, partnerField(*partners));
    }
};

} // namespace

QCoro::Task<TenantFeatures> TenantFeatureRepository::load(VeylSession session) const
{
    try {
        const std::optional<VeylDocument> tenant
            = co_await m_store.read(collections::tenants, session.tenant().value(), session);
        co_return TenantFeatures::fromDocument(tenant);
    } catch (...) {
        // Off is the safe answer: the features stay hidden.
    }
    co_return TenantFeatures();
}

QCoro::Task<TenantOwnerFeatures> TenantOwnerFeatureRepository::load(VeylSession session) const
{
    try {
        const std::optional<VeylDocument> tenant
            = co_await m_store.read(collections::tenants, session.tenant().value(), session);
        co_return TenantOwnerFeatures::fromData(tenant ? std::optional<VeylMap>(tenant->data()) : std::nullopt);
    } catch (...) {
        // Off is the safe answer: the features stay hidden.
    }
    co_return TenantOwnerFeatures();
}

QCoro::Task<QList<TenantOwnerFeatureRow>> TenantOwnerFeatureRepository::allTenants(VeylSession session) const
{
    requireOwner(session);
    const QList<VeylDocument> documents = co_await m_store.fetch(VeylQuery::of(collections::tenants, session));
    QList<TenantOwnerFeatureRow> rows;
    rows.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        QStringList partners = partnerIdsOf(document.data().value(tenant_fields::kPartnerTenants));
        std::sort(partners.begin(), partners.end());
        rows.append(TenantOwnerFeatureRow{document.id(), tenantDisplayName(document.id(), document.data()),
                                          TenantOwnerFeatures::fromData(document.data()), partners});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TenantOwnerFeatureRow& a, const TenantOwnerFeatureRow& b) {
        return a.name.toLower() < b.name.toLower();
    });
    co_return rows;
}

QCoro::Task<void> TenantOwnerFeatureRepository::setEnabled(VeylSession session, QString tenantId, QString key,
                                                           bool on) const
{
    requireOwner(session);
    if (!TenantOwnerFeatures::knownSwitches().contains(key))
        throw ArgumentError(QStringLiteral("unbekannte Besitzer-Freigabe"), QStringLiteral("key"), key);
    co_await writeSwitch(std::move(session), std::move(tenantId), std::move(key), on);
}

QCoro::Task<void> TenantOwnerFeatureRepository::setDemoTenant(VeylSession session, QString tenantId, bool on) const
{
    requireOwner(session);
    co_await writeSwitch(std::move(session), std::move(tenantId), TenantOwnerFeatures::kDemoTenant, on);
}

QCoro::Task<void> TenantOwnerFeatureRepository::writeSwitch(VeylSession session, QString tenantId, QString key,
                                                            bool on) const
{
    checkTenantId(tenantId);
    // Read and write in one transaction, so two operators switching
    // different keys at once do not undo each other.
    VeylWriteDecision decide = switchDecision(tenantId, key, on);
    co_await m_store.writeChecked(collections::tenants, tenantId, session, std::move(decide));
}

QCoro::Task<void> TenantOwnerFeatureRepository::setPartnership(VeylSession session, QString tenantA,
                                                               QString tenantB, bool on) const
{
    requireOwner(session);
    if (tenantA == tenantB)
        throw StateError(QStringLiteral("Ein Mandant ist nicht sein eigener Partner."));
    checkTenantId(tenantA);
    checkTenantId(tenantB);
    // A named handler, no temporary in the co_await: core/src/async/README.md.
    PartnerLink link{collections::tenants.pathFor(session), tenantA, tenantB, on};
    co_await m_store.rawRunTransaction(session, std::move(link));
}

} // namespace veyl
