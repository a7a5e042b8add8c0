#pragma once

#include "async/veyl_stream.h"
#include "dispatch/train_run.h"
#include "hotel/hotel_data.h"
#include "time/date_time.h"
#include "document/veyl_document.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace veyl {
class VeylDocument;
class VeylFileStore;
class VeylSession;
class VeylSessionSource;
class VeylStore;
namespace shift_documents {
class ShiftDocumentRepository;
}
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

// What a save did besides writing the run.
struct TrainRunSaveResult {
    // The id of the saved run (generated for a new one).
    QString runId;
    // The run has shift papers and no recipient was found: they stayed.
    bool papiereOhneEmpfaenger = false;
    // Moving the run's shift papers failed (the run is saved all the same).
    std::exception_ptr papierFehler;
};

// Reads, saves and deletes the tenant's planned runs ("train_runs") and
// keeps the roster days of their drivers and Kastelors and the run's shift
// papers in step. Each roster day is read, changed and written in one store
// transaction; a day that does not change is not written; a day of a locked
// month or an acknowledged day is refused by the roster and logged, the run
// itself stays saved.
class PlannerService {
public:
    // files: the file store of the shift papers; without it (or without a
    // session of admin, dispatcher or owner) papers are neither counted,
    // moved nor deleted.
    PlannerService(VeylStore* store, const VeylSessionSource* sessions, PlannerNotifications* notifications = nullptr,
                   VeylFileStore* files = nullptr);

    // The runs whose planned departure lies from `first` to `last`, both
    // included, by departure. Empty for a tenant id that is neither empty nor
    // the session's own (and for any tenant id without session).
    [[nodiscard]] QCoro::Task<TrainRunRange> runsForRange(QString tenantId, DateTime first, DateTime last);
    // The live form: a new range on every change of the runs in it. For a
    // foreign tenant one empty range and nothing more; for the own (or an
    // empty) tenant id without store or session a StateError at once.
    VeylStream<TrainRunRange> getTrainRunsForRange(QString tenantId, DateTime first, DateTime last);

    // Creates (empty id) or writes the run, then lets the shift papers of an
    // existing run follow its driver and day, then follows the run in the
    // roster days.
    [[nodiscard]] QCoro::Task<TrainRunSaveResult> saveTrainRun(TrainRun run);
    // As saveTrainRun, but the stored values of `storedAsIs` (keys of the
    // run) are written as they stand in place of the run's own: stored
    // values the run cannot hold (an unreadable date or status) go back
    // unchanged. While the departure is kept that way the day is unknown and
    // the roster days are left as they are.
    [[nodiscard]] QCoro::Task<TrainRunSaveResult> saveTrainRunKeeping(TrainRun run, VeylMap storedAsIs);
    // The stored run document of the id; none when there is none.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> storedTrainRun(QString runId);
    // Removes the run's entries from its driver's roster (or unlinks the
    // reporting employee's entry), then the run, then its shift papers.
    [[nodiscard]] QCoro::Task<void> deleteTrainRun(QString runId);

    // The user who receives a run's shift papers for a driver id: a
    // colleague of that id, else the user of the train-driver record, else
    // the account the roster uses; none for a blank id or one with "/".
    // Never fails: failures are logged and the next rule is tried.
    [[nodiscard]] QCoro::Task<std::optional<QString>> papierEmpfaenger(std::optional<QString> driverId);
    // Day key of the stored run's departure and its papers' recipient.
    [[nodiscard]] QCoro::Task<std::optional<std::pair<QString, QString>>> papierZiel(QString runId);
    // How many shift papers the run has; 0 without the paper access.
    [[nodiscard]] QCoro::Task<int> papierAnzahl(QString runId);
    // Deletes the run's shift papers; how many.
    [[nodiscard]] QCoro::Task<int> papiereLoeschen(QString runId);

    // The hotels of the tenant's directory (in its order) linked to an
    // operating point whose short code equals the station text, both in
    // upper case, nothing trimmed. Never fails: failures are logged and give
    // an empty list.
    [[nodiscard]] QCoro::Task<QList<hotel::HotelData>> suggestHotelsForStation(QString station);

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
    [[nodiscard]] QCoro::Task<TrainRunSaveResult> papersFollow(TrainRun run);
    void notify(const QString& userId, const QString& message, const std::optional<QString>& dayKey = std::nullopt);
    std::unique_ptr<shift_documents::ShiftDocumentRepository> paperRepository() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    PlannerNotifications* m_notifications;
    VeylFileStore* m_files;
};

} // namespace veyl::dispatch
