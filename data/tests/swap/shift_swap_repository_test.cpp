// Shift swaps over both stores: the state table, its refusals and the
// board.
#include "swap/shift_swap_repository.h"

#include "store_suite.h"
#include "interfering_store.h"
#include "tenant_test_store.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

#include <memory>

namespace veyl::swap::shift_swap_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kOffers = QStringLiteral("tenants/t1/shift_swaps");
const QString kDetails = QStringLiteral("tenants/t1/shift_swap_details");
const DateTime kNow = DateTime::local(2026, 3, 10, 10);

ShiftSwapShift shiftOn(const char* dayKey, int index = 0, int start = 360, std::optional<QString> label = {})
{
    return ShiftSwapShift{QString::fromLatin1(dayKey), index, start, start + 480, std::move(label)};
}

// Distinct ids per repository: the bytes count up.
ShiftSwapRepository::RandomByte countingBytes()
{
    auto next = std::make_shared<int>(0);
    return [next] { return quint8((*next)++ % 248); };
}

ShiftSwapProblem problemOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ShiftSwapRefused& refused) {
        return refused.problem();
    }
    ADD_FAILURE() << "not refused";
    return ShiftSwapProblem::rosterUnreadable;
}

class ShiftSwapRepositoryTest : public veyl::testing::StoreSuite {
protected:
    std::unique_ptr<ShiftSwapRepository> repositoryOf(const FixedSession& session)
    {
        return std::make_unique<ShiftSwapRepository>(store(), session, [] { return kNow; }, countingBytes());
    }

    VeylMap detailsOf(const QString& id) { return fieldsOf(kDetails, id); }

