// The employee's roster day repository over both stores, and its failure
// paths over the counting store.
#include "roster/daily_entry_repository.h"

#include "store_suite.h"
#include "interfering_store.h"
#include "tenant_test_store.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::roster::daily_entry_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kDays = QStringLiteral("users/u1/dailyEntries");
const QString kLocks = QStringLiteral("users/u1/dienstplan_sperren");
const QString kReports = QStringLiteral("tenants/t1/roster_reports");
const DateTime kDay = DateTime::local(2026, 3, 5);
const DateTime kNow = DateTime::local(2026, 3, 4, 10, 30);
const RosterEditPolicy kOwnShifts = RosterEditPolicy::of({RosterEditMode::withReason});

VeylMap plannedShift(const char* start, const char* actual)
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), start},
                   {QStringLiteral("clientName"), "Kunde"},
                   {QStringLiteral("actualStartTime"), actual}};
}

class DailyEntryRepositoryTest : public veyl::testing::StoreSuite {
protected:
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    DailyEntryRepository repository{store(), driver, [] { return kNow; }};
};

TEST_P(DailyEntryRepositoryTest, record_writes_only_the_employees_own_fields)
{
    const VeylMap data{{QStringLiteral("dayStatus"), "frei"},
                       {QStringLiteral("dispoRevision"), 99},
                       {QStringLiteral("expenses"), VeylList{VeylMap{}}},
                       {QStringLiteral("acknowledgedBy"), "x"},
                       {QStringLiteral("isAcknowledged"), true},
                       {QStringLiteral("tenantId"), "t9"},
                       {QStringLiteral("employeeChange"), VeylMap{}}};
    runTask(repository.record(kDay, data, kOwnShifts, QStringLiteral("  Anna Berg ")));

    const VeylMap stored = fieldsOf(kDays, QStringLiteral("20260305"));
    EXPECT_EQ(stored.value(QStringLiteral("dayStatus")), VeylValue("frei"));
    EXPECT_EQ(stored.value(QStringLiteral("date")), VeylValue("20260305"));
    EXPECT_EQ(stored.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_EQ(stored.value(QStringLiteral("userName")), VeylValue("Anna Berg"));
    EXPECT_TRUE(stored.value(QStringLiteral("updatedAt")).isTimestamp());
    for (const char* key : {"dispoRevision", "expenses", "acknowledgedBy", "isAcknowledged", "employeeChange"})
        EXPECT_FALSE(stored.contains(QString::fromLatin1(key))) << key;
}

TEST_P(DailyEntryRepositoryTest, record_keeps_fields_it_does_not_carry_and_skips_a_blank_name)
{
    seed(kDays, QStringLiteral("20260305"),
         {{QStringLiteral("expenses"), VeylList{VeylMap{{QStringLiteral("betrag"), 12}}}},
          {QStringLiteral("userName"), "Alt"}});
    runTask(repository.record(kDay, {{QStringLiteral("remarks"), "neu"}}, kOwnShifts, QStringLiteral("   ")));
    const VeylMap stored = fieldsOf(kDays, QStringLiteral("20260305"));
    EXPECT_EQ(stored.value(QStringLiteral("userName")), VeylValue("Alt"));
    EXPECT_FALSE(stored.value(QStringLiteral("expenses")).toList().empty());
    EXPECT_EQ(stored.value(QStringLiteral("remarks")), VeylValue("neu"));
}

TEST_P(DailyEntryRepositoryTest, an_acknowledged_day_is_refused_whatever_the_data_says)
{
    const VeylMap acknowledged{{QStringLiteral("isAcknowledged"), true}, {QStringLiteral("remarks"), "alt"}};
    seed(kDays, QStringLiteral("20260305"), acknowledged);
    try {
        runTask(repository.record(kDay, {{QStringLiteral("isAcknowledged"), false}, {QStringLiteral("remarks"), "neu"}},
                                  kOwnShifts, std::nullopt));
        FAIL() << "written";
    } catch (const DailyEntryLocked& locked) {
        EXPECT_EQ(locked.dayKey(), QStringLiteral("20260305"));
        EXPECT_EQ(locked.toString(), QStringLiteral("DailyEntryLocked(20260305)"));
    }
    EXPECT_EQ(fieldsOf(kDays, QStringLiteral("20260305")), acknowledged);
}

TEST_P(DailyEntryRepositoryTest, a_locked_month_refuses_and_an_unlocked_or_missing_lock_lets_the_write_through)
{
    seed(kLocks, QStringLiteral("202603"), {{QStringLiteral("gesperrt"), true}});
    EXPECT_THROW(runTask(repository.record(kDay, {{QStringLiteral("remarks"), "x"}}, kOwnShifts, std::nullopt)),
                 DailyEntryLocked);
    EXPECT_FALSE(peek(kDays, QStringLiteral("20260305")));

    seed(kLocks, QStringLiteral("202603"), {{QStringLiteral("gesperrt"), false}});
    runTask(repository.record(kDay, {{QStringLiteral("remarks"), "x"}}, kOwnShifts, std::nullopt));
    runTask(repository.record(DateTime::local(2026, 4, 1), {{QStringLiteral("remarks"), "y"}}, kOwnShifts,
                              std::nullopt));
    EXPECT_TRUE(peek(kDays, QStringLiteral("20260305")));
    EXPECT_TRUE(peek(kDays, QStringLiteral("20260401")));
}

TEST_P(DailyEntryRepositoryTest, a_day_of_another_tenant_is_refused_as_foreign)
{
    seed(kDays, QStringLiteral("20260305"), {{QStringLiteral("tenantId"), "t2"}});
    try {
        runTask(repository.record(kDay, {{QStringLiteral("remarks"), "x"}}, kOwnShifts, std::nullopt));
        FAIL() << "written";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.collection(), QStringLiteral("dailyEntries"));
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_FALSE(fieldsOf(kDays, QStringLiteral("20260305")).contains(QStringLiteral("remarks")));
}

TEST_P(DailyEntryRepositoryTest, a_planned_day_keeps_its_shift_count_and_plan)
{
    seed(kDays, QStringLiteral("20260305"),
         {{QStringLiteral("dispoRevision"), 2},
          {QStringLiteral("shifts"), VeylList{plannedShift("06:00", ""), plannedShift("14:00", "")}}});
    const VeylMap data{{QStringLiteral("shifts"), VeylList{plannedShift("07:00", "06:10"), plannedShift("15:00", "14:05"),
                                                          plannedShift("22:00", "22:00")}}};
    runTask(repository.record(kDay, data, kOwnShifts, std::nullopt));
    const VeylList shifts = fieldsOf(kDays, QStringLiteral("20260305")).value(QStringLiteral("shifts")).toList();
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[0].toMap().value(QStringLiteral("scheduleStartTime")), VeylValue("06:00"));
    EXPECT_EQ(shifts[0].toMap().value(QStringLiteral("actualStartTime")), VeylValue("06:10"));
    EXPECT_EQ(shifts[1].toMap().value(QStringLiteral("scheduleStartTime")), VeylValue("14:00"));
}

