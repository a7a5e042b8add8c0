#include "certificate_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::team_lead {

QWidget* buildRfuForm(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildRfuTemplateManagementPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildCertificateHistoryScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerCertificatePages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("RfuForm"), buildRfuForm);
    factories.add(QStringLiteral("RfuTemplateManagementPage"), buildRfuTemplateManagementPage);
    factories.add(QStringLiteral("CertificateHistoryScreen"), buildCertificateHistoryScreen);
}

} // namespace veyl::legacy::team_lead
