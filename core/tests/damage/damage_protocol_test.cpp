#include "damage/damage_protocol.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::damage;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// Expected local fields; -1 for absent. Instants are made inside the test,
// after the test main has set the zone.
struct RecordedAtCase {
    const char* name;
    const char* id;
    int year, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

constexpr RecordedAtCase kRecordedAtCases[] = {
    {"local_date_and_time", "u1_20250314_093000", 2025, 3, 14, 9, 30},
    {"only_the_ending_counts", "a_b_19991231_235959", 1999, 12, 31, 23, 59, 59},
    {"leap_day", "p_20240229_120000", 2024, 2, 29, 12},
    {"summer_time", "p_20250701_080000", 2025, 7, 1, 8},
    {"thirty_first_of_february", "p_20250231_120000", -1},
    {"month_thirteen", "p_20251301_120000", -1},
    {"day_zero", "p_20250300_120000", -1},
    {"hour_24_rolls_into_next_day", "p_20250314_240000", -1},
    {"no_ending", "protocol-17", -1},
    {"seven_date_digits", "p_2025031_093000", -1},
    {"text_after_the_time", "p_20250314_093000x", -1},
};

class RecordedAtTest : public ::testing::TestWithParam<RecordedAtCase> {};

TEST_P(RecordedAtTest, from_id)
{
    const RecordedAtCase& c = GetParam();
    DamageProtocol p;
    p.id = QString::fromUtf8(c.id);
    const std::optional<DateTime> expected =
        c.year < 0 ? std::nullopt
                   : std::optional<DateTime>(DateTime::local(c.year, c.month, c.day, c.hour, c.minute, c.second));
    EXPECT_EQ(p.recordedAt(), expected);
}

INSTANTIATE_TEST_SUITE_P(cases, RecordedAtTest, ::testing::ValuesIn(kRecordedAtCases), veyl::testing::RowName());

} // namespace

TEST(DamageProtocolTest, r1_in_either_label_set_blocks_the_wagon)
{
    DamageProtocol p;
    p.sheetsApplied = {DamageSampleSheet::k, DamageSampleSheet::setOut};
    EXPECT_FALSE(p.isBlocking());
    p.sheetsFound = {DamageSampleSheet::r1};
    EXPECT_TRUE(p.isBlocking());
    p.sheetsFound.clear();
    p.sheetsApplied.insert(DamageSampleSheet::r1);
    EXPECT_TRUE(p.isBlocking());
}

TEST(DamageProtocolTest, fresh_damage_needs_a_fresh_entry)
{
    DamageProtocol p;
    EXPECT_FALSE(p.hasFreshDamage());
    p.entries = {{QStringLiteral("1.2.3"), QStringLiteral("Riss"), DamageAge::existing}};
    EXPECT_FALSE(p.hasFreshDamage());
    p.entries.append({QStringLiteral("4.5"), QStringLiteral("Beule"), DamageAge::fresh});
    EXPECT_TRUE(p.hasFreshDamage());
}

TEST(DamageProtocolTest, identity_is_by_id)
{
    DamageProtocol a;
    a.id = QStringLiteral("p_20250314_093000");
    a.protocolNumber = QStringLiteral("17");
    a.wagonNumber = QStringLiteral("31 80 6651 123-4");
    DamageProtocol b = a;
    b.zusaetzlicheBemerkungen = QStringLiteral("anders");
    b.protocolNumber = QStringLiteral("18");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.toString(), QStringLiteral("DamageProtocol(17, 31 80 6651 123-4)"));
}

TEST(DamageTypesTest, stored_codes_read_back_exactly)
{
    for (DamageSampleSheet sheet : kDamageSampleSheets)
        EXPECT_EQ(damageSampleSheetFromLabel(storedLabel(sheet)), sheet);
    EXPECT_EQ(damageSampleSheetFromLabel(QStringLiteral("r1")), std::nullopt);
    EXPECT_EQ(loadStateFromCode(QStringLiteral("Leer")), LoadState::empty);
    EXPECT_EQ(loadStateFromCode(QStringLiteral("leer")), std::nullopt);
    EXPECT_EQ(workshopTimingFromCode(QStringLiteral("Nach Entladung")), WorkshopTiming::afterUnloading);
    EXPECT_EQ(storedCode(DamageAge::existing), QStringLiteral("Alt"));
}

TEST(WtuProtocolTest, only_entwurf_is_a_draft)
{
    EXPECT_EQ(wtuProtocolStatusFromCode(QStringLiteral("entwurf")), WtuProtocolStatus::draft);
    EXPECT_EQ(wtuProtocolStatusFromCode(QStringLiteral("Entwurf")), WtuProtocolStatus::done);
    EXPECT_EQ(wtuProtocolStatusFromCode(std::nullopt), WtuProtocolStatus::done);
    EXPECT_EQ(wtuProtocolStatusFromCode(storedCode(WtuProtocolStatus::done)), WtuProtocolStatus::done);

    WtuProtocolEntry e;
    e.id = QStringLiteral("w1");
    e.trainNumber = QStringLiteral("47110");
    EXPECT_EQ(e.toString(), QStringLiteral("WtuProtocolEntry(w1, 47110, entwurf)"));
}
