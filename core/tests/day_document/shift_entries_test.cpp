#include "day_document/shift_entries.h"

#include "day_document_test_support.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;
using veyl::testing::PrintTo;
using std::chrono::hours;
using std::chrono::minutes;

TEST(TravelDataTest, type_alone_reads_empty_leg_and_writes_all_ten_keys)
{
    const TravelData leg = TravelData::fromJson(json("{'type': 'abreise'}"));
    EXPECT_EQ(leg.type, TravelType::abreise);
    EXPECT_TRUE(leg.route.isEmpty() && leg.fromLocation.isEmpty() && leg.hotelId.isEmpty());
    EXPECT_FALSE(leg.startTime || leg.endTime || leg.hotelCheckIn || leg.hotelCheckOut);
    const VeylMap written = leg.toJson();
    EXPECT_EQ(written.keys(), (QStringList{"type", "startTime", "endTime", "route", "fromLocation", "toLocation",
                                           "hotelName", "hotelId", "hotelCheckIn", "hotelCheckOut"}));
    EXPECT_EQ(written.value(u"type"), VeylValue("abreise"));
    EXPECT_TRUE(written.value(u"startTime").isNull());
    EXPECT_EQ(TravelData::fromJson(written), leg);
}

TEST(TravelDataTest, missing_or_unknown_type_reads_as_gastfahrt)
{
    EXPECT_EQ(TravelData::fromJson(json("{}")).type, TravelType::gastfahrt);
    EXPECT_EQ(TravelData::fromJson(json("{'type': 'Anreise'}")).type, TravelType::gastfahrt);
    EXPECT_EQ(TravelData::fromJson(json("{'type': 7}")).type, TravelType::gastfahrt);
    EXPECT_EQ(TravelData::fromJson(json("{'type': 'anreise'}")).type, TravelType::anreise);
}

TEST(TravelDataTest, wrong_kind_fails_naming_the_key)
{
    try {
        TravelData::fromJson(json("{'route': 5}"), QStringLiteral("shifts[0].travelBefore"));
        FAIL();
    } catch (const FieldTypeError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("shifts[0].travelBefore.route"));
    }
    EXPECT_THROW(TravelData::fromJson(json("{'startTime': 5}")), FieldTypeError);
}

struct RouteCase {
    const char* name;
    const char* route;
    const char* from;
    const char* to;
    const char* strecke;
    const char* von;
    const char* bis;
};

constexpr RouteCase kRouteCases[] = {
    {"origin_and_destination", "", " Hamburg ", "Basel", "Hamburg > Basel", "Hamburg", "Basel"},
    {"route_only_trimmed", "  A > B  ", "", "", "A > B", "A", "B"},
    {"origin_only", "", "Hamburg", "", "Hamburg", "Hamburg", ""},
    {"destination_only", "", "", "Basel", "Basel", "", "Basel"},
    {"three_places_rest_joined", " A > B > C ", "", "", "A > B > C", "A", "B > C"},
    {"route_without_sign_is_origin_only", " Mannheim ", "", "", "Mannheim", "Mannheim", ""},
};

class TravelRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TravelRouteTest, derives_texts)
{
    const RouteCase& c = GetParam();
    TravelData leg;
    leg.route = QString::fromUtf8(c.route);
    leg.fromLocation = QString::fromUtf8(c.from);
    leg.toLocation = QString::fromUtf8(c.to);
    EXPECT_EQ(leg.streckeText(), QString::fromUtf8(c.strecke));
    EXPECT_EQ(leg.vonOrt(), QString::fromUtf8(c.von));
    EXPECT_EQ(leg.bisOrt(), QString::fromUtf8(c.bis));
}

INSTANTIATE_TEST_SUITE_P(cases, TravelRouteTest, ::testing::ValuesIn(kRouteCases), veyl::testing::RowName());

struct DurationCase {
    const char* name;
    DateTime start;
    DateTime end;
    Duration dauer;
    bool dayChange;
};

const DurationCase kDurationCases[] = {
    {"night_on_same_date_moves_end", at(2024, 5, 2, 22), at(2024, 5, 2, 6), hours(8), false},
    {"night_over_two_dates", at(2024, 5, 2, 22), at(2024, 5, 3, 6), hours(8), true},
    {"end_more_than_a_day_before_is_zero", at(2024, 5, 4, 22), at(2024, 5, 2, 6), Duration::zero(), true},
    // Across a summer-time change the duration keeps the wall clock: 22:00 to 06:00 is 8 hours.
    {"autumn_change_keeps_wall_clock", at(2024, 10, 26, 22), at(2024, 10, 26, 6), hours(8), false},
    {"spring_change_keeps_wall_clock", at(2024, 3, 30, 22), at(2024, 3, 30, 6), hours(8), false},
    {"autumn_change_over_two_dates", at(2024, 10, 26, 22), at(2024, 10, 27, 6), hours(8), true},
    {"plain_day", at(2024, 5, 2, 6), at(2024, 5, 2, 14, 30), hours(8) + minutes(30), false},
};

class TravelDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(TravelDurationTest, measures_leg)
{
    const DurationCase& c = GetParam();
    TravelData leg;
    leg.startTime = c.start;
    leg.endTime = c.end;
    EXPECT_EQ(leg.dauer(), c.dauer);
    EXPECT_EQ(leg.ueberTagwechsel(), c.dayChange);
}

INSTANTIATE_TEST_SUITE_P(cases, TravelDurationTest, ::testing::ValuesIn(kDurationCases), veyl::testing::RowName());

TEST(TravelDataTest, missing_time_gives_zero_and_no_day_change)
{
    TravelData leg;
    leg.startTime = at(2024, 5, 2, 22);
    EXPECT_EQ(leg.dauer(), Duration::zero());
    EXPECT_FALSE(leg.ueberTagwechsel());
}

TEST(TravelDataTest, hotel_nights_count_calendar_dates)
{
    TravelData leg;
    EXPECT_EQ(leg.hotelNights(), 0);
    leg.hotelCheckIn = at(2024, 5, 2, 23, 50);
    leg.hotelCheckOut = at(2024, 5, 4, 0, 10);
    EXPECT_EQ(leg.hotelNights(), 2);
    leg.hotelCheckOut = at(2024, 5, 1, 9);
    EXPECT_EQ(leg.hotelNights(), 0);
    leg.hotelCheckOut = at(2024, 5, 2, 0).add(hours(24 * 400));
    EXPECT_EQ(leg.hotelNights(), 365);
    // Over the spring change the night is 23 hours long and still one night.
    leg.hotelCheckIn = at(2024, 3, 30, 18);
    leg.hotelCheckOut = at(2024, 3, 31, 8);
    EXPECT_EQ(leg.hotelNights(), 1);
}

TEST(TravelDataTest, copy_with_replaces_given_fields_only)
{
    TravelData leg{.type = TravelType::anreise, .route = "A > B", .hotelName = "Post"};
    const TravelData changed = leg.copyWith({.endTime = at(2024, 5, 2, 8), .hotelName = QStringLiteral("Krone")});
    EXPECT_EQ(changed.type, TravelType::anreise);
    EXPECT_EQ(changed.route, QStringLiteral("A > B"));
    EXPECT_EQ(changed.hotelName, QStringLiteral("Krone"));
    EXPECT_EQ(changed.endTime, at(2024, 5, 2, 8));
    EXPECT_EQ(leg.hotelName, QStringLiteral("Post"));
}

TEST(WaitingEntryTest, end_before_start_is_negative)
{
    const WaitingEntry w{.startTime = at(2024, 5, 2, 10), .endTime = at(2024, 5, 2, 9, 30)};
    EXPECT_EQ(w.duration(), -minutes(30));
    EXPECT_EQ(WaitingEntry{}.duration(), Duration::zero());
    const VeylMap written = w.toJson();
    EXPECT_EQ(written.keys(), (QStringList{"location", "startTime", "endTime", "reason"}));
    EXPECT_EQ(WaitingEntry::fromJson(written), w);
}

TEST(PauseAndLocoTest, round_trip_in_key_order)
{
    const PauseEntry p{.startTime = at(2024, 5, 2, 12), .location = "Seelze"};
    EXPECT_EQ(p.toJson().keys(), (QStringList{"startTime", "endTime", "location"}));
    EXPECT_EQ(PauseEntry::fromJson(p.toJson()), p);
    const LocoTakeover l = LocoTakeover::fromJson(json("{'locoNumber': '185 123', 'speed': 80}"));
    EXPECT_EQ(l.speed, 80.0);
    EXPECT_EQ(l.toJson().keys(), (QStringList{"locoNumber", "takeoverTime", "speed"}));
    EXPECT_THROW(LocoTakeover::fromJson(json("{'speed': '80'}")), FieldTypeError);
}

TEST(TrainRunEntryTest, reads_stored_rules)
{
    const TrainRunEntry run = TrainRunEntry::fromJson(json(
        "{'trainNumber': '47110', 'departureTime': '2024-05-02T06:30:00.000', 'arrivalTime': 'bald',"
        " 'serviceType': 'Ausfall', 'startMileage': 120, 'evuCustomer': null, 'trainRunId': 17}"));
    EXPECT_EQ(run.trainNumber, QStringLiteral("47110"));
    EXPECT_EQ(run.departureTime, at(2024, 5, 2, 6, 30));
    EXPECT_FALSE(run.arrivalTime);
    EXPECT_EQ(run.serviceType, ServiceType::planzug);
    ASSERT_TRUE(run.startMileage);
    EXPECT_DOUBLE_EQ(*run.startMileage, 120.0);
    EXPECT_FALSE(run.evuCustomer);
    EXPECT_FALSE(run.trainRunId);
    EXPECT_TRUE(run.departureLocation.isEmpty());
}

