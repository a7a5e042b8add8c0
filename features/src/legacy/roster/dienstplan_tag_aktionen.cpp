#include "dienstplan_tag_aktionen.h"

#include "day_document/day_data.h"
#include "roster_day_rules/tagesstatus.h"

#include <algorithm>

namespace veyl::roster {

using day_document::DayData;
using day_document::DayStatus;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::WaitingEntry;

namespace {

std::size_t shiftIndex(bool secondShift)
{
    return secondShift ? 1 : 0;
}

} // namespace

ShiftSpecificData* DienstplanTagAktionen::shiftAt(std::size_t shift)
{
    DayData* day = m_kontext.shownDay();
    if (!day || shift >= day->shifts.size())
        return nullptr;
    return &day->shifts[shift];
}

ShiftSpecificData* DienstplanTagAktionen::shiftCreatedAt(std::size_t shift)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return nullptr;
    while (day->shifts.size() <= shift)
        day->shifts.emplace_back();
    return &day->shifts[shift];
}

ShiftSpecificData* DienstplanTagAktionen::planShiftAt(std::size_t shift)
{
    if (!shiftAt(shift) || m_kontext.planSperre())
        return nullptr;
    return shiftAt(shift);
}

void DienstplanTagAktionen::mirror()
{
    if (DayData* day = m_kontext.shownDay())
        day->updateLegacyFieldsFromShifts();
}

void DienstplanTagAktionen::done(bool validate)
{
    if (validate)
        m_kontext.validateDayData();
    m_kontext.notifyListeners();
    m_kontext.scheduleSave();
}

// Day checks and status -------------------------------------------------------

void DienstplanTagAktionen::acknowledgePauseViolation(bool value)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    day->isPauseViolationAcknowledged = value;
    m_kontext.validateDayData();
    m_kontext.scheduleSave();
}

void DienstplanTagAktionen::setDayStatusWithAutoTime(DayStatus status)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    Tagesstatus::setzen(*day, status, m_kontext.shownDate());
    done();
}

QCoro::Task<void> DienstplanTagAktionen::tagesstatusEntfernen()
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        co_return;
    Tagesstatus::setzen(*day, DayStatus::none, m_kontext.shownDate());
    m_kontext.validateDayData();
    m_kontext.notifyListeners();
    co_await m_kontext.saveCurrentPage();
}

bool DienstplanTagAktionen::hatIstZeiten() const
{
    const DayData* day = m_kontext.shownDay();
    if (!day)
        return false;
    return std::any_of(day->shifts.begin(), day->shifts.end(),
                       [](const ShiftSpecificData& s) { return s.startTime || s.endTime; });
}

// Shifts and planned fields ---------------------------------------------------

void DienstplanTagAktionen::addShift()
{
    DayData* day = m_kontext.shownDay();
    if (!day || m_kontext.planSperre() || day->shifts.size() >= kMaxShifts)
        return;
    day->shifts.emplace_back();
    mirror();
    done();
}

void DienstplanTagAktionen::removeShift(std::size_t shift)
{
    DayData* day = m_kontext.shownDay();
    if (!day || shift >= day->shifts.size() || m_kontext.planSperre() || day->shifts.size() <= 1)
        return;
    day->shifts[shift].disposeControllers();
    day->shifts.erase(day->shifts.begin() + std::ptrdiff_t(shift));
    mirror();
    done();
}

void DienstplanTagAktionen::toggleShiftCancellation(std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->isCancelled = !s->isCancelled;
    mirror();
    done();
}

void DienstplanTagAktionen::updateServiceType(std::optional<ServiceType> type, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->serviceType = type;
    s->isCancelled = false;
    done();
}

void DienstplanTagAktionen::updateActivity(const QString& text, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->activity.setText(text);
    s->isCancelled = false;
    mirror();
    done();
}

void DienstplanTagAktionen::updateLocationName(const QString& text, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->locationName.setText(text);
    mirror();
    done();
}

