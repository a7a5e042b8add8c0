#pragma once

#include "time/date_time.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <map>

namespace veyl {
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::dispatch {

// The planner's reads and acknowledgements of employees' roster days,
// always through the session narrowed to the employee.
class PlannerData {
public:
    PlannerData(VeylStore* store, const VeylSessionSource* sessions);

    // The employee's days from the first to the last date, both included,
    // by day key.
    [[nodiscard]] QCoro::Task<std::map<QString, VeylDocument>> tage(QString userId, DateTime first, DateTime last);
    // Sets the acknowledgement of each existing day; keys that are no
    // yyyyMMdd date are skipped. The number of days found.
    [[nodiscard]] QCoro::Task<int> quittieren(QString userId, QStringList dayKeys, bool flag);

private:
    void check() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::dispatch
