#pragma once

#include "roster/roster_along_write.h"

#include "async/veyl_stream.h"
#include "roster/roster_day.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace veyl {
class VeylDocument;
class VeylSession;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::time_off {
class TimeOffRequestStep;
} // namespace veyl::time_off

namespace veyl::roster {

// What a change function was given: each day's data (none when the day does
// not exist) and each other document's data (none when missing or of
// another tenant).
using RosterDaysRead = QHash<RosterDayRef, std::optional<VeylMap>>;
using RosterAlongRead = QHash<RosterAlongRef, std::optional<VeylMap>>;

// What a change function gives back: the day writes and the other writes in
// the order they are applied, and its result.
template <typename R>
struct RosterChange {
    std::vector<std::pair<RosterDayRef, RosterDayWrite>> days;
    std::vector<RosterAlongWrite> along;
    R result;
};

// The writes alone, as the transaction applies them.
struct RosterChangeWrites {
    std::vector<std::pair<RosterDayRef, RosterDayWrite>> days;
    std::vector<RosterAlongWrite> along;
};

// The office's access to other employees' roster days
// (users/<employee>/dailyEntries/<day key>): read, watch, save, acknowledge,
// remove, and changes of several employees' days together with other
// documents in one store transaction under the roster's lock rules
// (acknowledged days, locked months). Every call acts through the session
// narrowed to the employee, so only the office (owner, admin, dispatcher,
// accounting, teamLead) can use it ("Fremde Akten oeffnet nur die
// Verwaltung. Vorhanden: …"), not even for its own days otherwise. Stateless;
// store, session source and repository must outlive its tasks and streams.
class RosterAdminRepository {
public:
    RosterAdminRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions)
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> day(QString employeeId, DateTime day);
    // First the day as read once, then the day of a live query on "date".
    VeylStream<std::optional<VeylDocument>> watchDay(QString employeeId, DateTime day);
    // The employee's days from that day on, in the store's order.
    VeylStream<QList<VeylDocument>> watchDaysFrom(QString employeeId, DateTime firstDay);
    // From `from` (included) to `to` (excluded).
    [[nodiscard]] QCoro::Task<std::map<QString, VeylDocument>> daysBetween(QString employeeId, DateTime from,
                                                                           DateTime to);
    // Merges the data into the day, stamped: a dispositive save raises the
    // revision and stamps "dispoChangedAt"; a changed "isAcknowledged" stamps
    // who changed it. VeylWriteDenied foreignDocument for a day of another
    // tenant.
    [[nodiscard]] QCoro::Task<void> saveDay(QString employeeId, DateTime day, VeylMap data, bool dispositive = true,
                                            std::optional<QString> userName = std::nullopt);
    // False without writing when the day does not exist.
    [[nodiscard]] QCoro::Task<bool> acknowledge(QString employeeId, DateTime day, bool value);
    // False when there is no such day. Refused like a removal in a change:
    // RosterDayLocked for an acknowledged day or a locked month,
    // RosterDayNotRemovable for a day with billing or confirmation data.
    [[nodiscard]] QCoro::Task<bool> removeDay(QString employeeId, DateTime day);

    // Reads the days and the other documents, checks the locks, asks the
    // change function and applies its writes, all in one store transaction:
    // either everything is written or nothing. Refusals: the narrowing's
    // state error, VeylWriteDenied (missingRole for another document's
    // collection, foreignDocument for a day or document of another tenant),
    // RosterDayLocked, RosterDayNotRemovable, ArgumentError "Tag nicht
    // gelesen" / "Dokument nicht gelesen" for a write of something not read.
    // A request step (time off) reads and writes in the same transaction.
    // The function may run more than once and must have no other effects.
    template <typename R>
    [[nodiscard]] QCoro::Task<R> changeDaysAlong(
        QList<RosterDayRef> days, QList<RosterAlongRef> along,
        std::function<RosterChange<R>(const RosterDaysRead&, const RosterAlongRead&)> change,
        std::shared_ptr<time_off::TimeOffRequestStep> step = nullptr)
    {
        auto result = std::make_shared<std::optional<R>>();
        Body body = [change, result](const RosterDaysRead& daysRead, const RosterAlongRead& alongRead) {
            RosterChange<R> made = change(daysRead, alongRead);
            result->emplace(std::move(made.result));
            return RosterChangeWrites{std::move(made.days), std::move(made.along)};
        };
        co_await run(std::move(days), std::move(along), std::move(body), std::move(step));
        co_return std::move(**result);
    }

    // changeDaysAlong without other documents.
    template <typename R>
    [[nodiscard]] QCoro::Task<R> changeDays(QList<RosterDayRef> days,
                                            std::function<RosterChange<R>(const RosterDaysRead&)> change,
                                            std::shared_ptr<time_off::TimeOffRequestStep> step = nullptr)
    {
        std::function<RosterChange<R>(const RosterDaysRead&, const RosterAlongRead&)> withoutAlong =
            [change](const RosterDaysRead& daysRead, const RosterAlongRead&) {
                RosterChange<R> made = change(daysRead);
                made.along.clear();
                return made;
            };
        QList<RosterAlongRef> noAlong;
        co_return co_await changeDaysAlong<R>(std::move(days), std::move(noAlong), std::move(withoutAlong),
                                              std::move(step));
    }

    // The map a save writes: the caller's data without the revision stamps,
    // the acknowledgement stamps, tenant and user (and, pruned, without the
    // billing and confirmation fields), stamped with the day, tenant, name,
    // time, revision and acknowledgement as described at saveDay.
    static VeylMap stampDay(const VeylMap& data, const std::optional<VeylMap>& stored, const QString& dayKey,
                            const VeylSession& employee, bool prune, bool dispositive,
                            const std::optional<QString>& userName);

private:
    using Body = std::function<RosterChangeWrites(const RosterDaysRead&, const RosterAlongRead&)>;

    [[nodiscard]] QCoro::Task<void> run(QList<RosterDayRef> days, QList<RosterAlongRef> along, Body body,
                                        std::shared_ptr<time_off::TimeOffRequestStep> step);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster
