// The roster administration hub: the gate, the toolbar per role, the
// employee list with search, badges and day status, the open counts and the
// ways on to the other pages.
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"

#include "admin_pages_fixture.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_search_field.h"
#include "theme/veyl_color_scheme.h"
#include "home/frame/veyl_navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace veyl::legacy::roster_admin::seiten_test {
namespace {

using veyl::testing::waitUntil;

class HubTest : public AdminSeitenFixture {
protected:
    HubTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Müller", {"driver"}, "anna@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}, "ben.mül@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("nn"), konto("", {"powerUser"}));
        seed(QStringLiteral("users"), QStringLiteral("alien"), konto("Fremd", {"driver"}, "", "t2"));
    }

    std::unique_ptr<AdminDienstplanVerwaltungPage> hub(QDate datum = QDate(2025, 3, 5))
    {
        AdminDienstplanVerwaltungPage::Optionen optionen;
        optionen.datum = datum;
        optionen.bahnhofsOrdner = m_ordner.path();
        auto seite = std::make_unique<AdminDienstplanVerwaltungPage>(daten, optionen);
        seite->resize(900, 700);
        return seite;
    }

    void SetUp() override
    {
        AdminSeitenFixture::SetUp();
        QFile datei(m_ordner.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"({"bahnhof": [{"A": "Leipzig Hbf", "B": "LL"}]})");
    }

    veyl::testing::TempFolder m_ordner;
};

TEST_F(HubTest, lists_the_tenants_users_sorted_with_badges_and_day_status)
{
    tag("anna", QStringLiteral("20250305"),
        VeylMap{{QStringLiteral("dayStatus"), "none"},
                {QStringLiteral("shifts"), VeylList{schicht("Leipzig Hbf"), schicht("Leipzig Hbf")}}});
    tag("ben", QStringLiteral("20250305"),
        VeylMap{{QStringLiteral("shifts"), VeylList{schicht("Halle", "", "Bereitschaft")}}});
    auto seite = hub();
    seite->show();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().size() == 4; }));
    EXPECT_EQ(seite->angezeigteIds(), (QStringList{QStringLiteral("nn"), QStringLiteral("anna"), QStringLiteral("ben"),
                                                   QStringLiteral("disp")}));
    EXPECT_EQ(seite->karte(QStringLiteral("nn"))->name(), QStringLiteral("Unbekannt"));
    EXPECT_EQ(seite->karte(QStringLiteral("nn"))->abzeichen(), rollenAbzeichen(QStringLiteral("powerUser")));
    EXPECT_EQ(seite->karte(QStringLiteral("disp"))->abzeichen().text, QStringLiteral("DISPO"));
    ASSERT_TRUE(waitUntil([&] {
        return seite->karte(QStringLiteral("anna"))->status()->text() == QStringLiteral("Status: Leipzig Hbf (LL)");
    }));
    EXPECT_EQ(seite->karte(QStringLiteral("anna"))->status()->textFarbe(), VeylContext::colors(seite.get()).primary);
    ASSERT_TRUE(waitUntil(
        [&] { return seite->karte(QStringLiteral("ben"))->status()->text() == QStringLiteral("Status: Bereitschaft"); }));
    EXPECT_EQ(seite->karte(QStringLiteral("disp"))->status()->text(), QStringLiteral("Status: Verfügbar"));
    EXPECT_TRUE(seite->findChild<QLabel*>(QStringLiteral("hubDatum"))->text().contains(QStringLiteral("Mittwoch, 05. März 2025")));
    bild(seite.get(), QStringLiteral("roster_admin_hub.png"));

    // Another date moves every status.
    const int vorher = seite->karte(QStringLiteral("anna"))->status()->abonnements();
    seite->setDatum(QDate(2025, 3, 6));
    EXPECT_EQ(seite->karte(QStringLiteral("anna"))->status()->abonnements(), vorher + 1);
    ASSERT_TRUE(waitUntil([&] {
        return seite->karte(QStringLiteral("anna"))->status()->text() == QStringLiteral("Status: Verfügbar");
    }));
}

