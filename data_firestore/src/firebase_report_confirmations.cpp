#include "firebase_report_confirmations.h"

#include "service_failures/service_exceptions.h"

#include <chrono>

namespace veyl {

namespace report_confirmation_calls {

QCoro::Task<std::pair<QString, QString>> createLink(VeylCallable callable, VeylMap payload)
{
    std::optional<VeylCallableFailure> failure;
    try {
        const VeylMap answer
            = co_await callable(QStringLiteral("rapportQuittungAnlegen"), std::move(payload), std::chrono::seconds(20));
        co_return std::pair{answer.value(u"id").textForm().value_or(QString()),
                            answer.value(u"url").textForm().value_or(QString())};
    } catch (const VeylCallableFailure& f) {
        failure = f;
    }
    throw service_failures::ReportConfirmationException(
        service_failures::reportConfirmationFailureOf(failure->code()), failure->message());
}

} // namespace report_confirmation_calls

FirebaseReportConfirmations::FirebaseReportConfirmations(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<std::pair<QString, QString>> FirebaseReportConfirmations::create(ReportConfirmationRequest request)
{
    return report_confirmation_calls::createLink(m_callable, request.toPayload());
}

} // namespace veyl
