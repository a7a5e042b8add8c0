// The shift report editor and dashboard offscreen on the embedded store: a
// Kastelor opens the hub, creates a report, takes the roster over, fills the
// tabs, saves and submits; the office reopens a signed report; locked and
// foreign reports; pictures of both pages in light and dark.
#include "legacy/shift_reports/shift_report_dashboard_page.h"
#include "legacy/shift_reports/shift_report_editor_page.h"
#include "legacy/shift_reports/shift_report_weather.h"

#include "catalog/veyl_catalog.h"
#include "di/page_registrations.h"
#include "home/catalog/page_factories.h"
#include "legacy/compat/legacy_di.h"

#include "json/veyl_json.h"

#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "store_fixture.h"
#include "switchable_session.h"
#include "../wagon_list_pro/thema_test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports {
namespace {

using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kReports = QStringLiteral("shift_reports");

void setTheme(bool dark)
{
    veyl::legacy::wagon_list_pro::testing::themeSetzen(dark);
}

void savePicture(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

class ShiftReportPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        setTheme(false);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void seed(const QString& path, const QString& id, const VeylMap& map) { database.seed(path, id, map); }
    VeylMap stored(const QString& id)
    {
        const std::optional<VeylDocument> document = database.peek(kReports, id);
        return document ? document->data() : VeylMap();
    }
    std::shared_ptr<SchichtDaten> daten()
    {
        return std::make_shared<SchichtDaten>(&database.store(), &sessions, std::make_shared<ShiftReportWeather>(
                                                                                  http, ShiftWeatherEndpoints{QStringLiteral("wetter.example"), QStringLiteral("archiv.example")}, [this] { return now; }),
                                              [this] { return now; });
    }
    ShiftReportEditorPage* editor(ShiftReport report)
    {
        ShiftReportEditorPage::Umgebung umgebung;
        umgebung.zeitWaehlen = [this](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> { co_return nextTime; };
        umgebung.datumWaehlen = [this](QWidget*, QDate) -> QCoro::Task<std::optional<QDate>> { co_return nextDate; };
        umgebung.grundFragen = [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return reason; };
        auto* page = new ShiftReportEditorPage(std::move(report), daten(), umgebung);
        page->resize(900, 900);
        QObject::connect(page, &ShiftReportEditorPage::gemeldet, page, [this](const QString& text) { messages.append(text); });
        pages.emplace_back(page);
        page->show();
        return page;
    }

    veyl::testing::DatabaseUnderTest database;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    // Refuses every request, as a machine without network would.
    class NoNetwork final : public ShiftWeatherHttp {
    public:
        QCoro::Task<ShiftWeatherAnswer> get(QUrl, Duration) override
        {
            throw VeylError(QStringLiteral("keine Verbindung"));
            co_return {};
        }
    };
    std::shared_ptr<ShiftWeatherHttp> http = std::make_shared<NoNetwork>();
    DateTime now = DateTime::local(2026, 3, 5, 15, 0);
    std::optional<QTime> nextTime;
    std::optional<QDate> nextDate;
    std::optional<QString> reason;
    QStringList messages;
    std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(ShiftReportPagesTest, a_kastelor_creates_a_report_from_the_roster_fills_it_saves_and_submits)
{
    seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260305"),
         {{QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("locationName"), "Maschen Rbf"},
          {QStringLiteral("locationDs100"), "AMA"},
          {QStringLiteral("startTime"), "2026-03-05T06:00:00"},
          {QStringLiteral("endTime"), "2026-03-05T14:30:00"}});

    ShiftReportDashboardPage::Umgebung umgebung;
    ShiftReportEditorPage* opened = nullptr;
    umgebung.zeigen = [&](QWidget* page) {
        opened = static_cast<ShiftReportEditorPage*>(page);
        pages.emplace_back(page);
    };
    umgebung.sessions = &sessions;
    umgebung.jetzt = [this] { return now; };
    ShiftReportDashboardPage hub(daten(), umgebung);
    hub.resize(700, 800);
    hub.show();
    ASSERT_TRUE(waitUntil([&] { return hub.zustand() == ShiftReportDashboardPage::Zustand::leer; }));
    QPushButton* first = hub.findChild<QPushButton*>(QStringLiteral("ersterBericht"));
    ASSERT_TRUE(first);
    first->click();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->currentReport().id.isEmpty());
    EXPECT_EQ(opened->currentReport().status, ShiftReportStatus::draft);
    EXPECT_EQ(opened->currentReport().date, now);
    pages.pop_back(); // closes the opened editor

    ShiftReportEditorPage* page = editor(ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), now));
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("Neuer Schichtbericht"));
    EXPECT_EQ(page->floatingButton()->text(), QStringLiteral("Erstellen"));
    EXPECT_EQ(page->dateLabel()->text(), QStringLiteral("05.03.2026 (Donnerstag)"));
    runTask(page->importFromDienstplan());
    EXPECT_EQ(messages.back(), QStringLiteral("Aus Dienstplan übernommen."));
    EXPECT_EQ(page->currentReport().id, QStringLiteral("u1_20260305"));
    EXPECT_EQ(page->field("Bahnhof / Anlage")->text(), QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(page->timeButton(2)->text(), QStringLiteral("06:00"));
    EXPECT_EQ(page->timeButton(3)->text(), QStringLiteral("14:30"));

    page->field("Zugnummer")->setText(QStringLiteral("47110"));
    page->remarksField()->setPlainText(QStringLiteral("Wagen 4 Bremse fest"));
    page->field("Pause (Minuten)")->setText(QStringLiteral("30"));
    page->weatherChoice()->setCurrentText(QStringLiteral("Regen"));
    runTask(page->save(false));
    EXPECT_EQ(messages.back(), QStringLiteral("Gespeichert."));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"trainNumber"), VeylValue("47110"));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"pauseMinutes"), VeylValue(30));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"weather"), VeylValue("Regen"));

    // An emptied optional field is removed, not kept and shown again.
    page->field("Zugnummer")->clear();
    runTask(page->save(false));
    EXPECT_FALSE(stored(QStringLiteral("u1_20260305")).contains(u"trainNumber"));

    for (bool dark : {false, true}) {
        setTheme(dark);
        for (int tab = 0; tab < page->tabs()->count(); ++tab) {
            page->tabs()->setCurrentIndex(tab);
            savePicture(*page, QStringLiteral("shift_report_editor_tab%1_%2").arg(tab).arg(dark ? "dark" : "light"));
        }
    }
    setTheme(false);

    runTask(page->submit());
    EXPECT_EQ(messages.back(), QStringLiteral("Bericht eingereicht."));
    EXPECT_EQ(page->currentReport().status, ShiftReportStatus::submitted);
    EXPECT_EQ(page->statusChip()->text(), QStringLiteral("Eingereicht"));
    EXPECT_TRUE(page->submitButton()->isEnabled());

    // The hub lists it with its place, times and documents.
    ASSERT_TRUE(waitUntil([&] { return hub.zustand() == ShiftReportDashboardPage::Zustand::liste; }));
    ASSERT_EQ(hub.karten().size(), 1);
    EXPECT_EQ(ShiftReportDashboardPage::kartenZeilen(hub.liste().berichte[0]),
              (QStringList{QStringLiteral("05.03.2026 - Kastelor-Dienst"), QStringLiteral("Ort: Maschen Rbf (AMA)"),
                           QStringLiteral("Zeit: 06:00 - 14:30"), QStringLiteral("Dokumente: 0")}));
    for (bool dark : {false, true}) {
        setTheme(dark);
        savePicture(hub, QStringLiteral("shift_report_dashboard_%1").arg(dark ? "dark" : "light"));
    }
    setTheme(false);
}

