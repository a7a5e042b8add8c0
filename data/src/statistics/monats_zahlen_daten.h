#pragma once

#include "dispatch/train_run.h"
#include "value/veyl_value.h"
#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::statistics {

// The month's planned runs of a tenant, and whether they could be read.
struct MonatsFahrten {
    QList<dispatch::TrainRun> fahrten;
    bool nichtLesbar = false;
};

// What the monthly figures of an employee need besides the month's day
// documents (which the month grid already holds).
struct MonatsZahlenGrundlagen {
    MonatsFahrten fahrten;
    working_time::WorkingTimeLimits grenzen;
    // The raw document of the last day of the previous month.
    std::optional<VeylMap> vortag;
};

// Reads the sources of an employee's monthly figures. Never fails: runs
// that cannot be read (time-out included) give an empty list with the flag
// set, limits that cannot be read the statutory ones, a previous day that
// cannot be read none; each failure writes its debug line. Store and
// sessions must outlive the calls; a running call does not need this
// object any more.
class MonatsZahlenDaten {
public:
    static constexpr std::chrono::milliseconds kZeitlimit{20000};

    MonatsZahlenDaten(VeylStore* store, const VeylSessionSource* sessions,
                      std::chrono::milliseconds zeitlimit = kZeitlimit);

    // The tenant's runs planned to depart from the 1st of the month at 00:00
    // to one millisecond before the 1st of the next month. Failure:
    // "Monatsplan: Zugfahrten nicht lesbar: ".
    [[nodiscard]] QCoro::Task<MonatsFahrten> fahrten(QString tenantId, QDate monat) const;
    // The session tenant's limits; the statutory ones when there are none or
    // they cannot be read ("Hinweise zur Arbeitszeit: Grenzwerte nicht
    // lesbar, es gelten die gesetzlichen: ").
    [[nodiscard]] QCoro::Task<working_time::WorkingTimeLimits> grenzen() const;
    // The employee's day document of the day before the 1st; none at once
    // for a blank account id. Failure: "Monatsplan: Vortag des Monats nicht
    // lesbar: ".
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> vortag(QString userId, QDate monat) const;
    // Runs, limits and previous day, read in this order.
    [[nodiscard]] QCoro::Task<MonatsZahlenGrundlagen> laden(QString tenantId, QString userId, QDate monat) const;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    std::chrono::milliseconds m_zeitlimit;
};

} // namespace veyl::statistics
