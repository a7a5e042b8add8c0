#pragma once

#include "planer_stand_regeln.h"

#include "async/veyl_stream.h"
#include "data/operating_points.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::dispatch {
struct PlannerDay;
struct TrainRunRange;
} // namespace veyl::dispatch

namespace veyl::veyl_commander {

// Where the planner state reads from. The defaults (planerQuellen) go
// through the legacy base to the planner service, the planner's store
// access, the employee register and the shipped operating points; tests
// hand in streams and tasks of their own and a fixed clock.
struct PlanerQuellen {
    // The tenant's planned runs departing from start to end, live.
    std::function<VeylStream<dispatch::TrainRunRange>(QString, DateTime, DateTime)> fahrten;
    // The roster days of the given accounts from start to end, live.
    std::function<VeylStream<QList<dispatch::PlannerDay>>(QStringList, DateTime, DateTime)> tage;
    // Medical fitness valid-until dates per person of the register.
    std::function<QCoro::Task<QMap<QString, DateTime>>()> tauglichkeit;
    // The qualification basis of the drivers with these fitness dates.
    std::function<QCoro::Task<staff::EinsatzQualiGrund>(QList<personnel_file::TrainDriver>, QMap<QString, DateTime>)>
        qualiGrund;
    // The operating points; may throw.
    std::function<QList<data_files::OperatingPoint>()> stationen;
    std::function<DateTime()> uhr;
};
PlanerQuellen planerQuellen(const compat::Ruduvuza& basis);

// The dispatch planner's shared state for one tenant and one date window:
// the planned runs, the runs the drivers reported in their roster days, the
// merge of both that the planner shows, its conflicts, the operating points
// and the qualification basis. Lives above the planner page; the page calls
// init and updateDateRange (with planerFenster of the chosen day) and reads
// the lists after each changed(). Nothing is written to the store here.
//
// Each new window raises a load number: deliveries of an older window's
// reads are dropped even if they still arrive. A qualification load applies
// its result only while its key is still the current one.
class VeylCommanderProvider : public QObject {
    Q_OBJECT
public:
    explicit VeylCommanderProvider(PlanerQuellen quellen, QObject* parent = nullptr);
    ~VeylCommanderProvider() override;

    // Reads the operating points once (when none are held).
    void init();
    // A new tenant or window reads anew; the same tenant and window with
    // other drivers only checks the merged runs again.
    void updateDateRange(QString tenantId, DateTime start, DateTime ende, QList<personnel_file::TrainDriver> drivers);
    // The fitness dates held for this tenant; none for another one.
    std::optional<QMap<QString, DateTime>> tauglichkeitFuer(const QString& tenantId) const;

    const std::vector<dispatch::TrainRun>& plannedRuns() const { return m_plannedRuns; }
    const std::vector<dispatch::TrainRun>& reportedRuns() const { return m_reportedRuns; }
    const MeldeVerweise& reportLinks() const { return m_reportLinks; }
    const std::vector<dispatch::TrainRun>& mergedRuns() const { return m_mergedRuns; }
    const std::vector<dispatch::ConflictRecord>& conflicts() const { return m_conflicts; }
    const QList<data_files::OperatingPoint>& stations() const { return m_stations; }
    bool isLoading() const { return m_isLoading; }
    bool isLoadingStations() const { return m_isLoadingStations; }
    const std::optional<QString>& tenantId() const { return m_tenantId; }
    const std::optional<DateTime>& rangeStart() const { return m_rangeStart; }
    const std::optional<DateTime>& rangeEnd() const { return m_rangeEnd; }
    const std::optional<staff::EinsatzQualiGrund>& qualificationBasis() const { return m_qualificationBasis; }
    const QList<personnel_file::TrainDriver>& drivers() const { return m_drivers; }
    // Stored runs of the window that could not be read (left out).
    int unreadableRuns() const { return m_unreadableRuns; }
    // Roster day documents whose runs could not be read, by id.
    const QStringList& unreadableDays() const { return m_unreadableDays; }

    // The long name of a station short code.
    std::optional<QString> langname(const QString& code) const;

Q_SIGNALS:
    void changed();

private:
    void qualiLaden(const QString& tenantId, const QList<personnel_file::TrainDriver>& drivers);
    QCoro::Task<void> qualiLadenLaeuft(QString schluessel, QString tenantId, QList<personnel_file::TrainDriver> drivers);
    void runsDelivered(const dispatch::TrainRunRange& range, const QList<personnel_file::TrainDriver>& drivers);
    void daysDelivered(const QList<dispatch::PlannerDay>& days, const QList<personnel_file::TrainDriver>& drivers);
    void recalculate(const QList<personnel_file::TrainDriver>& drivers);
    std::vector<dispatch::ConflictRecord> pruefen(const std::vector<dispatch::TrainRun>& runs,
                                                  const QList<personnel_file::TrainDriver>& drivers) const;

    PlanerQuellen m_quellen;
    std::vector<dispatch::TrainRun> m_plannedRuns;
    std::vector<dispatch::TrainRun> m_reportedRuns;
    MeldeVerweise m_reportLinks;
    std::vector<dispatch::TrainRun> m_mergedRuns;
    QList<data_files::OperatingPoint> m_stations;
    std::vector<dispatch::ConflictRecord> m_conflicts;
    bool m_isLoading = false;
    bool m_isLoadingStations = false;
    VeylSubscription m_runSubscription;
    bool m_hasRunSubscription = false;
    VeylSubscription m_daySubscription;
    std::optional<QString> m_tenantId;
    std::optional<DateTime> m_rangeStart;
    std::optional<DateTime> m_rangeEnd;
    std::optional<staff::EinsatzQualiGrund> m_qualificationBasis;
    std::optional<QString> m_qualificationKey;
    QList<personnel_file::TrainDriver> m_drivers;
    std::optional<QMap<QString, DateTime>> m_fitnessByPerson;
    std::optional<QString> m_fitnessTenantId;
    int m_unreadableRuns = 0;
    QStringList m_unreadableDays;
    quint64 m_ladung = 0;
};

} // namespace veyl::veyl_commander
