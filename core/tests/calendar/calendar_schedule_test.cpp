#include "calendar/calendar_duty.h"
#include "calendar/calendar_schedule.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::calendar;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

const QString kBerlin = QStringLiteral("Europe/Berlin");

CalendarEvent timed(DateTime start, Duration length, CalendarRecurrence recurrence = CalendarRecurrence::none,
                    std::optional<DateTime> until = std::nullopt)
{
    return CalendarEvent({.id = QStringLiteral("event-0001"),
                          .title = QStringLiteral("Termin"),
                          .start = start,
                          .end = start + length,
                          .timeZone = kBerlin,
                          .recurrence = recurrence,
                          .recurrenceUntil = until});
}

CalendarEvent allDay(int month, int day, int days, CalendarRecurrence recurrence = CalendarRecurrence::none)
{
    return CalendarEvent({.id = QStringLiteral("event-0002"),
                          .title = QStringLiteral("Urlaub"),
                          .start = DateTime::utc(2024, month, day),
                          .end = DateTime::utc(2024, month, day + days),
                          .timeZone = kBerlin,
                          .allDay = true,
                          .recurrence = recurrence});
}

std::vector<QString> startsOf(const std::vector<CalendarOccurrence>& occurrences)
{
    std::vector<QString> starts;
    for (const auto& o : occurrences)
        starts.push_back(o.start.toIso8601String());
    return starts;
}

} // namespace

TEST(CalendarSeriesTest, monthly_series_skips_short_months)
{
    const CalendarEvent event
        = timed(DateTime::local(2024, 1, 31, 10), 1h, CalendarRecurrence::monthly, DateTime::utc(2024, 5, 31));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 0)->start, DateTime::utc(2024, 1, 31, 9));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 1), std::nullopt);
    // After the change to summer time 10:00 in Berlin is 08:00 UTC.
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 2)->start, DateTime::utc(2024, 3, 31, 8));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 3), std::nullopt);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 4)->start, DateTime::utc(2024, 5, 31, 8));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 6), std::nullopt);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, -1), std::nullopt);

    // The skipped months do not end the walk early.
    const auto all = CalendarSchedule::occurrencesBetween(event, DateTime::utc(2024, 1, 1), DateTime::utc(2025, 1, 1));
    EXPECT_EQ(startsOf(all), (std::vector<QString>{QStringLiteral("2024-01-31T09:00:00.000Z"),
                                                   QStringLiteral("2024-03-31T08:00:00.000Z"),
                                                   QStringLiteral("2024-05-31T08:00:00.000Z")}));
    EXPECT_EQ(all[1].index, 2);
}

TEST(CalendarSeriesTest, leap_day_series_falls_in_leap_years_only)
{
    const CalendarEvent event = allDay(2, 29, 1, CalendarRecurrence::monthly);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 1)->start, DateTime::utc(2024, 3, 29));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 12), std::nullopt);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 48)->start, DateTime::utc(2028, 2, 29));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 48)->end, DateTime::utc(2028, 3, 1));
}

TEST(CalendarSeriesTest, weekly_series_keeps_wall_clock_time_across_changes)
{
    const CalendarEvent spring = timed(DateTime::local(2024, 3, 18, 8), 30min, CalendarRecurrence::weekly);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(spring, 0)->start, DateTime::utc(2024, 3, 18, 7));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(spring, 1)->start, DateTime::utc(2024, 3, 25, 7));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(spring, 2)->start, DateTime::utc(2024, 4, 1, 6));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(spring, 2)->end, DateTime::utc(2024, 4, 1, 6, 30));

    const CalendarEvent autumn = timed(DateTime::local(2024, 10, 21, 8), 30min, CalendarRecurrence::weekly);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(autumn, 1)->start, DateTime::utc(2024, 10, 28, 7));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(autumn, 1)->start.toLocal().hour(), 8);
}

TEST(CalendarSeriesTest, daily_series_in_the_gap_moves_to_the_later_reading)
{
    // A series at 02:30 has no such time on the day of the spring change.
    const CalendarEvent event = timed(DateTime::local(2024, 3, 29, 2, 30), 1h, CalendarRecurrence::daily);
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 2)->start, DateTime::utc(2024, 3, 31, 1, 30));
    EXPECT_EQ(CalendarSchedule::occurrenceAt(event, 3)->start, DateTime::utc(2024, 4, 1, 0, 30));
}

