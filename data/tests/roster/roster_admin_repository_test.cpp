// The office's roster day access and its transactional changes over both
// stores.
#include "roster/roster_admin_repository.h"

#include "roster/day_keys.h"
#include "time_off/time_off_request_repository.h"

#include "store_suite.h"

#include "latch.h"
#include "store/memory_store.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::roster::roster_admin_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kEmpDays = QStringLiteral("users/emp/dailyEntries");
const QString kEmp2Days = QStringLiteral("users/emp2/dailyEntries");
const DateTime kDay = DateTime::local(2026, 3, 5);
const DateTime kNextDay = DateTime::local(2026, 3, 6);

class RosterAdminRepositoryTest : public veyl::testing::StoreSuite {
protected:
    RosterAdminRepositoryTest()
    {
        for (const char* user : {"emp", "emp2", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("alien"), {{QStringLiteral("tenantId"), "t2"}});
    }

    VeylMap day(const QString& path, const char* key) { return fieldsOf(path, QString::fromLatin1(key)); }

    // A change that merges the same fields into every day it was given.
    static std::function<RosterChange<int>(const RosterDaysRead&)> mergeAll(VeylMap fields)
    {
        return [fields](const RosterDaysRead& read) {
            RosterChange<int> change;
            for (auto it = read.cbegin(); it != read.cend(); ++it)
                change.days.emplace_back(it.key(), RosterDayMerge{fields, true, QStringLiteral("Emma")});
            change.result = int(read.size());
            return change;
        };
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession driver{sessionOf("t1", "emp", {VeylRole::driver})};
    RosterAdminRepository admin{store(), dispatcher};
};

TEST_P(RosterAdminRepositoryTest, save_day_counts_the_revision_only_for_dispositive_saves)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("dispoRevision"), 3}});
    runTask(admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "a"}}, false));
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("dispoRevision")), VeylValue(3));
    runTask(admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "b"}}));
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("dispoRevision")), VeylValue(4));
    EXPECT_TRUE(day(kEmpDays, "20260305").value(QStringLiteral("dispoChangedAt")).isTimestamp());

    runTask(admin.saveDay(QStringLiteral("emp"), kNextDay,
                          {{QStringLiteral("dispoRevision"), 99}, {QStringLiteral("tenantId"), "t9"},
                           {QStringLiteral("userId"), "x"}},
                          true, QStringLiteral("   ")));
    const VeylMap saved = day(kEmpDays, "20260306");
    EXPECT_EQ(saved.value(QStringLiteral("dispoRevision")), VeylValue(1));
    EXPECT_EQ(saved.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_EQ(saved.value(QStringLiteral("date")), VeylValue("20260306"));
    EXPECT_FALSE(saved.contains(QStringLiteral("userId")));
    EXPECT_FALSE(saved.contains(QStringLiteral("userName")));
}

TEST_P(RosterAdminRepositoryTest, two_saves_at_once_count_two_revisions_and_keep_both_changes)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("dispoRevision"), 4}});
    // Both saves start before either is awaited.
    QCoro::Task<void> first = admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "a"}});
    QCoro::Task<void> second = admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("activity"), "b"}});
    runTask(std::move(first));
    runTask(std::move(second));
    const VeylMap saved = day(kEmpDays, "20260305");
    EXPECT_EQ(saved.value(QStringLiteral("dispoRevision")), VeylValue(6));
    EXPECT_EQ(saved.value(QStringLiteral("remarks")), VeylValue("a"));
    EXPECT_EQ(saved.value(QStringLiteral("activity")), VeylValue("b"));
}

// The first read of the employee's days returns only when the test lets it
// go, with what the store held when it read.
class FirstDayReadWaits : public MemoryStore {
public:
    veyl::testing::Latch latch;
    bool waited = false;

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        const bool wait = path == kEmpDays && !waited;
        std::optional<VeylDocument> document = co_await MemoryStore::rawGet(std::move(path), std::move(id));
        if (wait) {
            waited = true;
            co_await veyl::testing::LatchWait{&latch};
        }
        co_return document;
    }
};

