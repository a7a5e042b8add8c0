// Change marks from the dispatcher's revision stamps, and the plan
// protection of an employee's write.
#include "roster/daily_entry_repository.h"

#include "document/veyl_document.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::roster::roster_change_mark_test {
namespace {

VeylDocument day(const VeylMap& data, const char* id = "20260305")
{
    return VeylDocument(QStringLiteral("users/u1/dailyEntries"), QString::fromLatin1(id), data);
}

VeylMap entry(VeylValue revision, VeylList changes, bool truncated = false)
{
    VeylMap map{{QStringLiteral("revision"), std::move(revision)}, {QStringLiteral("changes"), std::move(changes)}};
    if (truncated)
        map.insert(QStringLiteral("truncated"), true);
    return map;
}

VeylMap change(const char* field, std::optional<int> shift, const char* before, const char* after)
{
    VeylMap map{{QStringLiteral("field"), field}};
    if (shift)
        map.insert(QStringLiteral("shift"), *shift);
    if (before)
        map.insert(QStringLiteral("before"), before);
    if (after)
        map.insert(QStringLiteral("after"), after);
    return map;
}

TEST(RosterChangeMarkTest, no_mark_without_a_whole_revision_of_at_least_one)
{
    for (const VeylValue& revision : {VeylValue(0), VeylValue(2.5), VeylValue(), VeylValue("3"), VeylValue(-1)})
        EXPECT_FALSE(DailyEntryRepository::changeMarkOf(day({{QStringLiteral("dispoRevision"), revision}})));
    EXPECT_EQ(DailyEntryRepository::changeMarkOf(day({{QStringLiteral("dispoRevision"), 2.0}}))->dispoRevision, 2);
}

TEST(RosterChangeMarkTest, the_day_key_comes_from_date_else_the_id_and_must_be_a_real_day)
{
    const auto mark = DailyEntryRepository::changeMarkOf(
        day({{QStringLiteral("dispoRevision"), 1}, {QStringLiteral("date"), " 20260306 "}}));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->dayKey, QStringLiteral("20260306"));
    EXPECT_EQ(mark->toString(), QStringLiteral("RosterChangeMark(20260306, r1)"));
    EXPECT_EQ(mark->day(), DateTime::local(2026, 3, 6));
    EXPECT_FALSE(DailyEntryRepository::changeMarkOf(day({{QStringLiteral("dispoRevision"), 1}}, "20260230")));
}

TEST(RosterChangeMarkTest, history_keeps_the_first_entry_per_revision_up_to_the_days_revision_in_order)
{
    const VeylList history{
        entry(2, {change("start", 1, "06:00", "07:00")}),
        entry(1, {change("dayStatus", std::nullopt, "frei", "none")}),
        entry(2, {change("end", 1, "14:00", "15:00")}),
        entry(4, {change("remarks", 1, "a", "b")}),
    };
    const auto mark = DailyEntryRepository::changeMarkOf(day({{QStringLiteral("dispoRevision"), 3},
                                                              {QStringLiteral("dispoChangeHistory"), history}}));
    ASSERT_TRUE(mark);
    ASSERT_EQ(mark->details.size(), 2);
    EXPECT_EQ(mark->details[0].revision, 1);
    EXPECT_EQ(mark->details[1].revision, 2);
    EXPECT_EQ(mark->details[1].changes,
              QList<RosterFieldChange>({{RosterChangeField::start, 1, QStringLiteral("06:00"), QStringLiteral("07:00")}}));
    EXPECT_FALSE(mark->incomplete);
}

struct ChangeCase {
    const char* name;
    VeylMap change;
    bool kept;
    bool truncated;
};

class RosterChangeMarkChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RosterChangeMarkChangeTest, reads_one_change)
{
    const auto mark = DailyEntryRepository::changeMarkOf(
        day({{QStringLiteral("dispoRevision"), 1},
             {QStringLiteral("dispoChangeHistory"), VeylList{entry(1, {GetParam().change})}}}));
    ASSERT_TRUE(mark);
    ASSERT_EQ(mark->details.size(), 1);
    EXPECT_EQ(mark->details[0].changes.size(), GetParam().kept ? 1 : 0);
    EXPECT_EQ(mark->details[0].truncated, GetParam().truncated);
}

const ChangeCase kChanges[] = {
    {"start_of_a_shift", change("start", 1, "06:00", "07:00"), true, false},
    {"unchanged_value_is_skipped_without_truncation", change("start", 1, "06:00", "06:00"), false, false},
    {"day_status_naming_a_shift_truncates", change("dayStatus", 1, "frei", "none"), false, true},
    {"start_without_a_shift_truncates", change("start", std::nullopt, "06:00", "07:00"), false, true},
    {"unknown_field_truncates", change("shoeSize", 1, "a", "b"), false, true},
    {"shift_zero_truncates", change("start", 0, "a", "b"), false, true},
    {"added_value_is_kept", change("remarks", 2, nullptr, "neu"), true, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, RosterChangeMarkChangeTest, ::testing::ValuesIn(kChanges), veyl::testing::RowName());

TEST(RosterChangeMarkTest, an_entry_marked_truncated_stays_truncated)
{
    const auto mark = DailyEntryRepository::changeMarkOf(
        day({{QStringLiteral("dispoRevision"), 1},
             {QStringLiteral("dispoChangeHistory"), VeylList{entry(1, {change("end", 1, "a", "b")}, true)}}}));
    EXPECT_TRUE(mark->details[0].truncated);
}

// --- Plan protection ---------------------------------------------------------

VeylMap shift(const char* start, const char* actual)
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), start},
                   {QStringLiteral("locationName"), QStringLiteral("Ort ") + QString::fromLatin1(start)},
                   {QStringLiteral("actualStartTime"), actual}};
}

const RosterEditPolicy kOwnShifts = RosterEditPolicy::of({RosterEditMode::withReason});

TEST(PlanProtectionTest, a_dispatcher_day_keeps_its_shift_count_and_plan_fields)
{
    const VeylMap stored{{QStringLiteral("dispoRevision"), 2},
                         {QStringLiteral("shifts"), VeylList{shift("06:00", "a"), shift("14:00", "b")}}};
    const VeylMap data{{QStringLiteral("shifts"), VeylList{shift("07:00", "x"), shift("15:00", "y"), shift("22:00", "z")}},
                       {QStringLiteral("remarksOwn"), "n"}};
    const VeylMap kept = DailyEntryRepository::planGeschuetzt(data, stored, kOwnShifts);
    const VeylList& shifts = kept.value(QStringLiteral("shifts")).toList();
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[0].toMap().value(QStringLiteral("scheduleStartTime")), VeylValue("06:00"));
    EXPECT_EQ(shifts[0].toMap().value(QStringLiteral("locationName")), VeylValue("Ort 06:00"));
    EXPECT_EQ(shifts[0].toMap().value(QStringLiteral("actualStartTime")), VeylValue("x"));
    EXPECT_EQ(shifts[1].toMap().value(QStringLiteral("actualStartTime")), VeylValue("y"));
    EXPECT_EQ(kept.value(QStringLiteral("remarksOwn")), VeylValue("n"));
}

TEST(PlanProtectionTest, a_stored_day_without_shifts_writes_an_empty_list)
{
    const VeylMap stored{{QStringLiteral("dispoRevision"), 1}};
    const VeylMap data{{QStringLiteral("shifts"), VeylList{shift("07:00", "x")}}};
    EXPECT_TRUE(DailyEntryRepository::planGeschuetzt(data, stored, kOwnShifts)
                    .value(QStringLiteral("shifts"))
                    .toList()
                    .empty());
}

TEST(PlanProtectionTest, free_days_and_data_without_shifts_stay_as_given)
{
    const VeylMap data{{QStringLiteral("shifts"), VeylList{shift("07:00", "x"), shift("15:00", "y")}}};
    EXPECT_EQ(DailyEntryRepository::planGeschuetzt(data, VeylMap{{QStringLiteral("shifts"), VeylList{}}}, kOwnShifts),
              data);
    EXPECT_EQ(DailyEntryRepository::planGeschuetzt(data, std::nullopt, kOwnShifts), data);
    const VeylMap noShifts{{QStringLiteral("dayStatus"), "frei"}};
    EXPECT_EQ(DailyEntryRepository::planGeschuetzt(noShifts, VeylMap{{QStringLiteral("dispoRevision"), 3}}, kOwnShifts),
              noShifts);
    // The locked mode protects days the dispatcher never planned, too.
    const RosterEditPolicy locked = RosterEditPolicy::of({RosterEditMode::locked});
    EXPECT_TRUE(DailyEntryRepository::planGeschuetzt(data, std::nullopt, locked)
                    .value(QStringLiteral("shifts"))
                    .toList()
                    .empty());
}

TEST(DailyEntryFieldsTest, billing_or_confirmation_data_is_present_unless_null_blank_or_empty)
{
    EXPECT_FALSE(DailyEntryFields::carriesBillingOrConfirmation({}));
    EXPECT_FALSE(DailyEntryFields::carriesBillingOrConfirmation({{QStringLiteral("expenses"), VeylList{}},
                                                                 {QStringLiteral("vmaDetails"), VeylMap{}},
                                                                 {QStringLiteral("attachments"), "  "},
                                                                 {QStringLiteral("viewedByDriverAt"), VeylValue()},
                                                                 {QStringLiteral("isAcknowledged"), false}}));
    EXPECT_TRUE(DailyEntryFields::carriesBillingOrConfirmation({{QStringLiteral("expenses"), VeylList{VeylMap{}}}}));
    EXPECT_TRUE(DailyEntryFields::carriesBillingOrConfirmation(
        {{QStringLiteral("confirmedByDriverAt"), DateTime::local(2026, 3, 5)}}));
    EXPECT_TRUE(DailyEntryFields::carriesBillingOrConfirmation({{QStringLiteral("isAcknowledged"), true}}));
    EXPECT_TRUE(DailyEntryFields::carriesBillingOrConfirmation({{QStringLiteral("vmaDetails"), 0}}));
}

} // namespace
} // namespace veyl::roster::roster_change_mark_test
