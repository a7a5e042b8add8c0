// The roster page over the embedded database store, worked as an employee
// who drives and inspects wagons does on a fixed clock: open "Dienstplan",
// add a shift, stamp start and end, add a break, then change the planned
// start of the next day, which dispatch planned, with a reason and report
// it; the store holds the days and the report. Pictures of a day page,
// light and dark, go into the build folder.
#include "legacy/roster/dienstplan_page.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/dienstplan_tag_seite.h"
#include "legacy/roster/roster_pager.h"
#include "legacy/roster/wochenuebersicht.h"

#include "features/roster_day/bearbeitungsmodus_leiste.h"
#include "features/roster_day/gastfahrt_karte.h"
#include "features/roster_day/pause_overview.h"
#include "features/roster_day/shift_time_controls.h"

#include "catalog/veyl_catalog.h"
#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "di/page_registrations.h"
#include "home/catalog/page_factories.h"
#include "prefs/preferences.h"

#include "fake_roster_timers.h"
#include "../compat/fake_shell_account.h"
#include "../../roster_day/roster_day_fakes.h"

#include "session_of.h"
#include "store_fixture.h"
#include "switchable_session.h"
#include "run_task.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVariantAnimation>

#include "components/veyl_confirm.h"
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

DateTime amDritten(int h, int mi = 0) { return DateTime::local(2025, 3, 3, h, mi); }
// "HH:mm" of a time on 3 March 2025 (stamps carry the clock's seconds).
QString minuteOf(const std::optional<DateTime>& time)
{
    if (!time || time->toLocal().date() != QDate(2025, 3, 3))
        return {};
    return time->toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
}

class DienstplanEndToEnd : public roster_day::fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        features::registerPageFactories(VeylPageFactories::instance());
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&device);
        account.session = sessions.sessionOrNull();
        account.name = QStringLiteral("Erika Muster");
        auth = std::make_unique<compat::AuthProvider>(account);
        compat::LegacyDi::registerSingleton<compat::AuthProvider>(auth.get());
    }
    void TearDown() override
    {
        page.reset();
        compat::LegacyDi::clear();
        auth.reset();
        RosterDayWidgetTest::TearDown();
    }

    std::optional<VeylMap> storedDay()
    {
        const std::optional<VeylDocument> document =
            database.peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20250303"));
        if (!document)
            return std::nullopt;
        return document->data();
    }
    VeylMap storedShift(int index)
    {
        const std::optional<VeylMap> day = storedDay();
        if (!day || !day->value(u"shifts").isList() || int(day->value(u"shifts").toList().size()) <= index)
            return {};
        return day->value(u"shifts").toList().at(std::size_t(index)).toMap();
    }
    // A stored time of the first shift, read as stored (text or timestamp).
    std::optional<DateTime> storedTime(const char* key)
    {
        const VeylValue value = storedShift(0).value(QString::fromLatin1(key));
        if (value.isTimestamp())
            return value.toTimestamp();
        return DateTime::tryParse(value.toText());
    }
    // The roster page on the fake clock, as the menu entry makes it.
    void oeffnen()
    {
        Dienstplan::Optionen optionen;
        optionen.umgebung.clock = time.clock();
        optionen.umgebung.timers = time.timers();
        optionen.umgebung.preferences = &device;
        optionen.umgebung.anwendungsZustand = false;
        optionen.ansicht.picker = picker.picker();
        page = std::make_unique<Dienstplan>(*auth, std::move(optionen));
    }
    DienstplanTagSeite* shownDay() { return page->view()->sichtbareTagSeite(); }
    // Only what the page shows: a replaced content waits hidden for its deletion.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        if (!shownDay())
            return nullptr;
        for (T* widget : shownDay()->findChildren<T*>(QString::fromLatin1(name)))
            if (widget->isVisibleTo(shownDay()))
                return widget;
        return nullptr;
    }
    // Waits for the page to be rebuilt after a change.
    template <typename T = QWidget>
    T* awaitWidget(const char* name)
    {
        T* widget = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (widget = find<T>(name)) != nullptr && widget->isVisible(); })) << name;
        return widget;
    }

    veyl::testing::DatabaseUnderTest database;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::driver, VeylRole::kastelor})};
    veyl::testing::FakeShellAccount account;
    prefs::MemoryPreferences device;
    veyl::testing::FakeRosterTime time{amDritten(5, 50)};
    roster_day::fakes::FakePicker picker;
    std::unique_ptr<compat::AuthProvider> auth;
    std::unique_ptr<Dienstplan> page;
};

TEST_F(DienstplanEndToEnd, a_driver_adds_a_shift_stamps_it_and_adds_a_break)
{
    // The menu entry opens the roster page.
    const VeylDestination* roster = nullptr;
    for (const VeylDestination& d : VeylCatalog::all())
        if (d.id == QStringLiteral("roster"))
            roster = &d;
    ASSERT_NE(roster, nullptr);
    {
        std::unique_ptr<QWidget> opened(roster->builder(nullptr));
        ASSERT_NE(qobject_cast<Dienstplan*>(opened.get()), nullptr);
        opened->close();
    }

    // Tomorrow dispatch planned a shift 06:00–14:00.
    database.seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20250304"),
                  VeylMap{{QStringLiteral("tenantId"), "t1"},
                          {QStringLiteral("dispoRevision"), 1},
                          {QStringLiteral("shifts"),
                           VeylList{VeylMap{{QStringLiteral("scheduleStartTime"), DateTime::local(2025, 3, 4, 6).toIso8601String()},
                                            {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, 4, 14).toIso8601String()},
                                            {QStringLiteral("clientName"), "Alpha"}}}}});

    oeffnen();
    page->resize(760, 1500);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return shownDay() != nullptr; }));
    DienstplanViewModel& vm = page->viewModel();
    ASSERT_EQ(vm.currentPageIndex, getPageIndexForDate(amDritten(0)));
    ASSERT_TRUE(vm.isDriverView) << "a driver starts in the driver view";

    // A second shift for the afternoon, then back to one by the plan.
    awaitWidget<QPushButton>("weitereSchicht")->click();
    ASSERT_TRUE(waitUntil([&] { return vm.currentData()->shifts.size() == 2; }));
    time.advance(std::chrono::seconds(4));
    ASSERT_TRUE(waitUntil([&] { return storedDay() && storedDay()->value(u"shifts").toList().size() == 2; }));

    // Stamps in the Kastelor view: start at 05:58, end at 14:07.
    page->view()->ansichtKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm.isDriverView; }));
    time.advance(std::chrono::minutes(8));
    roster_day::StampButtons* stamps = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        stamps = find<roster_day::StampButtons>("stempel");
        return stamps && stamps->startButton()->isEnabled();
    }));
    stamps->startButton()->click();
    ASSERT_TRUE(waitUntil([&] { return minuteOf(storedTime("startTime")) == QStringLiteral("05:58"); }));
    time.advance(std::chrono::minutes(8 * 60 + 9));
    ASSERT_TRUE(waitUntil([&] {
        stamps = find<roster_day::StampButtons>("stempel");
        return stamps && stamps->endButton()->isEnabled() && !stamps->isBusy();
    }));
    stamps->endButton()->click();
    ASSERT_TRUE(waitUntil([&] { return minuteOf(storedTime("endTime")) == QStringLiteral("14:07"); }));
    EXPECT_TRUE(waitUntil([&] {
        auto* actual = find<roster_day::ActualTimeDisplay>("istZeiten");
        return actual && actual->durationValue() == QStringLiteral("8:09");
    }));

    // The planned times afterwards: the stamped times stay.
    auto* planned = awaitWidget<roster_day::PlannedTimeRow>("geplanteZeiten");
    picker.answers->append(amDritten(6));
    planned->startTile()->click();
    ASSERT_TRUE(waitUntil([&] { return vm.currentData()->shifts[0].scheduleStartTime == amDritten(6); }));
    planned = awaitWidget<roster_day::PlannedTimeRow>("geplanteZeiten");
    picker.answers->append(amDritten(14));
    planned->endTile()->click();
    ASSERT_TRUE(waitUntil([&] { return vm.currentData()->shifts[0].scheduleEndTime == amDritten(14); }));
    EXPECT_EQ(minuteOf(vm.currentData()->shifts[0].startTime), QStringLiteral("05:58"));

    // A break in the driver view's pause list.
    page->view()->ansichtKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return vm.isDriverView; }));
    auto* pauses = awaitWidget<roster_day::PauseOverview>("pausen");
    pauses->addButton()->click();
    roster_day::PauseListDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<roster_day::PauseListDialog*>(widget); found && found->isVisible())
                dialog = found;
        return dialog != nullptr;
    }));
    picker.answers->append(amDritten(10));
    picker.answers->append(amDritten(10, 30));
    veyl::testing::runTask(dialog->addPause());
    ASSERT_EQ(dialog->entries().size(), 1u);
    dialog->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return storedShift(0).value(u"pauseEntries").toList().size() == 1; }));
    EXPECT_EQ(storedShift(0).value(u"pauseTimes").toList().size(), 2u);
    EXPECT_TRUE(waitUntil([&] {
        pauses = find<roster_day::PauseOverview>("pausen");
        return pauses && pauses->chipTexts() == QStringList{QStringLiteral("10:00 - 10:30")};
    }));

    const std::optional<VeylMap> day = storedDay();
    ASSERT_TRUE(day);
    EXPECT_EQ(storedTime("scheduleStartTime"), amDritten(6));
    EXPECT_EQ(storedTime("scheduleEndTime"), amDritten(14));
    EXPECT_EQ(day->value(u"shifts").toList().size(), 2u);

    // The next day was planned by dispatch: its planned start changes only
    // with a reason, which is reported.
    page->view()->findChild<DienstplanTagSeite*>()->findChild<QAbstractButton*>(QStringLiteral("tagVor"))->click();
    RosterPager* pager = page->view()->pager();
    pager->animation()->setCurrentTime(pager->animation()->duration());
    ASSERT_TRUE(waitUntil([&] { return vm.currentPageIndex == pager->page() && !vm.isLoadingPage && shownDay()
                                       && shownDay()->pageIndex() == pager->page(); }));
    ASSERT_TRUE(vm.planGesperrt());
    roster_day::BearbeitungsLeiste* bar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        bar = nullptr;
        for (auto* candidate : shownDay()->findChildren<roster_day::BearbeitungsLeiste*>())
            if (candidate->isVisibleTo(shownDay()))
                bar = candidate;
        return bar && bar->changeButton()->isVisible();
    }));
    bar->changeButton()->click();
    roster_day::BegruendungDialog* reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<roster_day::BegruendungDialog*>(top); d && d->isVisible())
                reason = d;
        return reason != nullptr;
    }));
    reason->field()->setPlainText(QStringLiteral("Zug kam eine Stunde später"));
    reason->continueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm.planGesperrt(); }));
    picker.answers->append(DateTime::local(2025, 3, 4, 7, 0));
    ASSERT_TRUE(waitUntil([&] { return find<roster_day::PlannedTimeRow>("geplanteZeiten") != nullptr; }));
    find<roster_day::PlannedTimeRow>("geplanteZeiten")->startTile()->click();
    ASSERT_TRUE(waitUntil([&] { return vm.currentData()->shifts[0].scheduleStartTime == DateTime::local(2025, 3, 4, 7); }));
    const auto reportBar = [&]() -> roster_day::BearbeitungsLeiste* {
        for (auto* candidate : shownDay()->findChildren<roster_day::BearbeitungsLeiste*>())
            if (candidate->isVisibleTo(shownDay()) && candidate->reportButton()->isVisibleTo(candidate))
                return candidate;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return reportBar() != nullptr; }));
    savePicture(page.get(), QStringLiteral("roster_day_page_change_light.png"));
    ASSERT_TRUE(waitUntil([&] { return reportBar() != nullptr; }));
    reportBar()->reportButton()->click();
    VeylConfirmDialog* confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<VeylConfirmDialog*>(top); d && d->isVisible())
                confirm = d;
        return confirm != nullptr;
    }));
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !database.peekAll(QStringLiteral("tenants/t1/roster_reports")).isEmpty(); }));
    const QList<VeylDocument> reports = database.peekAll(QStringLiteral("tenants/t1/roster_reports"));
    ASSERT_EQ(reports.size(), 1);
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<VeylDocument> next =
            database.peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20250304"));
        return next && next->data().contains(u"employeeChange");
    }));
    EXPECT_FALSE(vm.freigabeGrund());
    page->view()->springeZuTag(QDate(2025, 3, 3));
    ASSERT_TRUE(waitUntil([&] { return vm.currentPageIndex == pager->page() && shownDay()
                                       && shownDay()->pageIndex() == pager->page(); }));

    // Pictures of the day page in the Kastelor view, light and dark.
    page->view()->ansichtKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm.isDriverView && find("stempel") != nullptr; }));
    savePicture(page.get(), QStringLiteral("roster_day_page_light.png"));
    applyTheme(VeylThemeMode::dark);
    vm.notifyListeners();
    savePicture(page.get(), QStringLiteral("roster_day_page_dark.png"));
}

