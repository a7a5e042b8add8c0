// The home frame in every window class: what lies beside and below the page,
// switching destinations, Ctrl+B, push taps and notices, help, profile, the
// account menu, the settings and the sign-in report.

#include "home/catalog/veyl_app_spec.h"
#include "home/frame/veyl_auto_hide_bar_frame.h"
#include "home/frame/veyl_home_bottom_bar.h"
#include "home/catalog/placeholder_page.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigation_column.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_shell_scope.h"
#include "components/veyl_leave_guard.h"
#include "home/home_page.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"
#include "home/push/veyl_push_inbox.h"
#include "home/shell_account.h"
#include "home/start_cards/start_cards.h"
#include "errors/errors.h"
#include "prefs/preferences.h"
#include "run_task.h"

#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "veyl_l10n/veyl_localizations_lookup.h"

#include <gtest/gtest.h>

using namespace veyl;

namespace {

class FakeAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> session =
        VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("u1")), {VeylRole::driver});
    std::optional<QString> name = QStringLiteral("Anna Berg");
    int signOuts = 0;

    std::optional<VeylSession> sessionOrNull() const override { return session; }
    std::optional<QString> displayName() const override { return name; }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override
    {
        ++signOuts;
        co_return;
    }
    void dispose() override {}
    void rename(std::optional<QString> next)
    {
        name = std::move(next);
        Q_EMIT changed();
    }
};

// A page that notes the keys that reach it.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

struct Row {
    const char* id;
    const char* label;
    const char* icon;
    bool inBottomBar = false;
    bool ownAppBar = false;
    bool ownBottomBar = false;
    bool autoHideBar = false;
};

// Each page is a plain widget named "page.<id>"; pages with their own app
// bar carry one with the menu button.
VeylDestination destination(const Row& row)
{
    VeylDestination d;
    d.id = QString::fromLatin1(row.id);
    d.folder = QStringLiteral("misc");
    const QString label = QString::fromUtf8(row.label);
    d.label = [label](const VeylLocalizations&) { return label; };
    d.icon = {QString::fromLatin1(row.icon), VeylGlyphStyle::outlined};
    d.selectedIcon = {QString::fromLatin1(row.icon), VeylGlyphStyle::filled};
    d.inBottomBar = row.inBottomBar;
    d.ownAppBar = row.ownAppBar;
    d.ownBottomBar = row.ownBottomBar;
    d.autoHideBar = row.autoHideBar;
    const bool ownAppBar = row.ownAppBar;
    const QString id = d.id;
    d.builder = [id, label, ownAppBar](QWidget* parent) -> QWidget* {
        auto* page = new KeyRecorder;
        page->setParent(parent);
        page->setObjectName(QStringLiteral("page.") + id);
        page->setFocusPolicy(Qt::StrongFocus);
        page->setMouseTracking(true);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        if (ownAppBar) {
            auto* bar = new VeylAppBar(label);
            bar->setLeading(new VeylMenuButton);
            column->addWidget(bar);
        }
        auto* text = VeylStyle::label(label, "headlineSmall");
        text->setContentsMargins(24, 24, 24, 24);
        column->addWidget(text);
        column->addStretch();
        return page;
    };
    return d;
}

const Row kDashboard{"dashboard", "Start", "dashboard", true};
const Row kChat{"chat", "Chat", "chat", true};
const Row kRoster{"roster", "Dienstplan", "calendar_month", true};
const Row kWagonList{"wagonListPro", "Wagenliste", "list_alt", false, false, false, true};
const Row kEditor{"wagonEditor", "Wagenliste bearbeiten", "edit_note", false, false, true};
const Row kOwnBar{"shiftReports", "Schichtberichte", "description", false, true};
const Row kCalendar{"calendar", "Kalender", "event_note", false};

VeylAppSpec specOf(QList<Row> rows, bool homeCards = false)
{
    VeylAppSpec spec;
    spec.title = QStringLiteral("Kastelor");
    for (const Row& row : rows)
        spec.destinations.append(destination(row));
    spec.folders = {VeylFolders::miscSpec()};
    spec.helpPage = [](QWidget* parent, const QString& topic) -> QWidget* {
        auto* help = new QLabel(QStringLiteral("Hilfe zu ") + topic, parent);
        help->setObjectName(QStringLiteral("help.") + topic);
        return help;
    };
    spec.profilePage = [](QWidget* parent) -> QWidget* {
        auto* profile = new QLabel(QStringLiteral("Mein Profil"), parent);
        profile->setObjectName(QStringLiteral("profilePage"));
        return profile;
    };
    if (homeCards) {
        VeylHomeCard card;
        card.id = QStringLiteral("calendar");
        card.label = [](const VeylLocalizations&) { return QStringLiteral("Kalender"); };
        card.sizes = {VeylHomeCardSize::small, VeylHomeCardSize::large};
        spec.homeCards = {card};
    }
    return spec;
}

