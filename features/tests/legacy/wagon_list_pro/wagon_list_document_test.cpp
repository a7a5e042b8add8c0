#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/unified_wagon_list.h"
#include "legacy/wagon_list_pro/wagenliste_ablage.h"
#include "legacy/wagon_list_pro/wagon_draft_store.h"

#include "document/veyl_document.h"

#include "prefs/preferences.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::at;
using testing::fixedNow;
using testing::jsonMap;

TEST(UnifiedWagonListTest, reading_fills_defaults_and_keeps_only_usable_parts)
{
    VeylMap data = jsonMap("{'userId': 'u1', 'header': {'zugnummer': 4711, 'von': null, 'nach': 'Kiel'},"
                           " 'wagons': [{'Gattung': 'Sgns'}, 'kein Wagen', {'Gattung': 'Eanos'}], 'extra': 5}");
    const UnifiedWagonList list = UnifiedWagonList::fromDocument(VeylDocument(QStringLiteral("unified_wagon_lists"),
                                                                              QStringLiteral("L1"), data),
                                                                 fixedNow());
    EXPECT_EQ(list.id, QStringLiteral("L1"));
    EXPECT_EQ(list.type, QStringLiteral("pro"));
    EXPECT_EQ(list.createdAt, fixedNow());
    EXPECT_EQ(list.tenantId, QString());
    EXPECT_FALSE(list.isReceived);
    EXPECT_EQ(at(list.header, "zugnummer").toText(), QStringLiteral("4711"));
    EXPECT_FALSE(list.header.contains(QStringLiteral("von")));
    ASSERT_EQ(list.wagons.size(), 2);
    EXPECT_EQ(at(list.wagons.at(1), "Gattung").toText(), QStringLiteral("Eanos"));
    EXPECT_TRUE(list.extra.isEmpty());
}

TEST(UnifiedWagonListTest, the_stored_map_reads_back)
{
    UnifiedWagonList list;
    list.id = QStringLiteral("L2");
    list.userId = QStringLiteral("u1");
    list.tenantId = QStringLiteral("t1");
    list.type = QStringLiteral("light");
    list.createdAt = DateTime::local(2026, 1, 2, 3, 4);
    list.isReceived = true;
    list.header = jsonMap("{'zugnummer': '4711'}");
    list.wagons = {jsonMap("{'Gattung': 'Sgns'}")};
    list.extra = jsonMap("{'sharedBy': 'Anna'}");
    const VeylMap stored = list.toFirestore();
    EXPECT_EQ(at(stored, "formatVersion").toText(), QStringLiteral("1.0"));
    EXPECT_EQ(UnifiedWagonList::fromDocument(VeylDocument(QString(), QStringLiteral("L2"), stored), fixedNow()), list);
}

struct BrakePositionCase {
    const char* name;
    std::optional<QString> text;
    const char* expected;
};
const BrakePositionCase kBrakePositionCases[] = {
    {"none", std::nullopt, "Auto"},
    {"lower_case_auto", QStringLiteral(" auto "), "Auto"},
    {"blanks_only", QStringLiteral("   "), "Auto"},
    {"lower_case_g", QStringLiteral("g (lang)"), "G"},
    {"p", QStringLiteral("P"), "P"},
    {"any_other_letter", QStringLiteral("R"), "P"},
};

class BrakePositionTextTest : public ::testing::TestWithParam<BrakePositionCase> {};

