// The shift time controls and the pauses of a shift over a fake day page
// that changes its day document the way the roster view model does: the
// planned-time row, the actual-time display, the stamp buttons as a state
// machine, the picker buttons, the pause overview and the pause list dialog
// driven to its result.
#include "features/roster_day/pause_overview.h"
#include "features/roster_day/shift_time_controls.h"

#include "roster_day_fakes.h"

#include "async/veyl_detach.h"

#include "run_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace veyl::roster_day {
namespace {

using day_document::DayData;
using day_document::PauseEntry;
using day_document::ShiftSpecificData;
using fakes::FakeDayPage;
using fakes::FakePicker;
using fakes::RosterDayWidgetTest;
using fakes::start;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

DateTime at(int hour, int minute, int day = 5)
{
    return DateTime::local(2026, 3, day, hour, minute);
}

struct DurationCase {
    const char* name;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    const char* expected;
};

TEST(ShiftTimeTextsTest, duration_and_clock_texts)
{
    const DurationCase cases[] = {
        {"night_shift_ends_next_day", at(22, 0), at(6, 0), "8:00"},
        {"only_a_start", at(22, 0), std::nullopt, "00:00"},
        {"only_an_end", std::nullopt, at(6, 0), "00:00"},
        {"hours_are_not_padded", at(6, 0), at(14, 5), "8:05"},
        {"more_than_a_day", at(6, 0), at(8, 0, 6), "26:00"},
        {"seconds_do_not_round_up", at(6, 0), at(6, 0).add(std::chrono::seconds(59)), "0:00"},
    };
    for (const DurationCase& c : cases)
        EXPECT_EQ(durationText(c.start, c.end), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(formatTime(std::nullopt), QStringLiteral("--:--"));
    EXPECT_EQ(formatTime(DateTime::utc(2026, 3, 5, 5, 7)), QStringLiteral("06:07"));
}

class TimeControlsTest : public RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        window.resize(480, 520);
        column = new QVBoxLayout(&window);
        column->addStretch(1);
    }
    // Adds a control above the stretch at the bottom.
    void place(QWidget* widget) { column->insertWidget(column->count() - 1, widget); }

    FakeDayPage fake;
    FakePicker picker;
    QWidget window;
    QVBoxLayout* column = nullptr;
};

TEST_F(TimeControlsTest, stamp_buttons_run_start_pause_resume_and_end)
{
    auto* buttons = new StampButtons(&fake, false, [this] { return fake.now; });
    auto* display = new ActualTimeDisplay;
    place(display);
    place(buttons);
    fake.notify = [&] {
        buttons->setDay(fake.day);
        display->setDay(fake.day, false);
    };
    buttons->setDay(fake.day);
    window.show();
    const auto enabled = [&] {
        return QList<bool>{buttons->startButton()->isEnabled(), buttons->pauseButton()->isEnabled(),
                           buttons->endButton()->isEnabled()};
    };
    // A fresh shift: only "Start".
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false}));
    savePicture(&window, QStringLiteral("roster_stamp_buttons_fresh_light.png"));

    QTest::mouseClick(buttons->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !buttons->isBusy(); }));
    EXPECT_EQ(enabled(), (QList<bool>{false, true, true}));
    EXPECT_EQ(buttons->pauseButton()->text(), QStringLiteral("Pause"));
    EXPECT_EQ(display->startText(), QStringLiteral("06:00"));
    EXPECT_EQ(display->durationValue(), QStringLiteral("00:00"));

    fake.now = at(9, 30);
    QTest::mouseClick(buttons->pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !buttons->isBusy(); }));
    EXPECT_EQ(buttons->pauseButton()->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(buttons->pauseButton()->iconName(), QStringLiteral("play_arrow"));
    savePicture(&window, QStringLiteral("roster_stamp_buttons_paused_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_stamp_buttons_paused_dark.png"));
    applyTheme(VeylThemeMode::light);

    fake.now = at(10, 0);
    QTest::mouseClick(buttons->pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !buttons->isBusy(); }));
    EXPECT_EQ(buttons->pauseButton()->text(), QStringLiteral("Pause"));

    // "Ende" during a pause closes the pause first, then sets the end.
    fake.now = at(12, 0);
    QTest::mouseClick(buttons->pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !buttons->isBusy(); }));
    fake.now = at(14, 15);
    QTest::mouseClick(buttons->endButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !buttons->isBusy(); }));
    EXPECT_EQ(fake.calls, (QStringList{"start 1 06:00", "pause 1 09:30", "pause 1 10:00", "pause 1 12:00",
                                       "pause 1 14:15", "end 1 14:15"}));
    EXPECT_EQ(fake.day.pauseTimes.size() % 2, 0u);
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
    EXPECT_EQ(display->durationValue(), QStringLiteral("8:15"));
    EXPECT_EQ(display->endText(), QStringLiteral("14:15"));
    savePicture(&window, QStringLiteral("roster_stamp_buttons_ended_light.png"));
}

TEST_F(TimeControlsTest, stamp_buttons_of_the_second_shift_read_its_mirror)
{
    fake.day.shifts.resize(2);
    fake.day.shifts[1].startTime = at(18, 0);
    fake.day.shifts[1].pauseTimes = {at(20, 0)};
    fake.day.updateLegacyFieldsFromShifts();
    StampButtons buttons(&fake, true, [this] { return fake.now; });
    buttons.setDay(fake.day);
    EXPECT_EQ(buttons.state(), (StampState{true, false, true}));
    StampButtons first(&fake, false);
    first.setDay(fake.day);
    EXPECT_EQ(first.state(), (StampState{false, false, false}));
}

TEST_F(TimeControlsTest, planned_row_opens_the_picker_at_its_time_or_the_page_date)
{
    QList<DateTime> starts;
    QList<DateTime> ends;
    auto* row = new PlannedTimeRow([this] { return fake.pageDate(); }, [&](const DateTime& t) { starts.append(t); },
                                   [&](const DateTime& t) { ends.append(t); }, picker.picker());
    place(row);
    window.show();
    EXPECT_EQ(row->startText(), QStringLiteral("--:--"));
    // Without planned times both tiles open at the page's date; a cancelled
    // picker changes nothing.
    QTest::mouseClick(row->endTile(), Qt::LeftButton);
    QTest::mouseClick(row->startTile(), Qt::LeftButton);
    EXPECT_EQ(*picker.openedAt, (QList<DateTime>{fake.page, fake.page}));
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_TRUE(ends.isEmpty());

    row->setTimes(at(6, 0), std::nullopt);
    picker.answers->append(at(15, 30));
    QTest::mouseClick(row->endTile(), Qt::LeftButton);
    EXPECT_EQ(picker.openedAt->last(), at(6, 0));
    EXPECT_EQ(ends, QList<DateTime>{at(15, 30)});
    row->setTimes(at(6, 0), at(15, 30));
    picker.answers->append(at(5, 45));
    QTest::mouseClick(row->startTile(), Qt::LeftButton);
    EXPECT_EQ(picker.openedAt->last(), at(6, 0));
    EXPECT_EQ(starts, QList<DateTime>{at(5, 45)});
    EXPECT_EQ(row->endText(), QStringLiteral("15:30"));
    savePicture(&window, QStringLiteral("roster_planned_row_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_planned_row_dark.png"));
}

