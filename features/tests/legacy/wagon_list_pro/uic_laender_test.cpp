// The UIC country table, flags, the frequent countries and the country search.
#include "legacy/wagon_list_pro/uic_laender.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace veyl::legacy::wagon_list_pro;

namespace {

QStringList namen(const QList<UicLand>& laender)
{
    QStringList liste;
    for (const UicLand& land : laender)
        liste << land.name;
    return liste;
}

QStringList uics(const QList<UicLand>& laender)
{
    QStringList liste;
    for (const UicLand& land : laender)
        liste << land.uic;
    return liste;
}

QString flagge(char32_t a, char32_t b)
{
    const char32_t symbole[] = {a, b};
    return QString::fromUcs4(symbole, 2);
}

TEST(UicLaenderTable, holds_65_rows_ascending_with_every_uic_number_once)
{
    const QList<UicLand>& laender = uicLaender();
    ASSERT_EQ(laender.size(), 65);
    QSet<QString> gesehen;
    for (qsizetype i = 0; i < laender.size(); ++i) {
        const UicLand& land = laender.at(i);
        SCOPED_TRACE(land.name.toStdString());
        EXPECT_EQ(land.uic.size(), 2);
        EXPECT_EQ(land.iso.size(), 2);
        EXPECT_EQ(land.iso, land.iso.toUpper());
        EXPECT_FALSE(gesehen.contains(land.uic));
        gesehen.insert(land.uic);
        if (i > 0) {
            EXPECT_LT(laender.at(i - 1).uic.toInt(), land.uic.toInt());
        }
    }
    EXPECT_EQ(laender.front(), (UicLand{QStringLiteral("10"), QStringLiteral("FI"), QStringLiteral("Finnland")}));
    EXPECT_EQ(laender.back(), (UicLand{QStringLiteral("99"), QStringLiteral("IQ"), QStringLiteral("Irak")}));
}

struct IsoCase {
    const char* name;
    const char* code;
    const char* uic; // empty: none
};

constexpr IsoCase kIsoCases[] = {
    {"bosnia_gives_its_first_row", "ba", "44"},
    {"blanks_and_small_letters_are_ignored", " de ", "80"},
    {"austria", "AT", "81"},
    {"empty_gives_none", "", ""},
    {"unlisted_code_gives_none", "XX", ""},
    {"three_letters_give_none", "DEU", ""},
};

TEST(UicLaenderTable, finds_the_first_row_of_an_iso_code)
{
    for (const IsoCase& c : kIsoCases) {
        SCOPED_TRACE(c.name);
        const std::optional<UicLand> land = uicLandZuIso(QString::fromUtf8(c.code));
        if (*c.uic == '\0') {
            EXPECT_FALSE(land);
        } else {
            ASSERT_TRUE(land);
            EXPECT_EQ(land->uic, QString::fromUtf8(c.uic));
        }
    }
}

TEST(UicLaenderTable, flag_is_a_pair_of_regional_indicators_for_two_letters_only)
{
    EXPECT_EQ(flaggeAusIso(QStringLiteral("de")), flagge(0x1F1E9, 0x1F1EA));
    EXPECT_EQ(flaggeAusIso(QStringLiteral(" at ")), flagge(0x1F1E6, 0x1F1F9));
    EXPECT_EQ(flaggeAusIso(QStringLiteral("AZ")), flagge(0x1F1E6, 0x1F1FF));
    for (const char* falsch : {"A", "ATX", "A1", "D1", "DEU", "", "  ", "Ä1", "ÖS"}) {
        SCOPED_TRACE(falsch);
        EXPECT_EQ(flaggeAusIso(QString::fromUtf8(falsch)), QString());
    }
    EXPECT_EQ(uicLandZuIso(QStringLiteral("CH"))->flagge(), flagge(0x1F1E8, 0x1F1ED));
}

TEST(UicLaenderFrequent, neighbours_first_then_the_others_by_name_ending_with_egypt)
{
    const QList<UicLand>& liste = uicLaenderHaeufig();
    ASSERT_EQ(liste.size(), 65);
    const QStringList erste = namen(liste.mid(0, 15));
    EXPECT_EQ(erste, (QStringList{QStringLiteral("Deutschland"), QStringLiteral("Österreich"), QStringLiteral("Schweiz"),
                                  QStringLiteral("Niederlande"), QStringLiteral("Belgien"), QStringLiteral("Luxemburg"),
                                  QStringLiteral("Frankreich"), QStringLiteral("Polen"), QStringLiteral("Tschechien"),
                                  QStringLiteral("Dänemark"), QStringLiteral("Italien"), QStringLiteral("Ungarn"),
                                  QStringLiteral("Slowakei"), QStringLiteral("Slowenien"), QStringLiteral("Schweden")}));
    const QStringList rest = namen(liste.mid(15));
    EXPECT_EQ(rest.front(), QStringLiteral("Afghanistan"));
    EXPECT_EQ(rest.back(), QStringLiteral("Ägypten"));
    for (qsizetype i = 1; i < rest.size(); ++i)
        EXPECT_LE(rest.at(i - 1), rest.at(i)) << rest.at(i).toStdString();
    const QStringList alle = uics(liste);
    EXPECT_EQ(QSet<QString>(alle.begin(), alle.end()).size(), 65);
    EXPECT_EQ(&uicLaenderHaeufig(), &liste) << "built once";
}

struct SucheCase {
    const char* name;
    const char* query;
    std::vector<const char*> beginn; // the first names in order
    int anzahl;                      // -1: not checked
};

const SucheCase kSucheCases[] = {
    {"de_finds_germany_by_code_then_names_containing_it", "de", {"Deutschland", "Niederlande", "Schweden"}, 3},
    {"ir_code_first_then_names_beginning_then_containing", "ir", {"Iran", "Irak", "Irland", "Kirgisistan"}, 4},
    {"uic_number_finds_only_its_country", "80", {"Deutschland"}, 1},
    {"one_digit_finds_every_number_with_it_by_name", "8", {"Afghanistan", "Armenien", "Belgien", "Deutschland", "Dänemark"}, 14},
    {"code_with_blanks_in_any_case_puts_all_its_rows_first", " BA ",
     {"Bosnien und Herzegowina", "Bosnien und Herzegowina", "Bosnien und Herzegowina", "Albanien", "Aserbaidschan",
      "Kuba", "Libanon"},
     7},
    {"umlauts_sort_after_plain_letters", "tür", {"Türkei"}, 1},
    {"name_starts_before_names_containing", "tu", {"Tunesien", "Turkmenistan", "Portugal"}, 3},
    {"nothing_matches", "xyz", {}, 0},
};

TEST(UicLaenderSearch, ranks_exact_codes_then_name_starts_then_the_rest)
{
    for (const SucheCase& c : kSucheCases) {
        SCOPED_TRACE(c.name);
        const QList<UicLand> treffer = uicLaenderSuche(QString::fromUtf8(c.query));
        if (c.anzahl >= 0) {
            EXPECT_EQ(treffer.size(), c.anzahl);
        }
        ASSERT_GE(treffer.size(), qsizetype(c.beginn.size()));
        for (size_t i = 0; i < c.beginn.size(); ++i)
            EXPECT_EQ(treffer.at(qsizetype(i)).name, QString::fromUtf8(c.beginn[i])) << i;
    }
}

TEST(UicLaenderSearch, bosnia_rows_are_44_49_and_50)
{
    const QList<UicLand> treffer = uicLaenderSuche(QStringLiteral(" BA "));
    QStringList erste = uics(treffer.mid(0, 3));
    erste.sort();
    EXPECT_EQ(erste, (QStringList{QStringLiteral("44"), QStringLiteral("49"), QStringLiteral("50")}));
}

TEST(UicLaenderSearch, digit_eight_hits_are_all_rank_two_by_name)
{
    const QList<UicLand> treffer = uicLaenderSuche(QStringLiteral("8"));
    ASSERT_EQ(treffer.size(), 14);
    for (qsizetype i = 0; i < treffer.size(); ++i) {
        EXPECT_TRUE(treffer.at(i).uic.contains(u'8'));
        if (i > 0) {
            EXPECT_LE(treffer.at(i - 1).name, treffer.at(i).name);
        }
    }
}

TEST(UicLaenderSearch, blank_query_gives_the_frequent_list)
{
    EXPECT_EQ(uicLaenderSuche(QString()), uicLaenderHaeufig());
    EXPECT_EQ(uicLaenderSuche(QStringLiteral("   ")), uicLaenderHaeufig());
}

} // namespace
