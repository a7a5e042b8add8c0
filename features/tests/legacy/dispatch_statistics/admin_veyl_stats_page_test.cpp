// The statistics page: loads (only the latest applies, a failure shows a
// retry), the estimate banner and dialog, the modes and the detailed list,
// the driver detail, and the page over a store with a fixture tenant,
// rendered to PNG in the light and the dark theme.
#include "legacy/dispatch_statistics/admin_veyl_stats_page.h"

#include "statistics/veyl_statistik_daten.h"

#include "async/veyl_completion.h"
#include "charts/chart_widgets.h"
#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/train_run.h"
#include "dispatch_statistics/revenue_estimate.h"
#include "errors/errors.h"
#include "home/frame/veyl_navigator.h"
#include "identity/identity.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace admin_veyl_stats_page_test {
namespace {

using namespace veyl;
using namespace veyl::legacy::dispatch_statistics;
using veyl::dispatch_statistics::DriverBucket;
using veyl::dispatch_statistics::EstimateLedger;
using veyl::dispatch_statistics::RevenueEstimate;
using veyl::dispatch_statistics::TrendEintrag;
using veyl::dispatch_statistics::VeylStatistik;
using veyl::testing::waitUntil;

void statsTestFehler(const QString& text)
{
    throw StateError(text);
}

// Months answered from a table; a month may wait for its gate or fail.
class FakeQuelle final : public StatistikQuelle {
public:
    QMap<QDate, VeylStatistik> monate;
    QMap<QDate, QString> fehler;
    QMap<QDate, std::shared_ptr<VeylCompletion>> tore;

    QCoro::Task<VeylStatistik> monat(QDate month) override
    {
        std::shared_ptr<VeylCompletion> tor = tore.value(month);
        const QString grund = fehler.value(month);
        const VeylStatistik ergebnis = monate.value(month);
        if (tor)
            co_await *tor;
        if (!grund.isEmpty())
            statsTestFehler(grund);
        co_return VeylStatistik(ergebnis);
    }

