#include "rail/wagon.h"

#include "rail/wagon_length_defaults.h"
#include "rail_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace veyl;
using namespace veyl::rail;
using veyl::rail::testing::completeWagon;
using veyl::rail::testing::number;
using R = WagonRequirement;

TEST(WagonTest, complete_two_stage_wagon_lacks_nothing)
{
    EXPECT_TRUE(completeWagon().missingRequirements().empty());
}

TEST(WagonTest, automatic_wagon_needs_only_its_highest_braked_weight)
{
    Wagon wagon = completeWagon();
    wagon.brakeData = WagonBrakeData{.automaticLoadBraking = true, .brakedWeightLoaded = 60};
    EXPECT_TRUE(wagon.missingRequirements().empty());

    wagon.brakeData.brakedWeightLoaded.reset();
    EXPECT_EQ(wagon.missingRequirements(), std::vector<R>{R::brakedWeightLoaded});
}

TEST(WagonTest, brake_figures_missing_in_order)
{
    Wagon twoStage = completeWagon();
    twoStage.brakeData = {};
    EXPECT_EQ(twoStage.missingRequirements(),
              (std::vector<R>{R::brakedWeightEmpty, R::brakedWeightLoaded, R::changeoverWeight1}));

    Wagon threeStage = completeWagon();
    threeStage.brakeData = WagonBrakeData{.threeStageLoadBraking = true};
    EXPECT_EQ(threeStage.missingRequirements(),
              (std::vector<R>{R::brakedWeightEmpty, R::brakedWeightLoaded, R::changeoverWeight1,
                              R::brakedWeightFull, R::changeoverWeight2}));
    EXPECT_EQ(missingRequirements(threeStage.brakeData), threeStage.missingRequirements());
}

TEST(WagonTest, empty_record_lacks_everything_in_form_order)
{
    const Wagon wagon{number("33806652007")};
    EXPECT_EQ(wagon.missingRequirements(),
              (std::vector<R>{R::wagonClass, R::axles, R::lengthOverBuffers, R::tareWeight, R::brakeBlock,
                              R::handbrake, R::controlValves, R::brakedWeightEmpty, R::brakedWeightLoaded,
                              R::changeoverWeight1}));
}

TEST(WagonTest, zero_counts_as_present)
{
    Wagon wagon = completeWagon();
    wagon.tare = 0;
    wagon.axles = 0;
    wagon.brakeData.changeoverWeight1 = 0;
    EXPECT_TRUE(wagon.missingRequirements().empty());
}

TEST(WagonTest, optional_figures_are_never_required)
{
    Wagon wagon = completeWagon();
    wagon.maxLoad.reset();
    wagon.keeper.reset();
    wagon.keeperEmail.reset();
    wagon.revision.reset();
    EXPECT_TRUE(wagon.missingRequirements().empty());
}

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct HandbrakeCase {
    const char* name;
    std::optional<QString> handbrake;
    std::optional<double> force;
    std::vector<R> missing;
    bool exists;
};

const HandbrakeCase kHandbrakeCases[] = {
    {"none_word_needs_no_force", QStringLiteral("Keine"), std::nullopt, {}, false},
    {"none_word_trimmed_any_case", QStringLiteral("  OHNE "), std::nullopt, {}, false},
    {"n", QStringLiteral("n"), std::nullopt, {}, false},
    {"nein", QStringLiteral("nein"), std::nullopt, {}, false},
    {"dash", QStringLiteral("-"), std::nullopt, {}, false},
    {"real_handbrake_without_force", QStringLiteral("Spindel"), std::nullopt, {R::handbrakeForce}, true},
    {"empty_entry_counts_as_a_handbrake", QString(), std::nullopt, {R::handbrakeForce}, true},
    {"real_handbrake_with_force", QStringLiteral("Spindel"), 28.0, {}, true},
    {"absent_entry_lacks_handbrake_only", std::nullopt, std::nullopt, {R::handbrake}, false},
};

class HandbrakeTest : public ::testing::TestWithParam<HandbrakeCase> {};

TEST_P(HandbrakeTest, force_only_for_a_real_handbrake)
{
    const auto& c = GetParam();
    Wagon wagon = completeWagon();
    wagon.handbrake = c.handbrake;
    wagon.handbrakeForce = c.force;
    EXPECT_EQ(wagon.missingRequirements(), c.missing);
    EXPECT_EQ(HandbrakeKinds::exists(c.handbrake), c.exists);
}

INSTANTIATE_TEST_SUITE_P(cases, HandbrakeTest, ::testing::ValuesIn(kHandbrakeCases), veyl::testing::RowName());

struct ClassCase {
    const char* name;
    std::optional<QString> wagonClass;
    bool hasIndexLetters;
    bool advised;
};

const ClassCase kClassCases[] = {
    {"index_letters", QStringLiteral("Sgns"), true, false},
    {"two_capitals_then_index", QStringLiteral("RRgs"), true, false},
    {"trimmed", QStringLiteral("  Habbiillns "), true, false},
    {"capitals_only", QStringLiteral("SGNS"), false, true},
    {"one_capital", QStringLiteral("S"), false, true},
    {"lower_case_first", QStringLiteral("sgns"), false, true},
    {"digit_after_capital", QStringLiteral("S1"), false, true},
    {"umlaut_is_no_index_letter", QStringLiteral("S\u00e4"), false, true},
    {"blank_class_no_advice", QStringLiteral("   "), false, false},
    {"absent_class_no_advice", std::nullopt, false, false},
};

class ClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassTest, advises_on_classes_without_index_letters)
{
    const auto& c = GetParam();
    Wagon wagon = completeWagon();
    wagon.wagonClass = c.wagonClass;
    EXPECT_EQ(WagonClasses::hasIndexLetters(c.wagonClass.value_or(QString())), c.hasIndexLetters);
    EXPECT_EQ(wagon.advisories(), c.advised ? std::vector<WagonAdvice>{WagonAdvice::wagonClassMissingIndexLetters}
                                             : std::vector<WagonAdvice>{});
}

INSTANTIATE_TEST_SUITE_P(cases, ClassTest, ::testing::ValuesIn(kClassCases), veyl::testing::RowName());

} // namespace

TEST(WagonTest, absent_class_is_required)
{
    Wagon wagon = completeWagon();
    wagon.wagonClass.reset();
    EXPECT_EQ(wagon.missingRequirements(), std::vector<R>{R::wagonClass});
}

TEST(WagonTest, identity_text_form_and_equality)
{
    Wagon a = completeWagon();
    EXPECT_EQ(a.documentId(), QStringLiteral("33806652007"));
    EXPECT_EQ(a.toString(), QStringLiteral("Wagon(33 80 6652 007-7, Sgns)"));
    Wagon noClass = a;
    noClass.wagonClass.reset();
    EXPECT_EQ(noClass.toString(), QStringLiteral("Wagon(33 80 6652 007-7, ?)"));

    Wagon b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.revision = DateTime::local(2023, 5, 1);
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));

    Wagon c = a;
    c.brakeData.brakedWeightFull = 70;
    EXPECT_NE(a, c);
}

TEST(WagonBrakeDataTest, empty_only_without_flags_and_weights)
{
    EXPECT_TRUE(WagonBrakeData{}.isEmpty());
    EXPECT_FALSE(WagonBrakeData{.automaticLoadBraking = true}.isEmpty());
    EXPECT_FALSE(WagonBrakeData{.changeoverWeight2 = 0}.isEmpty());
    EXPECT_EQ(qHash(WagonBrakeData{.brakedWeightEmpty = 1}), qHash(WagonBrakeData{.brakedWeightEmpty = 1}));
    EXPECT_NE(WagonBrakeData{.brakedWeightEmpty = 1}, WagonBrakeData{.brakedWeightLoaded = 1});
}

namespace {

struct LengthCase {
    const char* name;
    std::optional<double> length;
    std::optional<QString> wagonClass;
    double expected;
};

const LengthCase kLengthCases[] = {
    {"given_length_wins", 14.2, QStringLiteral("Sgns"), 14.2},
    {"zero_length_uses_class", 0.0, QStringLiteral("Sgns"), 26.4},
    {"negative_length_uses_class", -3.0, QStringLiteral("Habbins"), 23.5},
    {"e", std::nullopt, QStringLiteral("Eanos"), 15.8},
    {"f", std::nullopt, QStringLiteral("Fals"), 15.8},
    {"o", std::nullopt, QStringLiteral("Os"), 15.8},
    {"g", std::nullopt, QStringLiteral("Gbs"), 23.5},
    {"i", std::nullopt, QStringLiteral("Ibbhs"), 20.0},
    {"k", std::nullopt, QStringLiteral("Kbs"), 20.0},
    {"r", std::nullopt, QStringLiteral("Res"), 20.0},
    {"l", std::nullopt, QStringLiteral("Laaers"), 27.0},
    {"t", std::nullopt, QStringLiteral("Tadns"), 16.5},
    {"u", std::nullopt, QStringLiteral("Uacs"), 16.0},
    {"z", std::nullopt, QStringLiteral("Zacns"), 17.0},
    {"lower_case_and_blanks", std::nullopt, QStringLiteral("  sgns"), 26.4},
    {"other_letter", std::nullopt, QStringLiteral("Xyz"), 16.0},
    {"blank_class", std::nullopt, QStringLiteral("  "), 16.0},
    {"no_class", std::nullopt, std::nullopt, 16.0},
};

class LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthTest, expects_typical_length_of_the_class)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(WagonLengthDefaults::expectedFor(c.length, c.wagonClass), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LengthTest, ::testing::ValuesIn(kLengthCases), veyl::testing::RowName());

TEST(LengthRangeTest, each_class_letter_has_its_range_and_others_none)
{
    EXPECT_EQ(WagonLengthDefaults::rangeFor(QStringLiteral("Eanos")), (WagonLengthRange{12.5, 15.8}));
    EXPECT_EQ(WagonLengthDefaults::rangeFor(QStringLiteral(" kbs")), (WagonLengthRange{13.5, 20.0}));
    EXPECT_EQ(WagonLengthDefaults::rangeFor(QStringLiteral("Res")), (WagonLengthRange{18.5, 20.0}));
    EXPECT_EQ(WagonLengthDefaults::rangeFor(QStringLiteral("Ibbhs")), (WagonLengthRange{14.0, 20.0}));
    EXPECT_EQ(WagonLengthDefaults::rangeFor(QStringLiteral("Uacs")), (WagonLengthRange{9.5, 16.0}));
    for (const std::optional<QString>& ohne : {std::optional<QString>(QStringLiteral("   ")),
                                               std::optional<QString>(QStringLiteral("Xyz")),
                                               std::optional<QString>(QStringLiteral("4")),
                                               std::optional<QString>()})
        EXPECT_FALSE(WagonLengthDefaults::rangeFor(ohne)) << ohne.value_or(QStringLiteral("none")).toStdString();
    EXPECT_DOUBLE_EQ(WagonLengthDefaults::expectedFor(0.0, QStringLiteral("Eanos")), 15.8);
}

} // namespace
