#include "dispatch_statistics/abrechnungs_monat.h"
#include "dispatch_statistics/monats_statistik.h"

#include "day_document/day_data.h"
#include "dispatch/train_run.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch_statistics;
using veyl::day_document::DayData;
using veyl::day_document::DayStatus;
using veyl::day_document::ServiceType;
using veyl::day_document::ShiftSpecificData;
using veyl::day_document::TrainRunEntry;

namespace monats_statistik_test {
namespace {

using veyl::testing::PrintTo;

DateTime t(const char* text)
{
    return DateTime::tryParse(QString::fromLatin1(text)).value();
}

ShiftSpecificData shiftOf(const char* start, const char* end)
{
    ShiftSpecificData shift;
    shift.startTime = t(start);
    shift.endTime = t(end);
    return shift;
}

TrainRunEntry runOf(const char* train, std::optional<double> startKm = {}, std::optional<double> endKm = {})
{
    TrainRunEntry run;
    run.trainNumber = QString::fromLatin1(train);
    run.startMileage = startKm;
    run.endMileage = endKm;
    return run;
}

std::vector<std::pair<QString, DayData>> dayOf(const char* key, std::vector<ShiftSpecificData> shifts,
                                               DayStatus status = DayStatus::none)
{
    std::vector<std::pair<QString, DayData>> days;
    days.emplace_back(QString::fromLatin1(key), DayData(DayData::Args{.dayStatus = status,
                                                                      .initialShifts = std::move(shifts)}));
    return days;
}

dispatch::TrainRun plannerRun(const char* driver, const char* train, const char* from, const char* to)
{
    dispatch::TrainRun run;
    run.driverName = QString::fromLatin1(driver);
    run.trainNumber = QString::fromLatin1(train);
    run.scheduledDeparture = t(from);
    run.scheduledArrival = t(to);
    return run;
}

const QString kAnna = QStringLiteral("Anna Berg");

struct WindowCase {
    const char* name;
    int startHour, endHour;
    const char* from;
    const char* to;
    double nightHours, sundayHours, hours;
};

// 7 June 2026 is a Sunday.
constexpr WindowCase kWindowCases[] = {
    {"default_window_over_night", 22, 6, "2026-06-03T22:00", "2026-06-03T06:00", 8, 0, 8},
    {"window_20_to_23_counts_until_22_59", 20, 23, "2026-06-03T19:00", "2026-06-04T01:00", 3, 0, 6},
    {"equal_hours_have_no_night", 22, 22, "2026-06-03T20:00", "2026-06-04T02:00", 0, 0, 6},
    {"end_equal_to_start_spans_a_day", 22, 6, "2026-06-03T08:00", "2026-06-03T08:00", 8, 0, 24},
    {"sunday_minutes", 22, 6, "2026-06-06T20:00", "2026-06-07T02:00", 4, 2, 6},
    {"clocks_going_back_give_nine_hours", 22, 6, "2024-10-26T22:00", "2024-10-26T06:00", 9, 7, 9},
};

class StatistikFensterTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(StatistikFensterTest, counts_night_sunday_and_estimated_hours)
{
    const WindowCase& c = GetParam();
    const DateTime from = t(c.from);
    MonatsRechnung rechnung(from.year(), from.month(), nullptr);
    rechnung.konto(QStringLiteral("u1"), kAnna, {c.startHour, c.endHour},
                   dayOf(qPrintable(from.dayKey()), {shiftOf(c.from, c.to)}));
    const VeylStatistik result = rechnung.ergebnis(false);
    EXPECT_DOUBLE_EQ(result.figures.totalNightHours, c.nightHours);
    EXPECT_DOUBLE_EQ(result.figures.totalSundayHours, c.sundayHours);
    EXPECT_DOUBLE_EQ(result.figures.totalHours, c.hours);
    EXPECT_DOUBLE_EQ(result.figures.totalRevenue, c.hours * 55.0);
    EXPECT_DOUBLE_EQ(result.figures.driverStats.value(kAnna).nightHours, c.nightHours);
    EXPECT_EQ(result.figures.workDays, 1);
}

INSTANTIATE_TEST_SUITE_P(cases, StatistikFensterTest, ::testing::ValuesIn(kWindowCases), veyl::testing::RowName());

TEST(MonatsStatistikTest, night_shift_is_estimated_at_the_fallback_rate)
{
    ShiftSpecificData shift = shiftOf("2026-06-03T22:00", "2026-06-03T06:00");
    shift.evuCustomer = QStringLiteral(" RailCargo ");
    shift.serviceType = ServiceType::extra;
    MonatsRechnung rechnung(2026, 6, nullptr);
    rechnung.konto(QStringLiteral("u1"), kAnna, {}, dayOf("20260603", {shift}));
    const VeylStatistik result = rechnung.ergebnis(false);

    EXPECT_DOUBLE_EQ(result.figures.totalRevenue, 440.0);
    EXPECT_DOUBLE_EQ(result.figures.customerRevenue.value(QStringLiteral("RailCargo")), 440.0);
    EXPECT_EQ(result.figures.serviceTypeCounts.value(QStringLiteral("Extrazug")), 1);
    EXPECT_EQ(result.estimate.cause(), RevenueEstimateCause::priceListsUnavailable);
    EXPECT_EQ(result.estimate.estimatedShifts(), 1);
    EXPECT_TRUE(result.estimate.coversEmployeeCustomer(kAnna, QStringLiteral("RailCargo")));
    EXPECT_FALSE(result.mayOpenPriceLists);
}

TEST(MonatsStatistikTest, train_runs_widen_the_shift)
{
    ShiftSpecificData shift = shiftOf("2026-06-03T08:00", "2026-06-03T16:00");
    TrainRunEntry early = runOf("4711");
    early.departureTime = t("2026-06-03T07:00");
    early.arrivalTime = t("2026-06-03T09:00");
    TrainRunEntry late = runOf("4712");
    late.departureTime = t("2026-06-03T23:00");
    // Before its departure: on the next day.
    late.arrivalTime = t("2026-06-03T01:00");
    shift.trainRuns = {early, late};
    MonatsRechnung rechnung(2026, 6, nullptr);
    rechnung.konto(QStringLiteral("u1"), kAnna, {}, dayOf("20260603", {shift}));
    EXPECT_DOUBLE_EQ(rechnung.ergebnis(false).figures.totalHours, 18.0);
}

TEST(MonatsStatistikTest, kilometres_are_capped_and_runs_counted_once)
{
    ShiftSpecificData shift = shiftOf("2026-06-03T08:00", "2026-06-03T16:00");
    TrainRunEntry backwards = runOf("1", 500, 400);
    TrainRunEntry far = runOf("2", 0, 25000);
    TrainRunEntry normal = runOf("3", 100, 220.5);
    normal.locoNumber = QStringLiteral(" 185 123 ");
    normal.departureLocation = QStringLiteral("Basel ");
    normal.arrivalLocation = QStringLiteral(" Mannheim");
    normal.evuCustomer = QStringLiteral("RailCargo");
    TrainRunEntry twice = runOf("3 ", 0, 50);
    TrainRunEntry empty = runOf("");
    shift.trainRuns = {backwards, far, normal, twice, empty};
    // Cancelled shifts add no hours, but their runs count.
    ShiftSpecificData cancelled = shiftOf("2026-06-04T08:00", "2026-06-04T16:00");
    cancelled.isCancelled = true;
    cancelled.trainRuns = {runOf("9", 0, 10)};

    MonatsRechnung rechnung(2026, 6, nullptr);
    auto days = dayOf("20260603", {shift});
    auto second = dayOf("20260604", {cancelled});
    days.push_back(std::move(second.front()));
    rechnung.konto(QStringLiteral("u1"), kAnna, {}, days);
    // The same driver, train and day as a roster run: not counted again.
    QList<dispatch::TrainRun> planned{plannerRun("Anna Berg", "3", "2026-06-03T09:00", "2026-06-03T11:00")};
    rechnung.planerFahrten(planned);
    const VeylStatistik result = rechnung.ergebnis(false);

    EXPECT_EQ(result.figures.runCount, 4);
    EXPECT_DOUBLE_EQ(result.figures.totalKm, 0 + 10000 + 120.5 + 10);
    EXPECT_DOUBLE_EQ(result.figures.locoStats.value(QStringLiteral("185 123")).km, 120.5);
    EXPECT_EQ(result.figures.routeCounts.value(QStringLiteral("Basel → Mannheim")), 1);
    EXPECT_EQ(result.figures.customerRuns.value(QStringLiteral("RailCargo")), 1);
    EXPECT_DOUBLE_EQ(result.figures.totalHours, 8.0);
    EXPECT_EQ(result.figures.workDays, 1);
    EXPECT_EQ(result.figures.driverStats.value(kAnna).runs, 4);
}

TEST(MonatsStatistikTest, planner_runs_of_the_month)
{
    dispatch::TrainRun estimated = plannerRun("Ben", "100", "2026-06-10T10:00", "2026-06-10T12:30");
    estimated.partnerId = QStringLiteral("Nordbahn");
    estimated.locoId = QStringLiteral("193 001");
    estimated.startMileage = 0;
    estimated.endMileage = 300;
    dispatch::TrainRun cancelled = plannerRun("Ben", "101", "2026-06-11T10:00", "2026-06-11T12:00");
    cancelled.status = dispatch::TrainRunStatus::cancelled;
    cancelled.startMileage = 0;
    cancelled.endMileage = 300;
    dispatch::TrainRun unnamed = plannerRun("", "102", "2026-06-12T23:00", "2026-06-12T01:00");
    dispatch::TrainRun nextMonth = plannerRun("Ben", "103", "2026-07-01T00:00", "2026-07-01T02:00");
    dispatch::TrainRun duplicate = plannerRun("Ben", "100", "2026-06-10T18:00", "2026-06-10T19:00");

    MonatsRechnung rechnung(2026, 6, nullptr);
    rechnung.planerFahrten({nextMonth, duplicate, cancelled, unnamed, estimated});
    const VeylStatistik result = rechnung.ergebnis(false);

    EXPECT_EQ(result.figures.runCount, 2);
    EXPECT_DOUBLE_EQ(result.figures.totalKm, 300);
    EXPECT_DOUBLE_EQ(result.figures.totalHours, 2.5 + 2.0);
    EXPECT_DOUBLE_EQ(result.figures.customerRevenue.value(QStringLiteral("Nordbahn")), 2.5 * 55.0);
    EXPECT_EQ(result.figures.customerRuns.value(QStringLiteral("Nordbahn")), 1);
    EXPECT_DOUBLE_EQ(result.figures.locoStats.value(QStringLiteral("193 001")).hours, 2.5);
    EXPECT_TRUE(result.figures.driverStats.contains(QStringLiteral("Unbekannt")));
    EXPECT_EQ(result.estimate.estimatedRuns(), 2);
    EXPECT_DOUBLE_EQ(result.estimate.withoutCustomerEur(), 110.0);
}

// A billing month that covers the customer "Nordbahn" and has billed train
// 200 of u1 on 5 June.
class FakeAbrechnungsMonat final : public AbrechnungsMonat {
public:
    std::optional<QString> kundeFuerSchicht(const ShiftSpecificData& shift, const QString&,
                                            const QString&) const override
    {
        if (shift.evuCustomer == QStringLiteral("Nordbahn"))
            return shift.evuCustomer;
        return std::nullopt;
    }
    std::optional<QString> kundeFuerZugfahrt(const dispatch::TrainRun& run) const override
    {
        if (run.partnerId == QStringLiteral("Nordbahn"))
            return run.partnerId;
        return std::nullopt;
    }
    QList<AbgerechneterPosten> posten() const override
    {
        return {{QStringLiteral("train_dispo"), QStringLiteral("u1"), QStringLiteral(" 200 "), QDate(2026, 6, 5)},
                {QStringLiteral("manual"), QStringLiteral("u1"), QStringLiteral("300"), QDate(2026, 6, 6)}};
    }
    AbrechnungsStatistik statistik() const override
    {
        AbrechnungsStatistik s;
        s.hours = 20;
        s.revenue = 1500;
        s.customers = {{{}, QStringLiteral("Nordbahn"), 20, 1400, {}}, {{}, QStringLiteral("Leer"), 0, 0, {}}};
        s.workers = {{QStringLiteral("u1"), QStringLiteral("A. Berg"), 20, 1400, {{QStringLiteral("Nordbahn"), 1400}}},
                     {QStringLiteral("_invoiceExtras"), QStringLiteral("Extras"), 0, 100, {}},
                     {QStringLiteral("u9"), QStringLiteral("Nobody"), 0, 0, {}}};
        return s;
    }
    std::optional<QString> anzeigeName(const QString& uid) const override
    {
        if (uid == QStringLiteral("u1"))
            return kAnna;
        return std::nullopt;
    }
};

TEST(MonatsStatistikTest, billing_month_prices_what_it_covers)
{
    const FakeAbrechnungsMonat billing;
    ShiftSpecificData byPriceList = shiftOf("2026-06-04T08:00", "2026-06-04T16:00");
    byPriceList.evuCustomer = QStringLiteral("Nordbahn");
    ShiftSpecificData byBilledRun = shiftOf("2026-06-05T08:00", "2026-06-05T16:00");
    byBilledRun.trainRuns = {runOf("200")};
    ShiftSpecificData open = shiftOf("2026-06-06T08:00", "2026-06-06T10:00");
    open.trainRuns = {runOf("300")};
    auto days = dayOf("20260604", {byPriceList});
    days.push_back(std::move(dayOf("20260605", {byBilledRun}).front()));
    days.push_back(std::move(dayOf("20260606", {open}).front()));

    MonatsRechnung rechnung(2026, 6, &billing);
    rechnung.konto(QStringLiteral("u1"), kAnna, {}, days);
    dispatch::TrainRun matched = plannerRun("Ben", "500", "2026-06-10T10:00", "2026-06-10T12:00");
    matched.partnerId = QStringLiteral("Nordbahn");
    rechnung.planerFahrten({matched});
    const VeylStatistik result = rechnung.ergebnis(true);

    EXPECT_EQ(result.estimate.cause(), RevenueEstimateCause::customersWithoutPriceList);
    EXPECT_EQ(result.estimate.estimatedShifts(), 1);
    EXPECT_EQ(result.estimate.estimatedRuns(), 0);
    EXPECT_DOUBLE_EQ(result.estimate.withoutCustomerEur(), 110.0);
    EXPECT_DOUBLE_EQ(result.figures.totalHours, 2 + 20);
    EXPECT_DOUBLE_EQ(result.figures.totalRevenue, 110 + 1500);
    EXPECT_DOUBLE_EQ(result.figures.customerRevenue.value(QStringLiteral("Nordbahn")), 1400);
    EXPECT_FALSE(result.figures.customerRevenue.contains(QStringLiteral("Leer")));
    EXPECT_EQ(result.figures.customerRuns.value(QStringLiteral("Nordbahn")), 1);
    const DriverBucket anna = result.figures.driverStats.value(kAnna);
    EXPECT_DOUBLE_EQ(anna.hours, 2 + 20);
    EXPECT_DOUBLE_EQ(anna.customers.value(QStringLiteral("Nordbahn")), 1400);
    EXPECT_FALSE(result.figures.driverStats.contains(QStringLiteral("Extras")));
    EXPECT_FALSE(result.figures.driverStats.contains(QStringLiteral("Nobody")));
    EXPECT_TRUE(result.mayOpenPriceLists);
}

TEST(MonatsStatistikTest, figures_have_the_thirteen_keys_in_order)
{
    MonatsRechnung rechnung(2026, 6, nullptr);
    const VeylMap figures = rechnung.ergebnis(false).figures.toFigures();
    EXPECT_EQ(figures.keys(), (QStringList{"totalKm", "totalHours", "totalRevenue", "totalNightHours",
                                           "totalSundayHours", "runCount", "workDays", "driverStats", "locoStats",
                                           "customerRevenue", "customerRuns", "routeCounts", "serviceTypeCounts"}));
}

TEST(MonatsStatistikTest, trend_of_january_starts_in_august)
{
    const QList<QDate> months = trendMonate(QDate(2026, 1, 17));
    EXPECT_EQ(months, (QList<QDate>{QDate(2025, 8, 1), QDate(2025, 9, 1), QDate(2025, 10, 1), QDate(2025, 11, 1),
                                    QDate(2025, 12, 1), QDate(2026, 1, 1)}));
}

} // namespace
} // namespace monats_statistik_test
