#include "personnel_file/contract_history.h"
#include "personnel_file/contract_record.h"

#include "../day_document/day_document_test_support.h"

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::FieldTypeError;
using day_document::test::json;

HrEmployeeData contractOf(const char* text)
{
    return HrEmployeeData::fromMap(QStringLiteral("u1"), json(text));
}

TEST(HrEmployeeDataTest, an_empty_map_gives_the_defaults)
{
    const HrEmployeeData d = HrEmployeeData::fromMap(QStringLiteral("u1"), {});
    EXPECT_EQ(d.userId, QStringLiteral("u1"));
    EXPECT_EQ(d.firstName, QString());
    EXPECT_EQ(d.gender, QStringLiteral("Männlich"));
    EXPECT_EQ(d.employmentStatus, QStringLiteral("Vollzeit"));
    EXPECT_EQ(d.employmentRole, QStringLiteral("Kastelor"));
    EXPECT_EQ(d.salaryMode, QStringLiteral("auto"));
    EXPECT_EQ(d.salaryPasswordHash, QString());
    EXPECT_EQ(d.entryDate, DateTime::local(2000, 1, 1));
    EXPECT_EQ(d.vacationDaysPerYear, 30);
    EXPECT_EQ(d.weeklyHoursContract, 40);
    EXPECT_EQ(d.nightSurchargePercent, 0.25);
    EXPECT_EQ(d.sundaySurchargePercent, 0.5);
    EXPECT_EQ(d.holidaySurchargePercent, 1.0);
    EXPECT_EQ(d.perDiemSmall, 14);
    EXPECT_EQ(d.perDiemLarge, 28);
    EXPECT_EQ(d.breakfastDeduction, 5.6);
    EXPECT_EQ(d.fixedCostMobile, 20);
    EXPECT_EQ(d.fixedCostTaxAdvisor, 50);
    EXPECT_EQ(d.fixedCostBahncard, 0);
    EXPECT_EQ(d.healthInsuranceExtraRate, 0.025);
    EXPECT_TRUE(d.statutoryHealthInsurance);
    EXPECT_TRUE(d.eligibleForPerDiem);
    EXPECT_EQ(d.overtimeLimit, 100);
    EXPECT_FALSE(d.birthDate || d.exitDate || d.overtimeHourlyWage || d.payOvertime || d.minusstundenRegel
                 || d.travelPayMode || d.workTrainAllowanceBasis || d.workTrainAllowanceCents
                 || d.medicalFitnessIntervalYears || d.retrainingNotes || d.nextSupervisionOverrideDate);
    EXPECT_TRUE(d.blockedEvuIds.isEmpty());
    EXPECT_TRUE(d.onboardingChecklist.isEmpty());
    EXPECT_FALSE(d.workTrainAllowance());
}

struct WholeCase {
    const char* name;
    const char* stored;
    int taxClass;
};

