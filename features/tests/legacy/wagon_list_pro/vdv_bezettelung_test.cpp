#include "legacy/wagon_list_pro/vdv_bezettelung_service.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::PrintTo;

std::string s(const QString& text)
{
    return text.toStdString();
}

// ---- label kind -------------------------------------------------------------

struct KindCase {
    const char* name;
    const char16_t* bezettelung;
    ZettelArt expected;
};

constexpr KindCase kKindCases[] = {
    {"empty_text_has_no_labelling", u"", ZettelArt::unbekannt},
    {"blank_text_has_no_labelling", u"  \t\n ", ZettelArt::unbekannt},
    {"setting_aside_is_the_red_label", u"Aussetzen", ZettelArt::rotZettel},
    {"setting_aside_in_capitals", u"WAGEN AUSSETZEN", ZettelArt::rotZettel},
    {"red_label_as_one_word_in_any_case", u"rOtZeTtEl", ZettelArt::rotZettel},
    {"setting_aside_wins_over_k", u"K, sonst aussetzen", ZettelArt::rotZettel},
    {"setting_aside_wins_over_m_and_r1", u"M+R1 oder Rotzettel", ZettelArt::rotZettel},
    {"red_label_with_hyphen_is_another_measure", u"Rot-Zettel", ZettelArt::sonstige},
    {"standalone_k", u"K", ZettelArt::musterK},
    {"k_with_r1", u"K+R1", ZettelArt::musterK},
    {"pattern_k_in_words", u"Muster K", ZettelArt::musterK},
    {"k_wins_over_m", u"M oder K", ZettelArt::musterK},
    {"k_with_hyphen_after", u"K-Zettel", ZettelArt::musterK},
    {"digit_before_k_still_counts", u"2K", ZettelArt::musterK},
    {"surrounding_space_is_trimmed", u"   K   ", ZettelArt::musterK},
    {"standalone_m", u"M", ZettelArt::musterM},
    {"m_in_parentheses", u"(M)", ZettelArt::musterM},
    {"m_with_r1", u"M+R1", ZettelArt::musterM},
    {"pattern_m_in_words", u"Muster M", ZettelArt::musterM},
    {"lower_case_k_does_not_count", u"k", ZettelArt::sonstige},
    {"lower_case_m_does_not_count", u"m", ZettelArt::sonstige},
    {"k1_is_not_k", u"K1", ZettelArt::sonstige},
    {"kv_is_not_k", u"KV", ZettelArt::sonstige},
    {"lkw_is_not_k", u"LKW", ZettelArt::sonstige},
    {"umlaut_before_k", u"ÄK", ZettelArt::sonstige},
    {"sharp_s_before_m", u"ßM", ZettelArt::sonstige},
    {"umlaut_after_m", u"MÜ", ZettelArt::sonstige},
    {"r1_alone_is_another_measure", u"R1", ZettelArt::sonstige},
    {"other_measure", u"Werkstatt benachrichtigen", ZettelArt::sonstige},
};

class LabelKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LabelKindTest, the_labelling_text_gives_the_kind)
{
    const KindCase& row = GetParam();
    EXPECT_EQ(text(VdvBezettelungService::bestimmen(QString::fromUtf16(row.bezettelung))), text(row.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, LabelKindTest, ::testing::ValuesIn(kKindCases), veyl::testing::RowName());

struct R1Case {
    const char* name;
    const char16_t* bezettelung;
    bool expected;
};

constexpr R1Case kR1Cases[] = {
    {"r1", u"R1", true},
    {"r_space_1", u"R 1", true},
    {"r_no_break_space_1", u"R\u00a01", true},
    {"k_plus_r1", u"K+R1", true},
    {"r1_before_a_letter", u"R1a", true},
    {"r10_is_not_r1", u"R10", false},
    {"br1_is_not_r1", u"BR1", false},
    {"digit_before_r1", u"1R1", false},
    {"umlaut_before_r1", u"ÜR1", false},
    {"two_spaces_are_not_r1", u"R  1", false},
    {"lower_case_r1", u"r1", false},
    {"empty", u"", false},
};

class PatternR1Test : public ::testing::TestWithParam<R1Case> {};

TEST_P(PatternR1Test, a_standalone_r1_asks_for_pattern_r1)
{
    const R1Case& row = GetParam();
    EXPECT_EQ(VdvBezettelungService::brauchtR1(QString::fromUtf16(row.bezettelung)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, PatternR1Test, ::testing::ValuesIn(kR1Cases), veyl::testing::RowName());

TEST(LabelKindNamesTest, text_form_and_sheet_names)
{
    const std::vector<std::tuple<ZettelArt, const char*, const char*>> rows = {
        {ZettelArt::rotZettel, "ZettelArt.rotZettel", "Rot-Zettel"},
        {ZettelArt::musterK, "ZettelArt.musterK", "Muster K"},
        {ZettelArt::musterM, "ZettelArt.musterM", "Muster M"},
        {ZettelArt::sonstige, "ZettelArt.sonstige", "andere Maßnahme"},
        {ZettelArt::unbekannt, "ZettelArt.unbekannt", "ohne Bezettelung"},
    };
    for (const auto& [art, expectedText, expectedSheet] : rows) {
        EXPECT_EQ(s(text(art)), expectedText);
        EXPECT_EQ(s(blattName(art)), expectedSheet);
    }
}

// ---- reasons ----------------------------------------------------------------

using Begruendung = QString (*)(const QString&, ZettelArt);

struct ReasonCase {
    const char* name;
    Begruendung begruendung;
    ZettelArt art;
    const char* expected; // for code "6.1.2"
};

const ReasonCase kReasonCases[] = {
    {"red_form_red_code", &VdvBezettelungService::begruendung, ZettelArt::rotZettel,
     "Code 6.1.2 erfordert ein Aussetzen und gehört damit auf den Rot-Zettel."},
    {"red_form_k_code", &VdvBezettelungService::begruendung, ZettelArt::musterK,
     "Code 6.1.2 erfordert kein Aussetzen, sondern Muster K – der Wagen darf weiterlaufen, aber vor einer erneuten "
     "Beladung muss der Mangel behoben werden.\n\nNach VDV 758.4401 (7) kommen auf den Rot-Zettel nur die "
     "Schadcodes, die ein Aussetzen erfordern. Die übrigen Mängel gehören auf ein eigenes Muster K."},
    {"red_form_m_code", &VdvBezettelungService::begruendung, ZettelArt::musterM,
     "Code 6.1.2 erfordert kein Aussetzen, sondern Muster M – der Wagen darf weiterlaufen und wieder beladen "
     "werden, braucht aber eine gezielte Untersuchung.\n\nNach VDV 758.4401 (7) kommen auf den Rot-Zettel nur die "
     "Schadcodes, die ein Aussetzen erfordern. Die übrigen Mängel gehören auf ein eigenes Muster M."},
    {"red_form_other_measure", &VdvBezettelungService::begruendung, ZettelArt::sonstige,
     "Für Code 6.1.2 ist eine Maßnahme hinterlegt, die kein Aussetzen verlangt. Prüfe, ob der Mangel wirklich auf "
     "den Rot-Zettel gehört – nach VDV 758.4401 (15) wird dieser bei der Maßnahme „Aussetzen\" angebracht."},
    {"red_form_unknown", &VdvBezettelungService::begruendung, ZettelArt::unbekannt,
     "Für Code 6.1.2 ist keine Bezettelung hinterlegt. Die Zuordnung lässt sich daher nicht prüfen – bitte selbst "
     "entscheiden."},
    {"k_form_red_code", &VdvBezettelungService::begruendungMusterK, ZettelArt::rotZettel,
     "Code 6.1.2 erfordert ein Aussetzen. Nach VDV 758.4401 (15) wird dabei immer der Rot-Zettel angebracht.\n\n"
     "Auf das Muster K kommen nach Absatz (7) nur die übrigen Mängel – dieser gehört auf einen eigenen Rot-Zettel."},
    {"k_form_k_code", &VdvBezettelungService::begruendungMusterK, ZettelArt::musterK,
     "Code 6.1.2 gehört auf ein Muster K."},
    {"k_form_m_code", &VdvBezettelungService::begruendungMusterK, ZettelArt::musterM,
     "Code 6.1.2 verlangt kein Muster K, sondern Muster M – der Wagen darf weiterlaufen und wieder beladen werden."
     "\n\nDas Muster K sagt aus, dass der Wagen nicht wieder beladen werden darf. Für diesen Mangel wäre das eine "
     "Einschränkung, die die Vorschrift nicht vorsieht."},
    {"k_form_other_measure", &VdvBezettelungService::begruendungMusterK, ZettelArt::sonstige,
     "Für Code 6.1.2 ist eine Maßnahme hinterlegt, die kein Muster K benennt. Prüfe, ob der Mangel wirklich auf "
     "dieses Muster gehört."},
    {"k_form_unknown", &VdvBezettelungService::begruendungMusterK, ZettelArt::unbekannt,
     "Für Code 6.1.2 ist keine Bezettelung hinterlegt. Die Zuordnung lässt sich daher nicht prüfen – bitte selbst "
     "entscheiden."},
    {"m_form_red_code", &VdvBezettelungService::begruendungMusterM, ZettelArt::rotZettel,
     "Code 6.1.2 erfordert ein Aussetzen. Nach VDV 758.4401 (15) wird dabei immer der Rot-Zettel angebracht.\n\n"
     "Das Muster M sagt aus, dass der Wagen weiterlaufen und wieder beladen werden darf – für diesen Mangel wäre "
     "das falsch."},
    {"m_form_k_code", &VdvBezettelungService::begruendungMusterM, ZettelArt::musterK,
     "Code 6.1.2 verlangt ein Muster K, nicht Muster M.\n\nDer Unterschied ist die Beladung: Nach VDV 758.4401 (10) "
     "darf ein Wagen mit Muster K nicht wieder beladen werden, nach (11) mit Muster M schon. Auf dem Muster M würde "
     "dieser Mangel die Wiederbeladung freigeben, die die Vorschrift ausschließt."},
    {"m_form_m_code", &VdvBezettelungService::begruendungMusterM, ZettelArt::musterM,
     "Code 6.1.2 gehört auf ein Muster M."},
    {"m_form_other_measure", &VdvBezettelungService::begruendungMusterM, ZettelArt::sonstige,
     "Für Code 6.1.2 ist eine Maßnahme hinterlegt, die kein Muster M benennt. Prüfe, ob der Mangel wirklich auf "
     "dieses Muster gehört."},
    {"m_form_unknown", &VdvBezettelungService::begruendungMusterM, ZettelArt::unbekannt,
     "Für Code 6.1.2 ist keine Bezettelung hinterlegt. Die Zuordnung lässt sich daher nicht prüfen – bitte selbst "
     "entscheiden."},
};

class LabelReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(LabelReasonTest, the_reason_names_the_code_and_the_rule)
{
    const ReasonCase& row = GetParam();
    EXPECT_EQ(s(row.begruendung(QStringLiteral("6.1.2"), row.art)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LabelReasonTest, ::testing::ValuesIn(kReasonCases), veyl::testing::RowName());

// ---- label names and rules --------------------------------------------------

TEST(LabelNameTest, abbreviations_are_named_exactly_and_others_pass_through)
{
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"rot", "Rot-Zettel"}, {"K", "Muster K"}, {"M", "Muster M"}, {"I", "Muster I"}, {"R1", "Muster R1"},
        {"U", "U"},            {"andere", "andere"}, {"Rot", "Rot"}, {"k", "k"},       {"", ""},
    };
    for (const auto& [kuerzel, expected] : rows)
        EXPECT_EQ(s(VdvBezettelungService::zettelName(QString::fromUtf8(kuerzel))), expected) << kuerzel;
}

struct RulesCase {
    const char* name;
    std::optional<const char*> kuerzel;
    std::vector<int> nummern;
};

const RulesCase kRulesCases[] = {
    {"none_gives_all", std::nullopt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"red_label", "rot", {1, 2, 3, 4, 5, 6, 7, 8, 15}},
    {"pattern_k", "K", {1, 2, 3, 4, 5, 6, 7, 9, 10}},
    {"pattern_m", "M", {1, 2, 3, 4, 5, 6, 7, 11}},
    {"pattern_i", "I", {1, 2, 3, 4, 5, 9}},
    {"pattern_r1", "R1", {1, 2, 3, 4, 5, 12, 15}},
    {"pattern_u", "U", {1, 2, 3, 4, 5, 13, 14}},
    {"other_labels", "andere", {1, 2, 3, 4, 5, 16, 17, 18}},
    {"unnamed_abbreviation", "X", {1, 2, 3, 4, 5}},
    {"letter_case_is_exact", "r1", {1, 2, 3, 4, 5}},
    {"empty_abbreviation_is_not_none", "", {1, 2, 3, 4, 5}},
};

class LabelRulesByAbbreviationTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(LabelRulesByAbbreviationTest, the_rules_of_a_label_in_number_order)
{
    const RulesCase& row = GetParam();
    const std::optional<QString> kuerzel =
        row.kuerzel ? std::optional<QString>(QString::fromUtf8(*row.kuerzel)) : std::nullopt;
    std::vector<int> nummern;
    for (const VdvRegel& regel : VdvBezettelungService::regelnFuer(kuerzel))
        nummern.push_back(regel.nummer);
    EXPECT_EQ(nummern, row.nummern);
}

INSTANTIATE_TEST_SUITE_P(cases, LabelRulesByAbbreviationTest, ::testing::ValuesIn(kRulesCases), veyl::testing::RowName());

TEST(LabelRulesTest, without_an_abbreviation_the_list_is_returned_unchanged)
{
    EXPECT_EQ(VdvBezettelungService::regelnFuer(), vdvRegeln());
}

struct RuleShape {
    int nummer;
    const char16_t* titel;
    const char* vordruck; // nullptr: none
    int zeilen;
    std::vector<const char*> zettel;
};

const RuleShape kRuleShapes[] = {
    {1, u"Kennzeichnung, Vordrucke", nullptr, 1, {}},
    {2, u"Vorhandene Zettel", nullptr, 1, {}},
    {3, u"Zettel verwenden", nullptr, 1, {}},
    {4, u"Zusätzliche Mängel", nullptr, 1, {}},
    {5, u"Vollständiges Ausfüllen", nullptr, 1, {}},
    {6, u"Schadcode", nullptr, 1, {"K", "M", "rot"}},
    {7, u"Mehrere Schadcodes", nullptr, 6, {"rot", "K", "M"}},
    {8, u"Reihenfolge im Zettelkasten", nullptr, 1, {"rot"}},
    {9, u"Muster I", "758.4401V01", 1, {"I", "K"}},
    {10, u"Muster K", "758.4401V02", 1, {"K"}},
    {11, u"Muster M", "758.4401V03", 1, {"M"}},
    {12, u"Muster R1", "758.4401V04", 2, {"R1"}},
    {13, u"Muster U", "758.4401V05", 5, {"U"}},
    {14, u"Besonderheiten bei Muster U", nullptr, 2, {"U"}},
    {15, u"Rot-Zettel", "758.4401V06", 3, {"rot", "R1"}},
    {16, u"Gefahrstellenhinweis (rot-weiß)", "758.4401V07", 1, {"andere"}},
    {17, u"Wagen auf Verkehrstauglichkeit geprüft", "758.4401V08", 1, {"andere"}},
    {18, u"Zettel entfernen", nullptr, 1, {"andere"}},
};

TEST(LabelRulesTest, eighteen_rules_with_their_titles_forms_labels_and_lines)
{
    const QList<VdvRegel>& regeln = vdvRegeln();
    ASSERT_EQ(size_t(regeln.size()), std::size(kRuleShapes));
    for (size_t i = 0; i < std::size(kRuleShapes); ++i) {
        const RuleShape& shape = kRuleShapes[i];
        const VdvRegel& regel = regeln.at(qsizetype(i));
        SCOPED_TRACE(shape.nummer);
        EXPECT_EQ(regel.nummer, shape.nummer);
        EXPECT_EQ(s(regel.titel), s(QString::fromUtf16(shape.titel)));
        EXPECT_EQ(regel.vordruck, shape.vordruck ? std::optional<QString>(QString::fromUtf8(shape.vordruck))
                                                 : std::nullopt);
        EXPECT_EQ(regel.text.size(), shape.zeilen);
        QStringList zettel;
        for (const char* kuerzel : shape.zettel)
            zettel.append(QString::fromUtf8(kuerzel));
        EXPECT_EQ(regel.zettel, zettel);
        for (const QString& zeile : regel.text)
            EXPECT_FALSE(zeile.trimmed().isEmpty());
        // A list item belongs to the line before, so no rule opens with one.
        EXPECT_FALSE(regel.text.first().startsWith(u"– "));
    }
}

TEST(LabelRulesTest, several_codes_rule_lists_three_items_joined_by_and_and_or)
{
    const QStringList zeilen = vdvRegeln().at(6).text;
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_FALSE(zeilen.at(0).startsWith(u"– "));
    EXPECT_TRUE(zeilen.at(1).startsWith(u"– "));
    EXPECT_EQ(s(zeilen.at(2)), "und");
    EXPECT_TRUE(zeilen.at(3).startsWith(u"– "));
    EXPECT_EQ(s(zeilen.at(4)), "oder");
    EXPECT_TRUE(zeilen.at(5).startsWith(u"– "));
}

TEST(LabelRulesTest, exceptional_consignment_rule_lists_two_items_joined_by_or)
{
    const QStringList zeilen = vdvRegeln().at(12).text;
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_TRUE(zeilen.at(1).startsWith(u"– "));
    EXPECT_EQ(s(zeilen.at(2)), "oder");
    EXPECT_TRUE(zeilen.at(3).startsWith(u"– "));
    EXPECT_FALSE(zeilen.at(4).startsWith(u"– "));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
