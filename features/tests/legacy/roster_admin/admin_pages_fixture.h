// A tenant with an office user over a store of the kind under test, for the
// roster administration's pages: seeds accounts, days and requests, and
// saves pictures of pages under the build folder.
#pragma once

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "store_fixture.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "latch.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::roster_admin::seiten_test {

inline VeylMap konto(const char* name, VeylList roles, const char* email = "", const char* tenant = "t1")
{
    VeylMap map{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("roles"), std::move(roles)}};
    if (*name)
        map.insert(QStringLiteral("displayName"), QString::fromUtf8(name));
    if (*email)
        map.insert(QStringLiteral("email"), QString::fromUtf8(email));
    return map;
}

inline VeylMap schicht(const char* ort, const char* start = "", const char* activity = "")
{
    VeylMap map{{QStringLiteral("locationName"), QString::fromUtf8(ort)}};
    if (*start)
        map.insert(QStringLiteral("scheduleStartTime"), QString::fromUtf8(start));
    if (*activity)
        map.insert(QStringLiteral("activity"), QString::fromUtf8(activity));
    return map;
}

class AdminSeitenFixture : public ::testing::Test {
protected:
    // Kind 0 is the embedded database, 1 the in-memory store.
    explicit AdminSeitenFixture(int kind = 1) : m_under(veyl::testing::kStoreKinds[kind].make()) {}

    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        VeylThemeConfig config;
        config.themeMode = VeylThemeMode::light;
        m_theme = std::make_unique<VeylThemeController>(config);
        m_theme->apply();
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    VeylStore& store() { return m_under->store(); }
    void seed(const QString& path, const QString& id, const VeylMap& map) { m_under->seed(path, id, map); }
    VeylMap felder(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = m_under->peek(path, id);
        return document ? document->data() : VeylMap();
    }
    void tag(const char* uid, const QString& schluessel, VeylMap map)
    {
        map.insert(QStringLiteral("tenantId"), "t1");
        map.insert(QStringLiteral("date"), schluessel);
        seed(QStringLiteral("users/") + QString::fromUtf8(uid) + QStringLiteral("/dailyEntries"), schluessel, map);
    }
    void alsRollen(const char* uid, QSet<VeylRole> roles) { sitzung.set(veyl::testing::sessionOf("t1", uid, roles)); }

    static void bild(QWidget* widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(folder);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(folder + u'/' + name));
    }

    std::unique_ptr<veyl::testing::StoreUnderTest> m_under;
    std::unique_ptr<VeylThemeController> m_theme;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
};

// The tenant store of the settings sections' failure tests: transactions
// may fail, and wait at a gate the test opens, as a slow network would.
class HaltenderSpeicher : public veyl::testing::TenantTestStore {
public:
    HaltenderSpeicher() { tor.open = true; }
    veyl::testing::Latch tor;

protected:
    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        veyl::testing::LatchWait warten{&tor};
        co_await warten;
        co_await TenantTestStore::rawTransaction(std::move(handler));
    }
};

} // namespace veyl::legacy::roster_admin::seiten_test
