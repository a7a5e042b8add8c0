#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/wagon_list_pro/living_ui.h"

#include "home/frame/veyl_home_bottom_bar.h"
#include "home/frame/veyl_navigator.h"
#include "settings/settings_controller.h"

#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"

#include "identity/identity.h"
#include "prefs/preferences.h"

#include "case_name.h"
#include "fake_shell_account.h"
#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::legacy::wagon_list_pro::LivingUi;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

// ---- header actions --------------------------------------------------------

struct FoldCase {
    const char* name;
    int windowWidth;
    int actions;
    int primary; // -1: none marked
    bool folded;
    QStringList buttons; // keys of the visible icon buttons
    QStringList menu;    // labels of the menu entries
};

const FoldCase kFoldCases[] = {
    {"exactly_600_shows_all_three", 600, 3, 1, false, {"a0", "a1", "a2"}, {}},
    {"at_599_three_fold_to_the_primary_and_a_menu", 599, 3, 1, true, {"a1"}, {"Aktion 0", "Aktion 2"}},
    {"two_actions_in_a_narrow_window_stay_two_buttons", 360, 2, -1, false, {"a0", "a1"}, {}},
    {"without_a_primary_the_first_stays", 599, 3, -1, true, {"a0"}, {"Aktion 1", "Aktion 2"}},
};

class KopfAktionenFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(KopfAktionenFold, folds_by_the_window_width)
{
    const FoldCase& c = GetParam();
    QWidget window;
    window.resize(c.windowWidth, 400);
    QList<KopfAktion> actions;
    for (int i = 0; i < c.actions; ++i)
        actions.append({QStringLiteral("print"), QStringLiteral("Aktion %1").arg(i), [] {}, QStringLiteral("a%1").arg(i),
                        i == c.primary});
    auto* bar = new KopfAktionen(actions, &window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->isFolded(), c.folded);
    QStringList keys;
    for (auto* button : bar->buttons())
        keys.append(button->objectName());
    EXPECT_EQ(keys, c.buttons);
    QStringList labels;
    if (bar->menu()) {
        for (QAction* action : bar->menu()->actions())
            labels.append(action->text());
    }
    EXPECT_EQ(labels, c.menu);
    EXPECT_EQ(bool(bar->moreButton()), c.folded);
    if (bar->moreButton()) {
        EXPECT_EQ(bar->moreButton()->objectName(), QStringLiteral("kopfAktionen.mehr"));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, KopfAktionenFold, ::testing::ValuesIn(kFoldCases),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(KopfAktionenTest, a_menu_entry_without_callback_is_shown_disabled_and_entries_run_their_action)
{
    QWidget window;
    window.resize(400, 300);
    int printed = 0;
    int shared = 0;
    auto* bar = new KopfAktionen({{QStringLiteral("print"), QStringLiteral("Drucken"), [&] { ++printed; },
                                   QStringLiteral("papier_drucken"), true},
                                  {QStringLiteral("picture_as_pdf"), QStringLiteral("PDF"), {}, QStringLiteral("pdf")},
                                  {QStringLiteral("share"), QStringLiteral("Teilen"), [&] { ++shared; }, {}}},
                                 &window);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isFolded());
    bar->buttons().first()->click();
    EXPECT_EQ(printed, 1);
    const QList<QAction*> entries = bar->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("menu:pdf"));
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isEnabled());
    entries[1]->trigger();
    EXPECT_EQ(shared, 1);

    // Widening the window unfolds the bar; a disabled action is a disabled button.
    window.resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isFolded());
    ASSERT_EQ(bar->buttons().size(), 3);
    EXPECT_FALSE(bar->buttons()[1]->isEnabled());
    EXPECT_EQ(bar->buttons()[0]->toolTip(), QStringLiteral("Drucken"));
}

// ---- the page menu ---------------------------------------------------------

class GlobalPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        LivingUi::instance().reload();
    }
    void TearDown() override
    {
        LivingUi::instance().reload();
        LegacyDi::clear();
    }

    QStringList labels(QWidget* context)
    {
        QStringList texts;
        for (const MenuEntry& entry : GlobalPopupMenu::items(context))
            texts.append(GlobalPopupMenu::label(context, *entry));
        return texts;
    }

    prefs::MemoryPreferences device;
};

