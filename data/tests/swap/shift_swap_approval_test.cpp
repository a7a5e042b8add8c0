// The dispatch office's check and approval of a taken swap over both stores:
// the roster days, the swap record and the linked runs change together or
// not at all; the shift papers follow after.
#include "swap/shift_swap_approval.h"

#include "swap/shift_swap_repository.h"

#include "shift_documents/shift_document_repository.h"

#include "day_document/legacy_store_values.h"
#include "document/veyl_document.h"
#include "roster/roster_day.h"

#include "interfering_store.h"
#include "memory_file_store.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veyl::swap::shift_swap_approval_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const DateTime kNow = DateTime::local(2026, 3, 10, 10);
const char* const kDay = "20260312";
const QString kDetails = QStringLiteral("tenants/t1/shift_swap_details");
const QString kRuns = QStringLiteral("train_runs");
const QString kPapers = QStringLiteral("tenants/t1/shift_documents");

QString daysOf(const char* user) { return QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/dailyEntries"); }

DateTime at(int hour, int minute = 0) { return DateTime::local(2026, 3, 12, hour, minute); }

VeylMap planned(int from, int to, const char* client, VeylList runs = {})
{
    VeylMap shift{{"clientName", client},
                  {"scheduleStartTime", at(from).toIso8601String()},
                  {"scheduleEndTime", at(to).toIso8601String()}};
    if (!runs.empty())
        shift.insert(QStringLiteral("trainRuns"), runs);
    return shift;
}

VeylMap dayOf(std::initializer_list<VeylMap> shifts, const char* status = "none")
{
    VeylList list;
    for (const VeylMap& shift : shifts)
        list.emplace_back(shift);
    return VeylMap{{"tenantId", "t1"}, {"dayStatus", status}, {"shifts", list}};
}

VeylMap runMap(const char* number, int hour, const char* driver, const char* kastelor = nullptr)
{
    dispatch::TrainRun run;
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QString::fromLatin1(number);
    run.startStation = QStringLiteral("MH");
    run.endStation = QStringLiteral("KA");
    run.scheduledDeparture = at(hour);
    run.scheduledArrival = at(hour + 1);
    if (driver)
        run.driverId = QString::fromLatin1(driver);
    if (kastelor)
        run.kastelorId = QString::fromLatin1(kastelor);
    return day_document::fuerSpeicher(run.toMap());
}

ShiftSwapShift slot(int index, int fromHour, int toHour)
{
    return ShiftSwapShift{QString::fromLatin1(kDay), index, fromHour * 60, toHour * 60, std::nullopt};
}

ShiftSwapProblem problemOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ShiftSwapRefused& refused) {
        return refused.problem();
    }
    ADD_FAILURE() << "not refused";
    return ShiftSwapProblem::notInGroup;
}

QStringList hintTexts(const roster_admin::PlanningHints& hints)
{
    QStringList texts;
    for (const auto& hint : hints)
        texts.append(hint->toString());
    return texts;
}

QStringList runIds(const QList<LinkedRun>& runs)
{
    QStringList ids;
    for (const LinkedRun& linked : runs)
        ids.append(linked.run.id + (linked.asDriver ? QStringLiteral(":driver") : QStringLiteral(":kastelor")));
    return ids;
}

QString clientOf(const VeylMap& day, int index)
{
    const VeylList shifts = day.value(u"shifts").toList();
    if (index >= int(shifts.size()))
        return QStringLiteral("<none>");
    const VeylValue& client = shifts[size_t(index)].toMap().value(u"clientName");
    return client.isText() ? client.toText() : QString();
}

