#include "account_functions.h"

#include "firebase_session.h"

#include "admin/user_admin.h"
#include "document/veyl_document.h"
#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"

namespace veyl {

namespace account_fn {

using functions::Caller;
using functions::FunctionFailure;

struct AccountServices {
    docdb::Database* db;
    identity::IdentityStore* accounts;
    std::function<DateTime()> clock;
};

QString usersPath(const QString& uid) { return QStringLiteral("users/") + uid; }

VeylSession requireOwner(const AccountServices& services, const Caller& caller)
{
    const docdb::DocSnapshot user = services.db->get(usersPath(caller.uid));
    const UserDocumentSession evaluated
        = sessionOfUserDocument(caller.uid, user.exists ? user.data : VeylMap(), services.clock());
    if (!evaluated.session || !evaluated.session->hasRole(VeylRole::owner))
        throw FunctionFailure(QStringLiteral("permission-denied"),
                              QStringLiteral("Die Benutzerverwaltung darf nur der Besitzer benutzen."));
    return *evaluated.session;
}

[[noreturn]] void invalid(const QString& message)
{
    throw FunctionFailure(QStringLiteral("invalid-argument"), message);
}

QString textOf(const VeylMap& payload, QStringView key)
{
    const VeylValue& value = payload.value(key);
    return value.isText() ? value.toText() : QString();
}

QString uidOf(const VeylMap& payload, QStringView key)
{
    const QString uid = textOf(payload, key).trimmed();
    if (uid.isEmpty() || uid.size() > 128 || uid.contains(u'/') || uid == u"." || uid == u"..")
        invalid(QStringLiteral("Keine gültige Kontokennung."));
    return uid;
}

bool isFinishedAccount(const docdb::DocSnapshot& user)
{
    return user.exists && !user.data.value(u"tenantId").toText().trimmed().isEmpty();
}

VeylMap createLogin(const AccountServices& services, const VeylMap& payload)
{
    const QString email = textOf(payload, u"email").trimmed().toLower();
    const QString password = textOf(payload, u"password");
    if (const auto error = UserAdminRules::emailError(email))
        invalid(*error);
    if (const auto error = UserAdminRules::passwordError(password))
        invalid(*error);
    try {
        return {{QStringLiteral("uid"), services.accounts->createAccount(email, password).uid}};
    } catch (const identity::AuthError& e) {
        if (e.code() == u"email-already-in-use")
            throw FunctionFailure(QStringLiteral("already-exists"),
                                  QStringLiteral("Für diese E-Mail-Adresse gibt es schon ein Konto."));
        invalid(e.message());
    }
}

VeylMap withdrawLogin(const AccountServices& services, const VeylMap& payload)
{
    const QString uid = uidOf(payload, u"zuruecknehmen");
    const docdb::DocSnapshot user = services.db->get(usersPath(uid));
    if (isFinishedAccount(user))
        throw FunctionFailure(QStringLiteral("failed-precondition"),
                              QStringLiteral("Ein fertiges Konto wird gelöscht, nicht zurückgenommen."));
    if (services.accounts->findByUid(uid))
        services.accounts->deleteAccount(uid);
    if (user.exists)
        services.db->remove(usersPath(uid));
    return {};
}

VeylMap createOrWithdraw(const AccountServices& services, const VeylSession&, const VeylMap& payload)
{
    if (payload.contains(u"zuruecknehmen"))
        return withdrawLogin(services, payload);
    return createLogin(services, payload);
}

VeylMap deleteAccount(const AccountServices& services, const VeylSession& session, const VeylMap& payload)
{
    const QString uid = uidOf(payload, u"uid");
    if (uid == session.user().value())
        throw FunctionFailure(QStringLiteral("failed-precondition"),
                              QStringLiteral("Das eigene Konto lässt sich nicht löschen."));
    const docdb::DocSnapshot user = services.db->get(usersPath(uid));
    const bool hasLogin = services.accounts->findByUid(uid).has_value();
    if (!user.exists && !hasLogin)
        throw FunctionFailure(QStringLiteral("not-found"), QStringLiteral("Das Konto gibt es nicht."));
    if (user.exists && UserAccount::fromDocument(VeylDocument(QStringLiteral("users"), uid, user.data)).isOwner())
        throw FunctionFailure(QStringLiteral("permission-denied"),
                              QStringLiteral("Besitzerkonten werden nur mit veyl-admin verwaltet."));
    // The sign-in goes first: whatever happens next, the account cannot sign in.
    if (hasLogin)
        services.accounts->deleteAccount(uid);
    if (user.exists && !user.data.value(u"accountDeletedAt").isTimestamp())
        services.db->set(usersPath(uid), VeylMap{{QStringLiteral("accountDeletedAt"), VeylServerTime{}}}, true);
    return {};
}

using Body = VeylMap (*)(const AccountServices&, const VeylSession&, const VeylMap&);

struct AccountHandler {
    AccountServices services;
    Body body;

    QCoro::Task<VeylMap> operator()(Caller caller, VeylMap payload) const
    {
        return run(services, body, std::move(caller), std::move(payload));
    }
    static QCoro::Task<VeylMap> run(AccountServices services, Body body, Caller caller, VeylMap payload)
    {
        const VeylSession session = requireOwner(services, caller);
        co_return body(services, session, payload);
    }
};

} // namespace account_fn

void registerAccountFunctions(functions::FunctionHost& host, docdb::Database& db, identity::IdentityStore& accounts,
                              std::function<DateTime()> clock)
{
    using namespace account_fn;
    const AccountServices services{&db, &accounts, std::move(clock)};
    host.registerFunction(QStringLiteral("kontoAnlegen"), AccountHandler{services, &createOrWithdraw});
    host.registerFunction(QStringLiteral("kontoLoeschen"), AccountHandler{services, &account_fn::deleteAccount});
}

} // namespace veyl
