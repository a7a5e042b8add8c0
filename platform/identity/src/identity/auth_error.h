#pragma once

#include <QString>

#include <stdexcept>

namespace veyl::identity {

// A refusal of the sign-in service. The code is what the sign-in screens
// turn into text: "invalid-email", "user-disabled", "invalid-credential",
// "user-not-found", "wrong-password", "too-many-requests",
// "network-request-failed", "email-already-in-use", "weak-password",
// "operation-not-allowed", "internal-error".
class AuthError : public std::runtime_error {
public:
    AuthError(QString code, QString message);
    const QString& code() const noexcept { return m_code; }
    const QString& message() const noexcept { return m_message; }

private:
    QString m_code;
    QString m_message;
};

} // namespace veyl::identity
