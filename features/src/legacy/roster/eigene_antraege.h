#pragma once

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace veyl::time_off {
class TimeOffRequestRepository;
}

namespace veyl::legacy::roster {

// The signed-in employee's own time-off requests as the roster's time-off
// card lists, submits and withdraws them. The repository may be null (no
// store); it must outlive this object and the tasks and streams it hands
// out.
class EigeneAntraege {
public:
    // displayName: the signed-in user's display name (empty when unknown).
    // changed: runs after a stored request.
    EigeneAntraege(time_off::TimeOffRequestRepository* repository, std::function<QString()> displayName,
                   std::function<void()> changed = {});

    // The 20 newest requests, newest first, anew on every change; one
    // empty list without a repository or a session.
    VeylStream<QList<time_off::TimeOffRequest>> meineAntraege() const;
    // Stores a pending request. StateError "Fehler: Nutzer nicht
    // angemeldet." without a repository or a session (nothing is stored);
    // ArgumentError "Ende vor Beginn" (end) and store errors pass on.
    [[nodiscard]] QCoro::Task<void> submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end);
    // True when deleted; false when missing, without a repository or a
    // session, or for another user's request. TimeOffAlreadyDecided for an
    // own decided request.
    [[nodiscard]] QCoro::Task<bool> zieheAntragZurueck(QString requestId);

private:
    bool angemeldet() const;

    time_off::TimeOffRequestRepository* m_repository;
    std::function<QString()> m_displayName;
    std::function<void()> m_changed;
};

} // namespace veyl::legacy::roster