const QList<Row> kFour{kDashboard, kChat, kRoster, kCalendar};

class FakePush : public VeylPushService {
public:
    VeylStreamController<VeylPushTarget> tapped;
    VeylStreamController<VeylPushMessage> arriving;
    QString applicationName;
    int starts = 0;
    bool failStart = false;
    std::optional<VeylPushTarget> launch;

    VeylStream<VeylPushTarget> taps() const override { return tapped.stream(); }
    VeylStream<VeylPushMessage> foreground() const override { return arriving.stream(); }
    QCoro::Task<void> start() override
    {
        ++starts;
        if (failStart)
            throw StateError(QStringLiteral("Kanal zu"));
        co_return;
    }
    std::optional<VeylPushTarget> launchTarget() const override { return launch; }
    void setApplicationName(const QString& name) override { applicationName = name; }
};

class FakeUnlock : public VeylDeviceUnlock {
public:
    bool blocking = true;
    bool blocksContent() const override { return blocking; }
    void set(bool block)
    {
        blocking = block;
        Q_EMIT changed();
    }
};

class FakeReporting : public VeylSignInReporting {
public:
    std::function<bool()> unlocked;
    QPointer<VeylNotifier> trigger;
    int calls = 0;
    QCoro::Task<bool> reportWhenUnlocked(std::function<bool()> question, QPointer<VeylNotifier> notifier) override
    {
        ++calls;
        unlocked = std::move(question);
        trigger = notifier;
        co_return false;
    }
};

class HomePageTest : public ::testing::Test {
protected:
    HomePage* open(VeylAppSpec spec, QSize size, VeylHomeServices services = {})
    {
        home = std::make_unique<HomePage>(std::move(spec), account, preferences, std::move(services));
        home->resize(size);
        home->show();
        EXPECT_TRUE(veyl::testing::waitUntil([&] { return home->isVisible() && home->width() == size.width(); }));
        QApplication::processEvents();
        return home.get();
    }

