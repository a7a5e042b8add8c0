#pragma once

#include "shift_reports/shift_report.h"

#include "document/veyl_codec.h"
#include "document/veyl_record.h"
#include "repository/veyl_repository.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::shift_reports {

// A signed or archived report that only a reopen may change.
class ShiftReportSigned : public StateError {
public:
    explicit ShiftReportSigned(QString id);
    const QString& id() const { return m_id; }

private:
    QString m_id;
};

// Reads the compact view of stored reports: "userId" is required
// (VeylFieldError otherwise), "dateKey" and the location's "ds100",
// "station" and "city" trimmed. Reports are written as maps through the
// repository, never through the codec: write refuses with a StateError;
// idOf gives the summary's id.
class ShiftReportCodec final : public VeylCodec<ShiftReportSummary> {
public:
    ShiftReportSummary read(const VeylDocument& document) const override;
    VeylMap write(const ShiftReportSummary& report) const override;
    std::optional<QString> idOf(const ShiftReportSummary& report) const override;
};

// Report records (accident and incident reports too) newest first by
// "createdAt"; records without a date last, in their order.
QList<VeylRecord> sortedNewestFirst(QList<VeylRecord> records);

// The one writer of shift reports ("shift_reports" of the tenant, one per
// employee and day, id "<user>_<yyyyMMdd>"). Every write reads the stored
// report and writes in one store transaction: only the author or admin,
// dispatcher and owner change a report with an author (notAuthor), a report
// of another tenant is refused (foreignDocument), a signed or archived one
// is changed only by a reopen (ShiftReportSigned); the author is set once
// from the session, never from the caller's map, and "updatedAt" is the
// server's time. A failed read fails the write, so nothing is written past
// checks that could not be made.
class ShiftReportRepository : public VeylRepository<ShiftReportSummary> {
public:
    ShiftReportRepository(VeylStore* store, const VeylSessionSource* sessions);

    // user id, "_", the day key.
    static QString idFor(const QString& userId, const DateTime& day);
    // "status" is "signed" or "archived".
    static bool isSignedDocument(const VeylDocument& document);

    // None for a blank id or a missing report.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> documentById(QString id);
    // Merges the fields (without "userId" and "tenantId") into the report;
    // gives the trimmed id. ArgumentError "Ein Bericht braucht eine Kennung"
    // (id) for a blank id.
    [[nodiscard]] QCoro::Task<QString> recordDocument(QString id, VeylMap fields);
    // Sets "status" "submitted"; a signed report cannot be submitted again.
    [[nodiscard]] QCoro::Task<QString> submit(QString id);
    bool mayReopen() const;
    // Admin, dispatcher and owner only (VeylWriteDenied missingRole); a blank
    // reason: "Ohne Grund kein Oeffnen" (reason). Sets "status" "reopened",
    // "isClosed" false and counts "audit.reopenCount" up; nothing for a
    // missing report.
    [[nodiscard]] QCoro::Task<void> reopen(QString id, QString reason);
    // The tenant's reports, or one user's; newest day first, ties by id
    // descending.
    VeylStream<QList<VeylDocument>> watchDocuments(std::optional<QString> userId = {});
    // Links what the employee produced during the day to that day's report,
    // creating a draft when there is none; gives the report id.
    [[nodiscard]] QCoro::Task<QString> linkToDay(std::optional<QString> damageProtocolId, DateTime day,
                                                 std::optional<QString> reportSlipId,
                                                 std::optional<VeylMap> wagonListSnapshot,
                                                 std::optional<QString> wagonListId);

    // Logs a report that could not be read and counts it.
    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;
    int unreadableCount() const { return m_unreadable; }

private:
    // The fields the caller passes, built from the stored report inside the
    // transaction (none when missing); none leaves the report alone.
    using Change = std::function<std::optional<VeylMap>(const std::optional<VeylDocument>& stored)>;
    [[nodiscard]] QCoro::Task<QString> record(QString id, Change change, bool forced);

    int m_unreadable = 0;
};

} // namespace veyl::shift_reports
