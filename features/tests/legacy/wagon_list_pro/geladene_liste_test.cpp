// A stored, received or merged wagon list read back for an editor, and the
// dangerous-goods preset merged into a wagon's RID text.
#include "legacy/wagon_list_pro/geladene_liste.h"
#include "legacy/wagon_list_pro/unified_wagon_list.h"

#include "wagon_list_test_support.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;

UnifiedWagonList gespeicherteListe(const char* header)
{
    UnifiedWagonList liste;
    liste.id = QStringLiteral("liste-1");
    liste.userId = QStringLiteral("u1");
    liste.type = QStringLiteral("light");
    liste.createdAt = DateTime::local(2026, 3, 8, 23, 30);
    liste.header = jsonMap(header);
    liste.wagons = {jsonMap("{'Wagennummer': '31 80 4960 255-6'}"), jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")};
    return liste;
}

// --- Stored list object ----------------------------------------------------------

TEST(GeladeneListeTest, a_stored_list_keeps_its_identity_and_header)
{
    UnifiedWagonList gespeichert = gespeicherteListe(
        "{'zugnummer': ' 47110 ', 'datum': '09.03.2026', 'bemerkung': 'Teilzug', 'von': 'Hamburg', "
        "'nach': 'Maschen', 'kurzAbgangsbetriebsstelle': 'AH', 'kurzBestimmungsbahnhof': 'AMS', "
        "'zugfuehrer': 'Anna', 'ladungHeader': '20', 'ridHeader': 'UN 1203', 'bremsstellung': 'G'}");
    gespeichert.extra = jsonMap("{'cachedWagonDataForBraking': {'33806652007': {'Gattung': 'Sgns'}, 'x': 3}}");

    const GeladeneListe liste = GeladeneListe::aus(gespeichert);

    EXPECT_EQ(liste.id, std::optional<QString>(QStringLiteral("liste-1")));
    EXPECT_EQ(liste.userId, "u1");
    EXPECT_EQ(liste.type, "light");
    EXPECT_EQ(liste.createdAt, gespeichert.createdAt);
    EXPECT_FALSE(liste.isReceived);
    EXPECT_FALSE(liste.zusammengefuehrt);
    EXPECT_EQ(liste.zugnummer, "47110");
    EXPECT_EQ(liste.datum, "09.03.2026");
    EXPECT_EQ(liste.bemerkung, "Teilzug");
    EXPECT_EQ(liste.von, "Hamburg");
    EXPECT_EQ(liste.nach, "Maschen");
    EXPECT_EQ(liste.kurzVon, "AH");
    EXPECT_EQ(liste.kurzNach, "AMS");
    EXPECT_EQ(liste.zugfuehrer, "Anna");
    EXPECT_EQ(liste.ladung, "20");
    EXPECT_EQ(liste.rid, "UN 1203");
    EXPECT_EQ(liste.bremsstellung, std::optional<QString>(QStringLiteral("G")));
    ASSERT_EQ(liste.wagen().size(), 2);
    EXPECT_EQ(liste.wagen()[0].value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).toText(), "31804960255");
    // Entries that are no maps are dropped.
    EXPECT_EQ(liste.cache().keys(), QStringList{QStringLiteral("33806652007")});
}

TEST(GeladeneListeTest, an_empty_date_becomes_the_creation_day)
{
    const GeladeneListe liste = GeladeneListe::aus(gespeicherteListe("{'datum': '  ', 'zugnummer': '1'}"));
    EXPECT_EQ(liste.datum, "08.03.2026");
}

TEST(GeladeneListeTest, a_received_or_unnamed_list_has_no_id)
{
    UnifiedWagonList empfangen = gespeicherteListe("{}");
    empfangen.isReceived = true;
    EXPECT_EQ(GeladeneListe::aus(empfangen).id, std::nullopt);
    EXPECT_TRUE(GeladeneListe::aus(empfangen).isReceived);

    UnifiedWagonList ohneId = gespeicherteListe("{}");
    ohneId.id.clear();
    EXPECT_EQ(GeladeneListe::aus(ohneId).id, std::nullopt);
}

