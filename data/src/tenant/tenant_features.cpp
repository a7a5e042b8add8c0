#include "tenant_features.h"

#include "tenant_fields.h"

#include <algorithm>

namespace veyl {

QStringList TenantSwitchSet::sortedKeys() const
{
    QStringList keys(m_enabled.begin(), m_enabled.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

VeylMap TenantSwitchSet::toJson() const
{
    VeylMap json;
    for (const QString& key : sortedKeys())
        json.insert(key, true);
    return json;
}

QSet<QString> TenantSwitchSet::keysSwitchedOn(const VeylValue& map)
{
    QSet<QString> keys;
    if (!map.isMap())
        return keys;
    for (const auto& [key, value] : map.toMap()) {
        if (value.isTrue())
            keys.insert(key);
    }
    return keys;
}

TenantFeatures TenantFeatures::fromDocument(const std::optional<VeylDocument>& tenant)
{
    if (!tenant)
        return {};
    return fromData(tenant->data());
}

TenantFeatures TenantFeatures::fromData(const VeylMap& tenantData)
{
    return TenantFeatures(keysSwitchedOn(tenantData.value(tenant_fields::kFeatures)));
}

const QStringList& TenantOwnerFeatures::knownSwitches()
{
    static const QStringList keys{kExcelTarvek, kExcelNxb,  kWtuPlovik,           kScreenshots,
                                  kAiFullQuota, kLogbook,   kCustomerConfirmation};
    return keys;
}

TenantOwnerFeatures TenantOwnerFeatures::fromData(const std::optional<VeylMap>& tenantData)
{
    if (!tenantData)
        return {};
    return TenantOwnerFeatures(keysSwitchedOn(tenantData->value(tenant_fields::kOwnerFeatures)));
}

size_t qHash(const TenantFeatures& features, size_t seed)
{
    return qHashRangeCommutative(features.enabled().begin(), features.enabled().end(), seed);
}

size_t qHash(const TenantOwnerFeatures& features, size_t seed)
{
    return qHashRangeCommutative(features.enabled().begin(), features.enabled().end(), seed);
}

QString tenantDisplayName(const QString& tenantId, const VeylMap& tenantData)
{
    for (const QString& key : {tenant_fields::kCompanyName, tenant_fields::kName}) {
        const VeylValue& value = tenantData.value(key);
        if (!value.isText())
            continue;
        const QString trimmed = value.toText().trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return tenantId;
}

QStringList partnerIdsOf(const VeylValue& stored)
{
    QStringList ids;
    if (!stored.isList())
        return ids;
    for (const VeylValue& item : stored.toList()) {
        if (item.isNull())
            continue;
        const QString id = item.textForm().value_or(QString()).trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace veyl
