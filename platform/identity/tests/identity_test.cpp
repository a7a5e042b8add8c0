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

namespace {

// A store on a clock the test moves by hand.
class IdentityClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.file(QStringLiteral("store.sqlite"));
        sql::Connection::open(file);
        now = std::make_shared<DateTime>(DateTime::utc(2024, 3, 31, 0, 30));
        store = IdentityStore::open(file, [clock = now] { return *clock; });
        anna = store->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    }

    void advance(std::chrono::microseconds by) { *now = now->add(by); }

    static QString codeOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const AuthError& e) {
            return e.code();
        }
        return QStringLiteral("no error");
    }

    QString signInCode(const char* email, const char* password)
    {
        return codeOf([&] { store->signIn(QString::fromLatin1(email), QString::fromLatin1(password)); });
    }

    veyl::testing::TempFolder dir;
    QString file;
    std::shared_ptr<DateTime> now;
    std::unique_ptr<IdentityStore> store;
    Account anna;
};

} // namespace

TEST_F(IdentityClockTest, five_failures_within_the_window_throttle_the_address)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < IdentityStore::kMaxFailedAttempts; ++i) {
        EXPECT_EQ(signInCode("anna@example.org", "falsch-123"), QStringLiteral("invalid-credential"));
        advance(1min);
    }
    // Even the right password is refused now, and the address is written differently.
    EXPECT_EQ(signInCode(" ANNA@example.org", "geheim-123"), QStringLiteral("too-many-requests"));
    // Another address is not affected.
    store->createAccount(QStringLiteral("bert@example.org"), QStringLiteral("geheim-456"));
    EXPECT_EQ(signInCode("bert@example.org", "geheim-456"), QStringLiteral("no error"));
    // 15 minutes after the first failure one attempt is free again.
    advance(11min);
    EXPECT_EQ(signInCode("anna@example.org", "geheim-123"), QStringLiteral("no error"));
    // A success clears the count.
    for (int i = 0; i < IdentityStore::kMaxFailedAttempts - 1; ++i)
        EXPECT_EQ(signInCode("anna@example.org", "falsch-123"), QStringLiteral("invalid-credential"));
    EXPECT_EQ(signInCode("anna@example.org", "falsch-123"), QStringLiteral("invalid-credential"));
    EXPECT_EQ(signInCode("anna@example.org", "geheim-123"), QStringLiteral("too-many-requests"));
}

TEST_F(IdentityClockTest, an_unknown_address_is_throttled_like_a_known_one)
{
    for (int i = 0; i < IdentityStore::kMaxFailedAttempts; ++i)
        EXPECT_EQ(signInCode("niemand@example.org", "geheim-123"), QStringLiteral("invalid-credential"));
    EXPECT_EQ(signInCode("niemand@example.org", "geheim-123"), QStringLiteral("too-many-requests"));
}

