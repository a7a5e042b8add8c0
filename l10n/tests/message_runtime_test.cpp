#include "veyl_l10n/message_runtime.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>
#include <vector>

namespace veyl::l10n {
namespace {

struct CategoryCase {
    const char* name;
    const char16_t* locale;
    qint64 count;
    PluralCategory expected;
};

constexpr CategoryCase kCategoryCases[] = {
    {"german_one", u"de", 1, PluralCategory::One},
    {"german_zero_is_other", u"de", 0, PluralCategory::Other},
    {"german_two_is_other", u"de", 2, PluralCategory::Other},
    {"german_with_country", u"de_AT", 1, PluralCategory::One},
    {"english_minus_one", u"en", -1, PluralCategory::One},
    {"english_eleven", u"en", 11, PluralCategory::Other},
    {"dutch_one", u"nl", 1, PluralCategory::One},
    {"danish_hundred", u"da", 100, PluralCategory::Other},
    {"french_zero_is_one", u"fr", 0, PluralCategory::One},
    {"french_one", u"fr", 1, PluralCategory::One},
    {"french_two", u"fr", 2, PluralCategory::Other},
    {"french_million_is_many", u"fr", 1000000, PluralCategory::Many},
    {"french_three_million_is_many", u"fr", 3000000, PluralCategory::Many},
    {"french_million_and_one", u"fr", 1000001, PluralCategory::Other},
    {"polish_one", u"pl", 1, PluralCategory::One},
    {"polish_two_few", u"pl", 2, PluralCategory::Few},
    {"polish_four_few", u"pl", 4, PluralCategory::Few},
    {"polish_five_many", u"pl", 5, PluralCategory::Many},
    {"polish_zero_many", u"pl", 0, PluralCategory::Many},
    {"polish_eleven_many", u"pl", 11, PluralCategory::Many},
    {"polish_twelve_many", u"pl", 12, PluralCategory::Many},
    {"polish_fourteen_many", u"pl", 14, PluralCategory::Many},
    {"polish_twenty_one_many", u"pl", 21, PluralCategory::Many},
    {"polish_twenty_two_few", u"pl", 22, PluralCategory::Few},
    {"polish_hundred_twelve_many", u"pl", 112, PluralCategory::Many},
    {"polish_hundred_two_few", u"pl", 102, PluralCategory::Few},
    {"polish_minus_three_few", u"pl", -3, PluralCategory::Few},
    {"czech_one", u"cs", 1, PluralCategory::One},
    {"czech_two_few", u"cs", 2, PluralCategory::Few},
    {"czech_four_few", u"cs", 4, PluralCategory::Few},
    {"czech_five_other", u"cs", 5, PluralCategory::Other},
    {"czech_twenty_two_other", u"cs", 22, PluralCategory::Other},
    {"czech_zero_other", u"cs", 0, PluralCategory::Other},
    {"smallest_number_has_a_category", u"pl", std::numeric_limits<qint64>::min(), PluralCategory::Many},
};

TEST(MessageRuntimeTest, plural_category_follows_the_language)
{
    for (const CategoryCase& c : kCategoryCases) {
        EXPECT_EQ(pluralCategoryOf(QStringView(c.locale), c.count), c.expected) << c.name;
    }
}

struct FormCase {
    const char* name;
    const char16_t* locale;
    std::vector<QStringView> forms;
    qint64 count;
    const char16_t* expected;
};

const std::vector<FormCase> kFormCases = {
    {"zero_form_for_zero", u"de", {u"zero", u"one", u"other"}, 0, u"zero"},
    {"one_form_for_one", u"de", {u"zero", u"one", u"other"}, 1, u"one"},
    {"other_form_for_two", u"de", {u"zero", u"one", u"other"}, 2, u"other"},
    {"no_zero_form_gives_other_for_zero", u"de", {u"one", u"other"}, 0, u"other"},
    {"no_one_form_gives_other_for_one", u"de", {u"zero", u"other"}, 1, u"other"},
    {"english_zero_form", u"en", {u"zero", u"one", u"other"}, 0, u"zero"},
    {"explicit_two_form", u"en", {u"two", u"other"}, 2, u"two"},
    {"french_zero_takes_one", u"fr", {u"one", u"other"}, 0, u"one"},
    {"french_zero_form_wins_over_one", u"fr", {u"zero", u"one", u"other"}, 0, u"zero"},
    {"french_million_without_many", u"fr", {u"one", u"other"}, 1000000, u"other"},
    {"french_million_with_many", u"fr", {u"one", u"many", u"other"}, 1000000, u"many"},
    {"polish_few", u"pl", {u"one", u"few", u"many", u"other"}, 3, u"few"},
    {"polish_many", u"pl", {u"one", u"few", u"many", u"other"}, 5, u"many"},
    {"polish_many_missing_falls_to_other", u"pl", {u"one", u"few", u"other"}, 5, u"other"},
    {"polish_few_missing_falls_to_other", u"pl", {u"one", u"other"}, 2, u"other"},
    {"polish_twelve_is_many_not_few", u"pl", {u"one", u"few", u"many", u"other"}, 12, u"many"},
    {"czech_few", u"cs", {u"one", u"few", u"other"}, 4, u"few"},
    {"czech_five_other", u"cs", {u"one", u"few", u"many", u"other"}, 5, u"other"},
    {"czech_two_form_explicit", u"cs", {u"two", u"few", u"other"}, 2, u"two"},
};

TEST(MessageRuntimeTest, plural_form_prefers_explicit_forms_then_category_then_other)
{
    for (const FormCase& c : kFormCases) {
        const int index = choosePluralForm(QStringView(c.locale), c.count, c.forms);
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(c.forms[std::size_t(index)], QStringView(c.expected)) << c.name;
    }
}

TEST(MessageRuntimeTest, plural_without_other_and_without_match_answers_none)
{
    const std::vector<QStringView> forms = {u"one"};
    EXPECT_EQ(choosePluralForm(u"de", 5, forms), -1);
}

struct SelectCase {
    const char* name;
    const char16_t* value;
    const char16_t* expected; // nullptr: no case
};

constexpr SelectCase kSelectCases[] = {
    {"exact_value", u"frei", u"frei"},
    {"enum_text_matches_by_name", u"RosterStatus.frei", u"frei"},
    {"last_dot_counts", u"a.b.krank", u"krank"},
    {"exact_match_before_suffix", u"x.frei", u"x.frei"},
    {"bool_true", u"true", u"true"},
    {"unknown_value_takes_other", u"unbekannt", u"other"},
    {"case_is_compared_exactly", u"Frei", u"other"},
    {"empty_value_takes_other", u"", u"other"},
    {"trailing_dot_takes_other", u"frei.", u"other"},
};

TEST(MessageRuntimeTest, select_matches_exactly_then_after_last_dot_then_other)
{
    const std::vector<QStringView> cases = {u"frei", u"krank", u"x.frei", u"true", u"other"};
    for (const SelectCase& c : kSelectCases) {
        const int index = chooseSelectCase(QStringView(c.value), cases);
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(cases[std::size_t(index)], QStringView(c.expected)) << c.name;
    }
    const std::vector<QStringView> withoutOther = {u"frei"};
    EXPECT_EQ(chooseSelectCase(u"krank", withoutOther), -1);
}

struct GroupingCase {
    const char* name;
    const char16_t* locale;
    qint64 value;
    QString expected;
};

const std::vector<GroupingCase> kGroupingCases = {
    {"german_seven_digits", u"de", 1234567, QStringLiteral("1.234.567")},
    {"english_seven_digits", u"en", 1234567, QStringLiteral("1,234,567")},
    {"german_three_digits_ungrouped", u"de", 999, QStringLiteral("999")},
    {"german_four_digits", u"de", 1000, QStringLiteral("1.000")},
    {"zero", u"en", 0, QStringLiteral("0")},
    {"negative", u"de", -1234, QStringLiteral("-1.234")},
    {"dutch", u"nl", 12345, QStringLiteral("12.345")},
    {"danish", u"da", 12345, QStringLiteral("12.345")},
    {"french_narrow_space", u"fr", 1234567, QString::fromUtf16(u"1\u202F234\u202F567")},
    {"polish_no_break_space", u"pl", 1234567, QString::fromUtf16(u"1\u00A0234\u00A0567")},
    {"czech_no_break_space", u"cs", 1234, QString::fromUtf16(u"1\u00A0234")},
    {"english_with_country", u"en_GB", 1000, QStringLiteral("1,000")},
    {"smallest_number", u"en", std::numeric_limits<qint64>::min(),
     QStringLiteral("-9,223,372,036,854,775,808")},
};

TEST(MessageRuntimeTest, grouped_numbers_use_the_language_sign)
{
    for (const GroupingCase& c : kGroupingCases) {
        EXPECT_EQ(formatGroupedInteger(c.value, QStringView(c.locale)), c.expected) << c.name;
    }
}

struct LocaleCase {
    const char* name;
    QString input;
    QString language;
    QString canonical;
};

const std::vector<LocaleCase> kLocaleCases = {
    {"plain", QStringLiteral("de"), QStringLiteral("de"), QStringLiteral("de")},
    {"country_underscore", QStringLiteral("de_AT"), QStringLiteral("de"), QStringLiteral("de_AT")},
    {"country_dash_lower", QStringLiteral("en-us"), QStringLiteral("en"), QStringLiteral("en_US")},
    {"script_and_country", QStringLiteral("zh_Hant_TW"), QStringLiteral("zh"), QStringLiteral("zh_Hant_TW")},
    {"upper_case_language", QStringLiteral("DE"), QStringLiteral("de"), QStringLiteral("DE")},
    {"outdated_hebrew", QStringLiteral("iw"), QStringLiteral("he"), QStringLiteral("iw")},
    {"empty", QString(), QString(), QString()},
};

TEST(MessageRuntimeTest, locale_codes_give_language_and_canonical_form)
{
    for (const LocaleCase& c : kLocaleCases) {
        EXPECT_EQ(languageOfLocale(c.input), c.language) << c.name;
        EXPECT_EQ(canonicalLocaleCode(c.input), c.canonical) << c.name;
    }
}

TEST(MessageRuntimeTest, any_value_uses_its_text_form)
{
    EXPECT_EQ(MessageValue(QStringLiteral("Zug 4711")).text(), QStringLiteral("Zug 4711"));
    EXPECT_EQ(MessageValue(true).text(), QStringLiteral("true"));
    EXPECT_EQ(MessageValue(false).text(), QStringLiteral("false"));
    EXPECT_EQ(MessageValue(1234567).text(), QStringLiteral("1234567"));
    EXPECT_EQ(MessageValue(qint64(-5)).text(), QStringLiteral("-5"));
    EXPECT_EQ(MessageValue(2.5).text(), QStringLiteral("2.5"));
    EXPECT_EQ(MessageValue(5.0).text(), QStringLiteral("5.0"));
    EXPECT_EQ(MessageValue("Ä").text(), QStringLiteral("Ä"));
}

} // namespace
} // namespace veyl::l10n
