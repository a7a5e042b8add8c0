// Weather and light of a shift: the request, the checks of the reply with
// canned answers and a fixed clock, and the fetch that stores the values
// with the report.
#include "legacy/shift_reports/schicht_daten.h"
#include "legacy/shift_reports/shift_report_weather.h"

#include "legacy/compat/legacy_di.h"

#include "json/veyl_json.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace veyl::legacy::shift_reports {
namespace {

using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

// A canned reply for the full hour of the instant and its day: the hour sits
// between its neighbours; every series can be changed before it is written.
struct Reply {
    explicit Reply(const DateTime& hourUtc)
    {
        const qint64 seconds = hourUtc.microsecondsSinceEpoch() / 1000000;
        const qint64 h = seconds - seconds % 3600;
        const DateTime utc = hourUtc.toUtc();
        const qint64 midnight = DateTime::utc(utc.year(), utc.month(), utc.day()).microsecondsSinceEpoch() / 1000000;
        time = VeylList{VeylValue(h - 3600), VeylValue(h), VeylValue(h + 3600)};
        dailyTime = VeylList{VeylValue(midnight)};
        set("temperature_2m", "°C", 12.5);
        set("apparent_temperature", "°C", 10.0);
        set("precipitation", "mm", 0.4);
        set("surface_pressure", "hPa", 1013.5);
        set("relative_humidity_2m", "%", 81.4);
        set("wind_speed_10m", "km/h", 18.0);
        set("wind_direction_10m", "°", 337.4);
        set("weather_code", "wmo code", 3);
        set("is_day", "", 1);
        set("visibility", "m", 24140.6);
    }
    void set(const char* series, const char* unit, VeylValue value)
    {
        hourly.insert(QString::fromLatin1(series), VeylList{VeylValue(0), value, VeylValue(0)});
        units.insert(QString::fromLatin1(series), QString::fromUtf8(unit));
    }
    QByteArray body() const
    {
        VeylMap h = hourly;
        h.insert(QStringLiteral("time"), time);
        VeylMap map{{QStringLiteral("utc_offset_seconds"), offset}, {QStringLiteral("hourly"), h},
                    {QStringLiteral("hourly_units"), units}};
        if (withDaily)
            map.insert(QStringLiteral("daily"), VeylMap{{QStringLiteral("time"), dailyTime},
                                                         {QStringLiteral("sunrise"), VeylList{sunrise}},
                                                         {QStringLiteral("sunset"), VeylList{sunset}}});
        return VeylJson::toUtf8(map);
    }

    VeylList time;
    VeylList dailyTime;
    VeylMap hourly;
    VeylMap units;
    VeylValue sunrise;
    VeylValue sunset;
    int offset = 0;
    bool withDaily = true;
};

class FakeHttp final : public ShiftWeatherHttp {
public:
    QCoro::Task<ShiftWeatherAnswer> get(QUrl url, Duration limit) override
    {
        urls.append(url);
        limits.append(limit);
        if (during)
            during();
        if (fail)
            throw VeylError(QStringLiteral("keine Verbindung"));
        co_return ShiftWeatherAnswer{status, body};
    }
    QList<QUrl> urls;
    QList<Duration> limits;
    std::function<void()> during;
    QByteArray body;
    int status = 200;
    bool fail = false;
};

const ShiftWeatherEndpoints kEndpoints{QStringLiteral("wetter.example"), QStringLiteral("archiv.example")};

ShiftLocation at(double lat, double lng)
{
    ShiftLocation location;
    location.lat = lat;
    location.lng = lng;
    return location;
}

class ShiftWeatherTest : public ::testing::Test {
protected:
    ShiftWeatherFailure failureOf(std::optional<ShiftLocation> location, std::optional<DateTime> start)
    {
        try {
            runTask(weather.fetch(location, start));
        } catch (const ShiftWeatherException& e) {
            return e.failure();
        }
        ADD_FAILURE() << "no failure";
        return ShiftWeatherFailure::network;
    }
    ShiftWeatherResult fetchAt(const DateTime& start, const Reply& reply)
    {
        http->body = reply.body();
        return runTask(weather.fetch(at(53.55, 9.93), start));
    }
    QUrlQuery lastQuery() const { return QUrlQuery(http->urls.back()); }