TEST_P(DailyEntryRepositoryTest, own_shifts_of_an_unplanned_day_are_written_unchanged)
{
    const VeylList shifts{plannedShift("07:00", "07:00"), plannedShift("15:00", "")};
    runTask(repository.record(kDay, {{QStringLiteral("shifts"), shifts}}, kOwnShifts, std::nullopt));
    EXPECT_EQ(fieldsOf(kDays, QStringLiteral("20260305")).value(QStringLiteral("shifts")), VeylValue(shifts));
}

TEST_P(DailyEntryRepositoryTest, record_with_report_writes_day_and_report_together)
{
    seed(kDays, QStringLiteral("20260305"),
         {{QStringLiteral("dispoRevision"), 2}, {QStringLiteral("shifts"), VeylList{plannedShift("06:00", "")}}});
    const QList<RosterReportChange> changes{{QStringLiteral("scheduleStartTime"), 0, QStringLiteral("06:00"),
                                             QStringLiteral("07:00")}};
    const QString id = runTask(repository.recordWithReport(
        kDay, {{QStringLiteral("shifts"), VeylList{plannedShift("07:00", "")}}}, changes, QStringLiteral("  Zug später "),
        QStringLiteral("Anna")));

    EXPECT_EQ(id, QStringLiteral("u1_20260305_") + QString::number(kNow.microsecondsSinceEpoch()));
    const VeylMap day = fieldsOf(kDays, QStringLiteral("20260305"));
    // A reason lifts the plan protection.
    EXPECT_EQ(day.value(QStringLiteral("shifts")).toList()[0].toMap().value(QStringLiteral("scheduleStartTime")),
              VeylValue("07:00"));
    const VeylMap employeeChange = day.value(QStringLiteral("employeeChange")).toMap();
    EXPECT_EQ(employeeChange.value(QStringLiteral("reason")), VeylValue("Zug später"));
    EXPECT_EQ(employeeChange.value(QStringLiteral("reportId")), VeylValue(id));
    EXPECT_TRUE(employeeChange.value(QStringLiteral("at")).isTimestamp());

    const VeylMap report = fieldsOf(kReports, id);
    EXPECT_EQ(report.keys(), QStringList({"userId", "userName", "dayKey", "reason", "changes", "createdAt"}));
    EXPECT_EQ(report.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(report.value(QStringLiteral("dayKey")), VeylValue("20260305"));
    EXPECT_EQ(report.value(QStringLiteral("reason")), VeylValue("Zug später"));
    EXPECT_EQ(report.value(QStringLiteral("changes")).toList().size(), 1u);
}

TEST_P(DailyEntryRepositoryTest, record_with_report_refuses_acknowledged_days_and_locked_months_writing_nothing)
{
    seed(kDays, QStringLiteral("20260305"), {{QStringLiteral("isAcknowledged"), true}});
    seed(kLocks, QStringLiteral("202604"), {{QStringLiteral("gesperrt"), true}});
    for (const DateTime& day : {kDay, DateTime::local(2026, 4, 2)}) {
        EXPECT_THROW(runTask(repository.recordWithReport(day, {{QStringLiteral("remarks"), "x"}}, {},
                                                         QStringLiteral("Grund"), QStringLiteral("Anna"))),
                     DailyEntryLocked);
    }
    EXPECT_TRUE(under().peekAll(kReports).isEmpty());
    EXPECT_FALSE(peek(kDays, QStringLiteral("20260402")));
}

TEST_P(DailyEntryRepositoryTest, documents_between_hold_the_days_from_the_first_up_to_the_second_date)
{
    for (const char* id : {"20260228", "20260301", "20260331", "20260401"})
        seed(kDays, QString::fromLatin1(id), {{QStringLiteral("tenantId"), "t1"}});
    seed(kDays, QStringLiteral("20260315"), {{QStringLiteral("tenantId"), "t2"}});
    seed(kDays, QStringLiteral("20260316"), {});

    const auto march = runTask(repository.documentsBetween(DateTime::local(2026, 3, 1), DateTime::local(2026, 4, 1)));
    QStringList keys;
    for (const auto& [key, document] : march)
        keys.append(key);
    EXPECT_EQ(keys, QStringList({"20260301", "20260316", "20260331"}));
    EXPECT_TRUE(runTask(repository.documentsBetween(kDay, kDay)).empty());
    EXPECT_TRUE(runTask(repository.documentsBetween(DateTime::local(2026, 4, 1), kDay)).empty());
}

TEST_P(DailyEntryRepositoryTest, document_for_gives_only_the_sessions_own_day)
{
    seed(kDays, QStringLiteral("20260305"), {{QStringLiteral("tenantId"), "t1"}});
    seed(kDays, QStringLiteral("20260306"), {{QStringLiteral("tenantId"), "t2"}});
    EXPECT_TRUE(runTask(repository.documentFor(kDay)));
    EXPECT_FALSE(runTask(repository.documentFor(DateTime::local(2026, 3, 6))));
    EXPECT_FALSE(runTask(repository.documentFor(DateTime::local(2026, 3, 7))));
}

TEST_P(DailyEntryRepositoryTest, change_marks_since_an_instant_by_day_key_live_too)
{
    const auto planned = [](int revision, const DateTime& at, const char* tenant = "t1") {
        return VeylMap{{QStringLiteral("dispoRevision"), revision},
                       {QStringLiteral("dispoChangedAt"), at},
                       {QStringLiteral("tenantId"), tenant}};
    };
    seed(kDays, QStringLiteral("20260310"), planned(1, DateTime::local(2026, 3, 2, 9)));
    seed(kDays, QStringLiteral("20260305"), planned(3, DateTime::local(2026, 3, 3, 9)));
    seed(kDays, QStringLiteral("20260301"), planned(2, DateTime::local(2026, 2, 20, 9)));
    seed(kDays, QStringLiteral("20260311"), planned(2, DateTime::local(2026, 3, 3, 9), "t2"));
    seed(kDays, QStringLiteral("20260312"), planned(0, DateTime::local(2026, 3, 3, 9)));

    const DateTime since = DateTime::local(2026, 3, 1);
    const QList<RosterChangeMark> marks = runTask(repository.changeMarksSince(since));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].dayKey, QStringLiteral("20260305"));
    EXPECT_EQ(marks[0].dispoRevision, 3);
    EXPECT_EQ(marks[1].dayKey, QStringLiteral("20260310"));

    veyl::testing::StreamProbe<QList<RosterChangeMark>> probe(repository.watchChangeMarksSince(since));
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_EQ(probe.values.back(), marks);
    seed(kDays, QStringLiteral("20260302"), planned(1, DateTime::local(2026, 3, 4, 9)));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return probe.values.back().size() == 3; }));
    EXPECT_EQ(probe.values.back().front().dayKey, QStringLiteral("20260302"));
}

