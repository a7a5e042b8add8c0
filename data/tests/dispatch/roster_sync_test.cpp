#include "dispatch/roster_sync.h"
#include "dispatch/train_run.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using namespace veyl::day_document;

namespace roster_sync_test {
namespace {

using veyl::testing::PrintTo;

DateTime at(int d, int h, int mi = 0)
{
    return DateTime::local(2026, 6, d, h, mi);
}

TrainRun planned(const char* number, DateTime departure, DateTime arrival)
{
    TrainRun run;
    run.id = QStringLiteral("r1");
    run.trainNumber = QString::fromUtf8(number);
    run.partnerId = QStringLiteral("Partner");
    run.startStation = QStringLiteral("MH");
    run.endStation = QStringLiteral("KA");
    run.scheduledDeparture = departure;
    run.scheduledArrival = arrival;
    run.locoId = QStringLiteral("185 123");
    run.driverId = QStringLiteral("u1");
    return run;
}

struct KeyCase {
    const char* name;
    const char* text;
    bool valid;
};

constexpr KeyCase kKeyCases[] = {
    {"plain", "u1/20260301", true},
    {"blanks_around", "  u1/20260301 ", true},
    {"leap_day_in_a_leap_year", "u1/20240229", true},
    {"leap_day_in_a_common_year", "u1/20250229", false},
    {"three_parts", "u1/x/20260301", false},
    {"empty_first_part", "/20260301", false},
    {"seven_digits", "u1/2026031", false},
    {"no_slash", "u1", false},
};

class ReportKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReportKeyTest, accepted_keys)
{
    const KeyCase& c = GetParam();
    const auto parsed = RosterSync::berichtAus(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.has_value(), c.valid);
    if (parsed) {
        EXPECT_EQ(parsed->second, QStringLiteral("u1"));
        EXPECT_EQ(RosterSync::berichtKennung(QStringLiteral(" u1 "), parsed->first), QString::fromUtf8(c.text).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ReportKeyTest, ::testing::ValuesIn(kKeyCases), veyl::testing::RowName());

TEST(RosterSyncTest, report_key_of_none)
{
    EXPECT_FALSE(RosterSync::berichtAus(std::nullopt));
}

TEST(RosterSyncTest, a_new_day_gets_one_planned_shift)
{
    TrainRun run = planned("4711", at(3, 6), at(3, 9));
    run.status = TrainRunStatus::cancelled;
    const DayData day = RosterSync::withDriverRun(std::nullopt, run);
    EXPECT_EQ(day.date, QStringLiteral("20260603"));
    EXPECT_EQ(day.locationName.text(), QStringLiteral("MH"));
    ASSERT_EQ(day.shifts.size(), 1u);
    EXPECT_EQ(day.shifts[0].scheduleStartTime, at(3, 5, 30));
    EXPECT_EQ(day.shifts[0].scheduleEndTime, at(3, 9, 30));
    EXPECT_EQ(day.shifts[0].clientName.text(), QStringLiteral("Partner"));
    ASSERT_EQ(day.shifts[0].trainRuns.size(), 1u);
    const TrainRunEntry& entry = day.shifts[0].trainRuns[0];
    EXPECT_EQ(entry.serviceType, ServiceType::ausfall);
    EXPECT_EQ(entry.locoNumber, QStringLiteral("185 123"));
    EXPECT_EQ(entry.plannedArrivalTime, at(3, 9));
    EXPECT_FALSE(entry.trainRunId);
}

TEST(RosterSyncTest, a_day_off_becomes_a_working_day_for_the_driver_only)
{
    const DayData off(DayData::Args{.dayStatus = DayStatus::frei});
    const TrainRun run = planned("4711", at(3, 6), at(3, 9));
    EXPECT_EQ(RosterSync::withDriverRun(off, run).dayStatus, DayStatus::none);
    const auto [prepared, added] = RosterSync::withKastelorPreparation(off, run);
    EXPECT_TRUE(added);
    EXPECT_EQ(prepared.dayStatus, DayStatus::frei);
    EXPECT_EQ(RosterSync::withKastelorPreparation(std::nullopt, run).first.shifts.size(), 1u) << "only the preparation";
    const ShiftSpecificData& shift = prepared.shifts.back();
    EXPECT_EQ(shift.activity.text(), QStringLiteral("Wagenuntersuchung / Vorbereitung"));
    EXPECT_EQ(shift.remarks.text(), QStringLiteral("Vorbereitung für Zug 4711"));
    EXPECT_EQ(shift.scheduleStartTime, at(3, 4));
    EXPECT_EQ(shift.scheduleEndTime, at(3, 6));
    EXPECT_TRUE(RosterSync::isUntouchedPreparation(shift, QStringLiteral("4711")));
}

TEST(RosterSyncTest, matching_entry_keeps_its_shift_and_what_was_recorded)
{
    ShiftSpecificData first;
    first.scheduleStartTime = at(3, 4);
    first.scheduleEndTime = at(3, 5);
    ShiftSpecificData second;
    second.trainRuns.push_back(TrainRunEntry{.trainNumber = "4711",
                                             .locoNumber = "218 001",
                                             .departureTime = at(3, 6, 10),
                                             .departureLocation = "old",
                                             .takeoverTime = at(3, 5, 50),
                                             .startMileage = 12.5,
                                             .trainRunId = QStringLiteral("link")});
    const DayData stored(DayData::Args{.initialShifts = {first, second}});

    const DayData day = RosterSync::withDriverRun(stored, planned("4711", at(3, 6), at(3, 9)));
    ASSERT_EQ(day.shifts.size(), 2u);
    EXPECT_TRUE(day.shifts[0].trainRuns.empty());
    EXPECT_EQ(day.shifts[0].scheduleStartTime, at(3, 4));
    ASSERT_EQ(day.shifts[1].trainRuns.size(), 1u);
    const TrainRunEntry& entry = day.shifts[1].trainRuns[0];
    EXPECT_EQ(entry.departureLocation, QStringLiteral("MH"));
    EXPECT_EQ(entry.plannedArrivalTime, at(3, 9));
    EXPECT_EQ(entry.arrivalTime, at(3, 9)) << "filled where nothing was recorded";
    EXPECT_EQ(entry.departureTime, at(3, 6, 10));
    EXPECT_EQ(entry.locoNumber, QStringLiteral("218 001"));
    EXPECT_EQ(entry.takeoverTime, at(3, 5, 50));
    EXPECT_EQ(entry.startMileage, 12.5);
    EXPECT_EQ(entry.trainRunId, QStringLiteral("link"));

    // Saved twice: still one entry, and the second save changes nothing.
    const DayData again = RosterSync::withDriverRun(day, planned("4711", at(3, 6), at(3, 9)));
    EXPECT_EQ(again.shifts[1].trainRuns.size(), 1u);
    EXPECT_FALSE(RosterSync::differs(day, again));
    EXPECT_TRUE(RosterSync::differs(stored, day));
}

TEST(RosterSyncTest, hotel_details_and_wrong_kinds)
{
    TrainRun run = planned("4711", at(3, 22), at(4, 5));
    run.hotelDetails = VeylMap{{QStringLiteral("name"), QStringLiteral("Hotel A")},
                               {QStringLiteral("arrivalDate"), QStringLiteral("20260603")}};
    DayData stored(DayData::Args{.hotelPhone = QStringLiteral("0621")});
    const DayData day = RosterSync::withDriverRun(stored, run);
    EXPECT_EQ(day.hotelName.text(), QStringLiteral("Hotel A"));
    EXPECT_EQ(day.hotelPhone.text(), QStringLiteral("0621"));
    EXPECT_EQ(day.arrivalDate.text(), QStringLiteral("20260603"));
    // A night run lands only on its departure day.
    EXPECT_EQ(RosterSync::withDriverRun(std::nullopt, run).date, QStringLiteral("20260603"));

    run.hotelDetails = VeylMap{{QStringLiteral("phone"), qint64(621)}};
    EXPECT_THROW(RosterSync::withDriverRun(stored, run), FieldTypeError);
}

TEST(RosterSyncTest, preparation_is_found_by_whole_train_number)
{
    ShiftSpecificData other;
    other.activity.setText(QStringLiteral("Wagenuntersuchung"));
    other.remarks.setText(QStringLiteral("Vorbereitung für Zug 1234"));
    const DayData stored(DayData::Args{.initialShifts = {other}});
    EXPECT_TRUE(RosterSync::withKastelorPreparation(stored, planned("123", at(3, 6), at(3, 9))).second);
    EXPECT_FALSE(RosterSync::withKastelorPreparation(stored, planned("1234", at(3, 6), at(3, 9))).second);

    ShiftSpecificData touched = RosterSync::withKastelorPreparation(std::nullopt, planned("9", at(3, 6), at(3, 9)))
                                    .first.shifts.back();
    touched.startTime = at(3, 4, 5);
    EXPECT_FALSE(RosterSync::isUntouchedPreparation(touched, QStringLiteral("9")));
}

TEST(RosterSyncTest, removal_counts_entries)
{
    ShiftSpecificData shift;
    shift.trainRuns = {TrainRunEntry{.trainNumber = "4711"}, TrainRunEntry{.trainNumber = "47110"},
                       TrainRunEntry{.trainNumber = "4711"}};
    DayData day(DayData::Args{.initialShifts = {shift}});
    EXPECT_EQ(RosterSync::removeRun(day, QStringLiteral("815")), 0);
    EXPECT_EQ(RosterSync::removeRun(day, QStringLiteral("4711")), 2);
    ASSERT_EQ(day.shifts[0].trainRuns.size(), 1u);
    EXPECT_EQ(day.shifts[0].trainRuns[0].trainNumber, QStringLiteral("47110"));
}

VeylValue shiftsWith(std::initializer_list<VeylMap> entries)
{
    VeylList runs;
    for (const VeylMap& entry : entries)
        runs.emplace_back(entry);
    return VeylValue(VeylList{VeylValue(QStringLiteral("odd")),
                              VeylValue(VeylMap{{QStringLiteral("trainRuns"), std::move(runs)}})});
}

TEST(RosterSyncTest, report_link_takes_one_entry)
{
    const VeylMap unlinked{{QStringLiteral("trainNumber"), QStringLiteral(" 4711 ")}};
    const VeylMap other{{QStringLiteral("trainNumber"), QStringLiteral("4711")}, {QStringLiteral("trainRunId"), QStringLiteral("r9")}};
    const VeylValue shifts = shiftsWith({other, unlinked, unlinked});

    const auto linked = RosterSync::linkReport(shifts, QStringLiteral("4711"), QStringLiteral("r1"));
    ASSERT_TRUE(linked);
    const VeylList& runs = (*linked)[1].toMap().value(u"trainRuns").toList();
    EXPECT_EQ(runs[0].toMap().value(u"trainRunId"), VeylValue(QStringLiteral("r9")));
    EXPECT_EQ(runs[1].toMap().value(u"trainRunId"), VeylValue(QStringLiteral("r1")));
    EXPECT_FALSE(runs[2].toMap().contains(u"trainRunId"));
    EXPECT_EQ((*linked)[0], VeylValue(QStringLiteral("odd")));

    // Linked again: nothing to write, and the second entry stays free.
    EXPECT_FALSE(RosterSync::linkReport(VeylValue(*linked), QStringLiteral("4711"), QStringLiteral("r1")));

    const auto unlinkedAgain = RosterSync::linkReport(VeylValue(*linked), QStringLiteral("4711"), QStringLiteral("r1"), false);
    ASSERT_TRUE(unlinkedAgain);
    EXPECT_EQ(VeylValue(*unlinkedAgain), shifts);
    EXPECT_FALSE(RosterSync::linkReport(shifts, QStringLiteral("4711"), QStringLiteral("r1"), false));
    EXPECT_FALSE(RosterSync::linkReport(VeylValue(QStringLiteral("x")), QStringLiteral("4711"), QStringLiteral("r1")));
}

TEST(RosterSyncTest, messages)
{
    const TrainRun run = planned("4711", at(3, 6), at(3, 9));
    EXPECT_EQ(RosterSync::driverMessage(run), QStringLiteral("Deine Planung für den 03.06. wurde aktualisiert (Zug 4711)."));
    EXPECT_EQ(RosterSync::kastelorMessage(run), QStringLiteral("Du wurdest als Kastelor für Zug 4711 am 03.06. eingeteilt."));
    EXPECT_EQ(RosterSync::removalMessage(QStringLiteral("4711"), at(3, 6)),
              QStringLiteral("Die Fahrt 4711 am 03.06. wurde aus deinem Plan entfernt."));
}

TEST(RosterSyncTest, a_run_remark_is_a_line_of_its_own_in_the_day_remark)
{
    struct Fall {
        const char* tag;
        const char* zug;
        const char* bemerkung;
        const char* ergebnis;
    };
    for (const Fall& f : {
             Fall{"", "4711", "Lok tanken", "Zug 4711: Lok tanken"},
             Fall{"Schlüssel im Büro", "4711", "Lok tanken", "Schlüssel im Büro\nZug 4711: Lok tanken"},
             Fall{"Schlüssel im Büro\nZug 4711: alt", "4711", "neu", "Schlüssel im Büro\nZug 4711: neu"},
             Fall{"Zug 47110: andere", "4711", "neu", "Zug 47110: andere\nZug 4711: neu"},
             Fall{"Büro", "4711", "zwei\nZeilen", "Büro\nZug 4711: zwei Zeilen"},
         }) {
        EXPECT_EQ(RosterSync::withRunRemark(QString::fromUtf8(f.tag), QString::fromUtf8(f.zug),
                                            QString::fromUtf8(f.bemerkung)),
                  QString::fromUtf8(f.ergebnis))
            << f.tag;
    }
}

} // namespace
} // namespace roster_sync_test
