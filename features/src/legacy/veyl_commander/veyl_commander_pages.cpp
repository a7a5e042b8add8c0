#include "veyl_commander_pages.h"

#include "admin_train_dispo_page.h"

#include "legacy/compat/ruduvuza.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::veyl_commander {

namespace {

std::optional<DateTime> dispoStartTag(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDate) {
        const QDate d = wert.toDate();
        return DateTime::local(d.year(), d.month(), d.day());
    }
    if (wert.typeId() == QMetaType::QDateTime)
        return DateTime::fromQDateTime(wert.toDateTime());
    return std::nullopt;
}

} // namespace

QWidget* buildAdminTrainDispoPage(const VeylPageRequest& request, QWidget* parent)
{
    ::veyl::veyl_commander::AdminTrainDispoPage::Optionen optionen;
    optionen.startTag = dispoStartTag(request.arguments.value(QStringLiteral("initialDate")));
    const QVariant suche = request.arguments.value(QStringLiteral("initialSearch"));
    if (suche.isValid())
        optionen.startSuche = suche.toString();
    optionen.startTab = request.arguments.value(QStringLiteral("initialTab"), 0).toInt();
    return new ::veyl::veyl_commander::AdminTrainDispoPage(
        optionen, ::veyl::veyl_commander::AdminTrainDispoPage::quellen(compat::Ruduvuza()), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminTrainDispoPage"), buildAdminTrainDispoPage);
}

} // namespace veyl::legacy::veyl_commander