INSTANTIATE_TEST_SUITE_P(Stores, DailyEntryRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// --- Failure paths over the counting store --------------------------------------

class DailyEntryFailureTest : public ::testing::Test {
protected:
    veyl::testing::TenantTestStore store;
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    DailyEntryRepository repository{store, driver, [] { return kNow; }};
};

// A read of the stored day that fails (offline) must not count as "no day":
// the write would go past an acknowledgement or a month lock it never saw.
TEST_F(DailyEntryFailureTest, a_failed_read_fails_the_write)
{
    store.failReads = true;
    EXPECT_THROW(runTask(repository.record(kDay, {{QStringLiteral("remarks"), "x"}}, kOwnShifts, std::nullopt)),
                 StateError);
    store.failReads = false;
    EXPECT_FALSE(store.peek(kDays, QStringLiteral("20260305")));
}

TEST_F(DailyEntryFailureTest, record_reads_checks_and_writes_in_one_transaction)
{
    runTask(repository.record(kDay, {{QStringLiteral("remarks"), "x"}}, kOwnShifts, std::nullopt));
    EXPECT_EQ(store.transactions, 1);
    EXPECT_EQ(store.sets, 1);
}

TEST_F(DailyEntryFailureTest, an_invalid_reason_fails_before_anything_is_read)
{
    for (const QString& reason : {QStringLiteral("   "), QString(201, u'x'), QStringLiteral(" ") + QString(201, u'y')}) {
        try {
            runTask(repository.recordWithReport(kDay, {}, {}, reason, QStringLiteral("Anna")));
            FAIL() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("reason"));
            EXPECT_EQ(error.message(), QStringLiteral("leer oder zu lang"));
        }
    }
    EXPECT_EQ(store.reads + store.fetches + store.transactions, 0);
    EXPECT_TRUE(RosterChangeReport::validReason(QString(200, u'x') + QStringLiteral("  ")));
}

