#include "catalog/veyl_catalog.h"

#include "errors/errors.h"
#include "home/menu/veyl_menu.h"
#include "legacy/legacy_catalog/legacy_destinations.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

const VeylDestination& row(const QString& id)
{
    for (const auto& d : VeylCatalog::all()) {
        if (d.id == id)
            return d;
    }
    throw StateError(QStringLiteral("no row ") + id);
}

QStringList idsOf(const QList<VeylDestination>& destinations)
{
    QStringList ids;
    for (const auto& d : destinations)
        ids.append(d.id);
    return ids;
}

QList<VeylMenuEntry> entriesOf(const QList<VeylDestination>& destinations)
{
    QList<VeylMenuEntry> entries;
    for (const auto& d : destinations)
        entries.append({d.id, d.alwaysVisible, d.accessLevel, d.roles});
    return entries;
}

TEST(VeylCatalogTest, ninety_six_rows_with_unique_ids_in_catalogue_order)
{
    const auto& all = VeylCatalog::all();
    ASSERT_EQ(all.size(), 96);
    EXPECT_EQ(VeylCatalog::newerDestinations().size(), 14);
    const auto& legacy = legacy::legacyDestinations();
    ASSERT_EQ(legacy.size(), 82);
    EXPECT_EQ(legacy.first().id, QStringLiteral("wagonListPro"));
    EXPECT_EQ(legacy.at(40).id, QStringLiteral("feedback"));
    EXPECT_EQ(all.at(14).id, QStringLiteral("wagonListPro"));
    EXPECT_EQ(all.last().id, QStringLiteral("billingTax"));
    const QStringList ids = idsOf(all);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 96);
}

TEST(VeylCatalogTest, every_row_is_complete)
{
    static const QSet<QString> folders = {"wagon", "calc", "search", "personal", "misc",
                                          "teamLead", "dispatch", "admin", "staff", "fleet", "billing"};
    const auto english = lookupVeylLocalizations(QStringLiteral("en"));
    const bool iconsAvailable = VeylIcons::has(QStringLiteral("search"));
    for (const auto& d : VeylCatalog::all()) {
        EXPECT_TRUE(folders.contains(d.folder)) << qPrintable(d.id);
        EXPECT_FALSE(d.label(veylGermanTexts()).trimmed().isEmpty()) << qPrintable(d.id);
        EXPECT_FALSE(d.label(*english).trimmed().isEmpty()) << qPrintable(d.id);
        EXPECT_FALSE(d.searchTags(veylGermanTexts()).isEmpty()) << qPrintable(d.id);
        EXPECT_FALSE(d.page.pageClass.isEmpty()) << qPrintable(d.id);
        EXPECT_TRUE(bool(d.builder)) << qPrintable(d.id);
        if (iconsAvailable) {
            EXPECT_TRUE(VeylIcons::has(d.icon.name)) << qPrintable(d.id + u' ' + d.icon.name);
            EXPECT_TRUE(VeylIcons::has(d.selectedIcon.name)) << qPrintable(d.id + u' ' + d.selectedIcon.name);
        }
    }
    for (const auto& d : legacy::legacyDestinations())
        EXPECT_TRUE(d.ownAppBar) << "every older page brings its own app bar: " << qPrintable(d.id);
}

struct RowCase {
    const char* id;
    const char* folder;
    const char* flags; // in the order B A O H W
    const char* access; // "level:x", "roles:a,b" or ""
    const char* feature; // "tenant:x", "owner:x" or ""
    const char* pageClass;
};

QString flagsOf(const VeylDestination& d)
{
    QString f;
    if (d.inBottomBar)
        f += u'B';
    if (d.alwaysVisible)
        f += u'A';
    if (d.ownAppBar)
        f += u'O';
    if (d.autoHideBar)
        f += u'H';
    if (d.ownBottomBar)
        f += u'W';
    return f;
}