// Anna (u-anna) offers her early shift on the 12th, Ben takes it. Carl is a
// third colleague. The dispatcher decides.
class ShiftSwapApprovalTest : public veyl::testing::StoreSuite {
protected:
    ShiftSwapApprovalTest()
    {
        for (const char* user : {"anna", "ben", "carl", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(daysOf("anna"), QString::fromLatin1(kDay),
             dayOf({planned(6, 14, "DB Cargo", VeylList{VeylMap{{"trainNumber", "4711"}}})}));
        seed(daysOf("ben"), QString::fromLatin1(kDay), dayOf({planned(15, 22, "SBB")}));
        seed(kRuns, QStringLiteral("r1"), runMap("4711", 13, "anna"));
        seed(kRuns, QStringLiteral("r2"), runMap("5000", 16, "ben"));
        seed(kRuns, QStringLiteral("r3"), runMap("6000", 8, "carl", "anna"));
    }

    std::unique_ptr<ShiftSwapRepository> swapsOf(const FixedSession& session)
    {
        return std::make_unique<ShiftSwapRepository>(store(), session, [] { return kNow; });
    }

    // Anna's offer of her first shift, taken by Ben with the counter shift.
    ShiftSwap taken(std::optional<ShiftSwapShift> counter)
    {
        const ShiftSwap offered =
            runTask(swapsOf(anna)->offer(ShiftSwapGroup::trainDriver, QStringLiteral("Anna"), slot(0, 6, 14)));
        runTask(swapsOf(ben)->take(offered.offer.id, counter, QStringLiteral(" Ben ")));
        return *runTask(swapsOf(dispatcher)->byId(offered.offer.id));
    }

    ShiftSwapApproval approval(shift_documents::ShiftDocumentRepository* papers = nullptr)
    {
        return ShiftSwapApproval(store(), dispatcher, nullptr, papers, [] { return kNow; });
    }

    VeylMap day(const char* user) { return fieldsOf(daysOf(user), QString::fromLatin1(kDay)); }
    VeylMap run(const char* id) { return fieldsOf(kRuns, QString::fromLatin1(id)); }

    // Every document the approval could touch, to prove a refusal wrote
    // nothing.
    QList<std::pair<QString, VeylMap>> everything()
    {
        QList<std::pair<QString, VeylMap>> all;
        for (const QString& path : {daysOf("anna"), daysOf("ben"), kDetails, kRuns, kPapers})
            for (const VeylDocument& document : under().peekAll(path))
                all.append({path + u'/' + document.id(), document.data()});
        return all;
    }

    FixedSession anna{sessionOf("t1", "anna", {VeylRole::driver})};
    FixedSession ben{sessionOf("t1", "ben", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    veyl::testing::MemoryFileStore files;
};

TEST_P(ShiftSwapApprovalTest, a_same_day_swap_exchanges_the_shifts_and_hands_over_the_runs)
{
    seed(QStringLiteral("train_drivers"), QStringLiteral("tfBen"),
         {{"tenantId", "t1"}, {"firebaseUserId", "ben"}, {"firstName", "Ben"}, {"lastName", "Berg "}});
    const ShiftSwap swap = taken(slot(0, 15, 22));
    ShiftSwapApproval decide = approval();

    const ShiftSwapCheck check = runTask(decide.check(swap));
    EXPECT_FALSE(check.problem);
    EXPECT_EQ(runIds(check.offeredRuns), (QStringList{"r3:kastelor", "r1:driver"}));
    EXPECT_EQ(runIds(check.counterRuns), QStringList{"r2:driver"});
    // Anna has no driver record: as driver she gets that note for the run.
    EXPECT_EQ(hintTexts(check.offererHints), QStringList{"AssignmentQualification(noDriverRecord, )"});

    const ShiftSwapApprovalResult result = runTask(decide.approve(swap));
    EXPECT_EQ(result, (ShiftSwapApprovalResult{0, 3, false}));

    EXPECT_EQ(clientOf(day("anna"), 0), QStringLiteral("SBB"));
    EXPECT_EQ(clientOf(day("anna"), 1), QStringLiteral("<none>"));
    EXPECT_EQ(clientOf(day("ben"), 0), QStringLiteral("DB Cargo"));
    EXPECT_EQ(clientOf(day("ben"), 1), QStringLiteral("<none>"));
    // The moved shift keeps its own list of recorded runs.
    EXPECT_EQ(day("ben").value(u"shifts").toList()[0].toMap().value(u"trainRuns").toList().size(), 1u);
    EXPECT_EQ(day("ben").value(u"userName"), VeylValue("Ben"));
    EXPECT_EQ(day("anna").value(u"userName"), VeylValue("Anna"));
    EXPECT_EQ(day("anna").value(u"dispoRevision"), VeylValue(1));
    EXPECT_EQ(under().peekAll(daysOf("anna")).size() + under().peekAll(daysOf("ben")).size(), 2);

    const VeylMap details = fieldsOf(kDetails, swap.offer.id);
    EXPECT_EQ(details.value(u"status"), VeylValue("approved"));
    EXPECT_EQ(details.value(u"decidedBy"), VeylValue("disp"));

    EXPECT_EQ(run("r1").value(u"driverId"), VeylValue("tfBen"));
    EXPECT_EQ(run("r1").value(u"driverName"), VeylValue("Ben Berg"));
    EXPECT_EQ(run("r2").value(u"driverId"), VeylValue("anna"));
    EXPECT_EQ(run("r2").value(u"driverName"), VeylValue("Anna"));
    EXPECT_EQ(run("r3").value(u"kastelorId"), VeylValue("ben"));
    EXPECT_EQ(run("r3").value(u"kastelorName"), VeylValue("Ben"));
    EXPECT_EQ(run("r3").value(u"driverId"), VeylValue("carl"));
}

TEST_P(ShiftSwapApprovalTest, a_give_away_onto_a_placeholder_lands_at_index_0_with_its_papers)
{
    seed(daysOf("ben"), QString::fromLatin1(kDay), dayOf({VeylMap{{"clientName", ""}}}));
    VeylMap paper{{"userId", "anna"},       {"dayKey", kDay},
                  {"shiftIndex", 0},        {"shiftLabel", "06:00 \u00b7 DB Cargo"},
                  {"fileName", "plan.pdf"}, {"contentType", "application/pdf"},
                  {"sizeBytes", 10},        {"deleteAfter", DateTime::utc(2027, 3, 5)},
                  {"pending", false}};
    seed(kPapers, QStringLiteral("p1"), paper);
    VeylMap runPaper = paper;
    runPaper.insert(QStringLiteral("trainRunId"), QStringLiteral("r1"));
    runPaper.remove(u"shiftIndex");
    seed(kPapers, QStringLiteral("p2"), runPaper);

    const ShiftSwap swap = taken(std::nullopt);
    shift_documents::ShiftDocumentRepository papers(store(), dispatcher, files);
    ShiftSwapApproval decide = approval(&papers);
    const ShiftSwapApprovalResult result = runTask(decide.approve(swap));
    EXPECT_EQ(result.linkedRunCount, 2);
    EXPECT_FALSE(result.papersNotMoved);
    EXPECT_EQ(result.movedPapers, 2);

    EXPECT_TRUE(day("anna").value(u"shifts").toList().empty());
    EXPECT_EQ(clientOf(day("ben"), 0), QStringLiteral("DB Cargo"));
    EXPECT_EQ(clientOf(day("ben"), 1), QStringLiteral("<none>"));
    // Without a driver record the taker's own id and his name from the swap.
    EXPECT_EQ(run("r1").value(u"driverId"), VeylValue("ben"));
    EXPECT_EQ(run("r1").value(u"driverName"), VeylValue("Ben"));
    EXPECT_EQ(run("r2").value(u"driverId"), VeylValue("ben"));

    const VeylMap moved = fieldsOf(kPapers, QStringLiteral("p1"));
    EXPECT_EQ(moved.value(u"userId"), VeylValue("ben"));
    EXPECT_EQ(moved.value(u"shiftIndex"), VeylValue(0));
    EXPECT_EQ(fieldsOf(kPapers, QStringLiteral("p2")).value(u"userId"), VeylValue("ben"));
}

TEST_P(ShiftSwapApprovalTest, refusals_write_nothing)
{
    struct Case {
        const char* name;
        // Prepares the store and gives the swap as the page holds it.
        std::function<ShiftSwap()> arrange;
        std::optional<ShiftSwapProblem> problem;
    };
    const std::vector<Case> cases{
        {"released_and_taken_again",
         [&] {
             const ShiftSwap page = taken(slot(0, 15, 22));
             runTask(swapsOf(ben)->releaseTake(page.offer.id));
             seed(daysOf("ben"), QString::fromLatin1(kDay), dayOf({planned(15, 22, "SBB"), planned(22, 23, "Nacht")}));
             runTask(swapsOf(ben)->take(page.offer.id, slot(1, 22, 23), QStringLiteral("Ben")));
             return page;
         },
         ShiftSwapProblem::swapChanged},
        {"actual_times_recorded",
         [&] {
             const ShiftSwap page = taken(std::nullopt);
             VeylMap recorded = planned(6, 14, "DB Cargo");
             recorded.insert(QStringLiteral("startTime"), at(6, 5).toIso8601String());
             seed(daysOf("anna"), QString::fromLatin1(kDay), dayOf({recorded}));
             return page;
         },
         ShiftSwapProblem::shiftChanged},
        {"offered_shift_moved",
         [&] {
             const ShiftSwap page = taken(std::nullopt);
             seed(daysOf("anna"), QString::fromLatin1(kDay), dayOf({planned(7, 14, "DB Cargo")}));
             return page;
         },
         ShiftSwapProblem::shiftChanged},
        {"counter_shift_gone",
         [&] {
             const ShiftSwap page = taken(slot(0, 15, 22));
             seed(daysOf("ben"), QString::fromLatin1(kDay), dayOf({}));
             return page;
         },
         ShiftSwapProblem::shiftChanged},
        {"not_taken",
         [&] {
             ShiftSwap page = taken(std::nullopt);
             runTask(swapsOf(ben)->releaseTake(page.offer.id));
             return page;
         },
         ShiftSwapProblem::notPending},
        {"broken_swap_document",
         [&] {
             const ShiftSwap page = taken(std::nullopt);
             VeylMap broken = fieldsOf(kDetails, page.offer.id);
             broken.insert(QStringLiteral("shiftIndex"), QStringLiteral("erste"));
             seed(kDetails, page.offer.id, broken);
             return page;
         },
         ShiftSwapProblem::gone},
        {"acknowledged_day",
         [&] {
             const ShiftSwap page = taken(slot(0, 15, 22));
             VeylMap acknowledged = dayOf({planned(15, 22, "SBB")});
             acknowledged.insert(QStringLiteral("isAcknowledged"), true);
             seed(daysOf("ben"), QString::fromLatin1(kDay), acknowledged);
             return page;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(daysOf("anna"), QString::fromLatin1(kDay),
             dayOf({planned(6, 14, "DB Cargo", VeylList{VeylMap{{"trainNumber", "4711"}}})}));
        seed(daysOf("ben"), QString::fromLatin1(kDay), dayOf({planned(15, 22, "SBB")}));
        const ShiftSwap page = c.arrange();
        const auto before = everything();
        ShiftSwapApproval decide = approval();
        if (c.problem) {
            EXPECT_EQ(problemOf([&] { runTask(decide.approve(page)); }), *c.problem);
        } else {
            EXPECT_THROW(runTask(decide.approve(page)), roster::RosterDayLocked);
        }
        EXPECT_EQ(everything(), before);
        // The next case offers the same shift again.
        try {
            runTask(swapsOf(anna)->withdraw(page.offer.id));
        } catch (const ShiftSwapRefused&) {
        }
    }
}

TEST_P(ShiftSwapApprovalTest, only_the_office_decides)
{
    const ShiftSwap swap = taken(std::nullopt);
    const auto before = everything();
    ShiftSwapApproval asBen(store(), ben, nullptr, nullptr, [] { return kNow; });
    EXPECT_THROW(runTask(asBen.approve(swap)), VeylWriteDenied);
    EXPECT_EQ(everything(), before);
}

TEST_P(ShiftSwapApprovalTest, unreadable_roster_days_of_the_taker)
{
    // Ben now belongs to another tenant: the office cannot read his days.
    seed(QStringLiteral("users"), QStringLiteral("ben"), {{QStringLiteral("tenantId"), "t2"}});
    ShiftSwapApproval decide = approval();

    const ShiftSwap giveAway = taken(std::nullopt);
    const ShiftSwapCheck check = runTask(decide.check(giveAway));
    EXPECT_FALSE(check.problem);
    EXPECT_EQ(hintTexts(check.takerHints),
              (QStringList{"AssignmentRosterUnknown", "AssignmentQualification(noDriverRecord, )"}));
    runTask(swapsOf(anna)->withdraw(giveAway.offer.id));

    seed(daysOf("anna"), QString::fromLatin1(kDay), dayOf({planned(6, 14, "DB Cargo"), planned(15, 16, "X")}));
    const ShiftSwap offered =
        runTask(swapsOf(anna)->offer(ShiftSwapGroup::trainDriver, QStringLiteral("Anna"), slot(1, 15, 16)));
    runTask(swapsOf(ben)->take(offered.offer.id, slot(0, 15, 22), QStringLiteral("Ben")));
    const ShiftSwap withCounter = *runTask(swapsOf(dispatcher)->byId(offered.offer.id));
    const ShiftSwapCheck refused = runTask(decide.check(withCounter));
    EXPECT_EQ(refused.problem, ShiftSwapProblem::rosterUnreadable);
    EXPECT_TRUE(refused.takerHints.isEmpty());
    EXPECT_TRUE(refused.offeredRuns.isEmpty());
}

TEST_P(ShiftSwapApprovalTest, a_paper_failure_after_the_commit_keeps_the_approval)
{
    const ShiftSwap swap = taken(std::nullopt);
    veyl::testing::TenantTestStore failing;
    failing.failReads = true;
    shift_documents::ShiftDocumentRepository papers(failing, dispatcher, files);
    ShiftSwapApproval decide = approval(&papers);
    const ShiftSwapApprovalResult result = runTask(decide.approve(swap));
    EXPECT_TRUE(result.papersNotMoved);
    EXPECT_EQ(result.movedPapers, 0);
    EXPECT_EQ(result.linkedRunCount, 2);
    EXPECT_EQ(fieldsOf(kDetails, swap.offer.id).value(u"status"), VeylValue("approved"));
    EXPECT_EQ(clientOf(day("ben"), 1), QStringLiteral("DB Cargo"));
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftSwapApprovalTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

class RaceStore : public veyl::testing::InterferingStore {
public:
    std::optional<VeylDocument> peek(const QString& path, const QString& id) { return runTask(rawGet(path, id)); }
};

// A run reassigned to a third person between the check and the transaction
// still counts, but is not taken from that person.
TEST(ShiftSwapApprovalRaceTest, a_run_reassigned_meanwhile_is_counted_not_rewritten)
{
    RaceStore store;
    const auto put = [&](const QString& path, const QString& id, const VeylMap& map) {
        store.seedAll(path, {{id, map}});
    };
    for (const char* user : {"anna", "ben", "carl", "disp"})
        put(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    put(daysOf("anna"), QString::fromLatin1(kDay), dayOf({planned(6, 14, "DB Cargo")}));
    put(kRuns, QStringLiteral("r1"), runMap("4711", 7, "anna"));
    FixedSession anna{sessionOf("t1", "anna", {VeylRole::driver})};
    FixedSession ben{sessionOf("t1", "ben", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    const auto clock = [] { return kNow; };
    ShiftSwapRepository asAnna(store, anna, clock);
    ShiftSwapRepository asBen(store, ben, clock);
    const ShiftSwap offered = runTask(asAnna.offer(ShiftSwapGroup::trainDriver, QStringLiteral("Anna"), slot(0, 6, 14)));
    runTask(asBen.take(offered.offer.id, std::nullopt, QStringLiteral("Ben")));
    ShiftSwapRepository asDispatch(store, dispatcher, clock);
    const ShiftSwap swap = *runTask(asDispatch.byId(offered.offer.id));

    store.interfere = [](veyl::testing::InterferingStore& s) {
        s.seedAll(kRuns, {{QStringLiteral("r1"), runMap("4711", 7, "carl")}});
    };
    ShiftSwapApproval decide(store, dispatcher, &asDispatch, nullptr, clock);
    const ShiftSwapApprovalResult result = runTask(decide.approve(swap));
    EXPECT_EQ(result.linkedRunCount, 1);
    const std::optional<VeylDocument> run = store.peek(kRuns, QStringLiteral("r1"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->data().value(u"driverId"), VeylValue("carl"));
    const std::optional<VeylDocument> taker = store.peek(daysOf("ben"), QString::fromLatin1(kDay));
    ASSERT_TRUE(taker);
    EXPECT_EQ(clientOf(taker->data(), 0), QStringLiteral("DB Cargo"));
}

} // namespace
} // namespace veyl::swap::shift_swap_approval_test
