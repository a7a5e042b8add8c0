#include "function_host.h"

#include "functions_log.h"

#include "errors/failure_text.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"

#include <algorithm>

namespace veyl::functions {

FunctionFailure::FunctionFailure(QString code, QString message, VeylValue details)
    : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details)),
      m_text((QStringLiteral("[") + m_code + QStringLiteral("] ") + m_message).toUtf8())
{
}

FunctionHost::FunctionHost(identity::IdentityStore& identity) : m_identity(identity) {}

void FunctionHost::registerFunction(const QString& name, Handler handler)
{
    if (name.isEmpty() || m_handlers.contains(name))
        throw StateError(QStringLiteral("Die Funktion \"%1\" ist schon eingerichtet.").arg(name));
    m_handlers.insert(name, std::move(handler));
}

QStringList FunctionHost::names() const
{
    QStringList out = m_handlers.keys();
    std::sort(out.begin(), out.end());
    return out;
}

QCoro::Task<VeylMap> FunctionHost::call(QString name, VeylMap payload, std::optional<QString> idToken)
{
    const auto found = m_handlers.constFind(name);
    if (found == m_handlers.constEnd())
        throw FunctionFailure(QStringLiteral("not-found"),
                              QStringLiteral("Die Funktion \"%1\" gibt es auf diesem Rechner nicht.").arg(name));
    // A copy: the call may outlive a later registration.
    const Handler handler = found.value();

    if (!idToken || idToken->isEmpty())
        throw FunctionFailure(QStringLiteral("unauthenticated"), QStringLiteral("Nicht angemeldet."));
    Caller caller;
    try {
        const identity::IdTokenClaims claims = m_identity.verifyIdToken(*idToken);
        caller = {claims.uid, claims.email, claims.authTime, claims.issuedAt};
    } catch (const identity::AuthError&) {
        throw FunctionFailure(QStringLiteral("unauthenticated"), QStringLiteral("Die Anmeldung ist nicht mehr gueltig."));
    }

    std::exception_ptr failure;
    try {
        co_return co_await handler(std::move(caller), std::move(payload));
    } catch (const FunctionFailure&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    veylLogFailure(veylFunctionsLog(), QStringLiteral("Funktion ") + name + QStringLiteral(" gescheitert"), failure);
    throw FunctionFailure(QStringLiteral("internal"), QStringLiteral("INTERNAL"));
}

} // namespace veyl::functions