QString accessOf(const VeylDestination& d)
{
    if (d.accessLevel)
        return QStringLiteral("level:") + *d.accessLevel;
    if (!d.roles.isEmpty()) {
        QStringList roles(d.roles.begin(), d.roles.end());
        roles.sort();
        return QStringLiteral("roles:") + roles.join(u',');
    }
    return {};
}

QString featureOf(const VeylDestination& d)
{
    if (d.tenantFeature)
        return QStringLiteral("tenant:") + *d.tenantFeature;
    if (d.ownerFeature)
        return QStringLiteral("owner:") + *d.ownerFeature;
    return {};
}

TEST(VeylCatalogTest, rows_carry_their_folder_flags_access_switches_and_page)
{
    const RowCase cases[] = {
        {"dashboard", "misc", "A", "", "", "DashboardPage"},
        {"calendar", "misc", "", "", "", "CalendarPage"},
        {"absenceOverview", "dispatch", "", "roles:accounting,admin,dispatcher,owner", "", "AbsenceOverviewPage"},
        {"trainList", "wagon", "A", "", "", "TrainListPage"},
        {"damage", "wagon", "B", "", "", "DamageListPage"},
        {"shiftSwaps", "dispatch", "", "roles:admin,dispatcher,owner", "", "ShiftSwapDispoPage"},
        {"dataCheck", "admin", "", "", "", "DataCheckPage"},
        {"wagonListPro", "wagon", "BAOH", "", "", "WagonListProPage"},
        {"wagonListLight", "wagon", "OH", "", "", "WagonListLightScreen"},
        {"lineCategory", "calc", "BO", "", "", "StreckenklasseRechnerPage"},
        {"partnerSharing", "misc", "O", "level:admin", "", "PartnerFreigabenPage"},
        {"operatingPointApprovals", "search", "O", "roles:owner", "", "AdminBetriebsstellenFreigabenPage"},
        {"damageProtocol", "wagon", "BO", "", "", "DamageProtocolScreen"},
        {"logbook", "personal", "OHW", "", "owner:logbook", "FahrtenbuchPage"},
        {"shiftReports", "wagon", "O", "", "", "ShiftReportDashboardPage"},
        {"myHrRecord", "personal", "O", "", "tenant:myHrRecord", "MyHrRecordPage"},
        {"chat", "personal", "O", "", "tenant:chat", "ChatStartPage"},
        {"ownerReports", "misc", "O", "level:owner", "", "ChatReportsPage"},
        {"tlRfu", "teamLead", "O", "level:teamLead", "", "GenericFormHostScreen"},
        {"hrRecords", "staff", "O", "roles:admin,dispatcher,owner", "", "HrRecordsListPage"},
        {"payrollRecords", "billing", "O", "roles:accounting,admin,owner", "", "HrRecordsListPage"},
        {"hotelDirectory", "fleet", "O", "roles:accounting,admin,dispatcher,owner,teamLead", "", "HotelDirectoryPage"},
        {"veylCommander", "dispatch", "O", "roles:accounting,admin,dispatcher,owner", "", "AdminTrainDispoPage"},
        {"tfAdmin", "staff", "O", "roles:admin,dispatcher,owner,teamLead", "", "TrainDriverManagementScreen"},
        {"ownerTenantTermination", "misc", "O", "level:owner", "", "MandantKuendigenPage"},
        {"billingInvoices", "billing", "O", "roles:accounting,admin,owner", "", "BillingPage"},
        {"billingCockpit", "billing", "O", "roles:accounting,admin,owner", "", "AccountingCockpitPage"},
    };
    for (const auto& c : cases) {
        const VeylDestination& d = row(QString::fromLatin1(c.id));
        EXPECT_EQ(d.folder, QString::fromLatin1(c.folder)) << c.id;
        EXPECT_EQ(flagsOf(d), QString::fromLatin1(c.flags)) << c.id;
        EXPECT_EQ(accessOf(d), QString::fromLatin1(c.access)) << c.id;
        EXPECT_EQ(featureOf(d), QString::fromLatin1(c.feature)) << c.id;
        EXPECT_EQ(d.page.pageClass, QString::fromLatin1(c.pageClass)) << c.id;
    }
    int switched = 0;
    for (const auto& d : VeylCatalog::all())
        switched += (d.tenantFeature || d.ownerFeature) ? 1 : 0;
    EXPECT_EQ(switched, 3) << "only chat, myHrRecord and logbook name a switch";
}

