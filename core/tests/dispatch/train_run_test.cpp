#include "dispatch/train_run.h"

#include "day_document/stored_reading.h"
#include "json/veyl_json.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;

namespace train_run_test {
namespace {

using veyl::testing::PrintTo;

VeylMap json(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

DateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, mo, d, h, mi);
}

TrainRun sampleRun()
{
    TrainRun run;
    run.id = QStringLiteral("run-1");
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QStringLiteral("47110");
    run.partnerId = QStringLiteral("Partner");
    run.startStation = QStringLiteral("MH");
    run.endStation = QStringLiteral("KA");
    run.scheduledDeparture = at(2026, 3, 1, 6, 30);
    run.scheduledArrival = at(2026, 3, 1, 9);
    run.createdAt = at(2026, 2, 20, 12);
    return run;
}

TEST(TrainRunStatusTest, names_labels_and_exact_reading)
{
    EXPECT_EQ(storedName(TrainRunStatus::approved), QStringLiteral("approved"));
    EXPECT_EQ(label(TrainRunStatus::approved), QStringLiteral("Fahrbereit"));
    EXPECT_EQ(label(TrainRunStatus::cancelled), QStringLiteral("Ausgefallen"));
    EXPECT_EQ(trainRunStatusFrom(VeylValue(QStringLiteral("cancelled"))), TrainRunStatus::cancelled);
    EXPECT_EQ(trainRunStatusFrom(VeylValue(QStringLiteral("Approved"))), TrainRunStatus::draft);
    EXPECT_EQ(trainRunStatusFrom(VeylValue()), TrainRunStatus::draft);
}

TEST(TrainRunReadTest, missing_keys_take_their_defaults)
{
    const TrainRun run = TrainRun::fromMap(QStringLiteral("x"), VeylMap());
    EXPECT_EQ(run.id, QStringLiteral("x"));
    EXPECT_EQ(run.trainNumber, QStringLiteral("Zug-???"));
    EXPECT_EQ(run.trainCategory, QStringLiteral("G"));
    EXPECT_EQ(run.scheduledDeparture, at(2000, 1, 1));
    EXPECT_EQ(run.scheduledArrival, at(2000, 1, 1));
    EXPECT_EQ(run.createdAt, at(2000, 1, 1));
    EXPECT_FALSE(run.actualDeparture);
    EXPECT_FALSE(run.brakePosition) << "a stored run without the key has no brake position";
    EXPECT_EQ(run.status, TrainRunStatus::draft);
    EXPECT_TRUE(run.routeWaypoints.empty());
    EXPECT_FALSE(run.isInherited);
}

struct DateCase {
    const char* name;
    const char* document;
    int year, month, day, hour, minute;
    bool epoch;
};

const DateCase kDateCases[] = {
    {"null", "{'scheduledDeparture': null}", 2000, 1, 1, 0, 0, false},
    {"unparseable_text", "{'scheduledDeparture': 'morgen'}", 2000, 1, 1, 0, 0, false},
    {"local_iso_text", "{'scheduledDeparture': '2026-03-01T06:30:00'}", 2026, 3, 1, 6, 30, false},
    {"integer_zero_is_the_epoch", "{'scheduledDeparture': 0}", 0, 0, 0, 0, 0, true},
};

class TrainRunDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(TrainRunDateTest, strict_reading)
{
    const DateCase& c = GetParam();
    const TrainRun run = TrainRun::fromMap({}, json(c.document));
    if (c.epoch) {
        EXPECT_EQ(run.scheduledDeparture.microsecondsSinceEpoch(), 0);
        EXPECT_FALSE(run.scheduledDeparture.isUtc()) << "given in local time";
    } else {
        EXPECT_EQ(run.scheduledDeparture, at(c.year, c.month, c.day, c.hour, c.minute));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, TrainRunDateTest, ::testing::ValuesIn(kDateCases), veyl::testing::RowName());

TEST(TrainRunReadTest, texts_numbers_and_waypoints)
{
    const TrainRun run = TrainRun::fromMap(
        QStringLiteral("r"),
        json("{'trainNumber': 47110, 'axleCount': 24.7, 'grossWeightT': 1000, 'actualArrival': 'kaputt',"
             " 'routeWaypoints': [{'scheduledArrival': '2026-03-01T07:00:00'}], 'requiredLocoSeries': ['185'],"
             " 'hotelDetails': {'name': 'Hotel A'}}"));
    EXPECT_EQ(run.trainNumber, QStringLiteral("47110"));
    EXPECT_EQ(run.axleCount, 24);
    EXPECT_EQ(run.grossWeightT, 1000.0);
    EXPECT_FALSE(run.actualArrival);
    ASSERT_EQ(run.routeWaypoints.size(), 1u);
    EXPECT_EQ(run.routeWaypoints[0].station, QString());
    EXPECT_EQ(run.routeWaypoints[0].type, QStringLiteral("Halt"));
    EXPECT_EQ(run.routeWaypoints[0].scheduledArrival, at(2026, 3, 1, 7));
    EXPECT_EQ(run.requiredLocoSeries, QStringList{QStringLiteral("185")});
    EXPECT_EQ(run.hotelDetails->value(u"name"), VeylValue(QStringLiteral("Hotel A")));
}

TEST(TrainRunReadTest, values_of_the_wrong_kind_fail)
{
    for (const char* document : {"{'grossWeightT': 'schwer'}", "{'isInherited': 1}", "{'requiredLocoSeries': [185]}",
                                 "{'routeWaypoints': [{'station': 5}]}", "{'routeWaypoints': ['MH']}"}) {
        EXPECT_THROW(TrainRun::fromMap({}, json(document)), day_document::FieldTypeError) << document;
    }
}

TEST(TrainRunWriteTest, all_38_keys_in_order_nulls_included)
{
    TrainRun run = sampleRun();
    const VeylMap written = run.toMap();
    EXPECT_EQ(written.keys(), trainRunKeys());
    EXPECT_EQ(written.size(), 38);
    EXPECT_TRUE(written.value(u"actualDeparture").isNull());
    EXPECT_TRUE(written.value(u"actualArrival").isNull());
    EXPECT_TRUE(written.value(u"hotelDetails").isNull());
    EXPECT_EQ(written.value(u"brakePosition"), VeylValue(QStringLiteral("G")));
    EXPECT_TRUE(written.value(u"scheduledDeparture").isTimestamp());
    EXPECT_FALSE(written.contains(u"id"));
}

TEST(TrainRunWriteTest, round_trip_keeps_every_field)
{
    TrainRun run = sampleRun();
    run.trainPathNumber = QStringLiteral("TP 9");
    run.actualDeparture = at(2026, 3, 1, 6, 41);
    run.driverId = QStringLiteral("u1");
    run.driverName = QStringLiteral("Anna");
    run.locoId = QStringLiteral("185 123");
    run.locoSeries = QStringLiteral("185");
    run.status = TrainRunStatus::running;
    run.grossWeightT = 1200.5;
    run.axleCount = 96;
    run.routeWaypoints = {RouteWaypoint{QStringLiteral("HD"), at(2026, 3, 1, 7), std::nullopt, QStringLiteral("Durchfahrt")}};
    run.requiredRouteKnowledge = {QStringLiteral("Basel")};
    run.shiftReportId = QStringLiteral("u1/20260301");
    run.isQualiOverridden = true;
    run.startMileage = 10.5;
    run.kastelorId = QStringLiteral("k1");
    run.kastelorName = QStringLiteral("Kai");
    run.isInherited = true;
    run.hotelDetails = VeylMap{{QStringLiteral("name"), QStringLiteral("Hotel A")}};
    EXPECT_EQ(TrainRun::fromMap(run.id, run.toMap()), run);

    // The constructor's brake position "G" survives the round trip.
    const TrainRun plain = sampleRun();
    EXPECT_EQ(TrainRun::fromMap(plain.id, plain.toMap()).brakePosition, QStringLiteral("G"));
}

TEST(TrainRunCopyTest, sets_but_never_clears)
{
    TrainRun run = sampleRun();
    run.driverId = QStringLiteral("u1");
    run.kastelorName = QStringLiteral("Kai");

    const TrainRun same = run.copyWith({.driverId = std::nullopt});
    EXPECT_EQ(same, run);

    const TrainRun changed = run.copyWith({.id = QString(), .driverId = QStringLiteral("u2"),
                                           .status = TrainRunStatus::cancelled, .isInherited = true});
    EXPECT_TRUE(changed.id.isEmpty());
    EXPECT_EQ(changed.driverId, QStringLiteral("u2"));
    EXPECT_EQ(changed.status, TrainRunStatus::cancelled);
    EXPECT_TRUE(changed.isInherited);
    EXPECT_EQ(changed.kastelorName, QStringLiteral("Kai"));
    EXPECT_EQ(changed.trainNumber, run.trainNumber);
}

} // namespace
} // namespace train_run_test