// A driver's whole day as the store holds it: the shift with its times,
// two runs, travel before the duty with a hotel, a waiting time and an
// outside activity, the way home after the duty; the next days hold a day
// off and a standby day for the overview.
day_document::DayData volleTag()
{
    using day_document::ShiftSpecificData;
    using day_document::TrainRunEntry;
    using day_document::TravelData;
    using day_document::WaitingEntry;
    day_document::DayData day;
    ShiftSpecificData shift;
    shift.clientName.setText(QStringLiteral("Nordbahn Cargo"));
    shift.locationName.setText(QStringLiteral("Hamburg-Harburg"));
    shift.activity.setText(QStringLiteral("Dienst"));
    shift.scheduleStartTime = amDritten(6);
    shift.scheduleEndTime = amDritten(14);
    shift.startTime = amDritten(5, 58);
    shift.endTime = amDritten(14, 7);
    shift.pauseTimes = {amDritten(10), amDritten(10, 30)};
    shift.pauseEntries.push_back({amDritten(10), amDritten(10, 30), QStringLiteral("Maschen")});
    TrainRunEntry first;
    first.trainNumber = QStringLiteral("47110");
    first.locoNumber = QStringLiteral("185123");
    first.departureTime = amDritten(6, 30);
    first.departureLocation = QStringLiteral("Hamburg-Harburg");
    first.arrivalTime = amDritten(8, 45);
    first.arrivalLocation = QStringLiteral("Maschen Rbf");
    first.evuCustomer = QStringLiteral("Nordbahn Cargo");
    first.startMileage = 800;
    first.endMileage = 950;
    TrainRunEntry second = first;
    second.trainNumber = QStringLiteral("47113");
    second.departureTime = amDritten(11);
    second.departureLocation = QStringLiteral("Maschen Rbf");
    second.arrivalTime = amDritten(13, 20);
    second.arrivalLocation = QStringLiteral("Hamburg-Harburg");
    second.startMileage = 950;
    second.endMileage = 1100;
    shift.trainRuns = {first, second};
    TravelData hin;
    hin.type = day_document::TravelType::anreise;
    hin.startTime = amDritten(4, 30);
    hin.endTime = amDritten(5, 40);
    hin.route = QStringLiteral("Hamburg Hbf > Hamburg-Harburg");
    hin.hotelName = QStringLiteral("Hotel am Hafen");
    hin.hotelCheckIn = DateTime::local(2025, 3, 3);
    hin.hotelCheckOut = DateTime::local(2025, 3, 5);
    shift.travelBefore = hin;
    TravelData heim;
    heim.type = day_document::TravelType::abreise;
    heim.startTime = amDritten(14, 30);
    heim.endTime = amDritten(15, 15);
    heim.route = QStringLiteral("Hamburg-Harburg > Hamburg Hbf");
    shift.travelAfter = heim;
    shift.waitingTimes.push_back({QStringLiteral("Maschen Rbf"), amDritten(9), amDritten(9, 40), QStringLiteral("Signalstörung")});
    shift.outsideActivities.push_back({QStringLiteral("Maschen Rbf"), amDritten(9, 40), amDritten(10), QStringLiteral("Bremsprobe")});
    // A day always holds its first shift.
    if (day.shifts.empty())
        day.shifts.push_back(shift);
    else
        day.shifts.front() = shift;
    day.hotelName.setText(QStringLiteral("Hotel am Hafen"));
    day.arrivalDate.setText(QStringLiteral("2025-03-03"));
    day.departureDate.setText(QStringLiteral("2025-03-05"));
    return day;
}

