#include "staff_ratings/staff_ratings.h"

#include "value/veyl_value.h"

#include <gtest/gtest.h>

namespace veyl::staff {
namespace {

struct CheckpointCase {
    const char* name;
    VeylValue stored;
    CheckpointStatus expected;
};

TEST(StaffRatingsTest, checkpoint_status_reads_whole_numbers_in_any_stored_form)
{
    const CheckpointCase cases[] = {
        {"integer_three", VeylValue(qint64(3)), CheckpointStatus::notChecked},
        {"integer_zero", VeylValue(qint64(0)), CheckpointStatus::fullyMet},
        {"text_two", VeylValue(QStringLiteral("2")), CheckpointStatus::majorDeviation},
        {"text_with_blanks", VeylValue(QStringLiteral(" 1 ")), CheckpointStatus::minorDeviation},
        {"fraction_is_cut", VeylValue(1.9), CheckpointStatus::minorDeviation},
        {"unknown_code", VeylValue(qint64(9)), CheckpointStatus::none},
        {"negative_code", VeylValue(qint64(-1)), CheckpointStatus::none},
        {"name_text", VeylValue(QStringLiteral("minorDeviation")), CheckpointStatus::none},
        {"missing", VeylValue(), CheckpointStatus::none},
        {"flag", VeylValue(true), CheckpointStatus::none},
        {"infinite_number", VeylValue(std::numeric_limits<double>::infinity()), CheckpointStatus::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckpointStatuses::fromStored(c.stored), c.expected) << c.name;
}

struct EvaluationCase {
    const char* name;
    VeylValue stored;
    EvaluationStatus expected;
};

TEST(StaffRatingsTest, evaluation_status_falls_back_to_not_checked)
{
    const EvaluationCase cases[] = {
        {"text_zero", VeylValue(QStringLiteral("0")), EvaluationStatus::ok},
        {"text_one", VeylValue(QStringLiteral("1")), EvaluationStatus::notOk},
        {"fraction_one_point_nine", VeylValue(1.9), EvaluationStatus::notOk},
        {"three", VeylValue(qint64(3)), EvaluationStatus::notChecked},
        {"minus_one", VeylValue(qint64(-1)), EvaluationStatus::notChecked},
        {"text_five", VeylValue(QStringLiteral("5")), EvaluationStatus::notChecked},
        {"missing", VeylValue(), EvaluationStatus::notChecked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvaluationStatuses::fromStored(c.stored), c.expected) << c.name;
}

TEST(StaffRatingsTest, codes_round_trip_through_the_readers)
{
    for (auto s : {CheckpointStatus::fullyMet, CheckpointStatus::minorDeviation, CheckpointStatus::majorDeviation,
                   CheckpointStatus::notChecked, CheckpointStatus::none})
        EXPECT_EQ(CheckpointStatuses::fromStored(VeylValue(qint64(CheckpointStatuses::code(s)))), s);
    for (auto s : {EvaluationStatus::ok, EvaluationStatus::notOk, EvaluationStatus::notChecked})
        EXPECT_EQ(EvaluationStatuses::fromStored(VeylValue(qint64(EvaluationStatuses::code(s)))), s);
}

} // namespace
} // namespace veyl::staff