TEST(CalendarSeriesTest, occurrences_are_capped)
{
    const CalendarEvent event = timed(DateTime::utc(2024, 1, 1, 8), 1h, CalendarRecurrence::daily);
    const auto tenYears = CalendarSchedule::occurrencesBetween(event, DateTime::utc(2024, 1, 1), DateTime::utc(2034, 1, 1));
    EXPECT_EQ(tenYears.size(), 1000u);
    EXPECT_EQ(tenYears.front().index, 0);

    // Far from the start the walk begins near the range, not at index 0.
    const auto later = CalendarSchedule::occurrencesBetween(event, DateTime::utc(2030, 6, 1), DateTime::utc(2030, 6, 3));
    ASSERT_EQ(later.size(), 2u);
    // 09:00 in Berlin, as the series started, is 07:00 UTC in summer.
    EXPECT_EQ(later[0].start, DateTime::utc(2030, 6, 1, 7));
}

TEST(CalendarSeriesTest, range_edges_and_series_end)
{
    const CalendarEvent event
        = timed(DateTime::utc(2024, 3, 1, 8), 1h, CalendarRecurrence::daily, DateTime::utc(2024, 3, 5, 23));
    EXPECT_EQ(CalendarSchedule::occurrencesBetween(event, DateTime::utc(2024, 1, 1), DateTime::utc(2025, 1, 1)).size(), 5u);
    // An occurrence that ends exactly at `from` is outside, one that starts at `to` too.
    const auto some = CalendarSchedule::occurrencesBetween(event, DateTime::utc(2024, 3, 2, 9), DateTime::utc(2024, 3, 4, 8));
    EXPECT_EQ(startsOf(some), (std::vector<QString>{QStringLiteral("2024-03-03T08:00:00.000Z")}));

    const CalendarEvent point = timed(DateTime::utc(2024, 3, 1, 8), 0min);
    EXPECT_EQ(CalendarSchedule::occurrencesBetween(point, DateTime::utc(2024, 3, 1, 8), DateTime::utc(2024, 3, 2)).size(),
              1u);
    EXPECT_TRUE(CalendarSchedule::occurrencesBetween(point, DateTime::utc(2024, 3, 1, 8, 1), DateTime::utc(2024, 3, 2))
                    .empty());
    EXPECT_TRUE(CalendarSchedule::occurrencesBetween(CalendarEvent::tombstone(QStringLiteral("gone-0001")),
                                                     DateTime::utc(1960), DateTime::utc(2100))
                    .empty());
}

TEST(CalendarReminderTest, all_day_reminder_counts_back_from_nine_local)
{
    CalendarEvent event = allDay(3, 5, 1).copyWith({.reminder = CalendarReminder::oneDay});
    const auto occurrence = *CalendarSchedule::occurrenceAt(event, 0);
    EXPECT_EQ(CalendarSchedule::reminderAnchor(occurrence), DateTime::utc(2024, 3, 5, 8));
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(event, DateTime::utc(2024, 3, 1)), DateTime::utc(2024, 3, 4, 8));
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(event, DateTime::utc(2024, 3, 4, 8)), std::nullopt);

    // In summer 09:00 in Berlin is 07:00 UTC.
    event = allDay(7, 1, 1).copyWith({.reminder = CalendarReminder::minutes60});
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(event, DateTime::utc(2024, 6, 1)), DateTime::utc(2024, 7, 1, 6));
}

TEST(CalendarReminderTest, next_reminder_of_a_series)
{
    const CalendarEvent event = timed(DateTime::local(2024, 3, 1, 8), 1h, CalendarRecurrence::daily)
                                    .copyWith({.reminder = CalendarReminder::minutes15});
    // The reminder of the 10th at 07:45 has passed at 07:50.
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(event, DateTime::local(2024, 3, 10, 7, 50)),
              DateTime::local(2024, 3, 11, 7, 45).toUtc());
    // Across the change to summer time the reminder keeps its wall-clock time.
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(event, DateTime::local(2024, 3, 30, 8)), DateTime::utc(2024, 3, 31, 5, 45));
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(timed(DateTime::utc(2024, 3, 1), 1h), DateTime::utc(2024, 1, 1)),
              std::nullopt);
    EXPECT_EQ(CalendarSchedule::nextReminderAfter(CalendarEvent::tombstone(QStringLiteral("gone-0001")),
                                                  DateTime::utc(1960)),
              std::nullopt);
}

