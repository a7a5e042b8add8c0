#pragma once

#include "time/date_time.h"

#include <QString>

#include <optional>

// The keys by which every roster-related record names its day and month.
// A day key is yyyyMMdd of the date's own calendar fields (no conversion
// between zones); day keys sort as text in date order, and every range query
// on them relies on that. A month key is the first six characters.
namespace veyl::roster::day_keys {

QString dayKeyOf(const DateTime& day);
// The local midnight of a key of exactly eight digits naming a real day;
// none for anything else (7 or 9 characters, a dash, month 13, 30 February).
std::optional<DateTime> dayOf(const QString& key);
// Exactly eight digits, whether or not they name a real day.
bool hasDayKeyForm(const QString& key);
// The first six characters of a day key.
QString monthKeyOf(const QString& dayKey);
// Exactly six digits: ArgumentError "kein Monat JJJJMM" named "month"
// otherwise.
QString checkMonth(const QString& month);

} // namespace veyl::roster::day_keys