TEST(GeladeneListeTest, the_older_cache_serves_when_the_braking_cache_is_missing)
{
    UnifiedWagonList gespeichert = gespeicherteListe("{}");
    gespeichert.extra = jsonMap("{'cachedWagonData': {'1': {'Gattung': 'Eanos'}}}");
    EXPECT_EQ(GeladeneListe::aus(gespeichert).cache().value(QStringLiteral("1")).value(QStringLiteral("Gattung")).toText(),
              "Eanos");

    gespeichert.extra = jsonMap("{'cachedWagonDataForBraking': 'kaputt', 'cachedWagonData': {'1': {}}}");
    EXPECT_TRUE(GeladeneListe::aus(gespeichert).cache().isEmpty());
}

// --- Header keys -------------------------------------------------------------------

struct KopfFall {
    const char* name;
    const char* header;
    QString GeladeneListe::*feld;
    const char* erwartet;
};

const KopfFall kKopfFaelle[] = {
    {"train_number_from_the_older_key", "{'zugnummer': '', 'zugNr': '4711'}", &GeladeneListe::zugnummer, "4711"},
    {"the_text_null_counts_as_empty", "{'zugnummer': 'null', 'zugNr': '4711'}", &GeladeneListe::zugnummer, "4711"},
    {"a_null_value_counts_as_empty", "{'zugnummer': null, 'zugNr': ' 4712 '}", &GeladeneListe::zugnummer, "4712"},
    {"a_number_is_read_as_text", "{'zugnummer': 4713}", &GeladeneListe::zugnummer, "4713"},
    {"remark_from_the_plural_key", "{'bemerkungen': 'alt'}", &GeladeneListe::bemerkung, "alt"},
    {"dispatch_from_the_header_key", "{'versandBhfHeader': 'Seelze'}", &GeladeneListe::von, "Seelze"},
    {"dispatch_from_other_origins", "{'abgangsbetriebsstelle': 'Mannheim'}", &GeladeneListe::von, "Mannheim"},
    {"dispatch_prefers_the_newest_key", "{'von': 'A', 'versandBhfHeader': 'B'}", &GeladeneListe::von, "A"},
    {"destination_from_other_origins", "{'bestimmungsbahnhof': 'Basel'}", &GeladeneListe::nach, "Basel"},
    {"nothing_found_is_empty", "{'fremd': 'x'}", &GeladeneListe::zugfuehrer, ""},
};

TEST(GeladeneListeTest, header_values_under_their_keys)
{
    for (const KopfFall& fall : kKopfFaelle) {
        SCOPED_TRACE(fall.name);
        const GeladeneListe liste = GeladeneListe::aus(gespeicherteListe(fall.header));
        EXPECT_EQ(liste.*(fall.feld), QString::fromUtf8(fall.erwartet));
    }
}

struct BremsFall {
    const char* name;
    VeylValue wert;
    std::optional<QString> erwartet;
};

TEST(GeladeneListeTest, brake_position_of_the_train)
{
    const BremsFall faelle[] = {
        {"auto_lower_case", QStringLiteral("auto"), std::nullopt},
        {"auto_mixed_case", QStringLiteral(" AuTo "), std::nullopt},
        {"empty", QStringLiteral(""), std::nullopt},
        {"null", VeylValue(), std::nullopt},
        {"g_lower_case", QStringLiteral("g"), QStringLiteral("G")},
        {"g_with_more", QStringLiteral("G (Güterzug)"), QStringLiteral("G")},
        {"p", QStringLiteral("P"), QStringLiteral("P")},
        {"anything_else", QStringLiteral("R"), QStringLiteral("P")},
        {"a_number", VeylValue(3), QStringLiteral("P")},
    };
    for (const BremsFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(GeladeneListe::bremsstellungAus(fall.wert), fall.erwartet);
    }
}

// --- Map forms ------------------------------------------------------------------------

