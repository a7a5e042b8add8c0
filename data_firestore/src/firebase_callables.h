#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace veyl::identity {
class AuthClient;
}
namespace veyl::functions {
class FunctionHost;
}

namespace veyl {

// The failure of a server-function call: a lower-case hyphenated code as
// callable functions use them ("unauthenticated", "not-found",
// "permission-denied", "deadline-exceeded", "unavailable", "unknown", …), a
// message (possibly empty) and the server's details (any JSON value, or
// null). Adapters map it by the "reason" in the details first, then by the
// code; "not-found" or the message "HTTP 404" means the function is not
// deployed.
class VeylCallableFailure : public std::exception {
public:
    VeylCallableFailure(QString code, QString message, VeylValue details = {});
    const QString& code() const noexcept { return m_code; }
    const QString& message() const noexcept { return m_message; }
    const VeylValue& details() const noexcept { return m_details; }
    // "[" + code + "] " + message
    QString textForm() const;
    const char* what() const noexcept override { return m_text.constData(); }

private:
    QString m_code;
    QString m_message;
    VeylValue m_details;
    QByteArray m_text;
};

// A server function as every adapter holds it: name, payload and time limit
// in, answer out. Payload and answer hold JSON values only (texts, numbers,
// yes/no, null, lists, maps); no time limit means the call may take as long
// as it takes. Failures arrive as VeylCallableFailure.
using VeylCallable
    = std::function<QCoro::Task<VeylMap>(QString name, VeylMap payload, std::optional<Duration> timeLimit)>;

// Gives the signed-in user's identity token, or none.
using VeylTokenGetter = std::function<QCoro::Task<std::optional<QString>>()>;

// The identity token of the account signed in on this device. A sign-in that
// has ended on the account's side (disabled, deleted, revoked) counts as
// none, so the call fails as "unauthenticated" instead of with a sign-in
// error the adapters do not know. The client must outlive the getter.
VeylTokenGetter authTokenGetter(identity::AuthClient& auth);

// The callable over the in-process function host: the token from the getter
// goes along with every call (none or empty: "unauthenticated", "Nicht
// angemeldet.", without calling); payload and answer pass through the same
// JSON values as over the network; a time limit that passes fails the call
// with "deadline-exceeded", "Zeitueberschreitung." (the function itself runs
// to its end, its late answer is dropped). The host must outlive the callable.
VeylCallable functionHostCallable(functions::FunctionHost& host, VeylTokenGetter tokens);

} // namespace veyl
