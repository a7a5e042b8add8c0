#pragma once

#include "tenant/tenant_features.h"

#include "identity/identity.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace veyl {

class VeylStore;

// The tenant's own switches for a session. Registered once at start-up;
// screens may build their own over the registered store.
class TenantFeatureRepository {
public:
    explicit TenantFeatureRepository(VeylStore& store) : m_store(store) {}

    // The switches of the session's tenant. Never fails: no document, a
    // refused read or an offline failure all give the empty set, so features
    // behind a switch stay hidden.
    [[nodiscard]] QCoro::Task<TenantFeatures> load(VeylSession session) const;

private:
    VeylStore& m_store;
};

// One tenant in the operator's switch list.
struct TenantOwnerFeatureRow {
    QString tenantId;
    // As tenantDisplayName gives it.
    QString name;
    TenantOwnerFeatures features;
    // Partner tenant ids, ascending.
    QStringList partners;

    bool operator==(const TenantOwnerFeatureRow&) const = default;
};

// The operator's switches and partner links. Reading the own tenant's
// switches is open to every session; listing all tenants and every change
// are for the operator (role owner) only and are refused before anything is
// read or written.
class TenantOwnerFeatureRepository {
public:
    explicit TenantOwnerFeatureRepository(VeylStore& store) : m_store(store) {}

    // StateError of every operator operation for a session without owner.
    static inline const QString kOwnerOnly = QStringLiteral("Diese Freigaben schaltet nur der Besitzer.");

    // The operator switches of the session's tenant; never fails (empty set).
    [[nodiscard]] QCoro::Task<TenantOwnerFeatures> load(VeylSession session) const;

    // Every tenant, sorted by display name without regard to case.
    [[nodiscard]] QCoro::Task<QList<TenantOwnerFeatureRow>> allTenants(VeylSession session) const;

    // Switches one of the seven known operator switches. ArgumentError
    // "unbekannte Besitzer-Freigabe" (named "key") for any other key;
    // StateError "Mandant <id> gibt es nicht." for a missing tenant.
    [[nodiscard]] QCoro::Task<void> setEnabled(VeylSession session, QString tenantId, QString key, bool on) const;

    // Marks or unmarks the tenant as a demonstration tenant.
    [[nodiscard]] QCoro::Task<void> setDemoTenant(VeylSession session, QString tenantId, bool on) const;

    // Links or unlinks two tenants on both documents in one transaction, so
    // a link is never one-sided; each side is written only when it changes.
    // StateError "Ein Mandant ist nicht sein eigener Partner." before any
    // read when both ids are equal.
    [[nodiscard]] QCoro::Task<void> setPartnership(VeylSession session, QString tenantA, QString tenantB, bool on) const;

private:
    [[nodiscard]] QCoro::Task<void> writeSwitch(VeylSession session, QString tenantId, QString key, bool on) const;

    VeylStore& m_store;
};

} // namespace veyl
