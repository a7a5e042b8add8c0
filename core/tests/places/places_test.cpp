#include "places/deployment_site.h"
#include "places/geo_position.h"
#include "places/operating_point.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veyl;
using namespace veyl::places;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct ParseCase {
    const char* name;
    VeylValue latitude;
    VeylValue longitude;
    std::optional<GeoPosition> expected;
};

const ParseCase kParseCases[] = {
    {"texts_with_decimal_comma", VeylValue(" 52,52 "), VeylValue("13,405"), GeoPosition{52.52, 13.405}},
    {"numbers", VeylValue(50.94), VeylValue(6), GeoPosition{50.94, 6}},
    {"both_zero_is_unset", VeylValue(0), VeylValue(0), std::nullopt},
    {"latitude_zero_alone_is_valid", VeylValue(0), VeylValue(10), GeoPosition{0, 10}},
    {"latitude_out_of_range", VeylValue(91), VeylValue(10), std::nullopt},
    {"longitude_out_of_range", VeylValue(10), VeylValue(-180.5), std::nullopt},
    {"edges_are_valid", VeylValue(-90), VeylValue(180), GeoPosition{-90, 180}},
    {"missing_value", VeylValue(), VeylValue(10), std::nullopt},
    {"not_a_number", VeylValue("Nord"), VeylValue(10), std::nullopt},
    {"infinite", VeylValue(std::numeric_limits<double>::infinity()), VeylValue(10), std::nullopt},
    {"nan", VeylValue(10), VeylValue(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
    {"boolean", VeylValue(true), VeylValue(10), std::nullopt},
};

class GeoParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GeoParseTest, try_parse)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(GeoPosition::tryParse(c.latitude, c.longitude), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, GeoParseTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

struct DistanceCase {
    const char* name;
    GeoPosition a;
    GeoPosition b;
    double expectedKm;
    double tolerance;
};

const DistanceCase kDistanceCases[] = {
    {"same_position", {50.94, 6.96}, {50.94, 6.96}, 0.0, 1e-9},
    {"one_degree_of_latitude", {50, 7}, {51, 7}, 111.195, 0.01},
    {"one_degree_of_longitude_on_the_equator", {0, 10}, {0, 11}, 111.195, 0.01},
    {"antipodes", {0, 0}, {0, 180}, 12742.0176 * std::acos(-1.0) / 2, 1e-6},
    {"cologne_to_berlin", {50.9430, 6.9589}, {52.5251, 13.3694}, 475.0099, 0.001},
};

class GeoDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(GeoDistanceTest, haversine)
{
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(c.a.straightLineDistanceKm(c.b), c.expectedKm, c.tolerance);
    EXPECT_NEAR(c.b.straightLineDistanceKm(c.a), c.expectedKm, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(cases, GeoDistanceTest, ::testing::ValuesIn(kDistanceCases), veyl::testing::RowName());

} // namespace

TEST(GeoPositionTest, text_form)
{
    EXPECT_EQ((GeoPosition{52.52, 13.0}).toString(), QStringLiteral("GeoPosition(52.52, 13.0)"));
}

TEST(HotelSourceTest, only_osm_reads_as_map_data)
{
    EXPECT_EQ(parseHotelSource(VeylValue("osm")), HotelSource::openStreetMap);
    EXPECT_EQ(parseHotelSource(VeylValue("OSM")), HotelSource::manual);
    EXPECT_EQ(parseHotelSource(VeylValue()), HotelSource::manual);
    EXPECT_EQ(storedCode(HotelSource::openStreetMap), QStringLiteral("osm"));
}

TEST(OperatingPointTest, label_equality_and_order)
{
    const OperatingPoint withCode{QStringLiteral("KK"), QStringLiteral("Köln Hbf"), 50.94, 6.96};
    const OperatingPoint noCode{QStringLiteral("  "), QStringLiteral("Anschluss Nord")};
    EXPECT_EQ(withCode.label(), QStringLiteral("Köln Hbf (KK)"));
    EXPECT_EQ(noCode.label(), QStringLiteral("Anschluss Nord"));
    EXPECT_EQ(withCode.toString(), withCode.label());
    EXPECT_EQ(withCode, (OperatingPoint{QStringLiteral("KK"), QStringLiteral("Köln Hbf")}));

    const OperatingPoint aachen{QStringLiteral("KA"), QStringLiteral("Aachen Hbf")};
    const OperatingPoint aalen{QStringLiteral("TA"), QStringLiteral("aalen")};
    const OperatingPoint zwickau{QStringLiteral("DZW"), QStringLiteral("Zwickau")};
    EXPECT_LT(aachen.compareTo(aalen), 0);
    EXPECT_LT(aalen.compareTo(zwickau), 0); // plain text order would put "Z" first
    EXPECT_LT((OperatingPoint{QStringLiteral("A"), QStringLiteral("Gbf")})
                  .compareTo(OperatingPoint{QStringLiteral("B"), QStringLiteral("gbf")}),
              0);
}

TEST(OperatingPointContactTest, blank_contact_is_empty)
{
    OperatingPointContact c;
    c.name = QStringLiteral("  ");
    EXPECT_TRUE(c.isEmpty());
    c.kurzwahl = QStringLiteral("123");
    EXPECT_FALSE(c.isEmpty());
    EXPECT_EQ(storedCode(ProposalStatus::open), QStringLiteral("offen"));
}

TEST(DeploymentSiteTest, element_order_matters_and_with_id_copies)
{
    const SiteElement text{QStringLiteral("e1"), 0, std::nullopt, SiteText{QStringLiteral("Zufahrt über Tor 3")}};
    const SiteElement contact{QStringLiteral("e2"), 1, QStringLiteral("Stellwerk"),
                              SiteContact{QStringLiteral("Fahrdienstleiter"), SiteContactKind::person,
                                          QStringLiteral("0221 1"), std::nullopt, QStringLiteral("DB Netz")}};
    DeploymentSite site;
    site.title = QStringLiteral("Hafen Nord");
    site.elements = {text, contact};
    DeploymentSite reordered = site;
    reordered.elements = {contact, text};
    EXPECT_NE(site, reordered);
    EXPECT_EQ(site.withId(QStringLiteral("s1")).id, QStringLiteral("s1"));
    EXPECT_EQ(site.withId(QStringLiteral("s1")).elements, site.elements);
    EXPECT_EQ(site.toString(), QStringLiteral("DeploymentSite(Hafen Nord, 2 Bausteine)"));

    SiteElement image = text;
    image.content = SiteImage{QStringLiteral("Zufahrt über Tor 3")};
    EXPECT_NE(image, text); // same field text, other kind
    EXPECT_EQ(siteContactKindFromCode(QStringLiteral("evu")), SiteContactKind::railwayUndertaking);
    EXPECT_EQ(siteContactKindFromCode(QStringLiteral("Evu")), std::nullopt);
    EXPECT_EQ(storedCode(SiteContactKind::person), QStringLiteral("employee"));
}