TEST(GeladeneListeTest, a_merged_map_has_no_id_and_no_creation_time)
{
    VeylMap zusammen = jsonMap("{'id': 'x', 'zugnummer': '', 'bemerkung': 'Teil von Zug 1 + Teil von Zug 2', "
                               "'versandBhfHeader': '', 'bestimmungBhfHeader': '', 'bremsstellung': 'P', "
                               "'lightWagonList': [{'Wagennummer': '31 80 4960 255-6'}, 'kein Wagen', "
                               "{'Wagennummer_RAW_11_DIGIT': '33806652007'}], "
                               "'cachedWagonDataForBraking': {'33806652007': {'Gattung': 'Sgns'}}}");
    zusammen.insert(QStringLiteral("createdAt"), DateTime::local(2026, 3, 1, 10, 0));

    const std::optional<GeladeneListe> liste = GeladeneListe::aus(zusammen);

    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->zusammengefuehrt);
    EXPECT_EQ(liste->id, std::nullopt);
    EXPECT_EQ(liste->createdAt, std::nullopt);
    EXPECT_EQ(liste->bemerkung, "Teil von Zug 1 + Teil von Zug 2");
    EXPECT_EQ(liste->bremsstellung, std::optional<QString>(QStringLiteral("P")));
    // Without a date anywhere, the creation day stands in.
    EXPECT_EQ(liste->datum, "01.03.2026");
    EXPECT_EQ(liste->wagen().size(), 2);
    EXPECT_EQ(liste->cache().size(), 1);
}

TEST(GeladeneListeTest, in_a_map_the_top_level_wins_over_header_data_and_header)
{
    const std::optional<GeladeneListe> liste = GeladeneListe::aus(jsonMap(
        "{'bemerkung': 'oben', 'wagons': [], 'userId': 'u2', 'isReceived': true, 'type': 'pro', "
        "'headerData': {'bemerkung': 'mitte', 'zugNr': '9', 'datum': '02.02.2026', 'bremsstellung': 'auto'}, "
        "'header': {'bemerkung': 'unten', 'zugnummer': '8', 'zugfuehrer': 'Ben', 'bremsstellung': 'G'}, "
        "'extra': {'cachedWagonData': {'1': {}}}}"));

    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->bemerkung, "oben");
    // Each source is searched under all keys of a field before the next one.
    EXPECT_EQ(liste->zugnummer, "9");
    EXPECT_EQ(liste->zugfuehrer, "Ben");
    EXPECT_EQ(liste->datum, "02.02.2026");
    // The first source that holds a brake position decides, also when automatic.
    EXPECT_EQ(liste->bremsstellung, std::nullopt);
    EXPECT_EQ(liste->userId, "u2");
    EXPECT_TRUE(liste->isReceived);
    EXPECT_FALSE(liste->zusammengefuehrt);
    EXPECT_EQ(liste->type, "pro");
    EXPECT_EQ(liste->cache().keys(), QStringList{QStringLiteral("1")});
}

TEST(GeladeneListeTest, values_without_a_wagon_list_give_nothing)
{
    EXPECT_FALSE(GeladeneListe::aus(jsonMap("{'zugnummer': '1'}")));
    EXPECT_FALSE(GeladeneListe::aus(jsonMap("{'lightWagonList': 'x', 'wagons': []}")));
    EXPECT_FALSE(GeladeneListe::aus(VeylValue(QStringLiteral("liste"))));
    EXPECT_TRUE(GeladeneListe::aus(VeylValue(jsonMap("{'wagons': []}"))));
}

TEST(GeladeneListeTest, the_value_holds_copies)
{
    VeylMap karte = jsonMap("{'wagons': [{'Gattung': 'Sgns'}]}");
    const std::optional<GeladeneListe> liste = GeladeneListe::aus(karte);
    karte.insert(QStringLiteral("wagons"), VeylList{});
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->wagen()[0].value(QStringLiteral("Gattung")).toText(), "Sgns");
}

