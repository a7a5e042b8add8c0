// The dispatcher's changes an employee still has to confirm: the ledger's
// rule, and the whole read over the stored days and confirmations.
#include "acknowledgement/roster_change_ledger.h"

#include "acknowledgement/acknowledgement_repository.h"
#include "roster/daily_entry_repository.h"

#include "store_suite.h"

#include <gtest/gtest.h>

namespace veyl::acknowledgement::roster_change_ledger_test {
namespace {

using roster::RosterChangeDetails;
using roster::RosterChangeMark;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

RosterChangeMark markOf(const char* dayKey, int revision, QList<int> detailRevisions = {}, int truncatedRevision = 0)
{
    RosterChangeMark mark;
    mark.dayKey = QString::fromLatin1(dayKey);
    mark.dispoRevision = revision;
    for (int detail : detailRevisions)
        mark.details.append(RosterChangeDetails{detail, {}, detail == truncatedRevision});
    return mark;
}

AcknowledgementSubject change(const char* dayKey, int revision)
{
    return AcknowledgementSubject::rosterChange(QString::fromLatin1(dayKey), revision);
}

QList<int> revisionsOf(const RosterChangeMark& mark)
{
    QList<int> revisions;
    for (const RosterChangeDetails& details : mark.details)
        revisions.append(details.revision);
    return revisions;
}

TEST(RosterChangeLedgerTest, a_day_is_pending_until_its_newest_revision_is_confirmed)
{
    struct Case {
        const char* name;
        RosterChangeMark mark;
        QSet<AcknowledgementSubject> done;
        bool pending;
        QList<int> details;
        bool incomplete;
    };
    const QSet<AcknowledgementSubject> atTwo{change("20260305", 2)};
    const Case cases[] = {
        {"confirmed_at_two_changed_to_four", markOf("20260305", 4, {1, 2, 3, 4}), atTwo, true, {3, 4}, false},
        {"history_holds_only_four", markOf("20260305", 4, {4}), atTwo, true, {4}, true},
        {"revision_three_cut", markOf("20260305", 4, {3, 4}, 3), atTwo, true, {3, 4}, true},
        {"confirmed_at_four", markOf("20260305", 4, {3, 4}), {change("20260305", 4)}, false, {}, false},
        {"confirmed_at_four_changed_to_five", markOf("20260305", 5, {4, 5}), {change("20260305", 4)}, true, {5},
         false},
        {"no_history", markOf("20260305", 1), {}, true, {}, true},
        {"another_days_confirmation_counts_not", markOf("20260305", 1, {1}), {change("20260306", 1)}, true, {1},
         false},
        {"a_regulation_counts_not",
         markOf("20260305", 1, {1}),
         {AcknowledgementSubject::regulation(QStringLiteral("5"), QStringLiteral("20260305"))},
         true,
         {1},
         false},
    };
    for (const Case& c : cases) {
        const QList<RosterChangeMark> open = RosterChangeLedger::pending({c.mark}, c.done);
        ASSERT_EQ(open.size(), c.pending ? 1 : 0) << c.name;
        if (!c.pending)
            continue;
        EXPECT_EQ(open[0].dispoRevision, c.mark.dispoRevision) << c.name;
        EXPECT_EQ(revisionsOf(open[0]), c.details) << c.name;
        EXPECT_EQ(open[0].incomplete, c.incomplete) << c.name;
    }
}

TEST(RosterChangeLedgerTest, pending_days_come_by_day_key)
{
    const QList<RosterChangeMark> open = RosterChangeLedger::pending(
        {markOf("20260310", 1), markOf("20260302", 2), markOf("20260305", 1)}, {change("20260305", 1)});
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].dayKey, QStringLiteral("20260302"));
    EXPECT_EQ(open[1].dayKey, QStringLiteral("20260310"));
}

// --- Over the stored days and confirmations -----------------------------------------

class RosterChangeReadTest : public veyl::testing::StoreSuite {
protected:
    VeylMap planned(int revision, const char* tenant = "t1")
    {
        VeylList history;
        for (int r = 1; r <= revision; ++r) {
            const VeylMap change{{QStringLiteral("field"), "start"},
                                 {QStringLiteral("shift"), 1},
                                 {QStringLiteral("before"), QStringLiteral("0%1:00").arg(r)},
                                 {QStringLiteral("after"), QStringLiteral("0%1:00").arg(r + 1)}};
            history.push_back(VeylMap{{QStringLiteral("revision"), r}, {QStringLiteral("changes"), VeylList{change}}});
        }
        return VeylMap{{QStringLiteral("dispoRevision"), revision},
                       {QStringLiteral("dispoChangedAt"), DateTime::local(2026, 3, 3, 9)},
                       {QStringLiteral("dispoChangeHistory"), history},
                       {QStringLiteral("tenantId"), tenant}};
    }

    // What the employee of the session still has to confirm.
    QList<RosterChangeMark> pendingFor(const VeylSessionSource& sessions)
    {
        roster::DailyEntryRepository days(store(), sessions);
        AcknowledgementRepository acknowledgements(store(), sessions);
        const QList<RosterChangeMark> marks = runTask(days.changeMarksSince(DateTime::local(2026, 1, 1)));
        QSet<AcknowledgementSubject> done;
        for (const Acknowledgement& record : runTask(acknowledgements.mine()))
            done.insert(record.subject);
        return RosterChangeLedger::pending(marks, done);
    }

    const QString kDays = QStringLiteral("users/u1/dailyEntries");
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
};

TEST_P(RosterChangeReadTest, a_confirmed_day_leaves_and_comes_back_with_the_next_change)
{
    seed(kDays, QStringLiteral("20260305"), planned(2));
    seed(kDays, QStringLiteral("20260306"), planned(1));
    ASSERT_EQ(pendingFor(employee).size(), 2);

    AcknowledgementRepository acknowledgements(store(), employee);
    runTask(acknowledgements.acknowledge(change("20260305", 2)));
    QList<RosterChangeMark> open = pendingFor(employee);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].dayKey, QStringLiteral("20260306"));

    seed(kDays, QStringLiteral("20260305"), planned(3));
    open = pendingFor(employee);
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].dayKey, QStringLiteral("20260305"));
    EXPECT_EQ(revisionsOf(open[0]), QList<int>{3});
    EXPECT_FALSE(open[0].incomplete);
}

TEST_P(RosterChangeReadTest, another_tenants_changes_never_show)
{
    seed(kDays, QStringLiteral("20260305"), planned(1, "t2"));
    seed(kDays, QStringLiteral("20260306"), planned(1));
    // The other tenant's confirmation of the employee's day confirms nothing here.
    seed(QStringLiteral("tenants/t2/acknowledgements"), QStringLiteral("u1_rosterChange_20260306_MQ"),
         VeylMap{{QStringLiteral("userId"), "u1"},
                 {QStringLiteral("kind"), "rosterChange"},
                 {QStringLiteral("subjectId"), "20260306"},
                 {QStringLiteral("version"), "1"}});

    const QList<RosterChangeMark> open = pendingFor(employee);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].dayKey, QStringLiteral("20260306"));

    FixedSession sameUserElsewhere{sessionOf("t2", "u1", {VeylRole::driver})};
    const QList<RosterChangeMark> elsewhere = pendingFor(sameUserElsewhere);
    ASSERT_EQ(elsewhere.size(), 1);
    EXPECT_EQ(elsewhere[0].dayKey, QStringLiteral("20260305"));
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterChangeReadTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::acknowledgement::roster_change_ledger_test
