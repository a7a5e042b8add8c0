#include "duty_calendar.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "roster/daily_entry_repository.h"
#include "store/veyl_store.h"

#include "roster/roster_day.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>

namespace veyl {

using calendar::CalendarDuty;
using calendar::CalendarDutyKind;

namespace {

const QString kCancelledService = QStringLiteral("ausfall");
const QString kStandby = QStringLiteral("bereitschaft");

// A time of the roster: an instant, or a wall-clock reading (held as a
// local value) when the text named no zone.
struct Time {
    DateTime value;
    bool wallClock = false;
};

std::optional<Time> timeOf(const VeylValue& value)
{
    if (value.isTimestamp())
        return Time{*value.toTimestamp(), false};
    if (!value.isText())
        return std::nullopt;
    const QString text = value.toText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(text);
    if (!parsed)
        return std::nullopt;
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d{2}(:?\\d{2})?)$"));
    return Time{*parsed, !zone.match(text).hasMatch()};
}

std::optional<QString> textOf(const VeylValue& value, int maximum)
{
    if (!value.isText())
        return std::nullopt;
    const QString simplified = value.toText().simplified();
    if (simplified.isEmpty())
        return std::nullopt;
    const QList<uint> points = simplified.toUcs4();
    if (points.size() <= maximum)
        return simplified;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), maximum).trimmed();
}

bool isSet(const VeylValue& value)
{
    if (value.isNull())
        return false;
    return !value.isText() || !value.toText().trimmed().isEmpty();
}

bool isRecordedRun(const VeylValue& run)
{
    if (!run.isMap())
        return false;
    for (const char* key : {"serviceType", "trainNumber", "locoNumber", "departureLocation", "arrivalLocation",
                            "departureTime", "arrivalTime", "plannedArrivalTime", "takeoverTime", "startMileage",
                            "endMileage", "evuCustomer"})
        if (isSet(run.toMap().value(QString::fromLatin1(key))))
            return true;
    return false;
}

QList<VeylValue> recordedRuns(const VeylMap& shift)
{
    QList<VeylValue> runs;
    const VeylValue& list = shift.value(u"trainRuns");
    if (list.isList())
        for (const VeylValue& run : list.toList())
            if (isRecordedRun(run))
                runs.append(run);
    return runs;
}

bool isCancelled(const VeylMap& shift)
{
    if (shift.value(u"isCancelled").isTrue() || shift.value(u"serviceType") == VeylValue(kCancelledService))
        return true;
    const QList<VeylValue> runs = recordedRuns(shift);
    return !runs.isEmpty() && std::all_of(runs.cbegin(), runs.cend(), [](const VeylValue& run) {
        return run.toMap().value(u"serviceType") == VeylValue(kCancelledService);
    });
}

std::optional<Time> plannedOrActual(const VeylMap& shift, QStringView planned, QStringView actual)
{
    if (std::optional<Time> time = timeOf(shift.value(planned)))
        return time;
    return timeOf(shift.value(actual));
}

// The shifts of a day: "shifts", or the older flat layout.
QList<VeylMap> shiftsOf(const VeylMap& data)
{
    QList<VeylMap> shifts;
    const VeylValue& list = data.value(u"shifts");
    if (list.isList() && !list.toList().empty()) {
        for (const VeylValue& entry : list.toList())
            shifts.append(entry.isMap() ? entry.toMap() : VeylMap());
        return shifts;
    }
    VeylMap first;
    for (const char* key : {"scheduleStartTime", "scheduleEndTime", "startTime", "endTime", "activity", "clientName",
                            "locationName"})
        if (data.contains(QString::fromLatin1(key)))
            first.insert(QString::fromLatin1(key), data.value(QString::fromLatin1(key)));
    first.insert(QStringLiteral("isCancelled"), data.value(u"isCancelledShift1"));
    shifts.append(first);
    if (data.value(u"showSecondShift").isTrue() || data.contains(QStringLiteral("scheduleStartTime2"))
        || data.contains(QStringLiteral("startTime2"))) {
        VeylMap second;
        for (const char* key : {"scheduleStartTime", "scheduleEndTime", "startTime", "endTime"}) {
            const QString stored = QString::fromLatin1(key) + u'2';
            if (data.contains(stored))
                second.insert(QString::fromLatin1(key), data.value(stored));
        }
        second.insert(QStringLiteral("isCancelled"), data.value(u"isCancelledShift2"));
        shifts.append(second);
    }
    return shifts;
}

// The reading's fields one calendar day later, placed in local time.
DateTime nextDayLocal(const DateTime& reading)
{
    const QDate next = QDate(reading.year(), reading.month(), reading.day()).addDays(1);
    return DateTime::local(next.year(), next.month(), next.day(), reading.hour(), reading.minute(), reading.second(),
                           reading.millisecond());
}

std::pair<DateTime, DateTime> resolve(const Time& start, const std::optional<Time>& endTime)
{
    const DateTime from = start.value;
    DateTime to = from;
    if (endTime) {
        if (start.wallClock && endTime->wallClock) {
            // Local values compare by their clock readings within one zone.
            to = endTime->value.isBefore(from) ? nextDayLocal(endTime->value) : endTime->value;
        } else {
            to = endTime->value;
            if (to.isBefore(from))
                to = to + std::chrono::hours(24);
        }
    }
    if (to.isBefore(from))
        to = from;
    const DateTime cap = from + std::chrono::hours(24 * calendar::CalendarLimits::kMaxEventDays);
    if (cap.isBefore(to))
        to = cap;
    return {from.toUtc(), to.toUtc()};
}

} // namespace