TEST_F(HubTest, search_compares_names_and_mails_in_lower_case)
{
    auto seite = hub();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().size() == 4; }));
    seite->suchfeld()->setText(QStringLiteral("MÜL"));
    seite->suchfeld()->flushPendingReport();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().size() == 2; }));
    EXPECT_EQ(seite->angezeigteIds(), (QStringList{QStringLiteral("anna"), QStringLiteral("ben")}));
    seite->suchfeld()->setText(QStringLiteral("niemand"));
    seite->suchfeld()->flushPendingReport();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().isEmpty(); }));
    seite->suchfeld()->setText(QString());
    seite->suchfeld()->flushPendingReport();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().size() == 4; }));
}

TEST_F(HubTest, toolbar_follows_the_signed_in_accounts_role_codes)
{
    const struct {
        const char* uid;
        QSet<VeylRole> rollen;
        QStringList tooltips;
    } faelle[] = {
        {"disp",
         {VeylRole::dispatcher},
         {"Datum für Status wählen", "Offene Anträge", "Bestätigungs-Dashboard", "Veyl-Commander Pro"}},
        {"acc", {VeylRole::accounting}, {"Datum für Status wählen", "Statistik & Auswertung"}},
        {"adm",
         {VeylRole::admin},
         {"Datum für Status wählen", "Offene Anträge", "Bestätigungs-Dashboard", "Veyl-Commander Pro",
          "Statistik & Auswertung", "Partnerverwaltung (Hotels/EVUs)"}},
        {"own",
         {VeylRole::owner},
         {"Datum für Status wählen", "Offene Anträge", "Bestätigungs-Dashboard", "Veyl-Commander Pro",
          "Statistik & Auswertung", "Partnerverwaltung (Hotels/EVUs)"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.uid);
        alsRollen(fall.uid, fall.rollen);
        auto seite = hub();
        EXPECT_TRUE(seite->zugelassen());
        QStringList tooltips;
        for (HubAktion aktion : seite->aktionen())
            tooltips << seite->aktionsKnopf(aktion)->toolTip();
        EXPECT_EQ(tooltips, fall.tooltips);
    }
}

TEST_F(HubTest, a_user_without_an_office_role_is_sent_back_with_a_note)
{
    alsRollen("anna", {VeylRole::driver});
    VeylNavigator navigator(new QWidget);
    navigator.resize(900, 700);
    auto* seite = hub().release();
    navigator.push(seite);
    EXPECT_FALSE(seite->zugelassen());
    EXPECT_TRUE(seite->aktionen().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 1; }));
}

TEST_F(HubTest, counts_open_requests_live_and_open_acknowledgements_once)
{
    const QDate heute = QDate::currentDate();
    const QDate ersterVormonat = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    const auto bestaetigt = [](bool quittiert) {
        return VeylMap{{QStringLiteral("confirmedByDriverAt"), DateTime::local(2020, 1, 1)},
                       {QStringLiteral("isAcknowledged"), quittiert}};
    };
    tag("anna", ersterVormonat.toString(QStringLiteral("yyyyMMdd")), bestaetigt(false));
    tag("ben", ersterVormonat.addDays(1).toString(QStringLiteral("yyyyMMdd")), bestaetigt(true));
    tag("ben", ersterVormonat.addDays(-1).toString(QStringLiteral("yyyyMMdd")), bestaetigt(false));
    tag("ben", heute.addDays(1).toString(QStringLiteral("yyyyMMdd")), bestaetigt(false));
    const auto antrag = [](const char* status) {
        return VeylMap{{QStringLiteral("tenantId"), "t1"},        {QStringLiteral("userId"), "anna"},
                       {QStringLiteral("status"), status},        {QStringLiteral("type"), "urlaub"},
                       {QStringLiteral("startDate"), DateTime::local(2025, 3, 3)},
                       {QStringLiteral("endDate"), DateTime::local(2025, 3, 4)}};
    };
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"), antrag("pending"));
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r2"), antrag("approved"));
    auto seite = hub();
    ASSERT_TRUE(waitUntil([&] { return seite->offeneAntraege() == 1 && seite->offeneQuittungen() == 1; }));
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r3"), antrag("pending"));
    ASSERT_TRUE(waitUntil([&] { return seite->offeneAntraege() == 2; }));
    // Computed once per opening.
    tag("anna", ersterVormonat.addDays(2).toString(QStringLiteral("yyyyMMdd")), bestaetigt(false));
    QTest::qWait(20);
    EXPECT_EQ(seite->offeneQuittungen(), 1);
}