// --- Raw number ---------------------------------------------------------------------

struct NummerFall {
    const char* name;
    const char* wagen;
    std::optional<QString> erwartet;
};

TEST(GeladeneListeTest, the_raw_number_is_completed_from_the_display)
{
    const NummerFall faelle[] = {
        {"seven_digits_with_blanks", "{'Wagennummer': '31 80 496'}", QStringLiteral("3180496")},
        {"fourteen_digits_keep_eleven", "{'Wagennummer': '31 80 4960 255-6 77'}", QStringLiteral("31804960255")},
        {"an_existing_raw_number_stays", "{'Wagennummer_RAW_11_DIGIT': '123', 'Wagennummer': '31 80 4960 255-6'}",
         QStringLiteral("123")},
        {"a_blank_raw_number_is_replaced", "{'Wagennummer_RAW_11_DIGIT': ' ', 'Wagennummer': '12'}", QStringLiteral("12")},
        {"no_digits_no_number", "{'Wagennummer': 'neu'}", std::nullopt},
        {"no_display_no_number", "{'Gattung': 'Sgns'}", std::nullopt},
    };
    for (const NummerFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const VeylMap wagen = GeladeneListe::wagenMitNummer(jsonMap(fall.wagen));
        const VeylValue& roh = wagen.value(QStringLiteral("Wagennummer_RAW_11_DIGIT"));
        if (fall.erwartet)
            EXPECT_EQ(roh.textForm(), fall.erwartet);
        else
            EXPECT_TRUE(roh.isNull());
    }
}

// --- RID preset ---------------------------------------------------------------------

struct RidFall {
    const char* name;
    const char* aktuell;
    const char* vorher;
    const char* neu;
    const char* erwartet;
};

constexpr RidFall kRidFaelle[] = {
    {"same_substance_with_data_replaced_in_place", "UN 1202; UN 1203, Gef 3; UN 1965", "UN 1203", "UN 1268",
     "UN 1202; UN 1268; UN 1965"},
    {"equal_entry_replaced", "UN 1203", "UN 1203", "UN 1268", "UN 1268"},
    {"new_preset_added", "UN 1202", "", "UN 1203", "UN 1202; UN 1203"},
    {"into_an_empty_text", "", "", " UN 1203 ", "UN 1203"},
    {"equal_entry_not_added_again", "UN 1203", "", "UN 1203", "UN 1203"},
    {"same_substance_with_data_not_added_again", "UN 1203, Gef 3", "", "UN 1203", "UN 1203, Gef 3"},
    {"preset_with_data_added_beside_the_bare_substance", "UN 1203", "", "UN 1203, Gef 3", "UN 1203; UN 1203, Gef 3"},
    {"empty_new_preset_removes_the_entry", "UN 1202; UN 1203", "UN 1203", "", "UN 1202"},
    {"nothing_left_is_empty", "UN 1203", "UN 1203", "", ""},
    {"ending_replaced_keeping_the_front", "Benzin, UN 1203", "UN 1203", "UN 1268", "Benzin, UN 1268"},
    {"ending_removed_with_empty_new_preset", "Benzin, UN 1203", "UN 1203", "", "Benzin"},
    {"previous_preset_in_no_entry", "UN 1202", "UN 9999", "UN 1203", "UN 1202; UN 1203"},
    {"blank_pieces_dropped", " ; UN 1202 ;; ", "", "", "UN 1202"},
    {"only_the_first_match_changes", "UN 1203; UN 1203, Gef 3", "UN 1203", "UN 1268", "UN 1268; UN 1203, Gef 3"},
};

TEST(WagenlisteVorbelegungTest, rid_preset_in_a_wagon_text)
{
    for (const RidFall& fall : kRidFaelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(WagenlisteVorbelegung::rid(QString::fromUtf8(fall.aktuell), QString::fromUtf8(fall.vorher),
                                             QString::fromUtf8(fall.neu)),
                  QString::fromUtf8(fall.erwartet));
    }
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
