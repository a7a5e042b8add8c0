#include "tenant_profile.h"

namespace veyl::letterhead {

QString TenantProfile::issuerName() const
{
    const QString company = companyName.trimmed();
    return company.isEmpty() ? name.trimmed() : company;
}

QString TenantProfile::toString() const
{
    return QStringLiteral("TenantProfile(") + id + QStringLiteral(", ") + issuerName() + QLatin1Char(')');
}

} // namespace veyl::letterhead
