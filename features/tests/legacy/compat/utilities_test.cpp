#include "legacy/compat/date_utils.h"
#include "legacy/compat/kunden_schluessel.h"
#include "legacy/compat/suchtext.h"

#include "time/date_time.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;

namespace {

// ---- calendar days ---------------------------------------------------------

TEST(CalendarDays, adding_a_day_keeps_the_wall_clock_across_the_spring_change)
{
    // Only 23 hours lie between these two: the clocks go forward at 02:00.
    const DateTime start = DateTime::local(2025, 3, 30, 1, 30);
    const DateTime next = umKalendertage(start, 1);
    EXPECT_EQ(next, DateTime::local(2025, 3, 31, 1, 30));
    EXPECT_EQ(next.difference(start), std::chrono::hours(23));
    EXPECT_FALSE(next.isUtc());
}

TEST(CalendarDays, days_roll_over_months_and_keep_the_basis)
{
    EXPECT_EQ(amFolgetag(DateTime::local(2025, 1, 31, 8)), DateTime::local(2025, 2, 1, 8));
    EXPECT_EQ(umKalendertage(DateTime::local(2024, 3, 1), -1), DateTime::local(2024, 2, 29));
    const DateTime utc = umKalendertage(DateTime::utc(2025, 3, 30, 1, 30, 5, 7, 9), 1);
    EXPECT_TRUE(utc.isUtc());
    EXPECT_EQ(utc, DateTime::utc(2025, 3, 31, 1, 30, 5, 7, 9));
}

TEST(CalendarDays, days_between_count_dates_not_hours)
{
    EXPECT_EQ(kalendertageZwischen(DateTime::local(2025, 1, 1, 23, 59), DateTime::local(2025, 1, 2, 0, 1)), 1);
    EXPECT_EQ(kalendertageZwischen(DateTime::local(2025, 1, 1, 1), DateTime::local(2025, 1, 1, 23)), 0);
    EXPECT_EQ(kalendertageZwischen(DateTime::local(2025, 1, 5), DateTime::local(2025, 1, 2)), -3);
    // Across the spring change: one calendar day, 23 hours.
    EXPECT_EQ(kalendertageZwischen(DateTime::local(2025, 3, 30), DateTime::local(2025, 3, 31)), 1);
}

struct WeekCase {
    const char* name;
    int year, month, day;
    int week;
};

const WeekCase kWeekCases[] = {
    {"friday_1_january_2021_is_week_53_of_2020", 2021, 1, 1, 53},
    {"monday_4_january_2021_is_week_1", 2021, 1, 4, 1},
    {"monday_29_december_2025_is_week_1_of_2026", 2025, 12, 29, 1},
    {"thursday_31_december_2026_is_week_53", 2026, 12, 31, 53},
    {"sunday_3_january_2021_still_week_53", 2021, 1, 3, 53},
};

class IsoWeekTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(IsoWeekTest, week_number)
{
    const WeekCase& c = GetParam();
    EXPECT_EQ(isoKalenderwoche(DateTime::local(c.year, c.month, c.day, 12)), c.week);
}

INSTANTIATE_TEST_SUITE_P(cases, IsoWeekTest, ::testing::ValuesIn(kWeekCases), veyl::testing::RowName());

// ---- search text -------------------------------------------------------------

TEST(SearchWords, every_word_must_be_found_in_some_text)
{
    const QStringList texts{QStringLiteral("Max Müller"), QStringLiteral("Lokführer")};
    EXPECT_TRUE(passtAufAlleWoerter(texts, suchWoerter(QStringLiteral("muller lok"))));
    EXPECT_TRUE(passtAufAlleWoerter(texts, suchWoerter(QStringLiteral("MUELLER"))));
    EXPECT_FALSE(passtAufAlleWoerter(texts, suchWoerter(QStringLiteral("müller maier"))));
    EXPECT_TRUE(passtAufAlleWoerter(texts, suchWoerter(QStringLiteral("   "))));
    EXPECT_TRUE(suchWoerter(QStringLiteral(" \t ")).isEmpty());
}

TEST(SearchWords, long_and_short_forms)
{
    EXPECT_EQ(suchtextLang(QStringLiteral("Größe Ärger")), QStringLiteral("groesse aerger"));
    EXPECT_EQ(suchtextKurz(QStringLiteral("Größe Ärger")), QStringLiteral("grosse arger"));
}

// ---- customer keys -------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* input; // null: none
    const char* key;
};

const KeyCase kKeyCases[] = {
    {"polish_letters_and_legal_form", "  Łódź Transport Sp. z o.o. ", "lodz transport"},
    {"gmbh_co_kg_and_hyphen", "Bahn-Service GmbH & Co. KG", "bahn service"},
    {"none_is_empty", nullptr, ""},
    {"ag_inside_a_word_stays", "Kagel Transport", "kagel transport"},
    {"ag_at_the_start_stays", "Agentur X", "agentur x"},
    // " ag" also matches at the start of a later word.
    {"ag_after_a_blank_goes_even_inside_a_word", "X Agentur", "x entur"},
    {"umlauts_spelled_out", "Müller Güterverkehr GmbH", "mueller gueterverkehr"},
};

class CustomerKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CustomerKeyTest, key)
{
    const KeyCase& c = GetParam();
    const std::optional<QString> input = c.input ? std::optional<QString>(QString::fromUtf8(c.input)) : std::nullopt;
    EXPECT_EQ(kundenSchluessel(input), QString::fromUtf8(c.key));
}

INSTANTIATE_TEST_SUITE_P(cases, CustomerKeyTest, ::testing::ValuesIn(kKeyCases), veyl::testing::RowName());

TEST(CustomerMatch, names_aliases_and_short_forms)
{
    const QString searched = QStringLiteral("Muster Transport GmbH");
    EXPECT_TRUE(passt(searched, QStringLiteral("Muster Transport")));
    EXPECT_TRUE(passt(searched, QStringLiteral("MUSTER-TRANSPORT gmbh")));
    EXPECT_TRUE(passt(searched, QStringLiteral("Muster Transport (Werk Süd)")));
    EXPECT_TRUE(passt(searched, QStringLiteral("MT"), {QStringLiteral("Other"), QStringLiteral("Muster Transport")}));
    EXPECT_FALSE(passt(searched, QStringLiteral("Muster Logistik")));
    EXPECT_FALSE(passt(QString(), QString()));
    EXPECT_TRUE(passt(QStringLiteral("Muster (Werk Süd)"), QStringLiteral("Muster GmbH")));
}

TEST(CustomerMatch, finds_the_first_matching_customer)
{
    struct Customer {
        QString name;
        QStringList aliases;
    };
    const QList<Customer> customers{{QStringLiteral("Alpha AG"), {}},
                                    {QStringLiteral("Beta Bahn"), {QStringLiteral("BB Logistik")}},
                                    {QStringLiteral("Beta Bahn GmbH"), {}}};
    const auto found = findeKunde<Customer>(
        QStringLiteral("bb logistik"), customers, [](const Customer& c) { return c.aliases; },
        [](const Customer& c) { return c.name; });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("Beta Bahn"));
    EXPECT_FALSE(findeKunde<Customer>(
        QStringLiteral("Gamma"), customers, [](const Customer& c) { return c.aliases; },
        [](const Customer& c) { return c.name; }));
}

} // namespace