    void resize(QSize size)
    {
        home->resize(size);
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T* shown(const QString& name) const
    {
        for (T* w : home->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QWidget* page() const { return shown(QStringLiteral("page.") + home->currentDestinationId()); }
    VeylShellScope* scope() const { return VeylShellScope::maybeOf(page()); }
    VeylNavigationColumn* column() const { return shown<VeylNavigationColumn>(QStringLiteral("veylNavigationColumn")); }
    VeylHomeBottomBar* bottomBar() const
    {
        for (auto* bar : home->findChildren<VeylHomeBottomBar*>())
            if (bar->isVisible() && !qobject_cast<VeylAutoHideBarFrame*>(bar->parentWidget()))
                return bar;
        return nullptr;
    }
    VeylAutoHideBarFrame* hidingFrame() const { return home->findChild<VeylAutoHideBarFrame*>(); }
    QAbstractButton* toggle() const { return shown<QAbstractButton>(QStringLiteral("sideNavigationToggle")); }

    void choose(VeylSideNavigation choice)
    {
        home->sideNavigationController().setChoice(choice);
    }

    VeylMenuState menuState() { return home->menuController().stateOf(QStringLiteral("user")); }

    // Everything the home page is given outlives it.
    bool barVisible = true;
    VeylNotifier settings;
    FakePush push;
    FakeUnlock unlock;
    FakeReporting reporting;
    int privacyOpened = 0;
    int markedReady = 0;
    FakeAccount account;
    prefs::MemoryPreferences preferences;
    std::unique_ptr<HomePage> home;
};

const QSize kCompact(400, 800);
const QSize kMedium(700, 800);
const QSize kExpanded(1000, 800);
const QSize kLarge(1280, 720);

} // namespace

TEST_F(HomePageTest, one_destination_shows_the_app_bar_and_its_page_in_every_window)
{
    for (const QSize size : {kCompact, kMedium, kLarge}) {
        SCOPED_TRACE(size.width());
        open(specOf({kDashboard}), size);
        ASSERT_NE(page(), nullptr);
        EXPECT_NE(shown(QStringLiteral("homeAppBar")), nullptr);
        EXPECT_EQ(shown<QLabel>(QStringLiteral("title"))->text(), QStringLiteral("Kastelor"));
        EXPECT_EQ(home->sideLayout(), VeylSideLayout::bottomBar);
        EXPECT_EQ(column(), nullptr);
        EXPECT_EQ(bottomBar(), nullptr);
        EXPECT_EQ(toggle(), nullptr);
        EXPECT_EQ(shown(QStringLiteral("frameMenuButton")), nullptr);
        home->openMenu();
        EXPECT_FALSE(home->isMenuOpen());
        EXPECT_FALSE(scope()->canOpenMenu());
    }
}

TEST_F(HomePageTest, compact_window_shows_the_bottom_bar_unless_switched_off_or_owned_by_the_page)
{
    VeylHomeServices services;
    services.bottomBarVisible = [&] { return barVisible; };
    services.settingsNotifier = &settings;
    open(specOf({kDashboard, kChat, kRoster, kEditor, kWagonList}), kCompact, services);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::bottomBar);
    EXPECT_EQ(toggle(), nullptr);
    EXPECT_EQ(column(), nullptr);
    VeylHomeBottomBar* bar = bottomBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->barIndexes(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(bar->lastIsMore());
    EXPECT_FALSE(scope()->barHidden());
    EXPECT_TRUE(scope()->canOpenMenu());

    // The user switched the bar off.
    barVisible = false;
    settings.notify();
    EXPECT_EQ(bottomBar(), nullptr);
    barVisible = true;
    settings.notify();
    ASSERT_NE(bottomBar(), nullptr);

    // A page with its own bar at the bottom.
    home->selectId(QStringLiteral("wagonEditor"));
    EXPECT_EQ(bottomBar(), nullptr);
    EXPECT_FALSE(scope()->barHidden());

    // A page that uses the whole height: the bar waits at the edge.
    home->selectId(QStringLiteral("wagonListPro"));
    EXPECT_EQ(bottomBar(), nullptr);
    ASSERT_NE(hidingFrame(), nullptr);
    ASSERT_NE(hidingFrame()->bar(), nullptr);
    EXPECT_FALSE(hidingFrame()->isBarShown());
    EXPECT_TRUE(scope()->barHidden());

    // The last item stands for the current destination when it is not in the bar.
    auto* hiddenBar = qobject_cast<VeylHomeBottomBar*>(hidingFrame()->bar());
    ASSERT_NE(hiddenBar, nullptr);
    EXPECT_FALSE(hiddenBar->lastIsMore());
    EXPECT_EQ(hiddenBar->bar()->items().last().label, QStringLiteral("Wagenliste"));
    EXPECT_EQ(hiddenBar->bar()->selectedIndex(), 3);

    // Bar off: nothing is hidden at the edge either.
    barVisible = false;
    settings.notify();
    EXPECT_EQ(hidingFrame()->bar(), nullptr);
    EXPECT_FALSE(scope()->barHidden());
}

TEST_F(HomePageTest, bottom_bar_items_select_by_index_and_the_last_opens_the_menu)
{
    open(specOf({kDashboard, kChat, kRoster, kCalendar}), kCompact);
    VeylHomeBottomBar* bar = bottomBar();
    ASSERT_NE(bar, nullptr);
    bar->tap(2);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("roster"));
    bar = bottomBar();
    bar->tap(3);
    EXPECT_TRUE(home->isMenuOpen());
    home->closeMenu();
    EXPECT_FALSE(home->isMenuOpen());
}

TEST_F(HomePageTest, medium_window_shows_the_collapsed_column_or_nothing_when_off)
{
    open(specOf(kFour), kMedium);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylCollapsed);
    ASSERT_NE(column(), nullptr);
    EXPECT_FALSE(column()->isExtended());
    EXPECT_EQ(column()->width(), 76);
    EXPECT_EQ(column()->selectedIndex(), 0);
    EXPECT_EQ(bottomBar(), nullptr);
    EXPECT_NE(shown(QStringLiteral("veylShellPage")), nullptr);
    ASSERT_NE(toggle(), nullptr);
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_EQ(toggle()->toolTip(), QStringLiteral("Seitenleiste ausblenden (Strg+B)"));

    choose(VeylSideNavigation::off);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::hidden);
    EXPECT_EQ(column(), nullptr);
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_EQ(toggle()->toolTip(), QStringLiteral("Seitenleiste einblenden (Strg+B)"));
    EXPECT_TRUE(scope()->canOpenMenu());

    // Docked counts as the column below the wide class.
    choose(VeylSideNavigation::docked);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylCollapsed);
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(home->findChild<QWidget*>(QStringLiteral("dockedMenu")), nullptr);
}