TEST(TrainRunEntryTest, writes_train_run_id_only_when_set)
{
    TrainRunEntry run{.trainNumber = "1"};
    VeylMap written = run.toJson();
    EXPECT_EQ(written.size(), 12);
    EXPECT_FALSE(written.contains(u"trainRunId"));
    EXPECT_TRUE(written.value(u"evuCustomer").isNull());
    EXPECT_TRUE(written.value(u"serviceType").isNull());
    run.trainRunId = QStringLiteral("run-9");
    run.serviceType = ServiceType::wartenAufZug;
    written = run.toJson();
    EXPECT_EQ(written.keys().last(), QStringLiteral("trainRunId"));
    EXPECT_EQ(written.value(u"serviceType"), VeylValue("wartenAufZug"));
    EXPECT_EQ(TrainRunEntry::fromJson(written), run);
}

TEST(TrainRunEntryTest, only_a_train_number_writes_twelve_keys_in_order)
{
    const TrainRunEntry run = TrainRunEntry::fromJson(json("{'trainNumber': '47110', 'serviceType': 'ausfall'}"));
    EXPECT_EQ(run.serviceType, ServiceType::ausfall);
    const VeylMap written = TrainRunEntry{.trainNumber = "47110"}.toJson();
    EXPECT_EQ(written.keys(),
              (QStringList{"trainNumber", "locoNumber", "departureTime", "departureLocation", "arrivalTime",
                           "arrivalLocation", "serviceType", "evuCustomer", "takeoverTime", "startMileage",
                           "endMileage", "plannedArrivalTime"}));
    int nulls = 0;
    for (const auto& entry : written)
        nulls += entry.second.isNull() ? 1 : 0;
    EXPECT_EQ(nulls, 8) << "the four texts are written as texts";

    const VeylMap full = json("{'trainNumber': '1', 'locoNumber': '185 123', 'departureTime': '2024-05-02T06:30:00.000',"
                              " 'departureLocation': 'MH', 'arrivalTime': '2024-05-02T09:00:00.000Z',"
                              " 'arrivalLocation': 'KA', 'serviceType': 'extra', 'evuCustomer': 'Partner',"
                              " 'takeoverTime': '2024-05-02T06:00:00.000', 'startMileage': 1.5, 'endMileage': 2.5,"
                              " 'plannedArrivalTime': '2024-05-02T08:55:00.000', 'trainRunId': 'r1'}");
    EXPECT_EQ(TrainRunEntry::fromJson(full).toJson(), full);
}

TEST(TrainRunEntryTest, time_key_holding_a_number_fails)
{
    try {
        TrainRunEntry::fromJson(json("{'takeoverTime': 1714624200000}"));
        FAIL();
    } catch (const FieldTypeError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("takeoverTime"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("takeoverTime")));
    }
}

TEST(StoredDateTimeTest, writes_milliseconds_microseconds_and_zone)
{
    EXPECT_EQ(isoValue(DateTime::local(2024, 5, 2, 6, 30)), VeylValue("2024-05-02T06:30:00.000"));
    EXPECT_EQ(isoValue(DateTime::local(2024, 5, 2, 6, 30, 0, 5, 7)), VeylValue("2024-05-02T06:30:00.005007"));
    EXPECT_EQ(isoValue(DateTime::utc(2024, 5, 2, 6, 30)), VeylValue("2024-05-02T06:30:00.000Z"));
    EXPECT_TRUE(isoValue(std::nullopt).isNull());
}

TEST(StoredDateTimeTest, reads_leniently)
{
    EXPECT_EQ(isoDateTime(QStringLiteral("2024-05-02")), at(2024, 5, 2));
    EXPECT_EQ(isoDateTime(QStringLiteral("2024-05-02 06:30")), at(2024, 5, 2, 6, 30));
    EXPECT_EQ(isoDateTime(QStringLiteral("2024-05-02T04:30:00Z")), DateTime::utc(2024, 5, 2, 4, 30));
    EXPECT_EQ(isoDateTime(QStringLiteral("2024-05-02T06:30:00+02:00")), DateTime::utc(2024, 5, 2, 4, 30));
    EXPECT_FALSE(isoDateTime(QStringLiteral("02.05.2024")));
    EXPECT_FALSE(isoDateTime(QStringLiteral("")));
}

TEST(StoredDateTimeTest, autumn_hour_resolves_like_every_local_time)
{
    // 02:30 on the night the clocks go back exists twice; the stored text
    // reads as the one DateTime::local gives, the same rule everywhere.
    const auto read = isoDateTime(QStringLiteral("2024-10-27T02:30:00.000"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, DateTime::local(2024, 10, 27, 2, 30));
    EXPECT_EQ(read->timeZoneOffset(), Duration(hours(1)));
    EXPECT_EQ(read->toIso8601String(), QStringLiteral("2024-10-27T02:30:00.000"));
}

TEST(StoredDateTimeTest, next_day_keeps_clock_time)
{
    EXPECT_EQ(amFolgetag(at(2024, 3, 30, 6)), at(2024, 3, 31, 6));
    EXPECT_EQ(amFolgetag(at(2024, 2, 29, 6)), at(2024, 3, 1, 6));
    EXPECT_EQ(amFolgetag(DateTime::utc(2024, 12, 31, 23)), DateTime::utc(2025, 1, 1, 23));
}

} // namespace
} // namespace veyl::day_document