QList<CalendarDuty> DutyCalendarCodec::read(const QString& dayKey, const VeylMap& data)
{
    QList<CalendarDuty> duties;
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (!eightDigits.match(dayKey).hasMatch())
        return duties;
    const std::optional<DateTime> day = roster::DailyEntryRepository::dayOf(dayKey);
    if (!day)
        return duties;
    const DateTime dayStart = DateTime::utc(day->year(), day->month(), day->day());
    const QDate nextDate = QDate(day->year(), day->month(), day->day()).addDays(1);
    const DateTime dayEnd = DateTime::utc(nextDate.year(), nextDate.month(), nextDate.day());

    const VeylValue& status = data.value(u"dayStatus");
    const roster::RosterDayStatus dayStatus
        = roster::parseRosterDayStatus(status.isText() ? std::optional<QString>(status.toText()) : std::nullopt);
    const auto wholeDay = [&](CalendarDutyKind kind, int index) {
        CalendarDuty duty;
        duty.id = dayKey;
        duty.shiftIndex = index;
        duty.kind = kind;
        duty.start = dayStart;
        duty.end = dayEnd;
        duty.allDay = true;
        return duty;
    };
    switch (dayStatus) {
    case roster::RosterDayStatus::vacation:
        return {wholeDay(CalendarDutyKind::vacation, CalendarDuty::kTrainRunIndex)};
    case roster::RosterDayStatus::wishOff:
        return {wholeDay(CalendarDutyKind::wishOff, CalendarDuty::kTrainRunIndex)};
    case roster::RosterDayStatus::off:
        return {wholeDay(CalendarDutyKind::off, CalendarDuty::kTrainRunIndex)};
    case roster::RosterDayStatus::none:
        break;
    default:
        return duties;
    }
    const QList<VeylMap> shifts = shiftsOf(data);
    for (int index = 0; index < shifts.size(); ++index) {
        const VeylMap& shift = shifts.at(index);
        if (isCancelled(shift))
            continue;
        const std::optional<Time> start = plannedOrActual(shift, u"scheduleStartTime", u"startTime");
        const std::optional<Time> end = plannedOrActual(shift, u"scheduleEndTime", u"endTime");
        const std::optional<QString> activity = textOf(shift.value(u"activity"), 80);
        const std::optional<QString> customer = textOf(shift.value(u"clientName"), 80);
        const std::optional<QString> place = textOf(shift.value(u"locationName"), 200);
        if (!start && !end && !activity && !customer && !place && recordedRuns(shift).isEmpty())
            continue;
        const bool standby = (activity && activity->toLower().contains(kStandby))
            || shift.value(u"serviceType") == VeylValue(kStandby);
        CalendarDuty duty = wholeDay(standby ? CalendarDutyKind::standby : CalendarDutyKind::shift, index);
        duty.activity = activity;
        duty.customer = customer;
        duty.place = place;
        if (start) {
            std::tie(duty.start, duty.end) = resolve(*start, end);
            duty.allDay = false;
        }
        duties.append(duty);
    }
    return duties;
}

bool DutyCalendarCodec::compare(const CalendarDuty& a, const CalendarDuty& b)
{
    if (a.start != b.start)
        return a.start.isBefore(b.start);
    if (a.allDay != b.allDay)
        return a.allDay;
    return a.shiftIndex < b.shiftIndex;
}

namespace {

QList<CalendarDuty> dutiesOf(const QList<VeylDocument>& days, const QString& endKey, const QString& tenant)
{
    QList<CalendarDuty> duties;
    for (const VeylDocument& day : days) {
        if (day.id() >= endKey)
            continue;
        const std::optional<QString> dayTenant = VeylDocument::stringOf(day.data().value(u"tenantId"));
        if (dayTenant && *dayTenant != tenant)
            continue;
        duties.append(DutyCalendarCodec::read(day.id(), day.data()));
    }
    std::stable_sort(duties.begin(), duties.end(), &DutyCalendarCodec::compare);
    return duties;
}

} // namespace

QCoro::Task<QList<CalendarDuty>> DutyCalendarRepository::between(DateTime first, DateTime end)
{
    const QString firstKey = roster::DailyEntryRepository::dayKeyOf(first);
    const QString endKey = roster::DailyEntryRepository::dayKeyOf(end);
    if (firstKey >= endKey)
        co_return QList<CalendarDuty>();
    const VeylSession session = m_sessionSource->requireSession();
    const QList<VeylDocument> days = co_await m_store->fetchByIdRange(collections::dailyEntries, firstKey, endKey, session);
    co_return dutiesOf(days, endKey, session.tenant().value());
}

VeylStream<QList<CalendarDuty>> DutyCalendarRepository::watchBetween(const DateTime& first, const DateTime& end)
{
    const QString firstKey = roster::DailyEntryRepository::dayKeyOf(first);
    const QString endKey = roster::DailyEntryRepository::dayKeyOf(end);
    const VeylSession session = m_sessionSource->requireSession();
    if (firstKey >= endKey)
        // A range that ends before it starts emits one empty list.
        return m_store->watchByIdRange(collections::dailyEntries, QStringLiteral("99999999"), QStringLiteral("00000000"), session)
            .map([](const QList<VeylDocument>&) { return QList<CalendarDuty>(); });
    const QString tenant = session.tenant().value();
    return m_store->watchByIdRange(collections::dailyEntries, firstKey, endKey, session)
        .map([endKey, tenant](const QList<VeylDocument>& days) { return dutiesOf(days, endKey, tenant); });
}

} // namespace veyl
