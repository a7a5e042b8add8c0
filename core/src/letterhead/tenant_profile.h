#pragma once

#include <QString>

#include <optional>

namespace veyl::letterhead {

// The short profile of a tenant, used as the issuer of its documents.
struct TenantProfile {
    QString id;
    QString name;
    QString companyName;
    std::optional<QString> logoUrl;
    // Both flags are set only by a stored value of exactly true.
    bool shareDamageHistory = false;
    bool damageHistoryInternalDeanonymize = false;

    // The company name, or the tenant's name when no company name is set.
    QString issuerName() const;

    QString toString() const;
    bool operator==(const TenantProfile&) const = default;
};

} // namespace veyl::letterhead
