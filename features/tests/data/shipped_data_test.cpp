#include "data/keeper_directory.h"
#include "data/shipped_data.h"
#include "data/wagon_asset.h"

#include "json/veyl_json.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::data_files;

namespace {

TEST(KeeperDirectory, later_equal_names_replace_earlier_ones_and_lookup_normalises)
{
    const KeeperDirectory directory = KeeperDirectory::parse(R"([
        {"Namen": "Muster Vermietung GmbH", "RICS Code": "1111"},
        {"Namen": "  muster   vermietung gmbh ", "RICS Code": " 2222 ", "Email": "x@example.org"},
        {"Namen": 123, "RICS Code": 77},
        {"Namen": "", "RICS Code": "9"},
        {"RICS Code": "9"},
        "kein Objekt"
    ])");
    EXPECT_EQ(directory.size(), 2);
    const auto keeper = directory.lookup(QStringLiteral("MUSTER VERMIETUNG GMBH"));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->name, QStringLiteral("muster   vermietung gmbh"));
    EXPECT_EQ(keeper->ricsCode, QStringLiteral("2222"));
    EXPECT_EQ(directory.lookup(QStringLiteral("123"))->ricsCode, QStringLiteral("77"));
    EXPECT_FALSE(directory.lookup(std::nullopt));
    EXPECT_FALSE(directory.lookup(QStringLiteral("Unbekannt")));
}

TEST(KeeperDirectory, anything_but_an_array_is_refused)
{
    EXPECT_THROW(KeeperDirectory::parse(R"({"Namen": "A"})"), VeylJsonError);
    EXPECT_THROW(KeeperDirectory::parse("kein json"), VeylJsonError);
}

TEST(WagonAsset, stock_with_and_without_wagons_and_date)
{
    const WagonAsset asset = WagonAsset::parse(
        R"({"stand": "2026-01-01T00:00:00Z", "anzahl": 1, "wagen": {"318045004177": {"Gattung": "Eanos", "Eigengewicht": 26.5}}})");
    ASSERT_EQ(asset.wagen.size(), 1);
    EXPECT_EQ(asset.wagen.value(QStringLiteral("318045004177")).value(u"Gattung").toText(), QStringLiteral("Eanos"));
    ASSERT_TRUE(asset.info.stand);
    EXPECT_EQ(*asset.info.stand, DateTime::utc(2026, 1, 1));

    const WagonAsset empty = WagonAsset::parse(R"({"erzeugt": "x"})");
    EXPECT_TRUE(empty.wagen.isEmpty());
    EXPECT_FALSE(empty.info.stand);
    EXPECT_FALSE(WagonAsset::parse(R"({"stand": "gestern"})").info.stand);
}

TEST(WagonAsset, refuses_a_list_and_a_wagon_that_is_no_object)
{
    EXPECT_THROW(WagonAsset::parse("[]"), VeylJsonError);
    EXPECT_THROW(WagonAsset::parse(R"({"wagen": {"1": 5}})"), VeylJsonError);
}

TEST(Verfahren, exact_texts_only)
{
    EXPECT_EQ(VerfahrenText::vonJson(QStringLiteral("clean-room")), Verfahren::cleanRoom);
    EXPECT_EQ(VerfahrenText::vonJson(QStringLiteral("generiert-aus-struktur")), Verfahren::generiertAusStruktur);
    try {
        VerfahrenText::vonJson(QStringLiteral("Clean-Room"));
        FAIL() << "accepted";
    } catch (const VeylJsonError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unbekanntes Verfahren: Clean-Room"));
    }
}

TEST(ShippedData, the_sample_files_read)
{
    const KeeperDirectory keepers = KeeperDirectory::load();
    EXPECT_GT(keepers.size(), 0);
    const WagonAsset stock = WagonAsset::load();
    EXPECT_FALSE(stock.wagen.isEmpty());
    EXPECT_TRUE(stock.info.stand);
    EXPECT_THROW(readShippedFile(QStringLiteral("fehlt.json")), StateError);
}

} // namespace
