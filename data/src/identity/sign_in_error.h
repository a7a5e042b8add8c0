#pragma once

#include "errors/errors.h"

#include <QString>

namespace veyl {

// A refusal of the sign-in service, in the terms the sign-in page tells
// apart. Every engine's session source translates its own refusals into
// this type, so the pages catch one data-level error whatever engine signs in.
class VeylSignInError : public VeylError {
public:
    enum class Code {
        invalidEmail,
        accountDisabled,
        // Unknown address and wrong password alike: the page never says which.
        wrongCredentials,
        tooManyAttempts,
        networkFailed,
        // The service does not offer the operation here (no mail channel for a
        // password reset).
        operationNotAllowed,
        // Anything else; serviceCode() names it.
        other,
    };

    // The message is the service's own; serviceCode is its code for the
    // refusal ("quota-exceeded"), shown by the page for codes it has no text for.
    VeylSignInError(Code code, QString serviceCode, QString message);

    Code code() const noexcept { return m_code; }
    const QString& serviceCode() const noexcept { return m_serviceCode; }

private:
    Code m_code;
    QString m_serviceCode;
};

} // namespace veyl
