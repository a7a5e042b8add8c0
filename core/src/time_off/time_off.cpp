#include "time_off.h"

#include "value/veyl_value.h"

#include <QHashFunctions>

namespace veyl::time_off {

QString code(TimeOffKind kind)
{
    switch (kind) {
    case TimeOffKind::vacation:
        return QStringLiteral("urlaub");
    case TimeOffKind::wishOff:
        return QStringLiteral("wunschfrei");
    case TimeOffKind::sick:
        return QStringLiteral("krank");
    }
    return {};
}

QString name(TimeOffKind kind)
{
    switch (kind) {
    case TimeOffKind::vacation:
        return QStringLiteral("vacation");
    case TimeOffKind::wishOff:
        return QStringLiteral("wishOff");
    case TimeOffKind::sick:
        return QStringLiteral("sick");
    }
    return {};
}

TimeOffKind parseTimeOffKind(const std::optional<QString>& stored)
{
    for (TimeOffKind k : {TimeOffKind::vacation, TimeOffKind::wishOff, TimeOffKind::sick}) {
        if (stored && code(k) == *stored)
            return k;
    }
    return TimeOffKind::vacation;
}

QString code(TimeOffStatus status)
{
    switch (status) {
    case TimeOffStatus::pending:
        return QStringLiteral("pending");
    case TimeOffStatus::approved:
        return QStringLiteral("approved");
    case TimeOffStatus::rejected:
        return QStringLiteral("rejected");
    }
    return {};
}

TimeOffStatus parseTimeOffStatus(const std::optional<QString>& stored)
{
    for (TimeOffStatus s : {TimeOffStatus::pending, TimeOffStatus::approved, TimeOffStatus::rejected}) {
        if (stored && code(s) == *stored)
            return s;
    }
    return TimeOffStatus::pending;
}

bool TimeOffRequest::covers(const DateTime& day) const
{
    const QDate d = day.date();
    return !(d < startDate.date()) && !(d > endDate.date());
}

int TimeOffRequest::calendarDays() const
{
    const qint64 days = startDate.date().daysTo(endDate.date());
    return days < 0 ? 0 : int(days + 1);
}

bool TimeOffRequest::operator==(const TimeOffRequest& other) const
{
    return id == other.id && status == other.status && type == other.type && startDate == other.startDate
        && endDate == other.endDate && revokedAt == other.revokedAt;
}

QString TimeOffRequest::toString() const
{
    return QStringLiteral("TimeOffRequest(") + id + QStringLiteral(", ") + code(type) + QStringLiteral(", ")
        + code(status) + u')';
}

std::size_t qHash(const TimeOffRequest& request, std::size_t seed)
{
    return qHashMulti(seed, request.id, int(request.status), int(request.type),
                      request.startDate.microsecondsSinceEpoch(), request.endDate.microsecondsSinceEpoch(),
                      request.revokedAt ? request.revokedAt->microsecondsSinceEpoch() : qint64(0),
                      request.revokedAt.has_value());
}

QString code(TimeAccountReason reason)
{
    switch (reason) {
    case TimeAccountReason::payout:
        return QStringLiteral("auszahlung");
    case TimeAccountReason::timeOff:
        return QStringLiteral("freizeitausgleich");
    case TimeAccountReason::correction:
        return QStringLiteral("korrektur");
    }
    return {};
}

TimeAccountReason parseTimeAccountReason(const std::optional<QString>& stored)
{
    for (TimeAccountReason r : {TimeAccountReason::payout, TimeAccountReason::timeOff, TimeAccountReason::correction}) {
        if (stored && code(r) == *stored)
            return r;
    }
    return TimeAccountReason::correction;
}

double TimeAccountEntry::sum(const std::vector<TimeAccountEntry>& entries, const DateTime& day)
{
    const QDate last = day.date();
    double total = 0;
    for (const TimeAccountEntry& e : entries) {
        if (!e.cancelled && !(e.date.date() > last))
            total += e.hours;
    }
    return total;
}

bool TimeAccountEntry::operator==(const TimeAccountEntry& other) const
{
    return id == other.id && hours == other.hours && cancelled == other.cancelled;
}

QString TimeAccountEntry::toString() const
{
    return QStringLiteral("TimeAccountEntry(") + id + QStringLiteral(", ") + doubleTextForm(hours)
        + QStringLiteral(" h, ") + code(reason) + u')';
}

std::size_t qHash(const TimeAccountEntry& entry, std::size_t seed)
{
    return qHashMulti(seed, entry.id, entry.hours, entry.cancelled);
}

} // namespace veyl::time_off
