#include "sign_in_functions.h"

#include "firebase_session.h"

#include "admin/sign_in_state.h"
#include "app_id/veyl_app_id.h"
#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/identity_store.h"

namespace veyl {

namespace sign_in_fn {

using functions::Caller;
using functions::FunctionFailure;

struct SignInServices {
    docdb::Database* db;
    identity::IdentityStore* accounts;
    std::function<DateTime()> clock;
};

struct Evaluated {
    VeylSession session;
    bool objects = false;
};

Evaluated sessionOf(const SignInServices& services, const Caller& caller)
{
    const docdb::DocSnapshot user = services.db->get(QStringLiteral("users/") + caller.uid);
    const UserDocumentSession evaluated
        = sessionOfUserDocument(caller.uid, user.exists ? user.data : VeylMap(), services.clock());
    if (!evaluated.session)
        throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Kein Zugang."));
    return {*evaluated.session, user.data.value(u"signInReportObjection").isTrue()};
}

QString statePath(const QString& uid, const QString& app)
{
    return QStringLiteral("users/") + uid + QStringLiteral("/sign_in_states/") + app;
}

QString textOf(const VeylMap& payload, QStringView key)
{
    const VeylValue& value = payload.value(key);
    return value.isText() ? value.toText() : QString();
}

VeylMap report(const SignInServices& services, const Caller& caller, const VeylMap& payload)
{
    const Evaluated who = sessionOf(services, caller);
    const std::optional<VeylAppId> app = VeylAppIds::tryParse(payload.value(u"app"));
    if (!app)
        throw FunctionFailure(QStringLiteral("invalid-argument"), QStringLiteral("Unbekannte Anwendung."));
    // The objection holds on the server too: nothing is stored.
    if (who.objects)
        return {};
    const VeylValue& build = payload.value(u"appBuild");
    const qint64 buildNumber = build.isInt() && build.toInt() >= 0 && build.toInt() <= 2147483647 ? build.toInt() : 0;
    const DateTime now = services.clock();
    VeylMap state;
    state.insert(QStringLiteral("app"), VeylAppIds::code(*app));
    state.insert(QStringLiteral("appVersion"), SignInReport::cleaned(textOf(payload, u"appVersion"), 32));
    state.insert(QStringLiteral("appBuild"), buildNumber);
    state.insert(QStringLiteral("platform"), SignInPlatforms::name(SignInPlatforms::parse(textOf(payload, u"platform"))));
    state.insert(QStringLiteral("osVersion"), SignInReport::cleaned(textOf(payload, u"osVersion"), 16));
    state.insert(QStringLiteral("deviceModel"), SignInReport::cleaned(textOf(payload, u"deviceModel"), 64));
    state.insert(QStringLiteral("deviceKind"), DeviceKinds::code(DeviceKinds::parse(payload.value(u"deviceKind"))));
    state.insert(QStringLiteral("lastSignInAt"), now);
    state.insert(QStringLiteral("lastOpenedOn"), now.toLocal().date().toString(QStringLiteral("yyyy-MM-dd")));
    services.db->set(statePath(who.session.user().value(), VeylAppIds::code(*app)), state);
    return {};
}

QString isoOf(const DateTime& time) { return time.toUtc().toIso8601String(); }

VeylMap authOf(const SignInServices& services, const QString& uid)
{
    const std::optional<identity::Account> account = services.accounts->findByUid(uid);
    if (!account)
        return {{QStringLiteral("missing"), true}};
    VeylMap auth{{QStringLiteral("createdAt"), isoOf(account->createdAt)}, {QStringLiteral("disabled"), account->disabled}};
    if (account->lastSignInAt)
        auth.insert(QStringLiteral("lastSignInAt"), isoOf(*account->lastSignInAt));
    return auth;
}

VeylMap statesOf(const SignInServices& services, const QString& uid)
{
    VeylMap apps;
    for (VeylAppId app : VeylAppIds::all()) {
        const docdb::DocSnapshot stored = services.db->get(statePath(uid, VeylAppIds::code(app)));
        if (!stored.exists)
            continue;
        VeylMap state;
        for (const auto& [key, value] : stored.data)
            state.insert(key, value.isTimestamp() ? VeylValue(isoOf(*value.toTimestamp())) : value);
        apps.insert(VeylAppIds::code(app), state);
    }
    return apps;
}

VeylMap overview(const SignInServices& services, const Caller& caller, const VeylMap& payload)
{
    if (!sessionOf(services, caller).session.hasRole(VeylRole::owner))
        throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Nur der Besitzer."));
    const VeylValue& uids = payload.value(u"uids");
    if (!uids.isList() || uids.toList().size() > 1000)
        throw FunctionFailure(QStringLiteral("invalid-argument"), QStringLiteral("Höchstens 1000 Kennungen."));
    VeylMap accounts;
    for (const VeylValue& value : uids.toList()) {
        const QString uid = value.isText() ? value.toText() : QString();
        if (uid.isEmpty() || uid.size() > 128 || uid.contains(u'/') || uid == u"." || uid == u"..")
            continue;
        accounts.insert(uid, VeylMap{{QStringLiteral("auth"), authOf(services, uid)},
                                     {QStringLiteral("apps"), statesOf(services, uid)}});
    }
    return {{QStringLiteral("konten"), accounts}};
}

using Body = VeylMap (*)(const SignInServices&, const Caller&, const VeylMap&);

struct SignInHandler {
    SignInServices services;
    Body body;

    QCoro::Task<VeylMap> operator()(Caller caller, VeylMap payload) const
    {
        return run(services, body, std::move(caller), std::move(payload));
    }
    static QCoro::Task<VeylMap> run(SignInServices services, Body body, Caller caller, VeylMap payload)
    {
        co_return body(services, caller, payload);
    }
};

} // namespace sign_in_fn

void registerSignInFunctions(functions::FunctionHost& host, docdb::Database& db, identity::IdentityStore& accounts,
                             std::function<DateTime()> clock)
{
    const sign_in_fn::SignInServices services{&db, &accounts, std::move(clock)};
    host.registerFunction(QStringLiteral("anmeldungMelden"), sign_in_fn::SignInHandler{services, &sign_in_fn::report});
    host.registerFunction(QStringLiteral("anmeldestaendeLesen"),
                          sign_in_fn::SignInHandler{services, &sign_in_fn::overview});
}

} // namespace veyl
