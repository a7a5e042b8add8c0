#include "roster/planned_train_run.h"
#include "roster/roster_day.h"
#include "roster/roster_edit_policy.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::roster;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct StatusCase {
    const char* name;
    const char* stored;
    RosterDayStatus expected;
};

constexpr StatusCase kStatusCases[] = {
    {"off_is_frei", "frei", RosterDayStatus::off},
    {"vacation_is_urlaub", "urlaub", RosterDayStatus::vacation},
    {"sick_is_krank", "krank", RosterDayStatus::sick},
    {"wish_off_is_wunschfrei", "wunschfrei", RosterDayStatus::wishOff},
    {"cancelled_is_storniert", "storniert", RosterDayStatus::cancelled},
    {"available_is_verfuegbar", "verfuegbar", RosterDayStatus::available},
    {"none_is_none", "none", RosterDayStatus::none},
    {"case_matters", "Urlaub", RosterDayStatus::none},
    {"value_name_is_no_code", "vacation", RosterDayStatus::none},
};

class RosterDayStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(RosterDayStatusTest, parses_stored_code)
{
    const StatusCase& c = GetParam();
    const RosterDayStatus parsed = parseRosterDayStatus(QString::fromLatin1(c.stored));
    EXPECT_EQ(parsed, c.expected);
    if (c.expected != RosterDayStatus::none) {
        EXPECT_EQ(code(parsed), QString::fromLatin1(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(codes, RosterDayStatusTest, ::testing::ValuesIn(kStatusCases), veyl::testing::RowName());

struct PolicyCase {
    const char* name;
    std::vector<RosterEditMode> modes;
    bool dispoDayLocked;
    bool ownShiftsAllowed;
};

const PolicyCase kPolicyCases[] = {
    {"no_mode_means_with_reason", {}, false, true},
    {"with_reason", {RosterEditMode::withReason}, false, true},
    {"self_entry", {RosterEditMode::selfEntry}, true, true},
    {"locked", {RosterEditMode::locked}, true, false},
    {"with_reason_and_self_entry", {RosterEditMode::withReason, RosterEditMode::selfEntry}, true, true},
    {"with_reason_and_locked", {RosterEditMode::withReason, RosterEditMode::locked}, true, false},
    {"duplicates_do_not_matter", {RosterEditMode::withReason, RosterEditMode::withReason}, false, true},
};

class RosterEditPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(RosterEditPolicyTest, combines_modes)
{
    const PolicyCase& c = GetParam();
    EXPECT_EQ(RosterEditPolicy::of(c.modes), (RosterEditPolicy{c.dispoDayLocked, c.ownShiftsAllowed}));
}

INSTANTIATE_TEST_SUITE_P(modes, RosterEditPolicyTest, ::testing::ValuesIn(kPolicyCases), veyl::testing::RowName());

} // namespace

TEST(RosterEditModeTest, unknown_codes_read_as_with_reason)
{
    EXPECT_EQ(parseRosterEditMode(QStringLiteral("selfEntry")), RosterEditMode::selfEntry);
    EXPECT_EQ(parseRosterEditMode(QStringLiteral("locked")), RosterEditMode::locked);
    EXPECT_EQ(parseRosterEditMode(QStringLiteral("LOCKED")), RosterEditMode::withReason);
    EXPECT_EQ(parseRosterEditMode(std::nullopt), RosterEditMode::withReason);
    EXPECT_EQ(parseRosterDayStatus(std::nullopt), RosterDayStatus::none);
}

TEST(RosterEditPolicyTest, dispatch_days_are_never_free)
{
    const auto policy = RosterEditPolicy::of({RosterEditMode::withReason});
    EXPECT_FALSE(policy.planFreeOn(true));
    EXPECT_TRUE(policy.planFreeOn(false));
    EXPECT_FALSE(RosterEditPolicy::of({RosterEditMode::locked}).planFreeOn(false));
    EXPECT_EQ(policy.toString(), QStringLiteral("RosterEditPolicy(dispoDayLocked: false, ownShiftsAllowed: true)"));
}

TEST(RosterDayRefTest, same_date_gives_the_same_reference)
{
    const RosterDayRef morning(QStringLiteral("u1"), DateTime::local(2024, 2, 29, 0, 0));
    const RosterDayRef night(QStringLiteral("u1"), DateTime::local(2024, 2, 29, 23, 59));
    EXPECT_EQ(morning, night);
    EXPECT_EQ(qHash(morning), qHash(night));
    EXPECT_EQ(morning.dayKey(), QStringLiteral("20240229"));
    EXPECT_EQ(night.day(), DateTime::local(2024, 2, 29));
    EXPECT_FALSE(morning == RosterDayRef(QStringLiteral("u2"), DateTime::local(2024, 2, 29)));
    EXPECT_EQ(morning.toString(), QStringLiteral("RosterDayRef(u1, 20240229)"));
}

TEST(RosterDayRefTest, day_is_read_in_the_instants_own_basis)
{
    // 23:30 UTC on the 29th is already 1 March in Berlin, but a UTC value
    // names the UTC date.
    EXPECT_EQ(RosterDayRef(QStringLiteral("u"), DateTime::utc(2024, 2, 29, 23, 30)).dayKey(), QStringLiteral("20240229"));
    EXPECT_EQ(RosterDayRef(QStringLiteral("u"), DateTime::utc(2024, 2, 29, 23, 30).toLocal()).dayKey(),
              QStringLiteral("20240301"));
    EXPECT_EQ(dayKeyOf(DateTime::utc(987, 1, 2)), QStringLiteral("09870102"));
}

TEST(RosterDayRefTest, refuses_malformed_user_ids)
{
    for (const QString& id : {QString(), QStringLiteral("a/b"), QStringLiteral("/")}) {
        try {
            (void)RosterDayRef(id, DateTime::local(2024, 1, 1));
            ADD_FAILURE() << "accepted " << id.toStdString();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.name(), QStringLiteral("userId"));
            EXPECT_EQ(e.message(), QStringLiteral("leer oder mit /"));
        }
    }
}

TEST(RosterRefusalTest, refusals_name_day_and_reason)
{
    const RosterDayRef ref(QStringLiteral("u1"), DateTime::local(2024, 3, 5));
    const RosterDayLocked locked(ref, RosterDayLockReason::monthLocked);
    EXPECT_EQ(locked.toString(), QStringLiteral("RosterDayLocked(u1, 20240305, monthLocked)"));
    EXPECT_EQ(locked.reason(), RosterDayLockReason::monthLocked);
    EXPECT_EQ(RosterDayNotRemovable(ref).toString(), QStringLiteral("RosterDayNotRemovable(u1, 20240305)"));
    EXPECT_THROW(throw RosterEditModeRejected(), StateError);
}

TEST(RosterDayWriteTest, merge_and_remove_are_distinct_writes)
{
    const RosterDayWrite merge = RosterDayMerge{VeylMap{{QStringLiteral("dayStatus"), QStringLiteral("frei")}}, true,
                                                QStringLiteral("Anna")};
    EXPECT_TRUE(std::holds_alternative<RosterDayMerge>(merge));
    EXPECT_TRUE(std::get<RosterDayMerge>(merge).dispositiv);
    EXPECT_FALSE(merge == RosterDayWrite(RosterDayRemove{}));
}

TEST(PlannedTrainRunTest, departure_day_key_and_identity)
{
    PlannedTrainRun run{.id = QStringLiteral("r1"), .trainNumber = QStringLiteral("47110"),
                        .scheduledDeparture = DateTime::local(2024, 2, 29, 23, 50)};
    EXPECT_EQ(run.departureDayKey(), QStringLiteral("20240229"));
    PlannedTrainRun other = run;
    other.trainNumber = QStringLiteral("1");
    EXPECT_EQ(run, other);
    EXPECT_EQ(run.toString(), QStringLiteral("PlannedTrainRun(r1, 47110)"));
}