    QCoro::Task<QList<TrendEintrag>> trend(QDate month) override
    {
        QList<TrendEintrag> liste;
        for (int i = 5; i >= 0; --i) {
            const QDate m = month.addMonths(-i);
            TrendEintrag eintrag;
            eintrag.label = QStringLiteral("M%1").arg(m.month());
            eintrag.km = monate.value(m).figures.totalKm;
            eintrag.revenue = monate.value(m).figures.totalRevenue;
            eintrag.revenueEstimated = monate.value(m).estimate.isNotEmpty();
            liste.append(eintrag);
        }
        co_return liste;
    }
};

RevenueEstimate geschaetzt(bool keinZugriff, int schichten = 2)
{
    EstimateLedger ledger;
    for (int i = 0; i < schichten; ++i)
        ledger.add(true, 440, QStringLiteral("Anna Berg"), QStringLiteral("RailCargo"));
    ledger.add(false, 110, QStringLiteral("Carl"), QString());
    return ledger.build(keinZugriff);
}

VeylStatistik monatMit(double km, bool mitSchaetzung, bool mayOpen = false)
{
    VeylStatistik s;
    s.figures.totalKm = km;
    s.figures.runCount = 3;
    s.figures.totalRevenue = 990;
    DriverBucket anna;
    anna.km = km;
    anna.runs = 3;
    anna.revenue = 880;
    anna.customers = {{QStringLiteral("RailCargo"), 880}};
    s.figures.driverStats.insert(QStringLiteral("Anna Berg"), anna);
    DriverBucket carl;
    carl.km = km / 2;
    carl.revenue = 110;
    s.figures.driverStats.insert(QStringLiteral("Carl"), carl);
    s.figures.customerRevenue = {{QStringLiteral("RailCargo"), 880}};
    if (mitSchaetzung)
        s.estimate = geschaetzt(!mayOpen);
    s.mayOpenPriceLists = mayOpen;
    return s;
}

QDialog* offenerDialog(const QWidget& page, const char* name)
{
    for (QDialog* dialog : page.findChildren<QDialog*>(QString::fromLatin1(name)))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

template <typename T = QWidget>
T* kind(const QWidget& page, const QString& name)
{
    return page.findChild<T*>(name);
}

void ereignisse()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

class StatsSeiteTest : public ::testing::Test {
protected:
    std::unique_ptr<AdminVeylStatsPage> seite(QDate heute)
    {
        AdminVeylStatsPage::Options options;
        options.today = [heute] { return heute; };
        auto page = std::make_unique<AdminVeylStatsPage>(quelle, options);
        page->resize(900, 900);
        page->show();
        return page;
    }

    bool geladen(const AdminVeylStatsPage& page)
    {
        return waitUntil([&] { return !page.isLoading(); });
    }

    std::shared_ptr<FakeQuelle> quelle = std::make_shared<FakeQuelle>();
    const QDate juni{2026, 6, 1};
    const QDate juli{2026, 7, 1};
};

TEST_F(StatsSeiteTest, the_estimate_dialog_opens_once_and_later_loads_keep_only_the_banner)
{
    quelle->monate.insert(juni, monatMit(500, true, true));
    quelle->monate.insert(juli, monatMit(700, true, true));
    auto page = seite(QDate(2026, 6, 14));
    ASSERT_TRUE(geladen(*page));
    ereignisse();
    QDialog* dialog = offenerDialog(*page, "veylStats.estimateDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(page->estimateDialogShown());
    EXPECT_NE(kind(*dialog, QStringLiteral("veylStats.openPriceLists")), nullptr);
    kind<QAbstractButton>(*dialog, QStringLiteral("veylStats.estimateAcknowledge"))->click();
    ereignisse();
    EXPECT_EQ(offenerDialog(*page, "veylStats.estimateDialog"), nullptr);

    page->nextMonth();
    ASSERT_TRUE(geladen(*page));
    ereignisse();
    EXPECT_EQ(offenerDialog(*page, "veylStats.estimateDialog"), nullptr);
    ASSERT_NE(kind(*page, QStringLiteral("veylStats.estimateBanner")), nullptr);
    // The banner's button opens it as often as asked.
    kind<QAbstractButton>(*page, QStringLiteral("veylStats.estimateDetails"))->click();
    EXPECT_NE(offenerDialog(*page, "veylStats.estimateDialog"), nullptr);
}

TEST_F(StatsSeiteTest, the_dialog_follows_the_role_and_the_counts)
{
    struct Fall {
        bool mayOpen;
        int schichten;
        bool knopf;
        const char* ursache;
        const char* schichtSatz;
    };
    const Fall faelle[] = {
        {false, 1, false, "Die Preislisten sind für Ihre Rolle nicht lesbar",
         "Für eine Schicht ist der Umsatz mit 55 € pro Stunde geschätzt."},
        {true, 3, true, "Für diese Kunden gibt es keine Preisliste:",
         "Für 3 Schichten ist der Umsatz mit 55 € pro Stunde geschätzt."},
    };
    for (const Fall& fall : faelle) {
        VeylStatistik s = monatMit(100, false, fall.mayOpen);
        s.estimate = geschaetzt(!fall.mayOpen, fall.schichten);
        quelle->monate.insert(juni, s);
        auto page = seite(juni);
        ASSERT_TRUE(geladen(*page));
        ereignisse();
        QDialog* dialog = offenerDialog(*page, "veylStats.estimateDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(kind(*dialog, QStringLiteral("veylStats.openPriceLists")) != nullptr, fall.knopf);
        EXPECT_TRUE(kind<QLabel>(*dialog, QStringLiteral("ursache"))->text().startsWith(QString::fromUtf8(fall.ursache)));
        EXPECT_EQ(kind<QLabel>(*dialog, QStringLiteral("schichten"))->text(), QString::fromUtf8(fall.schichtSatz));
        EXPECT_NE(kind(*dialog, QStringLiteral("rang:Ohne Kundenangabe")), nullptr);
        const auto* banner = kind<QWidget>(*page, QStringLiteral("veylStats.estimateBanner"));
        ASSERT_NE(banner, nullptr);
    }
    // Without planner runs estimated, their sentence is left out.
    VeylStatistik ohneFahrten = monatMit(100, false);
    EstimateLedger ledger;
    ledger.add(true, 55, QStringLiteral("Anna Berg"), QStringLiteral("RailCargo"));
    ohneFahrten.estimate = ledger.build(true);
    quelle->monate.insert(juni, ohneFahrten);
    auto page = seite(juni);
    ASSERT_TRUE(geladen(*page));
    ereignisse();
    QDialog* dialog = offenerDialog(*page, "veylStats.estimateDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(kind(*dialog, QStringLiteral("fahrten")), nullptr);
}

TEST_F(StatsSeiteTest, only_the_latest_load_applies_and_ends_the_busy_state)
{
    quelle->monate.insert(juni, monatMit(500, false));
    quelle->monate.insert(juli, monatMit(700, false));
    auto juniTor = std::make_shared<VeylCompletion>();
    auto juliTor = std::make_shared<VeylCompletion>();
    quelle->tore.insert(juni, juniTor);
    quelle->tore.insert(juli, juliTor);
    auto page = seite(juni);
    page->nextMonth();
    // The older load ends first: nothing applies, the page stays busy.
    juniTor->finish();
    ereignisse();
    EXPECT_TRUE(page->isLoading());
    EXPECT_DOUBLE_EQ(page->figures().totalKm, 0);
    juliTor->finish();
    ASSERT_TRUE(geladen(*page));
    EXPECT_DOUBLE_EQ(page->figures().totalKm, 700);

    // The older load ends last: its month never replaces the shown one.
    auto spaet = std::make_shared<VeylCompletion>();
    quelle->tore.insert(juni, spaet);
    quelle->tore.remove(juli);
    page->previousMonth();
    page->nextMonth();
    ASSERT_TRUE(geladen(*page));
    spaet->finish();
    ereignisse();
    EXPECT_EQ(page->selectedMonth(), juli);
    EXPECT_DOUBLE_EQ(page->figures().totalKm, 700);
    EXPECT_FALSE(page->isLoading());
}

TEST_F(StatsSeiteTest, returning_from_the_price_lists_reloads_the_month)
{
    quelle->monate.insert(juni, monatMit(500, true, true));
    AdminVeylStatsPage::Options options;
    options.today = [this] { return juni; };
    auto* page = new AdminVeylStatsPage(quelle, options);
    VeylNavigator navigator(page);
    navigator.resize(900, 900);
    navigator.show();
    ASSERT_TRUE(geladen(*page));
    ereignisse();
    QDialog* dialog = offenerDialog(*page, "veylStats.estimateDialog");
    ASSERT_NE(dialog, nullptr);
    kind<QAbstractButton>(*dialog, QStringLiteral("veylStats.openPriceLists"))->click();
    ASSERT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.top()->objectName(), QStringLiteral("BillingDashboardPage"));

    // Price lists were created meanwhile: nothing is estimated any more.
    quelle->monate.insert(juni, monatMit(500, false, true));
    ASSERT_TRUE(navigator.pop());
    ASSERT_TRUE(geladen(*page));
    EXPECT_TRUE(page->estimate().isEmpty());
    EXPECT_EQ(kind(*page, QStringLiteral("veylStats.estimateBanner")), nullptr);
}

TEST_F(StatsSeiteTest, a_failed_load_shows_a_retry_and_no_figures_of_another_month)
{
    quelle->monate.insert(juni, monatMit(500, true));
    quelle->fehler.insert(juli, QStringLiteral("Speicher nicht erreichbar"));
    auto page = seite(juni);
    ASSERT_TRUE(geladen(*page));
    page->nextMonth();
    ASSERT_TRUE(geladen(*page));
    EXPECT_EQ(page->failure(), QStringLiteral("Speicher nicht erreichbar"));
    EXPECT_DOUBLE_EQ(page->figures().totalKm, 0);
    EXPECT_TRUE(page->estimate().isEmpty());
    EXPECT_EQ(kind(*page, QStringLiteral("veylStats.estimateBanner")), nullptr);
    EXPECT_EQ(kind(*page, QStringLiteral("statistikInhalt")), nullptr);
    const QString text = kind<QLabel>(*page, QStringLiteral("fehlerText"))->text();
    EXPECT_TRUE(text.contains(QStringLiteral("JULI 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Speicher nicht erreichbar")));

    quelle->fehler.clear();
    quelle->monate.insert(juli, monatMit(700, false));
    kind<QAbstractButton>(*page, QStringLiteral("erneutLaden"))->click();
    ASSERT_TRUE(geladen(*page));
    EXPECT_FALSE(page->failure());
    EXPECT_DOUBLE_EQ(page->figures().totalKm, 700);
    EXPECT_NE(kind(*page, QStringLiteral("statistikInhalt")), nullptr);
}

TEST_F(StatsSeiteTest, a_month_without_work_draws_empty_valid_charts)
{
    auto page = seite(juni);
    ASSERT_TRUE(geladen(*page));
    ereignisse();
    EXPECT_EQ(page->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^kpi:"))).size(), 9);
    for (QLabel* wert : kind(*page, QStringLiteral("kennzahlen"))->findChildren<QLabel*>(QStringLiteral("kpiWert")))
        EXPECT_TRUE(wert->text() == QStringLiteral("0") || wert->text() == QStringLiteral("0 km")
                    || wert->text() == QStringLiteral("0h 00m") || wert->text() == QStringLiteral("0,00 €"))
            << wert->text().toStdString();
    auto* ranking = kind<charts::VeylRankingChart>(*page, QStringLiteral("rankingChart"));
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->bars().isEmpty());
    EXPECT_DOUBLE_EQ(ranking->top(), 100);
    auto* trend = kind<charts::VeylTrendChart>(*page, QStringLiteral("trendChart"));
    ASSERT_NE(trend, nullptr);
    EXPECT_DOUBLE_EQ(trend->top(), 100);
    EXPECT_EQ(kind(*page, QStringLiteral("diensttypKarte")), nullptr);
    EXPECT_EQ(page->findChildren<QLabel*>(QStringLiteral("keineDaten")).size(), 2);
    EXPECT_TRUE(kind(*page, QStringLiteral("detailListe"))->findChildren<StatistikKarte*>().isEmpty());
    EXPECT_EQ(kind(*page, QStringLiteral("veylStats.estimateBanner")), nullptr);
    EXPECT_FALSE(page->estimateDialogShown());
    const QImage bild = page->grab().toImage();
    EXPECT_FALSE(bild.isNull());
    QDir().mkpath(QStringLiteral(VEYL_STATS_RENDER_DIR));
    EXPECT_TRUE(bild.save(QStringLiteral(VEYL_STATS_RENDER_DIR "/stats_page_empty.png")));
}

TEST_F(StatsSeiteTest, month_arrows_cross_year_ends_and_name_the_month)
{
    auto page = seite(QDate(2026, 12, 31));
    EXPECT_EQ(kind<QLabel>(*page, QStringLiteral("monatsName"))->text(), QStringLiteral("DEZEMBER 2026"));
    kind<QAbstractButton>(*page, QStringLiteral("monatVor"))->click();
    EXPECT_EQ(page->selectedMonth(), QDate(2027, 1, 1));
    kind<QAbstractButton>(*page, QStringLiteral("monatZurueck"))->click();
    kind<QAbstractButton>(*page, QStringLiteral("monatZurueck"))->click();
    EXPECT_EQ(page->selectedMonth(), QDate(2026, 11, 1));
    ASSERT_TRUE(geladen(*page));
}

TEST_F(StatsSeiteTest, modes_change_the_chart_and_the_list_without_reloading)
{
    VeylStatistik s = monatMit(100, true);
    for (int i = 0; i < 12; ++i) {
        DriverBucket b;
        b.km = 1000 + i;
        b.hours = i;
        s.figures.driverStats.insert(QStringLiteral("Fahrer %1").arg(i, 2, 10, QLatin1Char('0')), b);
    }
    s.figures.locoStats.insert(QStringLiteral("185 001"), {});
    quelle->monate.insert(juni, s);
    auto page = seite(juni);
    ASSERT_TRUE(geladen(*page));
    auto karten = [&] { return kind(*page, QStringLiteral("detailListe"))->findChildren<StatistikKarte*>(QString(), Qt::FindDirectChildrenOnly); };
    EXPECT_EQ(kind<charts::VeylRankingChart>(*page, QStringLiteral("rankingChart"))->bars().size(), 8);
    EXPECT_EQ(karten().size(), 14);
    EXPECT_EQ(karten().front()->objectName(), QStringLiteral("karte:Fahrer 11"));

    page->setMode(VeylStatMode::locomotives);
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(karten().size(), 1);
    EXPECT_EQ(kind(*karten().front(), QStringLiteral("oeffnen")), nullptr);
    EXPECT_EQ(kind<QLabel>(*page, QStringLiteral("detailKopf"))->text(),
              QStringLiteral("Auswertung pro Mitarbeiter (tippen für Details)"));

    // The marker stands on a driver card only in revenue mode, for estimated drivers.
    auto markerBei = [&](const char* name) {
        return kind(*page, QStringLiteral("karte:") + QString::fromUtf8(name))
                   ->findChild<StatsEstimateMarker*>()
            != nullptr;
    };
    page->setMode(VeylStatMode::mileage);
    EXPECT_FALSE(markerBei("Anna Berg"));
    page->setMode(VeylStatMode::revenue);
    EXPECT_TRUE(markerBei("Anna Berg"));
    EXPECT_FALSE(markerBei("Fahrer 03"));
    EXPECT_EQ(karten().front()->objectName(), QStringLiteral("karte:Anna Berg"));
    // The ranking shows customers; an estimated one is amber and marks the title.
    const auto* ranking = kind<charts::VeylRankingChart>(*page, QStringLiteral("rankingChart"));
    ASSERT_EQ(ranking->bars().size(), 1);
    EXPECT_TRUE(ranking->bars().front().highlighted);
    EXPECT_NE(kind(*page, QStringLiteral("rankingKarte"))->findChild<StatsEstimateMarker*>(), nullptr);
}

TEST_F(StatsSeiteTest, a_page_closed_during_a_load_drops_the_result)
{
    quelle->monate.insert(juni, monatMit(500, true));
    auto tor = std::make_shared<VeylCompletion>();
    quelle->tore.insert(juni, tor);
    auto page = seite(juni);
    page.reset();
    // The load ends after the page is gone and touches nothing of it.
    tor->finish();
    ereignisse();
}

TEST_F(StatsSeiteTest, driver_detail_with_an_empty_name_and_no_runs)
{
    auto page = seite(juni);
    ASSERT_TRUE(geladen(*page));
    DriverBucket b;
    b.km = 321;
    QDialog* dialog = page->showDriverDetail(QString(), b);
    EXPECT_EQ(kind<QLabel>(*dialog, QStringLiteral("badge"))->text(), QStringLiteral("?"));
    const QWidget* schnitt = kind(*dialog, QStringLiteral("kpi:Ø km/Zug"));
    ASSERT_NE(schnitt, nullptr);
    EXPECT_EQ(schnitt->findChild<QLabel*>(QStringLiteral("kpiWert"))->text(), QStringLiteral("321 km"));
    EXPECT_EQ(dialog->findChildren<QLabel*>(QStringLiteral("keineDaten")).size(), 2);
    kind<QAbstractButton>(*dialog, QStringLiteral("schliessen"))->click();
    EXPECT_FALSE(dialog->isVisible());
}

// The page over a store: a dispatcher's tenant of June 2026.
class StatsSeiteSpeicherTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Anna Berg"}});
        seed(QStringLiteral("users"), QStringLiteral("ben"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Ben Schulze-Hartmann"}});
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Disponent"}});
        day_document::ShiftSpecificData frueh;
        frueh.startTime = DateTime::tryParse(QStringLiteral("2026-06-07T06:00")).value();
        frueh.endTime = DateTime::tryParse(QStringLiteral("2026-06-07T14:30")).value();
        frueh.serviceType = day_document::ServiceType::planzug;
        frueh.evuCustomer = QStringLiteral("RailCargo");
        day_document::TrainRunEntry run;
        run.trainNumber = QStringLiteral("4711");
        run.startMileage = 1000;
        run.endMileage = 1412;
        run.departureLocation = QStringLiteral("Basel");
        run.arrivalLocation = QStringLiteral("Mannheim");
        run.locoNumber = QStringLiteral("185 001");
        frueh.trainRuns = {run};
        seedDay("anna", "20260607", {frueh});
        day_document::ShiftSpecificData nacht;
        nacht.startTime = DateTime::tryParse(QStringLiteral("2026-06-10T22:00")).value();
        nacht.endTime = DateTime::tryParse(QStringLiteral("2026-06-11T06:00")).value();
        seedDay("ben", "20260610", {nacht});
    }

    void seedDay(const char* user, const char* key, std::vector<day_document::ShiftSpecificData> shifts)
    {
        day_document::DayData day(day_document::DayData::Args{.initialShifts = std::move(shifts)});
        VeylMap map = day_document::fuerSpeicher(day.toJson());
        map.insert(QStringLiteral("tenantId"), "t1");
        map.insert(QStringLiteral("date"), key);
        seed(QStringLiteral("users/%1/dailyEntries").arg(QString::fromLatin1(user)), QString::fromLatin1(key), map);
    }

    FixedSession dispatcher{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

QImage statsBild(QWidget& widget, const QString& datei)
{
    ereignisse();
    const QImage bild = widget.grab().toImage();
    QDir().mkpath(QStringLiteral(VEYL_STATS_RENDER_DIR));
    EXPECT_TRUE(bild.save(QStringLiteral(VEYL_STATS_RENDER_DIR "/") + datei));
    return bild;
}

TEST_P(StatsSeiteSpeicherTest, switching_month_and_mode_and_opening_a_driver)
{
    auto daten = std::make_shared<const statistics::VeylStatistikDaten>(&store(), &dispatcher);
    for (const auto& [mode, name] : {std::pair{VeylThemeMode::light, "light"}, std::pair{VeylThemeMode::dark, "dark"}}) {
        VeylThemeConfig config;
        config.themeMode = mode;
        VeylThemeController controller(config);
        controller.apply();
        AdminVeylStatsPage::Options options;
        options.today = [] { return QDate(2026, 6, 20); };
        AdminVeylStatsPage page(statistikQuelle(daten), options);
        page.resize(900, 1700);
        page.show();
        ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
        ereignisse();
        EXPECT_DOUBLE_EQ(page.figures().totalKm, 412);
        EXPECT_EQ(page.figures().driverStats.size(), 2);
        EXPECT_EQ(page.estimate().cause(), veyl::dispatch_statistics::RevenueEstimateCause::priceListsUnavailable);
        QDialog* hinweis = offenerDialog(page, "veylStats.estimateDialog");
        ASSERT_NE(hinweis, nullptr);
        EXPECT_EQ(kind(*hinweis, QStringLiteral("veylStats.openPriceLists")), nullptr);
        statsBild(*hinweis, QStringLiteral("stats_estimate_dialog_%1.png").arg(QLatin1String(name)));
        hinweis->accept();

        kind<QAbstractButton>(page, QStringLiteral("monatZurueck"))->click();
        ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
        EXPECT_EQ(page.selectedMonth(), QDate(2026, 5, 1));
        EXPECT_TRUE(page.figures().driverStats.isEmpty());
        kind<QAbstractButton>(page, QStringLiteral("monatVor"))->click();
        ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
        ereignisse();
        EXPECT_EQ(offenerDialog(page, "veylStats.estimateDialog"), nullptr);
        statsBild(page, QStringLiteral("stats_page_%1.png").arg(QLatin1String(name)));
        statsBild(*kind(page, QStringLiteral("rankingKarte")), QStringLiteral("stats_ranking_%1.png").arg(QLatin1String(name)));
        statsBild(*kind(page, QStringLiteral("trendKarte")), QStringLiteral("stats_trend_%1.png").arg(QLatin1String(name)));
        statsBild(*kind(page, QStringLiteral("diensttypKarte")), QStringLiteral("stats_service_types_%1.png").arg(QLatin1String(name)));

        kind<QAbstractButton>(page, QStringLiteral("modus:Stunden"))->click();
        EXPECT_EQ(page.mode(), VeylStatMode::hours);
        EXPECT_FALSE(page.isLoading());
        const QWidget* anna = kind(page, QStringLiteral("karte:Anna Berg"));
        ASSERT_NE(anna, nullptr);
        EXPECT_EQ(anna->findChild<QLabel*>(QStringLiteral("wert"))->text(), QStringLiteral("8.5 h"));
        kind<QAbstractButton>(*anna, QStringLiteral("oeffnen"))->click();
        QDialog* detail = offenerDialog(page, "veylStats.driverDetail");
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(kind(*detail, QStringLiteral("kpi:Kilometer"))->findChild<QLabel*>(QStringLiteral("kpiWert"))->text(),
                  QStringLiteral("412 km"));
        EXPECT_NE(kind(*detail, QStringLiteral("rang:Basel → Mannheim")), nullptr);
        statsBild(*detail, QStringLiteral("stats_driver_detail_%1.png").arg(QLatin1String(name)));
        detail->accept();
        qApp->setStyleSheet(QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StatsSeiteSpeicherTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace admin_veyl_stats_page_test
