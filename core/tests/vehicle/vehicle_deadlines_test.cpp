#include "vehicle/vehicle_deadlines.h"

#include "errors/errors.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::vehicle;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using State = VehicleDeadlineState;
using Kind = VehicleDeadlineKind;

// A Friday in March, mid-morning.
const QDate kToday(2025, 3, 14);
DateTime now()
{
    return DateTime::local(2025, 3, 14, 10, 30);
}

std::optional<VehicleDeadline> find(const QList<VehicleDeadline>& list, Kind kind)
{
    for (const auto& d : list)
        if (d.kind == kind)
            return d;
    return std::nullopt;
}

struct DatedCase {
    const char* name;
    Kind kind;
    int daysFromToday;
    State expected;
};

constexpr DatedCase kDatedCases[] = {
    {"inspection_yesterday_overdue", Kind::inspection, -1, State::overdue},
    {"inspection_today_still_valid_but_due", Kind::inspection, 0, State::dueSoon},
    {"uvv_in_31_days_valid", Kind::uvv, 31, State::valid},
    {"insurance_in_29_days_due_soon", Kind::insurance, 29, State::dueSoon},
    {"insurance_in_30_days_valid", Kind::insurance, 30, State::valid},
    {"lease_end_in_89_days_due_soon", Kind::leaseEnd, 89, State::dueSoon},
    {"lease_end_in_90_days_valid", Kind::leaseEnd, 90, State::valid},
    {"document_in_10_days_due_soon", Kind::document, 10, State::dueSoon},
};

class DatedDeadlineTest : public ::testing::TestWithParam<DatedCase> {};

TEST_P(DatedDeadlineTest, state_on_today)
{
    const DatedCase& c = GetParam();
    const QDate due = kToday.addDays(c.daysFromToday);
    VehicleFacts f;
    switch (c.kind) {
    case Kind::inspection: f.inspectionDue = due; break;
    case Kind::uvv: f.uvvDue = due; break;
    case Kind::insurance: f.insuranceRenewal = due; break;
    case Kind::leaseEnd: f.leaseEnd = due; break;
    case Kind::document: f.documents = {{QStringLiteral(" Fahrzeugschein "), due}}; break;
    default: FAIL();
    }
    const auto list = VehicleDeadlines::evaluate(f, now());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).kind, c.kind);
    EXPECT_EQ(list.at(0).state, c.expected);
    EXPECT_EQ(list.at(0).due, due);
}

INSTANTIATE_TEST_SUITE_P(cases, DatedDeadlineTest, ::testing::ValuesIn(kDatedCases), veyl::testing::RowName());

struct ServiceCase {
    const char* name;
    double currentMileage;
    std::optional<QDate> lastServiceDate; // with a 12-month interval
    State expected;
    std::optional<qint64> remainingKm;
};

const ServiceCase kServiceCases[] = {
    {"500_km_left_is_due_soon", 54500, std::nullopt, State::dueSoon, 500},
    {"no_km_left_is_overdue", 55000, std::nullopt, State::overdue, 0},
    {"far_from_service_is_valid", 50000, std::nullopt, State::valid, 5000},
    // due by date on 2025-04-23, 40 days ahead
    {"date_in_40_days_but_km_overdue", 56000, QDate(2024, 4, 24), State::overdue, -1000},
    {"date_in_40_days_and_km_valid", 41000, QDate(2024, 4, 24), State::valid, 14000},
    {"km_valid_but_date_passed", 41000, QDate(2024, 2, 1), State::overdue, 14000},
};

class ServiceDeadlineTest : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(ServiceDeadlineTest, more_urgent_of_km_and_date)
{
    const ServiceCase& c = GetParam();
    VehicleFacts f;
    f.currentMileage = c.currentMileage;
    f.lastServiceMileage = 40000;
    f.serviceIntervalKm = 15000;
    f.serviceAlertThresholdKm = 1000;
    if (c.lastServiceDate) {
        f.serviceIntervalMonths = 12;
        f.lastServiceDate = c.lastServiceDate;
    }
    const auto d = find(VehicleDeadlines::evaluate(f, now()), Kind::service);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->state, c.expected);
    EXPECT_EQ(d->remainingKm, c.remainingKm);
    const std::optional<QDate> expectedDue =
        c.lastServiceDate ? std::optional<QDate>(c.lastServiceDate->addMonths(12).addDays(-1)) : std::nullopt;
    EXPECT_EQ(d->due, expectedDue);
}

INSTANTIATE_TEST_SUITE_P(cases, ServiceDeadlineTest, ::testing::ValuesIn(kServiceCases), veyl::testing::RowName());

struct TreadCase {
    const char* name;
    double mm;
    State expected;
};

