#pragma once

#include "calendar/calendar_duty.h"

#include "async/veyl_stream.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>

namespace veyl {

class VeylSessionSource;
class VeylStore;

// Turns a roster day document into the duties the calendar shows.
namespace DutyCalendarCodec {

// The duties of one day; none for a key that is no valid YYYYMMDD date.
// Planned times win over actual ones; times without a zone are the roster's
// wall-clock readings, placed in local time, so a night shift keeps its
// clock times across a change of daylight saving time; a duty lasts at most
// 400 days.
QList<calendar::CalendarDuty> read(const QString& dayKey, const VeylMap& data);

// By start, a whole-day duty before a timed one, then by shift index.
bool compare(const calendar::CalendarDuty& a, const calendar::CalendarDuty& b);

} // namespace DutyCalendarCodec

// The signed-in user's duties, read from his roster days; never written.
class DutyCalendarRepository {
public:
    DutyCalendarRepository(VeylStore* store, const VeylSessionSource* sessionSource)
        : m_store(store), m_sessionSource(sessionSource)
    {
    }

    // The duties of the days from first up to but excluding end, sorted.
    [[nodiscard]] QCoro::Task<QList<calendar::CalendarDuty>> between(DateTime first, DateTime end);
    VeylStream<QList<calendar::CalendarDuty>> watchBetween(const DateTime& first, const DateTime& end);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
};

} // namespace veyl