TEST_F(GlobalPopupMenuTest, lists_the_entries_in_order_with_the_customising_entry_while_the_effects_run)
{
    QWidget page;
    EXPECT_EQ(labels(&page), (QStringList{"Einstellungen", "Untere Leiste anzeigen", "Lebendige UI: AN",
                                          "Lebendige UI anpassen …", "Abmelden"}));
    QStringList values;
    for (const MenuEntry& entry : GlobalPopupMenu::items(&page))
        values.append(entry->value);
    EXPECT_EQ(values, (QStringList{"settings", "bottom_bar", "living_ui_toggle", "living_ui_customize", "logout"}));
    EXPECT_EQ(GlobalPopupMenu::items(&page).first(), MyPopupMenuItems::settings()) << "the constant settings entry";
}

TEST_F(GlobalPopupMenuTest, a_weak_device_shows_the_weak_label_and_choosing_it_still_flips_the_switch)
{
    device.setBool(QString::fromLatin1(LivingUi::kDeviceWeakKey), true);
    QWidget page;
    page.resize(500, 400);
    page.show();
    EXPECT_EQ(labels(&page), (QStringList{"Einstellungen", "Untere Leiste anzeigen", "Lebendige UI (Gerät zu schwach)",
                                          "Abmelden"}));
    const MenuEntry toggle = GlobalPopupMenu::livingUiItems().first();
    runTask(GlobalPopupMenu::handle(&page, toggle));
    EXPECT_FALSE(LivingUi::instance().userEnabled());
    EXPECT_EQ(device.getBool(QString::fromLatin1(LivingUi::kEnabledKey)), false);
    EXPECT_EQ(VeylSnackBarHost::of(&page)->currentText(), QStringLiteral("Lebendige UI deaktiviert - schlichter Modus"));

    // Switching on again clears the weak judgement.
    runTask(GlobalPopupMenu::handle(&page, GlobalPopupMenu::livingUiItems().first()));
    EXPECT_TRUE(LivingUi::instance().active());
    EXPECT_EQ(device.getBool(QString::fromLatin1(LivingUi::kDeviceWeakKey)), false);
}

TEST_F(GlobalPopupMenuTest, effects_switched_off_read_aus_without_the_customising_entry)
{
    device.setBool(QString::fromLatin1(LivingUi::kEnabledKey), false);
    QWidget page;
    EXPECT_EQ(labels(&page),
              (QStringList{"Einstellungen", "Untere Leiste anzeigen", "Lebendige UI: AUS", "Abmelden"}));
}

TEST_F(GlobalPopupMenuTest, the_menu_opens_with_its_rows_and_a_choice_is_carried_out)
{
    QWidget page;
    page.resize(500, 400);
    auto* button = new GlobalPopupMenu(&page);
    page.show();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Menü"));
    QMenu* menu = button->openMenu();
    ASSERT_EQ(menu->actions().size(), 5);
    menu->actions()[2]->trigger();
    EXPECT_TRUE(waitUntil([] { return !LivingUi::instance().userEnabled(); }));
    menu->close();
}

TEST_F(GlobalPopupMenuTest, sign_out_goes_to_the_registered_account)
{
    veyl::testing::FakeShellAccount account;
    account.session = veyl::testing::sessionOf("t1", "u1", {VeylRole::driver});
    LegacyDi::registerSingleton<VeylShellAccount>(&account);
    QWidget page;
    runTask(GlobalPopupMenu::handle(&page, MyPopupMenuItems::logout()));
    EXPECT_FALSE(account.session.has_value());
    LegacyDi::unregister<VeylShellAccount>();
}

// ---- the bottom-bar preference ---------------------------------------------

