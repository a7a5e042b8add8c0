#pragma once

#include "async/veyl_stream.h"
#include "document/veyl_document.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::rail {
struct LocomotiveRecord;
}

namespace veyl::dispatch {

// The records of a list read, and how many stored documents could not be
// read: those are left out and logged, never hiding the others.
template <typename T>
struct PlannerRecords {
    QList<T> records;
    int unreadable = 0;
};

// One roster day (id = day key yyyyMMdd) with the employee it belongs to.
struct PlannerDay {
    QString userId;
    VeylDocument day;
};

// The planner's store access: locomotives, the tenant's accounts and
// train-driver records, employees' roster days and month locks, and the
// acknowledgement of days. Stateless; every operation takes the store and
// the signed-in session anew when it runs and fails with a StateError
// ("Kein Speicher eingetragen." / "Fehler: Nutzer nicht angemeldet.")
// without them. Roster days are always read through the session narrowed to
// the employee, so only the office reaches them; days stored for another
// tenant are left out. Store and session source must outlive the streams.
class PlannerData {
public:
    PlannerData(VeylStore* store, const VeylSessionSource* sessions);

    // The shared locomotive catalogue ("locomotives").
    [[nodiscard]] QCoro::Task<PlannerRecords<rail::LocomotiveRecord>> lokomotiven();
    VeylStream<PlannerRecords<rail::LocomotiveRecord>> lokomotivenLaufend();
    // The tenant's "users" documents.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> konten();
    VeylStream<QList<VeylDocument>> kontenLaufend();
    // The tenant's train-driver records, linked to an account or not.
    [[nodiscard]] QCoro::Task<PlannerRecords<personnel_file::TrainDriver>> tf();
    VeylStream<PlannerRecords<personnel_file::TrainDriver>> tfLaufend();
    // The "users" document of the id; none at once, without store or
    // session, for an empty id.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> konto(QString userId);

    // The employee's roster day of the date.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> tag(QString userId, DateTime date);
    VeylStream<std::optional<VeylDocument>> tagLaufend(QString userId, DateTime date);
    // The employee's days from the first to the last date, both included,
    // by day key.
    [[nodiscard]] QCoro::Task<std::map<QString, VeylDocument>> tage(QString userId, DateTime first, DateTime last);
    VeylStream<QList<PlannerDay>> tageLaufend(QString userId, DateTime first, DateTime last);
    // The days of all given employees from the first to the last date, both
    // included. Blank and repeated ids are dropped; no id left gives one
    // empty list. Each value holds the latest days of every employee that has
    // delivered so far, employees in the order of their first delivery. An
    // employee's error reaches the error handler and the others go on; a
    // missing store or session found when listening does the same.
    VeylStream<QList<PlannerDay>> tageAllerLaufend(QStringList userIds, DateTime first, DateTime last);

    // The employee's lock document of the month yyyyMM; none while absent.
    VeylStream<std::optional<VeylDocument>> sperreLaufend(QString userId, QString month);
    [[nodiscard]] QCoro::Task<void> sperren(QString userId, QString month);
    [[nodiscard]] QCoro::Task<void> entsperren(QString userId, QString month);

    // Sets the acknowledgement of each existing day; keys that are no
    // yyyyMMdd date are skipped. The number of days found.
    [[nodiscard]] QCoro::Task<int> quittieren(QString userId, QStringList dayKeys, bool flag);

    // The records of train-driver documents; unreadable ones counted and
    // logged.
    static PlannerRecords<personnel_file::TrainDriver> trainDriversOf(const QList<VeylDocument>& documents);

private:
    void check() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::dispatch
