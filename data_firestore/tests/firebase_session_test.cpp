#include "firebase_session.h"

#include "docdb/database.h"
#include "errors/errors.h"
#include "identity/auth_client.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "temp_folder.h"
#include "value/veyl_value.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using namespace std::chrono_literals;

namespace {

// A fresh store with one account signed in on a fresh device.
class SessionSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        uid = accounts->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")).uid;
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        source = std::make_unique<FirebaseSessionSource>(*auth, *db);
        auth->start();
    }

    void writeUser(const VeylMap& data) { db->set(QStringLiteral("users/") + uid, data); }

    void signIn()
    {
        veyl::testing::runTask(source->signIn(QStringLiteral(" anna@example.org "), QStringLiteral("geheim-123")));
    }

    // Waits until the source has settled on something other than "undecided".
    bool settle()
    {
        return veyl::testing::waitUntil([&] { return source->sessionOrNull() || source->signedOutReason() != VeylSignedOutReason::unknown; });
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<FirebaseSessionSource> source;
    QString uid;
};

struct UserDocCase {
    const char* name;
    VeylMap doc;
    VeylSignedOutReason reason;    // when no session is expected
    const char* tenant = nullptr;  // when a session is expected
    QSet<VeylRole> roles = {};
};

} // namespace

TEST_F(SessionSourceTest, require_session_before_the_first_state_names_unknown)
{
    try {
        source->requireSession();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Sitzung: unknown"));
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::noUser);
}

TEST_F(SessionSourceTest, user_documents_decide_session_or_reason)
{
    const std::vector<UserDocCase> cases = {
        {"numeric_tenant_is_read_as_text", {{"tenantId", 42}}, {}, "42", {VeylRole::user}},
        {"blank_tenant_falls_back_to_customer", {{"tenantId", "  "}, {"customerId", "c1"}}, {}, "c1", {VeylRole::user}},
        {"no_tenant", {{"displayName", "Anna"}}, VeylSignedOutReason::noTenant},
        {"lock_from_contract_end", {{"tenantId", "t1"}, {"isAccessLocked", true}, {"terminationLock", VeylMap{}}},
         VeylSignedOutReason::contractEnded},
        {"lock_with_non_map_termination", {{"tenantId", "t1"}, {"isAccessLocked", true}, {"terminationLock", true}},
         VeylSignedOutReason::accessLocked},
        {"lock_as_text_locks_nothing", {{"tenantId", "t1"}, {"isAccessLocked", "true"}}, {}, "t1", {VeylRole::user}},
        {"validity_in_the_past", {{"tenantId", "t1"}, {"accessValidUntil", "2020-01-01T00:00:00Z"}},
         VeylSignedOutReason::accessExpired},
        {"validity_as_past_milliseconds", {{"tenantId", "t1"}, {"accessValidUntil", qint64(1000)}},
         VeylSignedOutReason::accessExpired},
        {"unparsable_validity_is_ignored", {{"tenantId", "t1"}, {"accessValidUntil", "bald"}}, {}, "t1", {VeylRole::user}},
        {"roles_from_every_source",
         {{"tenantId", "t1"}, {"roles", VeylList{"admin", "foo"}}, {"role", "driver"}, {"isKastelor", true}},
         {}, "t1", {VeylRole::admin, VeylRole::driver, VeylRole::kastelor}},
        {"empty_document", {}, VeylSignedOutReason::noUserDocument},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.doc.isEmpty())
            db->remove(QStringLiteral("users/") + uid);
        else
            writeUser(c.doc);
        if (c.tenant) {
            ASSERT_TRUE(veyl::testing::waitUntil([&] {
                return source->sessionOrNull() && source->sessionOrNull()->tenant().value() == QLatin1String(c.tenant)
                    && source->sessionOrNull()->roles() == c.roles;
            }));
            EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::unknown);
            EXPECT_EQ(source->sessionOrNull()->user().value(), uid);
        } else {
            ASSERT_TRUE(veyl::testing::waitUntil(
                [&] { return !source->sessionOrNull() && source->signedOutReason() == c.reason; }));
        }
    }
}

TEST_F(SessionSourceTest, display_name_falls_back_to_the_address)
{
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    EXPECT_EQ(source->displayName(), QStringLiteral("anna@example.org"));
    writeUser({{"tenantId", "t1"}, {"displayName", "Anna Berg"}});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->displayName() == QStringLiteral("Anna Berg"); }));
}

