#pragma once

#include "logbook/logbook_trip.h"

#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace veyl::logbook {

// A tax logbook must not be changed after the fact: a trip locks soon after it
// was entered, and a locked trip can only be voided or replaced by a
// correction that keeps the old entry and records why.
namespace LogbookLock {

inline constexpr qsizetype kMinReasonLength = 3;
inline constexpr qsizetype kMaxReasonLength = 500;

// The earlier of local midnight starting the second day after the creation
// date and local midnight starting the eighth day after the start date.
DateTime deadlineFor(const DateTime& createdAt, const DateTime& start);
// None for an open trip; the explicit deadline; else from creation (its start
// when it has none) and start.
std::optional<DateTime> deadlineOf(const LogbookTrip& trip);
// Voided, replaced and explicitly locked trips are always locked; others once
// their deadline has come.
bool isLocked(const LogbookTrip& trip, const DateTime& now);
// 3 to 500 characters after trimming.
bool isValidReason(const QString& reason);
LogbookTrip voided(const LogbookTrip& trip, const QString& reason, const DateTime& now);
// (new trip, old trip): the edited trip becomes a new entry that names the old
// one and is locked at once; the old one stays readable, voided with the
// reason. The edited trip must carry an id of its own, else saving the pair
// would overwrite the old entry; an empty or equal id is refused.
std::pair<LogbookTrip, LogbookTrip> correction(const LogbookTrip& old, const QString& reason,
                                               const LogbookTrip& edited, const DateTime& now);
// Ids of the trips whose first entry (the origin of their correction chain)
// was made more than a day late. Chains with a missing link or a cycle have
// no origin and are not reported.
QSet<QString> backfilledIds(const QList<LogbookTrip>& trips);

} // namespace LogbookLock

} // namespace veyl::logbook
