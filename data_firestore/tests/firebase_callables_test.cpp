#include "firebase_callables.h"

#include "callable_json.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "errors/errors.h"
#include "json/veyl_json.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace std::chrono_literals;
using veyl::testing::runTask;

namespace {

int g_calls = 0;

QCoro::Task<VeylMap> whoAmI(functions::Caller caller, VeylMap payload)
{
    ++g_calls;
    co_return VeylMap{{"uid", caller.uid}, {"echo", payload}};
}

QCoro::Task<VeylMap> slow(functions::Caller, VeylMap)
{
    ++g_calls;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(500ms);
    co_await timer;
    co_return VeylMap{{"late", true}};
}

QCoro::Task<VeylMap> refuse(functions::Caller, VeylMap)
{
    throw functions::FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("nein"),
                                     VeylMap{{"reason", "notOwner"}});
    co_return VeylMap{};
}

class CallableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls = 0;
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        uid = accounts->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")).uid;
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        auth->start();
        host = std::make_unique<functions::FunctionHost>(*accounts);
        host->registerFunction(QStringLiteral("werBinIch"), &whoAmI);
        host->registerFunction(QStringLiteral("langsam"), &slow);
        host->registerFunction(QStringLiteral("verweigern"), &refuse);
        call = functionHostCallable(*host, authTokenGetter(*auth));
    }

    VeylCallableFailure failureOf(const char* name, VeylMap payload = {}, std::optional<Duration> limit = std::nullopt)
    {
        try {
            runTask(call(QString::fromLatin1(name), std::move(payload), limit));
        } catch (const VeylCallableFailure& f) {
            return f;
        }
        return VeylCallableFailure(QStringLiteral("none"), QString());
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<functions::FunctionHost> host;
    VeylCallable call;
    QString uid;
};

} // namespace

TEST_F(CallableTest, a_signed_in_user_calls_a_function_of_this_installation)
{
    auth->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const VeylMap answer = runTask(call(QStringLiteral("werBinIch"), {{"n", 1}, {"liste", VeylList{"a", 2.5, true, nullptr}}}, 20s));
    EXPECT_EQ(answer.value(u"uid"), VeylValue(uid));
    EXPECT_EQ(answer.value(u"echo"), VeylValue(VeylMap{{"n", 1}, {"liste", VeylList{"a", 2.5, true, nullptr}}}));
}

TEST_F(CallableTest, failures_carry_the_codes_the_adapters_map)
{
    // Signed out: refused without asking the host.
    const VeylCallableFailure signedOut = failureOf("werBinIch");
    EXPECT_EQ(signedOut.code(), QStringLiteral("unauthenticated"));
    EXPECT_EQ(signedOut.message(), QStringLiteral("Nicht angemeldet."));
    EXPECT_EQ(g_calls, 0);

    auth->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    // A function this installation does not have is "not-found": the service counts as not deployed.
    const VeylCallableFailure missing = failureOf("aiGenerate");
    EXPECT_EQ(missing.code(), QStringLiteral("not-found"));
    EXPECT_EQ(missing.textForm(), QStringLiteral("[not-found] ") + missing.message());

    const VeylCallableFailure refused = failureOf("verweigern");
    EXPECT_EQ(refused.code(), QStringLiteral("permission-denied"));
    EXPECT_EQ(refused.message(), QStringLiteral("nein"));
    EXPECT_EQ(refused.details(), VeylValue(VeylMap{{"reason", "notOwner"}}));

    const VeylCallableFailure late = failureOf("langsam", {}, 50ms);
    EXPECT_EQ(late.code(), QStringLiteral("deadline-exceeded"));
    EXPECT_EQ(late.message(), QStringLiteral("Zeitueberschreitung."));

    // An account disabled meanwhile has no token any more.
    accounts->setDisabled(uid, true);
    EXPECT_EQ(failureOf("werBinIch").code(), QStringLiteral("unauthenticated"));
}

TEST_F(CallableTest, only_json_values_travel)
{
    auth->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    EXPECT_THROW(runTask(call(QStringLiteral("werBinIch"), {{"bild", QByteArray("x")}}, 20s)), ArgumentError);
    EXPECT_THROW(runTask(call(QStringLiteral("werBinIch"), {{"wann", DateTime::utc(2024, 1, 1)}}, 20s)), ArgumentError);
    EXPECT_EQ(g_calls, 0);
}

TEST(CallableJsonTest, numbers_and_nesting_survive_the_round_trip)
{
    const VeylMap map = VeylJson::parseObject(QByteArray(R"({"b": 18446744073709551615, "a": -3, "c": 1.5, "d": {"1": [null]}})"));
    EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_TRUE(map.value(u"b").isDouble());
    EXPECT_EQ(map.value(u"a"), VeylValue(-3));
    EXPECT_EQ(map.value(u"d"), VeylValue(VeylMap{{"1", VeylList{nullptr}}}));
    const VeylMap copy = callableCopy(map);
    EXPECT_EQ(copy, map);
    EXPECT_EQ(copy.keys(), map.keys());
    EXPECT_TRUE(copy.value(u"c").isDouble());
    EXPECT_EQ(VeylJson::toUtf8(copy), R"({"b":1.8446744073709552e+19,"a":-3,"c":1.5,"d":{"1":[null]}})");
    EXPECT_THROW(requireCallableJson(VeylValue(std::numeric_limits<double>::infinity())), ArgumentError);
    try {
        callableCopy(VeylMap{{"ok", 1}, {"tief", VeylList{1, QByteArray("x")}}});
        ADD_FAILURE() << "bytes accepted";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.name(), QStringLiteral("payload"));
        EXPECT_EQ(e.message(), QStringLiteral("Nur JSON-Werte gehen an eine Server-Funktion: ")
                                   + VeylValue(QByteArray("x")).textForm().value_or(QString()));
    }
}
