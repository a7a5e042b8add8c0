// The shift papers of planned runs: who receives them, where they belong,
// how they follow a saved run and go with a deleted one.
#include "dispatch/planner_service.h"

#include "day_document/legacy_store_values.h"
#include "document/veyl_document.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "store/memory_store.h"

#include "case_name.h"
#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using veyl::testing::MemoryFileStore;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace planner_papers_test {
namespace {

const QString kPapers = QStringLiteral("tenants/t1/shift_documents");

DateTime at(int d, int h)
{
    return DateTime::local(2026, 3, d, h);
}

TrainRun run(const char* number, int day, const char* driver)
{
    TrainRun r;
    r.tenantId = QStringLiteral("t1");
    r.trainNumber = QString::fromUtf8(number);
    r.startStation = QStringLiteral("MH");
    r.endStation = QStringLiteral("KA");
    r.scheduledDeparture = at(day, 6);
    r.scheduledArrival = at(day, 9);
    if (driver)
        r.driverId = QString::fromUtf8(driver);
    return r;
}

VeylMap paper(const char* runId, const char* user, const char* day)
{
    return {{QStringLiteral("userId"), user},
            {QStringLiteral("dayKey"), day},
            {QStringLiteral("fileName"), "fahrplan.pdf"},
            {QStringLiteral("contentType"), "application/pdf"},
            {QStringLiteral("sizeBytes"), 10},
            {QStringLiteral("deleteAfter"), DateTime::utc(2027, 3, 31)},
            {QStringLiteral("pending"), false},
            {QStringLiteral("trainRunId"), runId}};
}

class PlannerPapersTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        for (const char* user : {"u1", "u2", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }

    void seedRun(const char* id, const TrainRun& r)
    {
        seed(QStringLiteral("train_runs"), QString::fromLatin1(id), day_document::fuerSpeicher(r.toMap()));
    }
    void seedPaper(const char* id, const char* runId, const char* user, const char* day)
    {
        seed(kPapers, QString::fromLatin1(id), paper(runId, user, day));
    }
    QString field(const char* paperId, const char* key)
    {
        return fieldsOf(kPapers, QString::fromLatin1(paperId)).value(QString::fromLatin1(key)).toText();
    }

    MemoryFileStore files;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    PlannerService service{&store(), &dispatcher, nullptr, &files};
};

TEST_P(PlannerPapersTest, recipient_of_a_driver_id)
{
    seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("c1"), {{QStringLiteral("displayName"), "Kai"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("tf1"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), " u2 "}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("tf2"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "a/b"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("tf3"), {{QStringLiteral("tenantId"), "t1"}});

    struct Case {
        const char* name;
        std::optional<QString> driverId;
        std::optional<QString> recipient;
    };
    const Case cases[] = {
        {"colleague", QStringLiteral("c1"), QStringLiteral("c1")},
        {"colleague_with_blanks", QStringLiteral(" c1 "), QStringLiteral("c1")},
        {"record_with_user", QStringLiteral("tf1"), QStringLiteral("u2")},
        {"record_user_with_slash", QStringLiteral("tf2"), std::nullopt},
        {"record_without_user", QStringLiteral("tf3"), std::nullopt},
        {"account", QStringLiteral("u1"), QStringLiteral("u1")},
        {"unknown", QStringLiteral("nobody"), std::nullopt},
        {"slash", QStringLiteral("u1/x"), std::nullopt},
        {"blank", QStringLiteral("  "), std::nullopt},
        {"none", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runTask(service.papierEmpfaenger(c.driverId)), c.recipient) << c.name;

    PlannerService withoutStore(nullptr, &dispatcher, nullptr, &files);
    EXPECT_EQ(runTask(withoutStore.papierEmpfaenger(QStringLiteral("u1"))), std::nullopt) << "never fails";
}

TEST_P(PlannerPapersTest, target_count_and_deletion)
{
    seedRun("r1", run("4711", 5, "u1"));
    seedRun("r2", run("4712", 5, "nobody"));
    seedPaper("p1", "r1", "u1", "20260301");
    seedPaper("p2", "r1", "u1", "20260301");
    seedPaper("other", "r2", "u1", "20260305");

    EXPECT_EQ(runTask(service.papierZiel(QStringLiteral("r1"))),
              std::make_pair(QStringLiteral("20260305"), QStringLiteral("u1")));
    EXPECT_EQ(runTask(service.papierZiel(QStringLiteral("r2"))), std::nullopt) << "no recipient";
    EXPECT_EQ(runTask(service.papierZiel(QStringLiteral("gone"))), std::nullopt);
    EXPECT_EQ(runTask(service.papierZiel(QString())), std::nullopt);
    EXPECT_EQ(runTask(service.papierZiel(QStringLiteral("a/b"))), std::nullopt);

    EXPECT_EQ(runTask(service.papierAnzahl(QStringLiteral("r1"))), 2);
    EXPECT_EQ(runTask(service.papierAnzahl(QString())), 0);
    EXPECT_EQ(runTask(service.papiereLoeschen(QStringLiteral("r1"))), 2);
    EXPECT_EQ(runTask(service.papierAnzahl(QStringLiteral("r1"))), 0);
    EXPECT_TRUE(peek(kPapers, QStringLiteral("other"))) << "another run's paper stays";
}

TEST_P(PlannerPapersTest, without_paper_access_nothing_is_counted_moved_or_deleted)
{
    seedRun("r1", run("4711", 5, "u1"));
    seedPaper("p1", "r1", "u1", "20260301");
    FixedSession accounting{sessionOf("t1", "disp", {VeylRole::accounting})};
    PlannerService mayPlanOnly(&store(), &accounting, nullptr, &files);
    PlannerService withoutFiles(&store(), &dispatcher);
    for (PlannerService* limited : {&mayPlanOnly, &withoutFiles}) {
        EXPECT_EQ(runTask(limited->papierAnzahl(QStringLiteral("r1"))), 0);
        EXPECT_EQ(runTask(limited->papiereLoeschen(QStringLiteral("r1"))), 0);
        TrainRun moved = run("4711", 7, "u2");
        moved.id = QStringLiteral("r1");
        const TrainRunSaveResult result = runTask(limited->saveTrainRun(moved));
        EXPECT_FALSE(result.papiereOhneEmpfaenger);
        EXPECT_FALSE(result.papierFehler);
        EXPECT_EQ(field("p1", "userId"), QStringLiteral("u1"));
    }
}

TEST_P(PlannerPapersTest, papers_follow_a_saved_run_to_its_driver_and_day)
{
    seedRun("r1", run("4711", 5, "u1"));
    seedPaper("p1", "r1", "u1", "20260305");
    seedPaper("p2", "r1", "u1", "20260305");
    seedPaper("other", "r9", "u1", "20260305");

    TrainRun moved = run("4711", 7, "u2");
    moved.id = QStringLiteral("r1");
    const TrainRunSaveResult result = runTask(service.saveTrainRun(moved));
    EXPECT_EQ(result.runId, QStringLiteral("r1"));
    EXPECT_FALSE(result.papiereOhneEmpfaenger);
    EXPECT_FALSE(result.papierFehler);
    for (const char* id : {"p1", "p2"}) {
        EXPECT_EQ(field(id, "userId"), QStringLiteral("u2")) << id;
        EXPECT_EQ(field(id, "dayKey"), QStringLiteral("20260307")) << id;
    }
    EXPECT_EQ(field("other", "userId"), QStringLiteral("u1")) << "another run's paper stays";

    // A new run never moves papers, whatever papers exist.
    const TrainRunSaveResult fresh = runTask(service.saveTrainRun(run("4713", 9, "u1")));
    EXPECT_FALSE(fresh.runId.isEmpty());
    EXPECT_FALSE(fresh.papiereOhneEmpfaenger);
    EXPECT_FALSE(fresh.papierFehler);
    EXPECT_EQ(field("p1", "userId"), QStringLiteral("u2"));
}

TEST_P(PlannerPapersTest, papers_without_recipient_stay_and_say_so)
{
    seedRun("r1", run("4711", 5, "u1"));
    seedPaper("p1", "r1", "u1", "20260305");
    for (const char* driver : {"nobody", static_cast<const char*>(nullptr)}) {
        TrainRun moved = run("4711", 7, driver);
        moved.id = QStringLiteral("r1");
        const TrainRunSaveResult result = runTask(service.saveTrainRun(moved));
        EXPECT_TRUE(result.papiereOhneEmpfaenger) << (driver ? driver : "no driver");
        EXPECT_FALSE(result.papierFehler);
        EXPECT_EQ(field("p1", "userId"), QStringLiteral("u1"));
        EXPECT_EQ(field("p1", "dayKey"), QStringLiteral("20260305"));
    }

    // Without papers there is nothing to say.
    seedRun("r2", run("4712", 5, "u1"));
    TrainRun bare = run("4712", 6, "nobody");
    bare.id = QStringLiteral("r2");
    EXPECT_FALSE(runTask(service.saveTrainRun(bare)).papiereOhneEmpfaenger);
}

TEST_P(PlannerPapersTest, deleting_a_run_deletes_its_papers_even_when_it_is_gone)
{
    seedRun("r1", run("4711", 5, "u1"));
    seedPaper("p1", "r1", "u1", "20260305");
    seedPaper("p2", "gone", "u1", "20260305");
    runTask(service.deleteTrainRun(QStringLiteral("r1")));
    EXPECT_FALSE(peek(QStringLiteral("train_runs"), QStringLiteral("r1")));
    EXPECT_FALSE(peek(kPapers, QStringLiteral("p1")));

    runTask(service.deleteTrainRun(QStringLiteral("gone")));
    EXPECT_FALSE(peek(kPapers, QStringLiteral("p2")));
}

INSTANTIATE_TEST_SUITE_P(Stores, PlannerPapersTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// A store whose shift papers cannot be listed.
class PapersUnreadable : public MemoryStore {
public:
    std::optional<VeylDocument> peek(const QString& path, const QString& id)
    {
        return runTask(MemoryStore::rawGet(path, id));
    }

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path.endsWith(QStringLiteral("/shift_documents")))
            throw StateError(QStringLiteral("Papiere gestoert"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(PlannerPapersFailureTest, a_paper_failure_does_not_stop_save_or_delete)
{
    PapersUnreadable store;
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
    TrainRun planned = run("4711", 5, "u1");
    store.seedAll(QStringLiteral("train_runs"), {{QStringLiteral("r1"), day_document::fuerSpeicher(planned.toMap())}});
    MemoryFileStore files;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    PlannerService service(&store, &dispatcher, nullptr, &files);

    planned.id = QStringLiteral("r1");
    planned.scheduledDeparture = at(6, 6);
    planned.scheduledArrival = at(6, 9);
    const TrainRunSaveResult result = runTask(service.saveTrainRun(planned));
    ASSERT_TRUE(result.papierFehler);
    EXPECT_EQ(veylFailureText(result.papierFehler), QStringLiteral("Papiere gestoert"));
    EXPECT_FALSE(result.papiereOhneEmpfaenger);
    EXPECT_TRUE(store.peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260306")))
        << "the roster is still written";

    EXPECT_NO_THROW(runTask(service.deleteTrainRun(QStringLiteral("r1"))));
    EXPECT_FALSE(store.peek(QStringLiteral("train_runs"), QStringLiteral("r1")));
}

} // namespace
} // namespace planner_papers_test