TEST(VeylCatalogTest, page_arguments_of_the_rows)
{
    EXPECT_EQ(row("absenceOverview").page.arguments.value("showAppBar"), QVariant(false));
    EXPECT_EQ(row("appManual").page.arguments.value("handbook").toString(), QStringLiteral("handbook_de.json"));
    EXPECT_EQ(row("appManual").page.arguments.value("chapters").toStringList(),
              QStringList({"start", "wagon", "calc", "search", "personal"}));
    EXPECT_EQ(row("dispoManual").page.arguments.value("handbook").toString(), QStringLiteral("handbook_dispo_de.json"));
    EXPECT_EQ(row("dispoManual").page.arguments.value("chapters").toStringList(),
              QStringList({"start", "staff", "dispatch", "fleet", "search", "admin", "billing"}));
    EXPECT_EQ(row("hrRecords").page.arguments.value("kind").toString(), QStringLiteral("personal"));
    EXPECT_EQ(row("payrollRecords").page.arguments.value("kind").toString(), QStringLiteral("buchhaltung"));
    EXPECT_EQ(row("billingCustomers").page.arguments.value("screen").toString(), QStringLiteral("CustomersScreen"));
    EXPECT_EQ(row("billingQuotes").page.arguments.value("docType").toString(), QStringLiteral("quote"));
    EXPECT_EQ(row("billingTax").page.arguments.value("screen").toString(), QStringLiteral("TaxScreen"));
    EXPECT_EQ(row("tlRfu").page.arguments.value("form").toString(), QStringLiteral("RfuForm"));
    EXPECT_EQ(row("operatingPoints").page.arguments.value("picking"), QVariant(false));
    EXPECT_EQ(row("veylCommander").page.arguments.value("initialTab"), QVariant(0));
}

TEST(VeylCatalogTest, labels_search_words_and_glyphs)
{
    const auto& de = veylGermanTexts();
    EXPECT_EQ(row("appManual").label(de), row("dispoManual").label(de));
    EXPECT_EQ(row("loadPlan").label(de), de.navInterpolation());
    EXPECT_EQ(row("loadPlan").tagText(de), de.tagsLoadPlan());
    EXPECT_TRUE(row("feedback").searchTags(de).contains(QStringLiteral("Morvane")));
    EXPECT_EQ(row("operatingPointApprovals").searchTags(de),
              QStringList({de.navStationApprovals() + " Bahnhof Betriebsstelle Vorschlag freigeben ablehnen Kürzel"}));
    EXPECT_EQ(row("billingCustomers").searchTags(de), QStringList({de.folderBilling() + u' ' + de.billingCustomers()}));
    EXPECT_EQ(row("billingTax").searchTags(de),
              QStringList({de.folderBilling() + u' ' + de.billingTax() + " Umsatzsteuer Voranmeldung USt-VA Vorsteuer"}));
    EXPECT_EQ(row("ownerDemoData").label(de), de.demoDataTitle());
    EXPECT_EQ(row("ownerErrorReports").label(de), de.errorReportsTitle());

    const auto english = lookupVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(row("feedback").label(*english), QStringLiteral("Feedback")) << "fixed texts in every language";

    // The shift-report row is named and drawn as what it opens.
    EXPECT_EQ(row("shiftReports").label(de), QStringLiteral("Schichtberichte"));
    EXPECT_EQ(row("shiftReports").icon.name, QStringLiteral("summarize"));

    EXPECT_EQ(row("dashboard").icon, (VeylGlyph{QStringLiteral("dashboard"), VeylGlyphStyle::outlined}));
    EXPECT_EQ(row("dashboard").selectedIcon, (VeylGlyph{QStringLiteral("dashboard"), VeylGlyphStyle::filled}));
    EXPECT_EQ(row("lineCategory").icon, (VeylGlyph{QStringLiteral("grid_on"), VeylGlyphStyle::outlined}));
    EXPECT_EQ(row("lineCategory").selectedIcon, (VeylGlyph{QStringLiteral("grid_on"), VeylGlyphStyle::rounded}));
    EXPECT_EQ(row("appManual").icon, (VeylGlyph{QStringLiteral("help_outline"), VeylGlyphStyle::filled}));
    EXPECT_EQ(row("appManual").selectedIcon, (VeylGlyph{QStringLiteral("help"), VeylGlyphStyle::filled}));
}

