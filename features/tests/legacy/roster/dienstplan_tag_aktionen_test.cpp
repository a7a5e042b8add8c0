#include "legacy/roster/dienstplan_tag_aktionen.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "roster_day_rules/day_validation.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace veyl::roster {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;
using veyl::testing::runTask;

DateTime t(int h, int mi = 0)
{
    return DateTime::local(2025, 3, 3, h, mi);
}

// The view model as the edits see it: one shown day, counters for what the
// edits asked of it, and a switch that makes the immediate saves fail.
class FakeKontext : public DienstplanTagKontext {
public:
    std::optional<DayData> day = DayData();
    QDate date{2025, 3, 3};
    bool driverView = true;
    bool locked = false;
    bool failSaves = false;
    DateTime clock = t(12, 5);

    int lockNotices = 0;
    int validations = 0;
    int notifications = 0;
    int scheduledSaves = 0;
    int immediateSaves = 0;
    std::optional<QDate> savedDate;
    DayValidation validation;

    DayData* shownDay() override { return day ? &*day : nullptr; }
    QDate shownDate() const override { return date; }
    bool isDriverView() const override { return driverView; }
    DateTime now() const override { return clock; }
    bool planSperre() override
    {
        if (locked)
            ++lockNotices;
        return locked;
    }
    void validateDayData() override
    {
        ++validations;
        if (day)
            validation = validateDay(*day);
    }
    void notifyListeners() override { ++notifications; }
    void scheduleSave() override
    {
        validateDayData();
        ++scheduledSaves;
    }
    QCoro::Task<void> saveCurrentPage() override
    {
        validateDayData();
        ++immediateSaves;
        if (failSaves)
            throw std::runtime_error("Speichern fehlgeschlagen");
        co_return;
    }
    QCoro::Task<void> saveDayData(const QDate& d, DayData&) override
    {
        savedDate = d;
        ++immediateSaves;
        if (failSaves)
            throw std::runtime_error("Speichern fehlgeschlagen");
        co_return;
    }

    int saves() const { return scheduledSaves + immediateSaves; }
};

DayData withShifts(std::size_t count)
{
    DayData d;
    d.shifts.clear();
    for (std::size_t i = 0; i < count; ++i)
        d.shifts.emplace_back();
    return d;
}

class DienstplanTagAktionenTest : public ::testing::Test {
protected:
    FakeKontext kontext;
    DienstplanTagAktionen aktionen{kontext};

    ShiftSpecificData& shift(std::size_t i = 0) { return kontext.day->shifts.at(i); }
};

struct Operation {
    const char* name;
    std::function<void(DienstplanTagAktionen&)> run;
};

