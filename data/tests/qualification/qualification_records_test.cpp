// Qualification records: the codecs, the proofs of a person, local knowledge.
#include "qualification/qualification_records.h"

#include "staff_ratings/staff_ratings.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::qualification::qualification_records_test {
namespace {

using staff::CheckpointStatus;
using staff::EvaluationStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

VeylMap supervision(const char* examinee, const DateTime& day)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("examineeId"), examinee},
                   {QStringLiteral("supervisionDate"), day}};
}

VeylMap run(const char* employee, const DateTime& day)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("employeeId"), employee}, {QStringLiteral("rideDate"), day}};
}

TEST(QualificationCodecTest, a_supervision_reads_statuses_remarks_and_discussion_points)
{
    const VeylMap data{
        {QStringLiteral("examineeId"), "  "},
        {QStringLiteral("examinerRoles"), VeylList{VeylValue("teamLead"), VeylValue("teamLead"), VeylValue("")}},
        {QStringLiteral("brakeCheckpoints"), VeylMap{{QStringLiteral("Bremsprobe"), 2}, {QStringLiteral("Luft"), "1"},
                                                     {QStringLiteral("Druck"), "x"}}},
        {QStringLiteral("brakeRemarks"), VeylMap{{QStringLiteral("Bremsprobe"), " zu spaet "}, {QStringLiteral("Luft"), "   "}}},
        {QStringLiteral("technicalDiscussionPoints"),
         VeylList{VeylValue(VeylMap{{QStringLiteral("topic"), 5}, {QStringLiteral("status"), 0}}), VeylValue("kein Punkt")}},
        {QStringLiteral("safetyDefectsOccurred"), "ja"},
        {QStringLiteral("examinerSignatureUrl"), " https://x/s.png "}};
    const staff::KastelorSupervision record = KastelorSupervisionCodec().read(VeylDocument(QStringLiteral("supervisions"), QStringLiteral("s1"), data));
    EXPECT_FALSE(record.examineeId);
    EXPECT_EQ(record.examinerRoles, QSet<QString>{QStringLiteral("teamLead")});
    const auto& brake = record.checkpoints.at(QStringLiteral("brakeCheckpoints"));
    EXPECT_EQ(brake.at(QStringLiteral("Bremsprobe")), CheckpointStatus::majorDeviation);
    EXPECT_EQ(brake.at(QStringLiteral("Luft")), CheckpointStatus::minorDeviation);
    EXPECT_EQ(brake.at(QStringLiteral("Druck")), CheckpointStatus::none);
    const auto& remarks = record.remarks.at(QStringLiteral("brakeCheckpoints"));
    EXPECT_EQ(remarks.size(), 1u);
    EXPECT_EQ(remarks.at(QStringLiteral("Bremsprobe")), QStringLiteral("zu spaet"));
    EXPECT_TRUE(record.checkpoints.at(QStringLiteral("shuntingCheckpoints")).empty());
    ASSERT_EQ(record.technicalDiscussionPoints.size(), 1u);
    EXPECT_EQ(record.technicalDiscussionPoints[0].topic, QStringLiteral("5"));
    EXPECT_EQ(record.technicalDiscussionPoints[0].status, CheckpointStatus::fullyMet);
    EXPECT_EQ(record.technicalDiscussionPoints[0].remark, QString());
    EXPECT_EQ(record.safetyDefectsOccurred, true);
    EXPECT_FALSE(record.knowledgeGapsOccurred);
    EXPECT_EQ(record.examinerSignatureUrl, QStringLiteral("https://x/s.png"));
    EXPECT_THROW(KastelorSupervisionCodec().write(record), StateError);
}

TEST(QualificationCodecTest, an_accompanied_run_keeps_only_ticked_yes_no_items)
{
    const VeylMap data{
        {QStringLiteral("rideScope"), VeylMap{{QStringLiteral("ja"), true}, {QStringLiteral("null"), 0},
                                              {QStringLiteral("zwei"), 2}, {QStringLiteral("text"), "ja"}}},
        {QStringLiteral("journeyChecks"), VeylMap{{QStringLiteral("Signale"), 1}, {QStringLiteral("Funk"), "x"}}},
        {QStringLiteral("performanceRating"), 4},
        {QStringLiteral("departureTime"), "06:10"}};
    const staff::AccompaniedRun record = AccompaniedRunCodec().read(VeylDocument(QStringLiteral("accompanied_runs"), QStringLiteral("r1"), data));
    const std::map<QString, bool> expected{{QStringLiteral("ja"), true}, {QStringLiteral("null"), false},
                                           {QStringLiteral("zwei"), true}};
    EXPECT_EQ(record.scopes.at(QStringLiteral("rideScope")), expected);
    EXPECT_TRUE(record.scopes.at(QStringLiteral("tractionType")).empty());
    EXPECT_EQ(record.evaluations.at(QStringLiteral("journeyChecks")).at(QStringLiteral("Signale")), EvaluationStatus::notOk);
    EXPECT_EQ(record.evaluations.at(QStringLiteral("journeyChecks")).at(QStringLiteral("Funk")), EvaluationStatus::notChecked);
    EXPECT_EQ(record.performanceRating, 4);
    EXPECT_EQ(record.departureTime, QStringLiteral("06:10"));
    EXPECT_EQ(record.employeeName, QString());
    EXPECT_FALSE(AccompaniedRunCodec::textOrNone(VeylValue("  ")));
    EXPECT_EQ(AccompaniedRunCodec::textOrNone(VeylValue(" a ")), QStringLiteral("a"));
}

TEST(QualificationCodecTest, activities_read_as_texts_without_blanks)
{
    const VeylMap data{{QStringLiteral("locationLongName"), "Mannheim Rbf"},
                       {QStringLiteral("activities"), VeylList{VeylValue("WU"), VeylValue(""), VeylValue(), VeylValue(5)}},
                       {QStringLiteral("customActivities"), "keine Liste"}};
    const staff::LocalKnowledge record = LocalKnowledgeCodec().read(VeylDocument(QStringLiteral("k"), QStringLiteral("k1"), data));
    EXPECT_EQ(record.activities, (QStringList{QStringLiteral("WU"), QStringLiteral("5")}));
    EXPECT_TRUE(record.customActivities.isEmpty());
    EXPECT_THROW(LocalKnowledgeCodec().read(VeylDocument(QStringLiteral("k"), QStringLiteral("k2"), {})), VeylFieldError);
}