TEST_F(DailyEntryFailureTest, a_failed_report_write_leaves_the_day_unchanged)
{
    store.seedAll(kDays, {{QStringLiteral("20260305"), {{QStringLiteral("remarks"), "alt"}}}});
    store.failSetNumber = 2;
    EXPECT_THROW(runTask(repository.recordWithReport(kDay, {{QStringLiteral("remarks"), "neu"}}, {},
                                                     QStringLiteral("Grund"), QStringLiteral("Anna"))),
                 StateError);
    EXPECT_EQ(store.peek(kDays, QStringLiteral("20260305"))->data().value(QStringLiteral("remarks")), VeylValue("alt"));
}

TEST_F(DailyEntryFailureTest, without_a_session_writes_fail_and_live_reads_report_it_as_their_error)
{
    const FixedSession nobody(std::nullopt);
    DailyEntryRepository signedOut(store, nobody);
    EXPECT_THROW(runTask(signedOut.record(kDay, {}, kOwnShifts, std::nullopt)), StateError);
    veyl::testing::StreamProbe<QList<RosterChangeMark>> probe(signedOut.watchChangeMarksSince(kNow));
    ASSERT_TRUE(probe.waitForError());
    EXPECT_TRUE(veyl::testing::isError<StateError>(probe.errors.front()));
}

