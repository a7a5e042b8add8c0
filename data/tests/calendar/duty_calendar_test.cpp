#include "calendar/duty_calendar.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::duty_calendar_test {
namespace {

using calendar::CalendarDuty;
using calendar::CalendarDutyKind;
using testing::runTask;
using testing::sessionOf;

QList<CalendarDuty> read(const char* key, const VeylMap& data)
{
    return DutyCalendarCodec::read(QString::fromLatin1(key), data);
}

VeylMap oneShift(const VeylMap& shift) { return {{"dayStatus", "none"}, {"shifts", VeylList{shift}}}; }

TEST(DutyCalendarCodecTest, whole_day_statuses)
{
    const struct {
        const char* status;
        std::optional<CalendarDutyKind> kind;
    } cases[] = {
        {"urlaub", CalendarDutyKind::vacation}, {"wunschfrei", CalendarDutyKind::wishOff},
        {"frei", CalendarDutyKind::off},        {"krank", std::nullopt},
        {"storniert", std::nullopt},            {"verfuegbar", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QList<CalendarDuty> duties = read("20260310", {{"dayStatus", c.status}, {"activity", "Zug"}});
        if (!c.kind) {
            EXPECT_TRUE(duties.isEmpty());
            continue;
        }
        ASSERT_EQ(duties.size(), 1);
        EXPECT_EQ(duties.first().kind, *c.kind);
        EXPECT_EQ(duties.first().key(), QStringLiteral("20260310-t"));
        EXPECT_TRUE(duties.first().allDay);
        EXPECT_EQ(duties.first().start, DateTime::utc(2026, 3, 10));
        EXPECT_EQ(duties.first().end, DateTime::utc(2026, 3, 11));
    }
    EXPECT_TRUE(read("2026031", {{"dayStatus", "urlaub"}}).isEmpty());
    EXPECT_TRUE(read("20260231", {{"dayStatus", "urlaub"}}).isEmpty());
}

TEST(DutyCalendarCodecTest, a_night_shift_keeps_its_clock_times_across_summer_time)
{
    const QList<CalendarDuty> duties = read("20260328", oneShift({{"scheduleStartTime", "2026-03-28T22:00:00.000"},
                                                                  {"scheduleEndTime", "2026-03-28T06:00:00.000"},
                                                                  {"startTime", "2026-03-28T23:00:00.000"}}));
    ASSERT_EQ(duties.size(), 1);
    EXPECT_EQ(duties.first().start, DateTime::local(2026, 3, 28, 22).toUtc());
    EXPECT_EQ(duties.first().end, DateTime::local(2026, 3, 29, 6).toUtc());
    EXPECT_EQ(duties.first().end - duties.first().start, std::chrono::hours(7)) << "the night lost an hour";
    EXPECT_FALSE(duties.first().allDay);
}

TEST(DutyCalendarCodecTest, instants_and_the_400_day_cap)
{
    QList<CalendarDuty> duties
        = read("20260310", oneShift({{"startTime", "2026-03-10T22:00:00Z"}, {"endTime", "2026-03-10T06:00:00Z"}}));
    ASSERT_EQ(duties.size(), 1);
    EXPECT_EQ(duties.first().end, DateTime::utc(2026, 3, 11, 6));
    duties = read("20260310", oneShift({{"startTime", "2026-03-10T08:00:00Z"}, {"endTime", "2028-03-10T08:00:00Z"}}));
    EXPECT_EQ(duties.first().end - duties.first().start, std::chrono::hours(24 * 400));
    duties = read("20260310", oneShift({{"startTime", DateTime::utc(2026, 3, 10, 8)}}));
    EXPECT_EQ(duties.first().end, duties.first().start) << "no end: the start";
}

TEST(DutyCalendarCodecTest, shift_contents)
{
    QList<CalendarDuty> duties = read("20260310", oneShift({{"trainRuns", VeylList{VeylMap{{"trainNumber", "4711"}}}}}));
    ASSERT_EQ(duties.size(), 1);
    EXPECT_TRUE(duties.first().allDay) << "a recorded run alone gives a whole-day duty";
    EXPECT_EQ(duties.first().key(), QStringLiteral("20260310-0"));

    EXPECT_TRUE(read("20260310", oneShift({{"activity", "Zug"}, {"trainRuns", VeylList{VeylMap{{"serviceType", "ausfall"}}}}}))
                    .isEmpty());
    EXPECT_TRUE(read("20260310", oneShift({{"trainRuns", VeylList{VeylMap{{"trainNumber", "  "}}}}})).isEmpty());

    duties = read("20260310", oneShift({{"activity", "Bereitschaft  Nord"}, {"locationName", QString(250, u'x')}}));
    ASSERT_EQ(duties.size(), 1);
    EXPECT_EQ(duties.first().kind, CalendarDutyKind::standby);
    EXPECT_EQ(duties.first().activity, QStringLiteral("Bereitschaft Nord"));
    EXPECT_EQ(duties.first().place->size(), 200);

    // The older flat layout with a second shift.
    duties = read("20260310", {{"activity", "Rangieren"}, {"isCancelledShift1", false},
                               {"scheduleStartTime2", "2026-03-10T14:00:00.000"}, {"isCancelledShift2", false}});
    ASSERT_EQ(duties.size(), 2);
    EXPECT_EQ(duties.at(1).key(), QStringLiteral("20260310-1"));
    EXPECT_FALSE(duties.at(1).allDay);
}

TEST(DutyCalendarRepositoryTest, reads_the_days_of_the_period_in_order)
{
    testing::TenantTestStore store;
    const QString path = QStringLiteral("users/u1/dailyEntries");
    store.seedAll(path, {{"20260309", {{"dayStatus", "urlaub"}}},
                         {"20260310", {{"tenantId", "t1"}, {"shifts", VeylList{VeylMap{{"startTime", "2026-03-10T08:00:00Z"}}, VeylMap{{"activity", "Dienst"}}}}}},
                         {"20260311", {{"tenantId", "t2"}, {"dayStatus", "urlaub"}}},
                         {"20260312", {{"dayStatus", "frei"}}}});
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    DutyCalendarRepository duties(&store, &sessions);
    const QList<CalendarDuty> found = runTask(duties.between(DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 12)));
    QStringList keys;
    for (const CalendarDuty& duty : found)
        keys.append(duty.key());
    EXPECT_EQ(keys, (QStringList{"20260309-t", "20260310-1", "20260310-0"})) << "the other tenant's day and the end day stay out";
    const int fetches = store.fetches;
    EXPECT_TRUE(runTask(duties.between(DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 9))).isEmpty());
    EXPECT_EQ(store.fetches, fetches);
}

TEST(DutyCalendarRepositoryTest, the_live_form_follows_the_days)
{
    testing::TenantTestStore store;
    const QString path = QStringLiteral("users/u1/dailyEntries");
    store.seedAll(path, {{"20260309", {{"dayStatus", "urlaub"}}}});
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    DutyCalendarRepository duties(&store, &sessions);
    QList<QList<CalendarDuty>> seen;
    VeylSubscription live = duties.watchBetween(DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 12))
                                .listen([&](const QList<CalendarDuty>& list) { seen.append(list); });
    ASSERT_TRUE(testing::waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.last().size(), 1);
    store.seedAll(path, {{"20260310", {{"dayStatus", "frei"}}}});
    ASSERT_TRUE(testing::waitUntil([&] { return seen.last().size() == 2; }));

    QList<QList<CalendarDuty>> empty;
    VeylSubscription none = duties.watchBetween(DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 9))
                                .listen([&](const QList<CalendarDuty>& list) { empty.append(list); });
    ASSERT_TRUE(testing::waitUntil([&] { return !empty.isEmpty(); }));
    EXPECT_EQ(empty, QList<QList<CalendarDuty>>{QList<CalendarDuty>()});
}

} // namespace
} // namespace veyl::duty_calendar_test