TEST_F(TimeControlsTest, manual_buttons_pick_at_the_page_date_and_open_the_pause_dialog)
{
    fake.day.shifts.resize(1);
    fake.day.shifts[0].startTime = at(7, 0);
    fake.day.updateLegacyFieldsFromShifts();
    int pauseDialogs = 0;
    auto* buttons = new ManualTimeButtons(&fake, false, [&] { ++pauseDialogs; }, picker.picker());
    place(buttons);
    window.show();
    picker.answers->append(at(5, 30));
    QTest::mouseClick(buttons->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !fake.calls.isEmpty(); }));
    EXPECT_EQ(picker.openedAt->last(), fake.page);
    picker.answers->append(at(13, 0));
    QTest::mouseClick(buttons->endButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return fake.calls.size() == 2; }));
    EXPECT_EQ(picker.openedAt->last(), fake.page);
    QTest::mouseClick(buttons->endButton(), Qt::LeftButton);
    QTest::mouseClick(buttons->pauseButton(), Qt::LeftButton);
    EXPECT_EQ(fake.calls, (QStringList{"start 1 05:30", "end 1 13:00"}));
    EXPECT_EQ(pauseDialogs, 1);
    savePicture(&window, QStringLiteral("roster_manual_buttons_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_manual_buttons_dark.png"));
    applyTheme(VeylThemeMode::light);
}

// ---- pauses ----

TEST(PauseChipsTest, stamps_in_pairs_or_entries_with_places)
{
    DayData day;
    day.shifts.resize(2);
    day.shifts[0].pauseTimes = {at(9, 0), at(9, 30), at(12, 0)};
    day.updateLegacyFieldsFromShifts();
    EXPECT_EQ(pauseChipTexts(day, 0), (QStringList{"09:00 - 09:30", "12:00 - ..."}));
    EXPECT_TRUE(pauseChipTexts(day, 1).isEmpty());

    day.shifts[1].pauseEntries = {PauseEntry{at(12, 0), at(12, 30), QStringLiteral("Hamburg Hbf")},
                                  PauseEntry{at(15, 0), std::nullopt, QString()}};
    day.shifts[1].pauseTimes = {at(12, 0), at(12, 30), at(15, 0)};
    day.updateLegacyFieldsFromShifts();
    EXPECT_EQ(pauseChipTexts(day, 1), (QStringList{"12:00 - 12:30 (Hamburg Hbf)", "15:00 - ..."}));

    const std::vector<PauseEntry> fromStamps = workingPausesOf(day.shifts[0]);
    EXPECT_EQ(fromStamps, (std::vector<PauseEntry>{{at(9, 0), at(9, 30), {}}, {at(12, 0), std::nullopt, {}}}));
    EXPECT_EQ(workingPausesOf(day.shifts[1]), day.shifts[1].pauseEntries);
}

class PauseDialogTest : public TimeControlsTest {
protected:
    PauseListDialog* openDialog()
    {
        PauseListDialog* found = nullptr;
        waitUntil([&] { return (found = window.findChild<PauseListDialog*>()) && found->isVisible(); });
        return found;
    }
};

TEST_F(PauseDialogTest, overview_and_dialog_keep_a_place_and_save_the_stamps)
{
    fake.day.shifts.resize(1);
    fake.day.shifts[0].pauseEntries = {PauseEntry{at(12, 0), at(12, 30), QStringLiteral("Hamburg Hbf")}};
    fake.day.updateLegacyFieldsFromShifts();
    auto* overview = new PauseOverview(0, [&] {
        detach(showManualPauseDialog(&window, fake.day, false, &fake, &fake, picker.picker()), &window);
    });
    place(overview);
    fake.notify = [&] { overview->setDay(fake.day); };
    overview->setDay(fake.day);
    window.show();
    // Entries without stamps: nothing to show yet.
    EXPECT_TRUE(overview->chipTexts().isEmpty());
    EXPECT_TRUE(overview->emptyLabel()->isVisible());
    EXPECT_EQ(overview->emptyLabel()->text(), QStringLiteral("Keine Pausen eingetragen"));

    QTest::mouseClick(overview->addButton(), Qt::LeftButton);
    PauseListDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->entryTitles(), QStringList{"12:00 - 12:30"});
    EXPECT_EQ(dialog->placeFields().first()->text(), QStringLiteral("Hamburg Hbf"));
    savePicture(dialog, QStringLiteral("roster_pause_dialog_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(dialog, QStringLiteral("roster_pause_dialog_dark.png"));
    applyTheme(VeylThemeMode::light);
    dialog->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return fake.calls.contains(QStringLiteral("pauses 1 1")); }));
    EXPECT_EQ(fake.day.shifts[0].pauseTimes, (std::vector<DateTime>{at(12, 0), at(12, 30)}));
    EXPECT_EQ(overview->chipTexts(), QStringList{"12:00 - 12:30 (Hamburg Hbf)"});
    savePicture(&window, QStringLiteral("roster_pause_overview_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_pause_overview_dark.png"));
}