// Every edit of the shown day, each on shift 0 or the first shift.
const std::vector<Operation>& allOperations()
{
    static const std::vector<Operation> ops{
        {"acknowledgePauseViolation", [](auto& a) { a.acknowledgePauseViolation(true); }},
        {"setDayStatusWithAutoTime", [](auto& a) { a.setDayStatusWithAutoTime(DayStatus::urlaub); }},
        {"tagesstatusEntfernen", [](auto& a) { runTask(a.tagesstatusEntfernen()); }},
        {"addShift", [](auto& a) { a.addShift(); }},
        {"removeShift", [](auto& a) { a.removeShift(1); }},
        {"toggleShiftCancellation", [](auto& a) { a.toggleShiftCancellation(0); }},
        {"updateServiceType", [](auto& a) { a.updateServiceType(ServiceType::extra, 0); }},
        {"updateActivity", [](auto& a) { a.updateActivity(QStringLiteral("WU"), 0); }},
        {"updateLocationName", [](auto& a) { a.updateLocationName(QStringLiteral("Gremberg"), 0); }},
        {"updateEvuCustomer", [](auto& a) { a.updateEvuCustomer(QStringLiteral("RheinCargo"), 0); }},
        {"updateClientName", [](auto& a) { a.updateClientName(QStringLiteral("Kunde"), 0); }},
        {"updateContactName", [](auto& a) { a.updateContactName(QStringLiteral("Frau A"), 0); }},
        {"updateContactPhone", [](auto& a) { a.updateContactPhone(QStringLiteral("0221"), 0); }},
        {"updateScheduleStartTime", [](auto& a) { a.updateScheduleStartTime(t(7), 0); }},
        {"updateScheduleEndTime", [](auto& a) { a.updateScheduleEndTime(t(15), 0); }},
        {"setShiftAsBereitschaft", [](auto& a) { a.setShiftAsBereitschaft(0); }},
        {"updateEmployeeRemarks", [](auto& a) { a.updateEmployeeRemarks(QStringLiteral("x"), 0); }},
        {"setActualTime", [](auto& a) { runTask(a.setActualTime(t(6), false, true)); }},
        {"adoptPlannedTimes", [](auto& a) { runTask(a.adoptPlannedTimes(false)); }},
        {"toggleManualMode", [](auto& a) { a.toggleManualMode(true, false); }},
        {"addPauseTime", [](auto& a) { runTask(a.addPauseTime(false)); }},
        {"savePauseTimes", [](auto& a) { runTask(a.savePauseTimes({PauseEntry{t(9), t(9, 15), {}}}, false)); }},
        {"checkAndSetBereitschaftTime", [](auto& a) { a.checkAndSetBereitschaftTime(QStringLiteral("Bereitschaft"), 0); }},
        {"addTrainRun", [](auto& a) { a.addTrainRun(0); }},
        {"updateTrainRun", [](auto& a) { a.updateTrainRun(0, TrainRunEntry{}, 0); }},
        {"deleteTrainRun", [](auto& a) { a.deleteTrainRun(0, 0); }},
        {"addWaitingEntry", [](auto& a) { a.addWaitingEntry(0); }},
        {"updateWaitingEntry", [](auto& a) { a.updateWaitingEntry(0, 0, {.reason = QStringLiteral("Signal")}); }},
        {"removeWaitingEntry", [](auto& a) { a.removeWaitingEntry(0, 0); }},
        {"addOutsideActivity", [](auto& a) { a.addOutsideActivity(0); }},
        {"updateOutsideActivity", [](auto& a) { a.updateOutsideActivity(0, 0, {.reason = QStringLiteral("x")}); }},
        {"removeOutsideActivity", [](auto& a) { a.removeOutsideActivity(0, 0); }},
        {"updateTravelData", [](auto& a) { a.updateTravelData(TravelData{}, true, 0); }},
        {"clearAktuelleAnsicht", [](auto& a) { runTask(a.clearAktuelleAnsicht()); }},
        {"confirmDay", [](auto& a) { runTask(a.confirmDay()); }},
        {"applyHotelSelection", [](auto& a) { a.applyHotelSelection(QStringLiteral("Ibis"), {}, {}, false); }},
        {"clearHotelSelection", [](auto& a) { a.clearHotelSelection(true); }},
        {"toggleUebergangshotel", [](auto& a) { a.toggleUebergangshotel(); }},
        {"updateHotelDatum", [](auto& a) { a.updateHotelDatum(QDate(2025, 3, 3), true); }},
        {"updateFruehstueckChecked", [](auto& a) { a.updateFruehstueckChecked(true); }},
        {"updateAbwesenheitChecked", [](auto& a) { a.updateAbwesenheitChecked(true); }},
        {"hotelEingetragen", [](auto& a) { a.hotelEingetragen(); }},
    };
    return ops;
}

TEST_F(DienstplanTagAktionenTest, nothing_happens_while_the_day_is_not_loaded)
{
    for (const Operation& op : allOperations()) {
        FakeKontext empty;
        empty.day.reset();
        DienstplanTagAktionen a{empty};
        op.run(a);
        EXPECT_EQ(empty.saves() + empty.notifications + empty.validations + empty.lockNotices, 0) << op.name;
    }
    FakeKontext empty;
    empty.day.reset();
    DienstplanTagAktionen a{empty};
    EXPECT_FALSE(runTask(a.setActualTime(t(6), false, true)));
    EXPECT_TRUE(a.loeschUmfang().istLeer());
    EXPECT_FALSE(a.hatIstZeiten());
}

