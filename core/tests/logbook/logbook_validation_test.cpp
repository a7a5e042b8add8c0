#include "logbook/logbook_totals.h"
#include "logbook/logbook_validation.h"

#include "logbook_test_support.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using veyl::logbook::fixtures::trip;
using veyl::logbook::fixtures::vehicle;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using Code = LogbookIssueCode;

// The logbook around the checked trip: a previous trip 1000→1100 that ends
// at 08:00 and a next trip the following day from 5000.
struct Scene {
    LogbookTrip trip = fixtures::trip("t", DateTime::local(2025, 3, 10, 9), 1100, 1150, DateTime::local(2025, 3, 10, 10));
    bool partnerRequired = false;
    DateTime now = DateTime::local(2025, 3, 10, 12);
    QList<LogbookTrip> others = {
        fixtures::trip("prev", DateTime::local(2025, 3, 10, 7), 1000, 1100, DateTime::local(2025, 3, 10, 8)),
        fixtures::trip("next", DateTime::local(2025, 3, 11, 9), 5000, 5100, DateTime::local(2025, 3, 11, 10)),
    };
    std::optional<LogbookVehicle> vehicle = fixtures::vehicle(900);
};

struct ValidationCase {
    const char* name;
    void (*arrange)(Scene&);
    QList<LogbookIssue> expected;
};

const QString kKmField = QStringLiteral("kmStand");

const ValidationCase kValidationCases[] = {
    {"complete_trip_has_no_issue", [](Scene&) {}, {}},
    {"trip_itself_among_the_trips_is_ignored", [](Scene& s) { s.others.append(s.trip); }, {}},
    {"no_vehicle_given", [](Scene& s) { s.vehicle.reset(); }, {{Code::noVehicle}}},
    {"trip_without_vehicle_id_skips_neighbours",
     [](Scene& s) {
         s.trip.vehicleId.reset();
         s.trip.startKm = 10;
     },
     {{Code::noVehicle}, {Code::distanceVeryLong, 1140}, {Code::speedImplausible, 1140}}},
    {"archived_vehicle", [](Scene& s) { s.vehicle->archivedAt = DateTime::local(2025, 1, 1); }, {{Code::vehicleArchived}}},
    {"unknown_kind_needs_no_business_details",
     [](Scene& s) {
         s.trip.kind = TripKind::unknown;
         s.trip.destination.clear();
     },
     {{Code::kindUnknown}}},
    {"start_five_minutes_ahead_is_accepted",
     [](Scene& s) { s.now = s.trip.start.subtract(std::chrono::minutes(5)); }, {}},
    {"start_eleven_minutes_ahead",
     [](Scene& s) { s.now = s.trip.start.subtract(std::chrono::minutes(11)); }, {{Code::startInFuture}}},
    {"end_before_start",
     [](Scene& s) { s.trip.end = s.trip.start.subtract(std::chrono::minutes(1)); },
     {{Code::endBeforeStart}}},
    {"finished_without_end_reading", [](Scene& s) { s.trip.endKm.reset(); }, {{Code::endKmMissing, {}, kKmField}}},
    {"end_reading_equal_to_start",
     [](Scene& s) { s.trip.endKm = s.trip.startKm; },
     {{Code::endKmNotAfterStart, {}, kKmField}}},
    {"open_trip_needs_no_end_or_details",
     [](Scene& s) {
         s.trip.status = TripStatus::open;
         s.trip.endKm.reset();
         s.trip.end.reset();
         s.trip.tripPurpose.clear();
     },
     {}},
    {"business_details_missing",
     [](Scene& s) {
         s.trip.destination = QStringLiteral("  ");
         s.trip.tripPurpose.clear();
         s.trip.businessPartner.clear();
     },
     {{Code::destinationMissing, {}, QStringLiteral("zielOrt")},
      {Code::purposeMissing, {}, QStringLiteral("tripPurpose")},
      {Code::partnerMissing, {}, QStringLiteral("businessPartner")}}},
    {"partner_required_by_the_tenant",
     [](Scene& s) {
         s.trip.businessPartner.clear();
         s.partnerRequired = true;
     },
     {{Code::partnerRequired, {}, QStringLiteral("businessPartner")}}},
    {"private_trip_needs_no_partner",
     [](Scene& s) {
         s.trip.kind = TripKind::private_;
         s.trip.businessPartner.clear();
         s.partnerRequired = true;
     },
     {}},
    {"texts_over_their_limits",
     [](Scene& s) {
         s.trip.note = QString(501, QLatin1Char('n'));
         s.trip.licensePlate = QString(41, QLatin1Char('K'));
         s.trip.route = QString(500, QLatin1Char('r'));
     },
     {{Code::textTooLong, 500, QStringLiteral("note")}, {Code::textTooLong, 40, QStringLiteral("fahrzeugKennzeichen")}}},
    {"very_long_trip",
     [](Scene& s) {
         s.trip.endKm = 2201;
         s.trip.end = DateTime::local(2025, 3, 10, 21);
     },
     {{Code::distanceVeryLong, 1101}}},
    {"150_km_in_30_minutes",
     [](Scene& s) {
         s.trip.endKm = 1250;
         s.trip.end = DateTime::local(2025, 3, 10, 9, 30);
     },
     {{Code::speedImplausible, 300}}},
    {"no_speed_without_end_time",
     [](Scene& s) {
         s.trip.endKm = 1250;
         s.trip.end.reset();
     },
     {}},
    {"start_below_previous_end", [](Scene& s) { s.trip.startKm = 1050; }, {{Code::overlapsKmBefore, 1100}}},
    {"kilometres_missing_since_previous", [](Scene& s) { s.trip.startKm = 1120; }, {{Code::gapBefore, 20}}},
    {"starts_before_previous_ends",
     [](Scene& s) { s.others[0].end = DateTime::local(2025, 3, 10, 9, 15); },
     {{Code::overlapsTime}}},
    {"first_trip_below_vehicle_reading",
     [](Scene& s) {
         s.others.removeFirst();
         s.vehicle->startKm = 1200;
     },
     {{Code::overlapsKmBefore, 1200}}},
    {"end_above_next_start", [](Scene& s) { s.others[1].startKm = 1140; }, {{Code::overlapsKmAfter, 1140}}},
    {"ends_after_next_starts",
     [](Scene& s) { s.others[1].start = DateTime::local(2025, 3, 10, 9, 30); },
     {{Code::overlapsTime}}},
    {"time_overlap_is_reported_once",
     [](Scene& s) {
         s.others[0].end = DateTime::local(2025, 3, 10, 9, 15);
         s.others[1].start = DateTime::local(2025, 3, 10, 9, 30);
     },
     {{Code::overlapsTime}}},
    {"voided_neighbours_do_not_count",
     [](Scene& s) {
         s.others[0].voidedAt = DateTime::local(2025, 3, 10, 11);
         s.others[1].supersededById = QStringLiteral("x");
         s.vehicle->startKm = 1100;
     },
     {}},
};

class LogbookValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(LogbookValidationTest, issues_in_order)
{
    const ValidationCase& c = GetParam();
    Scene s;
    c.arrange(s);
    const auto issues = LogbookValidation::check(s.trip, s.partnerRequired, s.now, s.others, s.vehicle);
    QStringList actual;
    for (const auto& i : issues)
        actual.append(i.toString());
    QStringList expected;
    for (const auto& i : c.expected)
        expected.append(i.toString());
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookValidationTest, ::testing::ValuesIn(kValidationCases), veyl::testing::RowName());

} // namespace

TEST(LogbookIssueTest, severities_decide_whether_the_form_saves)
{
    EXPECT_EQ(LogbookIssue{Code::partnerRequired}.severity(), LogbookIssueSeverity::error);
    EXPECT_EQ(LogbookIssue{Code::partnerMissing}.severity(), LogbookIssueSeverity::warning);
    EXPECT_EQ(LogbookIssue{Code::textTooLong}.severity(), LogbookIssueSeverity::error);
    EXPECT_EQ(LogbookIssue{Code::gapBefore}.severity(), LogbookIssueSeverity::warning);
    EXPECT_TRUE(LogbookValidation::canSave({{Code::gapBefore, 20}, {Code::overlapsTime}}));
    EXPECT_FALSE(LogbookValidation::canSave({{Code::gapBefore, 20}, {Code::kindUnknown}}));
    EXPECT_EQ((LogbookIssue{Code::textTooLong, 40, QStringLiteral("route")}).toString(),
              QStringLiteral("LogbookIssue(textTooLong, 40, route)"));
}

TEST(LogbookTotalsTest, totals_over_active_trips)
{
    auto business = trip("b", DateTime::local(2025, 3, 3, 7), 1000, 1100);
    business.costEur = 30.005;
    auto business2 = trip("b2", DateTime::local(2025, 3, 4, 7), 1100, 1150);
    business2.costEur = 15.0;
    auto priv = trip("p", DateTime::local(2025, 3, 5, 7), 1150, 1200);
    priv.kind = TripKind::private_;
    priv.costEur = 99;
    auto implausible = trip("i", DateTime::local(2025, 3, 6, 7), 1200, 1200);
    implausible.costEur = 50;
    auto open = trip("o", DateTime::local(2025, 3, 7, 7), 1200, std::nullopt);
    open.status = TripStatus::open;
    auto voided = trip("v", DateTime::local(2025, 3, 8, 7), 1200, 1300);
    voided.voidedAt = DateTime::local(2025, 3, 9);

    const LogbookTotals t = LogbookTotals::of({business, business2, priv, implausible, open, voided});
    EXPECT_EQ(t.tripCount, 4);
    EXPECT_EQ(t.totalKm, 200);
    EXPECT_EQ(t.kmOf(TripKind::business), 150);
    EXPECT_EQ(t.kmOf(TripKind::private_), 50);
    EXPECT_EQ(t.kmOf(TripKind::commute), 0);
    EXPECT_DOUBLE_EQ(t.businessCostEur, 45.01);
}

TEST(LogbookTotalsTest, monthly_totals_in_ascending_order)
{
    const QList<LogbookTrip> trips = {
        trip("mar", DateTime::local(2025, 3, 31, 23, 30), 1200, 1250),
        trip("dec", DateTime::local(2024, 12, 1, 7), 1000, 1100),
        trip("feb", DateTime::local(2025, 2, 1, 7), 1100, 1150),
        trip("feb2", DateTime::local(2025, 2, 28, 7), 1150, 1200),
    };
    const auto months = LogbookTotals::byMonth(trips);
    QList<int> keys;
    for (const auto& [key, totals] : months)
        keys.append(key);
    EXPECT_EQ(keys, (QList<int>{202412, 202502, 202503}));
    EXPECT_EQ(months.at(202502).tripCount, 2);
    EXPECT_EQ(months.at(202502).totalKm, 100);
    EXPECT_EQ(months.at(202503).totalKm, 50);
}