TEST_F(SessionSourceTest, a_tenant_given_later_opens_the_session_without_a_new_sign_in)
{
    writeUser({{"displayName", "Anna"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->signedOutReason() == VeylSignedOutReason::noTenant; }));
    writeUser({{"displayName", "Anna"}, {"tenantId", "t1"}});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    EXPECT_TRUE(source->isSigningIn());
}

TEST_F(SessionSourceTest, unchanged_content_does_not_notify)
{
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    QSignalSpy spy(source.get(), &FirebaseSessionSource::changed);
    writeUser({{"tenantId", "t1"}, {"unrelated", 1}});
    writeUser({{"tenantId", "t1"}, {"unrelated", 2}});
    // A change that does notify, written last: once it has arrived, the two
    // writes before it have been delivered too, so the count is final.
    writeUser({{"tenantId", "t1"}, {"unrelated", 2}, {"displayName", "Anna Berg"}});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->displayName() == QStringLiteral("Anna Berg"); }));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(SessionSourceTest, the_session_ends_when_the_validity_runs_out)
{
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    const auto until = DateTime::now().toUtc().add(600ms);
    writeUser({{"tenantId", "t1"}, {"accessValidUntil", until}});
    ASSERT_TRUE(veyl::testing::waitUntil(
        [&] { return source->signedOutReason() == VeylSignedOutReason::accessExpired; }, 5000ms));
    EXPECT_FALSE(source->sessionOrNull());
    // Not a moment before the end of the validity.
    EXPECT_FALSE(DateTime::now().isBefore(until));
}

TEST_F(SessionSourceTest, a_failed_sign_in_changes_nothing)
{
    ASSERT_TRUE(settle());
    try {
        veyl::testing::runTask(source->signIn(QStringLiteral("anna@example.org"), QStringLiteral("falsch")));
        FAIL() << "a wrong password signed in";
    } catch (const VeylSignInError& e) {
        // The pages see the data-level refusal, never the account service's type.
        EXPECT_EQ(e.code(), VeylSignInError::Code::wrongCredentials) << e.serviceCode().toStdString();
    }
    EXPECT_FALSE(source->isSigningIn());
    EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::noUser);
}

TEST_F(SessionSourceTest, a_reset_without_mail_channel_is_refused_alike_for_every_address)
{
    ASSERT_TRUE(settle());
    for (const char* address : {"anna@example.org", "niemand@example.org", "keine-adresse"}) {
        try {
            veyl::testing::runTask(source->sendPasswordReset(QString::fromLatin1(address)));
            FAIL() << address << " claimed a reset";
        } catch (const VeylSignInError& e) {
            EXPECT_EQ(e.code(), VeylSignInError::Code::operationNotAllowed) << address;
        }
    }
}

TEST(SignInErrorTest, unknown_codes_keep_the_service_code_and_message)
{
    const VeylSignInError error = signInErrorFrom(identity::AuthError(QStringLiteral("quota-exceeded"), QStringLiteral("Kontingent")));
    EXPECT_EQ(error.code(), VeylSignInError::Code::other);
    EXPECT_EQ(error.serviceCode(), QStringLiteral("quota-exceeded"));
    EXPECT_EQ(error.message(), QStringLiteral("Kontingent"));
}

TEST_F(SessionSourceTest, listeners_through_the_interface_follow_changes_until_their_subscription_ends)
{
    ASSERT_TRUE(settle());
    const VeylSessionSource& generic = *source;
    int calls = 0;
    VeylSubscription subscription = generic.onChanged([&] { ++calls; });
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return generic.sessionOrNull().has_value(); }));
    const int whileListening = calls;
    EXPECT_GE(whileListening, 1);
    subscription.cancel();
    veyl::testing::runTask(source->signOut());
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return generic.signedOutReason() == VeylSignedOutReason::noUser; }));
    EXPECT_EQ(calls, whileListening);
}

TEST_F(SessionSourceTest, sign_out_reports_no_user)
{
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    veyl::testing::runTask(source->signOut());
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->signedOutReason() == VeylSignedOutReason::noUser; }));
    EXPECT_FALSE(source->sessionOrNull());
}

TEST(AccessValidUntilTest, reads_each_stored_form)
{
    EXPECT_EQ(readAccessValidUntil(VeylValue(qint64(86400000)))->toIso8601String(), QStringLiteral("1970-01-02T00:00:00.000Z"));
    EXPECT_EQ(readAccessValidUntil(VeylValue("2024-06-01T10:00:00+02:00"))->hour(), 8);
    EXPECT_EQ(readAccessValidUntil(VeylValue(DateTime::local(2024, 6, 1, 10)))->hour(), 8);
    EXPECT_FALSE(readAccessValidUntil(VeylValue("nie")));
    EXPECT_FALSE(readAccessValidUntil(VeylValue()));
}