TEST_F(HomePageTest, a_page_with_its_own_app_bar_opens_the_drawer_from_its_menu_button)
{
    open(specOf({kDashboard, kChat, kOwnBar}), kMedium);
    choose(VeylSideNavigation::off);
    home->selectId(QStringLiteral("shiftReports"));
    EXPECT_EQ(shown(QStringLiteral("homeAppBar")), nullptr);
    auto* menuButton = page()->findChild<VeylMenuButton*>();
    ASSERT_NE(menuButton, nullptr);
    EXPECT_EQ(menuButton->mode(), VeylMenuButton::Mode::menu);
    QTest::mouseClick(menuButton->button(), Qt::LeftButton);
    EXPECT_TRUE(home->isMenuOpen());
    home->closeMenu();
}

// While its page is still the placeholder, a destination that brings its
// own app bar shows one all the same: the menu button and its title, in the
// docked menu as beside the drawer.
TEST_F(HomePageTest, the_placeholder_of_a_page_with_its_own_app_bar_has_one)
{
    Row placeholderRow = kOwnBar;
    VeylDestination standIn = destination(placeholderRow);
    standIn.builder = [](QWidget* parent) -> QWidget* {
        return new VeylPlaceholderPage(QStringLiteral("Schichtberichte"), QStringLiteral("ShiftReportsPage"), parent);
    };
    VeylAppSpec spec = specOf({kDashboard, kChat});
    spec.destinations.append(standIn);
    for (const VeylSideNavigation choice : {VeylSideNavigation::off, VeylSideNavigation::docked}) {
        open(spec, kExpanded);
        choose(choice);
        home->selectId(QStringLiteral("shiftReports"));
        EXPECT_EQ(shown(QStringLiteral("homeAppBar")), nullptr);
        auto* placeholder = shown<VeylPlaceholderPage>(QStringLiteral("ShiftReportsPage"));
        ASSERT_NE(placeholder, nullptr);
        auto* bar = qobject_cast<VeylAppBar*>(placeholder->appBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->title(), QStringLiteral("Schichtberichte"));
        auto* menuButton = placeholder->findChild<VeylMenuButton*>();
        ASSERT_NE(menuButton, nullptr);
        // Docked, the menu is beside the page: the button takes no space.
        EXPECT_EQ(menuButton->mode(), choice == VeylSideNavigation::docked ? VeylMenuButton::Mode::none
                                                                            : VeylMenuButton::Mode::menu);
    }
}

TEST_F(HomePageTest, wide_window_shows_the_extended_column_or_the_docked_menu)
{
    open(specOf(kFour), kExpanded);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylExtended);
    ASSERT_NE(column(), nullptr);
    EXPECT_TRUE(column()->isExtended());
    EXPECT_EQ(column()->width(), 256);
    EXPECT_TRUE(scope()->canOpenMenu());

    choose(VeylSideNavigation::docked);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::docked);
    EXPECT_EQ(column(), nullptr);
    EXPECT_NE(shown(QStringLiteral("dockedMenu")), nullptr);
    // No drawer while docked: the pages' menu buttons take no space.
    EXPECT_FALSE(scope()->canOpenMenu());
    EXPECT_EQ(shown(QStringLiteral("frameMenuButton")), nullptr);
    home->openMenu();
    EXPECT_FALSE(home->isMenuOpen());
    EXPECT_TRUE(toggle()->isChecked());

    // The same choice in a medium window shows the collapsed column.
    resize(kMedium);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylCollapsed);
    EXPECT_NE(column(), nullptr);
    EXPECT_EQ(shown(QStringLiteral("dockedMenu")), nullptr);

    // And in a compact one the bottom bar.
    resize(kCompact);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::bottomBar);
    EXPECT_NE(bottomBar(), nullptr);
    EXPECT_EQ(column(), nullptr);
}

TEST_F(HomePageTest, the_column_lists_the_menus_shown_entries_and_needs_two_of_them)
{
    open(specOf({kDashboard, kChat, kRoster}), kExpanded);
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(column()->destinations().size(), 3);
    home->menuController().toggleHidden(QStringLiteral("chat"));
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(column()->destinations().size(), 2);
    home->menuController().toggleHidden(QStringLiteral("roster"));
    EXPECT_EQ(column(), nullptr);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylExtended);

    home->menuController().toggleHidden(QStringLiteral("roster"));
    ASSERT_NE(column(), nullptr);
    column()->choose(1);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("roster"));
    EXPECT_EQ(column()->selectedIndex(), 1);
}

