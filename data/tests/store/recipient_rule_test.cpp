// Shift papers belong to their recipient and the office on every read and
// write path of both stores: the office manages them, the recipient reads
// his own and marks one in place as read, once; other members see nothing.
#include "store/veyl_store.h"

#include "collection/veyl_collections.h"
#include "query/veyl_query.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::recipient_rule_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("tenants/t1/shift_documents");
const QString kId = QStringLiteral("Ab3dE6gH9jK2mN5pQ8sT");

VeylMap paper(bool pending = false)
{
    return VeylMap{{"userId", "anna"}, {"dayKey", "20260305"}, {"fileName", "plan.pdf"}, {"pending", pending}};
}

enum class Outcome { written, denied };

void PrintTo(Outcome outcome, std::ostream* out) { *out << (outcome == Outcome::written ? "written" : "denied"); }

Outcome outcomeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VeylWriteDenied&) {
        return Outcome::denied;
    }
    return Outcome::written;
}

enum class Who { anna, bert, dispatcher };

VeylSession sessionFor(Who who)
{
    switch (who) {
    case Who::anna:
        return sessionOf("t1", "anna", {VeylRole::driver});
    case Who::bert:
        return sessionOf("t1", "bert", {VeylRole::driver});
    case Who::dispatcher:
        return sessionOf("t1", "dispo", {VeylRole::dispatcher});
    }
    return sessionOf("t1", "x", {});
}

struct WriteCase {
    const char* name;
    Who who;
    VeylMap stored; // empty: nothing stored
    VeylMap change; // empty: removal
    Outcome expected;
};

const WriteCase kWriteCases[] = {
    {"recipient_marks_read", Who::anna, paper(), {{"readAt", VeylServerTime{}}}, Outcome::written},
    {"recipient_marks_read_a_second_time", Who::anna,
     VeylMap{{"userId", "anna"}, {"readAt", DateTime::local(2026, 3, 5, 9, 0)}}, {{"readAt", VeylServerTime{}}},
     Outcome::denied},
    {"recipient_marks_a_pending_paper", Who::anna, paper(true), {{"readAt", VeylServerTime{}}}, Outcome::denied},
    {"recipient_sets_a_chosen_time", Who::anna, paper(), {{"readAt", DateTime::utc(2020, 1, 1)}}, Outcome::denied},
    {"recipient_renames_his_paper", Who::anna, paper(), {{"fileName", "lohn.pdf"}}, Outcome::denied},
    {"recipient_writes_it_back_unchanged", Who::anna, paper(), {{"fileName", "plan.pdf"}}, Outcome::written},
    {"recipient_removes_his_paper", Who::anna, paper(), {}, Outcome::denied},
    {"recipient_creates_a_paper", Who::anna, {}, paper(), Outcome::denied},
    {"colleague_marks_it_read", Who::bert, paper(), {{"readAt", VeylServerTime{}}}, Outcome::denied},
    {"colleague_removes_it", Who::bert, paper(), {}, Outcome::denied},
    {"office_creates", Who::dispatcher, {}, paper(true), Outcome::written},
    {"office_moves_it", Who::dispatcher, paper(), {{"userId", "bert"}}, Outcome::written},
    {"office_removes_it", Who::dispatcher, paper(), {}, Outcome::written},
};

class RecipientRuleTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
};

TEST_P(RecipientRuleTest, the_office_manages_and_the_recipient_only_marks_his_paper_read)
{
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        under = GetParam().make();
        VeylStore& store = under->store();
        if (!c.stored.isEmpty())
            under->seed(kPath, kId, c.stored);
        const VeylSession session = sessionFor(c.who);
        const Outcome outcome = outcomeOf([&] {
            if (c.change.isEmpty())
                runTask(store.remove(collections::shiftDocuments, kId, session));
            else
                runTask(store.write(collections::shiftDocuments, kId, c.change, session));
        });
        EXPECT_EQ(outcome, c.expected);
        if (c.expected == Outcome::denied) {
            const std::optional<VeylDocument> after = under->peek(kPath, kId);
            EXPECT_EQ(after.has_value(), !c.stored.isEmpty());
            if (after) {
                EXPECT_EQ(after->data(), c.stored);
            }
        }
    }
}

TEST_P(RecipientRuleTest, only_the_recipient_and_the_office_read_a_paper)
{
    under->seed(kPath, kId, paper());
    under->seed(kPath, QStringLiteral("Zz3dE6gH9jK2mN5pQ8sT"),
                VeylMap{{"userId", "bert"}, {"dayKey", "20260305"}, {"fileName", "b.pdf"}});
    VeylStore& store = under->store();
    const auto idsFor = [&](Who who) {
        const VeylSession session = sessionFor(who);
        QStringList ids;
        for (const VeylDocument& document :
             runTask(store.fetch(VeylQuery::of(collections::shiftDocuments, session, {}))))
            ids.append(document.id());
        ids.sort();
        return ids;
    };
    EXPECT_EQ(idsFor(Who::anna), QStringList{kId});
    EXPECT_EQ(idsFor(Who::dispatcher).size(), 2);
    EXPECT_TRUE(runTask(store.read(collections::shiftDocuments, kId, sessionFor(Who::anna))).has_value());
    EXPECT_FALSE(runTask(store.read(collections::shiftDocuments, kId, sessionFor(Who::bert))).has_value());
    EXPECT_FALSE(runTask(store.readLive(collections::shiftDocuments, kId, sessionFor(Who::bert))).has_value());

    QList<VeylDocument> watched;
    bool delivered = false;
    const VeylSubscription subscription =
        store.watch(VeylQuery::of(collections::shiftDocuments, sessionFor(Who::bert), {}))
            .listen(
                [&](const QList<VeylDocument>& documents) {
                    watched = documents;
                    delivered = true;
                },
                [](std::exception_ptr) {});
    testing::waitUntil([&] { return delivered; });
    ASSERT_EQ(watched.size(), 1);
    EXPECT_EQ(watched.first().data().value(u"userId").toText(), QStringLiteral("bert"));
}

TEST_P(RecipientRuleTest, the_retention_sweep_without_session_still_removes_papers)
{
    under->seed(kPath, kId, paper());
    runTask(under->store().rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<void> {
        co_await raw.get(kPath, kId);
        raw.remove(kPath, kId);
    }));
    EXPECT_FALSE(under->peek(kPath, kId).has_value());
}

// Another tenant's people, even the office and even under the recipient's
// own user id, neither read a tenant's paper nor change or remove it.
TEST_P(RecipientRuleTest, another_tenants_people_never_reach_a_paper)
{
    under->seed(kPath, kId, paper());
    VeylStore& store = under->store();
    const VeylSession foreignOffice = sessionOf("t2", "dispo2", {VeylRole::dispatcher, VeylRole::owner});
    const VeylSession foreignNamesake = sessionOf("t2", "anna", {VeylRole::driver});
    for (const VeylSession& session : {foreignOffice, foreignNamesake}) {
        SCOPED_TRACE(session.user().value().toStdString());
        EXPECT_FALSE(runTask(store.read(collections::shiftDocuments, kId, session)).has_value());
        EXPECT_TRUE(runTask(store.fetch(VeylQuery::of(collections::shiftDocuments, session, {}))).isEmpty());
        outcomeOf([&] {
            runTask(store.write(collections::shiftDocuments, kId, VeylMap{{"readAt", VeylServerTime{}}}, session));
        });
        outcomeOf([&] { runTask(store.remove(collections::shiftDocuments, kId, session)); });
        const std::optional<VeylDocument> after = under->peek(kPath, kId);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->data(), paper());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, RecipientRuleTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::recipient_rule_test
