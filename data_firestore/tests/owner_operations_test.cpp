#include "account_functions.h"
#include "firebase_owner_operations.h"
#include "firestore_store.h"

#include "admin/user_admin.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

// --- The adapter --------------------------------------------------------------

struct RefusalCase {
    const char* name;
    const char* code;
    const char* message;
    const char* text;
};

const RefusalCase kRefusals[] = {
    {"signed_out_whatever_the_message", "unauthenticated", "Token abgelaufen", "Bitte neu anmelden."},
    {"unreachable", "unavailable", "", "Der Server ist gerade nicht erreichbar. Bitte später noch einmal."},
    {"too_slow", "deadline-exceeded", "x", "Der Server ist gerade nicht erreichbar. Bitte später noch einmal."},
    {"server_message_trimmed", "already-exists", "  Adresse vergeben ", "Adresse vergeben"},
    {"empty_message_names_the_code", "permission-denied", "  ", "Der Server hat abgelehnt (permission-denied)."},
};

class OwnerOperationsRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OwnerOperationsRefusalTest, becomes_the_operators_text)
{
    const RefusalCase& c = GetParam();
    FirebaseOwnerOperations operations([&c](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(QString::fromLatin1(c.code), QString::fromUtf8(c.message));
    });
    try {
        runTask(operations.deleteAccount(QStringLiteral("u1")));
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, OwnerOperationsRefusalTest, ::testing::ValuesIn(kRefusals), veyl::testing::RowName());

struct Call {
    QString name;
    VeylMap payload;
    std::optional<Duration> limit;
};

// A callable that records its calls and answers from a script.
struct ScriptedServer {
    QList<Call> calls;
    std::function<VeylMap(const Call&)> answer;

    VeylCallable callable()
    {
        return [this](QString name, VeylMap payload, std::optional<Duration> limit) -> QCoro::Task<VeylMap> {
            calls.append({name, payload, limit});
            return reply(answer(calls.last()));
        };
    }
    static QCoro::Task<VeylMap> reply(VeylMap map) { co_return map; }
};

TEST(OwnerOperationsTest, a_login_without_uid_fails_before_the_document_step)
{
    for (const VeylMap& answer : {VeylMap{}, VeylMap{{"uid", ""}}, VeylMap{{"uid", 7}}}) {
        ScriptedServer server;
        server.answer = [answer](const Call&) { return answer; };
        FirebaseAccountCreator creator(server.callable());
        bool stepRan = false;
        try {
            runTask(creator.createAccount(QStringLiteral("N"), QStringLiteral("n@x.de"), QStringLiteral("pw"),
                                          [&](QString) -> QCoro::Task<void> {
                                              stepRan = true;
                                              co_return;
                                          }));
            FAIL();
        } catch (const UserAdminException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Der Server hat keine Kontokennung geliefert."));
        }
        EXPECT_FALSE(stepRan);
        ASSERT_EQ(server.calls.size(), 1);
        EXPECT_EQ(server.calls[0].name, QStringLiteral("kontoAnlegen"));
        EXPECT_EQ(server.calls[0].payload,
                  (VeylMap{{"email", "n@x.de"}, {"password", "pw"}, {"displayName", "N"}}));
        EXPECT_EQ(server.calls[0].limit, std::optional<Duration>(std::chrono::seconds(300)));
    }
}

TEST(OwnerOperationsTest, a_failed_document_step_withdraws_the_login_and_reports_the_step)
{
    for (const bool withdrawalFails : {false, true}) {
        ScriptedServer server;
        server.answer = [withdrawalFails](const Call& call) -> VeylMap {
            if (call.payload.contains(u"zuruecknehmen") && withdrawalFails)
                throw VeylCallableFailure(QStringLiteral("internal"), QStringLiteral("weg"));
            return {{"uid", "neu1"}};
        };
        FirebaseAccountCreator creator(server.callable());
        EXPECT_THROW(runTask(creator.createAccount(QStringLiteral("N"), QStringLiteral("n@x.de"), QStringLiteral("pw"),
                                                   [](QString) -> QCoro::Task<void> {
                                                       throw StateError(QStringLiteral("Dokument nicht geschrieben"));
                                                       co_return;
                                                   })),
                     StateError);
        ASSERT_EQ(server.calls.size(), 2);
        EXPECT_EQ(server.calls[1].name, QStringLiteral("kontoAnlegen"));
        EXPECT_EQ(server.calls[1].payload, (VeylMap{{"zuruecknehmen", "neu1"}}));
    }
}

TEST(OwnerOperationsTest, reads_the_directory_rebuild_report)
{
    const VeylMap answer{{"mandanten", VeylList{VeylMap{{"kollegen", 3}, {"partner", VeylMap{{"geschrieben", 2.7}, {"geloescht", 1}}}},
                                                VeylMap{}, "kein Mandant"}}};
    EXPECT_EQ(DirectoryRebuildReport::fromResponse(answer), (DirectoryRebuildReport{2, 5, 1}));
    EXPECT_EQ(DirectoryRebuildReport::fromResponse({}), (DirectoryRebuildReport{0, 0, 0}));
    ScriptedServer server;
    server.answer = [answer](const Call&) { return answer; };
    EXPECT_EQ(runTask(FirebaseOwnerOperations(server.callable()).rebuildDirectories()), (DirectoryRebuildReport{2, 5, 1}));
    EXPECT_EQ(server.calls[0].name, QStringLiteral("verzeichnisseNeuAufbauen"));
    EXPECT_TRUE(server.calls[0].payload.isEmpty());
}

TEST(OwnerOperationsTest, without_a_client_the_server_is_unreachable)
{
    try {
        runTask(FirebaseOwnerOperations().deleteAccount(QStringLiteral("u1")));
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte später noch einmal."));
    }
}

// --- The account functions over the database ----------------------------------

class AccountFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        host = std::make_unique<functions::FunctionHost>(*accounts);
        registerAccountFunctions(*host, *db, *accounts);
        db->set(QStringLiteral("tenants/t1"), VeylMap{{"name", "Nord"}});
        ownerUid = accounts->createAccount(QStringLiteral("chef@example.org"), kPassword).uid;
        db->set(QStringLiteral("users/") + ownerUid, VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"owner"}}});
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        auth->start();
        auth->signIn(QStringLiteral("chef@example.org"), kPassword);
        callable = functionHostCallable(*host, authTokenGetter(*auth));
        store = std::make_unique<FirestoreStore>(*db);
        sessions = std::make_unique<FixedSession>(
            VeylSession(TenantId(QStringLiteral("t1")), UserId(ownerUid), {VeylRole::owner}));
        creator = std::make_unique<FirebaseAccountCreator>(callable);
        operations = std::make_unique<FirebaseOwnerOperations>(callable);
        admin = std::make_unique<UserAdminRepository>(*store, *sessions, creator.get(), operations.get());
    }

    bool signsIn(const QString& email, const QString& password)
    {
        try {
            accounts->signIn(email, password);
            return true;
        } catch (const identity::AuthError&) {
            return false;
        }
    }

    static inline const QString kPassword = QStringLiteral("Geheim-Wort-42");
    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<functions::FunctionHost> host;
    QString ownerUid;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    VeylCallable callable;
    std::unique_ptr<FirestoreStore> store;
    std::unique_ptr<FixedSession> sessions;
    std::unique_ptr<FirebaseAccountCreator> creator;
    std::unique_ptr<FirebaseOwnerOperations> operations;
    std::unique_ptr<UserAdminRepository> admin;
};

