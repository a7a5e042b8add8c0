// The roster view model over the in-memory store with a fake clock and fake
// timers: paging, loading with neighbours and months, the save debounce and
// queue, the draft journal across a crash, the plan lock and the change with
// reason.
#include "legacy/roster/dienstplan_view_model.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_ansicht.h"
#include "legacy/roster/dienstplan_auswahllisten.h"
#include "legacy/roster/geplante_fahrten.h"

#include "prefs/preferences.h"
#include "roster/daily_entry_repository.h"
#include "time_off/time_off_request_repository.h"

#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include "roster_vm_welt.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QFile>

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using namespace std::chrono_literals;
using veyl::testing::PrintTo;
using veyl::roster::RosterEditMode;
using veyl::roster::RosterReportChange;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kVmTage = QStringLiteral("users/u1/dailyEntries");
const QString kVmMeldungen = QStringLiteral("tenants/t1/roster_reports");
const QString kVmJournal = QStringLiteral("veyl_roster_pending.WyJ0MSIsInUxIl0=");

// --- Page indexes -------------------------------------------------------

struct PageCase {
    const char* name;
    int index;
    int year, month, day;
};

constexpr PageCase kVmPageCases[] = {
    {"anchor_is_page_zero", 0, 2025, 1, 1},
    {"first_of_march", 59, 2025, 3, 1},
    {"day_before_the_anchor", -1, 2024, 12, 31},
    {"last_page", 3659, 2035, 1, 8},
    {"leap_day", 1154, 2028, 2, 29},
};

class RosterPageIndexTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(RosterPageIndexTest, index_and_date_match_both_ways)
{
    const PageCase& c = GetParam();
    const DateTime date = getDateForPage(c.index);
    EXPECT_EQ(date, DateTime::local(c.year, c.month, c.day));
    EXPECT_EQ(date.hour(), 0);
    EXPECT_EQ(getPageIndexForDate(DateTime::local(c.year, c.month, c.day, 23, 59)), c.index);
}

INSTANTIATE_TEST_SUITE_P(Pages, RosterPageIndexTest, ::testing::ValuesIn(kVmPageCases), veyl::testing::RowName());

TEST(RosterPageIndex, every_time_of_a_day_with_a_clock_change_gives_one_index)
{
    for (const auto& [month, day] : {std::pair{3, 30}, std::pair{10, 26}}) {
        const int midnight = getPageIndexForDate(DateTime::local(2025, month, day));
        for (int hour = 0; hour < 24; ++hour)
            for (int minute : {0, 30, 59})
                EXPECT_EQ(getPageIndexForDate(DateTime::local(2025, month, day, hour, minute)), midnight)
                    << month << "/" << day << " " << hour << ":" << minute;
        EXPECT_EQ(getDateForPage(midnight + 1), DateTime::local(2025, month, day + 1));
    }
}

TEST(RosterPageIndex, clamping_and_month_keys)
{
    EXPECT_EQ(clampRosterPage(-5), 0);
    EXPECT_EQ(clampRosterPage(4000), 3659);
    EXPECT_EQ(rosterMonthKey(DateTime::local(2025, 3, 7)), QStringLiteral("2025-3"));
    EXPECT_EQ(rosterMonthKey(DateTime::local(2025, 12, 31)), QStringLiteral("2025-12"));
}

// --- The view by roles --------------------------------------------------

struct ViewCase {
    const char* name;
    QSet<VeylRole> roles;
    bool driverView;
    bool switchable;
};

class RosterViewByRolesTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(RosterViewByRolesTest, roles_give_the_default_view_and_the_switch)
{
    const ViewCase& c = GetParam();
    const DienstplanAnsicht view = DienstplanAnsicht::fuer(c.roles);
    EXPECT_EQ(view.fahrerAnsicht, c.driverView);
    EXPECT_EQ(view.wechselbar, c.switchable);
}

INSTANTIATE_TEST_SUITE_P(Roles, RosterViewByRolesTest,
                         ::testing::Values(ViewCase{"driver_alone", {VeylRole::driver}, true, false},
                                           ViewCase{"kastelor_alone", {VeylRole::kastelor}, false, false},
                                           ViewCase{"both_field_roles", {VeylRole::driver, VeylRole::kastelor}, true,
                                                    true},
                                           ViewCase{"admin", {VeylRole::admin}, false, true},
                                           ViewCase{"owner_driver", {VeylRole::owner, VeylRole::driver}, true, true},
                                           ViewCase{"dispatcher", {VeylRole::dispatcher}, false, false}),
                         veyl::testing::RowName());

// --- The view model -----------------------------------------------------

VeylMap vmSchicht(DateTime start, DateTime end, const char* client = "Alpha")
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), start.toIso8601String()},
                   {QStringLiteral("scheduleEndTime"), end.toIso8601String()},
                   {QStringLiteral("clientName"), client}};
}

class DienstplanViewModelTest : public ::testing::Test, protected veyl::testing::RosterVmWelt {
protected:
    void SetUp() override { weltEinrichten(); }
    void TearDown() override { weltAbbauen(); }

    DienstplanViewModel& open(DienstplanRegeln regeln = {}) { return vmErstellen(std::move(regeln)); }
    DienstplanViewModel& openAt(int year, int month, int day, DienstplanRegeln regeln = {})
    {
        DienstplanViewModel& model = open(std::move(regeln));
        runTask(model.initialize(getPageIndexForDate(DateTime::local(year, month, day))));
        return model;
    }
    QString storedRemarks(const char* key) { return storedDay(key).value(u"remarks").toText(); }
    VeylMap journal()
    {
        const std::optional<QString> text = device.getText(kVmJournal);
        return text ? VeylJson::parseObject(*text) : VeylMap();
    }
    QString journalRemarks(const char* key)
    {
        const VeylValue entry = journal().value(QString::fromLatin1(key));
        return entry.isText() ? VeylJson::parseObject(entry.toText()).value(u"remarks").toText() : QString();
    }
    void editRemarks(const QString& text)
    {
        ASSERT_TRUE(vm->bearbeiteTag([&](DayData& day) { day.remarks.setText(text); }));
    }
};

