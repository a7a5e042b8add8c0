#include "settings/settings_controller.h"

#include "collection/veyl_collections.h"
#include "docdb/database.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "firestore_store.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "store/memory_store.h"
#include "temp_folder.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "theme/veyl_theme_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;

const QString kKey = QStringLiteral("veyl_user_preferences_v1");

VeylSession anna()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
}

// A store whose database cannot be reached.
class OfflineStore : public MemoryStore {
protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString, QString) override
    {
        throw StateError(QStringLiteral("offline"));
        co_return std::nullopt;
    }
    QCoro::Task<void> rawSet(QString, QString, VeylMap) override
    {
        throw StateError(QStringLiteral("offline"));
        co_return;
    }
    QCoro::Task<void> rawTransaction(RawHandler) override
    {
        throw StateError(QStringLiteral("offline"));
        co_return;
    }
};

// Device preferences whose writes fail.
class FullDisk : public prefs::MemoryPreferences {
public:
    void setText(const QString&, const QString&) override { throw StateError(QStringLiteral("Datenträger voll")); }
};

class SettingsControllerTest : public ::testing::Test {
protected:
    SettingsControllerTest()
    {
        store.seedAll(QStringLiteral("users"),
                      {{QStringLiteral("u1"),
                        VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")},
                                {QStringLiteral("displayName"), QStringLiteral("Anna")}}}});
    }

    std::unique_ptr<SettingsController> make(VeylStore* on = nullptr, const VeylSessionSource* sessions = nullptr,
                                             prefs::Preferences* onDevice = nullptr)
    {
        return std::make_unique<SettingsController>(
            RemoteSettingsStore(on ? *on : store, sessions ? *sessions : signedIn),
            LocalSettingsStore(onDevice ? *onDevice : device));
    }

    // The user's document as the store holds it.
    VeylMap userDocument()
    {
        const auto doc = runTask(store.read(collections::users, QStringLiteral("u1"), anna()));
        return doc ? doc->data() : VeylMap();
    }

    VeylMap remotePreferences() { return userDocument().value(u"uiPreferences").toMap(); }

    void storeRemote(const VeylUserPreferences& p)
    {
        runTask(store.write(collections::users, QStringLiteral("u1"),
                            VeylMap{{QStringLiteral("uiPreferences"), p.toJson()}}, anna()));
    }

    MemoryStore store;
    FixedSession signedIn{anna()};
    FixedSession signedOut{std::nullopt};
    prefs::MemoryPreferences device;
};

TEST_F(SettingsControllerTest, nothing_stored_anywhere_keeps_the_defaults_and_notifies_once)
{
    auto settings = make();
    QSignalSpy spy(settings.get(), &SettingsController::changed);
    runTask(settings->load());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(settings->preferences(), VeylUserPreferences());
    EXPECT_EQ(settings->preferences().themeMode(), VeylThemeMode::dark);
    EXPECT_FALSE(device.contains(kKey));
    EXPECT_FALSE(userDocument().contains(u"uiPreferences"));
}

TEST_F(SettingsControllerTest, load_applies_the_device_copy_first_and_then_the_differing_cloud_copy)
{
    const auto local = VeylUserPreferences().copyWith({.density = VeylDensity::compact});
    const auto remote = VeylUserPreferences().copyWith({.themeMode = VeylThemeMode::light});
    device.setText(kKey, local.toJsonText());
    storeRemote(remote);

    auto settings = make();
    QList<VeylUserPreferences> seen;
    QObject::connect(settings.get(), &SettingsController::changed,
                     [&seen, s = settings.get()] { seen.append(s->preferences()); });
    runTask(settings->load());

    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], local);
    EXPECT_EQ(seen[1], remote);
    EXPECT_EQ(settings->preferences(), remote);
    // The device copy is refreshed by the next change, not by loading.
    EXPECT_EQ(device.getText(kKey), local.toJsonText());
}

TEST_F(SettingsControllerTest, a_cloud_copy_equal_in_json_causes_no_second_notification)
{
    const auto same = VeylUserPreferences().copyWith({.accentColor = 0xFF5B3FB0u, .textScale = 1.2});
    device.setText(kKey, same.toJsonText());
    storeRemote(same);

    auto settings = make();
    QSignalSpy spy(settings.get(), &SettingsController::changed);
    runTask(settings->load());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(settings->preferences(), same);
}

struct LocalOnlyCase {
    const char* name;
    bool signedIn;
    bool offline;
};

TEST_F(SettingsControllerTest, without_a_session_or_when_offline_only_the_device_copy_applies)
{
    const LocalOnlyCase cases[] = {
        {"signed_out", false, false},
        {"offline", true, true},
    };
    const auto local = VeylUserPreferences().copyWith({.contrastLevel = VeylContrastLevel::high});
    storeRemote(VeylUserPreferences().copyWith({.themeMode = VeylThemeMode::light}));
    for (const auto& c : cases) {
        prefs::MemoryPreferences own;
        own.setText(kKey, local.toJsonText());
        OfflineStore offline;
        auto settings = make(c.offline ? &offline : nullptr, c.signedIn ? &signedIn : &signedOut, &own);
        QSignalSpy spy(settings.get(), &SettingsController::changed);
        EXPECT_NO_THROW(runTask(settings->load())) << c.name;
        EXPECT_EQ(spy.count(), 1) << c.name;
        EXPECT_EQ(settings->preferences(), local) << c.name;
    }
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

TEST_F(SettingsControllerTest, an_unreadable_device_copy_counts_as_none)
{
    const UnreadableCase cases[] = {
        {"not_json", "{theme"},
        {"not_an_object", "[\"dark\"]"},
        {"wrong_type", "{\"themeMode\":\"light\",\"textScale\":\"gross\"}"},
    };
    for (const auto& c : cases) {
        prefs::MemoryPreferences own;
        own.setText(kKey, QString::fromUtf8(c.text));
        auto settings = make(nullptr, &signedOut, &own);
        runTask(settings->load());
        EXPECT_EQ(settings->preferences(), VeylUserPreferences()) << c.name;
    }
}

TEST_F(SettingsControllerTest, an_unreadable_cloud_copy_is_ignored)
{
    runTask(store.write(collections::users, QStringLiteral("u1"),
                        VeylMap{{QStringLiteral("uiPreferences"), VeylMap{{QStringLiteral("bottomBarVisible"), 1}}}},
                        anna()));
    auto settings = make();
    EXPECT_NO_THROW(runTask(settings->load()));
    EXPECT_EQ(settings->preferences(), VeylUserPreferences());
}

TEST_F(SettingsControllerTest, update_notifies_before_storing_and_then_writes_both_copies)
{
    auto settings = make();
    runTask(settings->load());
    const auto next = VeylUserPreferences().copyWith({.languageCode = QStringLiteral("nl"),
                                                      .textTint = 0xFF2B5A8Au,
                                                      .themeMode = VeylThemeMode::system});
    std::optional<QString> storedWhenNotified = QStringLiteral("not notified");
    QObject::connect(settings.get(), &SettingsController::changed,
                     [this, &storedWhenNotified] { storedWhenNotified = device.getText(kKey); });
    runTask(settings->update(next));

    EXPECT_EQ(storedWhenNotified, std::nullopt);
    EXPECT_EQ(settings->preferences(), next);
    EXPECT_EQ(device.getText(kKey), next.toJsonText());
    EXPECT_EQ(remotePreferences(), next.toJson());
    // The rest of the user's document stays as it was.
    EXPECT_EQ(userDocument().value(u"displayName"), VeylValue(QStringLiteral("Anna")));
    EXPECT_EQ(settings->locale(), QLocale(QStringLiteral("nl")));
}

TEST_F(SettingsControllerTest, an_equal_value_changes_nothing)
{
    auto settings = make();
    runTask(settings->update(VeylUserPreferences().copyWith({.textScale = 1.1})));
    device.remove(kKey);
    QSignalSpy spy(settings.get(), &SettingsController::changed);
    runTask(settings->update(VeylUserPreferences().copyWith({.textScale = 1.1})));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(device.contains(kKey));
}

TEST_F(SettingsControllerTest, reset_and_cleared_choices_leave_no_optional_keys_in_either_copy)
{
    auto settings = make();
    runTask(settings->update(VeylUserPreferences().copyWith({.accentColor = 0xFF8F5228u,
                                                             .languageCode = QStringLiteral("cs"),
                                                             .reduceMotion = true,
                                                             .textTint = 0xFF0E5F6Bu})));
    ASSERT_TRUE(remotePreferences().contains(u"languageCode"));

    runTask(settings->update(settings->preferences().withDeviceLanguage()));
    EXPECT_FALSE(remotePreferences().contains(u"languageCode"));
    EXPECT_FALSE(device.getText(kKey)->contains(QStringLiteral("\"languageCode\"")));
    EXPECT_EQ(settings->locale(), std::nullopt);
    EXPECT_TRUE(remotePreferences().contains(u"accentColor"));

    runTask(settings->reset());
    EXPECT_EQ(settings->preferences(), VeylUserPreferences());
    EXPECT_EQ(device.getText(kKey), VeylUserPreferences().toJsonText());
    EXPECT_EQ(remotePreferences(), VeylUserPreferences().toJson());
    for (const char* key : {"languageCode", "accentColor", "textTint", "reduceMotion"}) {
        EXPECT_FALSE(remotePreferences().contains(QString::fromLatin1(key))) << key;
        EXPECT_FALSE(device.getText(kKey)->contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(key)))) << key;
    }

    // A later start reads the cleared value back from the cloud.
    prefs::MemoryPreferences otherDevice;
    auto elsewhere = make(nullptr, nullptr, &otherDevice);
    runTask(elsewhere->load());
    EXPECT_EQ(elsewhere->preferences(), VeylUserPreferences());
}

