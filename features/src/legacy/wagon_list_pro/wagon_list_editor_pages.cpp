#include "wagon_list_editor_pages.h"

#include "wagon_list_pro_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

QWidget* buildWagonListProPage(const VeylPageRequest& request, QWidget* parent)
{
    WagonListProEingaben eingaben;
    for (const char* schluessel : {"id", "listId"}) {
        const QString id = request.arguments.value(QString::fromLatin1(schluessel)).toString();
        if (!id.isEmpty()) {
            eingaben.listId = id;
            break;
        }
    }
    return new WagonListProPage(std::move(eingaben), parent);
}

void registerEditorPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonListProPage"), buildWagonListProPage);
}

} // namespace veyl::legacy::wagon_list_pro
