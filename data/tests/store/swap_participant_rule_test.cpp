// The details of a shift swap are written by its two people and the
// planning office only, on every write path of both stores.
#include "store/veyl_store.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::swap_participant_rule_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("tenants/t1/shift_swap_details");
const QString kId = QStringLiteral("Sw3dE6gH9jK2mN5pQ8sT");

VeylMap open()
{
    return VeylMap{{"offererId", "anna"}, {"offererName", "Anna"}, {"status", "open"}, {"dayKey", "20260310"}};
}

VeylMap takenBy(const char* taker)
{
    VeylMap map = open();
    map.insert(QStringLiteral("status"), QStringLiteral("taken"));
    map.insert(QStringLiteral("takerId"), QString::fromLatin1(taker));
    return map;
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

enum class Who { anna, bert, carl, noRole, teamLead, dispatcher, admin };

VeylSession sessionFor(Who who)
{
    switch (who) {
    case Who::anna:
        return sessionOf("t1", "anna", {VeylRole::driver});
    case Who::bert:
        return sessionOf("t1", "bert", {VeylRole::driver});
    case Who::carl:
        return sessionOf("t1", "carl", {VeylRole::driver});
    case Who::noRole:
        return sessionOf("t1", "nobody", {});
    case Who::teamLead:
        return sessionOf("t1", "lead", {VeylRole::teamLead});
    case Who::dispatcher:
        return sessionOf("t1", "dispo", {VeylRole::dispatcher});
    case Who::admin:
        return sessionOf("t1", "admin", {VeylRole::admin});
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
    {"offerer_creates_his_offer", Who::anna, {}, open(), Outcome::written},
    {"colleague_creates_an_offer_in_anothers_name", Who::bert, {}, open(), Outcome::denied},
    {"offer_created_already_taken", Who::anna, {}, takenBy("bert"), Outcome::denied},
    {"colleague_takes_an_open_swap", Who::bert, open(), {{"takerId", "bert"}, {"status", "taken"}}, Outcome::written},
    {"colleague_takes_for_someone_else", Who::bert, open(), {{"takerId", "carl"}}, Outcome::denied},
    {"offerer_takes_his_own_swap", Who::anna, open(), {{"takerId", "anna"}}, Outcome::denied},
    {"colleague_takes_over_a_taken_swap", Who::carl, takenBy("bert"), {{"takerId", "carl"}}, Outcome::denied},
    {"colleague_changes_an_open_swap", Who::carl, open(), {{"status", "withdrawn"}}, Outcome::denied},
    {"taker_gives_the_take_back", Who::bert, takenBy("bert"), {{"takerId", VeylDelete{}}, {"status", "open"}},
     Outcome::written},
    {"offerer_removes_the_taker", Who::anna, takenBy("bert"), {{"takerId", VeylDelete{}}}, Outcome::denied},
    {"offerer_withdraws", Who::anna, takenBy("bert"), {{"status", "withdrawn"}}, Outcome::written},
    {"taker_changes_the_status", Who::bert, takenBy("bert"), {{"updatedAt", VeylServerTime{}}}, Outcome::written},
    {"taker_makes_himself_offerer", Who::bert, takenBy("bert"), {{"offererId", "bert"}}, Outcome::denied},
    {"user_without_role_writes", Who::noRole, takenBy("bert"), {{"status", "approved"}}, Outcome::denied},
    {"team_lead_writes", Who::teamLead, takenBy("bert"), {{"status", "approved"}}, Outcome::denied},
    {"colleague_removes", Who::carl, takenBy("bert"), {}, Outcome::denied},
    {"taker_removes", Who::bert, takenBy("bert"), {}, Outcome::written},
    {"dispatcher_approves", Who::dispatcher, takenBy("bert"), {{"status", "approved"}, {"decidedBy", "dispo"}},
     Outcome::written},
    {"admin_creates_for_an_employee", Who::admin, {}, open(), Outcome::written},
    {"admin_removes", Who::admin, open(), {}, Outcome::written},
};

class SwapParticipantRuleTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
};

TEST_P(SwapParticipantRuleTest, only_the_two_people_and_the_office_write_a_swap)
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
                runTask(store.remove(collections::shiftSwapDetails, kId, session));
            else
                runTask(store.write(collections::shiftSwapDetails, kId, c.change, session));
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

// Another tenant's people, even its office and even under the offerer's own
// user id, never change a tenant's swap.
TEST_P(SwapParticipantRuleTest, another_tenants_people_never_reach_a_swap)
{
    under->seed(kPath, kId, takenBy("bert"));
    VeylStore& store = under->store();
    const VeylSession foreignOffice = sessionOf("t2", "dispo2", {VeylRole::dispatcher});
    const VeylSession foreignNamesake = sessionOf("t2", "anna", {VeylRole::driver});
    for (const VeylSession& session : {foreignOffice, foreignNamesake}) {
        SCOPED_TRACE(session.user().value().toStdString());
        outcomeOf([&] {
            runTask(store.write(collections::shiftSwapDetails, kId, VeylMap{{"status", "approved"}}, session));
        });
        outcomeOf([&] { runTask(store.remove(collections::shiftSwapDetails, kId, session)); });
        const std::optional<VeylDocument> after = under->peek(kPath, kId);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->data(), takenBy("bert"));
    }
}

TEST_P(SwapParticipantRuleTest, the_retention_sweep_without_session_still_removes_swaps)
{
    under->seed(kPath, kId, takenBy("bert"));
    runTask(under->store().rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<void> {
        co_await raw.get(kPath, kId);
        raw.remove(kPath, kId);
    }));
    EXPECT_FALSE(under->peek(kPath, kId).has_value());
}

INSTANTIATE_TEST_SUITE_P(Stores, SwapParticipantRuleTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::swap_participant_rule_test
