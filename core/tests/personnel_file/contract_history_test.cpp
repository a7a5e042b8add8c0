#include "personnel_file/contract_history.h"
#include "personnel_file/contract_record.h"
#include "personnel_file/format_error.h"

#include "../day_document/day_document_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::test::json;

DateTime localAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime::local(y, mo, d, h, mi, s);
}

ContractVersion version(const DateTime& from, int revision, double wage)
{
    return ContractVersion{from, contractConditions(VeylMap{{QStringLiteral("hourlyWage"), wage}}), revision,
                           localAt(2025, 12, 1), QStringLiteral("clerk")};
}

ContractHistory history(std::vector<ContractVersion> versions)
{
    return ContractHistory(contractConditions(VeylMap{{QStringLiteral("hourlyWage"), 12.0}}), std::move(versions));
}

int revisionAt(const ContractHistory& h, const DateTime& date)
{
    const ContractVersion* v = h.versionAt(date);
    return v ? v->revision : 0;
}

VeylMap stored(const ContractHistory& h, VeylMap document = {})
{
    for (const auto& [key, value] : h.toMap())
        document.insert(key, value);
    return document;
}

QString formatErrorOf(const VeylMap& document)
{
    try {
        ContractHistory::fromMap(document);
    } catch (const FormatError& e) {
        return e.message();
    }
    return {};
}

TEST(ContractHistoryTest, a_document_without_history_is_its_own_baseline)
{
    const VeylMap document = json("{'hourlyWage': 14.5, 'firstName': 'Anna', 'taxClass': 3}");
    const ContractHistory h = ContractHistory::fromMap(document);
    EXPECT_EQ(h.revision(), 0);
    EXPECT_TRUE(h.versions().empty());
    const VeylMap now = h.at(localAt(2026, 2, 10));
    EXPECT_EQ(now.size(), 61);
    EXPECT_EQ(now.value(u"hourlyWage"), VeylValue(14.5));
    EXPECT_FALSE(now.contains(u"firstName"));
    const VeylMap effective = effectiveContractMap(document, localAt(2026, 2, 10));
    for (const auto& [key, value] : document)
        EXPECT_EQ(effective.value(key), value) << key.toStdString();
    EXPECT_EQ(contractConditionKeys().first(), QStringLiteral("employmentStatus"));
    EXPECT_EQ(contractConditionKeys().last(), QStringLiteral("overtimePayoutFromDate"));
}

TEST(ContractHistoryTest, the_version_in_force_is_chosen_by_month)
{
    const ContractHistory h = history({version(localAt(2026, 1, 1), 1, 13), version(localAt(2026, 3, 1), 2, 14)});
    struct Case {
        const char* name;
        DateTime date;
        int revision;
    } cases[] = {
        {"february", localAt(2026, 2, 14, 12), 1},
        {"first_of_march_midnight", localAt(2026, 3, 1), 2},
        {"last_minute_of_march", localAt(2026, 3, 31, 23, 59), 2},
        {"before_the_first_version", localAt(2025, 12, 31, 23, 59), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(revisionAt(h, c.date), c.revision) << c.name;
    EXPECT_EQ(h.at(localAt(2025, 12, 31)).value(u"hourlyWage"), VeylValue(12.0)) << "the baseline";
    EXPECT_EQ(h.at(localAt(2026, 3, 5)).value(u"hourlyWage"), VeylValue(14.0));
}

TEST(ContractHistoryTest, equal_valid_from_takes_the_higher_revision_and_late_records_do_not_override_later_months)
{
    const ContractHistory same = history(
        {version(localAt(2026, 1, 1), 1, 13), version(localAt(2026, 3, 1), 3, 15), version(localAt(2026, 3, 1), 2, 14)});
    EXPECT_EQ(revisionAt(same, localAt(2026, 3, 20)), 3);

    const ContractHistory late = history(
        {version(localAt(2026, 1, 1), 1, 13), version(localAt(2026, 3, 1), 2, 14), version(localAt(2026, 2, 1), 3, 15)});
    EXPECT_EQ(revisionAt(late, localAt(2026, 2, 10)), 3);
    EXPECT_EQ(revisionAt(late, localAt(2026, 3, 10)), 2);
    EXPECT_EQ(revisionAt(late, localAt(2026, 1, 10)), 1);
}

TEST(ContractHistoryTest, append_records_a_version_from_the_month_start)
{
    const ContractHistory h = history({version(localAt(2026, 1, 1), 1, 13)});
    const VeylMap raised = contractConditions(VeylMap{{QStringLiteral("hourlyWage"), 16.0}});
    try {
        h.append(raised, localAt(2026, 3, 2), QStringLiteral("clerk"), localAt(2026, 3, 15));
        FAIL() << "the 15th is no month start";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Neue Konditionen gelten ab Monatsbeginn."));
    }
    EXPECT_EQ(h.revision(), 1);

    const ContractHistory next = h.append(raised, localAt(2026, 3, 2), QStringLiteral("clerk"), localAt(2026, 3, 1, 10, 30));
    ASSERT_EQ(next.revision(), 2);
    EXPECT_EQ(next.versions().back().validFrom, localAt(2026, 3, 1));
    EXPECT_EQ(next.versions().back().revision, 2);
    EXPECT_EQ(next.versions().back().recordedByUid, QStringLiteral("clerk"));
    EXPECT_EQ(h.revision(), 1) << "the old history stays as it was";

    // Equal conditions (a whole number equal to the stored fraction) use up no revision.
    const VeylMap same = contractConditions(VeylMap{{QStringLiteral("hourlyWage"), 16}});
    EXPECT_EQ(next.append(same, localAt(2026, 3, 3), QStringLiteral("clerk"), localAt(2026, 3, 1)), next);
    EXPECT_EQ(next.append(same, localAt(2026, 3, 3), QStringLiteral("clerk"), localAt(2026, 3, 1)).revision(), 2);
}

TEST(ContractHistoryTest, malformed_histories_fail_with_their_text)
{
    const ContractHistory three = history(
        {version(localAt(2026, 1, 1), 1, 13), version(localAt(2026, 2, 1), 2, 14), version(localAt(2026, 3, 1), 3, 15)});
    const QString incomplete = QStringLiteral("Der Vertragsverlauf ist unvollständig.");
    const QString unreadable = QStringLiteral("Der Vertragsverlauf ist nicht lesbar.");

    VeylMap wrongCount = stored(three);
    wrongCount.insert(QStringLiteral("contractRevision"), 2);
    EXPECT_EQ(formatErrorOf(wrongCount), incomplete);

    VeylMap gap = stored(history({version(localAt(2026, 1, 1), 1, 13), version(localAt(2026, 3, 1), 2, 15)}));
    VeylList list = gap.value(u"contractHistory").toList();
    VeylMap second = list[1].toMap();
    second.insert(QStringLiteral("revision"), 3);
    list[1] = second;
    gap.insert(QStringLiteral("contractHistory"), VeylValue(list));
    EXPECT_EQ(formatErrorOf(gap), incomplete);

    VeylMap schema = stored(three);
    schema.insert(QStringLiteral("contractHistorySchema"), 2);
    EXPECT_EQ(formatErrorOf(schema), unreadable);

    VeylMap baseline = stored(three);
    baseline.insert(QStringLiteral("contractHistoryBaseline"), QStringLiteral("x"));
    EXPECT_EQ(formatErrorOf(baseline), unreadable);

    const QString notFirst = QStringLiteral("Vertragsbeginn muss der erste Tag eines Monats sein.");
    EXPECT_EQ(formatErrorOf(stored(history({version(localAt(2026, 3, 2), 1, 13)}))), notFirst);
    EXPECT_EQ(formatErrorOf(stored(history({version(localAt(2026, 3, 1, 0, 0, 30), 1, 13)}))), QString())
        << "seconds are not tested";

    VeylMap notMap = stored(three);
    notMap.insert(QStringLiteral("contractHistory"), VeylList{VeylValue(5)});
    notMap.insert(QStringLiteral("contractRevision"), 1);
    EXPECT_THROW(ContractHistory::fromMap(notMap), day_document::FieldTypeError);
}

TEST(ContractHistoryTest, a_condition_the_version_lacks_is_null_and_reads_as_default)
{
    VeylMap conditions = contractConditions(VeylMap{{QStringLiteral("weeklyHoursContract"), 35}});
    conditions.remove(u"hourlyWage");
    const ContractHistory h(contractConditions({}), {ContractVersion{localAt(2026, 3, 1), conditions, 1, localAt(2026, 2, 1),
                                                                     QStringLiteral("clerk")}});
    const VeylMap march = h.at(localAt(2026, 3, 9));
    ASSERT_TRUE(march.contains(u"hourlyWage"));
    EXPECT_TRUE(march.value(u"hourlyWage").isNull());
    const VeylMap document = stored(h, json("{'hourlyWage': 14}"));
    EXPECT_EQ(HrEmployeeData::fromMap(QStringLiteral("u1"), effectiveContractMap(document, localAt(2026, 3, 9))).hourlyWage, 0);
}

TEST(ContractHistoryTest, month_starts_are_taken_in_berlin_whatever_the_date_basis)
{
    // 23:30 UTC on 28 February is already 1 March in Berlin.
    EXPECT_EQ(contractMonthStart(DateTime::utc(2026, 2, 28, 23, 30)), localAt(2026, 3, 1));
    EXPECT_EQ(contractMonthStart(DateTime::utc(2026, 7, 31, 21, 59)), localAt(2026, 7, 1));
    EXPECT_EQ(contractMonthStart(DateTime::utc(2026, 7, 31, 22, 0)), localAt(2026, 8, 1));
}

// A contract document with its history as the office stores it (dates as
// milliseconds since the epoch): read, evaluated and written back.
TEST(ContractHistoryTest, golden_contract_with_history)
{
    QFile file(QStringLiteral(VEYL_TEST_DATA_DIR "/personnel_file/contract_with_history.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const VeylMap document = VeylJson::parseObject(file.readAll());
    const ContractHistory h = ContractHistory::fromMap(document);
    ASSERT_EQ(h.revision(), 2);
    EXPECT_EQ(h.versions()[1].validFrom, localAt(2026, 3, 1));
    EXPECT_EQ(h.versions()[1].recordedByUid, QStringLiteral("buero-7"));

    const HrEmployeeData february =
        HrEmployeeData::fromMap(QStringLiteral("u1"), effectiveContractMap(document, localAt(2026, 2, 14)));
    EXPECT_EQ(february.hourlyWage, 15.5);
    EXPECT_EQ(february.minusstundenRegel, QStringLiteral("kontoAbziehen"));
    EXPECT_EQ(february.firstName, QStringLiteral("Jana"));
    const HrEmployeeData march =
        HrEmployeeData::fromMap(QStringLiteral("u1"), effectiveContractMap(document, localAt(2026, 3, 14)));
    EXPECT_EQ(march.hourlyWage, 16.25);
    EXPECT_EQ(march.workTrainAllowance(), (WorkTrainRate{WorkTrainRateBasis::perShift, 2500}));
    const HrEmployeeData before =
        HrEmployeeData::fromMap(QStringLiteral("u1"), effectiveContractMap(document, localAt(2025, 6, 1)));
    EXPECT_EQ(before.hourlyWage, 14);
    EXPECT_EQ(before.taxClass, 1);

    // The history written back reads as the same history.
    VeylMap again = document;
    for (const auto& [key, value] : h.toMap())
        again.insert(key, value);
    EXPECT_EQ(ContractHistory::fromMap(again), h);
}

} // namespace
} // namespace veyl::personnel_file