TEST_F(IdentityClockTest, every_password_check_costs_one_verification_whether_the_account_exists_or_not)
{
    // An account whose row carries no hash (written by hand or by an older tool).
    store->createAccount(QStringLiteral("ohne@example.org"), QStringLiteral("geheim-123"));
    sql::Connection::open(file)->exec("UPDATE identity_accounts SET password_hash = NULL WHERE email = 'ohne@example.org'");
    // The stand-in hash for unknown addresses is made once per process; this
    // check makes it if no earlier one did.
    signInCode("vorher@example.org", "geheim-123");

    struct Case { const char* name; const char* email; const char* password; const char* code; };
    const Case cases[] = {
        {"right_password", "anna@example.org", "geheim-123", "no error"},
        {"wrong_password", "anna@example.org", "falsch-123", "invalid-credential"},
        {"unknown_address", "niemand@example.org", "geheim-123", "invalid-credential"},
        {"another_unknown_address_reuses_the_stand_in", "keiner@example.org", "geheim-123", "invalid-credential"},
        {"account_without_hash", "ohne@example.org", "geheim-123", "invalid-credential"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PasswordWork before = passwordWork();
        EXPECT_EQ(signInCode(c.email, c.password), QString::fromLatin1(c.code));
        const PasswordWork after = passwordWork();
        EXPECT_EQ(after.verifications - before.verifications, 1u);
        EXPECT_EQ(after.hashes - before.hashes, 0u);
    }
}

TEST_F(IdentityClockTest, identity_tokens_carry_the_sign_in_time_and_end_with_the_sign_in)
{
    using namespace std::chrono_literals;
    const DateTime signedInAt = *now;
    const QString signInToken = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    advance(10min);
    const IdToken first = store->issueIdToken(signInToken);
    EXPECT_EQ(first.claims.uid, anna.uid);
    EXPECT_EQ(first.claims.email, QStringLiteral("anna@example.org"));
    EXPECT_TRUE(first.claims.authTime.isAtSameMomentAs(signedInAt));
    EXPECT_TRUE(first.claims.issuedAt.isAtSameMomentAs(*now));
    EXPECT_TRUE(first.claims.expiresAt.isAtSameMomentAs(now->add(IdentityStore::kIdTokenLifetime)));
    EXPECT_TRUE(store->verifyIdToken(first.token).authTime.isAtSameMomentAs(signedInAt));

    // A re-authentication renews the sign-in time of the tokens issued after it.
    advance(20min);
    store->reauthenticate(signInToken, QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const IdToken second = store->issueIdToken(signInToken);
    EXPECT_TRUE(second.claims.authTime.isAtSameMomentAs(*now));

    // Expired after its lifetime.
    advance(IdentityStore::kIdTokenLifetime);
    EXPECT_EQ(codeOf([&] { store->verifyIdToken(second.token); }), QStringLiteral("user-token-expired"));
    const IdToken third = store->issueIdToken(signInToken);
    store->revokeToken(signInToken);
    EXPECT_EQ(codeOf([&] { store->verifyIdToken(third.token); }), QStringLiteral("invalid-user-token"));
    EXPECT_EQ(codeOf([&] { store->issueIdToken(signInToken); }), QStringLiteral("user-token-expired"));
    EXPECT_EQ(codeOf([&] { store->verifyIdToken(QStringLiteral("erfunden")); }), QStringLiteral("invalid-user-token"));

    // Only hashes are kept.
    auto db = sql::Connection::open(file);
    sql::Statement st(*db, "SELECT token_hash, sign_in_hash FROM identity_id_tokens");
    while (st.step()) {
        EXPECT_NE(st.text(0), third.token);
        EXPECT_NE(st.text(1), signInToken);
    }
}

TEST_F(IdentityClockTest, disabling_or_deleting_ends_the_identity_tokens)
{
    const QString t1 = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const IdToken id1 = store->issueIdToken(t1);
    store->setDisabled(anna.uid, true);
    EXPECT_EQ(codeOf([&] { store->verifyIdToken(id1.token); }), QStringLiteral("invalid-user-token"));
    store->setDisabled(anna.uid, false);

    const QString t2 = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const IdToken id2 = store->issueIdToken(t2);
    store->deleteAccount(anna.uid);
    EXPECT_FALSE(store->findByUid(anna.uid));
    EXPECT_FALSE(store->accountForToken(t2));
    EXPECT_EQ(codeOf([&] { store->verifyIdToken(id2.token); }), QStringLiteral("invalid-user-token"));
    EXPECT_EQ(codeOf([&] { store->deleteAccount(anna.uid); }), QStringLiteral("user-not-found"));
    EXPECT_EQ(signInCode("anna@example.org", "geheim-123"), QStringLiteral("invalid-credential"));
}

TEST_F(IdentityClockTest, re_authentication_refusals_carry_their_codes)
{
    const QString token = store->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    store->createAccount(QStringLiteral("bert@example.org"), QStringLiteral("geheim-456"));
    struct Case { const char* name; const char* email; const char* password; const char* code; };
    const Case cases[] = {
        {"wrong_password", "anna@example.org", "falsch-123", "invalid-credential"},
        {"malformed_address", "anna", "geheim-123", "invalid-email"},
        {"another_accounts_credential", "bert@example.org", "geheim-456", "user-mismatch"},
        {"right_password", "anna@example.org", "geheim-123", "no error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codeOf([&] {
                      store->reauthenticate(token, QString::fromLatin1(c.email), QString::fromLatin1(c.password));
                  }),
                  QString::fromLatin1(c.code))
            << c.name;
    store->revokeToken(token);
    EXPECT_EQ(codeOf([&] { store->reauthenticate(token, QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")); }),
              QStringLiteral("user-token-expired"));
}

TEST_F(IdentityClockTest, the_device_side_refreshes_reloads_and_re_authenticates)
{
    using namespace std::chrono_literals;
    prefs::MemoryPreferences device;
    AuthClient client(*store, device);
    client.start();
    EXPECT_FALSE(client.idToken());
    EXPECT_EQ(codeOf([&] { client.reauthenticate(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")); }),
              QStringLiteral("no-current-user"));
    const DateTime signedInAt = *now;
    client.signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));

    const QString cached = *client.idToken();
    EXPECT_EQ(*client.idToken(), cached);
    EXPECT_NE(*client.idToken(true), cached);
    // Renewed before it runs out.
    advance(IdentityStore::kIdTokenLifetime - 1min);
    const auto renewed = client.idTokenResult();
    EXPECT_TRUE(renewed->claims.issuedAt.isAtSameMomentAs(*now));
    EXPECT_TRUE(renewed->claims.authTime.isAtSameMomentAs(signedInAt));

    advance(1min);
    client.reauthenticate(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    EXPECT_TRUE(client.idTokenResult()->claims.authTime.isAtSameMomentAs(*now));

    store->setDisabled(anna.uid, true);
    EXPECT_EQ(codeOf([&] { client.reload(); }), QStringLiteral("user-disabled"));
    EXPECT_EQ(codeOf([&] { client.idToken(true); }), QStringLiteral("user-token-expired"));
    EXPECT_EQ(codeOf([&] { client.reauthenticate(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")); }),
              QStringLiteral("user-disabled"));
    // The account stays signed in on the device until it signs out.
    EXPECT_TRUE(client.currentAccount());
    store->deleteAccount(anna.uid);
    EXPECT_EQ(codeOf([&] { client.reload(); }), QStringLiteral("user-not-found"));
}

TEST(IdentityStoreUpgradeTest, sign_ins_of_an_older_file_keep_working)
{
    veyl::testing::TempFolder dir;
    const QString file = dir.file(QStringLiteral("store.sqlite"));
    {
        auto db = sql::Connection::open(file);
        db->exec("CREATE TABLE identity_accounts (uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash BLOB,"
                 " disabled INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, last_sign_in_at INTEGER)");
        db->exec("CREATE TABLE identity_tokens (token_hash TEXT PRIMARY KEY,"
                 " uid TEXT NOT NULL REFERENCES identity_accounts(uid) ON DELETE CASCADE, created_at INTEGER NOT NULL)");
        sql::Statement acc(*db, "INSERT INTO identity_accounts (uid, email, password_hash, created_at) VALUES ('u1', 'a@b.de', '', 5)");
        acc.run();
        sql::Statement tok(*db, "INSERT INTO identity_tokens (token_hash, uid, created_at) VALUES (?, 'u1', 7000000)");
        tok.bind(1, QString::fromLatin1(tokenHash(QStringLiteral("alt"))));
        tok.run();
    }
    auto store = IdentityStore::open(file);
    EXPECT_EQ(store->accountForToken(QStringLiteral("alt"))->uid, QStringLiteral("u1"));
    // Without a recorded sign-in time the token counts from its creation.
    EXPECT_EQ(store->issueIdToken(QStringLiteral("alt")).claims.authTime.microsecondsSinceEpoch(), 7000000);
}