TEST_F(ShiftReportPagesTest, the_catalogue_opens_the_hub_on_the_registered_store)
{
    features::registerPageFactories(VeylPageFactories::instance());
    compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
    const VeylDestination* hubDestination = nullptr;
    for (const VeylDestination& d : VeylCatalog::all())
        if (d.id == QLatin1String("shiftReports"))
            hubDestination = &d;
    ASSERT_TRUE(hubDestination);
    QWidget window;
    QWidget* page = hubDestination->builder(&window);
    auto* hub = qobject_cast<ShiftReportDashboardPage*>(page);
    ASSERT_TRUE(hub);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return hub->zustand() == ShiftReportDashboardPage::Zustand::leer; }));
}

TEST_F(ShiftReportPagesTest, a_night_shift_ends_on_the_next_day_and_the_activity_is_required)
{
    ShiftReportEditorPage* page = editor(ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), now));
    nextTime = QTime(22, 0);
    runTask(page->pickTime(2));
    nextTime = QTime(6, 15);
    runTask(page->pickTime(3));
    const ShiftReport built = page->buildReport();
    EXPECT_EQ(built.actualStart, DateTime::local(2026, 3, 5, 22));
    EXPECT_EQ(built.actualEnd, DateTime::local(2026, 3, 6, 6, 15));

    nextDate = QDate(2026, 3, 7);
    runTask(page->pickDate());
    EXPECT_EQ(page->buildReport().date, DateTime::local(2026, 3, 7, 15));
    EXPECT_EQ(page->buildReport().actualStart, DateTime::local(2026, 3, 5, 22));

    page->field("Taetigkeit")->clear();
    runTask(page->save(true));
    EXPECT_TRUE(page->activityError()->isVisible());
    EXPECT_EQ(page->activityError()->text(), QStringLiteral("Pflichtfeld"));
    EXPECT_TRUE(stored(QStringLiteral("u1_20260307")).isEmpty());
    page->field("Taetigkeit")->setText(QStringLiteral(" "));
    QString savedId;
    QObject::connect(page, &ShiftReportEditorPage::gespeichert, page, [&](const QString& id) { savedId = id; });
    runTask(page->save(true));
    EXPECT_EQ(savedId, QStringLiteral("u1_20260307"));
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("Neuer Schichtbericht"));
}