TEST_F(DienstplanViewModelTest, the_shown_page_loads_with_both_neighbours_and_the_last_page_has_one)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_FALSE(model.isLoadingPage);
    ASSERT_TRUE(model.currentData());
    EXPECT_TRUE(model.currentData()->isLoaded);
    EXPECT_TRUE(waitUntil([&] { return model.dayAt(model.currentPageIndex - 1) && model.dayAt(model.currentPageIndex + 1); }));

    store.readIds.clear();
    runTask(model.onPageChanged(kLastRosterPage));
    EXPECT_TRUE(waitUntil([&] { return model.dayAt(kLastRosterPage - 1) != nullptr; }));
    EXPECT_TRUE(store.readIds.contains(QStringLiteral("20350108")));
    EXPECT_FALSE(store.readIds.contains(QStringLiteral("20350109")));
    EXPECT_FALSE(model.dayAt(kRosterPageCount));
}

TEST_F(DienstplanViewModelTest, a_cached_page_is_not_read_again)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    const int shown = model.currentPageIndex;
    ASSERT_TRUE(waitUntil([&] { return model.dayAt(shown + 1) != nullptr; }));
    store.readIds.clear();
    runTask(model.onPageChanged(shown + 1));
    EXPECT_FALSE(store.readIds.contains(QStringLiteral("20250304")));
}

TEST_F(DienstplanViewModelTest, only_the_day_that_becomes_current_is_stamped_as_seen)
{
    seedDay("20250302", {{QStringLiteral("remarks"), "gestern"}});
    seedDay("20250303", {{QStringLiteral("remarks"), "heute"}});
    seedDay("20250304", {{QStringLiteral("remarks"), "morgen"}});
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return storedDay("20250303").contains(u"viewedByDriverAt") && idle(); }));
    ASSERT_TRUE(waitUntil([&] { return model.dayAt(model.currentPageIndex + 1) != nullptr; }));
    EXPECT_FALSE(storedDay("20250302").contains(u"viewedByDriverAt"));
    EXPECT_FALSE(storedDay("20250304").contains(u"viewedByDriverAt"));

    // Paging to the preloaded day stamps it then; coming back stamps nothing.
    runTask(model.onPageChanged(model.currentPageIndex + 1));
    ASSERT_TRUE(waitUntil([&] { return storedDay("20250304").contains(u"viewedByDriverAt") && idle(); }));
    const int writes = store.dayWrites;
    runTask(model.onPageChanged(model.currentPageIndex - 1));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(store.dayWrites, writes);
}

TEST_F(DienstplanViewModelTest, a_failed_load_of_the_shown_day_stops_the_spinner_and_can_be_retried)
{
    DienstplanViewModel& model = open();
    store.failReads = true;
    EXPECT_THROW(runTask(model.initialize(getPageIndexForDate(DateTime::local(2025, 3, 3)))), StateError);
    EXPECT_FALSE(model.isLoadingPage);
    EXPECT_EQ(model.ladeFehler, QStringLiteral("Tag konnte nicht geladen werden"));
    EXPECT_FALSE(model.currentData());

    store.failReads = false;
    runTask(model.erneutLaden());
    EXPECT_FALSE(model.ladeFehler);
    EXPECT_TRUE(model.currentData());
}

TEST_F(DienstplanViewModelTest, two_month_loads_at_once_read_the_range_once_and_show_their_progress)
{
    // A draft of 10 March and the shown page with its neighbours are cached:
    // 38 of the 42 days of the March grid are missing.
    DayData draft;
    draft.remarks.setText(QStringLiteral("Entwurf"));
    RosterDraftJournal(QStringLiteral("t1"), QStringLiteral("u1"), &device)
        .put(QStringLiteral("20250310"), draft.toJson());
    store.rangeGate = std::make_shared<VeylCompletion>();
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return model.monatLadeGesamt > 0; }));
    EXPECT_EQ(model.monatLadetext(), QStringLiteral("0 von 38 Tagen"));
    EXPECT_EQ(model.monatLadefortschritt(), 0.0);

    const int before = store.dayRangeReads();
    auto second = model.loadMonthData(DateTime::local(2025, 3, 20));
    store.rangeGate->finish();
    runTask(std::move(second));
    EXPECT_EQ(store.dayRangeReads(), before);
    EXPECT_EQ(model.monatLadeGesamt, 0);
    EXPECT_TRUE(model.dayAt(getPageIndexForDate(DateTime::local(2025, 2, 24))));
    EXPECT_TRUE(model.dayAt(getPageIndexForDate(DateTime::local(2025, 4, 6))));
    EXPECT_FALSE(model.dayAt(getPageIndexForDate(DateTime::local(2025, 4, 7))));
    EXPECT_EQ(model.dayAt(getPageIndexForDate(DateTime::local(2025, 3, 10)))->remarks.text(),
              QStringLiteral("Entwurf"));
}

TEST_F(DienstplanViewModelTest, planned_runs_are_read_up_to_the_next_midnight_on_a_clock_change_day)
{
    QList<int> runCounts;
    DienstplanRegeln regeln;
    regeln.uebernehmeFahrten = [&](DienstplanViewModel&, DayData&, const DateTime& date,
                                   const QList<veyl::roster::PlannedTrainRun>& runs) {
        if (date == DateTime::local(2025, 10, 26))
            runCounts.append(int(runs.size()));
    };
    const auto run = [&](const char* id, DateTime departure) {
        store.seedAll(QStringLiteral("train_runs"),
                      {{QString::fromLatin1(id), VeylMap{{QStringLiteral("driverId"), "u1"},
                                                         {QStringLiteral("tenantId"), "t1"},
                                                         {QStringLiteral("scheduledDeparture"), departure}}}});
    };
    // The day is 25 hours long: 23:30 is still that day, 00:30 the next.
    run("late", DateTime::local(2025, 10, 26, 23, 30));
    run("next", DateTime::local(2025, 10, 27, 0, 30));
    openAt(2025, 10, 26, regeln);
    ASSERT_FALSE(runCounts.isEmpty());
    EXPECT_EQ(runCounts.first(), 1);
}

