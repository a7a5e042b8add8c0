#include "wochenplan_datum.h"

namespace veyl::roster_admin::WochenplanDatum {

DateTime montag(const DateTime& date)
{
    return DateTime::local(date.year(), date.month(), date.day() + 1 - date.weekday());
}

DateTime tag(const DateTime& date, int tage)
{
    return DateTime::local(date.year(), date.month(), date.day() + tage);
}

} // namespace veyl::roster_admin::WochenplanDatum
