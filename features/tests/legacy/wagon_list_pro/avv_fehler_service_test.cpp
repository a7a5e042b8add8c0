// The fault class of a damage code: whole-text look-up after trimming,
// group heads and unknown codes as 0, and the shape of the compiled table.
#include "legacy/wagon_list_pro/avv_fehler_service.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

struct KlasseCase {
    const char* name;
    const char* code;
    int klasse;
};

constexpr KlasseCase kKlassen[] = {
    {"critical_fault", "1.1.2", 5},
    {"blanks_around_are_trimmed", "  1.1.2 \t", 5},
    {"main_fault", "1.1.1", 4},
    {"minor_fault_four_levels", "1.2.2.3", 3},
    {"subgroup_head", "1.1", 0},
    {"group_head", "2", 0},
    {"group_one_has_no_head_entry", "1", 0},
    {"empty", "", 0},
    {"tenth_leaf_is_not_the_first", "6.5.5.10", 5},
    {"first_leaf", "6.5.5.1", 5},
    {"eleventh_leaf_compared_as_whole_text", "6.5.5.11", 3},
    {"leading_zero_is_unknown", "01.1.2", 0},
    {"final_dot_is_unknown", "1.1.2.", 0},
    {"commas_are_unknown", "1,1,2", 0},
    {"last_code_of_the_catalogue", "8.2.3", 5},
};

class AvvKlasseTest : public ::testing::TestWithParam<KlasseCase> {};

TEST_P(AvvKlasseTest, gives_the_class_of_the_code)
{
    EXPECT_EQ(AvvFehlerService::getKlasseForCode(QString::fromUtf8(GetParam().code)), GetParam().klasse);
}

INSTANTIATE_TEST_SUITE_P(Codes, AvvKlasseTest, ::testing::ValuesIn(kKlassen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AvvTabelleTest, holds_567_unique_codes_with_the_catalogues_class_counts)
{
    const QHash<QString, int>& tabelle = AvvFehlerService::tabelle();
    EXPECT_EQ(tabelle.size(), 567) << "a code entered twice shrinks the table";
    QMap<int, int> jeKlasse;
    for (auto it = tabelle.cbegin(); it != tabelle.cend(); ++it)
        ++jeKlasse[it.value()];
    EXPECT_EQ(jeKlasse, (QMap<int, int>{{0, 147}, {3, 92}, {4, 155}, {5, 173}}));
}

TEST(AvvTabelleTest, damages_are_leaves_and_heads_have_class_0)
{
    const QHash<QString, int>& tabelle = AvvFehlerService::tabelle();
    const QRegularExpression form(QStringLiteral("^[1-8](\\.[1-9][0-9]*){0,3}$"));
    for (auto it = tabelle.cbegin(); it != tabelle.cend(); ++it) {
        EXPECT_TRUE(form.match(it.key()).hasMatch()) << it.key().toStdString();
        bool hatKinder = false;
        for (auto k = tabelle.cbegin(); k != tabelle.cend() && !hatKinder; ++k)
            hatKinder = k.key().startsWith(it.key() + QLatin1Char('.'));
        if (it.value() != 0)
            EXPECT_FALSE(hatKinder) << it.key().toStdString() << " is a damage and must be a leaf";
        else
            EXPECT_TRUE(hatKinder) << it.key().toStdString() << " is listed as a head";
    }
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