TEST_F(SettingsControllerTest, the_document_database_also_drops_cleared_choices_from_the_cloud_copy)
{
    testing::TempFolder folder;
    auto db = docdb::Database::open(folder.file(QStringLiteral("store.sqlite")));
    db->set(QStringLiteral("users/u1"), VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")},
                                                {QStringLiteral("displayName"), QStringLiteral("Anna")}});
    FirestoreStore database(*db);
    auto settings = make(&database);
    runTask(settings->update(VeylUserPreferences().copyWith({.accentColor = 0xFF2F6B3Fu,
                                                             .languageCode = QStringLiteral("da")})));
    runTask(settings->update(settings->preferences().withoutAccentColor().withDeviceLanguage()));

    const auto doc = runTask(database.read(collections::users, QStringLiteral("u1"), anna()));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->data().value(u"uiPreferences").toMap(), VeylUserPreferences().toJson());
    EXPECT_EQ(doc->data().value(u"displayName"), VeylValue(QStringLiteral("Anna")));
}

TEST_F(SettingsControllerTest, a_failing_device_save_reaches_the_caller_with_the_value_already_current)
{
    FullDisk full;
    auto settings = make(nullptr, nullptr, &full);
    const auto next = VeylUserPreferences().copyWith({.density = VeylDensity::comfortable});
    QSignalSpy spy(settings.get(), &SettingsController::changed);
    EXPECT_THROW(runTask(settings->update(next)), StateError);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(settings->preferences(), next);
}

TEST_F(SettingsControllerTest, a_failing_cloud_save_is_ignored_and_the_device_keeps_the_value)
{
    OfflineStore offline;
    auto settings = make(&offline);
    const auto next = VeylUserPreferences().copyWith({.textWeight = VeylTextWeight::strong});
    EXPECT_NO_THROW(runTask(settings->update(next)));
    EXPECT_EQ(settings->preferences(), next);
    EXPECT_EQ(device.getText(kKey), next.toJsonText());
}

TEST_F(SettingsControllerTest, signed_out_changes_are_kept_on_the_device_only)
{
    auto settings = make(nullptr, &signedOut);
    runTask(settings->setBottomBarVisible(false));
    EXPECT_FALSE(settings->preferences().bottomBarVisible());
    EXPECT_EQ(device.getText(kKey), VeylUserPreferences().copyWith({.bottomBarVisible = false}).toJsonText());
    EXPECT_FALSE(userDocument().contains(u"uiPreferences"));
}

TEST_F(SettingsControllerTest, theme_configuration_follows_the_preferences_and_the_platform_request)
{
    auto settings = make();
    VeylThemeConfig c = settings->configFor(false);
    EXPECT_EQ(c.themeMode, VeylThemeMode::dark);
    EXPECT_EQ(c.accentColor, QColor::fromRgba(0xFF0E5F6B));
    EXPECT_FALSE(c.reduceMotion);
    EXPECT_TRUE(settings->configFor(true).reduceMotion);

    runTask(settings->update(VeylUserPreferences().copyWith({.accentColor = 0xFF5B3FB0u,
                                                             .reduceMotion = false,
                                                             .textScale = 2.0,
                                                             .textTint = 0xFF6B4423u,
                                                             .textTintStrength = -1.0})));
    c = settings->configFor(true);
    EXPECT_TRUE(c.reduceMotion);
    EXPECT_EQ(c.accentColor, QColor::fromRgba(0xFF5B3FB0));
    EXPECT_EQ(c.textTint, QColor::fromRgba(0xFF6B4423));
    EXPECT_DOUBLE_EQ(c.textScale, VeylDensities::textFactor(VeylDensity::standard) * 1.4);
    EXPECT_DOUBLE_EQ(c.tintStrength, 0.0);
}

TEST_F(SettingsControllerTest, the_applier_keeps_theme_and_language_in_step)
{
    auto settings = make();
    VeylThemeController theme;
    bool platformRequest = false;
    SettingsApplier applier(*settings, theme, [&platformRequest] { return platformRequest; });
    EXPECT_EQ(theme.config(), settings->configFor(false));

    runTask(settings->update(VeylUserPreferences().copyWith({.density = VeylDensity::compact,
                                                             .languageCode = QStringLiteral("en"),
                                                             .themeMode = VeylThemeMode::light})));
    EXPECT_EQ(theme.config().themeMode, VeylThemeMode::light);
    EXPECT_EQ(theme.config().density, VeylDensity::compact);
    EXPECT_EQ(veylTexts().localeCode(), QStringLiteral("en"));

    platformRequest = true;
    runTask(settings->update(settings->preferences().copyWith({.languageCode = QStringLiteral("de")})));
    EXPECT_TRUE(theme.config().reduceMotion);
    EXPECT_EQ(veylTexts().localeCode(), QStringLiteral("de"));
}

} // namespace
} // namespace veyl
