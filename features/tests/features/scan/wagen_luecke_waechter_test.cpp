#include "features/scan/wagen_luecke_waechter.h"

#include "legacy/compat/legacy_di.h"

#include "prefs/preferences.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::scan {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct WaechterUhr {
    DateTime jetzt = DateTime::local(2026, 3, 10, 9, 15);
    void weiter(std::chrono::seconds s) { jetzt = jetzt + Duration(s); }
};

class WaechterTest : public ::testing::Test {
protected:
    std::unique_ptr<WagenLueckeWaechter> neu(bool hinweis = true)
    {
        WagenLueckeWaechter::Umgebung u;
        u.jetzt = [this] { return uhr.jetzt; };
        u.hinweisEinstellung = [hinweis] { return hinweis; };
        auto w = std::make_unique<WagenLueckeWaechter>(std::move(u));
        w->open();
        return w;
    }
    WaechterUhr uhr;
};

TEST_F(WaechterTest, opening_registers_once_and_reads_the_setting)
{
    auto w = neu();
    int meldungen = 0;
    QObject::connect(w.get(), &WagenLueckeWaechter::geaendert, w.get(), [&] { ++meldungen; });
    EXPECT_TRUE(w->beobachtet());
    EXPECT_TRUE(w->einstellungenGeladen());
    EXPECT_TRUE(w->hinweisAn());
    EXPECT_TRUE(w->aktiv());
    w->open();
    EXPECT_EQ(meldungen, 0) << "the setting is read once";
}

TEST_F(WaechterTest, the_setting_comes_from_the_device_preferences_and_is_on_when_absent)
{
    prefs::MemoryPreferences prefs;
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
    {
        WagenLueckeWaechter w;
        w.open();
        EXPECT_TRUE(w.hinweisAn());
    }
    prefs.setBool(QStringLiteral("scan_skipped_wagon_hint"), false);
    WagenLueckeWaechter w;
    w.open();
    EXPECT_FALSE(w.hinweisAn());
    compat::LegacyDi::clear();
}

TEST_F(WaechterTest, two_scanners_keep_it_active_while_hidden_and_the_active_time_stops_while_inactive)
{
    auto w = neu();
    const DateTime start = w->aktiveZeit();
    w->setScannerOpen(true);
    w->setScannerOpen(true);
    w->setPageVisible(false);
    w->setScannerOpen(false);
    EXPECT_TRUE(w->aktiv()) << "one scanner is still open";
    uhr.weiter(10s);
    EXPECT_EQ(w->aktiveZeit() - start, Duration(10s));

    w->setScannerOpen(false);
    EXPECT_FALSE(w->aktiv());
    uhr.weiter(30s);
    EXPECT_EQ(w->aktiveZeit() - start, Duration(10s)) << "the pause does not count";
    w->setScannerOpen(false);
    EXPECT_EQ(w->offeneScanner(), 0) << "never below 0";

    w->setPageVisible(true);
    uhr.weiter(5s);
    EXPECT_EQ(w->aktiveZeit() - start, Duration(15s));
}

TEST_F(WaechterTest, only_inactive_and_resumed_change_the_activity)
{
    auto w = neu();
    const DateTime start = w->aktiveZeit();
    w->didChangeAppLifecycleState(Qt::ApplicationSuspended);
    w->didChangeAppLifecycleState(Qt::ApplicationHidden);
    EXPECT_TRUE(w->aktiv()) << "paused or hidden alone changes nothing";
    w->didChangeAppLifecycleState(Qt::ApplicationInactive);
    EXPECT_FALSE(w->aktiv());
    w->setScannerOpen(true);
    EXPECT_FALSE(w->aktiv()) << "a scanner does not help an application in the background";
    uhr.weiter(20s);
    w->didChangeAppLifecycleState(Qt::ApplicationActive);
    EXPECT_TRUE(w->aktiv());
    EXPECT_EQ(w->aktiveZeit(), start);

    // The application's own signal reaches it.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(w->aktiv());
}