// The plan fields are refused on a locked plan; everything the employee
// records stays open.
const QStringList kPlanOperations{
    "addShift",           "removeShift",        "toggleShiftCancellation", "updateServiceType",
    "updateActivity",     "updateLocationName", "updateEvuCustomer",       "updateClientName",
    "updateContactName",  "updateContactPhone", "updateScheduleStartTime", "updateScheduleEndTime",
    "setShiftAsBereitschaft",
};

TEST_F(DienstplanTagAktionenTest, a_locked_plan_refuses_plan_fields_only)
{
    for (const Operation& op : allOperations()) {
        FakeKontext locked;
        locked.day = withShifts(2);
        locked.day->shifts[0].scheduleStartTime = t(6);
        locked.day->shifts[0].scheduleEndTime = t(14);
        locked.day->shifts[0].trainRuns = {TrainRunEntry{}};
        locked.day->shifts[0].waitingTimes = {WaitingEntry{}};
        locked.day->shifts[0].outsideActivities = {WaitingEntry{}};
        locked.locked = true;
        const VeylMap before = DayData(*locked.day).toJson();
        DienstplanTagAktionen a{locked};
        op.run(a);
        const bool refused = kPlanOperations.contains(QString::fromLatin1(op.name));
        if (refused) {
            EXPECT_EQ(locked.lockNotices, 1) << op.name;
            EXPECT_EQ(locked.saves(), 0) << op.name;
            EXPECT_EQ(DayData(*locked.day).toJson(), before) << op.name;
        } else {
            EXPECT_EQ(locked.lockNotices, 0) << op.name;
            EXPECT_EQ(locked.saves(), 1) << op.name;
        }
    }
}

TEST_F(DienstplanTagAktionenTest, shift_count_stays_between_one_and_five)
{
    kontext.day = withShifts(5);
    aktionen.addShift();
    EXPECT_EQ(kontext.day->shifts.size(), 5u);
    EXPECT_EQ(kontext.saves(), 0);

    kontext.day = withShifts(4);
    aktionen.addShift();
    EXPECT_EQ(kontext.day->shifts.size(), 5u);
    EXPECT_EQ(kontext.scheduledSaves, 1);

    kontext.day = withShifts(1);
    aktionen.removeShift(0);
    EXPECT_EQ(kontext.day->shifts.size(), 1u);

    kontext.day = withShifts(2);
    shift(1).remarks = QStringLiteral("zweite");
    shift(1).startTime = t(13);
    aktionen.removeShift(0);
    ASSERT_EQ(kontext.day->shifts.size(), 1u);
    EXPECT_EQ(shift(0).remarks.text(), QStringLiteral("zweite"));
    EXPECT_EQ(kontext.day->startTime, t(13)) << "the mirror follows the list";
    EXPECT_FALSE(kontext.day->showSecondShift);
    aktionen.removeShift(3);
    EXPECT_EQ(kontext.day->shifts.size(), 1u);
}

TEST_F(DienstplanTagAktionenTest, the_actual_time_follows_the_plan_while_it_was_taken_over)
{
    kontext.day = withShifts(1);
    aktionen.updateScheduleStartTime(t(6), 0);
    EXPECT_EQ(shift().startTime, t(6)) << "an empty actual time is filled";
    aktionen.updateScheduleStartTime(t(7), 0);
    EXPECT_EQ(shift().startTime, t(7)) << "moves with the plan";
    EXPECT_EQ(kontext.day->startTime, t(7)) << "mirrored at once";

    shift().startTime = t(7, 15);
    aktionen.updateScheduleStartTime(t(8), 0);
    EXPECT_EQ(shift().scheduleStartTime, t(8));
    EXPECT_EQ(shift().startTime, t(7, 15)) << "the employee's own time stays";

    shift().endTime = t(14);
    shift().scheduleEndTime = t(14);
    aktionen.updateScheduleEndTime(t(15), 0);
    EXPECT_EQ(shift().endTime, t(15));
    EXPECT_GE(kontext.validations, 3);
}

