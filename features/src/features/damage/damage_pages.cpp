#include "damage_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::damage {

QWidget* buildDamageListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DamageListPage"), buildDamageListPage);
}

} // namespace veyl::damage