TEST(CalendarDayTest, touches_day)
{
    const auto dayBounds = [](int d) {
        return std::pair{DateTime::local(2024, 3, d), DateTime::local(2024, 3, d + 1)};
    };
    const auto vacation = *CalendarSchedule::occurrenceAt(allDay(3, 5, 2), 0);
    for (auto [d, expected] : {std::pair{4, false}, std::pair{5, true}, std::pair{6, true}, std::pair{7, false}}) {
        const auto [start, end] = dayBounds(d);
        EXPECT_EQ(CalendarSchedule::touchesDay(vacation, start, start, end), expected) << d;
    }

    const auto night = *CalendarSchedule::occurrenceAt(timed(DateTime::local(2024, 3, 5, 23), 2h), 0);
    auto [s5, e5] = dayBounds(5);
    auto [s6, e6] = dayBounds(6);
    auto [s7, e7] = dayBounds(7);
    EXPECT_TRUE(CalendarSchedule::touchesDay(night, s5, s5, e5));
    EXPECT_TRUE(CalendarSchedule::touchesDay(night, s6, s6, e6));
    EXPECT_FALSE(CalendarSchedule::touchesDay(night, s7, s7, e7));

    const auto midnightPoint = *CalendarSchedule::occurrenceAt(timed(DateTime::local(2024, 3, 6), 0min), 0);
    EXPECT_FALSE(CalendarSchedule::touchesDay(midnightPoint, s5, s5, e5));
    EXPECT_TRUE(CalendarSchedule::touchesDay(midnightPoint, s6, s6, e6));
}

TEST(CalendarDayTest, all_day_ranges)
{
    const auto [first, end] = CalendarSchedule::allDayRange(DateTime::local(2024, 2, 28, 15), DateTime::local(2024, 2, 29));
    EXPECT_EQ(first, DateTime::utc(2024, 2, 28));
    EXPECT_EQ(end, DateTime::utc(2024, 3, 1));
    EXPECT_EQ(CalendarSchedule::allDayLastDay(allDay(3, 5, 3)), DateTime::utc(2024, 3, 7));
    EXPECT_EQ(CalendarSchedule::allDayLastDay(allDay(3, 5, 0)), DateTime::utc(2024, 3, 5));
}

namespace {

struct GridCase {
    const char* name;
    int year, month;
    std::size_t days;
    int firstMonth, firstDay, lastMonth, lastDay;
};

constexpr GridCase kGridCases[] = {
    {"february_of_a_leap_year", 2024, 2, 35, 1, 29, 3, 3},
    {"month_starting_on_sunday_needs_six_weeks", 2024, 9, 42, 8, 26, 10, 6},
    {"february_in_exactly_four_weeks", 2021, 2, 28, 2, 1, 2, 28},
    {"december_runs_into_january", 2024, 12, 42, 11, 25, 1, 5},
};

class MonthGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(MonthGridTest, whole_weeks_from_monday)
{
    const GridCase& c = GetParam();
    const auto grid = CalendarSchedule::monthGrid(c.year, c.month);
    ASSERT_EQ(grid.size(), c.days);
    EXPECT_EQ(grid.front().weekday(), 1);
    EXPECT_EQ(grid.front().month(), c.firstMonth);
    EXPECT_EQ(grid.front().day(), c.firstDay);
    EXPECT_EQ(grid.back().month(), c.lastMonth);
    EXPECT_EQ(grid.back().day(), c.lastDay);
    EXPECT_TRUE(grid.front().isUtc());
}

INSTANTIATE_TEST_SUITE_P(months, MonthGridTest, ::testing::ValuesIn(kGridCases), veyl::testing::RowName());

} // namespace

TEST(CalendarDayTest, week_of_a_sunday)
{
    const auto week = CalendarSchedule::weekOf(DateTime::local(2024, 3, 31, 23, 30));
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week.front(), DateTime::utc(2024, 3, 25));
    EXPECT_EQ(week.back(), DateTime::utc(2024, 3, 31));
}