TEST_F(DienstplanTagAktionenTest, plan_texts_and_cancellation)
{
    kontext.day = withShifts(1);
    shift().isCancelled = true;
    aktionen.updateLocationName(QStringLiteral("Gremberg"), 0);
    EXPECT_TRUE(shift().isCancelled);
    aktionen.updateActivity(QStringLiteral("WU"), 0);
    EXPECT_FALSE(shift().isCancelled);
    EXPECT_EQ(kontext.day->activity.text(), QStringLiteral("WU"));

    aktionen.toggleShiftCancellation(0);
    EXPECT_TRUE(shift().isCancelled);
    aktionen.updateServiceType(ServiceType::bereitschaft, 0);
    EXPECT_FALSE(shift().isCancelled);
    EXPECT_EQ(shift().serviceType, ServiceType::bereitschaft);

    aktionen.updateClientName(QStringLiteral("Kunde"), 0, QStringLiteral("0221 1"));
    EXPECT_EQ(shift().clientPhone.text(), QStringLiteral("0221 1"));
    aktionen.updateClientName(QStringLiteral("Anderer Kunde"), 0);
    EXPECT_EQ(shift().clientPhone.text(), QStringLiteral("0221 1")) << "no number given keeps the phone";
    aktionen.updateClientName(QStringLiteral("  "), 0, QStringLiteral("0228"));
    EXPECT_TRUE(shift().clientPhone.text().isEmpty()) << "a blank name clears the phone";

    aktionen.updateContactPhone(QStringLiteral("0160"), 2);
    EXPECT_EQ(kontext.day->shifts.size(), 3u) << "contact edits create the shifts up to theirs";
    EXPECT_EQ(shift(2).contactPhone.text(), QStringLiteral("0160"));
    aktionen.updateActivity(QStringLiteral("x"), 7);
    EXPECT_EQ(kontext.day->shifts.size(), 3u) << "plan edits create none";
}

TEST_F(DienstplanTagAktionenTest, standby_shift_and_standby_remark)
{
    kontext.day = withShifts(1);
    shift().isCancelled = true;
    shift().startTime = t(9);
    shift().trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("4711")}};
    aktionen.setShiftAsBereitschaft(0);
    EXPECT_EQ(shift().activity.text(), QStringLiteral("Bereitschaft"));
    EXPECT_EQ(shift().scheduleStartTime, t(8));
    EXPECT_EQ(shift().scheduleEndTime, t(16));
    EXPECT_FALSE(shift().isCancelled);
    EXPECT_EQ(shift().startTime, t(9));
    EXPECT_EQ(shift().trainRuns.size(), 1u);

    kontext.day = withShifts(1);
    const QString remark = QStringLiteral("heute BEREITSCHAFT");
    aktionen.updateEmployeeRemarks(remark, 0);
    aktionen.checkAndSetBereitschaftTime(remark, 0);
    EXPECT_EQ(shift().startTime, t(8));
    EXPECT_EQ(shift().endTime, t(16));
    EXPECT_TRUE(shift().isManualEntryMode);
    const VeylMap saved = kontext.day->toJson();
    const VeylMap first = saved.value(QStringLiteral("shifts")).toList().at(0).toMap();
    EXPECT_EQ(first.value(QStringLiteral("employeeRemarks")).toText(), remark);
    EXPECT_EQ(first.value(QStringLiteral("startTime")).toText(), t(8).toIso8601String());
    EXPECT_EQ(first.value(QStringLiteral("endTime")).toText(), t(16).toIso8601String());

    shift().endTime = t(17);
    aktionen.checkAndSetBereitschaftTime(remark, 0);
    EXPECT_EQ(shift().endTime, t(17)) << "existing times are never overwritten";
}

