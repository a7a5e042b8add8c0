#include "personnel_file/train_driver.h"

#include "../day_document/day_document_test_support.h"

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::FieldTypeError;
using day_document::test::json;

TrainDriver driverOf(const char* text)
{
    return TrainDriver::fromFirestore(QStringLiteral("td1"), json(text));
}

TEST(TrainDriverTest, an_empty_document_gives_the_defaults)
{
    for (const TrainDriver& d : {driverOf("{}"), TrainDriver::fromFirestore(QStringLiteral("td1"), std::nullopt)}) {
        EXPECT_EQ(d.id, QStringLiteral("td1"));
        EXPECT_EQ(d.firstName, QString());
        EXPECT_EQ(d.licenseNumber, QString());
        EXPECT_FALSE(d.isInstructor);
        EXPECT_EQ(d.medicalFitnessIntervalYears, 3);
        EXPECT_EQ(d.firebaseUserId, QString());
        EXPECT_FALSE(d.birthDate || d.licenseValidUntil || d.tenantId || d.profileImageUrl);
        EXPECT_TRUE(d.customerApprovals.isEmpty() && d.operationalProcedures.isEmpty() && d.crossBorderRoutes.isEmpty());
    }
}

TEST(TrainDriverTest, sets_hold_each_member_once_and_are_written_back_once)
{
    const TrainDriver d = driverOf("{'customerApprovals': ['evu2', 'evu1', 'evu2']}");
    EXPECT_EQ(d.customerApprovals, (QStringList{"evu2", "evu1"}));
    EXPECT_EQ(d.toFirestore().value(u"customerApprovals"), VeylValue(VeylList{"evu2", "evu1"}));
}

TEST(TrainDriverTest, wrong_kinds_fail_the_read)
{
    const char* cases[] = {
        "{'medicalFitnessIntervalYears': 2.5}", "{'firstName': 3}",           "{'isInstructor': 'ja'}",
        "{'customerApprovals': 'evu1'}",        "{'tractionTypes': [1]}",     "{'crossBorderRoutes': {'a': 1}}",
        "{'operationalProcedures': {'a': 'x'}}", "{'qualificationDocuments': []}",
    };
    for (const char* c : cases)
        EXPECT_THROW(driverOf(c), FieldTypeError) << c;
    EXPECT_FALSE(driverOf("{'licenseValidUntil': 'bald'}").licenseValidUntil) << "unreadable dates are none";
}

TEST(TrainDriverTest, writes_optional_dates_as_null_but_leaves_out_a_missing_birth_date)
{
    TrainDriver d;
    d.firstName = QStringLiteral("Anna");
    const VeylMap map = d.toFirestore();
    EXPECT_FALSE(map.contains(u"birthDate"));
    ASSERT_TRUE(map.contains(u"licenseValidUntil"));
    EXPECT_TRUE(map.value(u"licenseValidUntil").isNull());
    EXPECT_EQ(map.keys().first(), QStringLiteral("firstName"));
    EXPECT_EQ(map.keys().last(), QStringLiteral("qualificationDocuments"));
    EXPECT_EQ(d.fullName(), QStringLiteral("Anna "));

    const TrainDriver full = driverOf("{'firstName': 'Jo', 'birthDate': 631152000000, 'tenantId': 't1',"
                                      " 'operationalProcedures': {'Nord': ['Zugleitbetrieb']},"
                                      " 'crossBorderRoutes': {'NL': 'Venlo'}, 'medicalFitnessUntil': '2027-05-31'}");
    EXPECT_EQ(TrainDriver::fromFirestore(QStringLiteral("td1"), full.toFirestore()), full);
}

TEST(TrainDriverTest, copying_clears_a_date_given_as_none_and_keeps_one_not_given)
{
    TrainDriver d;
    d.medicalFitnessUntil = DateTime::local(2027, 5, 31);
    d.licenseValidUntil = DateTime::local(2030, 1, 1);
    const TrainDriver cleared = d.copyWith({.medicalFitnessUntil = std::optional<DateTime>()});
    EXPECT_FALSE(cleared.medicalFitnessUntil);
    EXPECT_EQ(cleared.licenseValidUntil, d.licenseValidUntil);
    EXPECT_EQ(d.copyWith({}).medicalFitnessUntil, d.medicalFitnessUntil);
    EXPECT_EQ(d.copyWith({.licenseNumber = QStringLiteral("L-1"), .tractionTypes = QStringList{"E", "D", "E"}}).tractionTypes,
              (QStringList{"E", "D"}));
}

} // namespace
} // namespace veyl::personnel_file
