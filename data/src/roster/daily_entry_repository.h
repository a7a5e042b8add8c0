#pragma once

#include "roster/roster_change_mark.h"
#include "roster/roster_edit_policy.h"
#include "roster/roster_reports.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace veyl {
class VeylDocument;
class VeylMap;
class VeylSession;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::roster {

// Refusal of an employee's write to an acknowledged day or a locked month.
class DailyEntryLocked : public StateError {
public:
    explicit DailyEntryLocked(QString dayKey);
    const QString& dayKey() const { return m_dayKey; }
    // "DailyEntryLocked(20260305)".
    QString toString() const;

private:
    QString m_dayKey;
};

// The named fields of a roster day document ("dailyEntries").
namespace DailyEntryFields {

// The dispatcher's part of a shift map: the 15 plan fields.
const QStringList& planFields();
// What an employee's write never carries: acknowledgement, tenant and user,
// the reported change, the office's billing data and the dispatcher's
// revision stamps.
const QStringList& notOwnFields();
// Whether the day holds billing or confirmation data ("vmaDetails",
// "expenses", "attachments", "confirmedByDriverAt", "viewedByDriverAt"
// present, or "isAcknowledged" true), which no plan change may move or
// delete. A value is present unless null, a blank text or an empty list or
// map.
bool carriesBillingOrConfirmation(const VeylMap& day);

} // namespace DailyEntryFields

// The employee's side of his roster day documents
// (users/<user>/dailyEntries/<day key>): writes only the fields he owns,
// refuses acknowledged days and locked months, keeps the dispatcher's plan
// of a planned day unless he gives a reason (which becomes a change report
// for the dispatch), and reads the dispatcher's revisions as change marks.
// Built by its callers with the store and a session source (a FixedSession
// to act for another employee); keeps nothing between calls. Store, session
// source and repository must outlive every task and stream handed out.
class DailyEntryRepository {
public:
    // The time a report id counts in; the local clock by default.
    using Clock = std::function<DateTime()>;

    DailyEntryRepository(VeylStore& store, const VeylSessionSource& sessions, Clock clock = {});

    static QString dayKeyOf(const DateTime& day);
    static std::optional<DateTime> dayOf(const QString& key);
    // "isAcknowledged" is true.
    static bool isLockedDocument(const VeylDocument& document);
    // The map's "dispoRevision", a number cut to a whole one, is above 0.
    static bool isDispoDay(const std::optional<VeylMap>& data);
    // The new data with the dispatcher's plan kept where the policy does not
    // let the employee plan: on such a day the stored shifts stay, their 15
    // plan fields keep the stored values, and only the other fields take the
    // employee's values (so no shift is added or removed).
    static VeylMap planGeschuetzt(const VeylMap& data, const std::optional<VeylMap>& stored,
                                  const RosterEditPolicy& policy);
    static std::optional<RosterChangeMark> changeMarkOf(const VeylDocument& document);
    // The map an employee's write stores: the own fields of the data with
    // "date", "tenantId", "userName" (when not blank) and "updatedAt".
    static VeylMap ownFields(const VeylMap& data, const QString& dayKey, const VeylSession& session,
                             const std::optional<QString>& userName);

    // Writes the employee's own fields of the day. The stored day, the month
    // lock and the write run in one transaction: a failed read fails the
    // write, and a plan changed meanwhile is never overwritten. Refuses a day
    // of another tenant (VeylWriteDenied foreignDocument) and an acknowledged
    // day or locked month (DailyEntryLocked).
    [[nodiscard]] QCoro::Task<void> record(DateTime day, VeylMap data, RosterEditPolicy policy,
                                           std::optional<QString> userName);
    // Writes the day (without plan protection: the reason allows the change)
    // together with a change report for the dispatch in one transaction and
    // gives the report's id ("<user>_<day key>_<microseconds>"). The reason
    // must be valid (ArgumentError "leer oder zu lang" named "reason", before
    // anything is read); the refusals are those of record.
    [[nodiscard]] QCoro::Task<QString> recordWithReport(DateTime day, VeylMap data, QList<RosterReportChange> changes,
                                                        QString reason, QString userName);
    // The session's stored day, none when missing or of another tenant.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> documentFor(DateTime day);
    // Day key → document for the days from `from` up to `to` (excluded),
    // without days of another tenant.
    [[nodiscard]] QCoro::Task<std::map<QString, VeylDocument>> documentsBetween(DateTime from, DateTime to);
    // The change marks of the days changed by the dispatch at or after the
    // instant, by day key.
    [[nodiscard]] QCoro::Task<QList<RosterChangeMark>> changeMarksSince(DateTime since);
    // The same, anew on every change.
    VeylStream<QList<RosterChangeMark>> watchChangeMarksSince(DateTime since);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    Clock m_clock;
};

} // namespace veyl::roster
