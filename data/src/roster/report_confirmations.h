#pragma once

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace veyl {

class VeylDocument;
class VeylMap;
class VeylSessionSource;
class VeylStore;

// One train run of a work report.
struct ReportTrainRun {
    QString train;
    QString from;
    QString to;
};

// The work report of a day that the customer is asked to confirm.
struct ReportConfirmationRequest {
    QString dayKey;
    QString customer;
    QString place;
    QString activity;
    QString start;
    QString end;
    qint64 breakMinutes = 0;
    QString employee;
    QList<ReportTrainRun> trainRuns;

    // "dayKey", "kunde", "ort", "taetigkeit", "beginn", "ende",
    // "pauseMinuten", "mitarbeiter", "zugfahrten" ([{"zug", "von", "nach"}]).
    VeylMap toPayload() const;
};

// One record of "rapport_quittungen", read-only.
struct ReportConfirmation {
    QString id;
    QString customer;
    QString start;
    QString end;
    std::optional<DateTime> expiresAt;
    std::optional<DateTime> confirmedAt;
    std::optional<QString> confirmedByName;

    // None unless "snapshot" is a map.
    static std::optional<ReportConfirmation> fromDocument(const VeylDocument& document);
};

// Asks the server for a confirmation link of a work report: (id, url).
// Failures are service_failures::ReportConfirmationException.
class VeylReportConfirmations {
public:
    virtual ~VeylReportConfirmations() = default;
    [[nodiscard]] virtual QCoro::Task<std::pair<QString, QString>> create(ReportConfirmationRequest request) = 0;
};

// Where no confirmation service exists: every request fails as unavailable.
class UnavailableReportConfirmations final : public VeylReportConfirmations {
public:
    [[nodiscard]] QCoro::Task<std::pair<QString, QString>> create(ReportConfirmationRequest request) override;
};

// The confirmation records of one day of one employee.
class ReportConfirmationRepository {
public:
    ReportConfirmationRepository(VeylStore& store, const VeylSessionSource& sessions);
    // The user defaults to the session's; a missing session is the session
    // source's failure. Another user's records only for the office (owner,
    // admin, dispatcher, team lead, accounting), else a stream that fails
    // with VeylReadDenied. Documents without a "snapshot" map are skipped.
    VeylStream<QList<ReportConfirmation>> watchDay(const QString& dayKey,
                                                   const std::optional<QString>& userId = std::nullopt) const;

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl
