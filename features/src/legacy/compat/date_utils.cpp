#include "date_utils.h"

#include "time/date_time.h"

namespace veyl::compat {

DateTime umKalendertage(const DateTime& value, int days)
{
    const auto make = value.isUtc() ? &DateTime::utc : &DateTime::local;
    return make(value.year(), value.month(), value.day() + days, value.hour(), value.minute(), value.second(),
                value.millisecond(), value.microsecond());
}

DateTime amFolgetag(const DateTime& value)
{
    return umKalendertage(value, 1);
}

int kalendertageZwischen(const DateTime& a, const DateTime& b)
{
    return int(a.date().daysTo(b.date()));
}

int isoKalenderwoche(const QDate& date)
{
    // The Thursday of the date's week decides the year the week belongs to.
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    return int(QDate(thursday.year(), 1, 1).daysTo(thursday) / 7) + 1;
}

int isoKalenderwoche(const DateTime& value)
{
    return isoKalenderwoche(value.date());
}

} // namespace veyl::compat
