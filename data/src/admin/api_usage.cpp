#include "admin/api_usage.h"

#include "document/veyl_document.h"

#include "value/veyl_value.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace veyl {

namespace {

constexpr MapsSku kSkus[] = {MapsSku::staticMaps, MapsSku::geocoding, MapsSku::computeRoutesEssentials};

// A part of the document that must be a map; absent counts as empty.
VeylMap mapPart(const VeylValue& value, const QString& id, const QString& key)
{
    if (value.isNull())
        return {};
    if (!value.isMap())
        throw ApiUsageUnreadable(id, key);
    return value.toMap();
}

qint64 counter(const VeylMap& map, const QString& id, const QString& key)
{
    const VeylValue* value = map.find(key);
    if (!value || value->isNull())
        return 0;
    if (value->isInt() && value->toInt() >= 0)
        return value->toInt();
    if (value->isDouble()) {
        const double d = value->toDouble();
        // Beyond 2^63 a double no longer converts; such a counter is no count.
        if (std::isfinite(d) && d >= 0 && d < 9.2e18 && std::floor(d) == d)
            return qint64(d);
    }
    throw ApiUsageUnreadable(id, key);
}

} // namespace

std::optional<ApiMonth> ApiMonth::tryParseKey(const QString& value)
{
    if (value.size() != 6)
        return std::nullopt;
    for (QChar c : value)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int month = value.mid(4).toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    return ApiMonth{value.left(4).toInt(), month};
}

QString ApiMonth::key() const
{
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString MapsSkus::key(MapsSku sku)
{
    switch (sku) {
    case MapsSku::staticMaps:
        return QStringLiteral("staticMaps");
    case MapsSku::geocoding:
        return QStringLiteral("geocoding");
    case MapsSku::computeRoutesEssentials:
        return QStringLiteral("computeRoutesEssentials");
    }
    return {};
}

std::optional<MapsSku> MapsSkus::tryParse(const QString& key)
{
    for (MapsSku sku : kSkus)
        if (MapsSkus::key(sku) == key)
            return sku;
    return std::nullopt;
}

GeminiUsage GeminiUsage::operator+(const GeminiUsage& other) const
{
    if (model != other.model)
        throw ArgumentError(QStringLiteral("anderes Modell"), QStringLiteral("model"), other.model);
    return {model,
            requests + other.requests,
            failedRequests + other.failedRequests,
            inputTokens + other.inputTokens,
            cachedInputTokens + other.cachedInputTokens,
            outputTokens + other.outputTokens,
            thinkingTokens + other.thinkingTokens};
}

size_t qHash(const GeminiUsage& usage, size_t seed)
{
    return qHashMulti(seed, usage.model, usage.requests, usage.failedRequests, usage.inputTokens,
                      usage.cachedInputTokens, usage.outputTokens, usage.thinkingTokens);
}

MapsUsage MapsUsage::operator+(const MapsUsage& other) const
{
    if (sku != other.sku)
        throw ArgumentError(QStringLiteral("andere SKU"), QStringLiteral("sku"), MapsSkus::key(other.sku));
    return {sku, requests + other.requests, failedRequests + other.failedRequests};
}

DocumentAiUsage DocumentAiUsage::operator+(const DocumentAiUsage& other) const
{
    return {requests + other.requests, failedRequests + other.failedRequests, pages + other.pages};
}

ApiUsageUnreadable::ApiUsageUnreadable(QString id, QString key)
    : VeylError(QStringLiteral("ApiUsageUnreadable(%1: %2)").arg(id, key)), m_id(std::move(id)), m_key(std::move(key))
{
}

ApiCostsDenied::ApiCostsDenied() : VeylError(QStringLiteral("ApiCostsDenied: nur der Besitzer")) {}

ApiPricesInvalid::ApiPricesInvalid() : VeylError(QStringLiteral("ApiPricesInvalid")) {}

TenantApiUsage ApiUsageCodec::decode(const VeylDocument& document)
{
    const QString& id = document.id();
    const VeylMap& data = document.data();
    TenantApiUsage usage;

    const VeylValue& tenant = data.value(u"tenantId");
    usage.tenantId = tenant.isText() ? tenant.toText().trimmed() : QString();
    if (usage.tenantId.isEmpty())
        throw ApiUsageUnreadable(id, QStringLiteral("tenantId"));
    const VeylValue& month = data.value(u"month");
    const std::optional<ApiMonth> parsed = month.isText() ? ApiMonth::tryParseKey(month.toText()) : std::nullopt;
    if (!parsed)
        throw ApiUsageUnreadable(id, QStringLiteral("month"));
    usage.month = *parsed;

    const QString vertexKey = QStringLiteral("vertexAi");
    for (const auto& [model, value] : mapPart(data.value(vertexKey), id, vertexKey)) {
        const VeylMap counters = mapPart(value, id, vertexKey);
        usage.models.append({model,
                             counter(counters, id, QStringLiteral("requests")),
                             counter(counters, id, QStringLiteral("failedRequests")),
                             counter(counters, id, QStringLiteral("inputTokens")),
                             counter(counters, id, QStringLiteral("cachedInputTokens")),
                             counter(counters, id, QStringLiteral("outputTokens")),
                             counter(counters, id, QStringLiteral("thinkingTokens"))});
    }
    std::sort(usage.models.begin(), usage.models.end(),
              [](const GeminiUsage& a, const GeminiUsage& b) { return QString::compare(a.model, b.model) < 0; });

    const VeylMap documentAi = mapPart(data.value(u"documentAi"), id, QStringLiteral("documentAi"));
    const VeylMap layout = mapPart(documentAi.value(u"layoutParser"), id, QStringLiteral("layoutParser"));

    const QString mapsKey = QStringLiteral("maps");
    for (const auto& [key, value] : mapPart(data.value(mapsKey), id, mapsKey)) {
        const std::optional<MapsSku> sku = MapsSkus::tryParse(key);
        if (!sku)
            continue;
        const VeylMap counters = mapPart(value, id, mapsKey);
        usage.maps[*sku] = {*sku, counter(counters, id, QStringLiteral("requests")),
                            counter(counters, id, QStringLiteral("failedRequests"))};
    }

    usage.documentAi = {counter(layout, id, QStringLiteral("requests")), counter(layout, id, QStringLiteral("failedRequests")),
                        counter(layout, id, QStringLiteral("pages"))};
    return usage;
}

} // namespace veyl