    DateTime now = DateTime::utc(2026, 7, 15, 10);
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    ShiftReportWeather weather{http, kEndpoints, [this] { return now; }};
};

TEST_F(ShiftWeatherTest, coordinates_and_start_are_checked_before_any_request)
{
    const DateTime start = DateTime::local(2026, 7, 15, 6, 30);
    EXPECT_EQ(failureOf(at(91, 10), start), ShiftWeatherFailure::coordinates);
    EXPECT_EQ(failureOf(at(50, -180.5), start), ShiftWeatherFailure::coordinates);
    EXPECT_EQ(failureOf(std::nullopt, start), ShiftWeatherFailure::coordinates);
    ShiftLocation onlyLat;
    onlyLat.lat = 50;
    EXPECT_EQ(failureOf(onlyLat, start), ShiftWeatherFailure::coordinates);
    EXPECT_EQ(failureOf(at(50, 10), std::nullopt), ShiftWeatherFailure::startTime);
    EXPECT_TRUE(http->urls.isEmpty());

    http->body = Reply(DateTime::utc(2026, 7, 15, 4)).body();
    runTask(weather.fetch(at(-90, 180), start));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("latitude")), QStringLiteral("-90.0"));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("longitude")), QStringLiteral("180.0"));
}

TEST_F(ShiftWeatherTest, the_start_hour_is_asked_in_utc_from_the_forecast_for_one_day)
{
    const ShiftWeatherResult result = fetchAt(DateTime::local(2026, 7, 15, 6, 30), Reply(DateTime::utc(2026, 7, 15, 4)));
    const QUrl url = http->urls.back();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("wetter.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/v1/forecast"));
    EXPECT_EQ(http->limits.back(), std::chrono::seconds(20));
    const QUrlQuery query = lastQuery();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("latitude")), QStringLiteral("53.55"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("start_date")), QStringLiteral("2026-07-15"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("end_date")), QStringLiteral("2026-07-15"));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("hourly")).endsWith(QStringLiteral("is_day,visibility")));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("timezone")), QStringLiteral("GMT"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("timeformat")), QStringLiteral("unixtime"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("daily")), QStringLiteral("sunrise,sunset"));

    EXPECT_EQ(result.weather.observedAt, DateTime::utc(2026, 7, 15, 4));
    EXPECT_EQ(result.weather.requestedAt, DateTime::utc(2026, 7, 15, 4, 30));
    EXPECT_EQ(result.weather.fetchedAt, now);
    EXPECT_EQ(result.weather.provider, QStringLiteral("open-meteo-forecast"));
    EXPECT_EQ(result.weather.tempC, 12.5);
    EXPECT_EQ(result.weather.code, 3);
    EXPECT_EQ(result.weather.pressureHpa, 1014);
    EXPECT_EQ(result.weather.humidityPct, 81);
    EXPECT_EQ(result.weather.windDir, QStringLiteral("NW"));
    EXPECT_EQ(result.visibility.rangeMeters, 24141);
    EXPECT_FALSE(result.weather.summary);

    // Just after local midnight it is still the previous day in UTC.
    fetchAt(DateTime::local(2026, 7, 16, 0, 30), Reply(DateTime::utc(2026, 7, 15, 22)));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("start_date")), QStringLiteral("2026-07-15"));
}

