#pragma once

#include "document/veyl_document.h"

#include "value/veyl_value.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

// An immutable set of switched-on keys, the shape shared by the tenant's own
// switches and the operator's switches. A key is on only when it is in the
// set; the empty set switches everything off. The two kinds are separate
// types so that one is never passed where the other is meant.
class TenantSwitchSet {
public:
    const QSet<QString>& enabled() const { return m_enabled; }
    bool isEnabled(const QString& key) const { return m_enabled.contains(key); }
    bool isEmpty() const { return m_enabled.isEmpty(); }
    // The enabled keys in ascending text order, for stable output.
    QStringList sortedKeys() const;
    // Every enabled key mapped to true, keys in ascending order.
    VeylMap toJson() const;

protected:
    TenantSwitchSet() = default;
    explicit TenantSwitchSet(QSet<QString> enabled) : m_enabled(std::move(enabled)) {}

    // The keys of a stored switch map whose value is exactly true; nothing
    // when the value is not a map.
    static QSet<QString> keysSwitchedOn(const VeylValue& map);

private:
    QSet<QString> m_enabled;
};

// The tenant's own switches (map "features" of the tenant document): optional
// features the tenant turns on for its users.
class TenantFeatures : public TenantSwitchSet {
public:
    static inline const QString kAi = QStringLiteral("ai");
    static inline const QString kDocumentReader = QStringLiteral("documentReader");
    static inline const QString kChat = QStringLiteral("chat");
    static inline const QString kChatReceipts = QStringLiteral("chatReceipts");
    static inline const QString kMyHrRecord = QStringLiteral("myHrRecord");

    TenantFeatures() = default;
    explicit TenantFeatures(QSet<QString> enabled) : TenantSwitchSet(std::move(enabled)) {}

    // The keys of "features" whose value is true; no document or no map
    // gives the empty set.
    static TenantFeatures fromDocument(const std::optional<VeylDocument>& tenant);
    static TenantFeatures fromData(const VeylMap& tenantData);

    // The same keys, in any order.
    bool operator==(const TenantFeatures& other) const { return enabled() == other.enabled(); }
};

// The operator's switches for a tenant (map "ownerFeatures"), including the
// mark of a demonstration tenant.
class TenantOwnerFeatures : public TenantSwitchSet {
public:
    static inline const QString kExcelTarvek = QStringLiteral("excelTarvek");
    static inline const QString kExcelNxb = QStringLiteral("excelNxb");
    static inline const QString kWtuPlovik = QStringLiteral("wtuPlovik");
    static inline const QString kScreenshots = QStringLiteral("screenshots");
    static inline const QString kAiFullQuota = QStringLiteral("aiFullQuota");
    static inline const QString kLogbook = QStringLiteral("logbook");
    static inline const QString kCustomerConfirmation = QStringLiteral("customerConfirmation");
    // Set only through the demonstration-tenant operation, never as a plain
    // switch.
    static inline const QString kDemoTenant = QStringLiteral("demoTenant");

    // The seven switches the operator turns on and off one by one, in order.
    static const QStringList& knownSwitches();

    TenantOwnerFeatures() = default;
    explicit TenantOwnerFeatures(QSet<QString> enabled) : TenantSwitchSet(std::move(enabled)) {}

    // The keys of "ownerFeatures" whose value is true; anything else (no
    // data, no map, a list) gives the empty set.
    static TenantOwnerFeatures fromData(const std::optional<VeylMap>& tenantData);

    bool operator==(const TenantOwnerFeatures& other) const { return enabled() == other.enabled(); }
};

// Order-independent: equal sets hash equally whatever order they were built in.
size_t qHash(const TenantFeatures& features, size_t seed = 0);
size_t qHash(const TenantOwnerFeatures& features, size_t seed = 0);

// How a tenant is named in lists: the first of "companyName" and "name" that
// is a text and not blank, trimmed; else the tenant id.
QString tenantDisplayName(const QString& tenantId, const VeylMap& tenantData);

// The partner ids of a stored "partnerTenants" value: only a list counts;
// items that are not null, as trimmed text, blanks and repeats dropped, in
// stored order.
QStringList partnerIdsOf(const VeylValue& stored);

} // namespace veyl
