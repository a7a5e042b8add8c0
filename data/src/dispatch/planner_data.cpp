#include "planner_data.h"

#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "roster/day_keys.h"
#include "roster/roster_admin_repository.h"

namespace veyl::dispatch {

PlannerData::PlannerData(VeylStore* store, const VeylSessionSource* sessions) : m_store(store), m_sessions(sessions) {}

void PlannerData::check() const
{
    if (!m_store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    if (!m_sessions || !m_sessions->sessionOrNull())
        throw StateError(QStringLiteral("Fehler: Nutzer nicht angemeldet."));
}

QCoro::Task<std::map<QString, VeylDocument>> PlannerData::tage(QString userId, DateTime first, DateTime last)
{
    check();
    const DateTime from = DateTime::local(first.year(), first.month(), first.day());
    const DateTime to = DateTime::local(last.year(), last.month(), last.day() + 1);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    co_return co_await days.daysBetween(userId, from, to);
}

QCoro::Task<int> PlannerData::quittieren(QString userId, QStringList dayKeys, bool flag)
{
    int found = 0;
    for (const QString& key : dayKeys) {
        const std::optional<DateTime> day = roster::day_keys::dayOf(key);
        if (!day)
            continue;
        check();
        roster::RosterAdminRepository days(*m_store, *m_sessions);
        const bool existed = co_await days.acknowledge(userId, *day, flag);
        if (existed)
            ++found;
    }
    co_return found;
}

} // namespace veyl::dispatch
