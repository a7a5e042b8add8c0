#pragma once

#include "legacy/roster/dienstplan_daten.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace veyl::legacy::roster {

// The signed-in employee's own time-off requests as the roster's time-off
// card lists, submits and withdraws them, through the roster's data access.
class EigeneAntraege {
public:
    // displayName: the signed-in user's display name (empty when unknown).
    // changed: runs after a stored request.
    EigeneAntraege(DienstplanDaten daten, std::function<QString()> displayName, std::function<void()> changed = {});

    // The 20 newest requests, newest first, anew on every change; one
    // empty list without a store or a session.
    VeylStream<QList<time_off::TimeOffRequest>> meineAntraege() const;
    // Stores a pending request. StateError "Fehler: Nutzer nicht
    // angemeldet." without a store or a session (nothing is stored);
    // ArgumentError "Ende vor Beginn" (end) and store errors pass on.
    [[nodiscard]] QCoro::Task<void> submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end);
    // True when deleted; false when missing, without a store or a session,
    // or for another user's request. TimeOffAlreadyDecided for an own
    // decided request.
    [[nodiscard]] QCoro::Task<bool> zieheAntragZurueck(QString requestId);

private:
    DienstplanDaten m_daten;
    std::function<QString()> m_displayName;
    std::function<void()> m_changed;
};

} // namespace veyl::legacy::roster
