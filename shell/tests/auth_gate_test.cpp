// The sign-in page and the sign-in gate over a session source of their own:
// both know the source only through the data interface, so a second engine
// needs no change of them. The end-to-end run over the embedded accounts is
// sign_in_flow_test.cpp.

#include "app/app.h"
#include "auth/login_email_memory.h"
#include "auth/sign_in_page.h"
#include "home/shell_account.h"
#include "identity/identity.h"
#include "identity/sign_in_error.h"
#include "prefs/preferences.h"
#include "privacy/privacy_acknowledgement_repository.h"
#include "store/memory_store.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace veyl;

namespace {

// A session source with a script: it refuses or accepts as told, records
// what it was asked and notifies its listeners on every change.
class ScriptedSource : public VeylSessionSource {
public:
    std::optional<VeylSession> session;
    VeylSignedOutReason reason = VeylSignedOutReason::noUser;
    // What signIn and sendPasswordReset throw; nothing: they succeed.
    std::optional<VeylSignInError> signInRefusal;
    std::optional<VeylSignInError> resetRefusal;
    // A failure that is no refusal of the service.
    bool signInBreaks = false;
    QStringList calls;

    std::optional<VeylSession> sessionOrNull() const override { return session; }
    VeylSession requireSession() const override
    {
        if (!session)
            throw StateError(QStringLiteral("Niemand angemeldet"));
        return *session;
    }
    VeylSignedOutReason signedOutReason() const override { return reason; }
    VeylSubscription onChanged(std::function<void()> listener) const override
    {
        const int id = m_nextListener++;
        m_listeners[id] = std::move(listener);
        return VeylSubscription([this, id] { m_listeners.erase(id); });
    }

    QCoro::Task<void> signIn(QString email, QString password) override
    {
        calls.append(QStringLiteral("signIn ") + email + u' ' + password);
        if (signInBreaks)
            throw StateError(QStringLiteral("Leitung unterbrochen"));
        if (signInRefusal)
            throw *signInRefusal;
        co_return;
    }
    QCoro::Task<void> signOut() override
    {
        calls.append(QStringLiteral("signOut"));
        set(std::nullopt, VeylSignedOutReason::noUser);
        co_return;
    }
    QCoro::Task<void> sendPasswordReset(QString email) override
    {
        calls.append(QStringLiteral("reset ") + email);
        if (resetRefusal)
            throw *resetRefusal;
        co_return;
    }

    void set(std::optional<VeylSession> next, VeylSignedOutReason nextReason)
    {
        session = std::move(next);
        reason = nextReason;
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            listener();
    }

    int listenerCount() const { return int(m_listeners.size()); }

private:
    mutable std::map<int, std::function<void()>> m_listeners;
    mutable int m_nextListener = 0;
};

class QuietAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> sessionOrNull() const override { return std::nullopt; }
    std::optional<QString> displayName() const override { return std::nullopt; }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override { co_return; }
    void dispose() override {}
};

VeylSession anna()
{
    return VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("u1")), {VeylRole::driver});
}

VeylSignInError refusal(VeylSignInError::Code code, const char* serviceCode)
{
    return VeylSignInError(code, QString::fromLatin1(serviceCode), QStringLiteral("abgelehnt"));
}

class SignInPageTest : public ::testing::Test {
protected:
    SignInPageTest() : memory(device), page(source, memory, QStringLiteral("Kastelor")) { installVeylLocalizations(QStringLiteral("de")); }

    void type(const char* email, const char* password)
    {
        page.findChild<QLineEdit*>(QStringLiteral("email"))->setText(QString::fromUtf8(email));
        page.findChild<QLineEdit*>(QStringLiteral("password"))->setText(QString::fromUtf8(password));
    }
    void click(const char* button)
    {
        QTest::mouseClick(page.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return !page.isBusy(); }));
    }

    ScriptedSource source;
    prefs::MemoryPreferences device;
    VeylLoginEmailMemory memory;
    SignInPage page;
};

TEST_F(SignInPageTest, a_refusal_of_the_source_becomes_the_error_text_and_nothing_is_remembered)
{
    source.signInRefusal = refusal(VeylSignInError::Code::wrongCredentials, "invalid-credential");
    type("anna@example.org", "falsch");
    click("signIn");
    EXPECT_EQ(source.calls, QStringList{QStringLiteral("signIn anna@example.org falsch")});
    EXPECT_EQ(page.errorText(), QStringLiteral("E-Mail-Adresse oder Kennwort stimmen nicht."));
    EXPECT_FALSE(memory.load());

    // The next try clears the text; a success leaves the session to the source.
    source.signInRefusal.reset();
    click("signIn");
    EXPECT_TRUE(page.errorText().isEmpty());
}

TEST_F(SignInPageTest, a_failure_that_is_no_refusal_is_not_shown_and_the_page_stays_usable)
{
    source.signInBreaks = true;
    type("anna@example.org", "geheim");
    click("signIn");
    EXPECT_TRUE(page.errorText().isEmpty());
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("signIn"))->isEnabled());
}

TEST_F(SignInPageTest, a_reset_says_who_resets_or_that_a_message_is_on_its_way)
{
    type("anna@example.org", "");
    source.resetRefusal = refusal(VeylSignInError::Code::operationNotAllowed, "operation-not-allowed");
    click("forgotPassword");
    EXPECT_EQ(page.errorText(),
              QStringLiteral("Hier kann die App kein Kennwort zurücksetzen. Bitte die Verwaltung um ein neues Kennwort."));
    EXPECT_TRUE(page.successText().isEmpty());

    // An engine with a mail channel: the page never says whether the account exists.
    source.resetRefusal.reset();
    click("forgotPassword");
    EXPECT_TRUE(page.errorText().isEmpty());
    EXPECT_EQ(page.successText(), QStringLiteral("Falls es ein Konto zu anna@example.org gibt, ist eine Nachricht zum "
                                                 "Zurücksetzen unterwegs. Schau auch im Spam-Ordner nach."));
    EXPECT_EQ(source.calls, QStringList({QStringLiteral("reset anna@example.org"), QStringLiteral("reset anna@example.org")}));
}

class AuthGateTest : public ::testing::Test {
protected:
    AuthGateTest() : memory(device) { installVeylLocalizations(QStringLiteral("de")); }

    std::unique_ptr<AuthGate> open()
    {
        VeylHomeBuilder home = [](const VeylSession& session) -> QWidget* {
            auto* label = new QLabel(session.user().value());
            label->setObjectName(QStringLiteral("home"));
            return label;
        };
        return std::make_unique<AuthGate>(source, account, memory, VeylPrivacyServices{&store, &source, nullptr, {}}, VeylTenantLoader(),
                                          QStringLiteral("Kastelor"), std::move(home));
    }

    template <typename T>
    static T* current(const AuthGate& gate)
    {
        return qobject_cast<T*>(gate.currentWidget());
    }

    ScriptedSource source;
    QuietAccount account;
    prefs::MemoryPreferences device;
    VeylLoginEmailMemory memory;
    MemoryStore store;
};

TEST_F(AuthGateTest, the_gate_follows_the_source_through_refusal_home_and_sign_out)
{
    auto gate = open();
    SignInPage* page = current<SignInPage>(*gate);
    ASSERT_NE(page, nullptr);
    page->findChild<QLineEdit*>(QStringLiteral("email"))->setText(QStringLiteral("anna@example.org"));

    // A reason without a notice keeps the page with what was typed.
    source.set(std::nullopt, VeylSignedOutReason::unknown);
    EXPECT_EQ(current<SignInPage>(*gate), page);

    source.set(std::nullopt, VeylSignedOutReason::accessLocked);
    NoTenantPage* notice = current<NoTenantPage>(*gate);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->reason(), VeylSignedOutReason::accessLocked);

    // Anna has read the current privacy notice: the home follows at once.
    store.seedAll(QStringLiteral("users/u1/datenschutz_kenntnis"),
                  {{privacyNoticeVersion, VeylMap{{"version", privacyNoticeVersion}}}});
    source.set(anna(), VeylSignedOutReason::unknown);
    ASSERT_NE(current<TenantGate>(*gate), nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] {
        auto* home = gate->findChild<QLabel*>(QStringLiteral("home"));
        return home && home->isVisibleTo(gate.get());
    }));

    // The notice's sign-out goes to the source, and the sign-in page follows.
    source.set(std::nullopt, VeylSignedOutReason::contractEnded);
    notice = current<NoTenantPage>(*gate);
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("signOut")), Qt::LeftButton);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return current<SignInPage>(*gate) != nullptr; }));
    EXPECT_EQ(source.calls, QStringList{QStringLiteral("signOut")});
}

TEST_F(AuthGateTest, a_gate_that_is_gone_no_longer_listens)
{
    auto gate = open();
    EXPECT_EQ(source.listenerCount(), 1);
    gate.reset();
    EXPECT_EQ(source.listenerCount(), 0);
    source.set(anna(), VeylSignedOutReason::unknown);
}

} // namespace