TEST_F(ShiftReportPagesTest, a_signed_report_is_read_only_and_the_office_reopens_it_with_a_reason)
{
    seed(kReports, QStringLiteral("u1_20260305"),
         {{QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("userId"), "u1"},
          {QStringLiteral("date"), DateTime::local(2026, 3, 5)},
          {QStringLiteral("dateKey"), "20260305"},
          {QStringLiteral("status"), "signed"},
          {QStringLiteral("weather"), "Nieselregen"},
          {QStringLiteral("audit"), VeylMap{{QStringLiteral("createdBy"), "u1"}, {QStringLiteral("reopenCount"), 0}}}});
    sessions.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    const ShiftReport report = *runTask(daten()->ladeBericht(QStringLiteral("u1_20260305")));
    ShiftReportEditorPage* page = editor(report);
    EXPECT_TRUE(page->isLocked());
    EXPECT_TRUE(page->floatingButton()->isHidden());
    EXPECT_FALSE(page->saveIcon()->isEnabled());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_FALSE(page->field("Taetigkeit")->isEnabled());
    EXPECT_FALSE(page->fetchButton()->isEnabled());
    EXPECT_FALSE(page->importButton()->isEnabled());
    EXPECT_EQ(page->weatherChoice()->currentIndex(), 0);
    EXPECT_EQ(page->auditText()->text(),
              QStringLiteral("Erstellt durch: u1\nLetzte Aenderung: -\nReopen-Count: 0"));
    ASSERT_FALSE(page->reopenButton()->isHidden());

    reason = QStringLiteral("   ");
    runTask(page->requestReopen());
    EXPECT_TRUE(page->isLocked());
    reason = QStringLiteral("Unterschrift fehlt");
    runTask(page->requestReopen());
    EXPECT_EQ(messages.back(), QStringLiteral("Reopen angefordert."));
    EXPECT_FALSE(page->isLocked());
    EXPECT_TRUE(page->floatingButton()->isVisible());
    EXPECT_TRUE(page->reopenButton()->isHidden());
    // Roster import acts on the signed-in user's own report: not on another's.
    EXPECT_FALSE(page->importButton()->isEnabled());

    runTask(page->save(false));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"weather"), VeylValue("Nieselregen"));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"userId"), VeylValue("u1"));
}

TEST_F(ShiftReportPagesTest, failures_show_their_messages_and_leave_the_store_as_it_was)
{
    seed(kReports, QStringLiteral("u1_20260305"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("status"), "draft"},
          {QStringLiteral("date"), DateTime::local(2026, 3, 5)}});
    const ShiftReport report = *runTask(daten()->ladeBericht(QStringLiteral("u1_20260305")));
    ShiftReportEditorPage* page = editor(report);
    // Closed elsewhere after the page was opened.
    seed(kReports, QStringLiteral("u1_20260305"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("status"), "archived"}});
    runTask(page->save(false));
    EXPECT_EQ(messages.back(), QStringLiteral("Speichern fehlgeschlagen: Bericht ist bereits signiert."));
    runTask(page->submit());
    EXPECT_EQ(messages.back(), QStringLiteral("Einreichen fehlgeschlagen: Bericht ist bereits signiert."));
    runTask(page->importFromDienstplan());
    EXPECT_EQ(messages.back(), QStringLiteral("Dienstplan-Merge fehlgeschlagen: Bericht ist bereits signiert."));
    EXPECT_EQ(stored(QStringLiteral("u1_20260305")).value(u"status"), VeylValue("archived"));

    // The weather without coordinates, and without a configured service.
    seed(kReports, QStringLiteral("u1_20260305"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("status"), "draft"}});
    runTask(page->fetchWeather());
    EXPECT_EQ(messages.back(), veylTexts().shiftWeatherCoordinates());
    page->field("Latitude")->setText(QStringLiteral("53,55"));
    page->field("Longitude")->setText(QStringLiteral("9.93"));
    nextTime = QTime(6, 0);
    runTask(page->pickTime(2));
    runTask(page->fetchWeather());
    EXPECT_EQ(messages.back(), veylTexts().shiftWeatherNetwork());
    EXPECT_FALSE(page->isFetching());
    EXPECT_FALSE(stored(QStringLiteral("u1_20260305")).contains(u"weatherInfo"));

    runTask(page->importFromDienstplan());
    EXPECT_EQ(messages.back(), QStringLiteral("Kein Dienstplan-Eintrag für dieses Datum gefunden."));
}

