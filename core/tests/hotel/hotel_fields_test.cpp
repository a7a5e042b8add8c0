#include "hotel/hotel_fields.h"
#include "value/veyl_value.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::hotel;

TEST(HotelFieldsTest, email_key_wins_over_notes_even_when_invalid)
{
    const VeylMap withKey{{QStringLiteral("email"), QStringLiteral(" Mailto:Info@Hotel.DE ")},
                          {QStringLiteral("notes"), QStringLiteral("E-Mail: alt@hotel.de")}};
    EXPECT_EQ(HotelFields::emailOf(withKey), QStringLiteral("info@hotel.de"));

    const VeylMap invalidKey{{QStringLiteral("email"), QStringLiteral("kaputt")},
                             {QStringLiteral("notes"), QStringLiteral("E-Mail: alt@hotel.de")}};
    EXPECT_EQ(HotelFields::emailOf(invalidKey), std::nullopt);

    const VeylMap nullKey{{QStringLiteral("email"), VeylValue()},
                          {QStringLiteral("notes"), QStringLiteral("E-Mail: alt@hotel.de")}};
    EXPECT_EQ(HotelFields::emailOf(nullKey), std::nullopt);

    const VeylMap notesOnly{{QStringLiteral("notes"), QStringLiteral("Frühstück ab 6\r\n  E-Mail: Alt@Hotel.de  ")}};
    EXPECT_EQ(HotelFields::emailOf(notesOnly), QStringLiteral("alt@hotel.de"));

    const VeylMap notesNotText{{QStringLiteral("notes"), 5}};
    EXPECT_EQ(HotelFields::emailOf(notesNotText), std::nullopt);
}

TEST(HotelFieldsTest, only_the_first_email_line_counts)
{
    EXPECT_EQ(HotelFields::legacyEmailOf(QStringLiteral("E-Mail: keine\nE-Mail: gut@hotel.de")), std::nullopt);
    EXPECT_EQ(HotelFields::legacyEmailOf(QStringLiteral("Tel: 0511\ne-mail: klein@hotel.de")), std::nullopt);
    EXPECT_EQ(HotelFields::legacyEmailOf(QStringLiteral("Tel: 0511\rE-Mail:direkt@hotel.de")),
              QStringLiteral("direkt@hotel.de"));
    EXPECT_EQ(HotelFields::legacyEmailOf(QString()), std::nullopt);
}

TEST(HotelFieldsTest, source_and_position)
{
    const VeylMap osm{{QStringLiteral("source"), QStringLiteral("osm")},
                      {QStringLiteral("lat"), QStringLiteral("52,52")},
                      {QStringLiteral("lon"), 13.405}};
    EXPECT_EQ(HotelFields::sourceOf(osm), places::HotelSource::openStreetMap);
    const auto position = HotelFields::positionOf(osm);
    ASSERT_TRUE(position.has_value());
    EXPECT_DOUBLE_EQ(position->latitude, 52.52);
    EXPECT_DOUBLE_EQ(position->longitude, 13.405);
    EXPECT_EQ(HotelFields::sourceOf(VeylMap{}), places::HotelSource::manual);
    EXPECT_EQ(HotelFields::positionOf(VeylMap{}), std::nullopt);
}
