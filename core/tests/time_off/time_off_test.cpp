#include "time_off/time_off.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::time_off;

namespace {

TimeOffRequest request(int startDay, int endDay)
{
    TimeOffRequest r;
    r.id = QStringLiteral("r1");
    r.startDate = DateTime::local(2024, 3, startDay);
    r.endDate = DateTime::local(2024, 3, endDay);
    return r;
}

} // namespace

TEST(TimeOffKindTest, stored_codes_and_defaults)
{
    EXPECT_EQ(parseTimeOffKind(QStringLiteral("krank")), TimeOffKind::sick);
    EXPECT_EQ(parseTimeOffKind(QStringLiteral("wunschfrei")), TimeOffKind::wishOff);
    EXPECT_EQ(parseTimeOffKind(QStringLiteral("Krank")), TimeOffKind::vacation);
    EXPECT_EQ(parseTimeOffKind(std::nullopt), TimeOffKind::vacation);
    EXPECT_EQ(parseTimeOffStatus(QStringLiteral("approved")), TimeOffStatus::approved);
    EXPECT_EQ(parseTimeOffStatus(QStringLiteral("genehmigt")), TimeOffStatus::pending);
    EXPECT_EQ(parseTimeOffStatus(std::nullopt), TimeOffStatus::pending);
    EXPECT_EQ(parseTimeAccountReason(QStringLiteral("auszahlung")), TimeAccountReason::payout);
    EXPECT_EQ(parseTimeAccountReason(QStringLiteral("freizeitausgleich")), TimeAccountReason::timeOff);
    EXPECT_EQ(parseTimeAccountReason(QStringLiteral("payout")), TimeAccountReason::correction);
    // The kind codes are the day-status codes of the roster.
    for (TimeOffKind k : {TimeOffKind::vacation, TimeOffKind::wishOff, TimeOffKind::sick})
        EXPECT_NE(roster::parseRosterDayStatus(code(k)), roster::RosterDayStatus::none);
}

TEST(TimeOffRequestTest, covers_whole_days)
{
    const TimeOffRequest r = request(3, 5);
    EXPECT_FALSE(r.covers(DateTime::local(2024, 3, 2, 23, 59)));
    EXPECT_TRUE(r.covers(DateTime::local(2024, 3, 3, 0, 0)));
    EXPECT_TRUE(r.covers(DateTime::local(2024, 3, 5, 23, 59)));
    EXPECT_FALSE(r.covers(DateTime::local(2024, 3, 6)));
}

TEST(TimeOffRequestTest, calendar_days)
{
    EXPECT_EQ(request(3, 3).calendarDays(), 1);
    EXPECT_EQ(request(3, 5).calendarDays(), 3);
    EXPECT_EQ(request(5, 3).calendarDays(), 0);
    // Across the spring change: days count, not hours.
    EXPECT_EQ(request(30, 31).calendarDays(), 2);
}

TEST(TimeOffRequestTest, only_approved_unrevoked_requests_are_revocable)
{
    TimeOffRequest r = request(3, 5);
    EXPECT_FALSE(r.isRevocable());
    r.status = TimeOffStatus::approved;
    EXPECT_TRUE(r.isRevocable());
    r.revokedAt = DateTime::local(2024, 3, 1);
    EXPECT_FALSE(r.isRevocable());
    EXPECT_EQ(r.toString(), QStringLiteral("TimeOffRequest(r1, urlaub, approved)"));
}

TEST(TimeOffRequestTest, equality_ignores_names_and_comments)
{
    TimeOffRequest a = request(3, 5);
    TimeOffRequest b = a;
    b.userName = QStringLiteral("Anna");
    b.adminComment = QStringLiteral("ok");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.status = TimeOffStatus::rejected;
    EXPECT_FALSE(a == b);
}

TEST(TimeAccountEntryTest, sum_counts_live_bookings_up_to_the_day)
{
    auto entry = [](const char* id, int day, double hours, bool cancelled) {
        TimeAccountEntry e;
        e.id = QString::fromLatin1(id);
        e.date = DateTime::local(2024, 3, day, 18);
        e.hours = hours;
        e.cancelled = cancelled;
        return e;
    };
    const std::vector<TimeAccountEntry> entries = {entry("a", 1, 2.5, false), entry("b", 2, -1.0, false),
                                                   entry("c", 2, 10, true), entry("d", 3, 4, false)};
    EXPECT_DOUBLE_EQ(TimeAccountEntry::sum(entries, DateTime::local(2024, 3, 2, 0, 0)), 1.5);
    EXPECT_DOUBLE_EQ(TimeAccountEntry::sum(entries, DateTime::local(2024, 3, 3)), 5.5);
    EXPECT_DOUBLE_EQ(TimeAccountEntry::sum(entries, DateTime::local(2024, 2, 29)), 0);
    EXPECT_EQ(entries[0].toString(), QStringLiteral("TimeAccountEntry(a, 2.5 h, korrektur)"));
}