TEST_P(BrakePositionTextTest, reads)
{
    EXPECT_EQ(WagenlisteAblage::bremsstellungText(GetParam().text), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(cases, BrakePositionTextTest, ::testing::ValuesIn(kBrakePositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WagenlisteAblageTest, the_header_takes_short_codes_from_the_station_rows)
{
    const QList<VeylMap> wagons{jsonMap("{'Gattung': 'Zacns', 'UN Nummer': '1203'}")};
    const VeylMap header = WagenlisteAblage::kopf(
        QStringLiteral("Bem"), jsonMap("{'A': 'Kiel Hbf', 'B': ' AK '}"), QStringLiteral("g"), QStringLiteral("10.03.2026"),
        QStringLiteral("Benzin"), QStringLiteral("Kiel"), QStringLiteral("RID"), std::nullopt, QStringLiteral("Hamburg"),
        wagons, QStringLiteral("Tf"), QStringLiteral("4711"), QStringLiteral("2.0_Pro"));
    EXPECT_EQ(header.keys(),
              (QStringList{"zugnummer", "zugNr", "datum", "bemerkung", "von", "versandBhfHeader", "nach",
                           "bestimmungBhfHeader", "kurzAbgangsbetriebsstelle", "kurzBestimmungsbahnhof", "zugfuehrer",
                           "bremsstellung", "gefahrgut", "ladungHeader", "ridHeader", "appVersion"}));
    EXPECT_EQ(at(header, "kurzBestimmungsbahnhof").toText(), QStringLiteral("AK"));
    EXPECT_EQ(at(header, "kurzAbgangsbetriebsstelle").toText(), QString());
    EXPECT_EQ(at(header, "bremsstellung").toText(), QStringLiteral("G"));
    EXPECT_EQ(at(header, "gefahrgut").toText(), QStringLiteral("Ja"));
    EXPECT_EQ(at(header, "appVersion").toText(), QStringLiteral("2.0_Pro"));
    const VeylMap plain = WagenlisteAblage::kopf({}, {}, {}, {}, {}, {}, {}, {}, {}, {jsonMap("{'Gattung': 'Sgns'}")},
                                                 {}, {});
    EXPECT_EQ(at(plain, "gefahrgut").toText(), QString());
    EXPECT_EQ(at(plain, "appVersion").toText(), QStringLiteral("2.0_Light"));
}

TEST(WagenlisteAblageTest, the_extra_part_counts_imports_and_incomplete_wagons)
{
    const QList<VeylMap> wagons{
        jsonMap("{'Gattung': 'Sgns', 'LüP': 19, 'Leergewicht': 20, 'AutomLastabbremsung': true,"
                " 'Bremsgewicht (beladen)': 50, 'importHerkunft': ''}"),
        jsonMap("{'Gattung': 'Sgns', 'LüP': 19, 'AutomLastabbremsung': true, 'Bremsgewicht (beladen)': 50}"),
    };
    QMap<QString, VeylMap> cache;
    cache.insert(QStringLiteral("33806652007"), jsonMap("{'Gattung': 'Sgns'}"));
    const VeylMap extra = WagenlisteAblage::extra(wagons, cache, fixedNow());
    EXPECT_EQ(at(extra, "unvollstaendigeWagen").toInt(), 1);
    EXPECT_TRUE(at(extra, "enthaeltImportWagen").isTrue());
    EXPECT_EQ(at(extra, "savedAtString").toText(), QStringLiteral("10.03.2026 09:15"));
    EXPECT_EQ(at(at(extra, "cachedWagonDataForBraking").toMap(), "33806652007").toMap(), jsonMap("{'Gattung': 'Sgns'}"));
    EXPECT_FALSE(at(WagenlisteAblage::extra({wagons.at(1)}, {}, fixedNow()), "enthaeltImportWagen").isTrue());
}

TEST(WagonDraftStoreTest, a_draft_round_trips_and_clears)
{
    prefs::MemoryPreferences preferences;
    WagonDraftStore store(&preferences, QString::fromLatin1(WagonDraftStore::kProKey));
    EXPECT_FALSE(store.load());
    VeylMap draft = jsonMap("{'zugnummer': '4711', 'wagons': [{'Gattung': 'Sgns'}]}");
    draft.insert(QStringLiteral("gespeichert"), DateTime::utc(2026, 3, 10, 8, 15));
    store.save(draft);
    const std::optional<VeylMap> loaded = store.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(at(*loaded, "gespeichert").toText(), QStringLiteral("2026-03-10T08:15:00.000Z"));
    EXPECT_EQ(at(*loaded, "wagons"), at(draft, "wagons"));
    // The other editor's draft is another key.
    EXPECT_FALSE(WagonDraftStore(&preferences, QString::fromLatin1(WagonDraftStore::kLightKey)).load());
    store.clear();
    EXPECT_FALSE(store.load());
}

TEST(WagonDraftStoreTest, a_stored_text_that_is_no_object_fails_the_load)
{
    prefs::MemoryPreferences preferences;
    preferences.setText(QStringLiteral("wagon_list_pro_draft_v1"), QStringLiteral("[1, 2]"));
    EXPECT_THROW(WagonDraftStore(&preferences, QStringLiteral("wagon_list_pro_draft_v1")).load(), VeylJsonError);
}

TEST(WagonDraftStoreTest, a_draft_that_cannot_be_written_keeps_the_older_one)
{
    prefs::MemoryPreferences preferences;
    WagonDraftStore store(&preferences, QStringLiteral("k"));
    store.save(jsonMap("{'a': 1}"));
    VeylMap bad;
    bad.insert(QStringLiteral("bild"), QByteArray("\x01\x02"));
    EXPECT_ANY_THROW(store.save(bad));
    EXPECT_EQ(store.load(), jsonMap("{'a': 1}"));
    EXPECT_THROW(WagonDraftStore(nullptr, QStringLiteral("k")).save(bad), StateError);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
