#include "firebase_callables.h"

#include "callable_json.h"

#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/auth_error.h"

#include <QCoroSignal>
#include <QTimer>

#include <chrono>
#include <memory>

namespace veyl {

namespace {

QCoro::Task<std::optional<QString>> currentToken(identity::AuthClient* auth)
{
    try {
        co_return auth->idToken(false);
    } catch (const identity::AuthError&) {
        co_return std::nullopt;
    }
}

// What a call came to, shared between the call and the timer that bounds it.
struct CallOutcome {
    bool finished = false;
    VeylMap result;
    std::exception_ptr error;
};

QCoro::Task<void> runInto(QCoro::Task<VeylMap> call, std::shared_ptr<CallOutcome> outcome,
                          std::shared_ptr<QTimer> wake)
{
    try {
        outcome->result = co_await std::move(call);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
    wake->start(0);
}

QCoro::Task<VeylMap> callHost(functions::FunctionHost* host, VeylTokenGetter tokens, QString name, VeylMap payload,
                              std::optional<Duration> timeLimit)
{
    const std::optional<QString> token = co_await tokens();
    if (!token || token->isEmpty())
        throw VeylCallableFailure(QStringLiteral("unauthenticated"), QStringLiteral("Nicht angemeldet."));
    // The same values as over the network: refused when they are no JSON.
    VeylMap sent = callableCopy(payload);

    auto outcome = std::make_shared<CallOutcome>();
    // Deleted through the event loop: this call may end inside its signal.
    std::shared_ptr<QTimer> wake(new QTimer, [](QTimer* t) { t->deleteLater(); });
    wake->setSingleShot(true);
    if (timeLimit)
        wake->start(std::chrono::ceil<std::chrono::milliseconds>(*timeLimit));
    // When time is up the call goes on alone and its answer is dropped.
    auto running = runInto(host->call(std::move(name), std::move(sent), token), outcome, wake);
    if (!outcome->finished)
        co_await qCoro(wake.get(), &QTimer::timeout);
    if (!outcome->finished)
        throw VeylCallableFailure(QStringLiteral("deadline-exceeded"), QStringLiteral("Zeitueberschreitung."));
    if (outcome->error) {
        try {
            std::rethrow_exception(outcome->error);
        } catch (const functions::FunctionFailure& f) {
            throw VeylCallableFailure(f.code(), f.message(), f.details());
        }
    }
    co_return callableCopy(outcome->result);
}

} // namespace

VeylCallableFailure::VeylCallableFailure(QString code, QString message, VeylValue details)
    : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details)),
      m_text(textForm().toUtf8())
{
}

QString VeylCallableFailure::textForm() const
{
    return QStringLiteral("[") + m_code + QStringLiteral("] ") + m_message;
}

VeylTokenGetter authTokenGetter(identity::AuthClient& auth)
{
    identity::AuthClient* client = &auth;
    return [client] { return currentToken(client); };
}

VeylCallable functionHostCallable(functions::FunctionHost& host, VeylTokenGetter tokens)
{
    functions::FunctionHost* h = &host;
    return [h, tokens](QString name, VeylMap payload, std::optional<Duration> timeLimit) {
        return callHost(h, tokens, std::move(name), std::move(payload), timeLimit);
    };
}

} // namespace veyl