TEST_F(ShiftWeatherTest, forecast_back_five_days_archive_from_six_and_limits_of_the_range)
{
    fetchAt(DateTime::utc(2026, 7, 10, 8), Reply(DateTime::utc(2026, 7, 10, 8)));
    EXPECT_EQ(http->urls.back().path(), QStringLiteral("/v1/forecast"));
    Reply archived(DateTime::utc(2026, 7, 9, 8));
    const ShiftWeatherResult old = fetchAt(DateTime::utc(2026, 7, 9, 8), archived);
    EXPECT_EQ(http->urls.back().host(), QStringLiteral("archiv.example"));
    EXPECT_EQ(http->urls.back().path(), QStringLiteral("/v1/archive"));
    EXPECT_FALSE(lastQuery().queryItemValue(QStringLiteral("hourly")).contains(QStringLiteral("visibility")));
    EXPECT_EQ(old.weather.provider, QStringLiteral("open-meteo-archive"));
    EXPECT_FALSE(old.visibility.rangeMeters);

    fetchAt(DateTime::utc(2026, 7, 30, 23), Reply(DateTime::utc(2026, 7, 30, 23)));
    EXPECT_EQ(failureOf(at(50, 10), DateTime::utc(2026, 7, 31, 0)), ShiftWeatherFailure::dateRange);
    EXPECT_EQ(failureOf(at(50, 10), DateTime::utc(1939, 12, 31, 23)), ShiftWeatherFailure::dateRange);
    fetchAt(DateTime::utc(1940, 1, 1), Reply(DateTime::utc(1940, 1, 1)));
}

TEST_F(ShiftWeatherTest, replies_without_valid_values_for_the_hour_are_refused)
{
    const DateTime start = DateTime::utc(2026, 7, 15, 4);
    const std::vector<std::pair<const char*, std::function<void(Reply&)>>> cases{
        {"Fahrenheit", [](Reply& r) { r.set("temperature_2m", "°F", 54.5); }},
        {"repeated hour", [](Reply& r) { r.time[2] = r.time[1]; }},
        {"hour missing", [](Reply& r) { r.time[1] = VeylValue(1); }},
        {"code 4", [](Reply& r) { r.set("weather_code", "wmo code", 4); }},
        {"code 3.5", [](Reply& r) { r.set("weather_code", "wmo code", 3.5); }},
        {"no temperature", [](Reply& r) { r.set("temperature_2m", "°C", VeylValue()); }},
        {"humidity 101", [](Reply& r) { r.set("relative_humidity_2m", "%", 101); }},
        {"day flag 0.5", [](Reply& r) { r.set("is_day", "", 0.5); }},
        {"offset", [](Reply& r) { r.offset = 3600; }},
        {"short series", [](Reply& r) { r.hourly.insert(QStringLiteral("precipitation"), VeylList{VeylValue(0)}); }},
        {"daily day missing", [](Reply& r) { r.dailyTime = VeylList{VeylValue(0)}; }},
        {"sunrise text", [](Reply& r) { r.sunrise = VeylValue("05:10"); }},
    };
    for (const auto& [name, change] : cases) {
        Reply reply(start);
        change(reply);
        http->body = reply.body();
        EXPECT_EQ(failureOf(at(53.55, 9.93), start), ShiftWeatherFailure::response) << name;
    }
    http->body = "kein JSON";
    EXPECT_EQ(failureOf(at(53.55, 9.93), start), ShiftWeatherFailure::response);

    Reply noWind(start);
    noWind.hourly.remove(u"wind_direction_10m");
    EXPECT_FALSE(fetchAt(start, noWind).weather.windDir);
}