constexpr TreadCase kTreadCases[] = {
    {"below_legal_minimum", 1.5, State::overdue},
    {"exactly_legal_minimum", 1.6, State::dueSoon},
    {"just_below_warning", 2.9, State::dueSoon},
    {"exactly_warning_depth", 3.0, State::valid},
};

class TreadDeadlineTest : public ::testing::TestWithParam<TreadCase> {};

TEST_P(TreadDeadlineTest, state_by_depth)
{
    const TreadCase& c = GetParam();
    VehicleFacts f;
    f.tireTreadMm = c.mm;
    const auto list = VehicleDeadlines::evaluate(f, now());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).state, c.expected);
    EXPECT_EQ(list.at(0).treadMm, c.mm);
    EXPECT_EQ(list.at(0).due, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(cases, TreadDeadlineTest, ::testing::ValuesIn(kTreadCases), veyl::testing::RowName());

struct SeasonCase {
    const char* name;
    int month, day;
    bool winter;
};

constexpr SeasonCase kSeasonCases[] = {
    {"april_14_still_winter", 4, 14, true},
    {"april_15_summer", 4, 15, false},
    {"september_30_summer", 9, 30, false},
    {"october_1_winter", 10, 1, true},
    {"march_31_winter", 3, 31, true},
};

class WinterSeasonTest : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(WinterSeasonTest, is_winter_season)
{
    const SeasonCase& c = GetParam();
    EXPECT_EQ(VehicleDeadlines::isWinterSeason(QDate(2025, c.month, c.day)), c.winter);
}

INSTANTIATE_TEST_SUITE_P(cases, WinterSeasonTest, ::testing::ValuesIn(kSeasonCases), veyl::testing::RowName());

struct TireSeasonCase {
    const char* name;
    int month, day;
    const char* tireType;
    std::optional<QDate> due; // none: no tyre-season deadline
    const char* label;
};

const TireSeasonCase kTireSeasonCases[] = {
    {"winter_tyres_in_spring_winter", 4, 14, "Winterreifen", QDate(2024, 10, 15), "winter"},
    {"winter_tyres_in_december", 12, 1, "WINTER", QDate(2025, 10, 15), "winter"},
    {"summer_tyres_in_summer", 4, 15, "sommerreifen", QDate(2025, 4, 15), "summer"},
    {"summer_tyres_in_winter", 1, 10, "Sommerreifen", std::nullopt, ""},
    {"winter_tyres_in_summer", 7, 1, "Winterreifen", std::nullopt, ""},
    {"all_season_tyres", 1, 10, "Ganzjahresreifen", std::nullopt, ""},
};

class TireSeasonDeadlineTest : public ::testing::TestWithParam<TireSeasonCase> {};

TEST_P(TireSeasonDeadlineTest, deadline_as_the_rule_is_written)
{
    const TireSeasonCase& c = GetParam();
    VehicleFacts f;
    f.tireType = QString::fromUtf8(c.tireType);
    const auto d = find(VehicleDeadlines::evaluate(f, DateTime::local(2025, c.month, c.day, 12)), Kind::tireSeason);
    if (!c.due) {
        EXPECT_FALSE(d);
        return;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->state, State::dueSoon);
    EXPECT_EQ(d->due, c.due);
    EXPECT_EQ(d->label, QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(cases, TireSeasonDeadlineTest, ::testing::ValuesIn(kTireSeasonCases),
                         veyl::testing::RowName());

} // namespace

TEST(VehicleDeadlinesTest, lease_projection_over_the_allowance_is_due_soon)
{
    VehicleFacts f;
    f.leaseStart = QDate(2024, 3, 14);
    f.leaseEnd = f.leaseStart->addDays(730);
    f.maxMileagePerYear = 20000;
    f.leaseStartMileage = 10000;
    f.currentMileage = 35000; // 25,000 km in the first half
    const auto d = find(VehicleDeadlines::evaluate(f, DateTime::local(2025, 3, 14, 8)), Kind::leaseMileage);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->state, State::dueSoon);
    EXPECT_EQ(d->remainingKm, -10000);
    EXPECT_EQ(d->due, f.leaseEnd);

    f.currentMileage = 52000; // already past the 40,000 allowance
    EXPECT_EQ(find(VehicleDeadlines::evaluate(f, now()), Kind::leaseMileage)->state, State::overdue);
    f.currentMileage = 25000;
    EXPECT_EQ(find(VehicleDeadlines::evaluate(f, now()), Kind::leaseMileage)->state, State::valid);
}

TEST(VehicleDeadlinesTest, lease_mileage_needs_a_started_lease_and_an_allowance)
{
    VehicleFacts f;
    f.leaseStart = kToday;
    f.leaseEnd = kToday.addDays(365);
    f.maxMileagePerYear = 20000;
    EXPECT_FALSE(find(VehicleDeadlines::evaluate(f, now()), Kind::leaseMileage)); // no day passed
    f.leaseStart = kToday.addDays(-10);
    f.maxMileagePerYear = 0;
    EXPECT_FALSE(find(VehicleDeadlines::evaluate(f, now()), Kind::leaseMileage));
    f.maxMileagePerYear = 20000;
    f.leaseEnd = f.leaseStart;
    EXPECT_FALSE(find(VehicleDeadlines::evaluate(f, now()), Kind::leaseMileage)); // no length
}

TEST(VehicleDeadlinesTest, sorted_by_due_date_then_kind_with_undated_last)
{
    VehicleFacts f;
    f.tireTreadMm = 5.0;
    f.documents = {{QStringLiteral("Grüne Karte"), kToday.addDays(100)}, {QStringLiteral("  "), kToday.addDays(5)},
                   {QStringLiteral("Ohne Datum"), std::nullopt}};
    f.insuranceRenewal = kToday.addDays(100);
    f.inspectionDue = kToday.addDays(200);
    f.uvvDue = kToday.addDays(5);
    f.serviceIntervalKm = 15000; // no last service mileage: nothing driven yet
    const auto list = VehicleDeadlines::evaluate(f, now());
    QList<Kind> kinds;
    for (const auto& d : list)
        kinds.append(d.kind);
    EXPECT_EQ(kinds, (QList<Kind>{Kind::uvv, Kind::document, Kind::insurance, Kind::document, Kind::inspection,
                                  Kind::service, Kind::tireTread}));
    EXPECT_EQ(list.at(1).label, std::nullopt);
    EXPECT_EQ(list.at(3).label, QStringLiteral("Grüne Karte"));
    EXPECT_EQ(list.at(5).remainingKm, 15000);
    EXPECT_EQ(VehicleDeadlines::worst(list), State::dueSoon);
    EXPECT_EQ(VehicleDeadlines::worst({}), State::valid);
}

TEST(VehicleDeadlinesTest, equal_due_dates_keep_the_order_of_kinds)
{
    // Everything falls due on 15 October 2024, the start of the winter season.
    const QDate due(2024, 10, 15);
    VehicleFacts f;
    f.documents = {{QStringLiteral("Fahrzeugschein"), due}};
    f.tireType = QStringLiteral("Winter");
    f.tireTreadMm = 4.0;
    f.leaseStart = QDate(2023, 10, 15);
    f.leaseEnd = due;
    f.maxMileagePerYear = 20000;
    f.insuranceRenewal = due;
    f.uvvDue = due;
    f.serviceIntervalMonths = 12;
    f.lastServiceDate = QDate(2023, 10, 16);
    f.inspectionDue = due;
    const auto list = VehicleDeadlines::evaluate(f, now());
    QList<Kind> kinds;
    for (const auto& d : list)
        kinds.append(d.kind);
    EXPECT_EQ(kinds, (QList<Kind>{Kind::inspection, Kind::service, Kind::uvv, Kind::insurance, Kind::leaseEnd,
                                  Kind::leaseMileage, Kind::tireSeason, Kind::document, Kind::tireTread}));
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        EXPECT_EQ(list.at(i).due, due) << i;
}

TEST(VehicleDeadlinesTest, plus_months_clamps_to_the_end_of_a_shorter_month)
{
    EXPECT_EQ(VehicleDeadlines::plusMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(VehicleDeadlines::plusMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
    EXPECT_EQ(VehicleDeadlines::plusMonths(QDate(2025, 8, 31), 6), QDate(2026, 2, 28));
}

TEST(VehicleDeadlinesTest, text_form_and_labels)
{
    VehicleDeadline d{Kind::service, State::dueSoon, QDate(2025, 4, 1), 500, std::nullopt, std::nullopt};
    EXPECT_EQ(d.toString(), QStringLiteral("VehicleDeadline(service, dueSoon, 2025-04-01, 500 km)"));
    EXPECT_EQ(labelOf(Kind::uvv), QStringLiteral("UVV-Prüfung"));
    EXPECT_EQ(labelOf(Kind::document), QStringLiteral("Dokument"));
    EXPECT_EQ(labelOf(Kind::document, QStringLiteral("TÜV-Bericht")), QStringLiteral("TÜV-Bericht"));
}

TEST(VehicleSubTest, collection_paths_under_the_vehicle)
{
    EXPECT_EQ(collectionPath(QStringLiteral("v1"), VehicleSub::uvvInspections), QStringLiteral("vehicles/v1/uvv_inspections"));
    EXPECT_EQ(collectionName(VehicleSub::mileageEntries), QStringLiteral("mileage_entries"));
    EXPECT_THROW(collectionPath(QStringLiteral("a/b"), VehicleSub::documents), ArgumentError);
    EXPECT_THROW(collectionPath(QString(), VehicleSub::documents), ArgumentError);
}