void DienstplanTagAktionen::updateEvuCustomer(const std::optional<QString>& evu, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->evuCustomer = evu;
    done();
}

void DienstplanTagAktionen::updateClientName(const QString& name, std::size_t shift,
                                             const std::optional<QString>& telefon)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    s->clientName.setText(name);
    if (name.trimmed().isEmpty())
        s->clientPhone.clear();
    else if (telefon)
        s->clientPhone.setText(*telefon);
    mirror();
    done();
}

void DienstplanTagAktionen::updateContactName(const QString& text, std::size_t shift)
{
    if (!m_kontext.shownDay() || m_kontext.planSperre())
        return;
    shiftCreatedAt(shift)->contactName.setText(text);
    mirror();
    m_kontext.scheduleSave();
}

void DienstplanTagAktionen::updateContactPhone(const QString& text, std::size_t shift)
{
    if (!m_kontext.shownDay() || m_kontext.planSperre())
        return;
    shiftCreatedAt(shift)->contactPhone.setText(text);
    mirror();
    m_kontext.scheduleSave();
}

void DienstplanTagAktionen::updateScheduleStartTime(const DateTime& time, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    planzeitSetzen(s->scheduleStartTime, s->startTime, time);
    mirror();
    done(true);
}

void DienstplanTagAktionen::updateScheduleEndTime(const DateTime& time, std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    planzeitSetzen(s->scheduleEndTime, s->endTime, time);
    mirror();
    done(true);
}

void DienstplanTagAktionen::setShiftAsBereitschaft(std::size_t shift)
{
    ShiftSpecificData* s = planShiftAt(shift);
    if (!s)
        return;
    const QDate date = m_kontext.shownDate();
    ShiftSpecificData standby = s->copyWith(false, QStringLiteral("Bereitschaft"), standbyStart(date), standbyEnd(date));
    s->disposeControllers();
    *s = std::move(standby);
    mirror();
    done();
}

// The employee's own entries --------------------------------------------------

void DienstplanTagAktionen::updateEmployeeRemarks(const QString& text, std::size_t shift)
{
    ShiftSpecificData* s = shiftCreatedAt(shift);
    if (!s)
        return;
    s->employeeRemarks.setText(text);
    m_kontext.scheduleSave();
}

QCoro::Task<bool> DienstplanTagAktionen::setActualTime(const DateTime& time, bool secondShift, bool start)
{
    ShiftSpecificData* s = shiftCreatedAt(shiftIndex(secondShift));
    if (!s)
        co_return false;
    (start ? s->startTime : s->endTime) = time;
    mirror();
    m_kontext.validateDayData();
    m_kontext.notifyListeners();
    co_await m_kontext.saveCurrentPage();
    co_return true;
}

QCoro::Task<void> DienstplanTagAktionen::adoptPlannedTimes(bool secondShift)
{
    ShiftSpecificData* s = shiftCreatedAt(shiftIndex(secondShift));
    if (!s)
        co_return;
    if (s->scheduleStartTime && s->scheduleEndTime) {
        s->startTime = s->scheduleStartTime;
        s->endTime = s->scheduleEndTime;
        s->isManualEntryMode = true;
        s->isCancelled = false;
    }
    mirror();
    m_kontext.validateDayData();
    m_kontext.notifyListeners();
    co_await m_kontext.saveCurrentPage();
}

void DienstplanTagAktionen::toggleManualMode(bool value, bool secondShift)
{
    ShiftSpecificData* s = shiftCreatedAt(shiftIndex(secondShift));
    if (!s)
        return;
    s->isManualEntryMode = value;
    mirror();
    done();
}

QCoro::Task<void> DienstplanTagAktionen::addPauseTime(bool secondShift)
{
    ShiftSpecificData* s = shiftCreatedAt(shiftIndex(secondShift));
    if (!s)
        co_return;
    s->pauseTimes.push_back(m_kontext.now());
    std::stable_sort(s->pauseTimes.begin(), s->pauseTimes.end(),
                     [](const DateTime& a, const DateTime& b) { return a.isBefore(b); });
    mirror();
    co_await m_kontext.saveCurrentPage();
}

