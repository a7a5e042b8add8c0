#include "roster/report_confirmations.h"

#include "async/veyl_stream_once.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "service_failures/service_exceptions.h"
#include "store/veyl_store.h"

namespace veyl {

VeylMap ReportConfirmationRequest::toPayload() const
{
    VeylList runs;
    for (const ReportTrainRun& run : trainRuns) {
        VeylMap entry;
        entry.insert(QStringLiteral("zug"), run.train);
        entry.insert(QStringLiteral("von"), run.from);
        entry.insert(QStringLiteral("nach"), run.to);
        runs.push_back(std::move(entry));
    }
    VeylMap payload;
    payload.insert(QStringLiteral("dayKey"), dayKey);
    payload.insert(QStringLiteral("kunde"), customer);
    payload.insert(QStringLiteral("ort"), place);
    payload.insert(QStringLiteral("taetigkeit"), activity);
    payload.insert(QStringLiteral("beginn"), start);
    payload.insert(QStringLiteral("ende"), end);
    payload.insert(QStringLiteral("pauseMinuten"), breakMinutes);
    payload.insert(QStringLiteral("mitarbeiter"), employee);
    payload.insert(QStringLiteral("zugfahrten"), std::move(runs));
    return payload;
}

std::optional<ReportConfirmation> ReportConfirmation::fromDocument(const VeylDocument& document)
{
    const VeylValue& snapshot = document.data().value(u"snapshot");
    if (!snapshot.isMap())
        return std::nullopt;
    const auto textOf = [&snapshot](QStringView key) { return snapshot.toMap().value(key).textForm().value_or(QString()); };
    ReportConfirmation confirmation;
    confirmation.id = document.id();
    confirmation.customer = textOf(u"kunde");
    confirmation.start = textOf(u"beginn");
    confirmation.end = textOf(u"ende");
    confirmation.expiresAt = document.timestamp(QStringLiteral("expiresAt"));
    confirmation.confirmedAt = document.timestamp(QStringLiteral("confirmedAt"));
    confirmation.confirmedByName = document.string(QStringLiteral("confirmedByName"));
    return confirmation;
}

QCoro::Task<std::pair<QString, QString>> UnavailableReportConfirmations::create(ReportConfirmationRequest)
{
    throw service_failures::ReportConfirmationException(
        service_failures::ReportConfirmationFailure::unavailable,
        QStringLiteral("Kundenquittungen sind in dieser Installation nicht eingerichtet."));
    co_return {};
}

ReportConfirmationRepository::ReportConfirmationRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylStream<QList<ReportConfirmation>> ReportConfirmationRepository::watchDay(const QString& dayKey,
                                                                             const std::optional<QString>& userId) const
{
    const VeylSession session = m_sessions.requireSession();
    const QString user = userId.value_or(session.user().value());
    // Another employee's links are for the office only.
    if (user != session.user().value() && !session.hasAnyRole(VeylWriteRules::office.roles()))
        return veylFailedStream<QList<ReportConfirmation>>(
            std::make_exception_ptr(VeylReadDenied(collections::rapportQuittungen.pathFor(session))));
    const VeylQuery query = VeylQuery::of(collections::rapportQuittungen, session,
                                          {{QStringLiteral("userId"), VeylOp::isEqualTo, user},
                                           {QStringLiteral("snapshot.dayKey"), VeylOp::isEqualTo, dayKey}});
    return m_store.watch(query).map([](const QList<VeylDocument>& documents) {
        QList<ReportConfirmation> confirmations;
        for (const VeylDocument& document : documents)
            if (const auto confirmation = ReportConfirmation::fromDocument(document))
                confirmations.append(*confirmation);
        return confirmations;
    });
}

} // namespace veyl
