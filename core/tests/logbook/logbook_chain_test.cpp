#include "logbook/logbook_chain.h"
#include "logbook/odometer_input.h"

#include "logbook_test_support.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using veyl::logbook::fixtures::trip;
using veyl::logbook::fixtures::vehicle;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

QStringList idsOf(const QList<LogbookTrip>& trips)
{
    QStringList ids;
    for (const auto& t : trips)
        ids.append(t.id);
    return ids;
}

} // namespace

TEST(LogbookChainTest, same_start_orders_by_reading_then_id)
{
    const DateTime at = DateTime::local(2025, 3, 3, 8, 15);
    const QList<LogbookTrip> trips = {trip("c", at, 200, 250), trip("b", at, 100, 150), trip("a", at, 200, 260)};
    EXPECT_EQ(idsOf(LogbookChain::tripsOf(trips, QStringLiteral("v1"))), (QStringList{"b", "a", "c"}));
}

TEST(LogbookChainTest, running_numbers_restart_with_each_year)
{
    const QList<LogbookTrip> trips = {
        trip("y2", DateTime::local(2025, 1, 2, 9), 1300, 1400), trip("x3", DateTime::local(2024, 12, 30, 9), 1200, 1300),
        trip("x1", DateTime::local(2024, 3, 1, 9), 1000, 1100), trip("x2", DateTime::local(2024, 6, 1, 9), 1100, 1200),
        trip("y3", DateTime::local(2025, 2, 1, 9), 1400, 1500),
    };
    const auto chain = LogbookChain::build(trips, QStringLiteral("v1"));
    QStringList ids;
    QList<int> numbers;
    for (const auto& e : chain) {
        ids.append(e.trip.id);
        numbers.append(e.number);
    }
    EXPECT_EQ(ids, (QStringList{"x1", "x2", "x3", "y2", "y3"}));
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 1, 2}));
    EXPECT_FALSE(chain.at(0).previous);
    ASSERT_TRUE(chain.at(3).previous);
    EXPECT_EQ(chain.at(3).previous->id, QStringLiteral("x3"));
}

TEST(LogbookChainTest, open_voided_and_superseded_trips_are_not_in_any_chain)
{
    auto open = trip("open", DateTime::local(2025, 3, 3, 12), 1200, std::nullopt);
    open.status = TripStatus::open;
    auto voided = trip("voided", DateTime::local(2025, 3, 3, 11), 1150, 1900);
    voided.voidedAt = DateTime::local(2025, 3, 4);
    auto superseded = trip("superseded", DateTime::local(2025, 3, 3, 10), 1100, 1800);
    superseded.supersededById = QStringLiteral("x");
    const QList<LogbookTrip> trips = {trip("done", DateTime::local(2025, 3, 3, 9), 1000, 1100), open, voided, superseded};

    EXPECT_EQ(idsOf(LogbookChain::tripsOf(trips, QStringLiteral("v1"))), QStringList{"done"});
    EXPECT_EQ(LogbookChain::index(trips).keys(), QStringList{"done"});
    EXPECT_EQ(LogbookChain::suggestStartKm(trips, vehicle(500), DateTime::local(2025, 3, 4)), 1100);
    EXPECT_EQ(LogbookChain::currentKm(trips, vehicle(500)), 1100);
}

TEST(LogbookChainTest, previous_trip_skips_the_edited_trip_and_includes_equal_start)
{
    const DateTime nine = DateTime::local(2025, 3, 3, 9);
    auto first = trip("first", DateTime::local(2025, 3, 3, 7), 1000, 1050);
    first.destination = QStringLiteral("Hürth");
    const QList<LogbookTrip> trips = {first, trip("edited", nine, 1050, 1100), trip("later", DateTime::local(2025, 3, 3, 10), 1100, 1150)};

    EXPECT_EQ(LogbookChain::previousTrip(trips, QStringLiteral("v1"), nine)->id, QStringLiteral("edited"));
    EXPECT_EQ(LogbookChain::previousTrip(trips, QStringLiteral("v1"), nine, QStringLiteral("edited"))->id,
              QStringLiteral("first"));
    EXPECT_EQ(LogbookChain::suggestStartPlace(trips, QStringLiteral("v1"), nine, QStringLiteral("edited")),
              QStringLiteral("Hürth"));
    EXPECT_EQ(LogbookChain::nextTrip(trips, QStringLiteral("v1"), nine)->id, QStringLiteral("later"));
    EXPECT_FALSE(LogbookChain::nextTrip(trips, QStringLiteral("v1"), DateTime::local(2025, 3, 3, 10)));
    EXPECT_FALSE(LogbookChain::previousTrip(trips, QStringLiteral("v1"), DateTime::local(2025, 3, 3, 6)));
}

