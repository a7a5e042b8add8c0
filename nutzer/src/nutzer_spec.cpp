#include "nutzer_spec.h"

#include "catalog/veyl_catalog.h"
#include "features/acknowledgements/acknowledgement_notice.h"
#include "features/app_manual/app_manual_help.h"
#include "features/app_update/app_update_notice.h"
#include "features/calendar/calendar_home_card.h"
#include "home/catalog/veyl_app_spec.h"
#include "home/start_cards/start_cards.h"
#include "legacy/logbook/fahrtenbuch_home_notice.h"
#include "legacy/profile/legacy_profile_page.h"
#include "legacy/team_lead/fristen_home_notice.h"

namespace veyl {

namespace {

VeylAppSpec buildNutzerSpec()
{
    VeylAppSpec spec;
    spec.appId = VeylAppId::nutzer;
    spec.title = QStringLiteral("Kastelor");
    spec.logo = QStringLiteral("assets/app_logo.png");
    // The field application files the calendar under the personal area.
    for (const VeylDestination& destination : VeylCatalog::pick()) {
        spec.destinations.append(destination.id == QLatin1String("calendar")
                                     ? destination.withFolder(QStringLiteral("personal"))
                                     : destination);
    }
    spec.folders = {VeylFolders::wagonSpec(),    VeylFolders::calcSpec(), VeylFolders::searchSpec(),
                    VeylFolders::personalSpec(), VeylFolders::miscSpec(), VeylFolders::teamLeadSpec()};
    spec.startCards = {{QStringLiteral("meinDienst"), start_cards::meinDienstStartKarte},
                       {QStringLiteral("meinMonat"), start_cards::meinMonatStartKarte},
                       {QStringLiteral("chat"), start_cards::chatStartKarte},
                       {QStringLiteral("wagenlisten"), start_cards::wagenlistenStartKarte},
                       {QStringLiteral("meinFahrzeug"), start_cards::meinFahrzeugStartKarte}};
    spec.homeNotices = {{QStringLiteral("appUpdate"), app_update::appUpdateHomeNotice},
                        {QStringLiteral("acknowledgement"), acknowledgements::acknowledgementHomeNotice},
                        {QStringLiteral("fristen"), legacy::team_lead::fristenHomeNotice},
                        {QStringLiteral("fahrtenbuch"), legacy::logbook::fahrtenbuchHomeNotice}};
    spec.homeCards = {calendar::calendarHomeCard()};
    spec.profilePage = legacy::profile::legacyProfilePage;
    spec.helpPage = app_manual::appManualHelp;
    return spec;
}

} // namespace

const VeylAppSpec& nutzerSpec()
{
    static const VeylAppSpec spec = buildNutzerSpec();
    return spec;
}

} // namespace veyl
