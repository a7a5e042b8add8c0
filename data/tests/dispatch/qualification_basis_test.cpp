#include "dispatch/qualification_basis.h"

#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using namespace veyl::staff;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace qualification_basis_test {
namespace {

class QualificationBasisTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        for (const char* user : {"u1", "u2", "owner", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }

    void switchKnowledge(bool on)
    {
        seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("knowledgeVisibleToManagement"), on}});
    }

    void knows(const char* id, const char* user, const char* longName, const char* shortName)
    {
        seed(QStringLiteral("user_local_knowledge"), QString::fromLatin1(id),
             {{QStringLiteral("tenantId"), "t1"},
              {QStringLiteral("userId"), user},
              {QStringLiteral("locationLongName"), longName},
              {QStringLiteral("locationShortName"), shortName}});
    }

    FixedSession owner{sessionOf("t1", "owner", {VeylRole::owner})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession nobody{std::nullopt};
};

TEST_P(QualificationBasisTest, knowledge_switch_and_reading_right)
{
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(&store(), &owner)), KenntnisPruefung::aus);
    switchKnowledge(false);
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(&store(), &owner)), KenntnisPruefung::aus);
    switchKnowledge(true);
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(&store(), &dispatcher)), KenntnisPruefung::keinLeserecht);
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(&store(), &owner)), KenntnisPruefung::geprueft);
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(&store(), &nobody)), KenntnisPruefung::aus);
    EXPECT_EQ(runTask(EinsatzQualifikation::kenntnisPruefungLaden(nullptr, &owner)), KenntnisPruefung::aus);
}

TEST_P(QualificationBasisTest, latest_medical_date_per_account)
{
    const auto employee = [&](const char* id, VeylValue account, std::optional<DateTime> until) {
        VeylMap map{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), account}};
        if (until)
            map.insert(QStringLiteral("medicalFitnessUntil"), *until);
        seed(QStringLiteral("employees"), QString::fromLatin1(id), map);
    };
    employee("e1", VeylValue(" u1 "), DateTime::utc(2026, 5, 1));
    employee("e2", VeylValue("u1"), DateTime::utc(2027, 5, 1));
    employee("e3", VeylValue("u1"), DateTime::utc(2025, 5, 1));
    employee("e4", VeylValue("  "), DateTime::utc(2027, 1, 1));
    employee("e5", VeylValue("u2"), std::nullopt);
    employee("e6", VeylValue(qint64(7)), DateTime::utc(2027, 1, 1));

    const QMap<QString, DateTime> dates = runTask(EinsatzQualifikation::tauglichkeitAusStammLaden(&store(), &dispatcher));
    ASSERT_EQ(dates.keys(), QStringList{QStringLiteral("u1")});
    EXPECT_EQ(dates.value(QStringLiteral("u1")).microsecondsSinceEpoch(), DateTime::utc(2027, 5, 1).microsecondsSinceEpoch());
    EXPECT_TRUE(runTask(EinsatzQualifikation::tauglichkeitAusStammLaden(&store(), &nobody)).isEmpty());
}

TEST_P(QualificationBasisTest, known_locations_per_person)
{
    knows("k1", "u1", "Mannheim Hbf", "RM");
    knows("k2", "u2", "Basel Bad Bf", "RBB");
    const QStringList ids{QStringLiteral(" u1 "), QStringLiteral("u1"), QString(), QStringLiteral("u2")};

    EXPECT_TRUE(runTask(EinsatzQualifikation::bekannteOrteLaden(&store(), &owner, ids, KenntnisPruefung::aus)).isEmpty());
    EXPECT_TRUE(runTask(EinsatzQualifikation::bekannteOrteLaden(&store(), &dispatcher, ids, KenntnisPruefung::geprueft))
                    .isEmpty());

    const QMap<QString, QSet<QString>> orte =
        runTask(EinsatzQualifikation::bekannteOrteLaden(&store(), &owner, ids, KenntnisPruefung::geprueft));
    EXPECT_EQ(orte.value(QStringLiteral("u1")), (QSet<QString>{QStringLiteral("rm"), QStringLiteral("mannheim hbf")}));
    EXPECT_EQ(orte.value(QStringLiteral("u2")), (QSet<QString>{QStringLiteral("rbb"), QStringLiteral("basel bad bf")}));
    EXPECT_EQ(orte.size(), 2);
}

TEST_P(QualificationBasisTest, whole_basis)
{
    switchKnowledge(true);
    knows("k1", "u1", "Mannheim Hbf", "RM");
    TrainDriver driver;
    driver.id = QStringLiteral("d1");
    driver.firebaseUserId = QStringLiteral("u1");
    const EinsatzQualiGrund grund = runTask(EinsatzQualifikation::einsatzQualiGrundLaden(
        &store(), &owner, {driver}, QMap<QString, DateTime>{{QStringLiteral("u2"), DateTime::local(2026, 1, 1)}},
        {QStringLiteral("u2")}));
    EXPECT_EQ(grund.kenntnisse(), KenntnisPruefung::geprueft);
    EXPECT_EQ(grund.person(QStringLiteral("d1"))->bekannteOrte,
              (QSet<QString>{QStringLiteral("rm"), QStringLiteral("mannheim hbf")}));
    ASSERT_TRUE(grund.person(QStringLiteral("u2")));
    EXPECT_EQ(grund.person(QStringLiteral("u2"))->bekannteOrte, QSet<QString>());
    EXPECT_EQ(grund.person(QStringLiteral("u2"))->fristen.size(), 1u);
}

// A store whose reads of one person's entries fail.
class OnePersonFails final : public MemoryStore {
protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        for (const VeylFilter& filter : filters) {
            if (filter.debugText().contains(QStringLiteral("u3")))
                throw StateError(QStringLiteral("offline"));
        }
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(QualificationBasisFailureTest, one_failing_person_does_not_stop_the_others)
{
    OnePersonFails store;
    for (const char* user : {"u1", "u3", "owner"})
        store.seedAll(QStringLiteral("users"), {{QString::fromLatin1(user), VeylMap{{QStringLiteral("tenantId"), "t1"}}}});
    store.seedAll(QStringLiteral("user_local_knowledge"),
                  {{QStringLiteral("k1"), VeylMap{{QStringLiteral("tenantId"), "t1"},
                                                  {QStringLiteral("userId"), "u1"},
                                                  {QStringLiteral("locationLongName"), "Basel"},
                                                  {QStringLiteral("locationShortName"), "RB"}}}});
    FixedSession owner{sessionOf("t1", "owner", {VeylRole::owner})};
    const QMap<QString, QSet<QString>> orte = runTask(EinsatzQualifikation::bekannteOrteLaden(
        &store, &owner, {QStringLiteral("u3"), QStringLiteral("u1")}, KenntnisPruefung::geprueft));
    EXPECT_FALSE(orte.contains(QStringLiteral("u3")));
    EXPECT_EQ(orte.value(QStringLiteral("u1")), (QSet<QString>{QStringLiteral("rb"), QStringLiteral("basel")}));
}

INSTANTIATE_TEST_SUITE_P(Stores, QualificationBasisTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace qualification_basis_test