TEST(RosterAdminRepositoryRaceTest, a_save_overtaken_while_reading_counts_on_the_new_revision)
{
    FirstDayReadWaits store;
    for (const char* user : {"emp", "disp"})
        store.seedAll(QStringLiteral("users"), {{QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}}}});
    store.seedAll(kEmpDays, {{QStringLiteral("20260305"), {{QStringLiteral("dispoRevision"), 4}}}});
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    RosterAdminRepository admin{store, dispatcher};

    QCoro::Task<void> first = admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "a"}});
    runTask(admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("activity"), "b"}}));
    store.latch.release();
    runTask(std::move(first));

    const std::optional<VeylDocument> saved = runTask(admin.day(QStringLiteral("emp"), kDay));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->data().value(QStringLiteral("dispoRevision")), VeylValue(6));
    EXPECT_EQ(saved->data().value(QStringLiteral("remarks")), VeylValue("a"));
    EXPECT_EQ(saved->data().value(QStringLiteral("activity")), VeylValue("b"));
}

TEST_P(RosterAdminRepositoryTest, acknowledge_stamps_only_a_change_and_skips_missing_days)
{
    EXPECT_FALSE(runTask(admin.acknowledge(QStringLiteral("emp"), kDay, true)));
    EXPECT_FALSE(peek(kEmpDays, QStringLiteral("20260305")));

    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("isAcknowledged"), false}});
    EXPECT_TRUE(runTask(admin.acknowledge(QStringLiteral("emp"), kDay, false)));
    VeylMap stored = day(kEmpDays, "20260305");
    EXPECT_TRUE(stored.value(QStringLiteral("updatedAt")).isTimestamp());
    EXPECT_FALSE(stored.contains(QStringLiteral("acknowledgedBy")));
    EXPECT_FALSE(stored.contains(QStringLiteral("dispoRevision")));

    EXPECT_TRUE(runTask(admin.acknowledge(QStringLiteral("emp"), kDay, true)));
    stored = day(kEmpDays, "20260305");
    EXPECT_EQ(stored.value(QStringLiteral("isAcknowledged")), VeylValue(true));
    EXPECT_EQ(stored.value(QStringLiteral("acknowledgedBy")), VeylValue("disp"));
    EXPECT_TRUE(stored.value(QStringLiteral("acknowledgedAt")).isTimestamp());
}

TEST_P(RosterAdminRepositoryTest, a_day_of_another_tenant_is_foreign)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("tenantId"), "t2"}, {QStringLiteral("remarks"), "x"}});
    EXPECT_THROW(runTask(admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "y"}})), VeylWriteDenied);
    const QList<RosterDayRef> refs{RosterDayRef(QStringLiteral("emp"), kDay)};
    EXPECT_THROW(runTask(admin.changeDays<int>(refs, mergeAll({{QStringLiteral("remarks"), "y"}}))), VeylWriteDenied);
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("remarks")), VeylValue("x"));
    EXPECT_FALSE(runTask(admin.day(QStringLiteral("emp"), kDay)));
}

struct RemoveCase {
    const char* name;
    VeylMap day;
    bool lockMonth;
    const char* refusal; // none: removed
};