TEST_F(WaechterTest, appended_wagons_are_recorded_at_their_active_time_with_the_expected_length)
{
    auto w = neu();
    int meldungen = 0;
    QObject::connect(w.get(), &WagenLueckeWaechter::geaendert, w.get(), [&] { ++meldungen; });
    EXPECT_FALSE(w->schrittzaehlerLaeuft());
    EXPECT_FALSE(w->wagonAppended(false, std::nullopt, QStringLiteral("31805512345"), QStringLiteral("sgns")));
    EXPECT_TRUE(w->gestartet());
    EXPECT_TRUE(w->schrittzaehlerLaeuft()) << "asked to run; it has no sensor";
    ASSERT_TRUE(w->detektor().reference());
    EXPECT_DOUBLE_EQ(w->detektor().reference()->expectedLengthMetres, 26.4);
    EXPECT_EQ(w->detektor().reference()->time, uhr.jetzt);
    EXPECT_EQ(w->letzteNummer(), QStringLiteral("31805512345"));

    w->setPageVisible(false);
    uhr.weiter(60s);
    w->setPageVisible(true);
    uhr.weiter(4s);
    w->wagonAppended(false, 14.2, QStringLiteral("33806652007"), QStringLiteral("Sgns"));
    EXPECT_DOUBLE_EQ(w->detektor().reference()->expectedLengthMetres, 14.2);
    EXPECT_EQ(w->detektor().reference()->time, uhr.jetzt - Duration(60s));
    EXPECT_EQ(w->detektor().scanCount(), 2);
    EXPECT_EQ(meldungen, 2);

    w->reanchor();
    EXPECT_FALSE(w->detektor().reference());
    EXPECT_FALSE(w->letzteNummer());
    EXPECT_TRUE(w->gestartet());
    w->reset();
    EXPECT_FALSE(w->gestartet());
}

TEST_F(WaechterTest, without_the_hint_setting_nothing_is_recorded)
{
    auto w = neu(false);
    EXPECT_FALSE(w->wagonAppended(false, 19.7, QStringLiteral("31805512345"), QStringLiteral("Sgns")));
    EXPECT_FALSE(w->gestartet());
    EXPECT_EQ(w->detektor().scanCount(), 0);
    EXPECT_FALSE(w->letzteNummer());
}

TEST_F(WaechterTest, after_closing_nothing_is_recorded_and_nobody_is_told)
{
    auto w = neu();
    int meldungen = 0;
    QObject::connect(w.get(), &WagenLueckeWaechter::geaendert, w.get(), [&] { ++meldungen; });
    w->close();
    EXPECT_FALSE(w->beobachtet());
    EXPECT_FALSE(w->wagonAppended(false, 19.7, QStringLiteral("31805512345"), QStringLiteral("Sgns")));
    w->reanchor();
    w->setPageVisible(false);
    uhr.weiter(10s);
    EXPECT_EQ(w->detektor().scanCount(), 0);
    EXPECT_EQ(meldungen, 0);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(w->aktiveZeit(), uhr.jetzt) << "no pause was started after closing";
}

TEST_F(WaechterTest, the_bar_and_the_switch_take_no_space_and_the_bar_follows_the_watcher)
{
    auto w = neu();
    QWidget seite;
    auto* spalte = new QVBoxLayout(&seite);
    auto* leiste = new WagenLueckeLeiste(w.get(), &seite);
    auto* schalter = new WagenLueckeSchalter(w.get(), &seite);
    spalte->addWidget(leiste);
    spalte->addWidget(schalter);
    seite.resize(400, 300);
    seite.show();
    EXPECT_EQ(leiste->size(), QSize(0, 0));
    EXPECT_EQ(schalter->size(), QSize(0, 0));
    w->reanchor();
    EXPECT_EQ(leiste->aufbauten(), 1);
    EXPECT_EQ(leiste->size(), QSize(0, 0));
}

} // namespace
} // namespace veyl::scan
