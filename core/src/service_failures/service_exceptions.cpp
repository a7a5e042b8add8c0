#include "service_exceptions.h"

namespace veyl::service_failures {

PoolReservationException::PoolReservationException(PoolFailure failure, QString message)
    : VeylError(QStringLiteral("PoolReservationException(") + name(failure) + QStringLiteral(", ") + message
                + u')'),
      m_failure(failure), m_serverMessage(std::move(message))
{
}

ReportConfirmationException::ReportConfirmationException(ReportConfirmationFailure failure, QString message)
    : VeylError(QStringLiteral("ReportConfirmationException(") + name(failure) + QStringLiteral(", ") + message
                + u')'),
      m_failure(failure), m_serverMessage(std::move(message))
{
}

} // namespace veyl::service_failures
