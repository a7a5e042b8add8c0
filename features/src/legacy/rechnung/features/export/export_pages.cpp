#include "export_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildExportScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerExportPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ExportScreen"), buildExportScreen);
}

} // namespace veyl::legacy::rechnung
