#include "deployment_site.h"

namespace veyl::places {

QString storedCode(SiteContactKind kind)
{
    return kind == SiteContactKind::person ? QStringLiteral("employee") : QStringLiteral("evu");
}

std::optional<SiteContactKind> siteContactKindFromCode(const QString& code)
{
    if (code == QLatin1String("evu"))
        return SiteContactKind::railwayUndertaking;
    if (code == QLatin1String("employee"))
        return SiteContactKind::person;
    return std::nullopt;
}

DeploymentSite DeploymentSite::withId(const QString& newId) const
{
    DeploymentSite copy = *this;
    copy.id = newId;
    return copy;
}

QString DeploymentSite::toString() const
{
    return QStringLiteral("DeploymentSite(") + title + QStringLiteral(", ") + QString::number(elements.size())
           + QStringLiteral(" Bausteine)");
}

} // namespace veyl::places
