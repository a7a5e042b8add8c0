#pragma once

#include "errors/errors.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace veyl {

class VeylDocument;

// A calendar month in UTC, stored as the key "yyyyMM".
struct ApiMonth {
    int year = 0;
    int month = 0;

    // Exactly six digits with a month of 1 to 12; none for anything else.
    static std::optional<ApiMonth> tryParseKey(const QString& value);
    QString key() const;
    bool operator==(const ApiMonth&) const = default;
};

// The paid map products; the stored key of each is its name.
enum class MapsSku { staticMaps, geocoding, computeRoutesEssentials };

namespace MapsSkus {
QString key(MapsSku sku);
std::optional<MapsSku> tryParse(const QString& key);
} // namespace MapsSkus

// The counters of one AI model in one month.
struct GeminiUsage {
    QString model;
    qint64 requests = 0;
    qint64 failedRequests = 0;
    qint64 inputTokens = 0;
    qint64 cachedInputTokens = 0;
    qint64 outputTokens = 0;
    qint64 thinkingTokens = 0;

    // The field-wise sum; ArgumentError "anderes Modell" named "model" for
    // two different models.
    GeminiUsage operator+(const GeminiUsage& other) const;
    bool operator==(const GeminiUsage&) const = default;
};
size_t qHash(const GeminiUsage& usage, size_t seed = 0);

struct MapsUsage {
    MapsSku sku = MapsSku::staticMaps;
    qint64 requests = 0;
    qint64 failedRequests = 0;

    // ArgumentError "andere SKU" named "sku" for two different products.
    MapsUsage operator+(const MapsUsage& other) const;
    bool operator==(const MapsUsage&) const = default;
};

struct DocumentAiUsage {
    qint64 requests = 0;
    qint64 failedRequests = 0;
    qint64 pages = 0;

    DocumentAiUsage operator+(const DocumentAiUsage& other) const;
    bool operator==(const DocumentAiUsage&) const = default;
};

// The usage of one tenant in one month.
struct TenantApiUsage {
    QString tenantId;
    ApiMonth month;
    // Ordered by model key (ordinal text order).
    QList<GeminiUsage> models;
    DocumentAiUsage documentAi;
    std::map<MapsSku, MapsUsage> maps;

    bool operator==(const TenantApiUsage&) const = default;
};

// An "api_usage" document the operator's reader skips and counts.
class ApiUsageUnreadable : public VeylError {
public:
    ApiUsageUnreadable(QString id, QString key);
    const QString& id() const { return m_id; }
    const QString& key() const { return m_key; }

private:
    QString m_id;
    QString m_key;
};

// The operator's cost pages used without the owner role.
class ApiCostsDenied : public VeylError {
public:
    ApiCostsDenied();
};

// A price table that fails its validation.
class ApiPricesInvalid : public VeylError {
public:
    ApiPricesInvalid();
};

// The "api_usage" document, written only by the server functions with
// atomic increments; the program only reads it.
namespace ApiUsageCodec {
// ApiUsageUnreadable (id, key) without a tenant or a valid month, for a
// part that is not a map, and for a counter that is not a whole number
// >= 0 (a floating-point number without fraction counts as whole).
TenantApiUsage decode(const VeylDocument& document);
} // namespace ApiUsageCodec

} // namespace veyl