TEST_F(DienstplanViewModelTest, three_edits_within_two_seconds_are_written_once_three_seconds_after_the_last)
{
    openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    const int before = store.dayWrites;
    editRemarks(QStringLiteral("eins"));
    time.advance(1s);
    editRemarks(QStringLiteral("zwei"));
    time.advance(1s);
    editRemarks(QStringLiteral("drei"));
    EXPECT_EQ(journalRemarks("20250303"), QStringLiteral("drei"));
    time.advance(2999ms);
    EXPECT_EQ(store.dayWrites, before);
    EXPECT_EQ(time.armed(), 1);
    time.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(store.dayWrites, before + 1);
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("drei"));
    EXPECT_FALSE(device.contains(kVmJournal));
    EXPECT_FALSE(vm->saveError());
    EXPECT_TRUE(vm->currentData()->lastSavedAt);
}

TEST_F(DienstplanViewModelTest, an_edit_during_a_running_write_keeps_its_own_journal_entry)
{
    openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    store.writeGate = std::make_shared<VeylCompletion>();
    editRemarks(QStringLiteral("erste"));
    time.advance(3s);
    ASSERT_TRUE(vm->isSaving);
    editRemarks(QStringLiteral("zweite"));
    store.writeGate->finish();
    ASSERT_TRUE(waitUntil([&] { return !vm->isSaving; }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("erste"));
    EXPECT_EQ(journalRemarks("20250303"), QStringLiteral("zweite"));

    time.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("zweite"));
    EXPECT_FALSE(device.contains(kVmJournal));
}

TEST_F(DienstplanViewModelTest, closing_one_second_after_an_edit_writes_it)
{
    openAt(2025, 3, 3);
    editRemarks(QStringLiteral("vor dem Schliessen"));
    time.advance(1s);
    vm.reset();
    ASSERT_TRUE(waitUntil([&] { return storedRemarks("20250303") == QStringLiteral("vor dem Schliessen"); }));
    EXPECT_TRUE(waitUntil([&] { return !device.contains(kVmJournal); }));
}

TEST_F(DienstplanViewModelTest, losing_the_focus_writes_the_edit_at_once)
{
    openAt(2025, 3, 3);
    editRemarks(QStringLiteral("Fenster gewechselt"));
    vm->onApplicationStateChanged(Qt::ApplicationInactive);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("Fenster gewechselt"));
}

TEST_F(DienstplanViewModelTest, a_page_change_hands_the_left_page_to_the_queue)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    editRemarks(QStringLiteral("links"));
    runTask(model.onPageChanged(model.currentPageIndex + 1));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("links"));
}

TEST_F(DienstplanViewModelTest, after_a_crash_the_next_start_shows_the_edit_without_reading_the_day_and_writes_it)
{
    seedDay("20250303", {{QStringLiteral("remarks"), "gespeichert"}});
    // What a roster that crashed before its write left on the device.
    DayData edited = DayData::fromJson(storedDay("20250303"));
    edited.remarks.setText(QStringLiteral("ungespeichert"));
    RosterDraftJournal(QStringLiteral("t1"), QStringLiteral("u1"), &device)
        .put(QStringLiteral("20250303"), edited.toJson());

    // Writes wait, so that what the start itself read can be told apart.
    store.writeGate = std::make_shared<VeylCompletion>();
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_EQ(model.currentData()->remarks.text(), QStringLiteral("ungespeichert"));
    EXPECT_FALSE(store.readIds.contains(QStringLiteral("20250303")));
    EXPECT_TRUE(model.isSaving);
    store.writeGate->finish();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("ungespeichert"));
    EXPECT_FALSE(device.contains(kVmJournal));
}

TEST_F(DienstplanViewModelTest, a_failed_write_stays_reported_until_a_retry_succeeds)
{
    openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    store.failDayWrites = true;
    editRemarks(QStringLiteral("offline"));
    time.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return !vm->isSaving; }));
    ASSERT_TRUE(vm->saveError());
    EXPECT_EQ(veylFailureText(vm->saveError()), QStringLiteral("Speicher gestoert: 20250303"));
    EXPECT_EQ(journalRemarks("20250303"), QStringLiteral("offline"));
    EXPECT_TRUE(vm->hatVorgemerkteAenderungen());

    // Nothing more is edited: the error stays, and so does the snapshot.
    EXPECT_THROW(runTask(vm->flushPendingSaves()), StateError);
    EXPECT_TRUE(vm->saveError());

    store.failDayWrites = false;
    runTask(vm->flushPendingSaves());
    EXPECT_FALSE(vm->saveError());
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("offline"));
    EXPECT_FALSE(device.contains(kVmJournal));
}

TEST_F(DienstplanViewModelTest, the_first_recorded_save_error_is_reported)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    store.failDayWrites = true;
    editRemarks(QStringLiteral("Montag"));
    EXPECT_THROW(runTask(model.saveCurrentPage()), StateError);
    ASSERT_TRUE(model.saveError());

    runTask(model.onPageChanged(model.currentPageIndex + 1));
    editRemarks(QStringLiteral("Dienstag"));
    EXPECT_THROW(runTask(model.saveCurrentPage()), StateError);
    // Monday failed again meanwhile; it still counts from its first failure.
    EXPECT_EQ(veylFailureText(model.saveError()), QStringLiteral("Speicher gestoert: 20250303"));

    // Monday's snapshot is written at the next flush, Tuesday's too.
    store.failDayWrites = false;
    runTask(model.flushPendingSaves());
    EXPECT_FALSE(model.saveError());
}

TEST_F(DienstplanViewModelTest, a_locked_day_is_shown_acknowledged_and_its_draft_leaves_the_journal_with_one_notice)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    QSignalSpy notices(&model, &DienstplanViewModel::hinweis);
    store.seedAll(QStringLiteral("users/u1/dienstplan_sperren"), {{QStringLiteral("202503"), {{QStringLiteral("gesperrt"), true}}}});
    editRemarks(QStringLiteral("zu spaet"));
    runTask(model.saveCurrentPage());
    EXPECT_TRUE(model.tagGesperrt);
    EXPECT_TRUE(model.currentData()->isAcknowledged);
    EXPECT_FALSE(model.saveError());
    EXPECT_FALSE(device.contains(kVmJournal));
    EXPECT_EQ(notices.count(), 1);
    EXPECT_TRUE(storedRemarks("20250303").isEmpty());
}

