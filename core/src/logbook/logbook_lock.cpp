#include "logbook_lock.h"

#include "errors/errors.h"

#include <QHash>

namespace veyl::logbook::LogbookLock {

namespace {

// Local midnight at the start of the day `days` after the instant's local date.
DateTime localMidnightAfter(const DateTime& instant, int days)
{
    const DateTime local = instant.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() + days);
}

constexpr int kCreationGraceDays = 2;
constexpr int kStartGraceDays = 8;

} // namespace

DateTime deadlineFor(const DateTime& createdAt, const DateTime& start)
{
    const DateTime byCreation = localMidnightAfter(createdAt, kCreationGraceDays);
    const DateTime byStart = localMidnightAfter(start, kStartGraceDays);
    return byCreation.isBefore(byStart) ? byCreation : byStart;
}

std::optional<DateTime> deadlineOf(const LogbookTrip& trip)
{
    if (trip.status == TripStatus::open)
        return std::nullopt;
    if (trip.lockDeadline)
        return trip.lockDeadline;
    return deadlineFor(trip.createdAt.value_or(trip.start), trip.start);
}

bool isLocked(const LogbookTrip& trip, const DateTime& now)
{
    if (trip.voidedAt || trip.supersededById || trip.lockedAt)
        return true;
    const auto deadline = deadlineOf(trip);
    return deadline && !now.isBefore(*deadline);
}

bool isValidReason(const QString& reason)
{
    const qsizetype length = reason.trimmed().size();
    return length >= kMinReasonLength && length <= kMaxReasonLength;
}

LogbookTrip voided(const LogbookTrip& trip, const QString& reason, const DateTime& now)
{
    LogbookTrip copy = trip;
    copy.voidedAt = now;
    copy.updatedAt = now;
    copy.voidReason = reason.trimmed();
    return copy;
}

std::pair<LogbookTrip, LogbookTrip> correction(const LogbookTrip& old, const QString& reason,
                                               const LogbookTrip& edited, const DateTime& now)
{
    if (edited.id.isEmpty() || edited.id == old.id)
        throw ArgumentError(QStringLiteral("leer oder gleich der korrigierten Fahrt"), QStringLiteral("edited"),
                            edited.id);
    const QString trimmed = reason.trimmed();

    LogbookTrip replacement = edited;
    replacement.supersedesId = old.id;
    replacement.correctionReason = trimmed;
    replacement.createdAt = now;
    replacement.updatedAt = now;
    replacement.lockedAt.reset();
    replacement.voidedAt.reset();
    replacement.voidReason.clear();
    replacement.supersededById.reset();
    replacement.lockDeadline = now;
    replacement.tenantId = old.tenantId ? old.tenantId : edited.tenantId;

    LogbookTrip replaced = old;
    replaced.supersededById = replacement.id;
    replaced.voidedAt = now;
    replaced.voidReason = trimmed;
    replaced.updatedAt = now;
    return {replacement, replaced};
}

QSet<QString> backfilledIds(const QList<LogbookTrip>& trips)
{
    QHash<QString, const LogbookTrip*> byId;
    for (const LogbookTrip& t : trips)
        byId.insert(t.id, &t);

    QSet<QString> out;
    for (const LogbookTrip& t : trips) {
        const LogbookTrip* origin = &t;
        QSet<QString> seen{t.id};
        while (origin && origin->supersedesId) {
            const auto it = byId.constFind(*origin->supersedesId);
            if (it == byId.constEnd() || seen.contains(it.key())) {
                origin = nullptr;
                break;
            }
            seen.insert(it.key());
            origin = *it;
        }
        if (!origin || !origin->createdAt)
            continue;
        if (!origin->createdAt->isBefore(localMidnightAfter(origin->start, kCreationGraceDays)))
            out.insert(t.id);
    }
    return out;
}

} // namespace veyl::logbook::LogbookLock