TEST_F(HomePageTest, selecting_switches_the_page_and_records_the_use_only_for_real_destinations)
{
    open(specOf(kFour), kLarge);
    EXPECT_EQ(home->currentIndex(), 0);
    EXPECT_TRUE(menuState().recents.isEmpty());

    scope()->select(QStringLiteral("chat"));
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(menuState().recents, QStringList{QStringLiteral("chat")});

    const QWidget* before = page();
    home->selectId(QStringLiteral("fleetDashboard"));
    home->selectIndex(-1);
    home->selectIndex(4);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    EXPECT_EQ(page(), before);
    EXPECT_EQ(menuState().recents, QStringList{QStringLiteral("chat")});
    EXPECT_EQ(menuState().useCounts.find(QStringLiteral("fleetDashboard")), nullptr);
}

TEST_F(HomePageTest, a_page_that_objects_to_being_left_stays)
{
    open(specOf(kFour), kLarge);
    QWidget* first = page();
    ASSERT_NE(first, nullptr);
    bool mayGo = false;
    int asked = 0;
    veylSetLeaveGuard(first, [&] {
        ++asked;
        return mayGo;
    });
    home->selectId(QStringLiteral("chat"));
    EXPECT_EQ(home->currentIndex(), 0);
    EXPECT_EQ(page(), first);
    EXPECT_EQ(asked, 1);
    mayGo = true;
    home->selectId(QStringLiteral("chat"));
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    EXPECT_EQ(asked, 2);
}

namespace {

struct KeyCase {
    const char* name;
    QSize window;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    // What lies above the home page: "" nothing, "page", "sheet", "dialog".
    const char* above;
    bool handled;
};

const KeyCase kKeyCases[] = {
    {"ctrl_b_in_a_wide_window", kLarge, Qt::Key_B, Qt::ControlModifier, false, "", true},
    {"ctrl_b_in_a_medium_window", kMedium, Qt::Key_B, Qt::ControlModifier, false, "", true},
    {"compact_window", kCompact, Qt::Key_B, Qt::ControlModifier, false, "", false},
    {"shift_held", kLarge, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, false, "", false},
    {"alt_held", kLarge, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, false, "", false},
    {"without_control", kLarge, Qt::Key_B, Qt::NoModifier, false, "", false},
    {"held_down_repeats", kLarge, Qt::Key_B, Qt::ControlModifier, true, "", false},
    {"another_key", kLarge, Qt::Key_N, Qt::ControlModifier, false, "", false},
    {"page_pushed_above", kLarge, Qt::Key_B, Qt::ControlModifier, false, "page", false},
    {"settings_sheet_above", kLarge, Qt::Key_B, Qt::ControlModifier, false, "sheet", false},
    {"dialog_above", kLarge, Qt::Key_B, Qt::ControlModifier, false, "dialog", false},
};

} // namespace

TEST_F(HomePageTest, ctrl_b_toggles_the_side_navigation_only_where_it_applies)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        open(specOf(kFour), c.window);
        const VeylSideNavigation before = home->sideNavigationController().choice();
        std::unique_ptr<QWidget> dialog;
        const QString above = QString::fromLatin1(c.above);
        if (above == QLatin1String("page"))
            home->openHelp();
        else if (above == QLatin1String("sheet"))
            home->openSettings();
        else if (above == QLatin1String("dialog")) {
            dialog = std::make_unique<QWidget>(home.get(), Qt::Dialog);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
        }
        auto* recorder = static_cast<KeyRecorder*>(home->findChild<QWidget*>(QStringLiteral("page.dashboard")));
        ASSERT_NE(recorder, nullptr);
        recorder->keys.clear();

        QKeyEvent direct(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        EXPECT_EQ(home->handleKey(&direct), c.handled);
        if (c.handled) {
            EXPECT_NE(home->sideNavigationController().choice(), before);
            home->sideNavigationController().toggle();
        }
        EXPECT_EQ(home->sideNavigationController().choice(), before);

        // Through the application: a handled key never reaches the page.
        QKeyEvent sent(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        QApplication::sendEvent(recorder, &sent);
        EXPECT_EQ(recorder->keys.isEmpty(), c.handled);
        EXPECT_EQ(home->sideNavigationController().choice() != before, c.handled);
        dialog.reset();
        home.reset();
        QApplication::processEvents();
    }
}

