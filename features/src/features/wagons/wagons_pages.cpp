#include "wagons_pages.h"

#include "wagon_database_page.h"

#include "components/veyl_page.h"
#include "data/keeper_directory.h"
#include "home/catalog/page_factories.h"
#include "legacy/compat/legacy_di.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

namespace veyl::wagons {

QWidget* buildWagonDatabasePage(const VeylPageRequest&, QWidget* parent)
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !sessions) {
        // Without the start-up's services nothing can be read.
        VeylPage::Config config;
        config.title = veylTexts().wagonDatabaseTitle();
        config.failure = VeylPageFailure{veylTexts().wagonDatabaseLoadFailed(), {}};
        auto* page = new VeylPage(std::move(config), parent);
        page->setObjectName(QStringLiteral("WagonDatabasePage"));
        return page;
    }
    return new WagonDatabasePage(store, sessions, compat::LegacyDi::find<data_files::KeeperDirectory>(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonDatabasePage"), buildWagonDatabasePage);
}

} // namespace veyl::wagons
