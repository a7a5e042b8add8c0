#include "damage_protocol_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::damage_protocol {

QWidget* buildDamageProtocolScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DamageProtocolScreen"), buildDamageProtocolScreen);
}

} // namespace veyl::legacy::damage_protocol
