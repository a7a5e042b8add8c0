#include "home/shell_account.h"

#include "docdb/database.h"
#include "firebase_session.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "temp_folder.h"
#include "value/veyl_value.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

class ShellAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        uid = accounts->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")).uid;
        db->set(QStringLiteral("users/") + uid, VeylMap{{"tenantId", "t1"}, {"displayName", "Anna"}});
        startRun();
    }

    void startRun()
    {
        account.reset();
        source.reset();
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        source = std::make_unique<FirebaseSessionSource>(*auth, *db);
        account = std::make_unique<FirebaseShellAccount>(*source);
        auth->start();
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<FirebaseSessionSource> source;
    std::unique_ptr<FirebaseShellAccount> account;
    QString uid;
};

} // namespace

TEST_F(ShellAccountTest, a_session_signed_in_on_the_page_is_not_restored_and_one_from_an_earlier_run_is)
{
    runTask(source->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")));
    ASSERT_TRUE(waitUntil([&] { return account->sessionOrNull().has_value(); }));
    EXPECT_FALSE(account->restoredSession());
    EXPECT_EQ(account->displayName(), QStringLiteral("Anna"));
    EXPECT_EQ(runTask(account->verifyAccount()), VeylAccountCheck::ok);
    EXPECT_FALSE(account->restoredSession());

    startRun();
    ASSERT_TRUE(waitUntil([&] { return account->sessionOrNull().has_value(); }));
    EXPECT_TRUE(account->restoredSession());
    EXPECT_EQ(account->sessionOrNull()->user().value(), uid);
}

TEST_F(ShellAccountTest, a_disabled_account_ends_as_access_locked_on_the_next_check)
{
    runTask(source->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")));
    ASSERT_TRUE(waitUntil([&] { return account->sessionOrNull().has_value(); }));
    accounts->setDisabled(uid, true);
    QSignalSpy changed(account.get(), &VeylShellAccount::changed);
    EXPECT_EQ(runTask(account->verifyAccount()), VeylAccountCheck::invalid);
    EXPECT_FALSE(account->sessionOrNull());
    EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::accessLocked);
    EXPECT_EQ(changed.count(), 1);
    // The next start forgets the revoked sign-in.
    startRun();
    ASSERT_TRUE(waitUntil([&] { return source->signedOutReason() == VeylSignedOutReason::noUser; }));
}
