// The dispatcher's start-page data: emptied by clear() and by the sign-out.
#include "features/dispo_home/dispo_home_data.h"

#include "privacy/sign_out_cleanup.h"

#include "run_task.h"
#include "session_of.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::dispo_home {
namespace {

TEST(DispoHomeDataTest, clear_on_a_fresh_holder_counts_one_generation_and_notifies_once)
{
    DispoHomeData frisch;
    QSignalSpy geaendert(&frisch, &DispoHomeData::changed);
    frisch.clear();
    EXPECT_TRUE(frisch.cache().isEmpty());
    EXPECT_TRUE(frisch.live().isEmpty());
    EXPECT_EQ(frisch.generation(), 1u);
    EXPECT_EQ(geaendert.count(), 1);
}

TEST(DispoHomeDataTest, a_live_entry_replaced_or_cleared_is_released)
{
    DispoHomeData daten;
    int beendet = 0;
    daten.putLive(QStringLiteral("schichten"),
                  std::make_shared<DispoLive<int>>(VeylSubscription([&beendet] { ++beendet; })));
    daten.putLive(QStringLiteral("schichten"),
                  std::make_shared<DispoLive<QString>>(VeylSubscription([&beendet] { beendet += 10; })));
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(daten.live().size(), 1);
    daten.clear();
    EXPECT_EQ(beendet, 11);
    EXPECT_TRUE(daten.live().isEmpty());
}

TEST(DispoHomeDataTest, every_sign_out_empties_the_instance)
{
    registerDispoHomeSignOut();
    ASSERT_TRUE(VeylSignOutCleanup::names().contains(QStringLiteral("dispoStartseite")));
    DispoHomeData& daten = DispoHomeData::instance();
    std::promise<QVariant> wert;
    wert.set_value(QVariant(4));
    daten.putCached(QStringLiteral("offeneTausche"), wert.get_future().share());
    bool beendet = false;
    daten.putLive(QStringLiteral("tausche"),
                  std::make_shared<DispoLive<int>>(VeylSubscription([&beendet] { beendet = true; })));
    const quint64 vorher = daten.generation();

    const VeylSession sitzung = veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher});
    veyl::testing::runTask(VeylSignOutCleanup::run(sitzung));
    EXPECT_TRUE(daten.cache().isEmpty());
    EXPECT_TRUE(daten.live().isEmpty());
    EXPECT_TRUE(beendet);
    veyl::testing::runTask(VeylSignOutCleanup::run(sitzung));
    EXPECT_EQ(daten.generation(), vorher + 2);
}

} // namespace
} // namespace veyl::dispo_home