TEST_F(HomePageTest, push_taps_open_known_destinations_of_the_tenant_only)
{
    VeylPushInbox::instance().setTarget(std::nullopt);
    VeylHomeServices services;
    services.push = &push;
    open(specOf({kDashboard, kChat, kCalendar}), kLarge, services);
    EXPECT_EQ(push.applicationName, QStringLiteral("Kastelor"));
    EXPECT_EQ(push.starts, 1);

    // The tenant has no fleet: nothing changes.
    push.tapped.add({QStringLiteral("fuhrpark"), QStringLiteral("F1")});
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("dashboard"));
    EXPECT_EQ(VeylPushInbox::instance().target(), std::nullopt);
    // A route outside the table.
    push.tapped.add({QStringLiteral("unbekannt"), std::nullopt});
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("dashboard"));

    const VeylPushTarget day{QStringLiteral("kalender"), QStringLiteral("20240331")};
    push.tapped.add(day);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("calendar"));
    EXPECT_EQ(VeylPushInbox::instance().target(), day);
    EXPECT_EQ(menuState().recents.first(), QStringLiteral("calendar"));
    VeylPushInbox::instance().setTarget(std::nullopt);

    // Taps after the page is gone reach nobody.
    home.reset();
    push.tapped.add({QStringLiteral("chat"), std::nullopt});
    EXPECT_FALSE(push.tapped.hasListener());
}

TEST_F(HomePageTest, push_routes_map_to_their_destinations)
{
    const std::pair<const char*, const char*> table[] = {
        {"chat", "chat"}, {"feedback", "feedback"}, {"meldungen", "ownerReports"}, {"dienstplan", "roster"},
        {"kenntnisnahme", "rosterAdmin"}, {"dienstplanMeldung", "rosterAdmin"}, {"auslage", "myExpenses"},
        {"auslagen", "billingCockpit"}, {"bahnhof", "operatingPointApprovals"},
        {"bahnhofEntschieden", "operatingPoints"}, {"fahrzeug", "myVehicle"}, {"fuhrpark", "fleetDashboard"},
        {"personalakte", "myHrRecord"}, {"fristen", "hrDeadlines"}, {"kalender", "calendar"},
        {"schichttausch", "shiftSwaps"},
    };
    for (const auto& [route, id] : table)
        EXPECT_EQ(HomePage::destinationForPushRoute(QString::fromLatin1(route)), QString::fromLatin1(id)) << route;
    EXPECT_EQ(HomePage::destinationForPushRoute(QStringLiteral("Chat")), std::nullopt);
}

TEST_F(HomePageTest, the_launch_target_is_handled_like_a_tap)
{
    VeylPushInbox::instance().setTarget(std::nullopt);
    push.launch = VeylPushTarget{QStringLiteral("chat"), QStringLiteral("c7")};
    VeylHomeServices services;
    services.push = &push;
    open(specOf(kFour), kLarge, services);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    EXPECT_EQ(VeylPushInbox::instance().take(QStringLiteral("chat")), push.launch);
}

TEST_F(HomePageTest, foreground_messages_show_a_snack_bar_with_open_only_for_a_target)
{
    VeylHomeServices services;
    services.push = &push;
    open(specOf(kFour), kLarge, services);
    VeylSnackBarHost* host = VeylSnackBarHost::of(home.get());
    ASSERT_NE(host, nullptr);

    push.arriving.add({QStringLiteral("Neue Schicht"), QString(), std::nullopt});
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(host->currentText(), QStringLiteral("Neue Schicht"));
    EXPECT_FALSE(host->actionButton()->isVisible());
    host->dismiss();

    push.arriving.add({QStringLiteral("Chat"), QStringLiteral("Anna: Bin unterwegs"),
                       VeylPushTarget{QStringLiteral("chat"), QStringLiteral("c1")}});
    EXPECT_EQ(host->currentText(), QStringLiteral("Chat: Anna: Bin unterwegs"));
    ASSERT_TRUE(host->actionButton()->isVisible());
    EXPECT_EQ(host->actionButton()->text(), QStringLiteral("Öffnen"));
    QTest::mouseClick(host->actionButton(), Qt::LeftButton);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    VeylPushInbox::instance().setTarget(std::nullopt);
}

