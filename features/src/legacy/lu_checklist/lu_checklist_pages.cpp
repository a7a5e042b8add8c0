#include "lu_checklist_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::lu_checklist {

QWidget* buildLuChecklistSelectionPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("LuChecklistSelectionPage"), buildLuChecklistSelectionPage);
}

} // namespace veyl::legacy::lu_checklist
