// The roster page's moves between day pages: the start page, clamping, the
// animated day and month moves and the ISO week of the header.
#include "legacy/roster/dienstplan_navigation.h"

#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/roster_pager.h"

#include <QSignalSpy>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

struct NavPageCase {
    const char* name;
    DateTime date;
    int page;
};

TEST(DienstplanNavigation, dates_open_their_page_clamped_to_the_roster)
{
    const NavPageCase cases[] = {
        {"anchor", DateTime::local(2025, 1, 1, 0, 0), 0},
        {"before_the_anchor", DateTime::local(2024, 6, 1, 12, 0), 0},
        {"new_years_eve_before", DateTime::local(2024, 12, 31, 23, 59), 0},
        {"mid_december", DateTime::local(2025, 12, 15, 9, 0), 348},
        {"new_year_2026", DateTime::local(2026, 1, 1), 365},
        {"last_page", DateTime::local(2035, 1, 8, 22, 0), 3659},
        {"after_the_last_page", DateTime::local(2040, 3, 1), 3659},
    };
    for (const NavPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampedPageFor(c.date), c.page);
        EXPECT_EQ(initialPageFor(c.date), c.page);
    }
}

TEST(DienstplanNavigation, a_day_of_a_clock_change_is_one_page_at_every_hour)
{
    const int page = clampedPageFor(DateTime::local(2025, 3, 30, 0, 30));
    for (const int hour : {1, 2, 3, 12, 23})
        EXPECT_EQ(clampedPageFor(DateTime::local(2025, 3, 30, hour, 30)), page) << hour;
    EXPECT_EQ(clampedPageFor(DateTime::local(2025, 10, 26, 2, 30)), clampedPageFor(DateTime::local(2025, 10, 26, 23, 0)));
}

struct NavMonthCase {
    const char* name;
    int from;
    int delta;
    MonthJump jump;
};

TEST(DienstplanNavigation, month_jumps_animate_at_most_seven_pages)
{
    const int march3 = getPageIndexForDate(DateTime::local(2025, 3, 3));
    const int feb1 = getPageIndexForDate(DateTime::local(2025, 2, 1));
    const NavMonthCase cases[] = {
        {"next_month_from_mid_december", 348, 1, {358, 365}},
        {"previous_month_from_3_march", march3, -1, {feb1 + 7, feb1}},
        {"next_month_on_the_last_page", kLastRosterPage, 1, {std::nullopt, kLastRosterPage}},
        {"previous_month_on_the_first_page", 0, -1, {std::nullopt, 0}},
        {"next_month_from_the_last_week", getPageIndexForDate(DateTime::local(2025, 1, 28)), 1,
         {std::nullopt, getPageIndexForDate(DateTime::local(2025, 2, 1))}},
        {"january_back_to_december", getPageIndexForDate(DateTime::local(2026, 1, 2)), -1,
         {getPageIndexForDate(DateTime::local(2025, 12, 1)) + 7, getPageIndexForDate(DateTime::local(2025, 12, 1))}},
    };
    for (const NavMonthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthJumpFrom(c.from, c.delta), c.jump);
    }
    EXPECT_EQ(getDateForPage(feb1 + 7).day(), 8);
}

struct NavWeekCase {
    const char* name;
    QDate date;
    int week;
};

TEST(DienstplanNavigation, the_header_shows_the_iso_week)
{
    const NavWeekCase cases[] = {
        {"monday_29_december_2025", QDate(2025, 12, 29), 1},
        {"friday_1_january_2027", QDate(2027, 1, 1), 53},
        {"sunday_4_january_2026", QDate(2026, 1, 4), 1},
        {"monday_5_january_2026", QDate(2026, 1, 5), 2},
        {"wednesday_1_january_2025", QDate(2025, 1, 1), 1},
        {"sunday_28_december_2025", QDate(2025, 12, 28), 52},
        {"thursday_31_december_2026", QDate(2026, 12, 31), 53},
    };
    for (const NavWeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isoWeekNumber(c.date), c.week);
        EXPECT_EQ(isoWeekNumber(c.date), c.date.weekNumber());
    }
}

TEST(DienstplanNavigation, day_labels_are_german)
{
    EXPECT_EQ(dayLabel(QDate(2025, 1, 1)), QStringLiteral("Mittwoch, 01.01.2025"));
    EXPECT_EQ(dayLabel(getDateForPage(kLastRosterPage).date()), QStringLiteral("Montag, 08.01.2035"));
}

// Runs the pager's animation to its end without waiting.
void pagerBeenden(RosterPager& pager)
{
    if (pager.isAnimating())
        pager.animation()->setCurrentTime(pager.animation()->duration());
}

TEST(RosterPager, moves_before_the_view_is_laid_out_are_ignored)
{
    RosterPager pager(100);
    QSignalSpy settled(&pager, &RosterPager::pageSettled);
    pager.jumpPages(1);
    pager.jumpToMonthStart(1);
    EXPECT_FALSE(pager.isAnimating());
    EXPECT_EQ(pager.page(), 100);
    EXPECT_EQ(settled.count(), 0);
}

TEST(RosterPager, next_months_first_from_15_december_jumps_to_358_and_animates_seven_pages)
{
    RosterPager pager(348);
    pager.setAttached(true);
    QSignalSpy settled(&pager, &RosterPager::pageSettled);
    QList<double> positions;
    QObject::connect(&pager, &RosterPager::positionChanged, [&](double position) { positions.append(position); });
    pager.jumpToMonthStart(1);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.first(), 358.0);
    EXPECT_TRUE(pager.isAnimating());
    EXPECT_EQ(pager.animation()->duration(), 400);
    EXPECT_EQ(pager.animation()->startValue().toDouble(), 358.0);
    EXPECT_EQ(pager.animation()->endValue().toDouble(), 365.0);
    EXPECT_EQ(settled.count(), 0) << "the jump is part of the move";
    pagerBeenden(pager);
    EXPECT_EQ(pager.page(), 365);
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 365);
}

TEST(RosterPager, day_moves_are_clamped_and_report_only_a_new_page)
{
    RosterPager pager(0);
    pager.setAttached(true);
    QSignalSpy settled(&pager, &RosterPager::pageSettled);
    pager.jumpPages(-1);
    pagerBeenden(pager);
    EXPECT_EQ(pager.page(), 0);
    EXPECT_EQ(settled.count(), 0);
    pager.jumpPages(7);
    pagerBeenden(pager);
    EXPECT_EQ(pager.page(), 7);
    pager.jumpToPage(kLastRosterPage);
    pager.jumpToMonthStart(1);
    pagerBeenden(pager);
    EXPECT_EQ(pager.page(), kLastRosterPage);
    ASSERT_EQ(settled.count(), 2);
    EXPECT_EQ(settled.at(1).at(0).toInt(), kLastRosterPage);
}

} // namespace
} // namespace veyl::legacy::roster