TEST_F(AccountFunctionsTest, a_created_account_signs_in_at_once_and_a_deleted_one_cannot)
{
    const QString password = UserAdminRules::generatePassword();
    const QString uid = runTask(admin->createAccount({QStringLiteral("Neu@Example.org"), password, QStringLiteral("Nina"),
                                                      QStringLiteral("t1"), {VeylRole::driver}, std::nullopt}));
    EXPECT_TRUE(signsIn(QStringLiteral("neu@example.org"), password));
    const docdb::DocSnapshot user = db->get(QStringLiteral("users/") + uid);
    EXPECT_EQ(user.data.value(u"roles"), VeylValue(VeylList{"driver"}));

    runTask(admin->deleteAccount(uid));
    EXPECT_FALSE(signsIn(QStringLiteral("neu@example.org"), password));
    EXPECT_FALSE(accounts->findByUid(uid).has_value());
    EXPECT_TRUE(db->get(QStringLiteral("users/") + uid).data.value(u"accountDeletedAt").isTimestamp());
    // The address is free for a new account.
    EXPECT_NO_THROW(runTask(admin->createAccount({QStringLiteral("neu@example.org"), password, QStringLiteral("Nina"),
                                                  QStringLiteral("t1"), {}, std::nullopt})));
}

TEST_F(AccountFunctionsTest, a_taken_address_is_refused_and_leaves_nothing)
{
    const int before = int(accounts->accounts().size());
    try {
        runTask(admin->createAccount({QStringLiteral("chef@example.org"), kPassword, QStringLiteral("Zwei"),
                                      QStringLiteral("t1"), {}, std::nullopt}));
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Für diese E-Mail-Adresse gibt es schon ein Konto."));
    }
    EXPECT_EQ(accounts->accounts().size(), before);
}

TEST_F(AccountFunctionsTest, withdrawal_takes_back_only_unfinished_logins)
{
    const QString uid = runTask(operations->createLogin(QStringLiteral("N"), QStringLiteral("n@x.de"), kPassword));
    ASSERT_TRUE(accounts->findByUid(uid));
    runTask(operations->withdrawLogin(uid));
    EXPECT_FALSE(accounts->findByUid(uid));
    try {
        runTask(operations->withdrawLogin(ownerUid));
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ein fertiges Konto wird gelöscht, nicht zurückgenommen."));
    }
    EXPECT_TRUE(accounts->findByUid(ownerUid));
}

TEST_F(AccountFunctionsTest, only_an_owner_calls_them_and_owner_accounts_stay)
{
    const QString uid = accounts->createAccount(QStringLiteral("fahrer@example.org"), kPassword).uid;
    db->set(QStringLiteral("users/") + uid, VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"driver"}}});
    prefs::MemoryPreferences otherDevice;
    identity::AuthClient driver(*accounts, otherDevice);
    driver.start();
    driver.signIn(QStringLiteral("fahrer@example.org"), kPassword);
    FirebaseOwnerOperations asDriver(functionHostCallable(*host, authTokenGetter(driver)));
    try {
        runTask(asDriver.deleteAccount(ownerUid));
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die Benutzerverwaltung darf nur der Besitzer benutzen."));
    }
    const QString second = accounts->createAccount(QStringLiteral("zwei@example.org"), kPassword).uid;
    db->set(QStringLiteral("users/") + second, VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"owner"}}});
    EXPECT_THROW(runTask(operations->deleteAccount(second)), UserAdminException);
    EXPECT_THROW(runTask(operations->deleteAccount(ownerUid)), UserAdminException);
    EXPECT_TRUE(accounts->findByUid(second));
    EXPECT_TRUE(accounts->findByUid(ownerUid));
}

} // namespace