namespace {

struct ProblemCase {
    const char* name;
    int titleLength;
    bool blankTitle;
    Duration length;
    bool allDayEvent;
    std::vector<CalendarEventProblem> expected;
};

const ProblemCase kProblemCases[] = {
    {"fine", 10, false, 1h, false, {}},
    {"blank_title_and_end_before_start", 0, true, -1min, false,
     {CalendarEventProblem::titleMissing, CalendarEventProblem::endBeforeStart}},
    {"title_of_200_characters", 200, false, 1h, false, {}},
    {"title_of_201_characters", 201, false, 1h, false, {CalendarEventProblem::titleTooLong}},
    {"timed_event_of_zero_length", 10, false, 0min, false, {}},
    {"all_day_event_of_zero_length", 10, false, 0min, true, {CalendarEventProblem::endBeforeStart}},
    {"exactly_400_days", 10, false, 400 * 24h, true, {}},
    {"more_than_400_days", 10, false, 400 * 24h + 1min, false, {CalendarEventProblem::tooLong}},
};

class CalendarProblemsTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(CalendarProblemsTest, reports_problems_in_order)
{
    const ProblemCase& c = GetParam();
    const QString title = c.blankTitle ? QStringLiteral("   ") : QString(c.titleLength, u'T');
    const CalendarEvent event({.id = QStringLiteral("event-0003"),
                               .title = QStringLiteral("  ") + title,
                               .start = DateTime::utc(2024, 3, 5),
                               .end = DateTime::utc(2024, 3, 5) + c.length,
                               .timeZone = kBerlin,
                               .allDay = c.allDayEvent});
    EXPECT_EQ(CalendarSchedule::problems(event), c.expected);
}

INSTANTIATE_TEST_SUITE_P(events, CalendarProblemsTest, ::testing::ValuesIn(kProblemCases), veyl::testing::RowName());

} // namespace

TEST(CalendarProblemsTest, texts_and_series_end)
{
    CalendarEvent event = timed(DateTime::local(2024, 3, 5, 10), 1h, CalendarRecurrence::weekly, DateTime::utc(2024, 3, 4));
    EXPECT_EQ(CalendarSchedule::problems(event), std::vector{CalendarEventProblem::untilBeforeStart});
    event = event.copyWith({.recurrenceUntil = DateTime::utc(2024, 3, 5)});
    EXPECT_TRUE(CalendarSchedule::problems(event).empty());
    // A one-off event has no series to end.
    event = event.copyWith({.recurrence = CalendarRecurrence::none, .recurrenceUntil = DateTime::utc(2024, 3, 1)});
    EXPECT_TRUE(CalendarSchedule::problems(event).empty());

    event = event.copyWith({.location = QString(201, u'L'), .notes = QString(2001, u'N')});
    EXPECT_EQ(CalendarSchedule::problems(event),
              (std::vector{CalendarEventProblem::locationTooLong, CalendarEventProblem::notesTooLong}));
    event = event.copyWith({.location = QStringLiteral(" ") + QString(200, u'L') + QStringLiteral(" ")});
    EXPECT_EQ(CalendarSchedule::problems(event), std::vector{CalendarEventProblem::notesTooLong});
}

TEST(CalendarEventTest, construction_and_copies)
{
    const CalendarEvent event({.id = QStringLiteral("event-0004"),
                               .title = QStringLiteral("T"),
                               .start = DateTime::local(2024, 3, 5, 10),
                               .end = DateTime::local(2024, 3, 5, 11),
                               .timeZone = kBerlin,
                               .location = QStringLiteral("Halle"),
                               .notes = QStringLiteral("N"),
                               .recurrence = CalendarRecurrence::daily,
                               .recurrenceUntil = DateTime::utc(2024, 3, 9, 22, 30),
                               .reminderSentAt = DateTime::local(2024, 3, 5, 9),
                               .updatedAt = DateTime::local(2024, 3, 1)});
    EXPECT_TRUE(event.start().isUtc());
    EXPECT_TRUE(event.updatedAt()->isUtc());
    EXPECT_EQ(event.recurrenceUntil(), DateTime::utc(2024, 3, 9));
    EXPECT_EQ(event.duration(), 1h);

    const CalendarEvent copy = event.copyWith({.title = QStringLiteral("Neu"), .location = std::optional<QString>()});
    EXPECT_EQ(copy.title(), QStringLiteral("Neu"));
    EXPECT_EQ(copy.location(), std::nullopt);
    EXPECT_EQ(copy.notes(), QStringLiteral("N"));
    EXPECT_EQ(copy.reminderSentAt(), event.reminderSentAt());
    EXPECT_EQ(copy.updatedAt(), event.updatedAt());
    EXPECT_EQ(copy.recurrenceUntil(), event.recurrenceUntil());

    const CalendarEvent tomb = CalendarEvent::tombstone(QStringLiteral("event-0004"), {{QStringLiteral("dev"), QStringLiteral("c|e")}});
    EXPECT_TRUE(tomb.deleted());
    EXPECT_TRUE(tomb.title().isEmpty());
    EXPECT_EQ(tomb.start(), DateTime::utc(1970));
    EXPECT_EQ(tomb.toString(), QStringLiteral("CalendarEvent(event-0004, geloescht)"));
    EXPECT_EQ(event.toString(), QStringLiteral("CalendarEvent(event-0004)"));
}

