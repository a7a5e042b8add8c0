#include "vehicle/license_check.h"
#include "vehicle/uvv_inspection.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::vehicle;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using State = VehicleDeadlineState;

struct LicenseCase {
    const char* name;
    LicenseCheckResult result;
    QDate checkedOn;
    QDate day;
    QDate expectedValidUntil;
    State expectedState;
};

const LicenseCase kLicenseCases[] = {
    {"invalid_is_over_the_day_before", LicenseCheckResult::invalid, QDate(2025, 5, 10), QDate(2025, 5, 10),
     QDate(2025, 5, 9), State::overdue},
    {"not_presented_proves_nothing", LicenseCheckResult::notPresented, QDate(2025, 5, 10), QDate(2025, 5, 10),
     QDate(2025, 5, 9), State::overdue},
    {"valid_for_six_months", LicenseCheckResult::valid, QDate(2025, 5, 10), QDate(2025, 5, 10),
     QDate(2025, 11, 10), State::valid},
    {"21_days_left_valid", LicenseCheckResult::valid, QDate(2025, 5, 10), QDate(2025, 10, 20),
     QDate(2025, 11, 10), State::valid},
    {"20_days_left_due_soon", LicenseCheckResult::valid, QDate(2025, 5, 10), QDate(2025, 10, 21),
     QDate(2025, 11, 10), State::dueSoon},
    {"last_day_due_soon", LicenseCheckResult::valid, QDate(2025, 5, 10), QDate(2025, 11, 10),
     QDate(2025, 11, 10), State::dueSoon},
    {"day_after_overdue", LicenseCheckResult::valid, QDate(2025, 5, 10), QDate(2025, 11, 11),
     QDate(2025, 11, 10), State::overdue},
    {"end_of_august_clamps_to_february", LicenseCheckResult::valid, QDate(2025, 8, 31), QDate(2025, 9, 1),
     QDate(2026, 2, 28), State::valid},
};

class LicenseCheckRulesTest : public ::testing::TestWithParam<LicenseCase> {};

TEST_P(LicenseCheckRulesTest, valid_until_and_state)
{
    const LicenseCase& c = GetParam();
    const QDate until = LicenseCheckRules::validUntil(c.checkedOn, c.result);
    EXPECT_EQ(until, c.expectedValidUntil);
    EXPECT_EQ(LicenseCheckRules::stateOn(until, c.day), c.expectedState);
}

INSTANTIATE_TEST_SUITE_P(cases, LicenseCheckRulesTest, ::testing::ValuesIn(kLicenseCases), veyl::testing::RowName());

LicenseCheck check(const char* id, QDate on, std::optional<DateTime> createdAt)
{
    LicenseCheck c;
    c.id = QString::fromUtf8(id);
    c.checkedOn = on;
    c.createdAt = createdAt;
    return c;
}

} // namespace

TEST(LicenseCheckRulesTest, without_date_is_overdue)
{
    EXPECT_EQ(LicenseCheckRules::stateOn(std::nullopt, QDate(2025, 1, 1)), State::overdue);
}

TEST(LicenseCheckRulesTest, classes_normalise_to_the_fixed_order)
{
    EXPECT_EQ(LicenseCheckRules::normalizeClasses({"b", " BE ", "B", "X"}), (QStringList{"B", "BE"}));
    EXPECT_EQ(LicenseCheckRules::normalizeClasses({"t", "c1e", "am", "", "a"}), (QStringList{"AM", "A", "C1E", "T"}));
}

TEST(LicenseCheckRulesTest, result_of_stored_name_is_exact)
{
    EXPECT_EQ(LicenseCheckRules::resultOf(QStringLiteral("notPresented")), LicenseCheckResult::notPresented);
    EXPECT_EQ(LicenseCheckRules::resultOf(QStringLiteral("Valid")), std::nullopt);
}

TEST(LicenseCheckTest, compare_age_by_date_then_creation_then_id)
{
    const auto older = check("z", QDate(2025, 1, 1), std::nullopt);
    const auto created = check("b", QDate(2025, 2, 1), DateTime::local(2025, 2, 1, 9, 0, 0, 1));
    const auto sameMilli = check("a", QDate(2025, 2, 1), DateTime::local(2025, 2, 1, 9, 0, 0, 1, 500));
    const auto notCreated = check("a", QDate(2025, 2, 1), std::nullopt);
    EXPECT_LT(LicenseCheck::compareAge(older, created), 0);
    EXPECT_LT(LicenseCheck::compareAge(created, notCreated), 0);
    EXPECT_GT(LicenseCheck::compareAge(notCreated, created), 0);
    // Creation times compare in whole milliseconds, then the id decides.
    EXPECT_GT(LicenseCheck::compareAge(created, sameMilli), 0);
    EXPECT_EQ(LicenseCheck::compareAge(created, created), 0);
}

TEST(UvvRulesTest, decode_skips_unknown_names_and_non_maps)
{
    const VeylMap stored{{"brakes", "defect"}, {"horn", "ok"}, {"wings", "ok"}, {"mirrors", "broken"}, {"towBar", 1}};
    const UvvResults results = UvvRules::decode(VeylValue(stored));
    EXPECT_EQ(results, (UvvResults{{UvvItem::brakes, UvvItemResult::defect}, {UvvItem::horn, UvvItemResult::ok}}));
    EXPECT_TRUE(UvvRules::decode(VeylValue(QStringLiteral("brakes"))).empty());
    EXPECT_EQ(UvvRules::decode(VeylValue(UvvRules::encode(results))), results);
    EXPECT_EQ(UvvRules::encode(results).value(QStringLiteral("brakes")).toText(), QStringLiteral("defect"));
}

TEST(UvvRulesTest, complete_needs_every_item_including_the_tow_bar)
{
    UvvResults results;
    for (UvvItem item : kUvvItems)
        results[item] = UvvItemResult::ok;
    EXPECT_TRUE(UvvRules::complete(results));
    EXPECT_EQ(UvvRules::suggestedOutcome(results), UvvOutcome::passed);
    results.erase(UvvItem::towBar);
    EXPECT_FALSE(UvvRules::complete(results));
    results[UvvItem::towBar] = UvvItemResult::notApplicable;
    results[UvvItem::lighting] = UvvItemResult::defect;
    EXPECT_TRUE(UvvRules::complete(results));
    EXPECT_EQ(UvvRules::suggestedOutcome(results), UvvOutcome::passedWithDefects);
}

TEST(UvvRulesTest, valid_until_and_outcome_names)
{
    EXPECT_EQ(UvvRules::validUntil(QDate(2024, 2, 29), UvvOutcome::passed), QDate(2025, 2, 28));
    EXPECT_EQ(UvvRules::validUntil(QDate(2025, 3, 14), UvvOutcome::passedWithDefects), QDate(2026, 3, 14));
    EXPECT_EQ(UvvRules::validUntil(QDate(2025, 3, 14), UvvOutcome::failed), QDate(2025, 3, 13));
    EXPECT_EQ(UvvRules::outcomeOf(QStringLiteral("passedWithDefects")), UvvOutcome::passedWithDefects);
    EXPECT_EQ(UvvRules::outcomeOf(QStringLiteral("bestanden")), std::nullopt);
}