class QualificationRecordsTest : public veyl::testing::StoreSuite {
protected:
    FixedSession inspector{sessionOf("t1", "u1", {VeylRole::kastelor})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(QualificationRecordsTest, a_user_sees_his_own_proofs_the_office_everybodys)
{
    seed(QStringLiteral("supervisions"), QStringLiteral("old"), supervision("u1", DateTime::utc(2025, 3, 1)));
    seed(QStringLiteral("supervisions"), QStringLiteral("new"), supervision("u1", DateTime::utc(2026, 3, 1)));
    seed(QStringLiteral("supervisions"), QStringLiteral("other"), supervision("u2", DateTime::utc(2026, 2, 1)));
    VeylMap foreign = supervision("u1", DateTime::utc(2026, 4, 1));
    foreign.insert(QStringLiteral("tenantId"), "t2");
    seed(QStringLiteral("supervisions"), QStringLiteral("foreign"), foreign);
    KastelorSupervisionRepository own(&store(), &inspector);
    KastelorSupervisionRepository office(&store(), &dispatcher);

    QStringList ids;
    for (const staff::KastelorSupervision& record : runTask(own.forExaminee(QStringLiteral("u1"))))
        ids.append(record.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
    EXPECT_TRUE(runTask(own.forExaminee(QStringLiteral("u2"))).isEmpty());
    EXPECT_EQ(runTask(office.forExaminee(QStringLiteral("u2"))).size(), 1);
    EXPECT_EQ(runTask(office.forExaminee(QStringLiteral("u1"), 1)).size(), 1);

    seed(QStringLiteral("accompanied_runs"), QStringLiteral("r1"), run("u1", DateTime::utc(2026, 1, 1)));
    seed(QStringLiteral("accompanied_runs"), QStringLiteral("r2"), run("u1", DateTime::utc(2026, 2, 1)));
    AccompaniedRunRepository runs(&store(), &inspector);
    const QList<staff::AccompaniedRun> mine = runTask(runs.forEmployee(QStringLiteral("u1")));
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine.first().id, QStringLiteral("r2"));
    EXPECT_TRUE(runTask(runs.forEmployee(QString())).isEmpty());
}

TEST_P(QualificationRecordsTest, local_knowledge_most_recent_visit_first_then_by_label)
{
    const auto put = [&](const char* id, const char* user, const char* longName, const char* shortName,
                         std::optional<DateTime> visited) {
        VeylMap map{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), user}};
        if (longName)
            map.insert(QStringLiteral("locationLongName"), longName);
        map.insert(QStringLiteral("locationShortName"), shortName);
        if (visited)
            map.insert(QStringLiteral("lastVisitedAt"), *visited);
        seed(QStringLiteral("user_local_knowledge"), QString::fromLatin1(id), map);
    };
    put("lastYear", "u1", "Basel", "RB", DateTime::utc(2025, 6, 1));
    put("yesterday", "u1", "Mannheim", "RM", DateTime::utc(2026, 3, 4));
    put("never1", "u1", "Zell", "TZ", std::nullopt);
    put("never2", "u1", "Aalen", "TA", std::nullopt);
    put("broken", "u1", nullptr, "X", std::nullopt);
    put("theirs", "u2", "Koeln", "KK", DateTime::utc(2026, 3, 5));
    QStringList unreadable;
    LocalKnowledgeRepository knowledge(&store(), &inspector,
                                       [&](const VeylDocument& document, const VeylFieldError&) { unreadable.append(document.id()); });
    QStringList ids;
    for (const staff::LocalKnowledge& entry : runTask(knowledge.recentFirst()))
        ids.append(entry.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("yesterday"), QStringLiteral("lastYear"), QStringLiteral("never2"),
                                QStringLiteral("never1")}));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("broken")});
    EXPECT_FALSE(LocalKnowledgeRepository::mayReadOthers(dispatcher.requireSession()));
    EXPECT_TRUE(LocalKnowledgeRepository::mayReadOthers(sessionOf("t1", "o", {VeylRole::owner})));
}

TEST_P(QualificationRecordsTest, route_knowledge_is_the_users_own)
{
    RouteKnowledgeRepository routes(&store(), &inspector);
    const QString id = runTask(routes.save(VeylRecord{QString(), {{QStringLiteral("strecke"), "4010"}, {QStringLiteral("userId"), "u9"}}}));
    const VeylMap stored = fieldsOf(QStringLiteral("user_route_knowledge"), id);
    EXPECT_EQ(stored.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(stored.value(QStringLiteral("tenantId")), VeylValue("t1"));
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::driver})};
    RouteKnowledgeRepository theirs(&store(), &colleague);
    EXPECT_TRUE(runTask(theirs.all()).isEmpty());
    EXPECT_EQ(runTask(routes.all()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, QualificationRecordsTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(QualificationProofsTest, another_persons_proofs_are_not_even_queried)
{
    veyl::testing::TenantTestStore store;
    FixedSession inspector{sessionOf("t1", "u1", {VeylRole::kastelor})};
    KastelorSupervisionRepository supervisions(&store, &inspector);
    AccompaniedRunRepository runs(&store, &inspector);
    EXPECT_TRUE(runTask(supervisions.forExaminee(QStringLiteral("u2"))).isEmpty());
    EXPECT_TRUE(runTask(supervisions.forExaminee(QString())).isEmpty());
    EXPECT_TRUE(runTask(runs.forEmployee(QStringLiteral("u2"))).isEmpty());
    EXPECT_EQ(store.fetches, 0);
}

} // namespace
} // namespace veyl::qualification::qualification_records_test
