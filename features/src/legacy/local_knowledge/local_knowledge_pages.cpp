#include "local_knowledge_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::local_knowledge {

QWidget* buildLocalKnowledgePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("LocalKnowledgePage"), buildLocalKnowledgePage);
}

} // namespace veyl::legacy::local_knowledge
