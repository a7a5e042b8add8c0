// The device unlock's state per account: selection in generations, the
// fail-closed reading of the setting, authentication with a fake that says
// yes, no or stays busy, the proof held from the background, and the
// setting in the device's preferences.

#include "auth/device_unlock_controller.h"
#include "device_unlock_fakes.h"

#include "async/veyl_detach.h"
#include "errors/errors.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::FakeAuthenticator;
using veyl::testing::FakeUnlockStore;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

const QString kAnna = QStringLiteral("[\"betrieb\",\"anna\"]");
const QString kBen = QStringLiteral("[\"betrieb\",\"ben\"]");
const QString kReason = QStringLiteral("Bitte bestätigen");

template <typename T>
void start(QCoro::Task<T> task)
{
    detach(std::move(task), nullptr, QStringLiteral("Test"));
}

class DeviceUnlockControllerTest : public ::testing::Test {
protected:
    DeviceUnlockControllerTest() { installVeylLocalizations(QStringLiteral("de")); }

    void select(const QString& account, const QString& user)
    {
        runTask(controller.selectAccount(account, user));
        ASSERT_TRUE(controller.isReady());
    }

    FakeAuthenticator authenticator;
    FakeUnlockStore store;
    DeviceUnlockController controller{authenticator, store, std::chrono::milliseconds(200)};
};

TEST_F(DeviceUnlockControllerTest, before_the_first_selection_everything_is_covered)
{
    EXPECT_FALSE(controller.isReady());
    EXPECT_TRUE(controller.blocksContent());
}

TEST_F(DeviceUnlockControllerTest, no_account_uncovers_at_once_without_the_store)
{
    QSignalSpy changes(&controller, &VeylDeviceUnlock::changed);
    runTask(controller.selectAccount(std::nullopt, std::nullopt));
    EXPECT_TRUE(controller.isReady());
    EXPECT_FALSE(controller.blocksContent());
    EXPECT_EQ(store.loads, 0);
    EXPECT_EQ(authenticator.supportQuestions, 0);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DeviceUnlockControllerTest, an_account_starts_locked_only_with_the_unlock_on)
{
    struct Case { const char* name; std::optional<bool> stored; bool supported; bool locked; };
    const Case cases[] = {
        {"nothing_stored_reads_off", std::nullopt, true, false},
        {"stored_off", false, true, false},
        {"stored_on_starts_locked", true, true, true},
        {"stored_on_on_a_device_without_unlock", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAuthenticator auth;
        auth.supported = c.supported;
        FakeUnlockStore settings;
        if (c.stored)
            settings.values[QStringLiteral("anna")] = *c.stored;
        DeviceUnlockController unlock(auth, settings);
        runTask(unlock.selectAccount(kAnna, QStringLiteral("anna")));
        EXPECT_TRUE(unlock.isReady());
        EXPECT_EQ(unlock.isEnabled(), c.stored.value_or(false));
        EXPECT_EQ(unlock.isLocked(), c.locked);
        EXPECT_EQ(unlock.blocksContent(), c.locked);
        EXPECT_EQ(unlock.isSupported(), c.supported);
        EXPECT_FALSE(unlock.failure());
        EXPECT_EQ(unlock.userKey(), QStringLiteral("anna"));
    }
}

TEST_F(DeviceUnlockControllerTest, without_a_user_id_the_account_key_names_the_setting)
{
    store.values[kAnna] = true;
    select(kAnna, QString());
    runTask(controller.selectAccount(kBen, std::nullopt));
    EXPECT_EQ(controller.userKey(), kBen);
}

TEST_F(DeviceUnlockControllerTest, the_same_ready_account_again_changes_nothing)
{
    select(kAnna, QStringLiteral("anna"));
    const quint64 generation = controller.generation();
    QSignalSpy changes(&controller, &VeylDeviceUnlock::changed);
    runTask(controller.selectAccount(kAnna, QStringLiteral("anna")));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.generation(), generation);
}

// Fail closed: whoever cannot be shown to have the unlock off is locked.
TEST_F(DeviceUnlockControllerTest, a_setting_or_support_question_that_fails_locks_with_the_storage_failure)
{
    for (const bool loadFails : {true, false}) {
        SCOPED_TRACE(loadFails ? "setting_unreadable" : "support_question_fails");
        FakeAuthenticator auth;
        auth.supportFails = !loadFails;
        FakeUnlockStore settings;
        settings.failLoad = loadFails;
        DeviceUnlockController unlock(auth, settings);
        runTask(unlock.selectAccount(kAnna, QStringLiteral("anna")));
        EXPECT_TRUE(unlock.isReady());
        EXPECT_TRUE(unlock.isEnabled());
        EXPECT_TRUE(unlock.isLocked());
        EXPECT_TRUE(unlock.blocksContent());
        EXPECT_FALSE(unlock.isSupported());
        EXPECT_EQ(unlock.failure(), DeviceUnlockFailure::storage);
    }
    EXPECT_EQ(deviceUnlockFailureText(DeviceUnlockFailure::storage),
              QStringLiteral("Die Geräteeinstellung konnte nicht gelesen oder gespeichert werden."));
}

TEST_F(DeviceUnlockControllerTest, a_selection_while_loading_starts_a_new_generation_and_the_old_result_is_dropped)
{
    store.values[QStringLiteral("anna")] = true;
    authenticator.holdSupport = true;
    start(controller.selectAccount(kAnna, QStringLiteral("anna")));
    const quint64 first = controller.generation();
    EXPECT_FALSE(controller.isReady());

    // The same account while it is still loading: loaded again.
    start(controller.selectAccount(kAnna, QStringLiteral("anna")));
    EXPECT_EQ(controller.generation(), first + 1);
    // Another account: Ben has the unlock off.
    start(controller.selectAccount(kBen, QStringLiteral("ben")));
    EXPECT_EQ(controller.generation(), first + 2);
    authenticator.holdSupport = false;
    authenticator.release();
    ASSERT_TRUE(waitUntil([&] { return controller.isReady(); }));
    EXPECT_EQ(controller.accountKey(), kBen);
    EXPECT_FALSE(controller.isEnabled());
    EXPECT_FALSE(controller.isLocked());
}

TEST_F(DeviceUnlockControllerTest, authentication_unlocks_only_when_the_system_says_yes)
{
    struct Case { const char* name; bool supported; bool answer; bool fails; bool locked; std::optional<DeviceUnlockFailure> failure; };
    const Case cases[] = {
        {"yes_unlocks", true, true, false, false, std::nullopt},
        {"no_stays_locked", true, false, false, true, DeviceUnlockFailure::authentication},
        {"an_error_counts_as_refused", true, true, true, true, DeviceUnlockFailure::authentication},
        {"a_device_without_unlock", false, true, false, true, DeviceUnlockFailure::unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAuthenticator auth;
        FakeUnlockStore settings;
        settings.values[QStringLiteral("anna")] = true;
        DeviceUnlockController unlock(auth, settings);
        runTask(unlock.selectAccount(kAnna, QStringLiteral("anna")));
        auth.supported = c.supported;
        auth.answer = c.answer;
        auth.authenticateFails = c.fails;
        runTask(unlock.authenticate(kReason));
        EXPECT_EQ(unlock.isLocked(), c.locked);
        EXPECT_EQ(unlock.failure(), c.failure);
        EXPECT_FALSE(unlock.isBusy());
        EXPECT_TRUE(unlock.isEnabled());
        EXPECT_EQ(auth.reasons, c.supported ? QStringList{kReason} : QStringList{});
    }
}

TEST_F(DeviceUnlockControllerTest, switching_on_and_off_needs_the_authentication_and_stores_first)
{
    select(kAnna, QStringLiteral("anna"));
    authenticator.answer = false;
    runTask(controller.authenticate(kReason, true));
    EXPECT_FALSE(controller.isEnabled());
    EXPECT_TRUE(store.values.empty());

    authenticator.answer = true;
    runTask(controller.authenticate(kReason, true));
    EXPECT_TRUE(controller.isEnabled());
    EXPECT_FALSE(controller.isLocked());
    EXPECT_EQ(store.values[QStringLiteral("anna")], true);

    // A failed save keeps the old value and the lock as it was.
    store.failSave = true;
    runTask(controller.authenticate(kReason, false));
    EXPECT_TRUE(controller.isEnabled());
    EXPECT_EQ(controller.failure(), DeviceUnlockFailure::storage);

    store.failSave = false;
    controller.background();
    ASSERT_TRUE(controller.isLocked());
    controller.resume();
    runTask(controller.authenticate(kReason, false));
    EXPECT_FALSE(controller.isEnabled());
    EXPECT_FALSE(controller.isLocked());
    EXPECT_EQ(store.values[QStringLiteral("anna")], false);
    EXPECT_FALSE(controller.failure());
}

TEST_F(DeviceUnlockControllerTest, a_running_authentication_excludes_a_second_and_calls_before_ready_are_ignored)
{
    runTask(controller.authenticate(kReason));
    EXPECT_TRUE(authenticator.reasons.isEmpty());

    store.values[QStringLiteral("anna")] = true;
    select(kAnna, QStringLiteral("anna"));
    authenticator.holdAuthenticate = true;
    start(controller.authenticate(kReason));
    ASSERT_TRUE(waitUntil([&] { return authenticator.reasons.size() == 1; }));
    EXPECT_TRUE(controller.isBusy());
    start(controller.authenticate(kReason));
    EXPECT_EQ(authenticator.reasons.size(), 1);
    authenticator.release();
    ASSERT_TRUE(waitUntil([&] { return !controller.isBusy(); }));
    EXPECT_FALSE(controller.isLocked());
}

TEST_F(DeviceUnlockControllerTest, an_account_change_during_the_authentication_drops_its_result)
{
    store.values[QStringLiteral("anna")] = true;
    store.values[QStringLiteral("ben")] = true;
    select(kAnna, QStringLiteral("anna"));
    authenticator.holdAuthenticate = true;
    start(controller.authenticate(kReason, false));
    ASSERT_TRUE(waitUntil([&] { return controller.isBusy() && authenticator.reasons.size() == 1; }));
    select(kBen, QStringLiteral("ben"));
    EXPECT_FALSE(controller.isBusy());
    authenticator.release();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.isLocked());
    EXPECT_TRUE(controller.isEnabled());
    EXPECT_FALSE(controller.isBusy());
    // Anna's setting was not changed by the late answer.
    EXPECT_EQ(store.values[QStringLiteral("anna")], true);
}

TEST_F(DeviceUnlockControllerTest, leaving_the_foreground_locks_an_account_with_the_unlock_only)
{
    select(kAnna, QStringLiteral("anna"));
    controller.background();
    EXPECT_FALSE(controller.isLocked());
    controller.resume();

    store.values[QStringLiteral("ben")] = true;
    select(kBen, QStringLiteral("ben"));
    runTask(controller.authenticate(kReason));
    ASSERT_FALSE(controller.isLocked());
    controller.background();
    EXPECT_TRUE(controller.isLocked());
    controller.resume();
    EXPECT_TRUE(controller.isLocked());
}

// The system's prompt may itself send the application to the background:
// its success unlocks on a return within the hold time, not on a later one.
TEST_F(DeviceUnlockControllerTest, a_proof_from_the_background_unlocks_on_a_quick_return_only)
{
    EXPECT_EQ(DeviceUnlockController::kProofHold, std::chrono::milliseconds(2000));
    store.values[QStringLiteral("anna")] = true;
    select(kAnna, QStringLiteral("anna"));

    authenticator.holdAuthenticate = true;
    start(controller.authenticate(kReason));
    ASSERT_TRUE(waitUntil([&] { return authenticator.reasons.size() == 1; }));
    // Leaving while the prompt runs keeps what the prompt will prove.
    controller.background();
    authenticator.release();
    ASSERT_TRUE(waitUntil([&] { return !controller.isBusy(); }));
    EXPECT_TRUE(controller.isLocked());
    EXPECT_TRUE(controller.heldProof());
    controller.resume();
    EXPECT_FALSE(controller.isLocked());
    EXPECT_FALSE(controller.heldProof());

    // The same, but the return comes after the hold ran out.
    authenticator.holdAuthenticate = false;
    controller.background();
    runTask(controller.authenticate(kReason));
    ASSERT_TRUE(controller.heldProof());
    ASSERT_TRUE(waitUntil([&] { return !controller.heldProof(); }));
    controller.resume();
    EXPECT_TRUE(controller.isLocked());

    // A held proof does not survive leaving again while nothing runs.
    controller.background();
    runTask(controller.authenticate(kReason));
    ASSERT_TRUE(controller.heldProof());
    controller.background();
    EXPECT_FALSE(controller.heldProof());
}

TEST_F(DeviceUnlockControllerTest, after_dispose_nothing_changes_and_late_results_are_dropped)
{
    authenticator.holdSupport = true;
    start(controller.selectAccount(kAnna, QStringLiteral("anna")));
    controller.dispose();
    authenticator.release();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.isReady());
    EXPECT_TRUE(controller.isDisposed());
    runTask(controller.selectAccount(kBen, QStringLiteral("ben")));
    EXPECT_FALSE(controller.accountKey() == kBen);
}

// Preferences that refuse every write.
class RefusingPreferences : public prefs::MemoryPreferences {
public:
    void setBool(const QString&, bool) override { throw StateError(QStringLiteral("Datei schreibgeschützt")); }
};

TEST(PreferencesDeviceUnlockStoreTest, the_setting_lives_under_the_user_key_in_base64url)
{
    struct Case { const char* name; const char* userKey; const char* key; };
    const Case cases[] = {
        {"plain_id", "anna", "veyl_device_unlock_v1_YW5uYQ=="},
        {"url_alphabet", ">>?", "veyl_device_unlock_v1_Pj4_"},
        {"utf8_before_base64", "jürgen", "veyl_device_unlock_v1_asO8cmdlbg=="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreferencesDeviceUnlockStore::keyFor(QString::fromUtf8(c.userKey)), QString::fromLatin1(c.key)) << c.name;

    prefs::MemoryPreferences preferences;
    PreferencesDeviceUnlockStore store(preferences);
    EXPECT_FALSE(store.load(QStringLiteral("anna")));
    store.save(QStringLiteral("anna"), true);
    EXPECT_TRUE(store.load(QStringLiteral("anna")));
    EXPECT_EQ(preferences.getBool(QStringLiteral("veyl_device_unlock_v1_YW5uYQ==")), true);
    EXPECT_FALSE(store.load(QStringLiteral("ben")));
}

TEST(PreferencesDeviceUnlockStoreTest, a_write_the_preferences_refuse_is_a_state_error)
{
    RefusingPreferences preferences;
    PreferencesDeviceUnlockStore store(preferences);
    try {
        store.save(QStringLiteral("anna"), true);
        FAIL() << "the refused write was taken";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Device unlock preference could not be saved"));
    }
}

} // namespace
