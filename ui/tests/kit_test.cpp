#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylSnackBarTest, one_message_at_a_time_with_action_and_timeout)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* host = VeylSnackBarHost::of(&window);
    EXPECT_EQ(VeylSnackBarHost::of(&window), host);
    int acted = 0;
    host->show({QStringLiteral("Gespeichert"), QStringLiteral("Rückgängig"), [&] { ++acted; },
                std::chrono::milliseconds(4000)});
    host->show({QStringLiteral("Zweite"), {}, {}, std::chrono::milliseconds(50)});
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(host->currentText(), QStringLiteral("Gespeichert"));
    EXPECT_EQ(host->queued(), 1);
    EXPECT_FALSE(host->actionButton()->isHidden());
    // Floating at the bottom, inside the window.
    EXPECT_GT(host->y(), 500);
    host->actionButton()->click();
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(host->currentText(), QStringLiteral("Zweite"));
    EXPECT_TRUE(host->actionButton()->isHidden());
    veyl::testing::waitUntil([&] { return !host->isShowing(); });
    EXPECT_FALSE(host->isShowing());
}

TEST(VeylSwitchTest, toggles)
{
    VeylSwitch s;
    s.show();
    EXPECT_FALSE(s.isChecked());
    QTest::mouseClick(&s, Qt::LeftButton);
    EXPECT_TRUE(s.isChecked());
    QTest::keyClick(&s, Qt::Key_Space);
    EXPECT_FALSE(s.isChecked());
}

TEST(VeylSegmentedChoiceTest, one_choice_by_mouse_and_keys)
{
    VeylSegmentedChoice choice({QStringLiteral("Hell"), QStringLiteral("Dunkel"), QStringLiteral("System")}, 0);
    choice.resize(300, 40);
    choice.show();
    QSignalSpy spy(&choice, &VeylSegmentedChoice::selectionChanged);
    QTest::mouseClick(&choice, Qt::LeftButton, Qt::NoModifier, choice.segmentRect(2).center());
    EXPECT_EQ(choice.selectedIndex(), 2);
    QTest::keyClick(&choice, Qt::Key_Left);
    EXPECT_EQ(choice.selectedIndex(), 1);
    EXPECT_EQ(spy.count(), 2);
    QTest::mouseClick(&choice, Qt::LeftButton, Qt::NoModifier, choice.segmentRect(1).center());
    EXPECT_EQ(spy.count(), 2);
}

TEST(VeylChipTest, checkable_chip)
{
    VeylChip chip(QStringLiteral("Favoriten"), QStringLiteral("star"));
    chip.setCheckable(true);
    chip.show();
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_TRUE(chip.isChecked());
    EXPECT_GE(chip.sizeHint().height(), 32);
}

TEST(VeylNavigationTest, rail_widths_and_selection)
{
    VeylNavigationRail rail({{QStringLiteral("home"), {}, QStringLiteral("Start")},
                             {QStringLiteral("event"), {}, QStringLiteral("Kalender")}});
    EXPECT_EQ(rail.width(), 76);
    rail.setExtended(true);
    EXPECT_EQ(rail.width(), 256);
    rail.setExtended(false);
    rail.resize(76, 400);
    rail.show();
    QSignalSpy spy(&rail, &VeylNavigationRail::destinationSelected);
    QTest::mouseClick(&rail, Qt::LeftButton, Qt::NoModifier, rail.itemRect(1).center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().toInt(), 1);

    VeylBottomNavigationBar bar({{QStringLiteral("home"), {}, QStringLiteral("Start")},
                                 {QStringLiteral("menu"), {}, QStringLiteral("Mehr")}});
    EXPECT_EQ(bar.height(), 72);
    bar.resize(400, 72);
    bar.show();
    QSignalSpy barSpy(&bar, &VeylBottomNavigationBar::destinationSelected);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.itemRect(0).center());
    ASSERT_EQ(barSpy.count(), 1);
    EXPECT_EQ(barSpy.first().first().toInt(), 0);
}

TEST(VeylOverlayTest, sheet_and_drawer_close_on_scrim_and_escape)
{
    QWidget window;
    window.resize(600, 800);
    window.show();
    auto* sheet = new VeylBottomSheet(&window, new QLabel(QStringLiteral("Inhalt")), 0.5);
    QSignalSpy sheetSpy(sheet, &VeylOverlay::finished);
    // The slide-in runs on the event loop; a busy machine may take longer.
    veyl::testing::waitUntil([&] { return sheet->panel()->geometry().bottom() == window.rect().bottom(); });
    EXPECT_EQ(sheet->geometry(), window.rect());
    EXPECT_LE(sheet->panel()->height(), 400);
    EXPECT_EQ(sheet->panel()->geometry().bottom(), window.rect().bottom());
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(sheetSpy.count(), 1);
    EXPECT_EQ(sheetSpy.first().first().toInt(), 0);

    auto* drawer = new VeylDrawer(&window, new QLabel(QStringLiteral("Menü")));
    QSignalSpy drawerSpy(drawer, &VeylOverlay::finished);
    veyl::testing::waitUntil([&] { return drawer->panel()->x() == 0; });
    EXPECT_EQ(drawer->panel()->x(), 0);
    EXPECT_EQ(drawer->panel()->width(), 304);
    QTest::keyClick(drawer, Qt::Key_Escape);
    EXPECT_EQ(drawerSpy.count(), 1);

    VeylDockedDrawer docked(new QLabel(QStringLiteral("Menü")));
    EXPECT_EQ(docked.width(), 304);
}

TEST(VeylCircularProgressTest, spins_while_open_and_shows_a_value)
{
    VeylCircularProgress progress;
    progress.show();
    EXPECT_TRUE(progress.isSpinning());
    progress.setValue(0.4);
    EXPECT_FALSE(progress.isSpinning());
    progress.setValue(2.0);
    EXPECT_DOUBLE_EQ(*progress.value(), 1.0);
}

} // namespace
} // namespace veyl
