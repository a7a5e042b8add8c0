#include "legacy/wagon_list_pro/avv_auswahl.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/search_history_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString erster(const VeylMap& eintrag, std::initializer_list<const char16_t*> keys)
{
    for (const char16_t* key : keys) {
        const VeylValue& wert = eintrag.value(key);
        if (!wert.isNull())
            return wert.textForm().value_or(QString());
    }
    return {};
}

QString textVon(const VeylMap& e)
{
    return erster(e, {u"Text", u"text", u"Beschreibung", u"beschreibung"});
}

QString bezettelungVon(const VeylMap& e)
{
    return erster(e, {u"Bezettelung", u"bezettelung"});
}

QString hinweisVon(const VeylMap& e)
{
    return erster(e, {u"Hinweis", u"hinweis"});
}

} // namespace

QString AvvHelperService::code(const VeylMap& eintrag)
{
    return erster(eintrag, {u"Schadcode", u"schadcode"});
}

bool AvvHelperService::istGruppe(const QString& code)
{
    static const QRegularExpression untergruppe(QStringLiteral("^\\d+\\.\\d+$"));
    return !code.contains(u'.') || untergruppe.match(code).hasMatch();
}

bool AvvHelperService::passt(const VeylMap& eintrag, const QString& suche)
{
    if (suche.isEmpty())
        return false;
    // A narrowed search ("6.3.") lists the codes of the group.
    if (suche.endsWith(u'.'))
        return code(eintrag).startsWith(suche);
    for (const QString& feld : {code(eintrag), textVon(eintrag), bezettelungVon(eintrag), hinweisVon(eintrag)})
        if (compat::genericSearchNormalize(feld).contains(suche))
            return true;
    return false;
}

QCoro::Task<std::optional<VeylMap>> AvvHelperService::showAvvSelectionDialog(QList<VeylMap> codes, QWidget* context,
                                                                             compat::SearchHistoryService* history)
{
    compat::GenericSearchConfig<VeylMap> c;
    c.title = QStringLiteral("AVV Schadcode auswählen");
    c.hintText = QStringLiteral("Code, Text, Bezettelung oder Hinweis suchen...");
    c.items = std::move(codes);
    c.historyKey = QStringLiteral("history_avv");
    c.searchHistoryService = history ? history : &compat::SearchHistoryService::instance();
    c.filter = &AvvHelperService::passt;
    c.itemLabel = &AvvHelperService::code;
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    c.isSelectable = [](const VeylMap& e) { return !istGruppe(code(e)); };
    c.itemBuilder = [](QWidget* parent, const VeylMap& e) {
        auto* zeile = new QWidget(parent);
        auto* spalte = new QVBoxLayout(zeile);
        spalte->setContentsMargins(12, 6, 12, 6);
        auto* kopf = new QLabel(QStringLiteral("<b>%1</b>  %2").arg(code(e).toHtmlEscaped(),
                                                                   bezettelungVon(e).toHtmlEscaped()),
                                zeile);
        spalte->addWidget(kopf);
        const QString text = textVon(e);
        if (!text.isEmpty()) {
            auto* unter = new QLabel(text, zeile);
            unter->setWordWrap(true);
            spalte->addWidget(unter);
        }
        return zeile;
    };
    c.onItemTap = [](compat::GenericSearchPanel* panel, const VeylMap& e) {
        const QString gewaehlt = code(e);
        if (istGruppe(gewaehlt)) {
            panel->applySearchUpdate(gewaehlt + u'.');
            return;
        }
        const auto* dialog = static_cast<compat::GenericSearchDialog<VeylMap>*>(panel);
        for (int i = 0; i < dialog->items().size(); ++i) {
            if (dialog->items()[i] == e) {
                panel->finish(i);
                return;
            }
        }
    };
    co_return co_await compat::showGenericSearch(context, std::move(c));
}

} // namespace veyl::legacy::wagon_list_pro