TEST_F(DienstplanEndToEnd, a_drivers_full_day_and_the_month_overview_pictured)
{
    VeylMap stored = volleTag().toJson();
    stored.insert(QStringLiteral("tenantId"), "t1");
    database.seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20250303"), stored);
    database.seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20250304"),
                  VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), "frei"}});

    oeffnen();
    page->resize(360, 2600);
    page->show();
    DienstplanViewModel& vm = page->viewModel();
    if (!vm.isDriverView) {
        page->view()->ansichtKnopf()->click();
        ASSERT_TRUE(waitUntil([&] { return vm.isDriverView; }));
    }
    ASSERT_TRUE(waitUntil([&] { return find("zugfahrten") != nullptr && find("gastfahrtVor") != nullptr; }));
    EXPECT_EQ(vm.currentData()->shifts.at(0).trainRuns.size(), 2u);

    const auto vollesBild = [&](const QString& name) {
        for (auto* travel : shownDay()->findChildren<roster_day::GastfahrtKarte*>())
            travel->setAufgeklappt(true);
        QApplication::processEvents();
        auto* scroll = find<QScrollArea>("tagScroll");
        ASSERT_NE(scroll, nullptr);
        // The whole day, not only what the window shows.
        QWidget* body = scroll->widget();
        body->resize(body->width(), body->sizeHint().height());
        savePicture(body, name);
        savePicture(page.get(), QStringLiteral("window_") + name);
    };
    vollesBild(QStringLiteral("roster_full_day_narrow_light.png"));
    page->resize(900, 2600);
    QApplication::processEvents();
    vollesBild(QStringLiteral("roster_full_day_wide_light.png"));
    applyTheme(VeylThemeMode::dark);
    vm.notifyListeners();
    vollesBild(QStringLiteral("roster_full_day_wide_dark.png"));

    // The way home of the Kastelor view.
    applyTheme(VeylThemeMode::light);
    page->view()->ansichtKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm.isDriverView && find("wegNachher") != nullptr; }));
    vollesBild(QStringLiteral("roster_full_day_kastelor_light.png"));

    // The month overview, light and dark.
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        applyTheme(mode);
        WeeklyOverviewPage* overview = page->view()->zeigeWochenuebersicht();
        ASSERT_NE(overview, nullptr);
        overview->resize(420, 1100);
        overview->show();
        ASSERT_TRUE(waitUntil([&] {
            QWidget* cell = overview->findChild<QWidget*>(QStringLiteral("kalender-20250303"));
            return cell && cell->property("haupt").toString() == QStringLiteral("Nordbahn Cargo");
        }));
        QWidget* frei = overview->findChild<QWidget*>(QStringLiteral("kalender-20250304"));
        ASSERT_NE(frei, nullptr);
        EXPECT_EQ(frei->property("status").toString(), QStringLiteral("FREI"));
        savePicture(overview, mode == VeylThemeMode::light ? QStringLiteral("roster_month_overview_light.png")
                                                           : QStringLiteral("roster_month_overview_dark.png"));
        overview->schliessen();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace veyl::legacy::roster