TEST_P(RosterAdminRepositoryTest, remove_day_refuses_what_a_change_refuses)
{
    const RemoveCase cases[] = {
        {"plain", {{QStringLiteral("remarks"), "x"}}, false, nullptr},
        {"expenses", {{QStringLiteral("expenses"), VeylList{VeylMap{{QStringLiteral("b"), 1}}}}}, false, "billing"},
        {"confirmed", {{QStringLiteral("confirmedByDriverAt"), kDay}}, false, "billing"},
        {"acknowledged", {{QStringLiteral("isAcknowledged"), true}}, false, "acknowledged"},
        {"locked_month", {{QStringLiteral("remarks"), "x"}}, true, "monthLocked"},
    };
    int dayOfMonth = 1;
    for (const RemoveCase& row : cases) {
        SCOPED_TRACE(row.name);
        const DateTime date = DateTime::local(2026, row.lockMonth ? 5 : 4, dayOfMonth++);
        const QString key = day_keys::dayKeyOf(date);
        seed(kEmpDays, key, row.day);
        if (row.lockMonth)
            seed(QStringLiteral("users/emp/dienstplan_sperren"), QStringLiteral("202605"),
                 {{QStringLiteral("gesperrt"), true}});
        const QString refusal = row.refusal ? QString::fromLatin1(row.refusal) : QString();
        try {
            EXPECT_TRUE(runTask(admin.removeDay(QStringLiteral("emp"), date)));
            EXPECT_TRUE(refusal.isEmpty());
            EXPECT_FALSE(peek(kEmpDays, key));
        } catch (const RosterDayNotRemovable&) {
            EXPECT_EQ(refusal, QStringLiteral("billing"));
            EXPECT_TRUE(peek(kEmpDays, key));
        } catch (const RosterDayLocked& locked) {
            EXPECT_EQ(refusal, name(locked.reason()));
            EXPECT_TRUE(peek(kEmpDays, key));
        }
    }
    EXPECT_FALSE(runTask(admin.removeDay(QStringLiteral("emp"), DateTime::local(2026, 4, 28))));
}

TEST_P(RosterAdminRepositoryTest, a_change_writes_all_days_or_none)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("remarks"), "alt"}, {QStringLiteral("dispoRevision"), 2}});
    seed(kEmp2Days, QStringLiteral("20260305"), {{QStringLiteral("isAcknowledged"), true}});
    const QList<RosterDayRef> refs{RosterDayRef(QStringLiteral("emp"), kDay), RosterDayRef(QStringLiteral("emp2"), kDay)};
    try {
        runTask(admin.changeDays<int>(refs, mergeAll({{QStringLiteral("remarks"), "neu"}})));
        FAIL() << "written";
    } catch (const RosterDayLocked& locked) {
        EXPECT_EQ(locked.ref().userId(), QStringLiteral("emp2"));
        EXPECT_EQ(locked.reason(), RosterDayLockReason::acknowledged);
    }
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("remarks")), VeylValue("alt"));

    // Without the acknowledged day both are written, stamped and pruned.
    const QList<RosterDayRef> free{RosterDayRef(QStringLiteral("emp"), kDay),
                                   RosterDayRef(QStringLiteral("emp2"), kNextDay),
                                   RosterDayRef(QStringLiteral("emp"), kDay)};
    EXPECT_EQ(runTask(admin.changeDays<int>(
                  free, mergeAll({{QStringLiteral("remarks"), "neu"}, {QStringLiteral("expenses"), VeylList{1}},
                                  {QStringLiteral("isConfirmed"), true}}))),
              2);
    const VeylMap first = day(kEmpDays, "20260305");
    EXPECT_EQ(first.value(QStringLiteral("remarks")), VeylValue("neu"));
    EXPECT_EQ(first.value(QStringLiteral("dispoRevision")), VeylValue(3));
    EXPECT_EQ(first.value(QStringLiteral("userName")), VeylValue("Emma"));
    EXPECT_FALSE(first.contains(QStringLiteral("expenses")));
    EXPECT_FALSE(first.contains(QStringLiteral("isConfirmed")));
    EXPECT_EQ(day(kEmp2Days, "20260306").value(QStringLiteral("dispoRevision")), VeylValue(1));
}

TEST_P(RosterAdminRepositoryTest, a_locked_month_reports_its_first_day)
{
    seed(QStringLiteral("users/emp/dienstplan_sperren"), QStringLiteral("202603"), {{QStringLiteral("gesperrt"), true}});
    const QList<RosterDayRef> refs{RosterDayRef(QStringLiteral("emp"), kNextDay), RosterDayRef(QStringLiteral("emp"), kDay)};
    try {
        runTask(admin.changeDays<int>(refs, mergeAll({{QStringLiteral("remarks"), "neu"}})));
        FAIL() << "written";
    } catch (const RosterDayLocked& locked) {
        EXPECT_EQ(locked.ref().dayKey(), QStringLiteral("20260306"));
        EXPECT_EQ(locked.reason(), RosterDayLockReason::monthLocked);
    }
    EXPECT_TRUE(under().peekAll(kEmpDays).isEmpty());
}

