#include "data/operating_points.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::data_files;

namespace operating_points_test {
namespace {

TEST(OperatingPointsTest, reads_short_and_long_names)
{
    const QList<OperatingPoint> points = OperatingPoints::read(
        R"({"bahnhof": [{"A": "Beispielstadt Hbf", "B": "XBS", "lat": 49.5, "lon": null}, 7, {"B": "XMD"}]})");
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].longName, QStringLiteral("Beispielstadt Hbf"));
    EXPECT_EQ(points[0].latitude, 49.5);
    EXPECT_FALSE(points[0].longitude);
    EXPECT_FALSE(points[1].longName);
    EXPECT_EQ(OperatingPoints::longNameOf(points, QStringLiteral(" xbs ")), QStringLiteral("Beispielstadt Hbf"));
    EXPECT_FALSE(OperatingPoints::longNameOf(points, QStringLiteral("XMD")));
    EXPECT_FALSE(OperatingPoints::longNameOf(points, QStringLiteral("ZZ")));
}

TEST(OperatingPointsTest, refuses_other_files)
{
    EXPECT_THROW(OperatingPoints::read("[1, 2]"), StateError);
    EXPECT_THROW(OperatingPoints::read(R"({"bahnhof": {}})"), StateError);
    EXPECT_THROW(OperatingPoints::read("{kaputt"), StateError);
}

TEST(OperatingPointsTest, the_shipped_sample_reads)
{
    const QList<OperatingPoint> points = OperatingPoints::load();
    ASSERT_FALSE(points.isEmpty());
    for (const OperatingPoint& point : points)
        EXPECT_FALSE(point.shortName.isEmpty());
}

} // namespace
} // namespace operating_points_test