TEST(LogbookChainTest, vehicle_without_trips_suggests_its_own_reading)
{
    const QList<LogbookTrip> trips = {trip("other", DateTime::local(2025, 3, 3, 7), 1000, 1050)};
    LogbookVehicle v = vehicle(777);
    v.id = QStringLiteral("v2");
    EXPECT_EQ(LogbookChain::suggestStartKm(trips, v, DateTime::local(2025, 3, 4)), 777);
    EXPECT_EQ(LogbookChain::suggestStartPlace(trips, v.id, DateTime::local(2025, 3, 4)), QString());
    EXPECT_EQ(LogbookChain::currentKm(trips, v), 777);
}

TEST(LogbookChainTest, previous_without_end_reading_falls_back_to_vehicle_reading)
{
    const QList<LogbookTrip> trips = {trip("no-end", DateTime::local(2025, 3, 3, 7), 1000, std::nullopt)};
    EXPECT_EQ(LogbookChain::suggestStartKm(trips, vehicle(900), DateTime::local(2025, 3, 4)), 900);
}

TEST(LogbookChainTest, index_covers_every_vehicle_and_entries_tell_overlaps)
{
    auto other = trip("w1", DateTime::local(2025, 3, 3, 7), 50, 60);
    other.vehicleId = QStringLiteral("v2");
    const QList<LogbookTrip> trips = {
        trip("a", DateTime::local(2025, 3, 3, 7), 1000, 1100, DateTime::local(2025, 3, 3, 9)),
        trip("b", DateTime::local(2025, 3, 3, 8), 1090, 1200), other};
    const auto index = LogbookChain::index(trips);
    EXPECT_EQ(index.size(), 3);
    EXPECT_EQ(index.value(QStringLiteral("w1")).number, 1);
    const LogbookChainEntry b = index.value(QStringLiteral("b"));
    EXPECT_TRUE(b.overlapsTime());
    EXPECT_TRUE(b.overlapsKm());
    EXPECT_FALSE(index.value(QStringLiteral("a")).overlapsTime());
}

TEST(LogbookVehicleTest, label_and_plate)
{
    LogbookVehicle v = vehicle(0);
    v.make = QStringLiteral(" VW ");
    EXPECT_EQ(v.label(), QStringLiteral("VW Caddy (K-AB 123)"));
    v.licensePlate = QStringLiteral("  ");
    EXPECT_EQ(v.label(), QStringLiteral("VW Caddy"));
    v.licensePlate = QStringLiteral("K-AB 123");
    v.make.clear();
    v.model.clear();
    EXPECT_EQ(v.label(), QStringLiteral("K-AB 123"));
    EXPECT_EQ(LogbookVehicle::normalizePlate(QStringLiteral("b-xy 123")), QStringLiteral("BXY123"));
}

TEST(LogbookVehicleTest, copy_with_can_clear_and_keeps_identity)
{
    LogbookVehicle v = vehicle(0);
    v.fleetVehicleId = QStringLiteral("f1");
    v.archivedAt = DateTime::local(2025, 1, 1);
    v.ratePerKmEur = 0.3;
    const LogbookVehicle c = v.copyWith({.model = QStringLiteral("Touran"), .ratePerKmEur = std::optional<double>(),
                                         .archivedAt = std::optional<DateTime>()});
    EXPECT_EQ(c.model, QStringLiteral("Touran"));
    EXPECT_EQ(c.ratePerKmEur, std::nullopt);
    EXPECT_EQ(c.archivedAt, std::nullopt);
    EXPECT_EQ(c.id, v.id);
    EXPECT_EQ(c.fleetVehicleId, v.fleetVehicleId);
    EXPECT_EQ(v.copyWith({}), v);
}

TEST(LogbookTripTest, normalised_for_kind_keeps_no_private_details)
{
    auto t = trip("t", DateTime::local(2025, 3, 3, 7), 1000, 1100);
    t.costEur = 30;
    t.ratePerKmEur = 0.3;
    t.route = QStringLiteral("A3");
    EXPECT_EQ(t.normalizedForKind(), t);
    t.kind = TripKind::private_;
    const auto n = t.normalizedForKind();
    EXPECT_TRUE(n.startPlace.isEmpty() && n.destination.isEmpty() && n.tripPurpose.isEmpty()
                && n.businessPartner.isEmpty() && n.route.isEmpty());
    EXPECT_EQ(n.costEur, 0);
    EXPECT_EQ(n.ratePerKmEur, std::nullopt);
    EXPECT_EQ(n.licensePlate, t.licensePlate);
}