TEST_P(RosterAdminRepositoryTest, other_documents_are_written_in_the_same_transaction_under_their_rules)
{
    const RosterAlongRef details(collections::shiftSwapDetails, QStringLiteral("swap1"));
    seed(QStringLiteral("tenants/t1/shift_swap_details"), QStringLiteral("swap1"), {{QStringLiteral("status"), "taken"}});
    const QList<RosterDayRef> refs{RosterDayRef(QStringLiteral("emp"), kDay)};
    const QList<RosterAlongRef> along{details};
    std::function<RosterChange<bool>(const RosterDaysRead&, const RosterAlongRead&)> approve =
        [details](const RosterDaysRead& days, const RosterAlongRead& read) {
            RosterChange<bool> change;
            change.days.emplace_back(days.cbegin().key(), RosterDayMerge{{{QStringLiteral("dayStatus"), "frei"}}, true, {}});
            change.along.push_back({details, RosterAlongMerge{{{QStringLiteral("status"), "approved"}}}});
            change.result = read.value(details).has_value();
            return change;
        };
    EXPECT_TRUE(runTask(admin.changeDaysAlong<bool>(refs, along, approve)));
    EXPECT_EQ(fieldsOf(QStringLiteral("tenants/t1/shift_swap_details"), QStringLiteral("swap1")).value(QStringLiteral("status")),
              VeylValue("approved"));
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("dayStatus")), VeylValue("frei"));

    // A collection the session may not write is refused before anything is read.
    const QList<RosterAlongRef> billing{RosterAlongRef(collections::overtimeEntries, QStringLiteral("o1"))};
    try {
        runTask(admin.changeDaysAlong<bool>(refs, billing, approve));
        FAIL() << "written";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.collection(), QStringLiteral("overtime_entries"));
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
}

TEST_P(RosterAdminRepositoryTest, writes_of_what_was_not_read_and_foreign_documents_fail_the_whole_change)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("remarks"), "alt"}});
    const RosterDayRef read(QStringLiteral("emp"), kDay);
    const RosterDayRef unread(QStringLiteral("emp"), kNextDay);
    const RosterAlongRef request(collections::timeOffRequests, QStringLiteral("req"));
    seed(QStringLiteral("time_off_requests"), QStringLiteral("req"), {{QStringLiteral("tenantId"), "t2"}});
    const QList<RosterDayRef> refs{read};

    const auto attempt = [&](std::function<RosterChange<int>(const RosterDaysRead&, const RosterAlongRead&)> change,
                             QList<RosterAlongRef> along) {
        return runTask(admin.changeDaysAlong<int>(refs, std::move(along), std::move(change)));
    };
    const auto writing = [&](bool unreadDay, bool alongWrite) {
        return [=](const RosterDaysRead& days, const RosterAlongRead& other) {
            RosterChange<int> change;
            change.days.emplace_back(read, RosterDayMerge{{{QStringLiteral("remarks"), "neu"}}, true, {}});
            if (unreadDay)
                change.days.emplace_back(unread, RosterDayRemove{});
            if (alongWrite)
                change.along.push_back({request, RosterAlongMerge{{{QStringLiteral("status"), "approved"}}}});
            change.result = int(days.size() + other.size());
            return change;
        };
    };
    try {
        attempt(writing(true, false), {});
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Tag nicht gelesen"));
    }
    try {
        attempt(writing(false, true), {});
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Dokument nicht gelesen"));
    }
    try {
        attempt(writing(false, true), {request});
        FAIL();
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("remarks")), VeylValue("alt"));
    EXPECT_FALSE(fieldsOf(QStringLiteral("time_off_requests"), QStringLiteral("req")).contains(QStringLiteral("status")));
}

