// Pages of the weekly plan: numbering around the anchor, titles, reference
// days and the change of view, across both clock changes and the year change.
#include "roster_admin/wochenplan_datum.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::wochenplan_seiten_test {
namespace {

using namespace WochenplanDatum;
constexpr auto woche = WochenplanAnsicht::woche;
constexpr auto monat = WochenplanAnsicht::monat;

TEST(WochenplanSeitenTest, period_texts_shorten_the_start_by_what_it_shares_with_the_end)
{
    struct Fall {
        DateTime von, bis;
        const char* text;
    };
    const Fall faelle[] = {
        {DateTime::local(2026, 1, 5), DateTime::local(2026, 1, 11), "05.–11.01.2026"},
        {DateTime::local(2026, 4, 27), DateTime::local(2026, 5, 3), "27.04.–03.05.2026"},
        {DateTime::local(2025, 12, 29), DateTime::local(2026, 1, 4), "29.12.2025–04.01.2026"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zeitraum(f.von, f.bis), QString::fromUtf8(f.text)) << f.text;
}

TEST(WochenplanSeitenTest, titles_of_week_and_month_pages)
{
    const DateTime anker = DateTime::local(2026, 1, 7, 15, 30);
    EXPECT_EQ(titel(woche, anker, 1000), QStringLiteral("KW 2 · 05.–11.01.2026"));
    // The week of the year change counts as week 1 of the new year.
    EXPECT_EQ(titel(woche, anker, 999), QStringLiteral("KW 1 · 29.12.2025–04.01.2026"));
    EXPECT_EQ(titel(monat, anker, 1002), QStringLiteral("März 2026"));
    EXPECT_EQ(titel(monat, anker, 999), QStringLiteral("Dezember 2025"));
}

TEST(WochenplanSeitenTest, page_indexes_step_by_calendar_weeks_and_months)
{
    const DateTime anker = DateTime::local(2026, 1, 7, 15, 30);
    EXPECT_EQ(seitenStart(woche, anker, 1000), DateTime::local(2026, 1, 5));
    EXPECT_EQ(seitenStart(woche, anker, 999), DateTime::local(2025, 12, 29));
    EXPECT_EQ(seitenStart(monat, anker, 1012), DateTime::local(2027, 1, 1));
    EXPECT_EQ(seitenStart(monat, anker, 989), DateTime::local(2025, 2, 1));
    EXPECT_EQ(indexFuer(monat, anker, DateTime::local(2027, 1, 31, 23, 59)), 1012);
    EXPECT_EQ(indexFuer(woche, anker, DateTime::local(2026, 1, 4, 23, 59)), 999);
    EXPECT_EQ(indexFuer(woche, anker, DateTime::local(2025, 12, 29)), 999);
    EXPECT_EQ(indexFuer(woche, anker, DateTime::local(2026, 1, 12)), 1001);
    EXPECT_EQ(seitenEnde(woche, anker, 1000), DateTime::local(2026, 1, 11));
    EXPECT_EQ(seitenEnde(monat, anker, 1001), DateTime::local(2026, 2, 28));
}

TEST(WochenplanSeitenTest, february_has_its_days_by_the_year)
{
    const DateTime anker = DateTime::local(2028, 2, 10);
    EXPECT_EQ(tageAnzahl(monat, DateTime::local(2028, 2, 1)), 29);
    EXPECT_EQ(tageAnzahl(monat, DateTime::local(2027, 2, 1)), 28);
    EXPECT_EQ(tageAnzahl(woche, DateTime::local(2027, 2, 1)), 7);
    const auto tage = tageDerSeite(monat, anker, 1000);
    ASSERT_EQ(tage.size(), 29);
    EXPECT_EQ(tage.last(), DateTime::local(2028, 2, 29));
}

TEST(WochenplanSeitenTest, weeks_across_clock_changes_are_seven_local_midnights)
{
    // 30 March 2025 and 26 October 2025 are the Sundays of the two clock changes.
    for (const DateTime anker : {DateTime::local(2025, 3, 26, 12), DateTime::local(2025, 10, 22, 12)}) {
        const auto tage = tageDerSeite(woche, anker, 1000);
        ASSERT_EQ(tage.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(tage[i].hour(), 0);
            EXPECT_EQ(tage[i].minute(), 0);
            EXPECT_EQ(tage[i].weekday(), i + 1);
            if (i > 0) {
                EXPECT_EQ(tage[i].day(), tage[i - 1].day() + 1);
            }
        }
        EXPECT_EQ(tageDerSeite(woche, anker, 1001).first(), tag(tage.first(), 7));
        EXPECT_EQ(wochenAbstand(tage.first(), tag(tage.last(), 1)), 1);
        EXPECT_EQ(wochenAbstand(tag(tage.last(), 1), tage.first()), -1);
        EXPECT_EQ(indexFuer(woche, anker, tag(tage.last(), 1)), 1001);
    }
    // A month with the spring change has 31 distinct midnights.
    const auto maerz = tageDerSeite(monat, DateTime::local(2025, 3, 1), 1000);
    ASSERT_EQ(maerz.size(), 31);
    EXPECT_EQ(maerz.last(), DateTime::local(2025, 3, 31));
    EXPECT_EQ(maerz.last().hour(), 0);
}

TEST(WochenplanSeitenTest, the_reference_day_is_today_or_a_thursday)
{
    const DateTime anker = DateTime::local(2026, 5, 3, 9); // a Sunday
    const DateTime heute = DateTime::local(2026, 5, 3, 17, 45);
    EXPECT_EQ(bezugstag(woche, anker, 1000, heute), DateTime::local(2026, 5, 3));
    EXPECT_EQ(bezugstag(monat, anker, 1000, heute), DateTime::local(2026, 5, 3));
    EXPECT_EQ(bezugstag(woche, anker, 1001, heute), DateTime::local(2026, 5, 7));
    EXPECT_EQ(bezugstag(woche, anker, 1001, heute).weekday(), 4);
    // May 2026 begins on a Friday: its first Thursday is the 7th.
    EXPECT_EQ(bezugstag(monat, anker, 1000, DateTime::local(2026, 7, 1)), DateTime::local(2026, 5, 7));
    // January 2026 begins on a Thursday and keeps its first day.
    EXPECT_EQ(bezugstag(monat, anker, 996, heute), DateTime::local(2026, 1, 1));
}

TEST(WochenplanSeitenTest, switching_the_view_and_back_keeps_the_page)
{
    const DateTime anker = DateTime::local(2026, 1, 7);
    const DateTime heute = DateTime::local(2026, 1, 7, 10);
    for (int index : {990, 999, 1000, 1002, 1013}) {
        const int alsWoche = indexNachWechsel(anker, heute, index, woche, monat);
        EXPECT_EQ(indexNachWechsel(anker, heute, alsWoche, monat, woche), index) << index;
        EXPECT_EQ(indexNachWechsel(anker, heute, index, monat, monat), index);
    }
    // The month of today lands on today's week; another month on the week of its first Thursday.
    EXPECT_EQ(indexNachWechsel(anker, heute, 1000, woche, monat), 1000);
    EXPECT_EQ(seitenStart(woche, anker, indexNachWechsel(anker, heute, 1001, woche, monat)),
              DateTime::local(2026, 2, 2));
    // The week of the year change belongs to the month of its Thursday.
    EXPECT_EQ(indexNachWechsel(anker, DateTime::local(2026, 3, 1), 999, monat, woche), 1000);
}

} // namespace
} // namespace veyl::roster_admin::wochenplan_seiten_test
