#include "wagons/wagon_codec.h"

#include "document/veyl_document.h"
#include "document/veyl_field_error.h"

#include <gtest/gtest.h>

namespace veyl::wagon_codec_test {
namespace {

const QString kPath = QStringLiteral("wagons");

rail::Wagon read(const QString& id, const VeylMap& data)
{
    return wagonCodec().read(VeylDocument(kPath, id, data));
}

TEST(WagonCodecTest, eleven_digits_get_their_check_digit_and_the_grouped_number_is_written)
{
    const rail::Wagon wagon = read(QStringLiteral("33806652007"), {});
    EXPECT_EQ(wagon.number.digits(), QStringLiteral("338066520077"));
    const VeylMap map = wagonCodec().write(wagon);
    EXPECT_EQ(map.value(u"Wagennummer"), VeylValue("33 80 6652 007-7"));
    EXPECT_EQ(map.value(u"Wagennummer_RAW_11_DIGIT"), VeylValue("33806652007"));
    EXPECT_EQ(map.value(u"wagennummer"), VeylValue("33806652007"));
    EXPECT_EQ(wagonCodec().idOf(wagon), QStringLiteral("33806652007"));
}

TEST(WagonCodecTest, a_wrong_check_digit_in_the_id_falls_back_to_the_stored_number)
{
    const rail::Wagon wagon = read(QStringLiteral("338066520071"), {{"Wagennummer_RAW_11_DIGIT", "33806652007"}});
    EXPECT_EQ(wagon.number.digits(), QStringLiteral("338066520077"));
}

TEST(WagonCodecTest, without_a_valid_number_the_document_is_unreadable)
{
    try {
        read(QStringLiteral("338066520071"), {{"Wagennummer_RAW_11_DIGIT", "12"}});
        FAIL() << "no field error";
    } catch (const VeylFieldError& error) {
        EXPECT_EQ(error.key(), QStringLiteral("Wagennummer_RAW_11_DIGIT"));
        EXPECT_EQ(error.problem(), QStringLiteral("keine gueltige UIC-Fahrzeugnummer"));
        EXPECT_EQ(error.found(), VeylValue("12"));
    }
    try {
        read(QStringLiteral("abc"), {});
        FAIL() << "no field error";
    } catch (const VeylFieldError& error) {
        EXPECT_EQ(error.found(), VeylValue("abc")) << "the id when the key is missing";
    }
}

struct WeightCase {
    const char* name;
    VeylValue stored;
    std::optional<double> expected;
};

TEST(WagonCodecTest, braked_weights_are_absent_unless_above_zero)
{
    const WeightCase cases[] = {
        {"zero", 0, std::nullopt},
        {"negative", -3.5, std::nullopt},
        {"missing", VeylValue(), std::nullopt},
        {"number", 12.5, 12.5},
        {"text_with_decimal_comma", "12,5", 12.5},
        {"text_that_is_no_number", "viel", std::nullopt},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const rail::Wagon wagon = read(QStringLiteral("33806652007"), {{"Bremsgewicht (leer)", c.stored},
                                                                       {"Umstellgewicht2", c.stored}});
        EXPECT_EQ(wagon.brakeData.brakedWeightEmpty, c.expected);
        EXPECT_EQ(wagon.brakeData.changeoverWeight2, c.expected);
    }
}

TEST(WagonCodecTest, lenient_readers_of_counts_flags_texts_and_dates)
{
    const rail::Wagon wagon = read(QStringLiteral("33806652007"), {
                                                                      {"Steuerventile", 2.0},
                                                                      {"Achsen", "4"},
                                                                      {"AutomLastabbremsung", "ja"},
                                                                      {"Gattung", "  "},
                                                                      {"Halter", " DB Cargo "},
                                                                      {"Datum der nächsten Revision", "01.02.2027"},
                                                                  });
    EXPECT_EQ(wagon.controlValves, 2);
    EXPECT_EQ(wagon.axles, 4);
    EXPECT_TRUE(wagon.brakeData.automaticLoadBraking);
    EXPECT_FALSE(wagon.brakeData.threeStageLoadBraking) << "a missing flag reads as no";
    EXPECT_FALSE(wagon.wagonClass) << "a blank text is absent";
    EXPECT_EQ(wagon.keeper, QStringLiteral("DB Cargo"));
    ASSERT_TRUE(wagon.revision);
    EXPECT_EQ(*wagon.revision, DateTime::local(2027, 2, 1));
    EXPECT_EQ(wagonCodec().write(wagon).value(u"Datum Revision"), VeylValue("01.02.2027"));
}

TEST(WagonCodecTest, absent_members_are_written_as_delete_markers_and_the_rest_round_trips)
{
    rail::Wagon wagon = read(QStringLiteral("33806652007"), {});
    wagon.wagonClass = QStringLiteral("Sgns");
    wagon.axles = 4;
    wagon.tare = 20.5;
    wagon.brakeData.automaticLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 58;
    const VeylMap map = wagonCodec().write(wagon);
    EXPECT_TRUE(map.value(u"Halter").isDelete());
    EXPECT_TRUE(map.value(u"Datum Revision").isDelete());
    EXPECT_TRUE(map.value(u"Bremsgewicht (leer)").isDelete());
    EXPECT_EQ(map.value(u"isThreeStageManual"), VeylValue(false)) << "the flags are always written";

    VeylMap stored;
    for (const auto& [key, value] : map)
        if (!value.isDelete())
            stored.insert(key, value);
    EXPECT_EQ(read(QStringLiteral("33806652007"), stored), wagon);
}

TEST(KastelorFieldsTest, train_data_is_removed_and_the_rest_keeps_its_order)
{
    const VeylMap map{{"Gattung", "Sgns"}, {"Gewicht Ladung", 20}, {"Schadcodes", "6.1"}, {"Halter", "X"},
                      {"createdByName", "Anna"}};
    const VeylMap cleaned = KastelorFields::withoutTrainData(map);
    EXPECT_EQ(cleaned.keys(), (QStringList{"Gattung", "Halter"}));
    EXPECT_EQ(map.size(), 5) << "the given map stays";
    EXPECT_EQ(KastelorFields::trainSpecificKeys().size(), 15);
    EXPECT_EQ(KastelorFields::masterDataKeys().size(), 41);
}

} // namespace
} // namespace veyl::wagon_codec_test