TEST_F(ShiftWeatherTest, wind_sectors_and_the_phase_of_the_day)
{
    EXPECT_EQ(ShiftReportWeather::windSector(337.4), QStringLiteral("NW"));
    EXPECT_EQ(ShiftReportWeather::windSector(337.6), QStringLiteral("N"));
    EXPECT_EQ(ShiftReportWeather::windSector(360), QStringLiteral("N"));
    EXPECT_EQ(ShiftReportWeather::windSector(90), QStringLiteral("O"));

    const DateTime sunrise = DateTime::utc(2026, 7, 15, 5, 10);
    const DateTime sunset = DateTime::utc(2026, 7, 15, 20, 40);
    const struct {
        DateTime start;
        const char* phase;
    } cases[] = {{DateTime::utc(2026, 7, 15, 4, 59), "night"},
                 {sunrise, "day"},
                 {sunset, "night"}};
    for (const auto& c : cases) {
        Reply reply(c.start);
        reply.sunrise = VeylValue(sunrise.microsecondsSinceEpoch() / 1000000);
        reply.sunset = VeylValue(sunset.microsecondsSinceEpoch() / 1000000);
        reply.set("is_day", "", 1);
        const ShiftWeatherResult result = fetchAt(c.start, reply);
        EXPECT_EQ(result.light.phaseAtStart, QString::fromLatin1(c.phase));
        EXPECT_EQ(result.light.sunrise, sunrise);
    }
    Reply noSun(DateTime::utc(2026, 7, 15, 2));
    noSun.sunrise = VeylValue(0);
    const ShiftWeatherResult dark = fetchAt(DateTime::utc(2026, 7, 15, 2), noSun);
    EXPECT_FALSE(dark.light.sunrise);
    EXPECT_EQ(dark.light.phaseAtStart, QStringLiteral("day"));
}

TEST_F(ShiftWeatherTest, no_connection_another_status_or_no_configured_host_is_a_network_failure)
{
    const DateTime start = DateTime::utc(2026, 7, 15, 4);
    http->fail = true;
    EXPECT_EQ(failureOf(at(50, 10), start), ShiftWeatherFailure::network);
    http->fail = false;
    http->status = 503;
    EXPECT_EQ(failureOf(at(50, 10), start), ShiftWeatherFailure::network);
    const int before = int(http->urls.size());
    ShiftReportWeather unconfigured(http, ShiftWeatherEndpoints{}, [this] { return now; });
    try {
        runTask(unconfigured.fetch(at(50, 10), start));
        ADD_FAILURE();
    } catch (const ShiftWeatherException& e) {
        EXPECT_EQ(e.failure(), ShiftWeatherFailure::network);
    }
    EXPECT_EQ(http->urls.size(), before);
}

TEST(QtShiftWeatherHttpTest, only_https_addresses_are_asked)
{
    QtShiftWeatherHttp http;
    EXPECT_THROW(runTask(http.get(QUrl(QStringLiteral("http://127.0.0.1:9/v1/forecast")), std::chrono::seconds(1))),
                 VeylError);
    EXPECT_THROW(runTask(http.get(QUrl(QStringLiteral("https:///v1/forecast")), std::chrono::seconds(1))), VeylError);
}

class ShiftWeatherFetchTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override { compat::LegacyDi::clear(); }
    void TearDown() override { compat::LegacyDi::clear(); }

    ShiftReport draftAt(const DateTime& start)
    {
        ShiftReport report = ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), start);
        report.actualStart = start;
        ShiftLocation location;
        location.ds100 = QStringLiteral("ah");
        location.station = QStringLiteral("Altona");
        report.location = location;
        report.weather = QStringLiteral("Regen");
        return report;
    }
    VeylMap stored() { return fieldsOf(QStringLiteral("shift_reports"), QStringLiteral("u1_20260715")); }

    DateTime now = DateTime::utc(2026, 7, 15, 10);
    DateTime start = DateTime::utc(2026, 7, 15, 4, 30);
    veyl::testing::SwitchableSession employee{sessionOf("t1", "u1", {VeylRole::kastelor})};
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    SchichtDaten daten{&store(), &employee, std::make_shared<ShiftReportWeather>(http, kEndpoints, [this] { return now; })};
};