TEST_F(SessionSourceTest, the_online_check_confirms_a_valid_account)
{
    ASSERT_TRUE(settle());
    EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::invalid);
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::ok);
    EXPECT_TRUE(source->sessionOrNull());
}

TEST_F(SessionSourceTest, a_disabled_or_deleted_account_ends_the_session_on_the_next_check)
{
    struct Case { const char* name; std::function<void(identity::IdentityStore&, const QString&)> change; };
    const Case cases[] = {
        {"disabled", [](identity::IdentityStore& a, const QString& id) { a.setDisabled(id, true); }},
        {"deleted", [](identity::IdentityStore& a, const QString& id) { a.deleteAccount(id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uid = accounts->createAccount(QStringLiteral("%1@example.org").arg(QLatin1String(c.name)), QStringLiteral("geheim-123")).uid;
        writeUser({{"tenantId", "t1"}});
        veyl::testing::runTask(source->signIn(QStringLiteral("%1@example.org").arg(QLatin1String(c.name)), QStringLiteral("geheim-123")));
        ASSERT_TRUE(veyl::testing::waitUntil(
            [&] { return source->sessionOrNull() && source->sessionOrNull()->user().value() == uid; }));
        c.change(*accounts, uid);
        // Until the check, nothing notices.
        EXPECT_TRUE(source->sessionOrNull());
        QSignalSpy spy(source.get(), &FirebaseSessionSource::changed);
        EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::invalid);
        EXPECT_FALSE(source->sessionOrNull());
        EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::accessLocked);
        EXPECT_EQ(spy.count(), 1);
        // The user document is no longer followed: a change of it opens nothing.
        // A watcher of our own, started before the change, sees it; once it
        // has, the source would have seen it as well.
        QStringList seenNames;
        const VeylSubscription witness
            = db->watchDocument(QStringLiteral("users/") + uid, [&](const docdb::DocSnapshot& snapshot) {
                  seenNames.append(snapshot.data.value(u"displayName").textForm().value_or(QString()));
              });
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return !seenNames.isEmpty(); }));
        writeUser({{"tenantId", "t1"}, {"displayName", "wieder da"}});
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return seenNames.last() == QStringLiteral("wieder da"); }));
        EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::accessLocked);
        EXPECT_FALSE(source->sessionOrNull());
        veyl::testing::runTask(source->signOut());
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->signedOutReason() == VeylSignedOutReason::noUser; }));
    }
}

TEST_F(SessionSourceTest, the_online_check_reads_the_user_document_itself)
{
    writeUser({{"tenantId", "t1"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    // The check decides by the stored document, locked or not.
    db->set(QStringLiteral("users/") + uid, VeylMap{{"tenantId", "t1"}, {"isAccessLocked", true}});
    EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::invalid);
    EXPECT_EQ(source->signedOutReason(), VeylSignedOutReason::accessLocked);
    db->set(QStringLiteral("users/") + uid, VeylMap{{"tenantId", "t1"}});
    EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::ok);
    EXPECT_TRUE(source->sessionOrNull());
}

TEST_F(SessionSourceTest, a_session_is_restored_after_a_restart)
{
    writeUser({{"tenantId", "t1"}, {"displayName", "Anna"}});
    signIn();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    const QString firstToken = *auth->idToken();
    const auto signedInAt = auth->idTokenResult()->claims.authTime;
    // The program ends; the device keeps only its sign-in token.
    source.reset();
    auth.reset();

    auth = std::make_unique<identity::AuthClient>(*accounts, device);
    source = std::make_unique<FirebaseSessionSource>(*auth, *db);
    auth->start();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return source->sessionOrNull().has_value(); }));
    EXPECT_EQ(source->requireSession().user().value(), uid);
    EXPECT_EQ(source->displayName(), QStringLiteral("Anna"));
    EXPECT_FALSE(source->isSigningIn());
    EXPECT_EQ(veyl::testing::runTask(source->verifyOnServer()), VeylAccountCheck::ok);
    // A new identity token, still carrying the sign-in time of the earlier run.
    EXPECT_NE(*auth->idToken(), firstToken);
    EXPECT_TRUE(auth->idTokenResult()->claims.authTime.isAtSameMomentAs(signedInAt));
}
