#include "logbook/logbook_lock.h"

#include "logbook_test_support.h"

#include "errors/errors.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using veyl::logbook::fixtures::trip;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// Wall-clock fields; tables hold fields, not instants, because instants made
// before the test main sets the zone would be read in the machine's zone.
struct Wall {
    int year, month, day, hour = 0, minute = 0;
    DateTime local() const { return DateTime::local(year, month, day, hour, minute); }
    DateTime utc() const { return DateTime::utc(year, month, day, hour, minute); }
};

struct DeadlineCase {
    const char* name;
    Wall created;
    bool createdInUtc;
    Wall start;
    Wall expected;
};

// 10 March 2025 is a Monday.
constexpr DeadlineCase kDeadlineCases[] = {
    {"entered_same_monday_locks_wednesday", {2025, 3, 10, 10}, false, {2025, 3, 10, 7}, {2025, 3, 12}},
    {"entered_at_23_59_locks_two_days_later", {2025, 3, 10, 23, 59}, false, {2025, 3, 10, 7}, {2025, 3, 12}},
    {"entered_on_20th_for_1st_locks_on_9th", {2025, 3, 20, 10}, false, {2025, 3, 1, 7}, {2025, 3, 9}},
    {"across_the_spring_change", {2025, 3, 29, 12}, false, {2025, 3, 29, 7}, {2025, 3, 31}},
    {"creation_in_utc_counts_by_local_date", {2025, 3, 10, 23, 30}, true, {2025, 3, 10, 7}, {2025, 3, 13}},
};

class LockDeadlineTest : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(LockDeadlineTest, deadline_for)
{
    const DeadlineCase& c = GetParam();
    const DateTime created = c.createdInUtc ? c.created.utc() : c.created.local();
    const DateTime deadline = LogbookLock::deadlineFor(created, c.start.local());
    EXPECT_TRUE(deadline.isAtSameMomentAs(c.expected.local())) << deadline.toIso8601String().toStdString();
}

INSTANTIATE_TEST_SUITE_P(cases, LockDeadlineTest, ::testing::ValuesIn(kDeadlineCases), veyl::testing::RowName());

struct ReasonCase {
    const char* name;
    QString reason;
    bool valid;
};

const ReasonCase kReasonCases[] = {
    {"two_letters_in_blanks", QStringLiteral("  ab  "), false},
    {"three_letters", QStringLiteral("abc"), true},
    {"five_hundred", QString(500, QLatin1Char('x')), true},
    {"five_hundred_one", QString(501, QLatin1Char('x')), false},
};

class ReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTest, is_valid_reason)
{
    EXPECT_EQ(LogbookLock::isValidReason(GetParam().reason), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(cases, ReasonTest, ::testing::ValuesIn(kReasonCases), veyl::testing::RowName());

} // namespace

TEST(LogbookLockTest, finished_trip_locks_at_its_deadline)
{
    auto t = trip("t", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    t.createdAt = DateTime::local(2025, 3, 10, 23, 59);
    EXPECT_FALSE(LogbookLock::isLocked(t, DateTime::local(2025, 3, 11, 23, 59, 59)));
    EXPECT_TRUE(LogbookLock::isLocked(t, DateTime::local(2025, 3, 12)));
}

TEST(LogbookLockTest, trip_entered_nine_days_late_is_locked_at_once)
{
    auto t = trip("t", DateTime::local(2025, 3, 1, 7), 1000, 1100);
    t.createdAt = DateTime::local(2025, 3, 10, 9);
    EXPECT_TRUE(LogbookLock::isLocked(t, *t.createdAt));
}

TEST(LogbookLockTest, open_trip_never_locks_by_deadline)
{
    auto t = trip("t", DateTime::local(2020, 1, 1, 7), 1000, std::nullopt);
    t.status = TripStatus::open;
    EXPECT_EQ(LogbookLock::deadlineOf(t), std::nullopt);
    EXPECT_FALSE(LogbookLock::isLocked(t, DateTime::local(2025, 1, 1)));
}

TEST(LogbookLockTest, voided_superseded_and_locked_trips_are_always_locked)
{
    const DateTime longBefore = DateTime::local(2000, 1, 1);
    auto t = trip("t", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    auto voided = t;
    voided.voidedAt = DateTime::local(2025, 3, 10, 8);
    auto superseded = t;
    superseded.supersededById = QStringLiteral("n");
    auto locked = t;
    locked.lockedAt = DateTime::local(2025, 3, 10, 8);
    EXPECT_TRUE(LogbookLock::isLocked(voided, longBefore));
    EXPECT_TRUE(LogbookLock::isLocked(superseded, longBefore));
    EXPECT_TRUE(LogbookLock::isLocked(locked, longBefore));
    EXPECT_FALSE(LogbookLock::isLocked(t, longBefore));
}

TEST(LogbookLockTest, explicit_deadline_wins_and_missing_creation_uses_start)
{
    auto t = trip("t", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    EXPECT_EQ(LogbookLock::deadlineOf(t), DateTime::local(2025, 3, 12));
    t.lockDeadline = DateTime::local(2025, 6, 1);
    EXPECT_EQ(LogbookLock::deadlineOf(t), DateTime::local(2025, 6, 1));
}

TEST(LogbookLockTest, voided_trip_carries_time_and_trimmed_reason)
{
    const DateTime now = DateTime::local(2025, 3, 12, 9);
    const auto v = LogbookLock::voided(trip("t", DateTime::local(2025, 3, 10, 7), 1000, 1100), QStringLiteral(" doppelt "), now);
    EXPECT_EQ(v.voidedAt, now);
    EXPECT_EQ(v.updatedAt, now);
    EXPECT_EQ(v.voidReason, QStringLiteral("doppelt"));
    EXPECT_FALSE(v.isActive());
}

TEST(LogbookLockTest, correction_locks_the_new_trip_and_voids_the_old)
{
    const DateTime now = DateTime::local(2025, 3, 20, 9);
    auto old = trip("old", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    old.tenantId = QStringLiteral("t1");
    old.lockedAt = DateTime::local(2025, 3, 12);
    auto edited = old;
    edited.id = QStringLiteral("new");
    edited.endKm = 1110;
    edited.tenantId.reset();
    edited.voidedAt = DateTime::local(2025, 3, 15);
    edited.voidReason = QStringLiteral("x");
    edited.supersededById = QStringLiteral("y");

    const auto [replacement, replaced] = LogbookLock::correction(old, QStringLiteral("  Tippfehler km  "), edited, now);
    EXPECT_EQ(replacement.id, QStringLiteral("new"));
    EXPECT_EQ(replacement.endKm, 1110);
    EXPECT_EQ(replacement.supersedesId, QStringLiteral("old"));
    EXPECT_EQ(replacement.correctionReason, QStringLiteral("Tippfehler km"));
    EXPECT_EQ(replacement.createdAt, now);
    EXPECT_EQ(replacement.updatedAt, now);
    EXPECT_EQ(replacement.lockedAt, std::nullopt);
    EXPECT_EQ(replacement.voidedAt, std::nullopt);
    EXPECT_EQ(replacement.voidReason, QString());
    EXPECT_EQ(replacement.supersededById, std::nullopt);
    EXPECT_EQ(replacement.tenantId, QStringLiteral("t1"));
    EXPECT_TRUE(LogbookLock::isLocked(replacement, now));
    EXPECT_TRUE(replacement.isActive());

    EXPECT_EQ(replaced.supersededById, QStringLiteral("new"));
    EXPECT_EQ(replaced.voidedAt, now);
    EXPECT_EQ(replaced.voidReason, QStringLiteral("Tippfehler km"));
    EXPECT_EQ(replaced.updatedAt, now);
    EXPECT_EQ(replaced.endKm, 1100);
    EXPECT_FALSE(replaced.isActive());
}

TEST(LogbookLockTest, correction_takes_the_edited_tenant_when_the_old_has_none)
{
    auto old = trip("old", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    auto edited = old;
    edited.id = QStringLiteral("new");
    edited.tenantId = QStringLiteral("t2");
    EXPECT_EQ(LogbookLock::correction(old, QStringLiteral("Grund"), edited, DateTime::local(2025, 3, 20)).first.tenantId,
              QStringLiteral("t2"));
}

TEST(LogbookLockTest, correction_under_the_old_id_is_refused)
{
    const auto old = trip("old", DateTime::local(2025, 3, 10, 7), 1000, 1100);
    auto edited = old;
    EXPECT_THROW(LogbookLock::correction(old, QStringLiteral("Grund"), edited, DateTime::local(2025, 3, 20)),
                 ArgumentError);
    edited.id.clear();
    EXPECT_THROW(LogbookLock::correction(old, QStringLiteral("Grund"), edited, DateTime::local(2025, 3, 20)),
                 ArgumentError);
}

TEST(LogbookLockTest, backfilled_follows_corrections_to_their_origin)
{
    // Origin started 1 March, entered on the 3rd at 00:00: more than a day late.
    auto origin = trip("origin", DateTime::local(2025, 3, 1, 7), 1000, 1100);
    origin.createdAt = DateTime::local(2025, 3, 3);
    auto first = trip("first", DateTime::local(2025, 3, 1, 7), 1000, 1100);
    first.supersedesId = QStringLiteral("origin");
    first.createdAt = DateTime::local(2025, 3, 4);
    auto second = trip("second", DateTime::local(2025, 3, 1, 7), 1000, 1100);
    second.supersedesId = QStringLiteral("first");

    auto onTime = trip("onTime", DateTime::local(2025, 3, 5, 7), 2000, 2100);
    onTime.createdAt = DateTime::local(2025, 3, 6, 23, 59);
    auto noCreation = trip("noCreation", DateTime::local(2025, 3, 1, 7), 3000, 3100);
    auto orphan = trip("orphan", DateTime::local(2025, 3, 1, 7), 4000, 4100);
    orphan.supersedesId = QStringLiteral("missing");
    orphan.createdAt = DateTime::local(2025, 4, 1);
    auto loopA = trip("loopA", DateTime::local(2025, 3, 1, 7), 5000, 5100);
    loopA.supersedesId = QStringLiteral("loopB");
    loopA.createdAt = DateTime::local(2025, 4, 1);
    auto loopB = loopA;
    loopB.id = QStringLiteral("loopB");
    loopB.supersedesId = QStringLiteral("loopA");
    auto self = loopA;
    self.id = QStringLiteral("self");
    self.supersedesId = QStringLiteral("self");

    const QSet<QString> ids =
        LogbookLock::backfilledIds({origin, first, second, onTime, noCreation, orphan, loopA, loopB, self});
    EXPECT_EQ(ids, (QSet<QString>{"origin", "first", "second"}));
}