TEST_P(ShiftWeatherFetchTest, the_operating_point_gives_the_coordinates_and_the_values_are_stored)
{
    seed(QStringLiteral("betriebsstellen"), QStringLiteral("AH"),
         {{QStringLiteral("A"), "Hamburg-Altona"}, {QStringLiteral("lat"), 53.55}, {QStringLiteral("lon"), 9.93}});
    http->body = Reply(DateTime::utc(2026, 7, 15, 4)).body();
    const ShiftReport report = runTask(daten.fetchWeather(draftAt(start)));
    EXPECT_EQ(report.id, QStringLiteral("u1_20260715"));
    EXPECT_EQ(report.location->lat, 53.55);
    EXPECT_EQ(report.location->station, QStringLiteral("Altona"));
    EXPECT_EQ(report.weather, QStringLiteral("Regen"));
    EXPECT_EQ(report.weatherInfo->pressureHpa, 1014);
    const ShiftReport back = ShiftReport::fromDocument(report.id, stored());
    EXPECT_EQ(back.weatherInfo->tempC, 12.5);
    EXPECT_EQ(back.visibilityInfo->rangeMeters, 24141);
    EXPECT_EQ(back.location->lng, 9.93);

    // A second fetch from the archive has no visibility: the stored range goes.
    now = DateTime::utc(2026, 7, 30, 10);
    Reply archived(DateTime::utc(2026, 7, 15, 4));
    archived.hourly.remove(u"visibility");
    archived.hourly.remove(u"apparent_temperature");
    http->body = archived.body();
    runTask(daten.fetchWeather(report));
    const ShiftReport again = ShiftReport::fromDocument(report.id, stored());
    EXPECT_FALSE(again.visibilityInfo->rangeMeters);
    EXPECT_FALSE(again.weatherInfo->feelsLikeC);
    EXPECT_EQ(again.weatherInfo->provider, QStringLiteral("open-meteo-archive"));
}

TEST_P(ShiftWeatherFetchTest, failures_keep_the_earlier_data_and_a_changed_session_stores_nothing)
{
    seed(QStringLiteral("betriebsstellen"), QStringLiteral("AH"), {{QStringLiteral("A"), "Hamburg-Altona"}, {QStringLiteral("lat"), 53.55}});
    try {
        runTask(daten.fetchWeather(draftAt(start)));
        ADD_FAILURE();
    } catch (const ShiftWeatherException& e) {
        EXPECT_EQ(e.failure(), ShiftWeatherFailure::coordinates);
    }
    EXPECT_TRUE(stored().isEmpty());

    seed(QStringLiteral("betriebsstellen"), QStringLiteral("AH"),
         {{QStringLiteral("A"), "Hamburg-Altona"}, {QStringLiteral("lat"), 53.55}, {QStringLiteral("lon"), 9.93}});
    http->body = Reply(DateTime::utc(2026, 7, 15, 4)).body();
    runTask(daten.fetchWeather(draftAt(start)));
    const VeylMap first = stored();

    http->body = "{}";
    EXPECT_THROW(runTask(daten.fetchWeather(draftAt(start))), ShiftWeatherException);
    EXPECT_EQ(stored(), first);

    http->body = Reply(DateTime::utc(2026, 7, 15, 4)).body();
    http->during = [this] { employee.set(sessionOf("t1", "u9", {VeylRole::kastelor})); };
    try {
        runTask(daten.fetchWeather(draftAt(start)));
        ADD_FAILURE();
    } catch (const ShiftWeatherException& e) {
        EXPECT_EQ(e.failure(), ShiftWeatherFailure::changedSession);
    }
    EXPECT_EQ(stored(), first);
    EXPECT_TRUE(fieldsOf(QStringLiteral("shift_reports"), QStringLiteral("u9_20260715")).isEmpty());

    employee.set(sessionOf("t1", "u1", {VeylRole::kastelor}));
    http->during = [this] { employee.set(std::nullopt); };
    try {
        runTask(daten.fetchWeather(draftAt(start)));
        ADD_FAILURE();
    } catch (const ShiftWeatherException& e) {
        EXPECT_EQ(e.failure(), ShiftWeatherFailure::changedSession);
    }
    EXPECT_EQ(stored(), first);

    ShiftReport closed = draftAt(start);
    closed.status = ShiftReportStatus::archived;
    EXPECT_THROW(runTask(daten.fetchWeather(closed)), StateError);
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftWeatherFetchTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::shift_reports