TEST_F(HomePageTest, help_is_pushed_under_a_scope_that_can_only_switch_destinations)
{
    open(specOf(kFour), kLarge);
    home->selectId(QStringLiteral("roster"));
    home->openHelp();
    EXPECT_EQ(home->navigator().depth(), 2);
    QWidget* help = shown(QStringLiteral("help.roster"));
    ASSERT_NE(help, nullptr);
    VeylShellScope* helpScope = VeylShellScope::maybeOf(help);
    ASSERT_NE(helpScope, nullptr);
    EXPECT_FALSE(helpScope->canOpenMenu());
    EXPECT_EQ(helpScope->displayName(), std::nullopt);
    EXPECT_FALSE(helpScope->barHidden());
    EXPECT_EQ(helpScope->spec().get(), &home->spec());

    // Its app bar leads back.
    auto* back = home->navigator().top()->findChild<VeylMenuButton*>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mode(), VeylMenuButton::Mode::back);

    helpScope->select(QStringLiteral("chat"));
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("chat"));
    EXPECT_EQ(home->navigator().depth(), 1);

    home->openProfile();
    EXPECT_NE(shown(QStringLiteral("profilePage")), nullptr);
    back = home->navigator().top()->findChild<VeylMenuButton*>();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back->button(), Qt::LeftButton);
    EXPECT_EQ(home->navigator().depth(), 1);
}

TEST_F(HomePageTest, the_account_menu_names_the_user_and_signs_out)
{
    VeylHomeServices services;
    services.openPrivacy = [&](QWidget*) { ++privacyOpened; };
    open(specOf(kFour), kLarge, services);
    auto* accountButton = shown<QAbstractButton>(QStringLiteral("account"));
    ASSERT_NE(accountButton, nullptr);
    EXPECT_EQ(accountButton->toolTip(), QStringLiteral("Konto"));
    EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("settings"))->toolTip(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("help"))->toolTip(), QStringLiteral("Hilfe zu dieser Seite"));
    installVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(accountButton->toolTip(), QStringLiteral("Account"));
    EXPECT_EQ(shown<QAbstractButton>(QStringLiteral("settings"))->toolTip(), QStringLiteral("Settings"));
    installVeylLocalizations(QStringLiteral("de"));

    QTest::mouseClick(accountButton, Qt::LeftButton);
    auto* menu = home->findChild<QWidget*>(QStringLiteral("accountMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    auto* name = menu->findChild<QLabel*>(QStringLiteral("userName"));
    EXPECT_EQ(name->text(), QStringLiteral("Anna Berg"));
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("privacy"))->text(), QStringLiteral("Datenschutz"));
    EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("myData"))->text(), QStringLiteral("Meine Daten"));

    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("privacy")), Qt::LeftButton);
    EXPECT_EQ(privacyOpened, 1);
    EXPECT_FALSE(menu->isVisible());

    // Without the service the shared placeholder page stands in.
    QTest::mouseClick(accountButton, Qt::LeftButton);
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("myData")), Qt::LeftButton);
    EXPECT_NE(shown(QStringLiteral("VeylMyDataPage")), nullptr);
    home->navigator().popToFirst();

    QTest::mouseClick(accountButton, Qt::LeftButton);
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("signOut")), Qt::LeftButton);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return account.signOuts == 1; }));

    account.rename(std::nullopt);
    EXPECT_EQ(name->text(), QStringLiteral("Angemeldet"));
    EXPECT_EQ(scope()->displayName(), std::nullopt);
}

TEST_F(HomePageTest, the_settings_sheet_switches_the_side_navigation)
{
    open(specOf(kFour, true), kLarge);
    QTest::mouseClick(shown<QAbstractButton>(QStringLiteral("settings")), Qt::LeftButton);
    QWidget* window = home->window();
    auto* off = window->findChild<QRadioButton*>(QStringLiteral("sideNavigation-off"));
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("sideNavigation-veyl"))->isChecked());
    EXPECT_NE(window->findChild<QPushButton*>(QStringLiteral("settingsCustomizeHome")), nullptr);
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(home->sideNavigationController().choice(), VeylSideNavigation::off);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::hidden);
    for (auto* sheet : window->findChildren<VeylBottomSheet*>())
        sheet->done(0);
    QApplication::processEvents();

    // The toggle in the app bar brings it back.
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(home->sideNavigationController().choice(), VeylSideNavigation::veyl);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::veylExtended);
}