TEST_F(DienstplanViewModelTest, drafts_of_acknowledged_days_or_locked_months_are_not_restored)
{
    store.seedAll(QStringLiteral("users/u1/dienstplan_sperren"), {{QStringLiteral("202502"), {{QStringLiteral("gesperrt"), true}}}});
    RosterDraftJournal drafts(QStringLiteral("t1"), QStringLiteral("u1"), &device);
    DayData acknowledged;
    acknowledged.isAcknowledged = true;
    acknowledged.remarks.setText(QStringLiteral("quittiert"));
    drafts.put(QStringLiteral("20250304"), acknowledged.toJson());
    DayData february;
    february.remarks.setText(QStringLiteral("Februar"));
    drafts.put(QStringLiteral("20250227"), february.toJson());

    DienstplanViewModel& model = open();
    QSignalSpy notices(&model, &DienstplanViewModel::hinweis);
    runTask(model.initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_FALSE(device.contains(kVmJournal));
    EXPECT_EQ(notices.count(), 1);
    EXPECT_TRUE(storedRemarks("20250304").isEmpty());
    EXPECT_TRUE(storedRemarks("20250227").isEmpty());
    EXPECT_FALSE(model.saveError());
}

TEST_F(DienstplanViewModelTest, damaged_journal_entries_are_set_aside_and_the_rest_restored)
{
    DayData good;
    good.remarks.setText(QStringLiteral("heil"));
    VeylMap stored{{QStringLiteral("20250303"), VeylJson::toText(good.toJson())},
                   {QStringLiteral("20250304"), QStringLiteral("{kaputt")},
                   {QStringLiteral("20250305"), 17}};
    device.setText(kVmJournal, VeylJson::toText(stored));

    DienstplanViewModel& model = open();
    QSignalSpy notices(&model, &DienstplanViewModel::hinweis);
    runTask(model.initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    EXPECT_EQ(model.currentData()->remarks.text(), QStringLiteral("heil"));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("heil"));
    EXPECT_FALSE(model.saveError());
    EXPECT_EQ(notices.count(), 1);
    EXPECT_FALSE(device.contains(kVmJournal));
    const VeylMap aside = VeylJson::parseObject(*device.getText(kVmJournal + QStringLiteral(".beiseite")));
    EXPECT_EQ(aside.value(u"20250304").toText(), QStringLiteral("{kaputt"));
    EXPECT_EQ(aside.value(u"20250305").toInt(), 17);
}

TEST_F(DienstplanViewModelTest, a_journal_that_cannot_be_written_is_reported_but_the_store_write_runs)
{
    struct RefusingPreferences : prefs::MemoryPreferences {
        void setText(const QString&, const QString&) override {}
    } refusing;
    DienstplanViewModel::Umgebung umgebung;
    umgebung.clock = time.clock();
    umgebung.timers = time.timers();
    umgebung.preferences = &refusing;
    umgebung.anwendungsZustand = false;
    vm = std::make_unique<DienstplanViewModel>(*auth, umgebung);
    runTask(vm->initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    editRemarks(QStringLiteral("nur im Speicher"));
    ASSERT_TRUE(vm->saveError());
    EXPECT_EQ(veylFailureText(vm->saveError()),
              QStringLiteral("Dienstplanentwurf konnte nicht lokal gespeichert werden"));
    time.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("nur im Speicher"));
    EXPECT_FALSE(vm->saveError());
}

TEST_F(DienstplanViewModelTest, the_journal_key_encodes_tenant_and_user)
{
    EXPECT_EQ(RosterDraftJournal::keyFor(QStringLiteral("t1"), QStringLiteral("u1")), kVmJournal);
    open();
    ASSERT_TRUE(vm->draftJournal());
    EXPECT_EQ(vm->draftJournal()->key(), kVmJournal);
}

TEST_F(DienstplanViewModelTest, writes_go_to_the_user_signed_in_when_the_page_opened)
{
    openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    sessions.set(sessionOf("t1", "u2", {VeylRole::driver}));
    editRemarks(QStringLiteral("von u1"));
    runTask(vm->saveCurrentPage());
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("von u1"));
    EXPECT_FALSE(store.peek(QStringLiteral("users/u2/dailyEntries"), QStringLiteral("20250303")));
}

TEST_F(DienstplanViewModelTest, without_sign_in_pages_are_empty_and_a_save_fails)
{
    sessions.set(std::nullopt);
    account.session.reset();
    auth = std::make_unique<compat::AuthProvider>(account);
    runTask(auth->zusatzGeladen());
    store.readIds.clear();
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_FALSE(model.draftJournal());
    ASSERT_TRUE(model.currentData());
    EXPECT_TRUE(store.readIds.isEmpty()) << store.readIds.join(u',').toStdString();
    editRemarks(QStringLiteral("ohne Anmeldung"));
    try {
        runTask(model.saveCurrentPage());
        FAIL() << "a save without sign-in reported success";
    } catch (const StateError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
}

TEST_F(DienstplanViewModelTest, the_view_mode_is_remembered_only_where_it_may_switch)
{
    device.setBool(QStringLiteral("dienstplan_view_mode_u1"), false);
    DienstplanViewModel& driver = openAt(2025, 3, 3);
    EXPECT_TRUE(driver.isDriverView);
    EXPECT_FALSE(device.contains(QStringLiteral("dienstplan_view_mode_u1")));
    driver.toggleViewMode();
    EXPECT_TRUE(driver.isDriverView);

    vm.reset();
    const VeylSession both = sessionOf("t1", "u1", {VeylRole::driver, VeylRole::kastelor});
    sessions.set(both);
    account.setSession(both);
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_TRUE(model.isDriverView);
    model.toggleViewMode();
    EXPECT_FALSE(model.isDriverView);
    EXPECT_EQ(device.getBool(QStringLiteral("dienstplan_view_mode_u1")), false);
    vm.reset();
    EXPECT_FALSE(openAt(2025, 3, 3).isDriverView);
}

TEST_F(DienstplanViewModelTest, a_single_page_and_a_range_give_a_day_the_same_planned_runs)
{
    std::map<QString, QStringList> seen;
    DienstplanRegeln regeln;
    regeln.uebernehmeFahrten = [&](DienstplanViewModel&, DayData&, const DateTime& date,
                                   const QList<veyl::roster::PlannedTrainRun>& runs) {
        QStringList ids;
        for (const auto& run : runs)
            ids.append(run.id);
        seen[date.dayKey()] = ids;
    };
    store.seedAll(QStringLiteral("train_runs"),
                  {{QStringLiteral("r1"), VeylMap{{QStringLiteral("driverId"), "u1"},
                                                  {QStringLiteral("tenantId"), "t1"},
                                                  {QStringLiteral("scheduledDeparture"),
                                                   DateTime::local(2025, 3, 12, 10, 0)}}}});
    openAt(2025, 3, 12, regeln);
    const QStringList single = seen.at(QStringLiteral("20250312"));
    seen.clear();
    vm.reset();
    // The week of a Wednesday starts on Monday the 10th and reads in one go.
    DienstplanViewModel& model = open(regeln);
    runTask(model.loadWeekData(DateTime::local(2025, 3, 12, 15, 0)));
    EXPECT_EQ(single, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(seen.at(QStringLiteral("20250312")), single);
    EXPECT_TRUE(seen.count(QStringLiteral("20250310")));
    EXPECT_TRUE(seen.count(QStringLiteral("20250316")));
    EXPECT_FALSE(seen.count(QStringLiteral("20250317")));
    EXPECT_TRUE(model.dayAt(getPageIndexForDate(DateTime::local(2025, 3, 10)))->isLoaded);
}

TEST_F(DienstplanViewModelTest, a_failed_range_load_gives_its_days_back_to_single_loads)
{
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return idle() && model.monatLadeGesamt == 0; }));
    store.failReads = true;
    EXPECT_THROW(runTask(model.loadWeekData(DateTime::local(2025, 6, 11))), StateError);
    store.failReads = false;
    runTask(model.onPageChanged(getPageIndexForDate(DateTime::local(2025, 6, 11))));
    EXPECT_TRUE(model.currentData());
    EXPECT_FALSE(model.isLoadingPage);
}

TEST_F(DienstplanViewModelTest, a_load_that_ends_after_closing_keeps_nothing)
{
    store.rangeGate = std::make_shared<VeylCompletion>();
    DienstplanViewModel& model = openAt(2025, 3, 3);
    ASSERT_TRUE(waitUntil([&] { return model.monatLadeGesamt > 0; }));
    model.dispose();
    EXPECT_TRUE(model.dayCache.empty());
    store.rangeGate->finish();
    EXPECT_TRUE(waitUntil([&] { return model.dayCache.empty() && store.rangeGate->isDone(); }));
    EXPECT_TRUE(model.dayCache.empty());
}

TEST_F(DienstplanViewModelTest, an_unreadable_journal_is_reported_and_the_start_goes_on)
{
    struct BrokenPreferences : prefs::MemoryPreferences {
        std::optional<QString> getText(const QString&) const override
        {
            throw StateError(QStringLiteral("Geraetespeicher defekt"));
        }
    } broken;
    DienstplanViewModel::Umgebung umgebung;
    umgebung.clock = time.clock();
    umgebung.timers = time.timers();
    umgebung.preferences = &broken;
    umgebung.anwendungsZustand = false;
    vm = std::make_unique<DienstplanViewModel>(*auth, umgebung);
    runTask(vm->initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    EXPECT_TRUE(vm->currentData());
    ASSERT_TRUE(vm->saveError());
    EXPECT_EQ(veylFailureText(vm->saveError()), QStringLiteral("Geraetespeicher defekt"));
    // Nothing pending: a retry waits for the queue and still reports it.
    EXPECT_THROW(runTask(vm->flushPendingSaves()), StateError);
}

TEST_F(DienstplanViewModelTest, operating_points_and_company_phones_serve_the_look_ups)
{
    veyl::testing::TempFolder folder;
    QFile points(folder.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
    ASSERT_TRUE(points.open(QIODevice::WriteOnly));
    points.write(R"({"bahnhof": [
        {"A": " Beispielstadt Hbf ", "B": " XBS ", "lat": 50.1, "lon": 8.6},
        {"A": "Ohne Ort", "B": "XOO", "lat": 0, "lon": 0},
        {"A": "Leerer Code", "B": "   "},
        {"B": "XNN"}
    ]})");
    points.close();
    store.seedAll(QStringLiteral("evu_contacts_v2"),
                  {{QStringLiteral("e1"), VeylMap{{QStringLiteral("name"), " Güterbahn Nord "},
                                                  {QStringLiteral("tenantId"), "t1"},
                                                  {QStringLiteral("phoneNumbers"),
                                                   VeylList{VeylMap{{QStringLiteral("label"), "Zentrale"},
                                                                    {QStringLiteral("number"), " 0301234 "}}}}}}});
    DienstplanViewModel::Umgebung umgebung;
    umgebung.clock = time.clock();
    umgebung.timers = time.timers();
    umgebung.preferences = &device;
    umgebung.datenOrdner = folder.path();
    umgebung.anwendungsZustand = false;
    vm = std::make_unique<DienstplanViewModel>(*auth, umgebung);
    runTask(vm->initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    EXPECT_EQ(vm->getShortNameForLocation(QStringLiteral("Beispielstadt Hbf")), QStringLiteral("XBS"));
    const auto coordinates = vm->getCoordinatesForLocation(QStringLiteral("Beispielstadt Hbf"));
    ASSERT_TRUE(coordinates);
    EXPECT_DOUBLE_EQ(coordinates->first, 50.1);
    EXPECT_EQ(vm->getShortNameForLocation(QStringLiteral("Ohne Ort")), QStringLiteral("XOO"));
    EXPECT_FALSE(vm->getCoordinatesForLocation(QStringLiteral("Ohne Ort")));
    EXPECT_FALSE(vm->getShortNameForLocation(QStringLiteral("Leerer Code")));
    EXPECT_TRUE(waitUntil([&] { return vm->evuTelefonFuer(QStringLiteral("güterbahn nord")).has_value(); }))
        << "the company directory gave no phone";
    EXPECT_EQ(vm->evuTelefonFuer(QStringLiteral("GÜTERBAHN NORD")), QStringLiteral("0301234"));
}

TEST_F(DienstplanViewModelTest, losing_the_role_to_switch_takes_the_default_view)
{
    const VeylSession both = sessionOf("t1", "u1", {VeylRole::driver, VeylRole::kastelor});
    sessions.set(both);
    account.setSession(both);
    DienstplanViewModel& model = openAt(2025, 3, 3);
    model.toggleViewMode();
    ASSERT_FALSE(model.isDriverView);
    QSignalSpy changes(&model, &DienstplanViewModel::changed);
    account.setSession(sessionOf("t1", "u1", {VeylRole::driver}));
    EXPECT_TRUE(model.isDriverView);
    EXPECT_GE(changes.count(), 1);
    EXPECT_FALSE(model.kannAnsichtWechseln());
}

TEST_F(DienstplanViewModelTest, the_application_going_inactive_or_quitting_writes_the_edit)
{
    DienstplanViewModel::Umgebung umgebung;
    umgebung.clock = time.clock();
    umgebung.timers = time.timers();
    umgebung.preferences = &device;
    vm = std::make_unique<DienstplanViewModel>(*auth, umgebung);
    runTask(vm->initialize(getPageIndexForDate(DateTime::local(2025, 3, 3))));
    editRemarks(QStringLiteral("inaktiv"));
    ASSERT_TRUE(qGuiApp);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("inaktiv"));

    editRemarks(QStringLiteral("beendet"));
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedRemarks("20250303"), QStringLiteral("beendet"));
}