TEST_F(ShiftReportPagesTest, the_hub_skips_and_counts_unreadable_reports_and_shows_the_tenant_to_the_office)
{
    const auto report = [](const char* user, const char* dateKey) {
        return VeylMap{{QStringLiteral("tenantId"), "t1"},
                       {QStringLiteral("userId"), user},
                       {QStringLiteral("dateKey"), dateKey},
                       {QStringLiteral("date"), DateTime::local(2026, 3, 5)},
                       {QStringLiteral("location"), VeylMap{{QStringLiteral("ds100"), "AH"}}},
                       {QStringLiteral("wagonListIds"), VeylList{VeylValue("w1"), VeylValue("w2")}},
                       {QStringLiteral("brakeSlipIds"), VeylList{VeylValue("b1")}},
                       {QStringLiteral("isClosed"), true}};
    };
    seed(kReports, QStringLiteral("u1_20260305"), report("u1", "20260305"));
    VeylMap broken = report("u1", "20260304");
    broken.insert(QStringLiteral("pauseMinutes"), "dreißig");
    seed(kReports, QStringLiteral("u1_20260304"), broken);
    seed(kReports, QStringLiteral("u2_20260305"), report("u2", "20260305"));

    ShiftReportDashboardPage::Umgebung umgebung;
    umgebung.sessions = &sessions;
    umgebung.zeigen = [&](QWidget* page) { pages.emplace_back(page); };
    ShiftReportDashboardPage hub(daten(), umgebung);
    hub.show();
    ASSERT_TRUE(waitUntil([&] { return hub.zustand() == ShiftReportDashboardPage::Zustand::liste; }));
    EXPECT_EQ(hub.karten().size(), 1);
    EXPECT_EQ(hub.liste().unlesbar, 1);
    EXPECT_TRUE(hub.meldung()->isVisible());
    EXPECT_EQ(hub.meldung()->text(), QStringLiteral("1 Schichtbericht konnte nicht gelesen werden und fehlt in der Liste."));
    EXPECT_EQ(ShiftReportDashboardPage::kartenZeilen(hub.liste().berichte[0]),
              (QStringList{QStringLiteral("05.03.2026 - Kastelor-Dienst"), QStringLiteral("Ort:  (AH)"),
                           QStringLiteral("Zeit: --:-- - --:--"), QStringLiteral("Dokumente: 3")}));
    EXPECT_TRUE(hub.karten()[0]->findChild<QLabel*>(QStringLiteral("gesperrt")));

    sessions.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    ASSERT_TRUE(waitUntil([&] { return hub.liste().berichte.size() == 2; }));
    EXPECT_EQ(hub.liste().berichte[0].id, QStringLiteral("u2_20260305"));

    // The sync takes the roster's last 60 days over; the list follows by itself.
    seed(QStringLiteral("users/disp/dailyEntries"), QStringLiteral("20260303"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("locationName"), "Kiel"}});
    QStringList shown;
    QObject::connect(&hub, &ShiftReportDashboardPage::gemeldet, &hub, [&](const QString& text) { shown.append(text); });
    runTask(hub.synchronisieren());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Synchronisierung abgeschlossen!")});
    ASSERT_TRUE(waitUntil([&] { return hub.liste().berichte.size() == 3; }));
    EXPECT_EQ(hub.liste().berichte[2].id, QStringLiteral("disp_20260303"));
}

