#pragma once

#include "service_failures/service_failures.h"

#include "errors/errors.h"

#include <QString>

namespace veyl::service_failures {

// A failed call of the pool-car reservation service: the kind and the
// server's message. The pages show a text of their own per kind.
class PoolReservationException : public VeylError {
public:
    PoolReservationException(PoolFailure failure, QString message);
    PoolFailure failure() const noexcept { return m_failure; }
    // The server's message (message() is the text form).
    const QString& serverMessage() const noexcept { return m_serverMessage; }
    // "PoolReservationException(conflict, message)".
    QString textForm() const { return message(); }

private:
    PoolFailure m_failure;
    QString m_serverMessage;
};

// A failed call of the customer report-confirmation service.
class ReportConfirmationException : public VeylError {
public:
    ReportConfirmationException(ReportConfirmationFailure failure, QString message);
    ReportConfirmationFailure failure() const noexcept { return m_failure; }
    const QString& serverMessage() const noexcept { return m_serverMessage; }
    // "ReportConfirmationException(quota, message)".
    QString textForm() const { return message(); }

private:
    ReportConfirmationFailure m_failure;
    QString m_serverMessage;
};

} // namespace veyl::service_failures