TEST(LogbookTripTest, implausible_km_and_text_form)
{
    auto t = trip("t1", DateTime::local(2025, 3, 3, 7), 1000, 1000);
    EXPECT_TRUE(t.hasImplausibleKm());
    t.status = TripStatus::open;
    EXPECT_FALSE(t.hasImplausibleKm());
    EXPECT_EQ(trip("t1", DateTime::local(2025, 3, 3, 7), 1000, 1100).toString(),
              QStringLiteral("LogbookTrip(t1, 2025-03-03T07:00:00.000, 1000-1100, business)"));
}

TEST(TripKindTest, parse_reads_german_and_english_words)
{
    EXPECT_EQ(parseTripKind(QStringLiteral(" Geschäftlich ")), TripKind::business);
    EXPECT_EQ(parseTripKind(QStringLiteral("DIENSTFAHRT")), TripKind::business);
    EXPECT_EQ(parseTripKind(QStringLiteral("privatfahrt")), TripKind::private_);
    EXPECT_EQ(parseTripKind(QStringLiteral("Arbeitsweg")), TripKind::commute);
    EXPECT_EQ(parseTripKind(QStringLiteral("familyHome")), TripKind::familyHome);
    EXPECT_EQ(parseTripKind(QStringLiteral("urlaub")), TripKind::unknown);
    EXPECT_EQ(parseTripStatus(VeylValue(QStringLiteral("open"))), TripStatus::open);
    EXPECT_EQ(parseTripStatus(VeylValue(QStringLiteral("OPEN"))), TripStatus::done);
    EXPECT_EQ(parseVehicleUsage(VeylValue(QStringLiteral("companyCar"))), VehicleUsage::companyCar);
    EXPECT_EQ(parseVehicleUsage(VeylValue()), VehicleUsage::privateCar);
}

namespace {

struct OdometerCase {
    const char* name;
    const char* input; // nullptr: absent
    std::optional<qint64> km;
    std::optional<OdometerInputError> error;
};

const OdometerCase kOdometerCases[] = {
    {"plain_digits", "123456", 123456, std::nullopt},
    {"point_groups", "1.234", 1234, std::nullopt},
    {"blank_groups", " 123 456 ", 123456, std::nullopt},
    {"no_break_space_groups", "1\u00a0234\u202f567", 1234567, std::nullopt},
    {"decimals", "1.23", std::nullopt, OdometerInputError::notWholeKilometers},
    {"comma", "12,5", std::nullopt, OdometerInputError::notWholeKilometers},
    {"letters", "12 km", std::nullopt, OdometerInputError::notWholeKilometers},
    {"negative", "-5", std::nullopt, OdometerInputError::notWholeKilometers},
    {"blanks", "   ", std::nullopt, OdometerInputError::empty},
    {"absent", nullptr, std::nullopt, OdometerInputError::empty},
    {"highest", "9999999", 9999999, std::nullopt},
    {"eight_digits", "12345678", std::nullopt, OdometerInputError::tooLarge},
    {"ten_digits_with_zeros", "0000000001", std::nullopt, OdometerInputError::tooLarge},
    {"grouped_too_large", "10.000.000", std::nullopt, OdometerInputError::tooLarge},
};

class OdometerParseTest : public ::testing::TestWithParam<OdometerCase> {};

TEST_P(OdometerParseTest, parse)
{
    const OdometerCase& c = GetParam();
    const auto input = c.input ? std::optional<QString>(QString::fromUtf8(c.input)) : std::nullopt;
    const OdometerReading r = OdometerInput::parse(input);
    EXPECT_EQ(r.error(), c.error);
    if (c.km) {
        EXPECT_EQ(r.km(), *c.km);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, OdometerParseTest, ::testing::ValuesIn(kOdometerCases), veyl::testing::RowName());

} // namespace

TEST(OdometerInputTest, format_groups_by_three)
{
    EXPECT_EQ(OdometerInput::format(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(OdometerInput::format(999), QStringLiteral("999"));
    EXPECT_EQ(OdometerInput::format(1000), QStringLiteral("1.000"));
    EXPECT_EQ(OdometerInput::format(-1500), QStringLiteral("-1.500"));
    EXPECT_EQ(OdometerInput::format(0), QStringLiteral("0"));
}