// The dispatcher plans the day while the employee's write is under way: the
// write runs again on the planned day and keeps the new plan instead of
// overwriting it with the shifts read before.
TEST(DailyEntryConcurrencyTest, a_plan_changed_during_the_write_is_kept)
{
    veyl::testing::InterferingStore store;
    store.seedAll(kDays, {{QStringLiteral("20260305"), {{QStringLiteral("shifts"), VeylList{plannedShift("06:00", "")}}}}});
    store.interfere = [](veyl::testing::InterferingStore& s) {
        s.seedAll(kDays, {{QStringLiteral("20260305"),
                           {{QStringLiteral("dispoRevision"), 1},
                            {QStringLiteral("shifts"), VeylList{plannedShift("09:00", "")}}}}});
    };
    const FixedSession driver(sessionOf("t1", "u1", {VeylRole::driver}));
    DailyEntryRepository repository(store, driver);
    runTask(repository.record(kDay, {{QStringLiteral("shifts"), VeylList{plannedShift("07:00", "07:05")}}}, kOwnShifts,
                              std::nullopt));
    EXPECT_EQ(store.attempts, 2);
    const std::optional<VeylDocument> stored = runTask(repository.documentFor(kDay));
    ASSERT_TRUE(stored);
    const VeylMap shift = stored->data().value(QStringLiteral("shifts")).toList().at(0).toMap();
    EXPECT_EQ(shift.value(QStringLiteral("scheduleStartTime")), VeylValue("09:00"));
    EXPECT_EQ(shift.value(QStringLiteral("actualStartTime")), VeylValue("07:05"));
}

TEST_F(DailyEntryFailureTest, an_empty_range_asks_the_store_nothing)
{
    EXPECT_TRUE(runTask(repository.documentsBetween(kDay, kDay)).empty());
    EXPECT_EQ(store.fetches, 0);
}

TEST(RosterReportCodecTest, a_report_keeps_at_most_sixty_changes_in_order)
{
    QList<RosterReportChange> changes;
    for (int i = 0; i < 65; ++i)
        changes.append({QStringLiteral("remarks"), i, QString(), QString::number(i)});
    const VeylMap report =
        RosterReportCodec::create(changes, QStringLiteral("20260305"), QStringLiteral(" Grund "), "u1", "Anna");
    const VeylList stored = report.value(QStringLiteral("changes")).toList();
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(stored[59].toMap().value(QStringLiteral("shift")), VeylValue(59));
    EXPECT_EQ(report.value(QStringLiteral("reason")), VeylValue("Grund"));
    EXPECT_TRUE(report.value(QStringLiteral("createdAt")).isServerTime());
}

} // namespace
} // namespace veyl::roster::daily_entry_repository_test
