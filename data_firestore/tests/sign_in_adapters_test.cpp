#include "firebase_sign_in.h"
#include "sign_in_functions.h"

#include "case_name.h"
#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

QCoro::Task<VeylMap> answerWith(VeylMap map) { co_return map; }

TEST(SignInOverviewAdapterTest, loads_2500_ids_in_three_calls)
{
    QList<qsizetype> sizes;
    FirebaseSignInOverview source([&](QString name, VeylMap payload, std::optional<Duration> limit) {
        EXPECT_EQ(name, QStringLiteral("anmeldestaendeLesen"));
        EXPECT_EQ(limit, std::optional<Duration>(std::chrono::seconds(60)));
        const VeylList& uids = payload.value(u"uids").toList();
        sizes.append(qsizetype(uids.size()));
        VeylMap accounts;
        for (const VeylValue& uid : uids)
            accounts.insert(uid.toText(), VeylMap{{"auth", VeylMap{{"disabled", true}}}});
        return answerWith({{"konten", accounts}});
    });
    QStringList uids;
    for (int i = 0; i < 2500; ++i)
        uids.append(QStringLiteral("u%1").arg(i));
    const SignInOverview overview = runTask(source.load(uids));
    EXPECT_EQ(sizes, (QList<qsizetype>{1000, 1000, 500}));
    EXPECT_EQ(overview.size(), 2500);
    EXPECT_TRUE(overview.value(QStringLiteral("u2499")).auth->disabled);
}

struct SignInFailureCase {
    const char* name;
    const char* code;
    const char* message;
    SignInOverviewFailure failure;
};

const SignInFailureCase kSignInFailures[] = {
    {"function_missing", "not-found", "", SignInOverviewFailure::notDeployed},
    {"plain_404", "internal", " HTTP 404 ", SignInOverviewFailure::notDeployed},
    {"not_owner", "permission-denied", "", SignInOverviewFailure::notOwner},
    {"unreachable", "unavailable", "", SignInOverviewFailure::unavailable},
    {"too_slow", "deadline-exceeded", "", SignInOverviewFailure::unavailable},
    {"other", "internal", "kaputt", SignInOverviewFailure::server},
};

class SignInOverviewFailureTest : public ::testing::TestWithParam<SignInFailureCase> {};

TEST_P(SignInOverviewFailureTest, maps_the_call_failure)
{
    const SignInFailureCase& c = GetParam();
    FirebaseSignInOverview source([&c](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(QString::fromLatin1(c.code), QString::fromLatin1(c.message));
    });
    try {
        runTask(source.load({QStringLiteral("u1")}));
        FAIL();
    } catch (const SignInOverviewException& e) {
        EXPECT_EQ(e.failure(), c.failure);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, SignInOverviewFailureTest, ::testing::ValuesIn(kSignInFailures), veyl::testing::RowName());

TEST(SignInReporterTest, sends_the_payload_within_20_seconds_and_passes_failures)
{
    VeylMap sent;
    FirebaseSignInReporter reporter([&](QString name, VeylMap payload, std::optional<Duration> limit) {
        EXPECT_EQ(name, QStringLiteral("anmeldungMelden"));
        EXPECT_EQ(limit, std::optional<Duration>(std::chrono::seconds(20)));
        sent = payload;
        return answerWith({});
    });
    const SignInReport report{VeylAppId::nutzer, QStringLiteral("1.2"), 7, SignInDevice::windows(19045)};
    runTask(reporter.report(report));
    EXPECT_EQ(sent, report.toPayload());
    FirebaseSignInReporter failing([](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(QStringLiteral("unavailable"), QString());
    });
    EXPECT_THROW(runTask(failing.report(report)), VeylCallableFailure);
}

// --- The functions of this installation ---------------------------------------

class SignInFunctionsTest : public ::testing::Test {
protected:
    struct Person {
        QString uid;
        prefs::MemoryPreferences device;
        std::unique_ptr<identity::AuthClient> auth;
        VeylCallable callable;
    };

    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        host = std::make_unique<functions::FunctionHost>(*accounts);
        registerSignInFunctions(*host, *db, *accounts, [] { return DateTime::utc(2024, 5, 1, 22, 30); });
        add(boss, "chef@example.org", VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"owner"}}});
        add(anna, "anna@example.org", VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"driver"}}});
        add(ben, "ben@example.org", VeylMap{{"tenantId", "t1"}, {"signInReportObjection", true}});
    }

    void add(Person& person, const char* email, VeylMap userDocument)
    {
        const QString address = QString::fromLatin1(email);
        person.uid = accounts->createAccount(address, QStringLiteral("geheim-123")).uid;
        db->set(QStringLiteral("users/") + person.uid, userDocument);
        person.auth = std::make_unique<identity::AuthClient>(*accounts, person.device);
        person.auth->start();
        person.auth->signIn(address, QStringLiteral("geheim-123"));
        person.callable = functionHostCallable(*host, authTokenGetter(*person.auth));
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<functions::FunctionHost> host;
    Person boss, anna, ben;
};

TEST_F(SignInFunctionsTest, a_report_reaches_the_owners_overview)
{
    FirebaseSignInReporter reporter(anna.callable);
    runTask(reporter.report({VeylAppId::nutzer, QStringLiteral("2.1"), 2003, SignInDevice::windows(22631)}));
    runTask(FirebaseSignInReporter(ben.callable).report({VeylAppId::nutzer, QStringLiteral("2.1"), 1, {}}));

    const SignInOverview overview
        = runTask(FirebaseSignInOverview(boss.callable).load({anna.uid, ben.uid, QStringLiteral("fehlt"), QStringLiteral("..")}));
    EXPECT_EQ(overview.size(), 3);
    const AppSignInState state = overview.value(anna.uid).apps.value(VeylAppId::nutzer);
    EXPECT_EQ(state.versionName, QStringLiteral("2.1"));
    EXPECT_EQ(state.buildNumber, 2003);
    EXPECT_EQ(state.osVersion, QStringLiteral("11"));
    EXPECT_EQ(state.platform, SignInPlatform::windows);
    EXPECT_EQ(state.lastOpenedOn, QDate(2024, 5, 2)) << "the local day in Berlin";
    EXPECT_EQ(state.lastSignInAt, DateTime::local(2024, 5, 2, 0, 30));
    EXPECT_TRUE(overview.value(anna.uid).auth->lastSignInAt.has_value());
    EXPECT_TRUE(overview.value(ben.uid).apps.isEmpty()) << "an objection stores nothing";
    EXPECT_TRUE(overview.value(QStringLiteral("fehlt")).auth->missing);
}

TEST_F(SignInFunctionsTest, only_the_owner_reads_the_overview)
{
    try {
        runTask(FirebaseSignInOverview(anna.callable).load({anna.uid}));
        FAIL();
    } catch (const SignInOverviewException& e) {
        EXPECT_EQ(e.failure(), SignInOverviewFailure::notOwner);
    }
}

} // namespace