TEST_F(DienstplanTagAktionenTest, actual_times_and_breaks_save_at_once)
{
    kontext.day = withShifts(1);
    EXPECT_TRUE(runTask(aktionen.setActualTime(t(13), true, true)));
    ASSERT_EQ(kontext.day->shifts.size(), 2u) << "the second shift is created";
    EXPECT_EQ(shift(1).startTime, t(13));
    EXPECT_EQ(kontext.day->startTime2, t(13));
    EXPECT_EQ(kontext.immediateSaves, 1);

    runTask(aktionen.savePauseTimes({PauseEntry{t(12), t(12, 30), {}}, PauseEntry{t(9), t(9, 15), {}}}, false));
    ASSERT_EQ(shift().pauseEntries.size(), 2u);
    EXPECT_EQ(shift().pauseEntries[0].startTime, t(9));
    EXPECT_EQ(shift().pauseTimes, (std::vector<DateTime>{t(9), t(9, 15), t(12), t(12, 30)}));
    EXPECT_EQ(kontext.day->pauseTimes, shift().pauseTimes);

    kontext.clock = t(10);
    runTask(aktionen.addPauseTime(false));
    EXPECT_EQ(shift().pauseTimes, (std::vector<DateTime>{t(9), t(9, 15), t(10), t(12), t(12, 30)}));

    shift(1).scheduleStartTime = t(13);
    runTask(aktionen.adoptPlannedTimes(true));
    EXPECT_FALSE(shift(1).endTime) << "only with both planned times";
    shift(1).scheduleEndTime = t(18);
    shift(1).isCancelled = true;
    runTask(aktionen.adoptPlannedTimes(true));
    EXPECT_EQ(shift(1).endTime, t(18));
    EXPECT_TRUE(shift(1).isManualEntryMode);
    EXPECT_FALSE(shift(1).isCancelled);
}

TEST_F(DienstplanTagAktionenTest, a_failed_immediate_save_reaches_the_caller_and_keeps_the_edit)
{
    kontext.day = withShifts(1);
    kontext.failSaves = true;
    EXPECT_THROW(runTask(aktionen.setActualTime(t(6), false, true)), std::runtime_error);
    EXPECT_EQ(shift().startTime, t(6));
    EXPECT_THROW(runTask(aktionen.confirmDay()), std::runtime_error);
    EXPECT_TRUE(kontext.day->confirmedByDriverAt);
    shift().trainRuns = {TrainRunEntry{}};
    EXPECT_THROW(runTask(aktionen.clearAktuelleAnsicht()), std::runtime_error);
    EXPECT_TRUE(shift().trainRuns.empty());
    kontext.day->dayStatus = DayStatus::krank;
    EXPECT_THROW(runTask(aktionen.tagesstatusEntfernen()), std::runtime_error);
    EXPECT_EQ(kontext.day->dayStatus, DayStatus::none);
}

TEST_F(DienstplanTagAktionenTest, day_status_with_standard_times)
{
    kontext.day = withShifts(1);
    aktionen.setDayStatusWithAutoTime(DayStatus::urlaub);
    EXPECT_EQ(shift().startTime, t(8));
    EXPECT_TRUE(aktionen.hatIstZeiten());
    EXPECT_EQ(kontext.scheduledSaves, 1);
    runTask(aktionen.tagesstatusEntfernen());
    EXPECT_EQ(kontext.day->dayStatus, DayStatus::none);
    EXPECT_FALSE(shift().startTime);
    EXPECT_FALSE(aktionen.hatIstZeiten());
    EXPECT_EQ(kontext.immediateSaves, 1);
}

