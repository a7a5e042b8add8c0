#include "identity/auth_client.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "identity/passwords.h"

#include "prefs/preferences.h"
#include "run_task.h"
#include "sqlite/sqlite.h"
#include "temp_folder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::identity;

namespace {

class IdentityStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.file(QStringLiteral("store.sqlite"));
        sql::Connection::open(file); // the database file exists before accounts are added
        store = IdentityStore::open(file);
    }

    QString codeOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const AuthError& e) {
            return e.code();
        }
        return QStringLiteral("no error");
    }

    veyl::testing::TempFolder dir;
    QString file;
    std::unique_ptr<IdentityStore> store;
};

} // namespace

TEST_F(IdentityStoreTest, only_the_hash_of_a_password_is_stored)
{
    store->createAccount(QStringLiteral("Anna@Example.org "), QStringLiteral("geheim-123"));
    sql::Connection::open(file)->exec("SELECT 1");
    auto db = sql::Connection::open(file);
    sql::Statement st(*db, "SELECT email, password_hash FROM identity_accounts");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("anna@example.org"));
    EXPECT_FALSE(st.blob(1).contains("geheim-123"));
    EXPECT_TRUE(st.blob(1).startsWith("$argon2id$"));
}

TEST_F(IdentityStoreTest, sign_in_refusals_carry_the_screen_codes)
{
    const Account a = store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    struct Case { const char* name; const char* email; const char* password; const char* code; };
    const Case cases[] = {
        {"malformed_address", "anna.example.org", "geheim-123", "invalid-email"},
        {"wrong_password", "anna@example.org", "falsch-123", "invalid-credential"},
        {"unknown_address_looks_like_wrong_password", "bert@example.org", "geheim-123", "invalid-credential"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codeOf([&] { store->signIn(QString::fromLatin1(c.email), QString::fromLatin1(c.password)); }),
                  QString::fromLatin1(c.code))
            << c.name;
    store->setDisabled(a.uid, true);
    EXPECT_EQ(codeOf([&] { store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")); }),
              QStringLiteral("user-disabled"));
}

TEST_F(IdentityStoreTest, account_rules)
{
    store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    EXPECT_EQ(codeOf([&] { store->createAccount(QStringLiteral("ANNA@example.org"), QStringLiteral("geheim-456")); }),
              QStringLiteral("email-already-in-use"));
    EXPECT_EQ(codeOf([&] { store->createAccount(QStringLiteral("bert@example.org"), QStringLiteral("kurz")); }),
              QStringLiteral("weak-password"));
    EXPECT_EQ(codeOf([&] { store->setPassword(QStringLiteral("nobody"), QStringLiteral("geheim-456")); }),
              QStringLiteral("user-not-found"));
}

TEST_F(IdentityStoreTest, a_new_password_or_disabling_ends_existing_sign_ins)
{
    const Account a = store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const QString t1 = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    ASSERT_TRUE(store->accountForToken(t1));
    store->setPassword(a.uid, QStringLiteral("neues-kennwort"));
    EXPECT_FALSE(store->accountForToken(t1));
    const QString t2 = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("neues-kennwort"));
    store->setDisabled(a.uid, true);
    EXPECT_FALSE(store->accountForToken(t2));
}

TEST_F(IdentityStoreTest, sign_in_is_restored_on_the_next_start_and_ended_by_sign_out)
{
    store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    prefs::MemoryPreferences device;
    {
        AuthClient client(*store, device);
        client.start();
        EXPECT_FALSE(client.currentAccount());
        QSignalSpy spy(&client, &AuthClient::authStateChanged);
        client.signIn(QStringLiteral(" anna@example.org"), QStringLiteral("geheim-123"));
        // Announced from the event loop, not inside the call.
        EXPECT_EQ(spy.count(), 0);
        ASSERT_TRUE(spy.wait(1000));
        EXPECT_EQ(client.currentAccount()->email, QStringLiteral("anna@example.org"));
    }
    const QString token = *device.getText(QString::fromLatin1(AuthClient::kTokenKey));
    {
        AuthClient next(*store, device);
        next.start();
        ASSERT_TRUE(next.currentAccount());
        next.signOut();
        EXPECT_FALSE(next.currentAccount());
    }
    EXPECT_FALSE(device.contains(QString::fromLatin1(AuthClient::kTokenKey)));
    EXPECT_FALSE(store->accountForToken(token));
}

TEST_F(IdentityStoreTest, a_revoked_sign_in_is_forgotten_at_start)
{
    const Account a = store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    prefs::MemoryPreferences device;
    AuthClient first(*store, device);
    first.start();
    first.signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    store->setDisabled(a.uid, true);
    AuthClient second(*store, device);
    second.start();
    EXPECT_FALSE(second.currentAccount());
    EXPECT_FALSE(device.contains(QString::fromLatin1(AuthClient::kTokenKey)));
}

TEST(PasswordsTest, generated_passwords_avoid_look_alikes)
{
    for (int i = 0; i < 20; ++i) {
        const QString p = generatePassword();
        EXPECT_EQ(p.size(), 16);
        for (QChar c : {u'0', u'O', u'1', u'l', u'I'})
            EXPECT_FALSE(p.contains(c));
    }
    EXPECT_NE(generateToken(), generateToken());
}
