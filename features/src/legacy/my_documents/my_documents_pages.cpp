#include "my_documents_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::my_documents {

QWidget* buildMyDocumentsPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MyDocumentsPage"), buildMyDocumentsPage);
}

} // namespace veyl::legacy::my_documents
