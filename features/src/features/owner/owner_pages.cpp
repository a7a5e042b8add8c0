#include "owner_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::owner {

QWidget* buildBenutzerverwaltungPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildBesitzerFreigabenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildVorfuehrdatenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildMandantKuendigenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("BenutzerverwaltungPage"), buildBenutzerverwaltungPage);
    factories.add(QStringLiteral("BesitzerFreigabenPage"), buildBesitzerFreigabenPage);
    factories.add(QStringLiteral("VorfuehrdatenPage"), buildVorfuehrdatenPage);
    factories.add(QStringLiteral("MandantKuendigenPage"), buildMandantKuendigenPage);
}

} // namespace veyl::owner