TEST(CalendarEventTest, stored_codes)
{
    EXPECT_EQ(parseCalendarRecurrence(QStringLiteral("weekly")), CalendarRecurrence::weekly);
    EXPECT_EQ(parseCalendarRecurrence(QStringLiteral("Weekly")), CalendarRecurrence::none);
    EXPECT_EQ(parseCalendarRecurrence(QStringLiteral("none")), CalendarRecurrence::none);
    EXPECT_EQ(code(CalendarRecurrence::none), std::nullopt);
    EXPECT_EQ(calendarReminderFromMinutes(1440), CalendarReminder::oneDay);
    EXPECT_EQ(calendarReminderFromMinutes(10), CalendarReminder::none);
    EXPECT_EQ(calendarReminderFromMinutes(std::nullopt), CalendarReminder::none);
    EXPECT_TRUE(CalendarLimits::isValidId(QStringLiteral("abc_DEF-1")));
    EXPECT_FALSE(CalendarLimits::isValidId(QStringLiteral("short")));
    EXPECT_FALSE(CalendarLimits::isValidId(QStringLiteral("with space")));
    EXPECT_FALSE(CalendarLimits::isValidId(QString(65, u'a')));
}

TEST(CalendarDutyTest, keys_device_events_and_window)
{
    CalendarDuty duty{.id = QStringLiteral("20240305"),
                      .shiftIndex = 0,
                      .kind = CalendarDutyKind::shift,
                      .start = DateTime::utc(2024, 3, 5, 5),
                      .end = DateTime::utc(2024, 3, 5, 13),
                      .place = QStringLiteral("Seelze")};
    EXPECT_EQ(duty.key(), QStringLiteral("20240305-0"));
    const CalendarEvent event = duty.toDeviceEvent(QStringLiteral("Dienst"), kBerlin);
    EXPECT_EQ(event.id(), QStringLiteral("dienst-20240305-0"));
    EXPECT_EQ(event.location(), QStringLiteral("Seelze"));
    EXPECT_EQ(event.title(), QStringLiteral("Dienst"));
    EXPECT_EQ(event.timeZone(), kBerlin);

    CalendarDuty off = duty;
    off.kind = CalendarDutyKind::vacation;
    off.shiftIndex = CalendarDuty::kTrainRunIndex;
    EXPECT_EQ(off.key(), QStringLiteral("20240305-t"));
    EXPECT_EQ(off.toDeviceEvent(QStringLiteral("Urlaub"), kBerlin).location(), std::nullopt);
    EXPECT_FALSE(duty == off);
    EXPECT_EQ(duty.toString(), QStringLiteral("CalendarDuty(20240305-0, shift)"));

    const DateTime dayStart = DateTime::local(2024, 3, 5);
    EXPECT_TRUE(duty.touchesDay(dayStart, dayStart, DateTime::local(2024, 3, 6)));
    EXPECT_FALSE(duty.touchesDay(DateTime::local(2024, 3, 6), DateTime::local(2024, 3, 6), DateTime::local(2024, 3, 7)));

    const auto window = CalendarDutyWindow::around(DateTime::local(2024, 3, 31, 14));
    EXPECT_EQ(window.firstDay, DateTime::local(2024, 2, 29));
    EXPECT_EQ(window.endDay, DateTime::local(2024, 7, 30));
    EXPECT_EQ(CalendarDutyWindow::around(DateTime::local(2024, 3, 31), 7).firstDay, DateTime::local(2024, 3, 24));
}
