#include "roster_admin_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::roster_admin {

QWidget* buildAdminDienstplanVerwaltungPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminDienstplanVerwaltungPage"), buildAdminDienstplanVerwaltungPage);
}

} // namespace veyl::legacy::roster_admin