QCoro::Task<void> DienstplanTagAktionen::savePauseTimes(std::vector<PauseEntry> entries, bool secondShift)
{
    ShiftSpecificData* s = shiftCreatedAt(shiftIndex(secondShift));
    if (!s)
        co_return;
    Pausen pausen = geordnetePausen(std::move(entries), m_kontext.now());
    s->pauseEntries = std::move(pausen.entries);
    s->pauseTimes = std::move(pausen.stamps);
    mirror();
    co_await m_kontext.saveCurrentPage();
}

void DienstplanTagAktionen::checkAndSetBereitschaftTime(const QString& text, std::size_t shift)
{
    if (!text.toLower().contains(u"bereitschaft"))
        return;
    ShiftSpecificData* s = shiftAt(shift);
    if (!s || s->startTime || s->endTime)
        return;
    const QDate date = m_kontext.shownDate();
    s->startTime = standbyStart(date);
    s->endTime = standbyEnd(date);
    s->isManualEntryMode = true;
    mirror();
    done();
}

// Runs, waiting times, outside activities, travel ----------------------------

void DienstplanTagAktionen::addTrainRun(std::size_t shift)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s || s->trainRuns.size() >= kMaxTrainRuns)
        return;
    s->trainRuns.emplace_back();
    done();
}

void DienstplanTagAktionen::updateTrainRun(std::size_t position, const TrainRunEntry& run, std::size_t shift,
                                           bool skipValidation)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s)
        return;
    while (s->trainRuns.size() <= position)
        s->trainRuns.emplace_back();
    s->trainRuns[position] = run;
    done(!skipValidation);
}

void DienstplanTagAktionen::deleteTrainRun(std::size_t position, std::size_t shift)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s || position >= s->trainRuns.size())
        return;
    s->trainRuns.erase(s->trainRuns.begin() + std::ptrdiff_t(position));
    done(true);
}

void DienstplanTagAktionen::addWaitingEntry(std::size_t shift)
{
    if (ShiftSpecificData* s = shiftAt(shift)) {
        s->waitingTimes.emplace_back();
        done();
    }
}

void DienstplanTagAktionen::updateEntry(std::vector<WaitingEntry> ShiftSpecificData::*list, std::size_t shift,
                                        std::size_t position, const EntryChanges& changes)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s || position >= (s->*list).size())
        return;
    const WaitingEntry& old = (s->*list)[position];
    WaitingEntry changed{changes.location.value_or(old.location), changes.start ? changes.start : old.startTime,
                         changes.end ? changes.end : old.endTime, changes.reason.value_or(old.reason)};
    (s->*list)[position] = std::move(changed);
    done();
}

void DienstplanTagAktionen::removeEntry(std::vector<WaitingEntry> ShiftSpecificData::*list, std::size_t shift,
                                        std::size_t position)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s || position >= (s->*list).size())
        return;
    (s->*list).erase((s->*list).begin() + std::ptrdiff_t(position));
    done();
}

void DienstplanTagAktionen::updateWaitingEntry(std::size_t shift, std::size_t position, const EntryChanges& changes)
{
    updateEntry(&ShiftSpecificData::waitingTimes, shift, position, changes);
}

void DienstplanTagAktionen::removeWaitingEntry(std::size_t shift, std::size_t position)
{
    removeEntry(&ShiftSpecificData::waitingTimes, shift, position);
}

void DienstplanTagAktionen::addOutsideActivity(std::size_t shift)
{
    if (ShiftSpecificData* s = shiftAt(shift)) {
        s->outsideActivities.emplace_back();
        done();
    }
}

