#include "reading/uic_number_scanner.h"

#include "reading/keeper_marking_scanner.h"
#include "reading/skipped_wagon_detector.h"
#include "reading/uic_countries.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::reading;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct ReadCase {
    const char* name;
    const char16_t* text;
    const char16_t* expected;
};

const ReadCase kReadCases[] = {
    {"three_lines_exchange_keeper_serial", u"33 RIV\n80 D-ABC\n6652 007-7", u"338066520077"},
    {"one_line_in_groups", u"33 80 6652 007-7", u"338066520077"},
    {"misread_letters_in_number_words", u"33 8O 6652 O07-7", u"338066520077"},
    {"exchange_and_serial_on_one_line", u"33 RIV 6652 007-7\nD-DB", u"338066520077"},
    {"exchange_alone_and_country_beside_keeper", u"TEN\n33\nHalter 80 D-DB\nx 6652 007-7", u"338066520077"},
    {"keeper_country_picks_the_matching_number", u"33 80 6652 007-7\n33 81 6652 007-6\nA-ABC",
     u"338166520076"},
    {"without_keeper_the_first_of_equal_scores", u"33 80 6652 007-7\n33 81 6652 007-6", u"338066520077"},
    {"two_pairs_read_in_the_wrong_order", u"80 33\nD-ABC\n6652 007-7", u"338066520077"},
    {"digits_in_another_grouping", u"Nr 31804-9500-016", u"318049500016"},
    {"run_beginning_like_a_year_is_ignored", u"Nr 20241-2345-672", u""},
    {"invalid_with_hyphen_and_known_country", u"33 80 6652 007-8", u"338066520078"},
    {"invalid_without_hyphen", u"33 80 6652 007 8", u""},
    {"invalid_with_hyphen_but_other_keeper_country", u"33 80 6652 007-8\nA-ABC", u""},
    {"invalid_with_hyphen_and_unknown_country", u"33 37 6652 007-8", u""},
    {"no_number", u"Sgns 690 Ladung 22 t", u""},
    {"empty", u"", u""},
};

class UicNumberScannerReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(UicNumberScannerReadTest, finds_the_most_plausible_number)
{
    const auto& c = GetParam();
    EXPECT_EQ(UicNumberScanner::read(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, UicNumberScannerReadTest, ::testing::ValuesIn(kReadCases), veyl::testing::RowName());

const ReadCase kNormalizeCases[] = {
    {"letter_o_in_a_number_word", u"8O", u"80"},
    {"b_before_a_digit", u"B8", u"88"},
    {"every_misread_character", u"OoQ1Il|2Zz5Ss6G8B", u"OoQ1Il|2Zz5Ss6G8B"},
    {"every_misread_character_in_a_digit_word", u"OoQIl|ZzSsGB123456789012", u"000111225568123456789012"},
    {"letters_only_stay", u"RIV SBB", u"RIV SBB"},
    {"single_character_stays", u"O", u"O"},
    {"less_than_half_digits_stays", u"S1BB", u"S1BB"},
    {"exactly_half_digits", u"S1", u"51"},
    {"blanks_and_tabs_become_single_blanks", u"  33 \t RIV  ", u"33 RIV"},
    {"lines_are_kept", u"8O\n\nB8", u"80\n\n88"},
};

class UicNumberScannerNormalizeTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(UicNumberScannerNormalizeTest, replaces_misread_characters_in_number_words)
{
    const auto& c = GetParam();
    EXPECT_EQ(UicNumberScanner::normalizeDigits(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, UicNumberScannerNormalizeTest, ::testing::ValuesIn(kNormalizeCases),
                         veyl::testing::RowName());

struct CountryCase {
    const char* name;
    const char16_t* text;
    std::optional<const char*> expected;
};

const CountryCase kCountryCases[] = {
    {"austria", u"A-ABC", "81"},
    {"switzerland_inside_text", u"Halter CH-SBBC", "85"},
    {"first_known_marking_wins", u"XX-ABC D-DB", "80"},
    {"letters_glued_to_a_word", u"ZD-ABC", std::nullopt},
    {"lower_case_after_hyphen", u"D-abc", std::nullopt},
    {"umlaut_after_hyphen", u"D-ÖBB", "80"},
    {"no_marking", u"33 80 6652", std::nullopt},
};

class KeeperCountryTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(KeeperCountryTest, reads_the_country_of_the_keeper_marking)
{
    const auto& c = GetParam();
    const auto expected = c.expected ? std::optional<QString>(QString::fromLatin1(*c.expected)) : std::nullopt;
    EXPECT_EQ(UicNumberScanner::countryFromKeeperMarking(QString::fromUtf16(c.text)), expected);
}

INSTANTIATE_TEST_SUITE_P(cases, KeeperCountryTest, ::testing::ValuesIn(kCountryCases), veyl::testing::RowName());

TEST(UicCountriesTest, knows_the_listed_codes_only)
{
    int known = 0;
    for (int code = 0; code < 100; ++code) {
        known += UicCountries::isKnownCode(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))) ? 1 : 0;
    }
    EXPECT_EQ(known, 66);
    EXPECT_FALSE(UicCountries::isKnownCode(u"8"));
    EXPECT_FALSE(UicCountries::isKnownCode(u"8a"));
    EXPECT_EQ(UicCountries::codeOfLetters(u"IRL"), QStringLiteral("60"));
    EXPECT_EQ(UicCountries::codeOfLetters(u"d"), std::nullopt);
}

// ---- keeper markings -------------------------------------------------------

const ReadCase kMarkingCases[] = {
    {"after_a_label", u"Halter: D-ABC", u"D-ABC"},
    {"unknown_country", u"XX-ABC", u""},
    {"blank_text", u"  \n ", u""},
    {"keeper_letters_with_umlaut", u"A-ÖBB", u"A-ÖBB"},
    {"three_country_letters", u"SLO-SZ", u"SLO-SZ"},
    {"one_keeper_letter_is_too_few", u"D-A", u""},
    {"six_keeper_letters_are_too_many", u"D-ABCDEF", u""},
    {"glued_to_a_word_before", u"xD-ABC", u""},
    {"followed_by_a_lower_case_letter", u"D-ABCd", u""},
    {"first_known_of_several", u"XX-ABC und CH-SBB", u"CH-SBB"},
};

class KeeperMarkingScannerTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(KeeperMarkingScannerTest, reads_the_first_marking_of_a_known_country)
{
    const auto& c = GetParam();
    EXPECT_EQ(KeeperMarkingScanner::read(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, KeeperMarkingScannerTest, ::testing::ValuesIn(kMarkingCases), veyl::testing::RowName());

TEST(KeeperMarkingScannerTest, marking_only_is_the_part_after_the_first_hyphen)
{
    EXPECT_EQ(KeeperMarkingScanner::markingOnly(u"D-ABC"), QStringLiteral("ABC"));
    EXPECT_EQ(KeeperMarkingScanner::markingOnly(u"D-AB-C"), QStringLiteral("AB-C"));
    EXPECT_EQ(KeeperMarkingScanner::markingOnly(u"DB"), QStringLiteral("DB"));
}

// ---- skipped wagons --------------------------------------------------------

TEST(SkippedWagonDetectorTest, records_scans_and_forgets_on_reanchor)
{
    SkippedWagonDetector detector;
    EXPECT_FALSE(detector.reference());
    EXPECT_EQ(detector.scanCount(), 0);

    const auto first = veyl::DateTime::local(2024, 3, 31, 1, 30);
    detector.recordScan(first, true, std::nullopt, QStringLiteral(" sgns"));
    ASSERT_TRUE(detector.reference());
    EXPECT_EQ(detector.reference()->time, first);
    EXPECT_DOUBLE_EQ(detector.reference()->expectedLengthMetres, 26.4);
    EXPECT_TRUE(detector.mark());

    detector.recordScan(first, false, 19.74, std::nullopt);
    EXPECT_DOUBLE_EQ(detector.reference()->expectedLengthMetres, 19.74);
    EXPECT_FALSE(detector.mark());
    EXPECT_EQ(detector.scanCount(), 2);

    detector.recordScan(first, true, 0, std::nullopt);
    detector.reanchor();
    EXPECT_FALSE(detector.reference());
    EXPECT_FALSE(detector.mark());
    EXPECT_EQ(detector.scanCount(), 3);
    EXPECT_EQ(SkippedWagonRules::values.size(), 7u);
}

} // namespace