TEST_F(DienstplanTagAktionenTest, pause_acknowledgement_brings_the_note_and_takes_it_back)
{
    kontext.day = withShifts(1);
    shift().clientName = QStringLiteral("Kunde");
    shift().startTime = t(6);
    shift().endTime = t(14);
    aktionen.acknowledgePauseViolation(true);
    EXPECT_EQ(kontext.validation.validationMessages,
              QStringList{QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.")});
    aktionen.acknowledgePauseViolation(false);
    ASSERT_EQ(kontext.validation.validationMessages.size(), 1);
    EXPECT_TRUE(kontext.validation.validationMessages[0].startsWith(QStringLiteral("\u26A0\uFE0F ArbZG")));
}

TEST_F(DienstplanTagAktionenTest, train_runs_and_entries)
{
    kontext.day = withShifts(1);
    for (int i = 0; i < 6; ++i)
        aktionen.addTrainRun(0);
    EXPECT_EQ(shift().trainRuns.size(), 5u);

    kontext.day = withShifts(1);
    shift().trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("1")}, TrainRunEntry{.trainNumber = QStringLiteral("2")}};
    aktionen.updateTrainRun(6, TrainRunEntry{.trainNumber = QStringLiteral("7")}, 0);
    ASSERT_EQ(shift().trainRuns.size(), 7u);
    for (std::size_t i = 2; i < 6; ++i)
        EXPECT_EQ(shift().trainRuns[i], TrainRunEntry{}) << i;
    EXPECT_EQ(shift().trainRuns[6].trainNumber, QStringLiteral("7"));
    aktionen.deleteTrainRun(7, 0);
    EXPECT_EQ(shift().trainRuns.size(), 7u);
    aktionen.deleteTrainRun(0, 0);
    EXPECT_EQ(shift().trainRuns[0].trainNumber, QStringLiteral("2")) << "later runs move forward";

    aktionen.addWaitingEntry(0);
    aktionen.updateWaitingEntry(0, 0, {.start = t(9), .end = t(9, 20), .location = QStringLiteral("Köln")});
    aktionen.updateWaitingEntry(0, 0, {.reason = QStringLiteral("Signal")});
    EXPECT_EQ(shift().waitingTimes[0], (WaitingEntry{QStringLiteral("Köln"), t(9), t(9, 20), QStringLiteral("Signal")}));
    aktionen.updateWaitingEntry(0, 1, {.reason = QStringLiteral("x")});
    EXPECT_EQ(shift().waitingTimes.size(), 1u);

    aktionen.addOutsideActivity(0);
    const int before = kontext.saves();
    aktionen.removeOutsideActivity(0, 1);
    EXPECT_EQ(shift().outsideActivities.size(), 1u);
    EXPECT_EQ(kontext.saves(), before) << "nothing to remove, nothing to save";
    aktionen.removeOutsideActivity(0, 0);
    EXPECT_TRUE(shift().outsideActivities.empty());
    aktionen.addTrainRun(3);
    EXPECT_EQ(kontext.day->shifts.size(), 1u) << "run edits create no shift";
}

TEST_F(DienstplanTagAktionenTest, removing_an_overlapping_run_clears_its_overlap_at_once)
{
    kontext.day = withShifts(2);
    shift(0).clientName = QStringLiteral("Kunde");
    shift(0).startTime = t(22);
    shift(0).endTime = t(6);
    aktionen.updateTrainRun(0, TrainRunEntry{.trainNumber = QStringLiteral("4711"), .departureTime = t(23),
                                             .arrivalTime = t(1), .evuCustomer = QStringLiteral("EVU")}, 1);
    EXPECT_EQ(kontext.validation.overlapKeys, (QSet<QString>{QStringLiteral("shift_0"), QStringLiteral("run_1_0")}));
    const int validations = kontext.validations;
    aktionen.deleteTrainRun(0, 1);
    EXPECT_TRUE(kontext.validation.overlapDetails.isEmpty());
    EXPECT_GT(kontext.validations, validations);

    aktionen.updateTravelData(TravelData{.type = TravelType::anreise, .startTime = t(21), .endTime = t(22, 30)}, true, 1);
    EXPECT_TRUE(kontext.validation.overlapKeys.contains(QStringLiteral("travelBefore_1")));
    aktionen.updateTravelData(std::nullopt, true, 1);
    EXPECT_FALSE(shift(1).travelBefore);
}

