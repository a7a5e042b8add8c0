#pragma once

#include "value/veyl_value.h"

#include <QString>

namespace veyl {
class DateTime;
}

namespace veyl::legacy::weekly_plan {

// A copied roster day document moved to another date: every time of the day
// (planned and actual shift times, breaks, run times, hotel check-in and
// check-out) moves by the calendar days between the dates at the same
// wall-clock time, and the day key is replaced. Pure; the given map is
// never changed.
namespace TagVerschieben {

// The map with its times moved from `von` to `bis` (negative when `bis`
// lies before `von`) and "date" set to `tagSchluessel`.
VeylMap aufDatum(const VeylMap& tag, const DateTime& von, const DateTime& bis, const QString& tagSchluessel);

// The value with its time texts moved by that many calendar days: within a
// map, values under the time keys count as times ("date", "uploadedAt" and
// "confirmationTime" never do); a list passes its own setting on to its
// entries. A time text is written again as ISO 8601 with milliseconds (a
// final "Z" for UTC); an empty or unreadable text, and every value that is
// not a text, stays as it is.
VeylValue zeitenVerschieben(const VeylValue& wert, int tage, bool imZeitfeld = false);

} // namespace TagVerschieben

} // namespace veyl::legacy::weekly_plan