void DienstplanTagAktionen::updateOutsideActivity(std::size_t shift, std::size_t position,
                                                  const EntryChanges& changes)
{
    updateEntry(&ShiftSpecificData::outsideActivities, shift, position, changes);
}

void DienstplanTagAktionen::removeOutsideActivity(std::size_t shift, std::size_t position)
{
    removeEntry(&ShiftSpecificData::outsideActivities, shift, position);
}

void DienstplanTagAktionen::updateTravelData(const std::optional<TravelData>& leg, bool before, std::size_t shift)
{
    ShiftSpecificData* s = shiftAt(shift);
    if (!s)
        return;
    (before ? s->travelBefore : s->travelAfter) = leg;
    done(true);
}

// Clearing and confirming -----------------------------------------------------

LoeschUmfang DienstplanTagAktionen::loeschUmfang() const
{
    const DayData* day = m_kontext.shownDay();
    if (!day)
        return LoeschUmfang{m_kontext.isDriverView(), {}};
    return loeschUmfangVon(*day, m_kontext.isDriverView());
}

QCoro::Task<void> DienstplanTagAktionen::clearAktuelleAnsicht()
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        co_return;
    const QDate date = m_kontext.shownDate();
    const bool driverView = m_kontext.isDriverView();
    for (ShiftSpecificData& shift : day->shifts) {
        if (driverView)
            schichtFahrtenLeeren(shift);
        else
            schichtKastelorLeeren(shift);
    }
    day->updateLegacyFieldsFromShifts();
    m_kontext.validateDayData();
    m_kontext.notifyListeners();
    co_await m_kontext.saveDayData(date, *day);
}

QCoro::Task<void> DienstplanTagAktionen::confirmDay()
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        co_return;
    day->confirmedByDriverAt = m_kontext.now();
    m_kontext.notifyListeners();
    co_await m_kontext.saveCurrentPage();
}

// Hotels and per-diem flags ----------------------------------------------------

void DienstplanTagAktionen::hotelChanged()
{
    m_kontext.notifyListeners();
    m_kontext.scheduleSave();
}

void DienstplanTagAktionen::applyHotelSelection(const QString& name, const std::optional<QString>& phone,
                                                const std::optional<QString>& address, bool secondHotel)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    if (secondHotel) {
        day->showNextHotel = true;
        day->nextHotelName.setText(name);
        day->nextHotelPhone.setText(phone.value_or(QString()));
        day->nextHotelLocation.setText(address.value_or(QString()));
    } else {
        day->hotelName.setText(name);
        day->hotelPhone.setText(phone.value_or(QString()));
        day->hotelLocation.setText(address.value_or(QString()));
    }
    hotelChanged();
}

void DienstplanTagAktionen::clearHotelSelection(bool secondHotel)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    if (secondHotel) {
        day->showNextHotel = false;
        day->nextHotelName.clear();
        day->nextHotelPhone.clear();
        day->nextHotelLocation.clear();
    } else {
        day->hotelName.clear();
        day->hotelPhone.clear();
        day->hotelLocation.clear();
    }
    hotelChanged();
}

void DienstplanTagAktionen::toggleUebergangshotel()
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    day->showNextHotel = true;
    hotelChanged();
}

void DienstplanTagAktionen::updateHotelDatum(const std::optional<QDate>& date, bool arrival)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    (arrival ? day->arrivalDate : day->departureDate).setText(hotelDatumText(date));
    hotelChanged();
}

void DienstplanTagAktionen::updateFruehstueckChecked(bool value)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    day->fruehstueckChecked = value;
    hotelChanged();
}

void DienstplanTagAktionen::updateAbwesenheitChecked(bool value)
{
    DayData* day = m_kontext.shownDay();
    if (!day)
        return;
    day->abwesenheitChecked = value;
    hotelChanged();
}

void DienstplanTagAktionen::hotelEingetragen()
{
    if (m_kontext.shownDay())
        hotelChanged();
}

} // namespace veyl::roster