TEST_F(HomePageTest, controllers_are_provided_below_the_frame_and_stored_per_user)
{
    preferences.setText(QStringLiteral("veylSideNavigation.betrieb.u1"),
                        QStringLiteral(R"({"choice":"off","lastVisible":"docked"})"));
    open(specOf(kFour), kLarge);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::hidden);
    EXPECT_EQ(veylMenuControllerOf(page()), &home->menuController());
    EXPECT_EQ(veylSideNavigationControllerOf(page()), &home->sideNavigationController());
    EXPECT_EQ(veylHomeLayoutControllerOf(page()), nullptr);
    EXPECT_EQ(home->menuController().storageKey(), QStringLiteral("veylMenu.betrieb.u1"));
    EXPECT_EQ(home->menuController().roles(), QSet<QString>{QStringLiteral("driver")});

    home->sideNavigationController().toggle();
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::docked);
    home.reset();

    open(specOf(kFour, true), kLarge);
    EXPECT_EQ(home->sideLayout(), VeylSideLayout::docked);
    ASSERT_NE(home->homeLayoutController(), nullptr);
    EXPECT_EQ(veylHomeLayoutControllerOf(page()), home->homeLayoutController());
}

TEST_F(HomePageTest, the_sign_in_report_waits_for_the_device_unlock)
{
    VeylHomeServices services;
    services.signInReporting = &reporting;
    services.deviceUnlock = &unlock;
    services.markErrorReporterReady = [&] { ++markedReady; };
    open(specOf(kFour), kLarge, services);
    EXPECT_EQ(markedReady, 1);
    ASSERT_EQ(reporting.calls, 1);
    ASSERT_TRUE(reporting.unlocked);
    ASSERT_TRUE(reporting.trigger);
    EXPECT_FALSE(reporting.unlocked());
    QSignalSpy forwarded(reporting.trigger.data(), &VeylNotifier::changed);
    unlock.set(false);
    EXPECT_EQ(forwarded.count(), 1);
    EXPECT_TRUE(reporting.unlocked());

    // The page's end ends the forwarding.
    home.reset();
    EXPECT_TRUE(reporting.trigger.isNull());

    // Without a device unlock the answer is yes at once.
    reporting.unlocked = {};
    VeylHomeServices plain;
    plain.signInReporting = &reporting;
    open(specOf(kFour), kLarge, plain);
    ASSERT_TRUE(reporting.unlocked);
    EXPECT_TRUE(reporting.unlocked());
}

namespace {

// Device preferences that can be read but not written.
class ReadOnlyPreferences : public prefs::MemoryPreferences {
public:
    void setText(const QString&, const QString&) override { throw std::runtime_error("nur lesbar"); }
};

} // namespace

TEST_F(HomePageTest, failed_menu_writes_reach_the_error_reporter_and_the_switch_still_happens)
{
    ReadOnlyPreferences readOnly;
    QStringList reported;
    VeylHomeServices services;
    services.errorReporter = [&](const QString& context, std::exception_ptr) { reported.append(context); };
    {
        HomePage page(specOf(kFour), account, readOnly, services);
        page.resize(kLarge);
        page.show();
        page.selectId(QStringLiteral("chat"));
        EXPECT_EQ(page.currentDestinationId(), QStringLiteral("chat"));
        EXPECT_EQ(reported.size(), 1);
        // The side navigation keeps the new choice for this run.
        page.sideNavigationController().toggle();
        EXPECT_EQ(page.sideLayout(), VeylSideLayout::hidden);
    }
}

TEST_F(HomePageTest, its_services_reach_the_pages_below_the_frame)
{
    QStringList reported;
    VeylHomeServices services;
    services.startCardReaders.signedIn = [] { return true; };
    services.errorReporter = [&](const QString& where, std::exception_ptr) { reported.append(where); };
    open(specOf(kFour), kLarge, services);
    // What the start cards read, the preferences for the welcome switch and
    // the error reporter come from the home page, not from the process.
    EXPECT_TRUE(start_cards::startCardReadersOf(page()).isSignedIn());
    ASSERT_NE(scope(), nullptr);
    EXPECT_EQ(scope()->data().preferences, &preferences);
    const VeylFailureReporter reporter = veylErrorReporterOf(page());
    ASSERT_TRUE(reporter);
    reporter(QStringLiteral("Probe"), nullptr);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Probe")});
}

TEST_F(HomePageTest, work_started_without_waiting_reports_its_failure)
{
    QStringList reported;
    VeylHomeServices services;
    push.failStart = true;
    services.push = &push;
    services.errorReporter = [&](const QString& where, std::exception_ptr) { reported.append(where); };
    open(specOf(kFour), kLarge, services);
    EXPECT_EQ(push.starts, 1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Mitteilungen starten")});
}
