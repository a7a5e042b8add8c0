#include "search/search_text.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::search;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct FoldCase {
    const char* name;
    const char* text;
    const char* term;
    bool found;
};

constexpr FoldCase kFoldCases[] = {
    {"mueller_finds_umlaut_u", "Müller", "mueller", true},
    {"muller_finds_umlaut_u", "Müller", "muller", true},
    {"capital_umlaut_term", "Müller", "MÜL", true},
    {"inner_part", "Müller", "ller", true},
    {"sharp_s_expands", "Straße", "strasse", true},
    {"sharp_s_not_single_s", "Straße", "strase", false},
    {"o_slash_expanded", "Ørsted", "oersted", true},
    {"o_slash_reduced", "Ørsted", "orsted", true},
    {"a_ring_expanded", "Århus", "aarhus", true},
    {"a_ring_reduced", "Århus", "arhus", true},
    {"accents_removed", "Besançon Gare", "besancon", true},
    {"combining_mark_dropped", "Cafe\u0301", "cafe", true},
    // "u" + combining diaeresis is "ü": spelled out as "ue" like the single character.
    {"decomposed_umlaut_expanded", "Mu\u0308ller", "mueller", true},
    {"decomposed_umlaut_reduced", "Mu\u0308ller", "muller", true},
    {"decomposed_term_finds_spelled_out_text", "Mueller", "MU\u0308LLER", true},
    {"polish_l", "Łódź", "lodz", true},
    {"forms_are_not_mixed", "Müller", "mueler", false},
};

class SearchFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SearchFoldTest, term_is_contained_as_expected)
{
    const FoldCase& c = GetParam();
    const SearchText text(QString::fromUtf8(c.text));
    const SearchText term(QString::fromUtf8(c.term));
    EXPECT_EQ(text.containsText(term), c.found);
    EXPECT_EQ(SearchQuery(QString::fromUtf8(c.term)).matches({QString::fromUtf8(c.text)}), c.found);
}

INSTANTIATE_TEST_SUITE_P(cases, SearchFoldTest, ::testing::ValuesIn(kFoldCases), veyl::testing::RowName());

struct WordStartCase {
    const char* name;
    const char* text;
    const char* term;
    bool expected;
};

constexpr WordStartCase kWordStartCases[] = {
    {"after_hyphen", "Rangier-Bahnhof", "bahn", true},
    {"after_bracket", "(bahnhof)", "bahn", true},
    {"inside_word_only", "Eisenbahn", "bahn", false},
    {"later_occurrence_counts", "Eisenbahn Bahnsteig", "bahn", true},
    {"after_underscore", "gleis_bahn", "bahn", true},
    {"empty_term", "Eisenbahn", "", true},
};

class SearchWordStartTest : public ::testing::TestWithParam<WordStartCase> {};

TEST_P(SearchWordStartTest, word_start)
{
    const WordStartCase& c = GetParam();
    EXPECT_EQ(SearchText(QString::fromUtf8(c.text)).hasWordStartingWith(SearchText(QString::fromUtf8(c.term))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, SearchWordStartTest, ::testing::ValuesIn(kWordStartCases), veyl::testing::RowName());

struct ScoreCase {
    const char* name;
    const char* query;
    QStringList texts;
    int expected;
};

const ScoreCase kScoreCases[] = {
    {"first_text_starts_and_word_starts", "giessen hbf", {QString::fromUtf8("Gießen Hbf")}, 150},
    {"equal_in_first_text", "aalen", {"Aalen"}, 125},
    {"equal_in_second_text", "aa", {"Aalen", "AA"}, 100},
    {"contains_in_later_text", "len", {"Bahnhof", "Aalen"}, 15},
    {"best_text_wins", "aalen", {"Aalen Gbf", "aalen"}, 100},
    {"one_term_missing_fails_item", "aalen xyz", {"Aalen"}, 0},
    {"item_without_texts", "aalen", {}, 0},
    {"blank_query_scores_one", "   ", {}, 1},
};

class SearchScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(SearchScoreTest, score)
{
    const ScoreCase& c = GetParam();
    EXPECT_EQ(SearchQuery(QString::fromUtf8(c.query)).score(c.texts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, SearchScoreTest, ::testing::ValuesIn(kScoreCases), veyl::testing::RowName());

} // namespace

TEST(SearchTextTest, decomposed_and_composed_spellings_fold_alike)
{
    const std::pair<const char*, const char*> spellings[] = {
        {"Mu\u0308ller", "Müller"},
        {"MU\u0308LLER", "MÜLLER"},
        {"A\u030Arhus", "Århus"},
        {"Cafe\u0301", "Café"},
        {"O\u0308lfeld Nu\u0308rnberg", "Ölfeld Nürnberg"},
    };
    for (const auto& [decomposed, composed] : spellings) {
        SCOPED_TRACE(composed);
        const SearchText fromDecomposed(QString::fromUtf8(decomposed));
        const SearchText fromComposed(QString::fromUtf8(composed));
        EXPECT_EQ(fromDecomposed.expanded(), fromComposed.expanded());
        EXPECT_EQ(fromDecomposed.reduced(), fromComposed.reduced());
    }
}

TEST(SearchQueryTest, splits_on_runs_of_white_space)
{
    const SearchQuery q(QStringLiteral("  Köln \t  Hbf  "));
    EXPECT_EQ(q.text(), QStringLiteral("Köln \t  Hbf"));
    ASSERT_EQ(q.terms().size(), 2);
    EXPECT_EQ(q.terms().at(0).expanded(), QStringLiteral("koeln"));
    EXPECT_EQ(q.terms().at(0).reduced(), QStringLiteral("koln"));
    EXPECT_EQ(q.toString(), QStringLiteral("SearchQuery(Köln \t  Hbf)"));
}

TEST(SearchQueryTest, blank_query_is_empty_and_matches_everything)
{
    const SearchQuery q(QStringLiteral(" \t "));
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.text(), QString());
    EXPECT_TRUE(q.matches({}));
    EXPECT_EQ(q, SearchQuery());
}

TEST(SearchQueryTest, rank_orders_by_score_and_keeps_input_order_on_ties)
{
    const QStringList items = {"Bahnhof Nord", "Nordbahnhof", "Rangier-Bahnhof", "Bahnhof Süd",
                               "Eisenbahn", "Gleis 3"};
    const auto ranked = SearchQuery::rank(items, [](const QString& s) { return QStringList{s}; },
                                          SearchQuery(QStringLiteral("bahnhof")));
    // starts (85) twice in input order, word start (65), contains (40).
    EXPECT_EQ(ranked, (QList<QString>{"Bahnhof Nord", "Bahnhof Süd", "Rangier-Bahnhof", "Nordbahnhof"}));
}

TEST(SearchQueryTest, equality_is_by_text)
{
    EXPECT_EQ(SearchQuery(QStringLiteral(" abc ")), SearchQuery(QStringLiteral("abc")));
    EXPECT_NE(SearchQuery(QStringLiteral("abc")), SearchQuery(QStringLiteral("ABC")));
}