TEST_F(DienstplanTagAktionenTest, clearing_the_shown_view)
{
    kontext.day = withShifts(1);
    shift().clientName = QStringLiteral("Kunde");
    shift().scheduleStartTime = t(6);
    shift().pauseEntries = {PauseEntry{t(9), t(9, 15), {}}};
    shift().trainRuns = {TrainRunEntry{}};
    shift().contactName = QStringLiteral("Frau A");
    kontext.day->hotelName = QStringLiteral("Ibis");
    kontext.day->dayStatus = DayStatus::verfuegbar;

    kontext.driverView = false;
    EXPECT_EQ(aktionen.loeschUmfang().posten,
              (QStringList{QStringLiteral("1 Kastelorschicht mit Zeiten, Ort und Tätigkeit"), QStringLiteral("1 Pause")}));
    runTask(aktionen.clearAktuelleAnsicht());
    EXPECT_EQ(kontext.savedDate, QDate(2025, 3, 3));
    EXPECT_TRUE(aktionen.loeschUmfang().istLeer());
    EXPECT_EQ(shift().trainRuns.size(), 1u);
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("Frau A"));
    EXPECT_TRUE(kontext.day->clientName.text().isEmpty()) << "the mirror is cleared too";
    EXPECT_EQ(kontext.day->hotelName.text(), QStringLiteral("Ibis"));
    EXPECT_EQ(kontext.day->dayStatus, DayStatus::verfuegbar);
    EXPECT_EQ(kontext.day->shifts.size(), 1u);

    kontext.driverView = true;
    EXPECT_EQ(aktionen.loeschUmfang().posten, QStringList{QStringLiteral("1 Zugfahrt")});
    runTask(aktionen.clearAktuelleAnsicht());
    EXPECT_TRUE(shift().trainRuns.empty());
    EXPECT_EQ(kontext.immediateSaves, 2);
}

TEST_F(DienstplanTagAktionenTest, confirming_twice_stamps_and_saves_twice)
{
    kontext.day = withShifts(1);
    runTask(aktionen.confirmDay());
    EXPECT_EQ(kontext.day->confirmedByDriverAt, t(12, 5));
    kontext.clock = t(12, 6);
    runTask(aktionen.confirmDay());
    EXPECT_EQ(kontext.day->confirmedByDriverAt, t(12, 6));
    EXPECT_EQ(kontext.immediateSaves, 2);
}

TEST_F(DienstplanTagAktionenTest, hotels_and_flags)
{
    DayData& day = *kontext.day;
    aktionen.applyHotelSelection(QStringLiteral("Ibis Köln"), std::nullopt, QStringLiteral("Domplatz 1"), false);
    EXPECT_EQ(day.hotelName.text(), QStringLiteral("Ibis Köln"));
    EXPECT_EQ(day.hotelPhone.text(), QString());
    EXPECT_EQ(day.hotelLocation.text(), QStringLiteral("Domplatz 1"));

    aktionen.updateHotelDatum(QDate(2025, 3, 3), true);
    aktionen.updateHotelDatum(QDate(2025, 3, 5), false);
    EXPECT_EQ(day.toJson().value(QStringLiteral("arrivalDate")).toText(), QStringLiteral("20250303"));
    EXPECT_EQ(day.departureDate.text(), QStringLiteral("20250305"));
    aktionen.updateFruehstueckChecked(true);
    aktionen.applyHotelSelection(QStringLiteral("Hotel Bonn"), QStringLiteral("0228 1"), std::nullopt, true);
    EXPECT_TRUE(day.showNextHotel);
    EXPECT_EQ(day.nextHotelPhone.text(), QStringLiteral("0228 1"));

    aktionen.clearHotelSelection(false);
    EXPECT_TRUE(day.hotelName.text().isEmpty());
    EXPECT_TRUE(day.hotelLocation.text().isEmpty());
    EXPECT_EQ(day.arrivalDate.text(), QStringLiteral("20250303"));
    EXPECT_TRUE(day.fruehstueckChecked);
    EXPECT_EQ(day.nextHotelName.text(), QStringLiteral("Hotel Bonn"));

    aktionen.clearHotelSelection(true);
    EXPECT_FALSE(day.showNextHotel);
    EXPECT_TRUE(day.nextHotelName.text().isEmpty());
    aktionen.toggleUebergangshotel();
    aktionen.toggleUebergangshotel();
    EXPECT_TRUE(day.showNextHotel) << "the toggle only shows";

    aktionen.updateHotelDatum(std::nullopt, true);
    EXPECT_TRUE(day.arrivalDate.text().isEmpty());
    const int saves = kontext.scheduledSaves;
    aktionen.updateAbwesenheitChecked(false);
    aktionen.hotelEingetragen();
    EXPECT_EQ(kontext.scheduledSaves, saves + 2) << "saved also when nothing changed";
}

} // namespace
} // namespace veyl::roster