TEST_F(PauseDialogTest, a_new_pause_sorts_by_its_start_once_saved)
{
    fake.day.shifts.resize(1);
    fake.day.shifts[0].pauseEntries = {PauseEntry{at(9, 0), at(9, 15), QString()}};
    fake.day.updateLegacyFieldsFromShifts();
    auto run = start(showManualPauseDialog(&window, fake.day, false, &fake, &fake, picker.picker()));
    PauseListDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // A start picked and the end cancelled: nothing is added.
    picker.answers->append(at(12, 0));
    runTask(dialog->addPause());
    EXPECT_EQ(dialog->entries().size(), 1u);
    EXPECT_EQ(picker.openedAt->front(), fake.page);
    EXPECT_EQ(picker.openedAt->back(), at(12, 0));
    // The second pause is entered before the first in time.
    picker.answers->append({at(12, 0), at(12, 30), at(6, 0), at(6, 20)});
    runTask(dialog->addPause());
    runTask(dialog->addPause());
    EXPECT_EQ(dialog->entryTitles(), (QStringList{"09:00 - 09:15", "12:00 - 12:30", "06:00 - 06:20"}));
    QTest::keyClicks(dialog->placeFields()[1], QStringLiteral("Halle"));
    EXPECT_EQ(dialog->entries()[1].location, QStringLiteral("Halle"));
    dialog->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    const std::vector<PauseEntry>& saved = fake.day.shifts[0].pauseEntries;
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].startTime, at(6, 0));
    EXPECT_EQ(saved[2].startTime, at(12, 0));
    EXPECT_EQ(saved[2].location, QStringLiteral("Halle"));
}

TEST_F(PauseDialogTest, closing_without_saving_drops_the_working_copy)
{
    fake.day.shifts.resize(2);
    fake.day.shifts[1].pauseTimes = {at(18, 0), at(18, 30), at(20, 0)};
    fake.day.updateLegacyFieldsFromShifts();
    auto run = start(showManualPauseDialog(&window, fake.day, true, &fake, &fake, picker.picker()));
    PauseListDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->entryTitles(), (QStringList{"18:00 - 18:30", "20:00 - --:--"}));
    QTest::mouseClick(dialog->deleteButtons().first(), Qt::LeftButton);
    EXPECT_EQ(dialog->entryTitles(), QStringList{"20:00 - --:--"});
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_TRUE(fake.calls.isEmpty());
    EXPECT_EQ(fake.day.shifts[1].pauseTimes.size(), 3u);
}

TEST_F(PauseDialogTest, deleting_every_pause_and_saving_empties_both_lists)
{
    fake.day.shifts.resize(1);
    fake.day.shifts[0].pauseTimes = {at(9, 0), at(9, 30)};
    fake.day.updateLegacyFieldsFromShifts();
    PauseOverview overview(0, {});
    fake.notify = [&] { overview.setDay(fake.day); };
    overview.setDay(fake.day);
    EXPECT_EQ(overview.chipTexts(), QStringList{"09:00 - 09:30"});
    auto run = start(showManualPauseDialog(&window, fake.day, false, &fake, &fake, picker.picker()));
    PauseListDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->deleteButtons().first(), Qt::LeftButton);
    dialog->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_TRUE(fake.day.shifts[0].pauseEntries.empty());
    EXPECT_TRUE(fake.day.shifts[0].pauseTimes.empty());
    EXPECT_TRUE(overview.chipTexts().isEmpty());
    EXPECT_FALSE(overview.emptyLabel()->isHidden());
}

} // namespace
} // namespace veyl::roster_day
