#pragma once

#include "repository/veyl_repository.h"

#include "roster/roster_day.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylRawTransaction;
} // namespace veyl

namespace veyl::time_off {

// Refusal of a change to a request that is no longer pending (or that a
// decision step cannot find).
class TimeOffAlreadyDecided : public StateError {
public:
    explicit TimeOffAlreadyDecided(QString requestId);
    const QString& requestId() const { return m_requestId; }
    // "TimeOffAlreadyDecided(<id>)".
    QString toString() const;

private:
    QString m_requestId;
};

// Refusal of a revocation of a request that is not approved, already
// revoked, or cannot be found.
class TimeOffNotApproved : public StateError {
public:
    explicit TimeOffNotApproved(QString requestId);
    const QString& requestId() const { return m_requestId; }
    // "TimeOffNotApproved(<id>)".
    QString toString() const;

private:
    QString m_requestId;
};

// "time_off_requests" ↔ TimeOffRequest. A document without a readable
// "startDate" is unreadable (VeylFieldError "fehlt"); everything else reads
// leniently. Applied and revoked days are written only by the steps.
class TimeOffRequestCodec final : public VeylCodec<TimeOffRequest> {
public:
    TimeOffRequest read(const VeylDocument& document) const override;
    VeylMap write(const TimeOffRequest& request) const override;
    std::optional<QString> idOf(const TimeOffRequest& request) const override;

    // The entries of a stored map whose key is eight digits and whose value
    // is a day status code; empty for anything that is no map.
    static QMap<QString, roster::RosterDayStatus> appliedDaysOf(const VeylValue& stored);
    static VeylMap appliedDaysToWire(const QMap<QString, roster::RosterDayStatus>& days);
};

const TimeOffRequestCodec& timeOffRequestCodec();

// One read-then-write change of one request inside the caller's store
// transaction (the roster administration changes the employee's days in
// the same one). The caller runs read with the other reads of an attempt
// and write with the other writes; read forgets what an earlier attempt
// prepared.
class TimeOffRequestStep {
public:
    // The fields to merge for the request as read; may throw to refuse.
    using Change = std::function<VeylMap(const TimeOffRequest&)>;
    // Throws the failure for a request that cannot be read.
    using Missing = std::function<void(const QString& requestId)>;

    TimeOffRequestStep(const VeylStore& store, VeylSession session, QString requestId, Change change, Missing missing);

    const QString& requestId() const { return m_requestId; }

    // Reads the request of the session's tenant and prepares the change;
    // the missing failure when the id is unusable or the request is missing
    // or of another tenant.
    [[nodiscard]] QCoro::Task<void> read(VeylRawTransaction& transaction);
    // Merges what read prepared, stamped for the session.
    void write(VeylRawTransaction& transaction) const;

private:
    const VeylStore& m_store;
    VeylSession m_session;
    QString m_requestId;
    Change m_change;
    Missing m_missing;
    std::optional<VeylMap> m_pending;
};

// The time-off requests of a tenant ("time_off_requests", one top-level
// collection that the store narrows to the session's tenant). Employees
// submit and withdraw their own; owner, admin, dispatcher and accounting
// read all; admin, dispatcher and owner decide and revoke. Approving and
// revoking are steps of the roster administration's transaction, so a
// request never changes without its roster days. Unreadable documents are
// left out of lists, logged and counted.
class TimeOffRequestRepository final : public VeylRepository<TimeOffRequest> {
public:
    TimeOffRequestRepository(VeylStore& store, const VeylSessionSource& sessions);

    bool mayReadAll() const;
    bool mayDecide() const;

    // A pending request of the session's user; the days are cut to their
    // local dates. ArgumentError "Ende vor Beginn" named "end" when the last
    // day lies before the first.
    [[nodiscard]] QCoro::Task<QString> submit(TimeOffKind kind, DateTime firstDay, DateTime lastDay,
                                              QString userName);
    // Deletes a request, read and removed in one transaction: false when
    // there is none, or it is another user's and the session may not decide;
    // TimeOffAlreadyDecided for a decided request of an employee without
    // deciding rights, and for an approved request that was not revoked
    // (revoke it first, so its roster days are given back).
    [[nodiscard]] QCoro::Task<bool> withdraw(QString requestId);
    // Refuses a pending request in a transaction of its own: true when
    // written, false when it does not exist (or the id is empty or has "/");
    // TimeOffAlreadyDecided when it is no longer pending.
    [[nodiscard]] QCoro::Task<bool> decide(QString requestId, std::optional<QString> comment);
    // The approval of a pending request with the days it sets, for the
    // caller's transaction. The role failure at once without the rights.
    std::shared_ptr<TimeOffRequestStep> decisionStep(QString requestId,
                                                     QMap<QString, roster::RosterDayStatus> appliedDays,
                                                     std::optional<QString> comment) const;
    // The revocation of an approved request with the days it gives back.
    std::shared_ptr<TimeOffRequestStep> revocationStep(QString requestId, std::optional<QString> comment,
                                                       QMap<QString, roster::RosterDayStatus> revokedDays) const;

    // None when missing or another user's without reading rights.
    [[nodiscard]] QCoro::Task<std::optional<TimeOffRequest>> byId(QString requestId);
    // Newest first; empty without a query for an empty id or another user's
    // without reading rights.
    [[nodiscard]] QCoro::Task<QList<TimeOffRequest>> ofUser(QString userId);
    // The session user's 20 newest requests, anew on every change.
    VeylStream<QList<TimeOffRequest>> watchMine();

    // Trimmed; none when empty; cut to 500 characters without blanks at the
    // end.
    static std::optional<QString> cleanComment(const std::optional<QString>& comment);
    // By creation time, newest first; a request without one counts with its
    // first day.
    static QList<TimeOffRequest> newestFirst(QList<TimeOffRequest> requests);

    int unreadableCount() const { return m_unreadable; }
    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    int m_unreadable = 0;
};

} // namespace veyl::time_off