TEST_F(GlobalPopupMenuTest, without_a_settings_controller_the_bar_counts_as_on_and_switching_does_nothing)
{
    QWidget page;
    page.resize(500, 400);
    page.show();
    EXPECT_TRUE(UntereLeiste::an(&page));
    EXPECT_EQ(MyPopupMenuItems::bottomBarItem(&page)->icon, QStringLiteral("check_box"));
    runTask(UntereLeiste::umschalten(&page));
    EXPECT_FALSE(VeylSnackBarHost::of(&page)->isShowing());
}

TEST_F(GlobalPopupMenuTest, switching_the_bar_stores_the_preference_and_says_so)
{
    veyl::testing::TenantTestStore store;
    FixedSession session(veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}));
    SettingsController settings(RemoteSettingsStore(store, session), LocalSettingsStore(device));
    LegacyDi::registerSingleton<SettingsController>(&settings);
    QWidget page;
    page.resize(500, 400);
    page.show();
    runTask(GlobalPopupMenu::handle(&page, MyPopupMenuItems::bottomBarItem(&page)));
    EXPECT_FALSE(UntereLeiste::an(&page));
    EXPECT_TRUE(device.getText(QString::fromLatin1(LocalSettingsStore::kKey))->contains(QStringLiteral("\"bottomBarVisible\":false")));
    EXPECT_EQ(MyPopupMenuItems::bottomBarItem(&page)->icon, QStringLiteral("check_box_outline_blank"));
    EXPECT_EQ(VeylSnackBarHost::of(&page)->currentText(), QString::fromUtf8(UntereLeiste::kAusText));
    runTask(UntereLeiste::umschalten(&page));
    EXPECT_TRUE(UntereLeiste::an(&page));
    LegacyDi::unregister<SettingsController>();
}

// ---- the bottom bar's last slot --------------------------------------------

VeylDestination barDestination(const char* id, bool inBar)
{
    VeylDestination d;
    d.id = QString::fromLatin1(id);
    d.label = [id](const VeylLocalizations&) { return QString::fromLatin1(id); };
    d.inBottomBar = inBar;
    return d;
}

TEST(UntereLeisteBarTest, a_current_destination_outside_the_bar_takes_the_last_slot_which_opens_the_drawer)
{
    const QList<VeylDestination> all{barDestination("start", true), barDestination("dienste", true),
                                     barDestination("lexikon", false)};
    QList<int> selected;
    int drawers = 0;
    VeylHomeBottomBar bar(all, 2, [&](int index) { selected.append(index); }, [&] { ++drawers; });
    ASSERT_EQ(bar.bar()->items().size(), 3);
    EXPECT_EQ(bar.bar()->items().last().label, QStringLiteral("lexikon"));
    EXPECT_EQ(bar.bar()->selectedIndex(), 2);
    bar.tap(2);
    EXPECT_EQ(drawers, 1) << "the last slot opens the drawer even when it shows the current destination";
    bar.tap(1);
    EXPECT_EQ(selected, QList<int>{1});

    bar.setCurrentIndex(0);
    EXPECT_EQ(bar.bar()->items().last().label, QStringLiteral("Mehr"));
    EXPECT_EQ(bar.bar()->selectedIndex(), 0);
}

TEST(UntereLeisteBarTest, with_no_destination_marked_the_bar_has_only_the_last_slot)
{
    VeylHomeBottomBar bar({barDestination("start", false), barDestination("lexikon", false)}, 1, {}, {});
    ASSERT_EQ(bar.bar()->items().size(), 1);
    EXPECT_EQ(bar.bar()->items().first().label, QStringLiteral("lexikon"));
    EXPECT_EQ(bar.bar()->selectedIndex(), 0);
}

// ---- the settings page -----------------------------------------------------

TEST(SettingsPageTest, opens_the_settings_sheet_and_leaves_the_navigator_when_it_closes)
{
    auto* root = new QWidget;
    VeylNavigator navigator(root);
    navigator.resize(800, 600);
    navigator.show();
    navigator.push(new SettingsPage);
    ASSERT_EQ(navigator.depth(), 2);
    VeylBottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = navigator.window()->findChild<VeylBottomSheet*>()) != nullptr; }));
    sheet->done(0);
    EXPECT_TRUE(waitUntil([&] { return navigator.depth() == 1; }));
}

} // namespace
