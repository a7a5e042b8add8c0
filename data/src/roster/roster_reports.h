#pragma once

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylMap;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::roster {

// One planned value that an employee changed with a reason.
struct RosterReportChange {
    // The plan field's key ("scheduleStartTime", …).
    QString field;
    // The shift's position in the day's list, from 0.
    int shift = 0;
    QString before;
    QString after;

    bool operator==(const RosterReportChange&) const = default;
};

std::size_t qHash(const RosterReportChange& change, std::size_t seed = 0);

// A roster change report as the dispatch reads it ("roster_reports").
struct RosterChangeReport {
    QString id;
    QString userId;
    QString userName;
    QString dayKey;
    QString reason;
    QList<RosterReportChange> changes;
    std::optional<DateTime> createdAt;
    std::optional<QString> acknowledgedBy;

    bool acknowledged() const { return acknowledgedBy && !acknowledgedBy->isEmpty(); }

    // 1 to 200 characters after trimming.
    static bool validReason(const QString& reason);

    bool operator==(const RosterChangeReport&) const = default;
};

// Refusal: only owner, admin and dispatcher read and acknowledge reports.
class RosterReportReadDenied : public StateError {
public:
    RosterReportReadDenied();
    QString toString() const { return QStringLiteral("RosterReportReadDenied"); }
};

namespace RosterReportCodec {

// At most this many changes go into one report.
inline constexpr int kMaxChanges = 60;

// The report document in its stored key order: "userId", "userName",
// "dayKey", "reason" (trimmed), "changes" (the first 60), "createdAt"
// (server time).
VeylMap create(const QList<RosterReportChange>& changes, const QString& dayKey, const QString& reason,
               const QString& userId, const QString& userName);
// Lenient: missing texts read empty, a change without "shift" reads 0,
// entries that are no maps are skipped.
RosterChangeReport read(const VeylDocument& document);

} // namespace RosterReportCodec

// The dispatch's reading and acknowledging of the employees' roster change
// reports (tenants/<tenant>/roster_reports). Readers are owner, admin and
// dispatcher; the reports themselves are created with the day they concern
// (DailyEntryRepository::recordWithReport).
class RosterReportRepository {
public:
    RosterReportRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions)
    {
    }

    // The reports whose day key lies between the two keys (both included),
    // by day key and then creation time (a report without one first).
    // Throws at once: RosterReportReadDenied for other roles, ArgumentError
    // "kein Tag JJJJMMTT" named "dayKey" for a key that is not eight digits.
    VeylStream<QList<RosterChangeReport>> watchBetween(QString fromDayKey, QString toDayKey) const;
    // Records that the session's user has seen the report; again overwrites.
    [[nodiscard]] QCoro::Task<void> acknowledge(QString reportId) const;

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster
