#include "firebase_reauthenticator.h"

#include "docdb/database.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

class ReauthenticatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        now = std::make_shared<DateTime>(DateTime::utc(2024, 3, 31, 0, 30));
        accounts = identity::IdentityStore::open(file, [clock = now] { return *clock; });
        uid = accounts->createAccount(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123")).uid;
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        auth->start();
        reauth = std::make_unique<FirebaseReauthenticator>(*auth);
    }

    std::optional<ReleasePublishFailure> failureOf(const char* password)
    {
        try {
            runTask(reauth->reauthenticate(QString::fromLatin1(password)));
        } catch (const ReleasePublishException& e) {
            EXPECT_TRUE(e.findings().isEmpty());
            return e.failure();
        }
        return std::nullopt;
    }

    veyl::testing::TempFolder dir;
    std::shared_ptr<DateTime> now;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<FirebaseReauthenticator> reauth;
    QString uid;
};

} // namespace

TEST_F(ReauthenticatorTest, a_fresh_password_gives_tokens_with_a_fresh_sign_in_time)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(failureOf("geheim-123"), ReleasePublishFailure::notSignedIn);
    auth->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    const QString before = *auth->idToken();
    *now = now->add(30min);
    EXPECT_EQ(failureOf("geheim-123"), std::nullopt);
    const auto token = auth->idTokenResult();
    EXPECT_NE(token->token, before);
    EXPECT_TRUE(token->claims.authTime.isAtSameMomentAs(*now));
    EXPECT_TRUE(accounts->verifyIdToken(token->token).authTime.isAtSameMomentAs(*now));
}

TEST_F(ReauthenticatorTest, refusals_become_release_failures)
{
    auth->signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    EXPECT_EQ(failureOf("falsch-123"), ReleasePublishFailure::wrongPassword);
    for (int i = 1; i < identity::IdentityStore::kMaxFailedAttempts; ++i)
        EXPECT_EQ(failureOf("falsch-123"), ReleasePublishFailure::wrongPassword);
    EXPECT_EQ(failureOf("geheim-123"), ReleasePublishFailure::tooManyAttempts);
    *now = now->add(identity::IdentityStore::kFailureWindow);
    EXPECT_EQ(failureOf("geheim-123"), std::nullopt);
    accounts->setDisabled(uid, true);
    EXPECT_EQ(failureOf("geheim-123"), ReleasePublishFailure::notSignedIn);
}

TEST(ReauthenticatorCodesTest, sign_in_codes_map_to_release_failures)
{
    struct Case { const char* code; ReleasePublishFailure expected; };
    const Case cases[] = {
        {"wrong-password", ReleasePublishFailure::wrongPassword},
        {"invalid-credential", ReleasePublishFailure::wrongPassword},
        {"invalid-login-credentials", ReleasePublishFailure::wrongPassword},
        {"INVALID_LOGIN_CREDENTIALS", ReleasePublishFailure::wrongPassword},
        {"user-mismatch", ReleasePublishFailure::wrongPassword},
        {"invalid-password", ReleasePublishFailure::wrongPassword},
        {"too-many-requests", ReleasePublishFailure::tooManyAttempts},
        {"network-request-failed", ReleasePublishFailure::unavailable},
        {"user-disabled", ReleasePublishFailure::notSignedIn},
        {"user-not-found", ReleasePublishFailure::notSignedIn},
        {"user-token-expired", ReleasePublishFailure::notSignedIn},
        {"requires-recent-login", ReleasePublishFailure::notSignedIn},
        {"Wrong-Password", ReleasePublishFailure::server},
        {"internal-error", ReleasePublishFailure::server},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirebaseReauthenticator::authFailureOf(QString::fromLatin1(c.code)), c.expected) << c.code;
    EXPECT_STREQ(ReleasePublishException(ReleasePublishFailure::tooManyAttempts).what(),
                 "ReleasePublishException(tooManyAttempts)");
}
