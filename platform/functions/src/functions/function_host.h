#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace veyl::identity {
class IdentityStore;
}

namespace veyl::functions {

// A refusal of a server function, in the vocabulary of callable functions:
// a lower-case hyphenated code ("not-found", "unauthenticated",
// "permission-denied", "invalid-argument", "failed-precondition",
// "internal", …), a message that may be shown, and optional details.
class FunctionFailure : public std::exception {
public:
    FunctionFailure(QString code, QString message, VeylValue details = {});
    const QString& code() const noexcept { return m_code; }
    const QString& message() const noexcept { return m_message; }
    const VeylValue& details() const noexcept { return m_details; }
    // "[code] message"
    const char* what() const noexcept override { return m_text.constData(); }

private:
    QString m_code;
    QString m_message;
    VeylValue m_details;
    QByteArray m_text;
};

// Who calls, as the identity token proves it.
struct Caller {
    QString uid;
    QString email;
    // The password sign-in or the latest re-authentication.
    DateTime authTime;
    DateTime issuedAt;
};

// Runs the server functions of this installation in the program itself. A
// call names the function, carries a payload of JSON values and the caller's
// identity token; the host checks the token with the identity service before
// a function runs, so a function always knows its caller. A name without a
// registered function answers "not-found", as an undeployed cloud function
// does, so the adapters report that service as unavailable.
class FunctionHost {
public:
    using Handler = std::function<QCoro::Task<VeylMap>(Caller caller, VeylMap payload)>;

    explicit FunctionHost(identity::IdentityStore& identity);

    // Each name once; StateError for a name that is taken.
    void registerFunction(const QString& name, Handler handler);
    bool has(const QString& name) const { return m_handlers.contains(name); }
    QStringList names() const;

    // FunctionFailure "not-found" for an unknown name, "unauthenticated"
    // without a valid token, the function's own refusals unchanged, and
    // "internal" for any other failure of the function (its text is only
    // printed, as a server would log it).
    QCoro::Task<VeylMap> call(QString name, VeylMap payload, std::optional<QString> idToken);

private:
    identity::IdentityStore& m_identity;
    QHash<QString, Handler> m_handlers;
};

} // namespace veyl::functions