    FixedSession anna{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession ben{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession carl{sessionOf("t1", "u3", {VeylRole::driver, VeylRole::kastelor})};
    FixedSession kira{sessionOf("t1", "k1", {VeylRole::kastelor})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    std::unique_ptr<ShiftSwapRepository> asAnna = repositoryOf(anna);
    std::unique_ptr<ShiftSwapRepository> asBen = repositoryOf(ben);
    std::unique_ptr<ShiftSwapRepository> asCarl = repositoryOf(carl);
    std::unique_ptr<ShiftSwapRepository> asKira = repositoryOf(kira);
    std::unique_ptr<ShiftSwapRepository> asDispatch = repositoryOf(dispatcher);
};

TEST_P(ShiftSwapRepositoryTest, groups_come_from_the_roles)
{
    EXPECT_EQ(asCarl->myGroups(), QSet<ShiftSwapGroup>({ShiftSwapGroup::trainDriver, ShiftSwapGroup::kastelor}));
    EXPECT_TRUE(asDispatch->myGroups().isEmpty());
    veyl::testing::StreamProbe<QList<ShiftSwapOffer>> board(asDispatch->watchBoard());
    ASSERT_TRUE(board.waitForValues(1));
    EXPECT_TRUE(board.values.front().isEmpty());
    const FixedSession nobody(std::nullopt);
    EXPECT_TRUE(ShiftSwapRepository(store(), nobody).myGroups().isEmpty());
}

TEST_P(ShiftSwapRepositoryTest, an_offer_stores_the_public_offer_and_its_details)
{
    EXPECT_EQ(problemOf([&] { runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260309"))); }),
              ShiftSwapProblem::pastDay);
    EXPECT_EQ(problemOf([&] { runTask(asAnna->offer(ShiftSwapGroup::kastelor, "Anna", shiftOn("20260312"))); }),
              ShiftSwapProblem::notInGroup);
    EXPECT_EQ(problemOf([&] { runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260230"))); }),
              ShiftSwapProblem::invalidShift);

    const ShiftSwap made = runTask(
        asAnna->offer(ShiftSwapGroup::trainDriver, QStringLiteral("  Anna Berg "), shiftOn("20260310", 1, 360, "Früh")));
    EXPECT_EQ(made.offer.id.size(), 20);
    EXPECT_EQ(made.offer.status, ShiftSwapStatus::open);
    EXPECT_EQ(made.details.offererName, QStringLiteral("Anna Berg"));

    const VeylMap offer = fieldsOf(kOffers, made.offer.id);
    EXPECT_EQ(offer.keys(), QStringList({"group", "dayKey", "startMinuteOfDay", "endMinuteOfDay", "status", "createdAt",
                                         "deleteAfter"}));
    EXPECT_EQ(offer.value(QStringLiteral("group")), VeylValue("driver"));
    // The database hands instants back in local time: compare the moments.
    EXPECT_EQ(offer.value(QStringLiteral("deleteAfter")).toTimestamp()->toUtc(), DateTime::utc(2026, 3, 11));
    const VeylMap details = detailsOf(made.offer.id);
    EXPECT_EQ(details.value(QStringLiteral("offererId")), VeylValue("u1"));
    EXPECT_EQ(details.value(QStringLiteral("shiftIndex")), VeylValue(1));
    EXPECT_EQ(details.value(QStringLiteral("shiftLabel")), VeylValue("Früh"));
    EXPECT_EQ(details.value(QStringLiteral("deleteAfter")).toTimestamp()->toUtc(), DateTime::utc(2026, 6, 10));
    EXPECT_EQ(runTask(asAnna->byId(made.offer.id))->details.offererId, QStringLiteral("u1"));
}

TEST_P(ShiftSwapRepositoryTest, one_slot_has_one_running_offer)
{
    const ShiftSwap first = runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312")));
    EXPECT_EQ(problemOf([&] { runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312"))); }),
              ShiftSwapProblem::duplicate);
    runTask(asBen->take(first.offer.id, std::nullopt, QStringLiteral("Ben")));
    EXPECT_EQ(problemOf([&] { runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312"))); }),
              ShiftSwapProblem::duplicate);
    // Another shift of the day is another slot.
    runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312", 1)));
    runTask(asAnna->withdraw(first.offer.id));
    runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312")));
}

TEST_P(ShiftSwapRepositoryTest, take_and_give_back)
{
    const ShiftSwap offered = runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312")));
    const QString id = offered.offer.id;
    EXPECT_EQ(problemOf([&] { runTask(asAnna->take(id, std::nullopt, "Anna")); }), ShiftSwapProblem::ownOffer);
    EXPECT_EQ(problemOf([&] { runTask(asKira->take(id, std::nullopt, "Kira")); }), ShiftSwapProblem::notInGroup);
    EXPECT_EQ(problemOf([&] { runTask(asBen->take(id, shiftOn("20260309"), "Ben")); }), ShiftSwapProblem::pastDay);

    runTask(asBen->take(id, shiftOn("20260314", 0, 600, QStringLiteral("Spät")), QStringLiteral("Ben")));
    EXPECT_FALSE(peek(kOffers, id));
    VeylMap details = detailsOf(id);
    EXPECT_EQ(details.value(QStringLiteral("status")), VeylValue("taken"));
    EXPECT_EQ(details.value(QStringLiteral("takerId")), VeylValue("u2"));
    EXPECT_EQ(ShiftSwapCodec::readCounter(details.value(QStringLiteral("counter"))), shiftOn("20260314", 0, 600, "Spät"));
    EXPECT_EQ(problemOf([&] { runTask(asCarl->take(id, std::nullopt, "Carl")); }), ShiftSwapProblem::gone);

    EXPECT_EQ(problemOf([&] { runTask(asAnna->releaseTake(id)); }), ShiftSwapProblem::notPending);
    runTask(asBen->releaseTake(id));
    details = detailsOf(id);
    EXPECT_EQ(details.value(QStringLiteral("status")), VeylValue("open"));
    for (const char* key : {"takerId", "takerName", "takenAt", "counter"})
        EXPECT_FALSE(details.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(peek(kOffers, id));

    veyl::testing::StreamProbe<QList<ShiftSwapOffer>> board(asCarl->watchBoard());
    ASSERT_TRUE(board.waitForValues(1));
    ASSERT_EQ(board.values.back().size(), 1);
    EXPECT_EQ(board.values.back().front().id, id);
}

TEST_P(ShiftSwapRepositoryTest, the_dispatch_rejects_with_a_reason_and_approves_taken_swaps)
{
    const QString id = runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312"))).offer.id;
    EXPECT_THROW(runTask(asBen->reject(id, QStringLiteral("nein"))), VeylWriteDenied);
    EXPECT_EQ(problemOf([&] { runTask(asDispatch->reject(id, QStringLiteral("   "))); }), ShiftSwapProblem::reasonMissing);
    EXPECT_TRUE(peek(kOffers, id));

    EXPECT_EQ(problemOf([&] { asDispatch->checkApprovable(runTask(asDispatch->byId(id))); }),
              ShiftSwapProblem::notPending);
    runTask(asBen->take(id, std::nullopt, QStringLiteral("Ben")));
    asDispatch->checkApprovable(runTask(asDispatch->byId(id)));
    EXPECT_EQ(problemOf([&] { asDispatch->checkApprovable(std::nullopt); }), ShiftSwapProblem::gone);
    EXPECT_THROW(asBen->approvalFields(), VeylWriteDenied);
    EXPECT_EQ(asDispatch->approvalFields().value(QStringLiteral("status")), VeylValue("approved"));

    runTask(asDispatch->reject(id, QString(250, u'g')));
    const VeylMap details = detailsOf(id);
    EXPECT_EQ(details.value(QStringLiteral("status")), VeylValue("rejected"));
    EXPECT_EQ(details.value(QStringLiteral("rejectionReason")), VeylValue(QString(200, u'g')));
    EXPECT_EQ(details.value(QStringLiteral("decidedBy")), VeylValue("disp"));
    EXPECT_EQ(problemOf([&] { runTask(asDispatch->reject(id, QStringLiteral("nochmal"))); }),
              ShiftSwapProblem::notPending);
    EXPECT_EQ(problemOf([&] { runTask(asAnna->withdraw(id)); }), ShiftSwapProblem::notPending);
}

TEST_P(ShiftSwapRepositoryTest, unusable_ids_are_gone_without_a_read)
{
    for (const char* id : {"", "a/b", ".", ".."}) {
        EXPECT_FALSE(runTask(asAnna->byId(QString::fromLatin1(id))));
        EXPECT_EQ(problemOf([&] { runTask(asBen->take(QString::fromLatin1(id), std::nullopt, "Ben")); }),
                  ShiftSwapProblem::gone);
        EXPECT_EQ(problemOf([&] { runTask(asAnna->withdraw(QString::fromLatin1(id))); }), ShiftSwapProblem::gone);
    }
}

TEST_P(ShiftSwapRepositoryTest, the_board_lists_open_offers_of_my_groups_from_today_without_my_own)
{
    const auto offer = [](const char* group, const char* dayKey, int start, const char* status = "open") {
        return VeylMap{{QStringLiteral("group"), group},
                       {QStringLiteral("dayKey"), dayKey},
                       {QStringLiteral("startMinuteOfDay"), start},
                       {QStringLiteral("endMinuteOfDay"), start + 60},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("deleteAfter"), DateTime::utc(2026, 4, 1)}};
    };
    seed(kOffers, QStringLiteral("b"), offer("driver", "20260311", 300));
    seed(kOffers, QStringLiteral("a"), offer("driver", "20260311", 300));
    seed(kOffers, QStringLiteral("early"), offer("driver", "20260311", 200));
    seed(kOffers, QStringLiteral("today"), offer("driver", "20260310", 900));
    seed(kOffers, QStringLiteral("past"), offer("driver", "20260309", 300));
    seed(kOffers, QStringLiteral("kastelor"), offer("kastelor", "20260311", 300));
    seed(kOffers, QStringLiteral("taken"), offer("driver", "20260311", 300, "taken"));
    seed(kOffers, QStringLiteral("broken"), offer("driver", "2026031", 300));
    const QString mine = runTask(asBen->offer(ShiftSwapGroup::trainDriver, "Ben", shiftOn("20260313"))).offer.id;

    veyl::testing::StreamProbe<QList<ShiftSwapOffer>> board(asBen->watchBoard());
    ASSERT_TRUE(board.waitForValues(1));
    QStringList ids;
    for (const ShiftSwapOffer& listed : board.values.back())
        ids.append(listed.id);
    EXPECT_EQ(ids, QStringList({"today", "early", "a", "b"}));
    EXPECT_FALSE(ids.contains(mine));
    EXPECT_GE(asBen->unreadableCount(), 1);

    // A new offer of a colleague reaches the board.
    runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260320")));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return board.values.back().size() == 5; }));
}

TEST_P(ShiftSwapRepositoryTest, unreadable_details_are_in_no_list_and_hide_no_other)
{
    const QString anna = runTask(asAnna->offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312"))).offer.id;
    runTask(asBen->take(anna, std::nullopt, "Ben"));
    VeylMap broken = detailsOf(anna);
    broken.insert(QStringLiteral("status"), "cancelled");
    seed(kDetails, QStringLiteral("cancelled"), broken);
    VeylMap tenth = detailsOf(anna);
    tenth.insert(QStringLiteral("shiftIndex"), 10);
    seed(kDetails, QStringLiteral("tenth"), tenth);

    veyl::testing::StreamProbe<QList<ShiftSwap>> all(asDispatch->watchAll());
    veyl::testing::StreamProbe<QList<ShiftSwap>> bens(asBen->watchMine());
    veyl::testing::StreamProbe<QList<ShiftSwap>> annas(asAnna->watchMine());
    ASSERT_TRUE(all.waitForValues(1) && bens.waitForValues(1) && annas.waitForValues(1));
    for (const auto* probe : {&all, &bens, &annas}) {
        ASSERT_EQ(probe->values.back().size(), 1);
        EXPECT_EQ(probe->values.back().front().offer.id, anna);
    }
    EXPECT_GE(asDispatch->unreadableCount(), 2);

    veyl::testing::StreamProbe<QList<ShiftSwap>> refused(asBen->watchAll());
    ASSERT_TRUE(refused.waitForError());
    EXPECT_TRUE(veyl::testing::isError<VeylReadDenied>(refused.errors.front()));
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftSwapRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// Another offer of the same shift lands while this one is under way (a
// second click): the check inside the transaction finds it on the retry.
TEST(ShiftSwapConcurrencyTest, a_duplicate_arriving_during_the_offer_is_refused)
{
    veyl::testing::InterferingStore store;
    store.interfere = [](veyl::testing::InterferingStore& s) {
        s.seedAll(kDetails, {{QStringLiteral("first"),
                              {{QStringLiteral("group"), "driver"},
                               {QStringLiteral("dayKey"), "20260312"},
                               {QStringLiteral("startMinuteOfDay"), 360},
                               {QStringLiteral("endMinuteOfDay"), 840},
                               {QStringLiteral("status"), "open"},
                               {QStringLiteral("deleteAfter"), DateTime::utc(2026, 6, 12)},
                               {QStringLiteral("offererId"), "u1"},
                               {QStringLiteral("shiftIndex"), 0}}}});
    };
    const FixedSession anna(sessionOf("t1", "u1", {VeylRole::driver}));
    ShiftSwapRepository repository(store, anna, [] { return kNow; }, countingBytes());
    EXPECT_EQ(problemOf([&] { runTask(repository.offer(ShiftSwapGroup::trainDriver, "Anna", shiftOn("20260312"))); }),
              ShiftSwapProblem::duplicate);
    EXPECT_EQ(store.attempts, 2);
    veyl::testing::StreamProbe<QList<ShiftSwap>> mine(repository.watchMine());
    ASSERT_TRUE(mine.waitForValues(1));
    EXPECT_EQ(mine.values.back().size(), 1);
}

TEST(ShiftSwapRetentionTest, three_months_end_on_the_last_day_of_a_shorter_month)
{
    EXPECT_EQ(ShiftSwapRepository::deleteAfterFor(QStringLiteral("20260131")), DateTime::utc(2026, 4, 30));
    EXPECT_EQ(ShiftSwapRepository::offerDeleteAfterFor(QStringLiteral("20260228")), DateTime::utc(2026, 3, 1));
    try {
        ShiftSwapRepository::deleteAfterFor(QStringLiteral("20260230"));
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("dayKey"));
        EXPECT_EQ(error.message(), QStringLiteral("kein Tag JJJJMMTT"));
    }
}

TEST(ShiftSwapIdTest, ids_are_twenty_letters_or_digits_and_bytes_of_248_or_more_are_drawn_again)
{
    veyl::testing::TenantTestStore store;
    const FixedSession anna(sessionOf("t1", "u1", {VeylRole::driver}));
    auto bytes = std::make_shared<QList<int>>(QList<int>{255, 248, 0, 61, 62, 247});
    ShiftSwapRepository repository(store, anna, [] { return kNow; }, [bytes] {
        const int next = bytes->isEmpty() ? 1 : bytes->takeFirst();
        return quint8(next);
    });
    const ShiftSwap made =
        runTask(repository.offer(ShiftSwapGroup::trainDriver, QStringLiteral("Anna"), shiftOn("20260312")));
    EXPECT_EQ(made.offer.id, QStringLiteral("A9A9BBBBBBBBBBBBBBBB"));
    EXPECT_FALSE(runTask(repository.byId(QStringLiteral(".."))));
    EXPECT_EQ(store.reads, 0);
}

} // namespace
} // namespace veyl::swap::shift_swap_repository_test