TEST_P(RosterAdminRepositoryTest, only_the_office_acts_and_only_for_its_own_tenants_employees)
{
    RosterAdminRepository asDriver(store(), driver);
    try {
        runTask(asDriver.day(QStringLiteral("emp"), kDay));
        FAIL();
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: driver"));
    }
    // A live read reports the refusal as its first error.
    veyl::testing::StreamProbe<std::optional<VeylDocument>> refused(asDriver.watchDay(QStringLiteral("emp"), kDay));
    ASSERT_TRUE(refused.waitForError());
    EXPECT_TRUE(veyl::testing::isError<StateError>(refused.errors.front()));
    EXPECT_TRUE(refused.values.empty());

    const QList<RosterDayRef> alien{RosterDayRef(QStringLiteral("alien"), kDay)};
    EXPECT_THROW(runTask(admin.changeDays<int>(alien, mergeAll({{QStringLiteral("remarks"), "x"}}))), VeylReadDenied);
    EXPECT_TRUE(under().peekAll(QStringLiteral("users/alien/dailyEntries")).isEmpty());
}

TEST_P(RosterAdminRepositoryTest, watch_day_and_days_from)
{
    seed(kEmpDays, QStringLiteral("20260305"), {{QStringLiteral("date"), "20260305"}, {QStringLiteral("remarks"), "a"}});
    seed(kEmpDays, QStringLiteral("20260301"), {{QStringLiteral("date"), "20260301"}});
    seed(kEmpDays, QStringLiteral("20260307"), {{QStringLiteral("date"), "20260307"}, {QStringLiteral("tenantId"), "t2"}});

    veyl::testing::StreamProbe<std::optional<VeylDocument>> dayProbe(admin.watchDay(QStringLiteral("emp"), kDay));
    ASSERT_TRUE(dayProbe.waitForValues(1));
    ASSERT_TRUE(dayProbe.values.front().has_value());
    runTask(admin.saveDay(QStringLiteral("emp"), kDay, {{QStringLiteral("remarks"), "b"}}));
    ASSERT_TRUE(veyl::testing::waitUntil([&] {
        return dayProbe.values.back() && dayProbe.values.back()->data().value(QStringLiteral("remarks")) == VeylValue("b");
    }));

    veyl::testing::StreamProbe<QList<VeylDocument>> fromProbe(admin.watchDaysFrom(QStringLiteral("emp"), kDay));
    ASSERT_TRUE(fromProbe.waitForValues(1));
    ASSERT_EQ(fromProbe.values.back().size(), 1);
    EXPECT_EQ(fromProbe.values.back().front().id(), QStringLiteral("20260305"));
}

TEST_P(RosterAdminRepositoryTest, a_time_off_approval_is_written_with_its_days_or_not_at_all)
{
    seed(QStringLiteral("time_off_requests"), QStringLiteral("req"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "emp"}, {QStringLiteral("status"), "pending"},
          {QStringLiteral("startDate"), kDay}, {QStringLiteral("endDate"), kDay}});
    time_off::TimeOffRequestRepository requests(store(), dispatcher);
    const QList<RosterDayRef> refs{RosterDayRef(QStringLiteral("emp"), kDay)};
    const QMap<QString, RosterDayStatus> applied{{QStringLiteral("20260305"), RosterDayStatus::vacation}};
    runTask(admin.changeDays<int>(refs, mergeAll({{QStringLiteral("dayStatus"), "urlaub"}}),
                                  requests.decisionStep(QStringLiteral("req"), applied, QStringLiteral("ok"))));
    const VeylMap request = fieldsOf(QStringLiteral("time_off_requests"), QStringLiteral("req"));
    EXPECT_EQ(request.value(QStringLiteral("status")), VeylValue("approved"));
    EXPECT_EQ(request.value(QStringLiteral("appliedDays")), VeylValue(VeylMap{{QStringLiteral("20260305"), "urlaub"}}));
    EXPECT_EQ(day(kEmpDays, "20260305").value(QStringLiteral("dayStatus")), VeylValue("urlaub"));

    // A second approval finds it decided: the days stay as they are.
    const QList<RosterDayRef> next{RosterDayRef(QStringLiteral("emp"), kNextDay)};
    EXPECT_THROW(runTask(admin.changeDays<int>(next, mergeAll({{QStringLiteral("dayStatus"), "urlaub"}}),
                                               requests.decisionStep(QStringLiteral("req"), applied, {}))),
                 time_off::TimeOffAlreadyDecided);
    EXPECT_FALSE(peek(kEmpDays, QStringLiteral("20260306")));
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterAdminRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::roster::roster_admin_repository_test
