#pragma once

#include "day_document/shift_data.h"
#include "roster_day_rules/day_edits.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace veyl::day_document {
class DayData;
enum class DayStatus;
} // namespace veyl::day_document

namespace veyl::roster {

// What the day edits need of the roster's view model: the shown day, the
// plan lock, validation, listeners and the two save paths.
class DienstplanTagKontext {
public:
    virtual ~DienstplanTagKontext() = default;

    // The day of the shown page while it is loaded, else null.
    virtual day_document::DayData* shownDay() = 0;
    // The calendar date of the shown page.
    virtual QDate shownDate() const = 0;
    virtual bool isDriverView() const = 0;
    virtual DateTime now() const = 0;
    // True when plan fields of the shown day are locked; the view model then
    // raises its notice counter.
    virtual bool planSperre() = 0;
    // Recomputes the checks of the shown day and notifies.
    virtual void validateDayData() = 0;
    virtual void notifyListeners() = 0;
    // The debounced save of the shown day; validates first.
    virtual void scheduleSave() = 0;
    // Saves the shown day at once; validates first; fails with the write.
    virtual QCoro::Task<void> saveCurrentPage() = 0;
    // Saves the given day at once; fails with the write.
    virtual QCoro::Task<void> saveDayData(const QDate& date, day_document::DayData& day) = 0;
};

// The employee's edits of the shown roster day. Every edit acts on the
// loaded day in place and ends with a save; edits of planned fields ask the
// plan lock first and change nothing while it holds. Positions are 0-based.
class DienstplanTagAktionen {
public:
    static constexpr std::size_t kMaxShifts = 5;
    static constexpr std::size_t kMaxTrainRuns = 5;

    explicit DienstplanTagAktionen(DienstplanTagKontext& kontext) : m_kontext(kontext) {}

    // Day checks and status.
    void acknowledgePauseViolation(bool value);
    void setDayStatusWithAutoTime(day_document::DayStatus status);
    QCoro::Task<void> tagesstatusEntfernen();
    bool hatIstZeiten() const;

    // Shifts and their planned fields (refused while the plan is locked).
    void addShift();
    void removeShift(std::size_t shift);
    void toggleShiftCancellation(std::size_t shift);
    void updateServiceType(std::optional<day_document::ServiceType> type, std::size_t shift);
    void updateActivity(const QString& text, std::size_t shift);
    void updateLocationName(const QString& text, std::size_t shift);
    void updateEvuCustomer(const std::optional<QString>& evu, std::size_t shift);
    void updateClientName(const QString& name, std::size_t shift, const std::optional<QString>& telefon = std::nullopt);
    void updateContactName(const QString& text, std::size_t shift);
    void updateContactPhone(const QString& text, std::size_t shift);
    void updateScheduleStartTime(const DateTime& time, std::size_t shift);
    void updateScheduleEndTime(const DateTime& time, std::size_t shift);
    void setShiftAsBereitschaft(std::size_t shift);

    // The employee's own entries (allowed on a locked plan).
    void updateEmployeeRemarks(const QString& text, std::size_t shift);
    // False when the day is not loaded.
    QCoro::Task<bool> setActualTime(const DateTime& time, bool secondShift, bool start);
    QCoro::Task<void> adoptPlannedTimes(bool secondShift);
    void toggleManualMode(bool value, bool secondShift);
    QCoro::Task<void> addPauseTime(bool secondShift);
    QCoro::Task<void> savePauseTimes(std::vector<day_document::PauseEntry> entries, bool secondShift);
    void checkAndSetBereitschaftTime(const QString& text, std::size_t shift);

    // Train runs, waiting times, outside activities, travel.
    void addTrainRun(std::size_t shift);
    void updateTrainRun(std::size_t position, const day_document::TrainRunEntry& run, std::size_t shift,
                        bool skipValidation = false);
    void deleteTrainRun(std::size_t position, std::size_t shift);
    struct EntryChanges {
        std::optional<DateTime> start;
        std::optional<DateTime> end;
        std::optional<QString> location;
        std::optional<QString> reason;
    };
    void addWaitingEntry(std::size_t shift);
    void updateWaitingEntry(std::size_t shift, std::size_t position, const EntryChanges& changes);
    void removeWaitingEntry(std::size_t shift, std::size_t position);
    void addOutsideActivity(std::size_t shift);
    void updateOutsideActivity(std::size_t shift, std::size_t position, const EntryChanges& changes);
    void removeOutsideActivity(std::size_t shift, std::size_t position);
    void updateTravelData(const std::optional<day_document::TravelData>& leg, bool before, std::size_t shift);

    // Clearing the shown part of the day, and the employee's confirmation.
    LoeschUmfang loeschUmfang() const;
    QCoro::Task<void> clearAktuelleAnsicht();
    QCoro::Task<void> confirmDay();

    // Hotels and per-diem flags (allowed on a locked plan).
    void applyHotelSelection(const QString& name, const std::optional<QString>& phone,
                             const std::optional<QString>& address, bool secondHotel);
    void clearHotelSelection(bool secondHotel);
    void toggleUebergangshotel();
    void updateHotelDatum(const std::optional<QDate>& date, bool arrival);
    void updateFruehstueckChecked(bool value);
    void updateAbwesenheitChecked(bool value);
    void hotelEingetragen();

private:
    // The loaded day and the addressed shift, or null.
    day_document::ShiftSpecificData* shiftAt(std::size_t shift);
    // The loaded day with shifts added up to the position, or null.
    day_document::ShiftSpecificData* shiftCreatedAt(std::size_t shift);
    // Null when not loaded or the plan is locked.
    day_document::ShiftSpecificData* planShiftAt(std::size_t shift);
    void mirror();
    void done(bool validate = false);
    void updateEntry(std::vector<day_document::WaitingEntry> day_document::ShiftSpecificData::*list, std::size_t shift,
                     std::size_t position, const EntryChanges& changes);
    void removeEntry(std::vector<day_document::WaitingEntry> day_document::ShiftSpecificData::*list,
                     std::size_t shift, std::size_t position);
    void hotelChanged();

    DienstplanTagKontext& m_kontext;
};

} // namespace veyl::roster
