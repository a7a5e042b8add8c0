// The weekly plan grid's pure geometry: visible rows and columns, hit tests,
// the start scroll, the swipe, the drop and drag rules and the scroll step.
#include "legacy/weekly_plan/wochenplan_raster_geometrie.h"

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan {
namespace {

// Rows of 52, 100 and 52: tops at 0, 52 and 152; the rows end at 204.
WochenplanRasterGeometrie dreiZeilenGeometrie() { return WochenplanRasterGeometrie(40, 7, 44, {52, 100, 52}); }

TEST(WochenplanRasterGeometrieTest, rows_and_columns_in_view)
{
    const WochenplanRasterGeometrie g = dreiZeilenGeometrie();
    EXPECT_EQ(g.zeilenSumme(), 204);
    EXPECT_EQ(g.inhaltHoehe(), 204 + 48);
    EXPECT_EQ(g.inhaltBreite(), 280);
    struct Fall {
        const char* name;
        double versatz, hoehe;
        std::pair<int, int> zeilen;
    };
    const Fall faelle[] = {
        {"first_row_exactly", 0, 52, {0, 1}},
        {"a_pixel_more_shows_the_next", 0, 53, {0, 2}},
        {"inside_the_tall_row", 60, 50, {1, 2}},
        {"across_the_last_border", 150, 10, {1, 3}},
        {"below_every_row", 210, 40, {3, 3}},
        {"no_height", 0, 0, {0, 0}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(g.sichtbareZeilen(f.versatz, f.hoehe), f.zeilen) << f.name;

    EXPECT_EQ(g.sichtbareSpalten(0, 100), (std::pair{0, 3}));
    EXPECT_EQ(g.sichtbareSpalten(40, 80), (std::pair{1, 3}));
    EXPECT_EQ(g.sichtbareSpalten(200, 500), (std::pair{5, 7}));
    EXPECT_EQ(WochenplanRasterGeometrie(40, 7, 44, {}).sichtbareZeilen(0, 500), (std::pair{0, 0}));
}

TEST(WochenplanRasterGeometrieTest, hit_tests_and_cell_rectangles)
{
    const WochenplanRasterGeometrie g = dreiZeilenGeometrie();
    EXPECT_EQ(g.zeileBei(0), 0);
    EXPECT_EQ(g.zeileBei(51.9), 0);
    EXPECT_EQ(g.zeileBei(52), 1);
    EXPECT_EQ(g.zeileBei(203), 2);
    EXPECT_FALSE(g.zeileBei(204));
    EXPECT_FALSE(g.zeileBei(-1));
    EXPECT_EQ(g.spalteBei(0), 0);
    EXPECT_EQ(g.spalteBei(279), 6);
    EXPECT_FALSE(g.spalteBei(280));
    EXPECT_EQ(g.zelle(1, 2), QRectF(80, 52, 40, 100));
    EXPECT_EQ(g.maxVersatzY(100), 152);
    EXPECT_EQ(g.maxVersatzY(1000), 0);
    EXPECT_EQ(g.maxVersatzX(200), 80);
}

TEST(WochenplanRasterGeometrieTest, the_days_start_with_one_day_before_today)
{
    struct Fall {
        const char* name;
        int tage;
        double spalte, sicht;
        std::optional<int> heute;
        double start;
    };
    const Fall faelle[] = {
        {"today_first_day_of_the_week", 7, 120, 559, 0, 0},
        {"today_fifth_day_shows_the_fourth_at_the_left", 7, 120, 400, 4, 360},
        {"today_fifth_day_stops_at_the_widest_scroll", 7, 120, 559, 4, 7 * 120 - 559},
        {"today_not_on_the_page", 7, 120, 559, std::nullopt, 0},
        {"all_columns_fit", 7, 79, 559, 4, 0},
        {"last_day_of_the_month_stops_at_the_widest_scroll", 31, 40, 400, 30, 31 * 40 - 400},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(wochenplanStartWaagerecht(f.tage, f.spalte, f.sicht, f.heute), f.start) << f.name;
}

TEST(WochenplanRasterGeometrieTest, swipes_drops_drags_and_scroll_steps)
{
    EXPECT_EQ(wochenplanWischRichtung(-200), 0);
    EXPECT_EQ(wochenplanWischRichtung(200), 0);
    EXPECT_EQ(wochenplanWischRichtung(-250), 1);
    EXPECT_EQ(wochenplanWischRichtung(-300), 1);
    EXPECT_EQ(wochenplanWischRichtung(300), -1);

    struct Ablage {
        const char* name;
        bool geladen, gesperrt, lesbar, eigene, erlaubt;
    };
    const Ablage ablagen[] = {
        {"free_loaded_day", true, false, true, false, true},
        {"own_cell", true, false, true, true, false},
        {"locked", true, true, true, false, false},
        {"not_loaded", false, false, true, false, false},
        {"unreadable", true, false, false, false, false},
    };
    for (const Ablage& a : ablagen)
        EXPECT_EQ(wochenplanAblageErlaubt(a.geladen, a.gesperrt, a.lesbar, a.eigene), a.erlaubt) << a.name;

    EXPECT_TRUE(wochenplanZiehbar(true, false, true, true, false));
    EXPECT_FALSE(wochenplanZiehbar(true, false, true, false, false)) << "an empty day";
    EXPECT_FALSE(wochenplanZiehbar(true, false, true, true, true)) << "its row failed to load";
    EXPECT_FALSE(wochenplanZiehbar(true, true, true, true, false)) << "locked";

    EXPECT_EQ(wochenplanScrollSchritt(0, 1, 100), 12);
    EXPECT_EQ(wochenplanScrollSchritt(95, 1, 100), 100);
    EXPECT_EQ(wochenplanScrollSchritt(5, -1, 100), 0);
}

} // namespace
} // namespace veyl::legacy::weekly_plan
