#include "team_lead_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::team_lead {

QWidget* buildSupervisionHistoryScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildAccompaniedRunHistoryScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildFreigabeHistoryScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildDamageProtocolOverviewPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildAdminAllWagonListsPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildNachschulungsPlanForm(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildGenericFormHostScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("SupervisionHistoryScreen"), buildSupervisionHistoryScreen);
    factories.add(QStringLiteral("AccompaniedRunHistoryScreen"), buildAccompaniedRunHistoryScreen);
    factories.add(QStringLiteral("FreigabeHistoryScreen"), buildFreigabeHistoryScreen);
    factories.add(QStringLiteral("DamageProtocolOverviewPage"), buildDamageProtocolOverviewPage);
    factories.add(QStringLiteral("AdminAllWagonListsPage"), buildAdminAllWagonListsPage);
    factories.add(QStringLiteral("NachschulungsPlanForm"), buildNachschulungsPlanForm);
    factories.add(QStringLiteral("GenericFormHostScreen"), buildGenericFormHostScreen);
}

} // namespace veyl::legacy::team_lead
