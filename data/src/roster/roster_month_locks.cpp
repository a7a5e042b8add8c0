#include "roster/roster_month_locks.h"

#include "roster/day_keys.h"
#include "roster/roster_day_checks.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "value/veyl_value.h"

namespace veyl::roster {

namespace {

// The session itself for its own user, else narrowed to the employee.
VeylSession actingFor(const VeylSession& session, const QString& userId)
{
    if (userId == session.user().value())
        return session;
    return session.forEmployee(UserId(userId));
}

// Nobody of the office changes his own lock but owner and admin.
void checkLockRole(const VeylSession& session, const QString& userId)
{
    const bool own = userId == session.user().value();
    const bool allowed = own ? session.hasAnyRole({VeylRole::owner, VeylRole::admin})
                             : collections::dienstplanSperren.mayWrite(session);
    if (!allowed)
        throw VeylWriteDenied(collections::dienstplanSperren.name(), VeylWriteDenialReason::missingRole,
                              VeylWriteRules::office, session.roles());
}

} // namespace

QString RosterMonthLockRepository::checkMonth(const QString& month)
{
    return day_keys::checkMonth(month);
}

QCoro::Task<void> RosterMonthLockRepository::lock(QString userId, QString month)
{
    co_await setLocked(std::move(userId), std::move(month), true);
}

QCoro::Task<void> RosterMonthLockRepository::unlock(QString userId, QString month)
{
    co_await setLocked(std::move(userId), std::move(month), false);
}

QCoro::Task<void> RosterMonthLockRepository::setLocked(QString userId, QString month, bool locked)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    checkMonth(month);
    checkLockRole(session, userId);
    const VeylSession employee = actingFor(session, userId);
    VeylMap map;
    map.insert(QStringLiteral("gesperrt"), locked);
    map.insert(QStringLiteral("gesperrtVon"), session.user().value());
    map.insert(QStringLiteral("gesperrtAm"), VeylServerTime{});
    map.insert(QStringLiteral("tenantId"), session.tenant().value());
    co_await store->write(collections::dienstplanSperren, std::move(month), std::move(map), employee);
}

QCoro::Task<bool> RosterMonthLockRepository::isLocked(QString userId, QString month)
{
    VeylStore* store = &m_store;
    checkMonth(month);
    const VeylSession employee = actingFor(m_sessions.requireSession(), userId);
    const std::optional<VeylDocument> document =
        co_await store->read(collections::dienstplanSperren, std::move(month), employee);
    co_return day_checks::isMonthLocked(document);
}

QCoro::Task<QSet<QString>> RosterMonthLockRepository::lockedMonths(QString userId, QString firstMonth,
                                                                   QString lastMonth)
{
    VeylStore* store = &m_store;
    checkMonth(firstMonth);
    checkMonth(lastMonth);
    const VeylSession employee = actingFor(m_sessions.requireSession(), userId);
    const QList<VeylDocument> documents =
        co_await store->fetchByIdRange(collections::dienstplanSperren, firstMonth, lastMonth, employee);
    QSet<QString> locked;
    for (const VeylDocument& document : documents)
        if (day_checks::isMonthLocked(document))
            locked.insert(document.id());
    co_return locked;
}

VeylStream<std::optional<VeylDocument>> RosterMonthLockRepository::watch(QString userId, QString month)
{
    checkMonth(month);
    const VeylSession employee = actingFor(m_sessions.requireSession(), userId);
    return m_store.watch(VeylQuery::of(collections::dienstplanSperren, employee))
        .map([month](const QList<VeylDocument>& documents) -> std::optional<VeylDocument> {
            for (const VeylDocument& document : documents)
                if (document.id() == month)
                    return document;
            return std::nullopt;
        });
}

} // namespace veyl::roster