// Answers every weather request with the values of 05:00 UTC on 5 March 2026.
class CannedWeather final : public ShiftWeatherHttp {
public:
    QCoro::Task<ShiftWeatherAnswer> get(QUrl, Duration) override
    {
        const qint64 hour = DateTime::utc(2026, 3, 5, 5).microsecondsSinceEpoch() / 1000000;
        const auto one = [](VeylValue v) { return VeylList{std::move(v)}; };
        const VeylMap reply{
            {QStringLiteral("utc_offset_seconds"), 0},
            {QStringLiteral("hourly"), VeylMap{{QStringLiteral("time"), one(hour)},
                                               {QStringLiteral("temperature_2m"), one(3.5)},
                                               {QStringLiteral("weather_code"), one(61)},
                                               {QStringLiteral("surface_pressure"), one(1013.5)}}},
            {QStringLiteral("hourly_units"), VeylMap{{QStringLiteral("temperature_2m"), "°C"},
                                                     {QStringLiteral("weather_code"), "wmo code"},
                                                     {QStringLiteral("surface_pressure"), "hPa"}}}};
        co_return ShiftWeatherAnswer{200, VeylJson::toUtf8(reply)};
    }
};

TEST_F(ShiftReportPagesTest, a_weather_fetch_stores_the_form_with_the_values_and_refills_it)
{
    http = std::make_shared<CannedWeather>();
    ShiftReportEditorPage* page = editor(ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), now));
    page->field("Latitude")->setText(QStringLiteral("53,55"));
    page->field("Longitude")->setText(QStringLiteral("9,93"));
    page->field("Bahnhof / Anlage")->setText(QStringLiteral("Altona"));
    page->weatherChoice()->setCurrentText(QStringLiteral("Schnee"));
    nextTime = QTime(6, 10);
    runTask(page->pickTime(0));
    runTask(page->fetchWeather());
    EXPECT_EQ(messages.back(), veylTexts().shiftWeatherSaved());
    EXPECT_EQ(page->currentReport().id, QStringLiteral("u1_20260305"));
    EXPECT_EQ(page->currentReport().weatherInfo->pressureHpa, 1014);
    EXPECT_TRUE(page->weatherInfoText()->text().contains(QStringLiteral("  Temperatur: 3.5 °C")));
    EXPECT_EQ(page->weatherChoice()->currentText(), QStringLiteral("Schnee"));
    const VeylMap saved = stored(QStringLiteral("u1_20260305"));
    EXPECT_EQ(saved.value(u"weather"), VeylValue("Schnee"));
    EXPECT_EQ(saved.value(u"location").toMap().value(u"station"), VeylValue("Altona"));
    EXPECT_EQ(saved.value(u"weatherInfo").toMap().value(u"code"), VeylValue(61));
}

TEST_F(ShiftReportPagesTest, the_fetched_values_card_reads_as_its_lines)
{
    EXPECT_TRUE(ShiftReportEditorPage::weatherInfoLines(std::nullopt, std::nullopt, std::nullopt).isEmpty());
    WeatherInfo weather;
    weather.provider = QStringLiteral("open-meteo-forecast");
    weather.observedAt = DateTime::utc(2026, 7, 15, 4);
    weather.latitude = 53.55;
    weather.longitude = 9.93;
    weather.tempC = 12.5;
    weather.windKmh = 18;
    weather.windDir = QStringLiteral("NW");
    weather.pressureHpa = 1014;
    weather.code = 3;
    VisibilityInfo visibility;
    visibility.rangeMeters = 24141;
    const QStringList lines = ShiftReportEditorPage::weatherInfoLines(weather, LightInfo{}, visibility);
    EXPECT_EQ(lines[0], QStringLiteral("Automatisch gefetchte Daten"));
    EXPECT_EQ(lines[1], QStringLiteral("Wetter (open-meteo-forecast):"));
    EXPECT_EQ(lines[2], QStringLiteral("Bezugsstunde: 15.07. 06:00 · Koordinaten: 53.55, 9.93"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Temperatur: 12.5 °C (gefuehlt - °C)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Wind: 18.0 km/h aus NW")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Luftdruck: 1014 hPa  Feuchte: -%")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   (WMO 3)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sicht: - (24141 m)")));
    weather.observedAt.reset();
    EXPECT_EQ(ShiftReportEditorPage::weatherInfoLines(weather, std::nullopt, std::nullopt)[2],
              veylTexts().shiftWeatherLegacy());
}

} // namespace
} // namespace veyl::legacy::shift_reports