TEST_F(HubTest, a_signed_out_page_admits_nobody_and_lists_nothing)
{
    sitzung.set(std::nullopt);
    AdminDienstplanVerwaltungPage::Optionen optionen;
    optionen.bahnhofsOrdner = m_ordner.path();
    AdminDienstplanVerwaltungPage seite(daten, optionen);
    EXPECT_FALSE(seite.zugelassen());
    EXPECT_TRUE(seite.angezeigteIds().isEmpty());
}

TEST_F(HubTest, the_ways_on_open_their_pages_over_the_hub)
{
    alsRollen("own", {VeylRole::owner});
    VeylNavigator navigator(new QWidget);
    navigator.resize(900, 700);
    auto* seite = hub().release();
    navigator.push(seite);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return seite->angezeigteIds().size() == 4; }));

    const auto oben = [&] { return navigator.top()->objectName(); };
    const struct {
        HubAktion aktion;
        const char* seite;
    } wege[] = {{HubAktion::antraege, "AdminRequestsPage"},
                {HubAktion::dashboard, "AdminConfirmationDashboardPage"},
                {HubAktion::commander, "AdminTrainDispoPage"},
                {HubAktion::statistik, "AdminStatisticsPage"}};
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.seite);
        seite->aktionAusloesen(weg.aktion);
        EXPECT_EQ(oben(), QString::fromUtf8(weg.seite));
        navigator.pop();
    }
    seite->wochenplanKnopf()->click();
    EXPECT_EQ(oben(), QStringLiteral("AdminShiftOverviewPage"));
    navigator.pop();

    QWidget* aktionen = seite->nutzerAktionen(QStringLiteral("anna"));
    ASSERT_TRUE(aktionen);
    EXPECT_EQ(aktionen->findChild<QLabel*>(QStringLiteral("nutzerAktionen.kopf"))->text(),
              QStringLiteral("Verwalten: Anna Müller"));
    ASSERT_TRUE(aktionen->findChild<QPushButton*>(QStringLiteral("nutzerAktionen.rechte")));
    aktionen->findChild<QPushButton*>(QStringLiteral("nutzerAktionen.dienstplan"))->click();
    EXPECT_EQ(oben(), QStringLiteral("AdminUserDienstplanPage"));
    navigator.pop();

    // The owner's own entry offers no change of rights.
    seed(QStringLiteral("users"), QStringLiteral("own"), konto("Olga Owner", {"owner"}));
    ASSERT_TRUE(waitUntil([&] { return seite->karte(QStringLiteral("own")) != nullptr; }));
    QWidget* eigene = seite->nutzerAktionen(QStringLiteral("own"));
    EXPECT_FALSE(eigene->findChild<QPushButton*>(QStringLiteral("nutzerAktionen.rechte")));

    QWidget* partner = seite->partnerVerzeichnisse();
    partner->findChild<QPushButton*>(QStringLiteral("partnerVerzeichnisEvu"))->click();
    EXPECT_EQ(oben(), QStringLiteral("EvuDirectoryPage"));
}

} // namespace
} // namespace veyl::legacy::roster_admin::seiten_test
