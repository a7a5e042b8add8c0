#include "train_list_pages.h"

#include "train_list_page.h"

#include "components/veyl_page.h"
#include "components/veyl_voice_input.h"
#include "home/catalog/page_factories.h"
#include "legacy/compat/legacy_di.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

namespace veyl::train_list {

QWidget* buildTrainListPage(const VeylPageRequest&, QWidget* parent)
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !sessions) {
        // Without the start-up's services nothing can be looked up or stored.
        VeylPage::Config config;
        config.title = veylTexts().navTrainList();
        config.failure = VeylPageFailure{veylTexts().trainAddLookupFailed(), {}};
        auto* page = new VeylPage(std::move(config), parent);
        page->setObjectName(QStringLiteral("TrainListPage"));
        return page;
    }
    return new TrainListPage(store, sessions, compat::LegacyDi::find<VeylVoiceInput>(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("TrainListPage"), buildTrainListPage);
}

} // namespace veyl::train_list