TEST(HrEmployeeDataTest, tax_class_is_read_tolerantly)
{
    const WholeCase cases[] = {
        {"text_3", "{'taxClass': '3'}", 3},
        {"number_3_0", "{'taxClass': 3.0}", 0},
        {"whole_5", "{'taxClass': 5}", 5},
        {"text_drei", "{'taxClass': 'drei'}", 0},
        {"absent", "{}", 0},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(contractOf(c.stored).taxClass, c.taxClass) << c.name;
    EXPECT_EQ(steuerklasseAus(3), Steuerklasse::iii);
    EXPECT_FALSE(steuerklasseAus(0));
    EXPECT_FALSE(steuerklasseAus(7));
}

TEST(HrEmployeeDataTest, fixed_lists_read_unknown_texts_as_none_and_other_kinds_fail)
{
    EXPECT_FALSE(contractOf("{'minusstundenRegel': 'monatlich'}").minusstundenRegel);
    EXPECT_EQ(contractOf("{'minusstundenRegel': 'nurIst'}").minusstundenRegel, QStringLiteral("nurIst"));
    EXPECT_EQ(contractOf("{'travelPayMode': 'percent'}").travelPayMode, QStringLiteral("percent"));
    EXPECT_FALSE(contractOf("{'travelPayMode': 'nurIst'}").travelPayMode);
    EXPECT_THROW(contractOf("{'minusstundenRegel': 5}"), FieldTypeError);
}

TEST(HrEmployeeDataTest, work_train_allowance_needs_basis_and_positive_cents)
{
    const HrEmployeeData rounded = contractOf("{'workTrainAllowanceCents': 1234.5, 'workTrainAllowanceBasis': 'perHour'}");
    EXPECT_EQ(rounded.workTrainAllowanceCents, 1235);
    EXPECT_EQ(rounded.workTrainAllowance(), (WorkTrainRate{WorkTrainRateBasis::perHour, 1235}));
    EXPECT_FALSE(contractOf("{'workTrainAllowanceCents': 0, 'workTrainAllowanceBasis': 'perShift'}").workTrainAllowance());
    EXPECT_FALSE(contractOf("{'workTrainAllowanceCents': 500}").workTrainAllowance());
    EXPECT_FALSE(contractOf("{'workTrainAllowanceCents': 500, 'workTrainAllowanceBasis': 7}").workTrainAllowanceBasis)
        << "a basis of another kind is none, not a failure";
}

TEST(HrEmployeeDataTest, whole_numbers_by_their_rule)
{
    EXPECT_THROW(contractOf("{'vacationDaysPerYear': 30.0}"), FieldTypeError);
    EXPECT_EQ(contractOf("{'vacationDaysPerYear': 28}").vacationDaysPerYear, 28);
    EXPECT_EQ(contractOf("{'vacationCarryOverDays': 2.9}").vacationCarryOverDays, 2);
    EXPECT_EQ(contractOf("{'vacationCarryOverDays': -2.9}").vacationCarryOverDays, -2);
    EXPECT_EQ(contractOf("{'surchargeStartHour': 22.7}").surchargeStartHour, 22);
    EXPECT_THROW(contractOf("{'medicalFitnessIntervalYears': 2.5}"), FieldTypeError);
    // Beyond what the field can hold: unreadable, never a wrapped number.
    EXPECT_THROW(contractOf("{'vacationCarryOverDays': 1e20}"), FieldTypeError);
    EXPECT_THROW(contractOf("{'workTrainAllowanceCents': 1e300}"), FieldTypeError);
    EXPECT_THROW(contractOf("{'vacationDaysPerYear': 99999999999}"), FieldTypeError);
}

TEST(HrEmployeeDataTest, wrong_kinds_fail_the_whole_read)
{
    const char* cases[] = {
        "{'firstName': 5}",
        "{'hourlyWage': '15'}",
        "{'churchTax': 'true'}",
        "{'payOvertime': 1}",
        "{'blockedEvuIds': ['a', 3]}",
        "{'onboardingChecklist': {'vertrag': 'ja'}}",
        "{'overtimeHourlyWage': 'x'}",
    };
    for (const char* c : cases)
        EXPECT_THROW(contractOf(c), FieldTypeError) << c;
    EXPECT_EQ(contractOf("{'salaryMode': 1, 'salaryPasswordHash': 2.5}").salaryMode, QStringLiteral("1"))
        << "text-form keys take any value";
    EXPECT_EQ(contractOf("{'entryDate': 'irgendwann'}").entryDate, DateTime::local(2000, 1, 1));
}

TEST(HrEmployeeDataTest, optional_dates_are_left_out_or_null_when_none)
{
    HrEmployeeData d{.userId = QStringLiteral("u1"), .entryDate = DateTime::local(2024, 4, 1)};
    const VeylMap map = d.toFirestore();
    EXPECT_FALSE(map.contains(u"birthDate"));
    EXPECT_FALSE(map.contains(u"exitDate"));
    ASSERT_TRUE(map.contains(u"overtimeBaseDate"));
    EXPECT_TRUE(map.value(u"overtimeBaseDate").isNull());
    EXPECT_FALSE(map.contains(u"userId"));
    EXPECT_EQ(map.size(), 98);
    EXPECT_EQ(map.keys().first(), QStringLiteral("firstName"));
    EXPECT_EQ(map.keys().last(), QStringLiteral("nextSupervisionOverrideDate"));
}

TEST(HrEmployeeDataTest, writing_and_reading_back_keeps_every_field)
{
    HrEmployeeData d{
        .userId = QStringLiteral("u1"),
        .firstName = QStringLiteral("Anna"),
        .birthDate = DateTime::local(1990, 5, 17, 0, 0, 0, 0, 123),
        .entryDate = DateTime::local(2024, 4, 1, 8, 30, 15, 250, 7),
        .monthlySalary = 3100.5,
        .overtimeHourlyWage = 22.0,
        .payOvertime = false,
        .minusstundenRegel = QStringLiteral("kontoAbziehen"),
        .vacationCarryOverDays = -3,
        .travelSurchargeStartHour = 21,
        .workTrainAllowanceBasis = WorkTrainRateBasis::perShift,
        .workTrainAllowanceCents = 2500,
        .taxClass = 4,
        .overtimeBaseDate = DateTime::local(2025, 1, 1),
        .onboardingChecklist = VeylMap{{QStringLiteral("vertrag"), true}, {QStringLiteral("schluessel"), false}},
        .blockedEvuIds = {QStringLiteral("evu1"), QStringLiteral("evu2")},
        .medicalFitnessIntervalYears = 3,
        .retrainingNotes = QStringLiteral("Bremsprobe"),
    };
    const HrEmployeeData back = HrEmployeeData::fromMap(QStringLiteral("u1"), d.toFirestore());
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.entryDate.microsecondsSinceEpoch(), d.entryDate.microsecondsSinceEpoch());
    EXPECT_FALSE(back.entryDate.isUtc());
}

