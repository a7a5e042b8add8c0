#pragma once

#include <QString>

// Stored field names of the tenant document ("tenants/<tenant id>") that the
// tenant services read and write.
namespace veyl::tenant_fields {

// The tenant's own switches; never written by the program.
inline const QString kFeatures = QStringLiteral("features");
// The operator's switches, written whole.
inline const QString kOwnerFeatures = QStringLiteral("ownerFeatures");
// Linked partner tenants, stored sorted and without duplicates.
inline const QString kPartnerTenants = QStringLiteral("partnerTenants");
inline const QString kCompanyName = QStringLiteral("companyName");
inline const QString kName = QStringLiteral("name");
// Storage path of the logo file.
inline const QString kLogoPath = QStringLiteral("logoPath");
// Older form of the logo reference; removed by every logo change.
inline const QString kLogoUrl = QStringLiteral("logoUrl");

} // namespace veyl::tenant_fields
