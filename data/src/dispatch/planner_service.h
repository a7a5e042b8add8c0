#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylSession;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::dispatch {

// Where the planner's messages to the people of a run go. This build has no
// delivery: the default drops them.
class PlannerNotifications {
public:
    virtual ~PlannerNotifications() = default;
    // `dayKey` is set for the driver's message.
    virtual void notify(const QString& userId, const QString& message, const std::optional<QString>& dayKey) = 0;
};

// Whether the session may plan train runs: owner, admin, dispatcher and
// accounting; not team leads, not without a session.
bool darfZugfahrtenPlanen(const std::optional<VeylSession>& session);

// The tenant the planner acts for: always the user's own (trimmed), none
// when it is absent or blank; the operator flag changes nothing.
std::optional<QString> actingTenant(const std::optional<QString>& ownTenantId, bool isOperator);

// The runs of a range, and how many stored runs could not be read.
struct TrainRunRange {
    QList<TrainRun> runs;
    int unreadableCount = 0;
};

// Reads, saves and deletes the tenant's planned runs ("train_runs") and
// keeps the roster days of their drivers and Kastelors in step. Each roster
// day is read, changed and written in one store transaction; a day that does
// not change is not written; a day of a locked month or an acknowledged day
// is refused by the roster and logged, the run itself stays saved.
class PlannerService {
public:
    PlannerService(VeylStore* store, const VeylSessionSource* sessions, PlannerNotifications* notifications = nullptr);

    // The runs whose planned departure lies from `first` to `last`, both
    // included, by departure. Empty for a tenant id that is neither empty nor
    // the session's own (and for any tenant id without session).
    [[nodiscard]] QCoro::Task<TrainRunRange> runsForRange(QString tenantId, DateTime first, DateTime last);

    // Creates (empty id) or writes the run, then follows it in the roster
    // days; returns the run's id.
    [[nodiscard]] QCoro::Task<QString> saveTrainRun(TrainRun run);
    // Removes the run's entries from its driver's roster (or unlinks the
    // reporting employee's entry), then the run.
    [[nodiscard]] QCoro::Task<void> deleteTrainRun(QString runId);

    // The user account for a driver id: the "users" document of that id,
    // else the one whose "email" is that of the "train_drivers" record.
    [[nodiscard]] QCoro::Task<std::optional<QString>> accountFor(QString driverId);

private:
    VeylSession session() const;
    [[nodiscard]] QCoro::Task<void> syncDriver(const TrainRun& run);
    [[nodiscard]] QCoro::Task<void> syncKastelor(const TrainRun& run);
    [[nodiscard]] QCoro::Task<void> removeFromDriver(QString driverId, QString trainNumber, DateTime day);
    [[nodiscard]] QCoro::Task<void> removePreparation(QString kastelorId, QString trainNumber, DateTime day);
    [[nodiscard]] QCoro::Task<void> linkReport(QString reportKey, QString trainNumber, QString runId, bool link);
    void notify(const QString& userId, const QString& message, const std::optional<QString>& dayKey = std::nullopt);

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    PlannerNotifications* m_notifications;
};

} // namespace veyl::dispatch
