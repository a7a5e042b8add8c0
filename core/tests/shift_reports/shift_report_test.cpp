// The shift report record: reading stored maps, the stored map, ids and dates,
// and the compact view of the report list.
#include "shift_reports/shift_report.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veyl::shift_reports {
namespace {

const QString kId = QStringLiteral("u1_20260305");

ShiftReport read(const VeylMap& data) { return ShiftReport::fromDocument(kId, data); }

TEST(ShiftReportReadTest, a_map_with_only_a_status_reads_with_every_default)
{
    const DateTime before = DateTime::now();
    const ShiftReport report = read({{QStringLiteral("status"), "signed"}});
    EXPECT_EQ(report.id, kId);
    EXPECT_EQ(report.status, ShiftReportStatus::signed_);
    EXPECT_TRUE(report.isLocked());
    EXPECT_GE(report.date, before);
    EXPECT_FALSE(report.date.isUtc());
    EXPECT_EQ(report.userId, QString());
    EXPECT_EQ(report.tenantId, QString());
    EXPECT_EQ(report.activityType, QStringLiteral("Kastelor-Dienst"));
    EXPECT_TRUE(report.imageUrls.isEmpty() && report.wagonListIds.isEmpty() && report.brakeSlipIds.isEmpty());
    EXPECT_EQ(report.audit.reopenCount, 0);
    EXPECT_FALSE(report.isClosed);
    EXPECT_FALSE(report.location);
}

TEST(ShiftReportReadTest, only_the_exact_stored_names_give_a_status)
{
    const struct {
        VeylValue stored;
        ShiftReportStatus expected;
    } cases[] = {
        {VeylValue("submitted"), ShiftReportStatus::submitted}, {VeylValue("signed"), ShiftReportStatus::signed_},
        {VeylValue("archived"), ShiftReportStatus::archived},   {VeylValue("reopened"), ShiftReportStatus::reopened},
        {VeylValue("Signed"), ShiftReportStatus::draft},        {VeylValue("unterschrieben"), ShiftReportStatus::draft},
        {VeylValue(), ShiftReportStatus::draft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read({{QStringLiteral("status"), c.stored}}).status, c.expected) << c.stored.textForm().value_or("null").toStdString();
}

TEST(ShiftReportReadTest, numbers_are_cut_and_values_of_another_kind_make_the_map_unreadable)
{
    EXPECT_EQ(read({{QStringLiteral("pauseMinutes"), 30.9}}).pauseMinutes, 30);
    EXPECT_EQ(read({{QStringLiteral("pauseMinutes"), -30.9}}).pauseMinutes, -30);
    const VeylMap unreadable[] = {
        {{QStringLiteral("pauseMinutes"), "30"}},
        {{QStringLiteral("remarks"), 5}},
        {{QStringLiteral("status"), true}},
        {{QStringLiteral("isClosed"), "ja"}},
        {{QStringLiteral("imageUrls"), VeylList{VeylValue("a"), VeylValue(3)}}},
        {{QStringLiteral("wagonListIds"), "w1"}},
        {{QStringLiteral("referenceSnapshots"), VeylMap{{QStringLiteral("w1"), "kein Map"}}}},
        {{QStringLiteral("audit"), VeylMap{{QStringLiteral("reopenCount"), "2"}}}},
        {{QStringLiteral("weatherInfo"), VeylMap{{QStringLiteral("windDir"), 90}}}},
    };
    for (const VeylMap& data : unreadable)
        EXPECT_THROW(read(data), ShiftReportUnreadable) << data.keys().join(u',').toStdString();
}

TEST(ShiftReportReadTest, nested_records_read_leniently_and_a_non_map_counts_as_missing)
{
    const ShiftReport report = read({
        {QStringLiteral("location"),
         VeylMap{{QStringLiteral("station"), "Hamburg Hbf"},
                 {QStringLiteral("geo"), VeylMap{{QStringLiteral("lat"), "52.5"}, {QStringLiteral("lng"), 13.4}}}}},
        {QStringLiteral("weatherInfo"), VeylMap{{QStringLiteral("tempC"), "4.5"}, {QStringLiteral("code"), 3.0}}},
        {QStringLiteral("lightInfo"), "hell"},
        {QStringLiteral("referenceSnapshots"), "keine"},
        {QStringLiteral("extraData"), VeylList{}},
    });
    ASSERT_TRUE(report.location);
    EXPECT_EQ(report.location->lat, 52.5);
    EXPECT_EQ(report.location->lng, 13.4);
    ASSERT_TRUE(report.weatherInfo);
    EXPECT_EQ(report.weatherInfo->provider, QStringLiteral("open-meteo"));
    EXPECT_EQ(report.weatherInfo->tempC, 4.5);
    EXPECT_EQ(report.weatherInfo->code, 3);
    EXPECT_FALSE(report.lightInfo);
    EXPECT_TRUE(report.referenceSnapshots.isEmpty());
    EXPECT_TRUE(report.extraData.isEmpty());

    const ShiftReport noNumber = read({{QStringLiteral("location"),
                                        VeylMap{{QStringLiteral("geo"), VeylMap{{QStringLiteral("lat"), "Norden"},
                                                                                {QStringLiteral("lng"), 13.4}}}}}});
    EXPECT_FALSE(noNumber.location->lat);
    EXPECT_EQ(noNumber.location->lng, 13.4);
}

TEST(ShiftReportReadTest, empty_values_written_by_the_weather_fetch_read_as_missing)
{
    const ShiftReport report = read({{QStringLiteral("weatherInfo"),
                                      VeylMap{{QStringLiteral("tempC"), VeylValue()}, {QStringLiteral("windDir"), VeylValue()},
                                              {QStringLiteral("code"), VeylValue()}}},
                                     {QStringLiteral("location"), VeylValue()}});
    ASSERT_TRUE(report.weatherInfo);
    EXPECT_FALSE(report.weatherInfo->tempC);
    EXPECT_FALSE(report.weatherInfo->windDir);
    EXPECT_FALSE(report.weatherInfo->code);
    EXPECT_FALSE(report.location);
}

TEST(ShiftReportMapTest, absent_values_are_left_out_and_lists_always_written)
{
    ShiftReport report = ShiftReport::newDraft(kId, QStringLiteral("u1"), QStringLiteral("t1"), DateTime::local(2026, 3, 5));
    ShiftLocation location;
    location.station = QStringLiteral("Hamburg Hbf");
    location.lat = 53.55;
    report.location = location;
    const VeylMap map = report.toMap();
    EXPECT_FALSE(map.contains(u"referenceSnapshots"));
    EXPECT_FALSE(map.contains(u"remarks"));
    EXPECT_FALSE(map.contains(u"pauseMinutes"));
    EXPECT_FALSE(map.contains(u"weatherInfo"));
    EXPECT_EQ(map.value(u"imageUrls"), VeylValue(VeylList{}));
    EXPECT_EQ(map.value(u"dateKey"), VeylValue("20260305"));
    EXPECT_EQ(map.value(u"schemaVersion"), VeylValue(2));
    EXPECT_EQ(map.value(u"status"), VeylValue("draft"));
    EXPECT_EQ(map.value(u"location"), VeylValue(VeylMap{{QStringLiteral("station"), "Hamburg Hbf"}}));
    EXPECT_EQ(map.value(u"audit"), VeylValue(VeylMap{{QStringLiteral("reopenCount"), 0}}));
}

TEST(ShiftReportMapTest, a_full_report_reads_back_as_written)
{
    ShiftReport report = ShiftReport::newDraft(kId, QStringLiteral("u1"), QStringLiteral("t1"), DateTime::local(2026, 3, 5));
    report.plannedStart = DateTime::local(2026, 3, 5, 6);
    report.actualEnd = DateTime::local(2026, 3, 5, 14, 30);
    report.pauseMinutes = 30;
    report.overtimeMinutes = 15;
    report.weather = QStringLiteral("Regen");
    report.customer = QStringLiteral("Kunde");
    report.remarks = QStringLiteral("alles gut");
    report.imageUrls = {QStringLiteral("tenants/t1/shift_reports/u1_20260305/img_a.jpg")};
    report.wagonListIds = {QStringLiteral("w1")};
    report.referenceSnapshots.insert(QStringLiteral("w1"), VeylMap{{QStringLiteral("zugnummer"), "47110"}});
    report.status = ShiftReportStatus::reopened;
    report.audit.reopenCount = 2;
    report.audit.lastReopenBy = QStringLiteral("disp");
    WeatherInfo weather;
    weather.provider = QStringLiteral("open-meteo-forecast");
    weather.tempC = 12.5;
    weather.windDir = QStringLiteral("NW");
    weather.pressureHpa = 1014;
    report.weatherInfo = weather;
    LightInfo light;
    light.sunrise = DateTime::utc(2026, 3, 5, 5, 50);
    light.phaseAtStart = QStringLiteral("day");
    report.lightInfo = light;
    report.visibilityInfo = VisibilityInfo{12000, std::nullopt, std::nullopt};
    report.userSignature = SignatureEntry{DateTime::utc(2026, 3, 6, 8), QStringLiteral("h"), std::nullopt, QStringLiteral("A")};
    report.extraData.insert(QStringLiteral("handover"), VeylMap{{QStringLiteral("version"), 1}});

    const ShiftReport back = ShiftReport::fromDocument(kId, report.toMap());
    EXPECT_EQ(back.toMap(), report.toMap());
    EXPECT_EQ(back.status, ShiftReportStatus::reopened);
    EXPECT_EQ(back.weatherInfo->pressureHpa, 1014);
    EXPECT_EQ(back.userSignature->name, QStringLiteral("A"));
}

TEST(ShiftReportDateTest, id_day_key_and_long_date)
{
    const DateTime day = DateTime::local(2026, 3, 5, 23, 59);
    EXPECT_EQ(ShiftReport::deterministicId(QStringLiteral("u1"), day), QStringLiteral("u1_20260305"));
    EXPECT_EQ(dateKeyOf(day), QStringLiteral("20260305"));
    EXPECT_EQ(schichtDatumLang(day), QStringLiteral("05.03.2026 (Donnerstag)"));
    // 23:30 UTC is already the next local day in Berlin.
    EXPECT_EQ(dateKeyOf(DateTime::utc(2026, 3, 5, 23, 30)), QStringLiteral("20260306"));
    EXPECT_EQ(schichtDatumLang(DateTime::local(987, 3, 8)).left(10), QStringLiteral("08.03.987 "));
}

TEST(ShiftReportDateTest, stored_times_of_every_form)
{
    EXPECT_EQ(schichtZeit(VeylValue(0)), DateTime::fromMillisecondsSinceEpoch(0, false));
    EXPECT_FALSE(schichtZeit(VeylValue(0))->isUtc());
    EXPECT_EQ(schichtZeit(VeylValue("2026-03-05T05:30:00Z")), DateTime::utc(2026, 3, 5, 5, 30));
    EXPECT_EQ(schichtZeit(VeylValue("2026-03-05T06:30:00")), DateTime::local(2026, 3, 5, 6, 30));
    EXPECT_EQ(schichtZeit(VeylValue(DateTime::local(2026, 3, 5, 6))), DateTime::local(2026, 3, 5, 6));
    EXPECT_FALSE(schichtZeit(VeylValue("kein Datum")));
    EXPECT_FALSE(schichtZeit(VeylValue()));
}

TEST(ShiftReportSummaryTest, order_equality_and_labels)
{
    const ShiftReportSummary a{QStringLiteral("u1_20260305"), QStringLiteral("20260305"), {}};
    const ShiftReportSummary b{QStringLiteral("u2_20260305"), QStringLiteral("20260305"), {}};
    const ShiftReportSummary c{QStringLiteral("u1_20260306"), QStringLiteral("20260306"), {}};
    QList<ShiftReportSummary> list{a, b, c};
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (QList<ShiftReportSummary>{c, b, a}));
    EXPECT_EQ(list[2].id, a.id);
    EXPECT_EQ(a, (ShiftReportSummary{a.id, QStringLiteral("anders"), {QStringLiteral("AH"), {}, {}}}));
    EXPECT_EQ(qHash(a), qHash(ShiftReportSummary{a.id, {}, {}}));

    const ShiftSummaryLocation full{QStringLiteral("AH"), QStringLiteral("Hamburg Hbf"), QStringLiteral("Hamburg")};
    EXPECT_EQ(full.label(), QStringLiteral("AH · Hamburg Hbf"));
    EXPECT_EQ((ShiftSummaryLocation{{}, {}, QStringLiteral("Hamburg")}).label(), QStringLiteral("Hamburg"));
    EXPECT_TRUE(ShiftSummaryLocation{}.isEmpty());
    EXPECT_EQ((ShiftReportSummary{a.id, a.dateKey, full}).toString(),
              QStringLiteral("ShiftReport(20260305, AH · Hamburg Hbf)"));
}

} // namespace
} // namespace veyl::shift_reports
