#include "roster_day_rules/day_validation.h"

#include "case_name.h"
#include "roster_day_test_support.h"

#include <gtest/gtest.h>

namespace veyl::roster {
namespace {

using namespace test;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;

TrainRunEntry run(const QString& number, std::optional<DateTime> from, std::optional<DateTime> to,
                  const QString& loco = {}, std::optional<QString> evu = QStringLiteral("EVU"))
{
    TrainRunEntry r;
    r.trainNumber = number;
    r.departureTime = from;
    r.arrivalTime = to;
    r.locoNumber = loco;
    r.evuCustomer = evu;
    return r;
}

ShiftSpecificData withPause(ShiftSpecificData shift, const DateTime& from, const DateTime& to)
{
    shift.pauseEntries.push_back(PauseEntry{from, to, {}});
    return shift;
}

const QString kWarn9 = QStringLiteral("\u26A0\uFE0F ArbZG: Bei >9h Dienst sind 45 Min. Pause vorgeschrieben (aktuell: ");
const QString kWarn6 = QStringLiteral("\u26A0\uFE0F ArbZG: Bei >6h Dienst sind 30 Min. Pause vorgeschrieben (aktuell: ");
const QString kDocumented = QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.");

struct BreakCase {
    const char* name;
    DayData (*day)();
    QStringList expected;
};

const BreakCase kBreakCases[] = {
    {"nine_hours_with_thirty_minutes",
     [] { return dayOf({withPause(worked(t(6), t(15)), t(12), t(12, 30))}); },
     {kWarn9 + QStringLiteral("30 Min.)")}},
    {"one_minute_under_nine_hours", [] { return dayOf({withPause(worked(t(6), t(14, 59)), t(12), t(12, 30))}); },
     {}},
    {"six_hours_without_break", [] { return dayOf({worked(t(6), t(12))}); }, {kWarn6 + QStringLiteral("0 Min.)")}},
    {"under_six_hours", [] { return dayOf({worked(t(6), t(11, 59))}); }, {}},
    {"stamps_read_in_pairs_odd_last_ignored",
     [] {
         ShiftSpecificData s = worked(t(6), t(12));
         s.pauseTimes = {t(9), t(9, 20), t(11)};
         return dayOf({s});
     },
     {kWarn6 + QStringLiteral("20 Min.)")}},
    {"entry_and_stamps_of_one_break_count_once",
     [] {
         ShiftSpecificData s = withPause(worked(t(6), t(15)), t(12), t(12, 30));
         s.pauseTimes = {t(12), t(12, 30)};
         return dayOf({s});
     },
     {kWarn9 + QStringLiteral("30 Min.)")}},
    {"breaks_of_two_shifts_add_up",
     [] {
         return dayOf({withPause(worked(t(5), t(10)), t(7), t(7, 20)),
                        withPause(worked(t(11), t(16)), t(13), t(13, 25))});
     },
     {}},
    {"night_shift_counts_eight_hours", [] { return dayOf({worked(t(22), t(6))}); },
     {kWarn6 + QStringLiteral("0 Min.)")}},
    {"break_over_midnight_counts", [] { return dayOf({withPause(worked(t(20), t(6)), t(23, 50), t(0, 25))}); },
     {kWarn9 + QStringLiteral("35 Min.)")}},
    {"cancelled_shift_leaves_the_break_rule",
     [] {
         ShiftSpecificData s = worked(t(6), t(15));
         s.isCancelled = true;
         return dayOf({s});
     },
     {}},
    {"acknowledged_long_day_with_35_minutes",
     [] {
         DayData d = dayOf({withPause(worked(t(6), t(15, 30)), t(12), t(12, 35))});
         d.isPauseViolationAcknowledged = true;
         return d;
     },
     {}},
    {"acknowledged_day_with_20_minutes",
     [] {
         DayData d = dayOf({withPause(worked(t(6), t(15, 30)), t(12), t(12, 20))});
         d.isPauseViolationAcknowledged = true;
         return d;
     },
     {kDocumented}},
};

class DayValidationBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(DayValidationBreakTest, break_rule)
{
    EXPECT_EQ(validateDay(GetParam().day()).validationMessages, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, DayValidationBreakTest, ::testing::ValuesIn(kBreakCases), veyl::testing::RowName());

TEST(DayValidationTest, customer_needed_as_soon_as_a_shift_has_a_time)
{
    ShiftSpecificData plannedOnly;
    plannedOnly.scheduleStartTime = t(6);
    ShiftSpecificData withCompany;
    withCompany.scheduleStartTime = t(6);
    withCompany.evuCustomer = QStringLiteral("RheinCargo");
    ShiftSpecificData blankClient;
    blankClient.startTime = t(7);
    blankClient.clientName = QStringLiteral("   ");
    blankClient.evuCustomer = QStringLiteral(" ");
    ShiftSpecificData noTimes;
    EXPECT_EQ(validateDay(dayOf({plannedOnly, withCompany, blankClient, noTimes})).validationMessages,
              (QStringList{QStringLiteral("Kunde/EVU fehlt für Schicht 1"), QStringLiteral("Kunde/EVU fehlt für Schicht 3")}));
}

TEST(DayValidationTest, train_runs_need_a_company_and_six_digit_locomotives)
{
    ShiftSpecificData first;
    first.trainRuns = {run(QStringLiteral("100"), none(), none(), QStringLiteral("1234567"))};
    ShiftSpecificData second;
    second.trainRuns = {run(QStringLiteral("200"), none(), none(), QStringLiteral("12 345")),
                        run(QStringLiteral("201"), none(), none(), {}, std::nullopt),
                        run(QStringLiteral("202"), none(), none(), QStringLiteral("123456"), QString())};
    EXPECT_EQ(validateDay(dayOf({first, second})).validationMessages,
              (QStringList{QStringLiteral("Loknummer 200 muss 6-stellig sein"),
                           QStringLiteral("EVU fehlt für Zugfahrt 2"), QStringLiteral("EVU fehlt für Zugfahrt 3")}));
}

TEST(DayValidationTest, night_shift_against_a_run_of_another_shift)
{
    ShiftSpecificData night = worked(t(22), t(6));
    night.pauseEntries = {PauseEntry{t(2), t(2, 30), {}}};
    ShiftSpecificData other;
    other.trainRuns = {run(QStringLiteral("4711"), t(23), t(1))};
    const DayValidation v = validateDay(dayOf({night, other}));
    EXPECT_EQ(v.overlapDetails,
              QStringList{QStringLiteral("Schicht 1 (22:00\u201306:00) \u2194 Zug 4711 (Schicht 2) (23:00\u201301:00): "
                                         "2h 00min Überschneidung von 23:00 bis 01:00")});
    EXPECT_EQ(v.overlapKeys, (QSet<QString>{QStringLiteral("shift_0"), QStringLiteral("run_1_0")}));
}

TEST(DayValidationTest, overlaps_of_shifts_runs_and_travel)
{
    ShiftSpecificData first = worked(t(6), t(12));
    first.serviceType = ServiceType::bereitschaft;
    first.trainRuns = {run({}, t(7), t(9))}; // inside its own shift
    first.travelAfter = TravelData{.type = TravelType::abreise, .startTime = t(11, 15), .endTime = t(12, 30)};
    ShiftSpecificData second = worked(t(12), t(18)); // touches shift 1
    second.travelBefore = TravelData{.type = TravelType::anreise, .startTime = t(11), .endTime = t(11, 30)};
    second.trainRuns = {run(QStringLiteral("88"), t(8), t(8, 45))}; // inside shift 1
    const DayValidation v = validateDay(dayOf({first, second}));
    EXPECT_EQ(v.overlapDetails,
              (QStringList{
                  QStringLiteral("Schicht 1 (Bereitschaft) (06:00\u201312:00) \u2194 Abreise nach Schicht 1 "
                                 "(11:15\u201312:30): 45 Min. Überschneidung von 11:15 bis 12:00"),
                  QStringLiteral("Schicht 1 (Bereitschaft) (06:00\u201312:00) \u2194 Anreise vor Schicht 2 "
                                 "(11:00\u201311:30): 30 Min. Überschneidung von 11:00 bis 11:30"),
                  QStringLiteral("Schicht 1 (Bereitschaft) (06:00\u201312:00) \u2194 Zug 88 (Schicht 2) "
                                 "(08:00\u201308:45): 45 Min. Überschneidung von 08:00 bis 08:45"),
                  QStringLiteral("Abreise nach Schicht 1 (11:15\u201312:30) \u2194 Anreise vor Schicht 2 "
                                 "(11:00\u201311:30): 15 Min. Überschneidung von 11:15 bis 11:30"),
                  QStringLiteral("Abreise nach Schicht 1 (11:15\u201312:30) \u2194 Schicht 2 (12:00\u201318:00): "
                                 "30 Min. Überschneidung von 12:00 bis 12:30"),
                  QStringLiteral("Zug #1 (Schicht 1) (07:00\u201309:00) \u2194 Zug 88 (Schicht 2) "
                                 "(08:00\u201308:45): 45 Min. Überschneidung von 08:00 bis 08:45"),
              }));
    EXPECT_EQ(v.overlapKeys.size(), 6);
}

TEST(DayValidationTest, a_night_across_the_spring_clock_change_ends_at_its_own_clock_time)
{
    // 29 to 30 March 2025: the clocks go forward at 02:00.
    const ShiftSpecificData night = worked(at(2025, 3, 29, 22), at(2025, 3, 29, 6));
    ShiftSpecificData other;
    other.trainRuns = {run(QStringLiteral("9"), at(2025, 3, 30, 5, 30), at(2025, 3, 30, 6, 30))};
    const DayValidation v = validateDay(dayOf({night, other}));
    EXPECT_EQ(v.overlapDetails,
              QStringList{QStringLiteral("Schicht 1 (22:00\u201306:00) \u2194 Zug 9 (Schicht 2) (05:30\u201306:30): "
                                         "30 Min. Überschneidung von 05:30 bis 06:00")});
    EXPECT_EQ(v.validationMessages, QStringList{kWarn6 + QStringLiteral("0 Min.)")}) << "seven hours of real time";
}

TEST(DayValidationTest, overlap_duration_texts)
{
    EXPECT_EQ(overlapDurationText(0), QStringLiteral("0 Min."));
    EXPECT_EQ(overlapDurationText(59), QStringLiteral("59 Min."));
    EXPECT_EQ(overlapDurationText(65), QStringLiteral("1h 05min"));
    EXPECT_EQ(overlapDurationText(600), QStringLiteral("10h 00min"));
}

} // namespace
} // namespace veyl::roster
