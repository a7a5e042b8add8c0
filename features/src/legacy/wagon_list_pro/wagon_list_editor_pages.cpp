#include "wagon_list_editor_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

QWidget* buildWagonListProPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerEditorPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonListProPage"), buildWagonListProPage);
}

} // namespace veyl::legacy::wagon_list_pro
