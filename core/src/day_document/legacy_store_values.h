#pragma once

#include "stored_reading.h"

#include <QHashFunctions>

#include <optional>

namespace veyl::day_document {

// An instant as whole seconds since 1970-01-01 00:00 UTC (negative before)
// and the nanoseconds within that second (0 … 999 999 999): the form in
// which the older personnel and roster records write dates into maps.
struct Timestamp {
    qint64 seconds = 0;
    int nanoseconds = 0;

    static Timestamp fromDate(const DateTime& date);
    // The instant in local time; nanoseconds below a microsecond are dropped.
    DateTime toDate() const;
    // In a map, a timestamp is the store's timestamp value of its date.
    VeylValue toValue() const { return VeylValue(toDate()); }

    bool operator==(const Timestamp&) const = default;
};

inline size_t qHash(const Timestamp& t, size_t seed = 0)
{
    return qHashMulti(seed, t.seconds, t.nanoseconds);
}

// Tolerant reading of a stored date, whatever form it arrived in: a
// timestamp, whole milliseconds since the epoch, a date, an ISO 8601 text
// (with or without separators, fraction, zone). A whole number beyond
// 100 000 000 days either side of the epoch fails with ArgumentError.
namespace SafeDateParser {
// Anything unreadable gives 2000-01-01 00:00 local time.
DateTime parse(const VeylValue& value);
DateTime parse(const Timestamp& value);
// Anything unreadable (none included) gives none.
std::optional<DateTime> parseNullable(const VeylValue& value);
} // namespace SafeDateParser

// The older code's field markers, as they stand in its maps: set the field
// to the server's time, remove the field.
const VeylValue& serverZeit();
const VeylValue& loeschen();

// The map the store expects, built new (the input stays untouched): a
// top-level server-time marker stays the store's marker, one below the top
// level becomes the clock's now in local time; the delete marker is kept;
// nested maps and lists are converted the same way.
VeylMap fuerSpeicher(const VeylMap& map, const Clock& clock = DateTime::now);

} // namespace veyl::day_document
