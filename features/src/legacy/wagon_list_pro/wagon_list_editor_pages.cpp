#include "wagon_list_editor_pages.h"

#include "pro_anleitung_page.h"
#include "pro_hilfe.h"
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

QWidget* buildProAnleitungPage(const VeylPageRequest& request, QWidget* parent)
{
    const QString abschnitt = request.arguments.value(QStringLiteral("abschnitt")).toString();
    auto* seite = new ProAnleitungPage(abschnitt.isEmpty() ? std::nullopt : std::optional<QString>(abschnitt));
    seite->setParent(parent);
    return seite;
}

void registerEditorPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonListProPage"), buildWagonListProPage);
    factories.add(QStringLiteral("ProAnleitungPage"), buildProAnleitungPage);
    // The help sheets open the manual at the section of their control.
    ProHilfe::setAnleitungOeffnen([](QWidget* context, const ProAnleitungAbschnitt& abschnitt) {
        oeffneProAnleitung(context, abschnitt.schluessel.toString());
    });
}

} // namespace veyl::legacy::wagon_list_pro
