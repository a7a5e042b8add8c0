// A hotel of the tenant's directory read from its stored record.
#include "hotel/hotel_data.h"

#include "day_document/stored_reading.h"
#include "value/veyl_value.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::hotel;

TEST(HotelDataTest, reads_texts_as_stored_and_the_rest_leniently)
{
    const VeylMap stored{
        {QStringLiteral("name"), QStringLiteral(" Hotel Post ")},
        {QStringLiteral("phoneNumber"), QStringLiteral(" 0621 1 ")},
        {QStringLiteral("notes"), QStringLiteral("E-Mail: Post@Hotel.de")},
        {QStringLiteral("website"), QStringLiteral(" https://hotel-post.example ")},
        {QStringLiteral("lat"), QStringLiteral("49,48")},
        {QStringLiteral("lon"), 8.47},
        {QStringLiteral("source"), QStringLiteral("osm")},
        {QStringLiteral("associatedStations"),
         VeylList{VeylValue(VeylMap{{QStringLiteral("stationLangname"), "Mannheim Hbf"},
                                    {QStringLiteral("stationKurzname"), "RM"},
                                    {QStringLiteral("addedAt"), DateTime::utc(2026, 3, 1, 8)}}),
                  VeylValue(QStringLiteral("RM")), VeylValue(VeylMap{{QStringLiteral("stationKurzname"), 5}})}},
    };
    const HotelData hotel = HotelData::fromMap(stored, QStringLiteral("h1"));
    EXPECT_EQ(hotel.id, QStringLiteral("h1"));
    EXPECT_EQ(hotel.name, QStringLiteral(" Hotel Post ")) << "untrimmed";
    EXPECT_EQ(hotel.phoneNumber, QStringLiteral(" 0621 1 "));
    EXPECT_EQ(hotel.location, std::nullopt);
    EXPECT_EQ(hotel.email, QStringLiteral("post@hotel.de")) << "from the older notes line";
    EXPECT_EQ(hotel.website, QStringLiteral("https://hotel-post.example"));
    ASSERT_TRUE(hotel.position);
    EXPECT_DOUBLE_EQ(hotel.position->latitude, 49.48);
    EXPECT_EQ(hotel.source, places::HotelSource::openStreetMap);
    ASSERT_EQ(hotel.associatedStations.size(), 2) << "the element that is no map is skipped";
    EXPECT_EQ(hotel.associatedStations[0].stationLangname, QStringLiteral("Mannheim Hbf"));
    EXPECT_EQ(hotel.associatedStations[0].addedAt, DateTime::utc(2026, 3, 1, 8));
    EXPECT_EQ(hotel.associatedStations[1].stationKurzname, QString()) << "a code of another kind reads empty";
    EXPECT_EQ(HotelData::fromMap({}).id, std::nullopt);
    EXPECT_EQ(HotelData::fromMap({}).name, QString());
}

TEST(HotelDataTest, a_website_without_scheme_or_host_is_none)
{
    for (const char* website : {"hotel-post.example", "ftp://hotel-post.example", "https://", "javascript:alert(1)"})
        EXPECT_EQ(HotelData::fromMap({{QStringLiteral("website"), website}}).website, std::nullopt) << website;
}

TEST(HotelDataTest, a_text_field_of_another_kind_makes_the_record_unreadable)
{
    for (const char* key : {"name", "phoneNumber", "location", "notes"}) {
        const VeylMap stored{{QStringLiteral("name"), "Hotel"}, {QString::fromLatin1(key), 42}};
        EXPECT_THROW(HotelData::fromMap(stored), day_document::FieldTypeError) << key;
    }
}
