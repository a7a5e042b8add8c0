#pragma once

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::roster {

// Locks and unlocks months of one employee's roster
// (users/<employee>/dienstplan_sperren/<yyyyMM>, "gesperrt", "gesperrtVon",
// "gesperrtAm", "tenantId"). A locked month refuses every employee write to
// its days. Another employee's months are reached through the session
// narrowed to him, which only the office may do ("Fremde Akten oeffnet nur
// die Verwaltung. Vorhanden: …"). Unlocking writes "gesperrt" false; a lock
// document is never deleted. Month keys are checked before anything is read
// (ArgumentError "kein Monat JJJJMM" named "month").
class RosterMonthLockRepository {
public:
    RosterMonthLockRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // The text when it is exactly six digits.
    static QString checkMonth(const QString& month);

    // Owner and admin lock their own months; owner, admin, dispatcher,
    // teamLead and accounting another employee's (VeylWriteDenied missingRole
    // otherwise, nothing written).
    [[nodiscard]] QCoro::Task<void> lock(QString userId, QString month);
    [[nodiscard]] QCoro::Task<void> unlock(QString userId, QString month);
    [[nodiscard]] QCoro::Task<bool> isLocked(QString userId, QString month);
    // The locked months from the first to the last key (both included);
    // empty when the first lies after the last.
    [[nodiscard]] QCoro::Task<QSet<QString>> lockedMonths(QString userId, QString firstMonth, QString lastMonth);
    // The month's lock document whenever the employee's locks change; none
    // while it does not exist.
    VeylStream<std::optional<VeylDocument>> watch(QString userId, QString month);

private:
    [[nodiscard]] QCoro::Task<void> setLocked(QString userId, QString month, bool locked);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster
