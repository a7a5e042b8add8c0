#include "firebase_owner_operations.h"

#include <chrono>
#include <exception>

namespace veyl {

namespace owner_calls {

constexpr Duration kLimit = std::chrono::seconds(300);

QCoro::Task<VeylMap> callOwner(std::optional<VeylCallable> callable, QString name, VeylMap payload)
{
    std::optional<VeylCallableFailure> failure;
    try {
        if (!callable)
            throw VeylCallableFailure(QStringLiteral("unavailable"), QStringLiteral("Keine Serververbindung."));
        co_return co_await (*callable)(std::move(name), std::move(payload), kLimit);
    } catch (const VeylCallableFailure& f) {
        failure = f;
    }
    throw FirebaseOwnerOperations::failureOf(*failure);
}

QCoro::Task<QString> createLoginOf(std::optional<VeylCallable> callable, VeylMap payload)
{
    const VeylMap answer = co_await callOwner(std::move(callable), QStringLiteral("kontoAnlegen"), std::move(payload));
    const VeylValue& uid = answer.value(u"uid");
    if (!uid.isText() || uid.toText().isEmpty())
        throw UserAdminException(QStringLiteral("Der Server hat keine Kontokennung geliefert."));
    co_return uid.toText();
}

QCoro::Task<void> callWithoutAnswer(std::optional<VeylCallable> callable, QString name, VeylMap payload)
{
    co_await callOwner(std::move(callable), std::move(name), std::move(payload));
}

QCoro::Task<DirectoryRebuildReport> rebuildOf(std::optional<VeylCallable> callable)
{
    const VeylMap answer = co_await callOwner(std::move(callable), QStringLiteral("verzeichnisseNeuAufbauen"), {});
    co_return DirectoryRebuildReport::fromResponse(answer);
}

} // namespace owner_calls

FirebaseOwnerOperations::FirebaseOwnerOperations(std::optional<VeylCallable> callable)
    : m_callable(std::move(callable))
{
}

UserAdminException FirebaseOwnerOperations::failureOf(const VeylCallableFailure& failure)
{
    const QString& code = failure.code();
    if (code == u"unauthenticated")
        return UserAdminException(QStringLiteral("Bitte neu anmelden."));
    if (code == u"unavailable" || code == u"deadline-exceeded")
        return UserAdminException(QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte später noch einmal."));
    const QString message = failure.message().trimmed();
    if (!message.isEmpty())
        return UserAdminException(message);
    return UserAdminException(QStringLiteral("Der Server hat abgelehnt (") + code + QStringLiteral(")."));
}

QCoro::Task<QString> FirebaseOwnerOperations::createLogin(QString displayName, QString email, QString password)
{
    return owner_calls::createLoginOf(m_callable, VeylMap{{QStringLiteral("email"), email},
                                             {QStringLiteral("password"), password},
                                             {QStringLiteral("displayName"), displayName}});
}

QCoro::Task<void> FirebaseOwnerOperations::withdrawLogin(QString uid)
{
    return owner_calls::callWithoutAnswer(m_callable, QStringLiteral("kontoAnlegen"), VeylMap{{QStringLiteral("zuruecknehmen"), uid}});
}

QCoro::Task<void> FirebaseOwnerOperations::deleteAccount(QString uid)
{
    return owner_calls::callWithoutAnswer(m_callable, QStringLiteral("kontoLoeschen"), VeylMap{{QStringLiteral("uid"), uid}});
}

QCoro::Task<DirectoryRebuildReport> FirebaseOwnerOperations::rebuildDirectories() { return owner_calls::rebuildOf(m_callable); }

namespace owner_calls {

QCoro::Task<QString> createWithStep(std::optional<VeylCallable> callable, QString displayName, QString email,
                                    QString password, VeylAccountCreator::DocumentStep step)
{
    FirebaseOwnerOperations operations(callable);
    const QString uid = co_await operations.createLogin(std::move(displayName), std::move(email), std::move(password));
    std::exception_ptr failure;
    try {
        co_await step(uid);
        co_return uid;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await operations.withdrawLogin(uid);
    } catch (...) {
        // The login stays on the server; the operator sees why the account failed.
    }
    std::rethrow_exception(failure);
}

} // namespace owner_calls

FirebaseAccountCreator::FirebaseAccountCreator(std::optional<VeylCallable> callable) : m_callable(std::move(callable))
{
}

QCoro::Task<QString> FirebaseAccountCreator::createAccount(QString displayName, QString email, QString password,
                                                           DocumentStep documentStep)
{
    return owner_calls::createWithStep(m_callable, std::move(displayName), std::move(email), std::move(password),
                          std::move(documentStep));
}

} // namespace veyl