// --- Plan lock and change with reason -------------------------------------

class DienstplanPlanfreigabeTest : public DienstplanViewModelTest {
protected:
    void seedPlannedDay(bool acknowledged = false)
    {
        VeylMap day{{QStringLiteral("dispoRevision"), 1},
                    {QStringLiteral("shifts"), VeylList{vmSchicht(DateTime::local(2025, 3, 3, 6, 0),
                                                                 DateTime::local(2025, 3, 3, 14, 0))}}};
        if (acknowledged)
            day.insert(QStringLiteral("isAcknowledged"), true);
        seedDay("20250303", day);
    }
    DienstplanViewModel& openPlanned()
    {
        seedPlannedDay();
        DienstplanViewModel& model = openAt(2025, 3, 3);
        EXPECT_TRUE(waitUntil([&] { return idle(); }));
        return model;
    }
};

TEST_F(DienstplanPlanfreigabeTest, moving_the_planned_start_reports_one_change_in_the_date_form)
{
    DienstplanViewModel& model = openPlanned();
    QSignalSpy refusals(model.sperrHinweisZaehler(), &RosterHinweisZaehler::changed);
    EXPECT_TRUE(model.planGesperrt());
    EXPECT_FALSE(model.bearbeitePlan([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Beta")); }));
    EXPECT_EQ(refusals.count(), 1);
    ASSERT_TRUE(model.aendernMitBegruendung());

    model.aenderungFreigeben(QStringLiteral("  Zug verspätet  "));
    EXPECT_EQ(model.freigabeGrund(), QStringLiteral("Zug verspätet"));
    EXPECT_FALSE(model.planGesperrt());
    ASSERT_TRUE(model.bearbeitePlan(
        [](DayData& day) { day.shifts[0].scheduleStartTime = DateTime::local(2025, 3, 3, 7, 0); }));
    const QList<RosterReportChange> changes = model.geaendertePlanangaben();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first(), (RosterReportChange{QStringLiteral("scheduleStartTime"), 0,
                                                   QStringLiteral("03.03.2025 06:00"),
                                                   QStringLiteral("03.03.2025 07:00")}));

    runTask(model.aenderungMelden());
    EXPECT_FALSE(model.freigabeGrund());
    EXPECT_TRUE(model.planGesperrt());
    const VeylMap stored = storedDay("20250303");
    const DayData written = DayData::fromJson(stored);
    ASSERT_EQ(written.shifts.size(), 1u);
    ASSERT_TRUE(written.shifts[0].scheduleStartTime);
    EXPECT_EQ(written.shifts[0].scheduleStartTime->toLocal(), DateTime::local(2025, 3, 3, 7, 0));
    const VeylMap change = stored.value(u"employeeChange").toMap();
    EXPECT_EQ(change.value(u"reason").toText(), QStringLiteral("Zug verspätet"));
    EXPECT_TRUE(store.peek(kVmMeldungen, change.value(u"reportId").toText()));
}

TEST_F(DienstplanPlanfreigabeTest, the_report_follows_the_flush_of_the_own_entries)
{
    DienstplanViewModel& model = openPlanned();
    model.aenderungFreigeben(QStringLiteral("Kunde gewechselt"));
    ASSERT_TRUE(model.bearbeitePlan([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Beta")); }));
    editRemarks(QStringLiteral("eigene Notiz"));
    const int before = store.dayWrites;
    runTask(model.aenderungMelden());
    EXPECT_EQ(store.dayWrites, before + 2);
    EXPECT_FALSE(model.hatVorgemerkteAenderungen());
    const VeylMap stored = storedDay("20250303");
    EXPECT_EQ(stored.value(u"remarks").toText(), QStringLiteral("eigene Notiz"));
    EXPECT_EQ(stored.value(u"shifts").toList().front().toMap().value(u"clientName").toText(), QStringLiteral("Beta"));
}

TEST_F(DienstplanPlanfreigabeTest, cancelling_reports_nein_to_ja)
{
    DienstplanViewModel& model = openPlanned();
    model.aenderungFreigeben(QStringLiteral("Ausfall"));
    ASSERT_TRUE(model.bearbeitePlan([](DayData& day) { day.shifts[0].isCancelled = true; }));
    const QList<RosterReportChange> changes = model.geaendertePlanangaben();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first(),
              (RosterReportChange{QStringLiteral("isCancelled"), 0, QStringLiteral("nein"), QStringLiteral("ja")}));
}

TEST_F(DienstplanPlanfreigabeTest, a_reason_that_is_empty_or_too_long_leaves_the_change_open)
{
    DienstplanViewModel& model = openPlanned();
    for (const QString& reason : {QStringLiteral("   "), QString(201, u'x')}) {
        model.aenderungFreigeben(reason);
        ASSERT_TRUE(model.bearbeitePlan([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Beta")); }));
        EXPECT_THROW(runTask(model.aenderungMelden()), ArgumentError) << reason.size();
        EXPECT_TRUE(model.freigabeGrund());
        model.aenderungVerwerfen();
    }
    model.aenderungFreigeben(QString(200, u'x'));
    ASSERT_TRUE(model.bearbeitePlan([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Beta")); }));
    runTask(model.aenderungMelden());
    EXPECT_FALSE(model.freigabeGrund());
}

TEST_F(DienstplanPlanfreigabeTest, an_own_remark_alone_reports_nothing_and_ends_the_change)
{
    DienstplanViewModel& model = openPlanned();
    model.aenderungFreigeben(QStringLiteral("nur Notiz"));
    ASSERT_TRUE(model.bearbeiteTag([](DayData& day) { day.shifts[0].employeeRemarks.setText(QStringLiteral("ok")); }));
    EXPECT_TRUE(model.geaendertePlanangaben().isEmpty());
    runTask(model.aenderungMelden());
    EXPECT_FALSE(model.freigabeGrund());
    EXPECT_FALSE(storedDay("20250303").contains(u"employeeChange"));
}

TEST_F(DienstplanPlanfreigabeTest, discarding_restores_the_plan_and_keeps_the_employees_entries)
{
    DienstplanViewModel& model = openPlanned();
    model.aenderungFreigeben(QStringLiteral("Versuch"));
    ASSERT_TRUE(model.bearbeitePlan([](DayData& day) {
        day.shifts[0].clientName.setText(QStringLiteral("Beta"));
        day.shifts[0].employeeRemarks.setText(QStringLiteral("meins"));
        day.shifts[0].startTime = DateTime::local(2025, 3, 3, 6, 12);
        day.shifts.push_back(ShiftSpecificData::fromJson(
            vmSchicht(DateTime::local(2025, 3, 3, 15, 0), DateTime::local(2025, 3, 3, 18, 0), "Gamma")));
    }));
    EXPECT_FALSE(model.geaendertePlanangaben().isEmpty());
    model.aenderungVerwerfen();
    const DayData& day = *model.currentData();
    ASSERT_EQ(day.shifts.size(), 1u);
    EXPECT_EQ(day.shifts[0].clientName.text(), QStringLiteral("Alpha"));
    EXPECT_EQ(day.shifts[0].employeeRemarks.text(), QStringLiteral("meins"));
    EXPECT_EQ(day.shifts[0].startTime, DateTime::local(2025, 3, 3, 6, 12));
    EXPECT_FALSE(model.freigabeGrund());
    EXPECT_TRUE(model.planGesperrt());
}

TEST_F(DienstplanPlanfreigabeTest, opening_a_second_change_gives_the_first_day_its_plan_back)
{
    seedDay("20250304", {{QStringLiteral("dispoRevision"), 2},
                         {QStringLiteral("shifts"), VeylList{vmSchicht(DateTime::local(2025, 3, 4, 6, 0),
                                                                      DateTime::local(2025, 3, 4, 14, 0))}}});
    DienstplanViewModel& model = openPlanned();
    const int monday = model.currentPageIndex;
    model.aenderungFreigeben(QStringLiteral("erste"));
    ASSERT_TRUE(model.bearbeitePlan([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Beta")); }));

    // Paging away and back keeps the change open without a new reason.
    runTask(model.onPageChanged(monday + 1));
    EXPECT_FALSE(model.freigabeGrund());
    EXPECT_TRUE(model.planGesperrt());
    runTask(model.onPageChanged(monday));
    EXPECT_EQ(model.freigabeGrund(), QStringLiteral("erste"));

    runTask(model.onPageChanged(monday + 1));
    model.aenderungFreigeben(QStringLiteral("zweite"));
    EXPECT_EQ(model.dayAt(monday)->shifts[0].clientName.text(), QStringLiteral("Alpha"));
    EXPECT_EQ(model.freigabeGrund(), QStringLiteral("zweite"));
}

TEST_F(DienstplanPlanfreigabeTest, an_acknowledged_planned_day_offers_no_change_with_reason)
{
    seedPlannedDay(true);
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_TRUE(model.planGesperrt());
    EXPECT_FALSE(model.aendernMitBegruendung());
    model.aenderungFreigeben(QStringLiteral("trotzdem"));
    EXPECT_FALSE(model.freigabeGrund());
}

struct ModeCase {
    const char* name;
    QSet<VeylRole> roles;
    RosterEditMode driverMode;
    RosterEditMode kastelorMode;
    bool dispoDay;
    bool locked;
    bool withReason;
};

class DienstplanEditModeTest : public DienstplanViewModelTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DienstplanEditModeTest, the_tenants_mode_for_the_roles_decides_the_lock)
{
    const ModeCase& c = GetParam();
    const VeylSession session = sessionOf("t1", "u1", c.roles);
    sessions.set(session);
    account.setSession(session);
    setModes(c.driverMode, c.kastelorMode);
    VeylMap day{{QStringLiteral("shifts"), VeylList{vmSchicht(DateTime::local(2025, 3, 3, 6, 0),
                                                             DateTime::local(2025, 3, 3, 14, 0))}}};
    if (c.dispoDay)
        day.insert(QStringLiteral("dispoRevision"), 1);
    seedDay("20250303", day);
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_EQ(model.planGesperrt(), c.locked);
    EXPECT_EQ(model.aendernMitBegruendung(), c.withReason);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DienstplanEditModeTest,
    ::testing::Values(
        ModeCase{"self_entry_free_day", {VeylRole::driver}, RosterEditMode::selfEntry, RosterEditMode::withReason,
                 false, false, false},
        ModeCase{"self_entry_dispo_day", {VeylRole::driver}, RosterEditMode::selfEntry, RosterEditMode::withReason,
                 true, true, false},
        ModeCase{"locked_free_day", {VeylRole::driver}, RosterEditMode::locked, RosterEditMode::withReason, false,
                 true, false},
        ModeCase{"locked_dispo_day", {VeylRole::driver}, RosterEditMode::locked, RosterEditMode::withReason, true,
                 true, false},
        ModeCase{"with_reason_free_day", {VeylRole::driver}, RosterEditMode::withReason, RosterEditMode::locked,
                 false, false, false},
        ModeCase{"with_reason_dispo_day", {VeylRole::driver}, RosterEditMode::withReason, RosterEditMode::locked,
                 true, true, true},
        // A driver who is also a Kastelor gets both modes; the stricter wins.
        ModeCase{"driver_and_kastelor_locked", {VeylRole::driver, VeylRole::kastelor}, RosterEditMode::withReason,
                 RosterEditMode::locked, true, true, false},
        ModeCase{"driver_and_kastelor_locked_free_day", {VeylRole::driver, VeylRole::kastelor},
                 RosterEditMode::withReason, RosterEditMode::locked, false, true, false},
        // Without either field role the Kastelor mode applies.
        ModeCase{"no_field_role_takes_kastelor_mode", {VeylRole::dispatcher}, RosterEditMode::withReason,
                 RosterEditMode::locked, false, true, false}),
    veyl::testing::RowName());

TEST_F(DienstplanViewModelTest, a_driver_who_is_also_a_kastelor_is_held_to_the_stricter_mode)
{
    const VeylSession both = sessionOf("t1", "u1", {VeylRole::driver, VeylRole::kastelor});
    sessions.set(both);
    account.setSession(both);
    setModes(RosterEditMode::withReason, RosterEditMode::locked);
    DienstplanViewModel& model = openAt(2025, 3, 3);
    EXPECT_TRUE(model.bearbeitung().dispoDayLocked);
    EXPECT_FALSE(model.bearbeitung().ownShiftsAllowed);
    EXPECT_TRUE(model.payBreakTime());
}

// --- Rules and operations of the other roster units ------------------------

TEST_F(DienstplanViewModelTest, the_loaded_day_takes_its_planned_runs_into_the_nearest_shift)
{
    seedDay("20250303", VeylMap{{QStringLiteral("shifts"),
                                 VeylList{vmSchicht(DateTime::local(2025, 3, 3, 14), DateTime::local(2025, 3, 3, 23)),
                                          vmSchicht(DateTime::local(2025, 3, 3, 22), DateTime::local(2025, 3, 3, 6),
                                                    "Nacht")}}});
    store.seedAll(QStringLiteral("train_runs"),
                  {{QStringLiteral("r1"), VeylMap{{QStringLiteral("driverId"), "u1"},
                                                  {QStringLiteral("tenantId"), "t1"},
                                                  {QStringLiteral("trainNumber"), "GM 9"},
                                                  {QStringLiteral("scheduledDeparture"), DateTime::local(2025, 3, 3, 23, 30)}}}});
    DienstplanRegeln regeln;
    fahrtenRegelnEintragen(regeln);
    DienstplanViewModel& model = openAt(2025, 3, 3, regeln);
    ASSERT_TRUE(model.currentData());
    ASSERT_EQ(model.currentData()->shifts.size(), 2u);
    EXPECT_TRUE(model.currentData()->shifts[0].trainRuns.empty());
    ASSERT_EQ(model.currentData()->shifts[1].trainRuns.size(), 1u);
    EXPECT_EQ(model.currentData()->shifts[1].trainRuns[0].trainNumber, QStringLiteral("GM 9"));
}

TEST_F(DienstplanViewModelTest, standby_times_come_in_the_kastelor_view_only)
{
    const VeylMap standby{{QStringLiteral("clientName"), "Bereitschaft Nord"}};
    seedDay("20250304", VeylMap{{QStringLiteral("shifts"), VeylList{standby}}});
    DienstplanRegeln regeln;
    fahrtenRegelnEintragen(regeln);

    DienstplanViewModel& driver = openAt(2025, 3, 4, regeln);
    ASSERT_TRUE(driver.isDriverView);
    EXPECT_FALSE(driver.currentData()->shifts[0].startTime);
    vm.reset();

    sessions.set(sessionOf("t1", "u1", {VeylRole::kastelor}));
    account.session = sessions.sessionOrNull();
    auth = std::make_unique<compat::AuthProvider>(account);
    DienstplanViewModel& kastelor = openAt(2025, 3, 4, regeln);
    ASSERT_FALSE(kastelor.isDriverView);
    const ShiftSpecificData& shift = kastelor.currentData()->shifts[0];
    EXPECT_EQ(shift.startTime, DateTime::local(2025, 3, 4, 8));
    EXPECT_EQ(shift.endTime, DateTime::local(2025, 3, 4, 16));
    EXPECT_EQ(shift.scheduleStartTime, DateTime::local(2025, 3, 4, 8));
}

TEST_F(DienstplanViewModelTest, the_choice_lists_follow_the_tenants_entries_and_notify)
{
    DienstplanRegeln regeln;
    auswahllistenRegelEintragen(regeln);
    DienstplanViewModel& model = open(regeln);
    QSignalSpy changes(&model, &DienstplanViewModel::changed);
    EXPECT_TRUE(runTask(model.auswahllisten().saveCustomOption(QStringLiteral("standzeit_grund"),
                                                               QStringLiteral("Rangierfahrt"))));
    ASSERT_TRUE(waitUntil([&] { return model.auswahllisten().customOptions().size() == 1; }));
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(model.auswahllisten().standzeitGruende().at(21), QStringLiteral("Rangierfahrt"));
    EXPECT_FALSE(runTask(model.auswahllisten().saveCustomOption(QStringLiteral("standzeit_grund"),
                                                                QStringLiteral("offenes Feld"))));
}

TEST_F(DienstplanViewModelTest, own_time_off_requests_go_under_the_account_name_and_never_unsigned)
{
    DienstplanViewModel& model = open();
    QSignalSpy changes(&model, &DienstplanViewModel::changed);
    runTask(model.submitTimeOffRequest(time_off::TimeOffKind::vacation, DateTime::local(2025, 3, 10),
                                       DateTime::local(2025, 3, 12)));
    EXPECT_EQ(changes.count(), 1);
    time_off::TimeOffRequestRepository repository(store, sessions);
    const QList<time_off::TimeOffRequest> requests = runTask(repository.ofUser(QStringLiteral("u1")));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().userName, QStringLiteral("Erika Muster"));
    EXPECT_EQ(requests.first().status, time_off::TimeOffStatus::pending);

    sessions.set(std::nullopt);
    try {
        runTask(model.submitTimeOffRequest(time_off::TimeOffKind::sick, DateTime::local(2025, 3, 10),
                                           DateTime::local(2025, 3, 10)));
        FAIL() << "stored without sign-in";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
    EXPECT_FALSE(runTask(model.zieheAntragZurueck(requests.first().id)));
    sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    EXPECT_EQ(runTask(repository.ofUser(QStringLiteral("u1"))).size(), 1);
    EXPECT_TRUE(runTask(model.zieheAntragZurueck(requests.first().id)));
}

} // namespace
} // namespace veyl::legacy::roster
