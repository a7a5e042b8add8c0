#include "documents_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildDocumentsScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerDocumentsPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DocumentsScreen"), buildDocumentsScreen);
}

} // namespace veyl::legacy::rechnung
