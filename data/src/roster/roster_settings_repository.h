#pragma once

#include "roster/planned_train_run.h"
#include "roster/tenant_roster_settings.h"
#include "time/date_time.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylMap;
class VeylSessionSource;
class VeylStore;
class VeylValue;
struct VeylRecord;
} // namespace veyl

namespace veyl::roster {

// The tenant's working-time limits from its document: each stored field of
// whole minutes within its limit's range counts, everything else (and a
// missing field) is the statutory value; the result is sanitised.
namespace WorkingTimeLimitsCodec {
// "workingTimeMinRestMinutes", … in the order of the limits.
QString fieldOf(working_time::WorkingTimeLimit limit);
working_time::WorkingTimeLimits read(const VeylMap& tenant);
} // namespace WorkingTimeLimitsCodec

namespace WorkTimePolicyCodec {
// Yes/no fields only as yes/no, the minimum hours only as a finite number of
// at least 0, the overtime basis only as one of its codes.
WorkTimePolicy read(const VeylMap& tenant);
// The basis of a stored value; none for anything but one of the two codes.
std::optional<OvertimeBasis> overtimeBasisOf(const VeylValue& stored);
} // namespace WorkTimePolicyCodec

// The roster settings of the session's tenant ("tenants/<tenant>").
class TenantRosterSettingsRepository {
public:
    TenantRosterSettingsRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // The default settings when the tenant has no document.
    [[nodiscard]] QCoro::Task<TenantRosterSettings> own();
    // The tenant's working-time limits; the statutory ones (logged) when
    // there is no store or session or the tenant cannot be read. Never fails.
    [[nodiscard]] static QCoro::Task<working_time::WorkingTimeLimits> limitsOrStatutory(
        VeylStore* store, const VeylSessionSource* sessions);
    // The settings a tenant document holds.
    static TenantRosterSettings read(const VeylMap& tenant);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// Writes the tenant's two roster edit modes.
class RosterEditModeRepository {
public:
    RosterEditModeRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // Merges "rosterEditModeDriver" and "rosterEditModeKastelor" into the
    // session's tenant document; RosterEditModeRejected without owner or
    // admin, before anything is written.
    [[nodiscard]] QCoro::Task<void> save(RosterEditMode driverMode, RosterEditMode kastelorMode);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The signed-in user's own time-account bookings
// (tenants/<tenant>/overtime_entries, read only).
class TimeAccountRepository {
public:
    TimeAccountRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions)
    {
    }

    // Ascending by date; a booking without a readable "date" is left out
    // and counted.
    [[nodiscard]] QCoro::Task<QList<time_off::TimeAccountEntry>> mine();
    // The booking documents whose "userId" is the user's, as they are.
    [[nodiscard]] QCoro::Task<QList<VeylRecord>> mineRecords();
    // VeylFieldError "fehlt" for "date" when it is missing or unreadable.
    static time_off::TimeAccountEntry read(const VeylDocument& document);

    int unreadableCount() const { return m_unreadable; }

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    int m_unreadable = 0;
};

// The train runs the dispatch planned for the signed-in user ("train_runs").
class PlannedTrainRunRepository {
public:
    PlannedTrainRunRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // The runs departing at or after `from` and before `to`, in the store's
    // order; a run without a readable departure is left out and counted.
    [[nodiscard]] QCoro::Task<QList<PlannedTrainRun>> mineBetween(DateTime from, DateTime to);

    int unreadableCount() const { return m_unreadable; }

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    int m_unreadable = 0;
};

} // namespace veyl::roster
