#pragma once

#include "places/operating_point.h"
#include "rail/train.h"
#include "rail/train_calculator.h"
#include "rail/train_check.h"
#include "staff/colleague.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace veyl {
class ColleagueRepository;
class OperatingPointRepository;
class TrainListRepository;
class VeylSessionSource;
class VeylStore;
class WagonRepository;
} // namespace veyl

namespace veyl::train_list {

// Why a wagon was not added to the train.
enum class TrainAddProblem {
    invalidNumber,  // no valid UIC vehicle number
    unknownWagon,   // the wagon database has no wagon of this number
    alreadyInTrain, // the wagon already runs in this train
    lookupFailed,   // the wagon database could not be asked (store, network, sign-in)
};

// Why an operation on the stored lists failed.
enum class TrainListProblem {
    emptyTrain, // a list without wagons is not saved
    saveFailed, // saving or deleting failed
    loadFailed, // the stored lists could not be read
};

// One train list while the user composes it: header, wagons in train order,
// timetable brake position, locomotive, and the link to its stored copy in
// "unified_wagon_lists". Adds wagons by number from the shared wagon
// database, computes the train and its findings, and opens, saves, lists
// and deletes stored lists (always saving them as kind pro). Every change a
// screen shows ends with one `changed`. UI thread only; store and session
// source must outlive it.
class TrainListViewModel : public QObject {
    Q_OBJECT
public:
    TrainListViewModel(VeylStore* store, const VeylSessionSource* sessions, QObject* parent = nullptr);
    // With the time the page was opened (tests fix it).
    TrainListViewModel(VeylStore* store, const VeylSessionSource* sessions, DateTime openedAt,
                       QObject* parent = nullptr);
    ~TrainListViewModel() override;

    std::vector<rail::TrainPosition> positions() const { return m_positions; }
    int count() const { return int(m_positions.size()); }
    bool isEmpty() const { return m_positions.empty(); }
    rail::TrainCalculation calculation() const;
    std::vector<rail::TrainFinding> findings() const;
    rail::TrainList current() const;

    const rail::TrainListHeader& header() const { return m_header; }
    rail::TimetableBrakePosition timetable() const { return m_timetable; }
    const rail::Locomotive& locomotive() const { return m_locomotive; }
    const std::optional<QString>& savedId() const { return m_savedId; }
    const std::optional<DateTime>& createdAt() const { return m_createdAt; }
    const DateTime& openedAt() const { return m_openedAt; }
    bool isDirty() const { return m_dirty; }
    bool isAdding() const { return m_adding; }
    bool isSaving() const { return m_saving; }
    std::optional<TrainAddProblem> addProblem() const { return m_addProblem; }
    std::optional<TrainListProblem> listProblem() const { return m_listProblem; }
    const QList<places::OperatingPoint>& operatingPoints() const { return m_operatingPoints; }
    const QList<staff::Colleague>& drivers() const { return m_drivers; }

    // Adds the wagon of a typed number at the end of the train; yes when added.
    [[nodiscard]] QCoro::Task<bool> addByNumber(QString text);
    void clearProblem();
    void clear();
    void removeAt(int index);
    void setLoad(int index, std::optional<double> tonnes);
    void setBrakeCutOff(int index, bool cutOff);
    void setHeader(const rail::TrainListHeader& header);
    void setRequiredPercentage(std::optional<double> percentage);
    void setTimetable(rail::TimetableBrakePosition position);
    void setLocomotive(const rail::Locomotive& locomotive);

    void startNew();
    void open(const rail::TrainList& list);
    [[nodiscard]] QCoro::Task<bool> save();
    // The tenant's 50 most recently created lists, newest first; empty (and
    // loadFailed) when they could not be read.
    [[nodiscard]] QCoro::Task<QList<rail::TrainList>> saved();
    [[nodiscard]] QCoro::Task<bool> deleteSaved(QString id);

    [[nodiscard]] QCoro::Task<void> loadOperatingPoints();
    [[nodiscard]] QCoro::Task<void> loadDrivers();

signals:
    void changed();

private:
    bool holds(const rail::WagonNumber& number) const;
    void replaceAt(int index, const rail::TrainPosition& position);
    void markDirty();

    std::unique_ptr<WagonRepository> m_wagons;
    std::unique_ptr<TrainListRepository> m_lists;
    std::unique_ptr<OperatingPointRepository> m_points;
    std::unique_ptr<ColleagueRepository> m_colleagues;

    std::vector<rail::TrainPosition> m_positions;
    rail::TrainListHeader m_header;
    rail::TimetableBrakePosition m_timetable = rail::TimetableBrakePosition::p;
    rail::Locomotive m_locomotive;
    std::optional<QString> m_savedId;
    std::optional<DateTime> m_createdAt;
    DateTime m_openedAt;
    bool m_dirty = false;
    bool m_adding = false;
    bool m_saving = false;
    std::optional<TrainAddProblem> m_addProblem;
    std::optional<TrainListProblem> m_listProblem;
    QList<places::OperatingPoint> m_operatingPoints;
    bool m_pointsLoaded = false;
    QList<staff::Colleague> m_drivers;
    bool m_driversLoaded = false;
};

} // namespace veyl::train_list
