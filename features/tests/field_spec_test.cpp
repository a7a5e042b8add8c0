#include "nutzer_spec.h"

#include "home/catalog/page_factories.h"
#include "home/catalog/placeholder_page.h"
#include "catalog/veyl_catalog.h"
#include "di/page_registrations.h"
#include "home/catalog/veyl_app_spec.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <memory>

namespace veyl {
namespace {

QStringList idsOf(const QList<VeylDestination>& destinations)
{
    QStringList ids;
    for (const auto& d : destinations)
        ids.append(d.id);
    return ids;
}

TEST(NutzerSpecTest, identity_and_destinations)
{
    const VeylAppSpec& spec = nutzerSpec();
    EXPECT_EQ(&spec, &nutzerSpec()) << "built once";
    EXPECT_EQ(spec.appId, VeylAppId::nutzer);
    EXPECT_EQ(spec.title, QStringLiteral("Kastelor"));
    EXPECT_EQ(spec.logo, QStringLiteral("assets/app_logo.png"));
    EXPECT_TRUE(spec.texts.isEmpty());
    ASSERT_EQ(spec.destinations.size(), 58);
    EXPECT_EQ(idsOf(spec.destinations), VeylCatalog::fieldPickIds());
    EXPECT_EQ(spec.destinationFor(QStringLiteral("calendar"))->folder, QStringLiteral("personal"));
    EXPECT_EQ(spec.destinationFor(QStringLiteral("calendar"))->page.pageClass, QStringLiteral("CalendarPage"));
    EXPECT_EQ(spec.destinationFor(QStringLiteral("absenceOverview"))->id, QStringLiteral("dashboard"))
        << "an id the application lacks falls back to the dashboard";

    QStringList bottomBar;
    for (const auto& d : spec.destinations) {
        if (d.inBottomBar)
            bottomBar.append(d.id);
    }
    EXPECT_EQ(bottomBar, QStringList({"wagonListPro", "damageProtocol", "lineCategory"}));
}

TEST(NutzerSpecTest, folder_contents)
{
    const auto folders = nutzerSpec().menuFolders();
    ASSERT_EQ(folders.size(), 6);
    const std::pair<const char*, QStringList> expected[] = {
        {"wagon",
         {"wagonListPro", "wagonListLight", "trainPreparation", "damageProtocol", "wagonCounter", "securing",
          "shiftReports", "luChecklist", "helper"}},
        {"calc", {"lineCategory", "overload", "axleLoad", "loadPlan", "calculator", "loadingGauge", "intermodal"}},
        {"search",
         {"operatingPoints", "avvCatalog", "rid", "keepers", "websites", "evuDirectory", "deploymentLocations"}},
        {"personal",
         {"calendar", "roster", "shiftSwapBoard", "localKnowledge", "myExpenses", "accidentReports", "taxiAssumption",
          "hotelAssumption", "myVehicle", "logbook", "routeKnowledge", "myDocuments", "myHrRecord", "chat",
          "feedback"}},
        {"misc",
         {"dashboard", "appManual", "regulations", "formsCenter", "incidentReports", "ownerFeatures", "ownerUsers",
          "ownerReports", "adminLogo", "adminCompanyData", "partnerSharing"}},
        {"teamLead",
         {"tlSupervisions", "tlFreigaben", "tlAccompaniedRuns", "tlDamageProtocols", "tlWagonLists",
          "tlRetrainingPlan", "tlCertificates", "tlRfu", "tlRfuTemplates"}},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(folders[i].id, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(folders[i].destinationIds, expected[i].second) << expected[i].first;
    }
}

TEST(NutzerSpecTest, home_page_blocks)
{
    const VeylAppSpec& spec = nutzerSpec();
    QStringList cards;
    for (const auto& block : spec.startCards)
        cards.append(block.id);
    EXPECT_EQ(cards, QStringList({"meinDienst", "meinMonat", "chat", "wagenlisten", "meinFahrzeug"}));
    QStringList notices;
    for (const auto& block : spec.homeNotices)
        notices.append(block.id);
    EXPECT_EQ(notices, QStringList({"appUpdate", "acknowledgement", "fristen", "fahrtenbuch"}));

    ASSERT_EQ(spec.homeCards.size(), 1);
    const VeylHomeCard& calendar = spec.homeCards.first();
    EXPECT_EQ(calendar.id, QStringLiteral("calendar"));
    EXPECT_TRUE(calendar.roles.isEmpty());
    EXPECT_EQ(calendar.defaultSize, VeylHomeCardSize::large);
    EXPECT_EQ(calendar.sizes, QList<VeylHomeCardSize>({VeylHomeCardSize::small, VeylHomeCardSize::large}));
    EXPECT_EQ(calendar.label(veylGermanTexts()), veylGermanTexts().calendarTitle());
    std::unique_ptr<QWidget> card(calendar.cardBuilder(nullptr));
    EXPECT_NE(card, nullptr);

    installVeylLocalizations(QStringLiteral("de"));
    features::registerPageFactories(VeylPageFactories::instance());
    std::unique_ptr<QWidget> profile(spec.profilePage(nullptr));
    EXPECT_EQ(profile->objectName(), QStringLiteral("EditMyProfilePage"));
    std::unique_ptr<QWidget> help(spec.helpPage(nullptr, QStringLiteral("roster")));
    EXPECT_EQ(help->objectName(), QStringLiteral("AppManualPage"));
    EXPECT_EQ(qobject_cast<VeylPlaceholderPage*>(help.get())->title(), veylGermanTexts().manualTitle());
}

TEST(NutzerSpecTest, tenant_switches_narrow_the_field_application)
{
    const VeylAppSpec& spec = nutzerSpec();
    const VeylAppSpec none = spec.forTenant({}, {});
    EXPECT_EQ(none.destinations.size(), 55);
    for (const char* id : {"myHrRecord", "chat", "logbook"})
        EXPECT_FALSE(idsOf(none.destinations).contains(QString::fromLatin1(id))) << id;
    EXPECT_EQ(none.destinations.first().id, QStringLiteral("dashboard"));

    const VeylAppSpec chatOnly = spec.forTenant({QStringLiteral("chat")}, {});
    const QStringList ids = idsOf(chatOnly.destinations);
    EXPECT_TRUE(ids.contains(QStringLiteral("chat")));
    EXPECT_FALSE(ids.contains(QStringLiteral("myHrRecord")));
    QStringList expected = VeylCatalog::fieldPickIds();
    expected.removeAll(QStringLiteral("myHrRecord"));
    expected.removeAll(QStringLiteral("logbook"));
    EXPECT_EQ(ids, expected) << "the kept destinations keep their order";

    const VeylAppSpec all = spec.forTenant({QStringLiteral("chat"), QStringLiteral("myHrRecord")},
                                           {QStringLiteral("logbook")});
    EXPECT_EQ(all.destinations.size(), 58);
}

TEST(NutzerSpecTest, folders_without_spec_fall_back_to_misc)
{
    const VeylAppSpec& spec = nutzerSpec();
    const auto& de = veylGermanTexts();
    EXPECT_EQ(spec.folderLabel(de, QStringLiteral("billing")), de.folderMisc());
    EXPECT_NE(spec.folderLabel(de, QStringLiteral("billing")), de.folderBilling());
    const VeylFolderSpec dispatch = spec.folderSpec(QStringLiteral("dispatch"));
    EXPECT_EQ(dispatch.id, QStringLiteral("dispatch"));
    EXPECT_EQ(dispatch.tone.light, QColor::fromRgba(0xFF455A64));
    EXPECT_EQ(dispatch.tone.dark, QColor::fromRgba(0xFF90A4AE));
    QStringList folderIds;
    for (const auto& f : spec.folders)
        folderIds.append(f.id);
    EXPECT_EQ(folderIds, QStringList({"wagon", "calc", "search", "personal", "misc", "teamLead"}));
}

} // namespace
} // namespace veyl