struct RoleCase {
    const char* name;
    QSet<QString> roles;
    QStringList expectedFromRow42;
};

TEST(VeylCatalogTest, office_rows_by_role)
{
    const auto& legacy = legacy::legacyDestinations();
    const QList<VeylDestination> office = legacy.mid(41);
    const VeylMenu menu(entriesOf(office), {}, {});
    const QStringList billing = {"billingCustomers", "billingCatalog", "billingInvoices", "billingQuotes",
                                 "billingSettings", "billingAnue", "billingRevenue", "billingCockpit",
                                 "billingDashboard", "billingExport", "billingContracts", "billingExpenses",
                                 "billingStatistics", "billingTax"};
    const RoleCase cases[] = {
        {"accounting_only",
         {"accounting"},
         QStringList{"payrollRecords", "fleetDashboard", "hotelDirectory", "rosterAdmin", "veylCommander",
                     "hrDeadlines"}
             + billing},
        {"team_lead_only",
         {"teamLead"},
         {"tlSupervisions", "tlAccompaniedRuns", "tlFreigaben", "tlDamageProtocols", "tlWagonLists",
          "tlRetrainingPlan", "tlRfu", "tlRfuTemplates", "tlCertificates", "hotelDirectory", "tfAdmin",
          "hrDeadlines"}},
        {"admin_without_owner",
         {"admin"},
         QStringList{"hrRecords", "payrollRecords", "fleetDashboard", "hotelDirectory", "rosterAdmin",
                     "veylCommander", "tfAdmin", "hrDeadlines", "adminLogo", "adminCompanyData"}
             + billing},
    };
    for (const auto& c : cases) {
        QStringList allowed;
        for (const auto& e : menu.allowedFor(c.roles))
            allowed.append(e.id);
        EXPECT_EQ(allowed, c.expectedFromRow42) << c.name;
    }
}

TEST(VeylCatalogTest, partner_sharing_and_station_approvals_need_their_roles)
{
    const VeylMenu menu(entriesOf(VeylCatalog::all()), {}, {});
    const auto allows = [&](const char* id, QSet<QString> roles) {
        for (const auto& e : menu.allowedFor(roles)) {
            if (e.id == QLatin1String(id))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(allows("partnerSharing", {"admin"}));
    EXPECT_FALSE(allows("partnerSharing", {"owner", "dispatcher"}));
    EXPECT_TRUE(allows("operatingPointApprovals", {"owner"}));
    EXPECT_FALSE(allows("operatingPointApprovals", {"admin"}));
}

TEST(VeylCatalogTest, pick_follows_the_fixed_list)
{
    const QList<VeylDestination> picked = VeylCatalog::pick();
    ASSERT_EQ(picked.size(), 58);
    EXPECT_EQ(idsOf(picked), VeylCatalog::fieldPickIds());
    EXPECT_EQ(picked.first().id, QStringLiteral("dashboard"));
    EXPECT_EQ(row("calendar").folder, QStringLiteral("misc")) << "the catalogue row itself stays in misc";
}

TEST(VeylCatalogTest, pick_of_an_unknown_id_is_refused)
{
    try {
        VeylCatalog::pick({QStringLiteral("dashboard"), QStringLiteral("teleporter")});
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Bereich \"teleporter\" im Katalog."));
    }
}

} // namespace
} // namespace veyl