TEST(HrEmployeeDataTest, a_document_without_data_enters_now)
{
    const DateTime now = DateTime::local(2026, 3, 10, 9, 15);
    const HrEmployeeData d = HrEmployeeData::fromDocument(QStringLiteral("contract_data"), QStringLiteral("u7"),
                                                          std::nullopt, now);
    EXPECT_EQ(d.userId, QStringLiteral("contract_data"));
    EXPECT_EQ(d.entryDate, now);
    EXPECT_EQ(d.hourlyWage, 0);
}

TEST(HrEmployeeDataTest, the_contract_version_in_force_this_month_overrides_the_document)
{
    const DateTime now = DateTime::local(2026, 3, 10, 9, 15);
    VeylMap conditions = contractConditions(json("{'hourlyWage': 15, 'weeklyHoursContract': 38}"));
    conditions.remove(u"monthlySalary");
    const ContractHistory history(contractConditions({}), {ContractVersion{DateTime::local(2026, 3, 1), conditions, 1,
                                                                           now, QStringLiteral("clerk")}});
    VeylMap document = json("{'hourlyWage': 13.5, 'monthlySalary': 2500, 'firstName': 'Anna'}");
    for (const auto& [key, value] : history.toMap())
        document.insert(key, value);

    const HrEmployeeData d = HrEmployeeData::fromDocument(QStringLiteral("contract_data"), QStringLiteral("u7"),
                                                          document, now);
    EXPECT_EQ(d.userId, QStringLiteral("u7"));
    EXPECT_EQ(d.hourlyWage, 15);
    EXPECT_EQ(d.weeklyHoursContract, 38);
    EXPECT_EQ(d.monthlySalary, 0) << "a condition the version lacks reads its default";
    EXPECT_EQ(d.firstName, QStringLiteral("Anna"));

    const HrEmployeeData other = HrEmployeeData::fromDocument(QStringLiteral("train_driver_data"), std::nullopt,
                                                              document, now);
    EXPECT_EQ(other.hourlyWage, 13.5) << "only the contract document is versioned";
    EXPECT_EQ(other.userId, QStringLiteral("train_driver_data"));
}

} // namespace
} // namespace veyl::personnel_file
