#include "charts/chart_geometry.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace veyl::charts;

namespace chart_geometry_test {
namespace {

using veyl::testing::PrintTo;

TEST(RankingGeometryTest, keeps_the_eight_largest_in_order)
{
    QList<BarEntry> entries;
    for (int i = 0; i < 12; ++i)
        entries.append({QStringLiteral("Fahrer %1").arg(i), double((i * 7) % 12), false});
    const QList<BarEntry> bars = rankBars(entries);
    ASSERT_EQ(bars.size(), 8);
    for (int i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i].value, 11 - i);
    EXPECT_DOUBLE_EQ(axisTop(bars.front().value), 1.2 * 11);
}

TEST(RankingGeometryTest, empty_or_all_zero_ranking_has_an_axis_up_to_100)
{
    EXPECT_DOUBLE_EQ(axisTop(0), 100);
    EXPECT_DOUBLE_EQ(axisTop(-5), 100);
    EXPECT_TRUE(barRects(rankBars({}), QRectF(0, 0, 400, 200), 100).isEmpty());
    // Regression: an all-zero ranking had an axis top of 0 and bars of no height at infinity.
    const QList<QRectF> flat = barRects({{QStringLiteral("A"), 0, false}}, QRectF(0, 0, 400, 200), axisTop(0));
    ASSERT_EQ(flat.size(), 1);
    EXPECT_DOUBLE_EQ(flat.front().height(), 0);
    EXPECT_DOUBLE_EQ(flat.front().bottom(), 200);
}

struct LabelCase {
    const char* name;
    const char* text;
    const char* label;
};

constexpr LabelCase kLabelCases[] = {
    {"eleven_characters_are_cut_to_eight_and_a_point", "Nordbahn AG", "Nordbahn."},
    {"ten_characters_stay_whole", "Nordbahn A", "Nordbahn A"},
    {"short_name", "DB", "DB"},
    {"umlauts_count_as_one_character", "Österreich-B", "Österrei."},
};

class BarLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BarLabelTest, cuts_long_names)
{
    EXPECT_EQ(barLabel(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(cases, BarLabelTest, ::testing::ValuesIn(kLabelCases), veyl::testing::RowName());

TEST(RankingGeometryTest, bars_stand_on_the_zero_line_in_equal_slots)
{
    const QList<BarEntry> bars{{QStringLiteral("A"), 120, false}, {QStringLiteral("B"), 60, true}};
    const QList<QRectF> rects = barRects(bars, QRectF(0, 10, 160, 100), 120);
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0], QRectF(22.5, 10, 35, 100));
    EXPECT_EQ(rects[1], QRectF(102.5, 60, 35, 50));
    EXPECT_DOUBLE_EQ(rankingWidth(8, 500), 640);
    EXPECT_DOUBLE_EQ(rankingWidth(2, 500), 436);
    EXPECT_DOUBLE_EQ(rankingWidth(40, 500), 2000);
}

void expectWithinNeighbours(const QList<QPointF>& points)
{
    const QList<CurveSegment> segments = monotoneCurve(points);
    ASSERT_EQ(segments.size(), points.size() - 1);
    for (int i = 0; i < segments.size(); ++i) {
        const double low = std::min(points[i].y(), points[i + 1].y());
        const double high = std::max(points[i].y(), points[i + 1].y());
        double lastX = points[i].x();
        for (int step = 0; step <= 100; ++step) {
            const QPointF p = curvePoint(segments[i], step / 100.0);
            EXPECT_GE(p.y(), low - 1e-9) << "segment " << i << " step " << step;
            EXPECT_LE(p.y(), high + 1e-9) << "segment " << i << " step " << step;
            EXPECT_GE(p.x(), lastX - 1e-9);
            lastX = p.x();
        }
        EXPECT_EQ(segments[i].from, points[i]);
        EXPECT_EQ(segments[i].to, points[i + 1]);
    }
}

TEST(CurveGeometryTest, curve_never_leaves_the_range_of_its_neighbours)
{
    // A jump after a flat stretch, a peak and a trough: where plain splines overshoot.
    expectWithinNeighbours({{0, 0}, {1, 0}, {2, 0}, {3, 5000}, {4, 4800}, {5, 0}});
    expectWithinNeighbours({{0, 10}, {1, 1}, {2, 9}, {3, 2}, {4, 8}, {5, 8}});
    std::mt19937 random(59);
    std::uniform_real_distribution<double> value(0, 1000);
    for (int run = 0; run < 50; ++run) {
        QList<QPointF> points;
        for (int x = 0; x < 6; ++x)
            points.append({double(x), value(random)});
        expectWithinNeighbours(points);
    }
}

TEST(CurveGeometryTest, flat_and_short_curves)
{
    expectWithinNeighbours({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_TRUE(monotoneCurve({{0, 1}}).isEmpty());
    EXPECT_TRUE(monotoneCurve({}).isEmpty());
}

TEST(RingGeometryTest, slices_get_percent_titles_from_nine_percent)
{
    const QList<RingSlice> slices = ringSlices({{QStringLiteral("Bereitschaft"), 5},
                                                {QStringLiteral("Planzug"), 50},
                                                {QStringLiteral("Extrazug"), 15},
                                                {QStringLiteral("Schulung"), 30}});
    ASSERT_EQ(slices.size(), 4);
    QStringList titles;
    double sweep = 0;
    for (const RingSlice& slice : slices) {
        titles.append(slice.title);
        sweep += slice.sweep;
    }
    EXPECT_EQ(titles, (QStringList{"50%", "30%", "15%", ""}));
    EXPECT_EQ(slices.front().label, QStringLiteral("Planzug"));
    EXPECT_DOUBLE_EQ(slices[1].startAngle, 180);
    EXPECT_DOUBLE_EQ(sweep, 360);
    EXPECT_EQ(shareTitle(9, 100), QStringLiteral("9%"));
    EXPECT_EQ(shareTitle(3, 0), QString());
}

TEST(RingGeometryTest, eleven_types_wrap_the_palette_and_the_legend_shows_eight)
{
    QList<std::pair<QString, qint64>> entries;
    for (int i = 0; i < 11; ++i)
        entries.append({QStringLiteral("Typ %1").arg(i), 20 - i});
    const QList<RingSlice> slices = ringSlices(entries);
    ASSERT_EQ(slices.size(), 11);
    EXPECT_EQ(slices[10].colorIndex, 0);
    EXPECT_EQ(chartColor(slices[10].colorIndex), chartColor(0));
    EXPECT_EQ(chartPalette().size(), 10);
    EXPECT_EQ(legendCount(int(slices.size())), 8);
    EXPECT_EQ(legendCount(3), 3);
}

} // namespace
} // namespace chart_geometry_test
