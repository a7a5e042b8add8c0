#include "functions/function_host.h"

#include "identity/identity_store.h"
#include "run_task.h"
#include "sqlite/sqlite.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::functions;
using veyl::testing::runTask;

namespace {

QCoro::Task<VeylMap> echo(Caller caller, VeylMap payload)
{
    co_return VeylMap{{"uid", caller.uid}, {"email", caller.email},
                      {"authTime", caller.authTime.microsecondsSinceEpoch()}, {"payload", payload}};
}

QCoro::Task<VeylMap> refuse(Caller, VeylMap)
{
    throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Nur fuer den Besitzer."),
                          VeylMap{{"reason", "notOwner"}});
    co_return VeylMap{};
}

QCoro::Task<VeylMap> crash(Caller, VeylMap)
{
    throw StateError(QStringLiteral("Interner Zustand kaputt"));
    co_return VeylMap{};
}

class FunctionHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        sql::Connection::open(file);
        identity = identity::IdentityStore::open(file);
        uid = identity->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")).uid;
        signInToken = identity->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
        host = std::make_unique<FunctionHost>(*identity);
        host->registerFunction(QStringLiteral("echo"), &echo);
        host->registerFunction(QStringLiteral("refuse"), &refuse);
        host->registerFunction(QStringLiteral("crash"), &crash);
    }

    FunctionFailure failureOf(const char* name, std::optional<QString> token)
    {
        try {
            runTask(host->call(QString::fromLatin1(name), {}, std::move(token)));
        } catch (const FunctionFailure& f) {
            return f;
        }
        return FunctionFailure(QStringLiteral("none"), QString());
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<identity::IdentityStore> identity;
    std::unique_ptr<FunctionHost> host;
    QString uid;
    QString signInToken;
};

} // namespace

TEST_F(FunctionHostTest, a_function_knows_its_caller_from_the_token)
{
    const identity::IdToken token = identity->issueIdToken(signInToken);
    const VeylMap result = runTask(host->call(QStringLiteral("echo"), {{"tag", "2024-03-31"}}, token.token));
    EXPECT_EQ(result.value(u"uid"), VeylValue(uid));
    EXPECT_EQ(result.value(u"email"), VeylValue("anna@example.org"));
    EXPECT_EQ(result.value(u"authTime").toInt(), token.claims.authTime.microsecondsSinceEpoch());
    EXPECT_EQ(result.value(u"payload"), VeylValue(VeylMap{{"tag", "2024-03-31"}}));
}

TEST_F(FunctionHostTest, refusals_carry_the_codes_of_callable_functions)
{
    const QString valid = identity->issueIdToken(signInToken).token;
    struct Case { const char* name; const char* function; std::optional<QString> token; const char* code; };
    const std::vector<Case> cases = {
        {"unknown_function", "kontoAnlegen", valid, "not-found"},
        {"unknown_function_without_token", "kontoAnlegen", std::nullopt, "not-found"},
        {"no_token", "echo", std::nullopt, "unauthenticated"},
        {"empty_token", "echo", QString(), "unauthenticated"},
        {"forged_token", "echo", QStringLiteral("erfunden"), "unauthenticated"},
        {"the_functions_own_refusal", "refuse", valid, "permission-denied"},
        {"a_crash_is_internal", "crash", valid, "internal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf(c.function, c.token).code(), QLatin1String(c.code)) << c.name;
    const FunctionFailure refused = failureOf("refuse", valid);
    EXPECT_EQ(refused.message(), QStringLiteral("Nur fuer den Besitzer."));
    EXPECT_EQ(refused.details(), VeylValue(VeylMap{{"reason", "notOwner"}}));
    // The crash's own text stays in the log.
    EXPECT_EQ(failureOf("crash", valid).message(), QStringLiteral("INTERNAL"));
    EXPECT_EQ(QString::fromUtf8(failureOf("nirgends", valid).what()),
              QStringLiteral("[not-found] Die Funktion \"nirgends\" gibt es auf diesem Rechner nicht."));
}

TEST_F(FunctionHostTest, a_disabled_account_is_no_caller)
{
    const QString token = identity->issueIdToken(signInToken).token;
    identity->setDisabled(uid, true);
    EXPECT_EQ(failureOf("echo", token).code(), QStringLiteral("unauthenticated"));
}

TEST_F(FunctionHostTest, a_name_is_registered_once)
{
    EXPECT_THROW(host->registerFunction(QStringLiteral("echo"), &echo), StateError);
    EXPECT_EQ(host->names(), (QStringList{QStringLiteral("crash"), QStringLiteral("echo"), QStringLiteral("refuse")}));
    FunctionHost empty(*identity);
    EXPECT_TRUE(empty.names().isEmpty());
}
