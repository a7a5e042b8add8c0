#include "home/dashboard/dashboard_page.h"

#include "dashboard_test_support.h"
#include "start_card_fakes.h"

#include "home/dashboard/dashboard_rules.h"
#include "home/dashboard/dashboard_widgets.h"
#include "home/start_cards/start_cards.h"

#include "components/veyl_widgets.h"
#include "theme/veyl_theme_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl {
namespace {

using dashboard::DashboardTile;
using testing::DashboardHarness;
using testing::homeCard;
using testing::testSpec;

// The child with this name that the page currently shows.
template <typename T = QWidget>
T* shown(const QWidget* page, const QString& name)
{
    for (T* child : page->findChildren<T*>(name))
        if (child->isVisibleTo(page))
            return child;
    return nullptr;
}

QList<DashboardTile*> tilesOf(const QWidget* grid)
{
    QList<DashboardTile*> tiles;
    if (grid)
        for (DashboardTile* tile : grid->findChildren<DashboardTile*>())
            if (tile->isVisibleTo(grid))
                tiles.append(tile);
    return tiles;
}

QStringList idsOf(const QWidget* grid)
{
    QStringList ids;
    for (const DashboardTile* tile : tilesOf(grid))
        ids.append(tile->destinationId());
    return ids;
}

int distinctColumns(const QList<QWidget*>& widgets)
{
    QSet<int> lefts;
    for (const QWidget* widget : widgets)
        lefts.insert(widget->x());
    return int(lefts.size());
}

int tileColumns(const QWidget* grid)
{
    QList<QWidget*> widgets;
    for (DashboardTile* tile : tilesOf(grid))
        widgets.append(tile);
    return distinctColumns(widgets);
}

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    DashboardHarness::settle();
}

class DashboardPageTest : public ::testing::Test {
protected:
    void SetUp() override { DashboardPage::resetWelcomeCheck(); }
    void TearDown() override { DashboardPage::resetWelcomeCheck(); }
};

// --- Rules ------------------------------------------------------------------

TEST(DashboardRulesTest, tile_grid_columns_and_widths)
{
    struct Case {
        const char* name;
        int width;
        int columns;
    };
    const Case cases[] = {
        {"nothing", 0, 3},   {"narrow", 300, 3},   {"five_hundred", 500, 3},  {"four_fit", 520, 4},
        {"eight_fit", 1040, 8}, {"twelve_hundred_clamped", 1200, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dashboard::rasterSpalten(c.width), c.columns) << c.name;
    EXPECT_EQ(dashboard::kachelBreite(500, 3), 160);
    EXPECT_EQ(dashboard::kachelBreite(1200, 8), 141);
}

TEST(DashboardRulesTest, board_columns_and_small_tiles_per_row)
{
    struct Case {
        const char* name;
        int width;
        std::optional<int> maximum;
        int columns;
    };
    const Case cases[] = {
        {"below_680", 679, std::nullopt, 1},   {"from_680", 680, std::nullopt, 2},
        {"from_1080", 1080, std::nullopt, 3},  {"from_1560", 1560, std::nullopt, 4},
        {"wide_but_limited", 1600, 1, 1},      {"limit_above_rule", 700, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dashboard::boardSpalten(c.width, c.maximum), c.columns) << c.name;

    EXPECT_EQ(dashboard::kachelnJeZeile(100), 2);
    EXPECT_EQ(dashboard::kachelnJeZeile(564), 3);
    EXPECT_EQ(dashboard::kachelnJeZeile(2000), 8);
    EXPECT_EQ(dashboard::boardKachelBreite(564, 3), 180);
}

TEST(DashboardRulesTest, board_groups_are_runs_of_one_size)
{
    using dashboard::BoardPair;
    const auto pair = [](VeylHomeCardSize size, const char* id) { return BoardPair{size, homeCard(id)}; };
    const QList<dashboard::BoardGroup> groups =
        dashboard::boardGroups({pair(VeylHomeCardSize::small, "a"), pair(VeylHomeCardSize::small, "b"),
                                pair(VeylHomeCardSize::large, "c"), pair(VeylHomeCardSize::small, "d")});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].size, VeylHomeCardSize::small);
    EXPECT_EQ(groups[0].cards.size(), 2);
    EXPECT_EQ(groups[1].size, VeylHomeCardSize::large);
    EXPECT_EQ(groups[1].cards.size(), 1);
    EXPECT_EQ(groups[2].cards.first().id, QStringLiteral("d"));
    EXPECT_TRUE(dashboard::boardGroups({}).isEmpty());
}

TEST(DashboardRulesTest, sets_of_tiles_rows_and_cards)
{
    auto spec = testSpec({homeCard("calendar"), homeCard("team", {QStringLiteral("teamLead")})});
    VeylMenuState state;
    state.dashboard = {QStringLiteral("dashboard"), QStringLiteral("trainList"), QStringLiteral("teamLeadArea"),
                       QStringLiteral("gone"), QStringLiteral("brakeCalc")};
    state.recents = {QStringLiteral("stations"), QStringLiteral("dashboard"), QStringLiteral("teamLeadArea"),
                     QStringLiteral("contacts"), QStringLiteral("forms"), QStringLiteral("logbook")};
    state.favorites = {QStringLiteral("myVehicle"), QStringLiteral("roster"), QStringLiteral("loadCalc")};
    state.hidden = {QStringLiteral("loadCalc"), QStringLiteral("dashboard")};
    state.useCounts.insert(QStringLiteral("forms"), 5);
    state.useCounts.insert(QStringLiteral("stations"), 3);
    state.useCounts.insert(QStringLiteral("contacts"), 2);
    state.useCounts.insert(QStringLiteral("logbook"), 1);
    state.hiddenHomeRows = {QStringLiteral("recent")};
    const VeylMenu menu(spec->menuEntries(), spec->menuFolders(), state);
    const QSet<QString> driver{QStringLiteral("driver")};

    const dashboard::DashboardSets sets = dashboard::dashboardSets(menu, driver, spec.get(), nullptr);
    EXPECT_EQ(sets.pinned, QStringList({"trainList", "brakeCalc"}));
    // Bottom bar first, then recents, then favourites; hidden ones only when always visible.
    EXPECT_EQ(sets.suggestions,
              QStringList({"roster", "chat", "stations", "contacts", "forms", "logbook", "myVehicle"}));
    EXPECT_EQ(sets.frequent, QStringList({"forms", "stations", "contacts"}));
    EXPECT_EQ(sets.recent, QStringList({"stations", "contacts", "forms"}));
    EXPECT_TRUE(sets.showFrequent);
    EXPECT_FALSE(sets.showRecent);
    ASSERT_EQ(sets.cards.size(), 1);
    EXPECT_EQ(sets.cards.first().id, QStringLiteral("calendar"));
    ASSERT_EQ(sets.board.size(), 1);
    EXPECT_EQ(sets.board.first().size, VeylHomeCardSize::large);
    EXPECT_FALSE(sets.wide);

    const dashboard::DashboardSets lead =
        dashboard::dashboardSets(menu, {QStringLiteral("teamLead")}, spec.get(), nullptr);
    EXPECT_EQ(lead.pinned, QStringList({"trainList", "teamLeadArea", "brakeCalc"}));
    EXPECT_EQ(lead.cards.size(), 2);
    EXPECT_TRUE(lead.wide);

    // Outside a shell scope: no bottom bar source and no cards.
    const dashboard::DashboardSets outside = dashboard::dashboardSets(menu, driver, nullptr, nullptr);
    EXPECT_EQ(outside.suggestions.first(), QStringLiteral("stations"));
    EXPECT_TRUE(outside.cards.isEmpty());
    EXPECT_TRUE(outside.board.isEmpty());
}

TEST(DashboardRulesTest, board_follows_the_layout_controller)
{
    auto spec = testSpec({homeCard("a"), homeCard("b"), homeCard("c")});
    prefs::MemoryPreferences preferences;
    VeylHomeLayoutController layout(spec->homeCards, QStringLiteral("k"), preferences);
    layout.load();
    layout.setVisible(QStringLiteral("b"), false);
    layout.setSize(QStringLiteral("c"), VeylHomeCardSize::small);
    layout.move(2, 0, {});
    const VeylMenu menu(spec->menuEntries(), spec->menuFolders(), {});
    const dashboard::DashboardSets sets = dashboard::dashboardSets(menu, {}, spec.get(), &layout);
    ASSERT_EQ(sets.board.size(), 2);
    EXPECT_EQ(sets.board[0].card.id, QStringLiteral("c"));
    EXPECT_EQ(sets.board[0].size, VeylHomeCardSize::small);
    EXPECT_EQ(sets.board[1].card.id, QStringLiteral("a"));
    EXPECT_TRUE(sets.wide);
}

// --- Page -------------------------------------------------------------------

TEST_F(DashboardPageTest, greets_by_the_trimmed_name_or_without_one)
{
    DashboardHarness::Options named;
    named.displayName = QStringLiteral("  Anna Berg ");
    DashboardHarness harness(testSpec(), named);
    harness.show(800);
    auto* greeting = shown<dashboard::FitLabel>(harness.page, QStringLiteral("dashboardGreeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), QStringLiteral("Hallo, Anna Berg!"));
    EXPECT_EQ(shown<QLabel>(harness.page, QStringLiteral("dashboardSubtitle"))->text(),
              QStringLiteral("Hier ist dein persönliches Cockpit."));

    DashboardHarness::Options blank;
    blank.displayName = QStringLiteral("   ");
    DashboardHarness unnamed(testSpec(), blank);
    unnamed.show(800);
    EXPECT_EQ(shown<dashboard::FitLabel>(unnamed.page, QStringLiteral("dashboardGreeting"))->text(),
              QStringLiteral("Hallo!"));
}

TEST_F(DashboardPageTest, tile_columns_follow_the_available_width)
{
    // Two cards make the page wide enough for eight columns.
    DashboardHarness harness(testSpec({homeCard("a"), homeCard("b")}));
    for (const char* id : {"trainList", "brakeCalc", "loadCalc", "stations", "contacts", "myVehicle", "logbook",
                           "forms", "roster", "chat"})
        harness.menu->toggleDashboard(QString::fromLatin1(id));
    for (const char* id : {"forms", "stations", "contacts", "forms"})
        harness.menu->recordUse(QString::fromLatin1(id));

    struct Case {
        const char* name;
        int pageWidth;
        int columns;
    };
    const Case cases[] = {{"narrow_page", 540, 3}, {"wide_page", 1400, 8}};
    for (const Case& c : cases) {
        harness.show(c.pageWidth);
        QWidget* pinned = shown(harness.page, QStringLiteral("dashboardPinned"));
        ASSERT_NE(pinned, nullptr) << c.name;
        EXPECT_EQ(tileColumns(pinned), dashboard::rasterSpalten(pinned->width())) << c.name;
        EXPECT_EQ(tileColumns(pinned), c.columns) << c.name;
        const QList<DashboardTile*> tiles = tilesOf(pinned);
        EXPECT_EQ(tiles.first()->width(), dashboard::kachelBreite(pinned->width(), c.columns)) << c.name;
        EXPECT_EQ(tiles.first()->height(), 92) << c.name;
        // A usage row always has three columns.
        QWidget* frequent = shown(harness.page, QStringLiteral("dashboardFrequentRow"));
        ASSERT_NE(frequent, nullptr) << c.name;
        EXPECT_EQ(tileColumns(frequent), 3) << c.name;
    }
}

TEST_F(DashboardPageTest, board_groups_sizes_and_column_breakpoints)
{
    DashboardHarness harness(testSpec({homeCard("a"), homeCard("b"), homeCard("c"), homeCard("d"), homeCard("e")}));
    harness.layout->setSize(QStringLiteral("a"), VeylHomeCardSize::small);
    harness.layout->setSize(QStringLiteral("b"), VeylHomeCardSize::small);
    harness.layout->setSize(QStringLiteral("d"), VeylHomeCardSize::small);
    harness.layout->setSize(QStringLiteral("e"), VeylHomeCardSize::small);
    harness.show(1200);
    QWidget* groups = shown(harness.page, QStringLiteral("homeBoard.groups"));
    ASSERT_NE(groups, nullptr);
    QStringList kinds;
    for (QWidget* child : groups->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(groups))
            kinds.append(child->objectName());
    EXPECT_EQ(kinds, QStringList({"homeBoard.tiles", "homeBoard.block", "homeBoard.tiles"}));
    QWidget* tile = shown(harness.page, QStringLiteral("homeTile.a"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->height(), 112);
    ASSERT_NE(shown(harness.page, QStringLiteral("small.a")), nullptr);
    ASSERT_NE(shown(harness.page, QStringLiteral("large.c")), nullptr);

    // All large: the block's columns follow the board's width.
    for (const char* id : {"a", "b", "d", "e"})
        harness.layout->setSize(QString::fromLatin1(id), VeylHomeCardSize::large);
    struct Case {
        const char* name;
        int pageWidth;
    };
    const Case cases[] = {{"one", 600}, {"two", 900}, {"three", 1300}, {"four", 1800}};
    for (const Case& c : cases) {
        harness.show(c.pageWidth);
        QWidget* block = shown(harness.page, QStringLiteral("homeBoard.block"));
        ASSERT_NE(block, nullptr) << c.name;
        QList<QWidget*> cards;
        for (const char* id : {"a", "b", "c", "d", "e"})
            cards.append(shown(harness.page, QStringLiteral("homeCard.") + QString::fromLatin1(id)));
        ASSERT_FALSE(cards.contains(nullptr)) << c.name;
        EXPECT_EQ(distinctColumns(cards), dashboard::boardSpalten(block->width(), std::nullopt)) << c.name;
        // Card i goes to column i mod n.
        const int n = distinctColumns(cards);
        EXPECT_EQ(cards[n % 5]->x(), cards[0]->x()) << c.name;
    }
}

TEST_F(DashboardPageTest, one_card_keeps_the_page_narrow_with_one_board_column)
{
    DashboardHarness harness(testSpec({homeCard("calendar")}));
    harness.show(1800);
    QWidget* column = harness.page->findChild<QWidget*>(QStringLiteral("dashboardColumn"));
    EXPECT_LE(column->width(), 720);
    QWidget* card = shown(harness.page, QStringLiteral("homeCard.calendar"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), shown(harness.page, QStringLiteral("homeBoard.block"))->width());

    DashboardHarness wide(testSpec({homeCard("a"), homeCard("b")}));
    wide.show(1800);
    EXPECT_GT(wide.page->findChild<QWidget*>(QStringLiteral("dashboardColumn"))->width(), 720);
}

TEST_F(DashboardPageTest, without_layout_controller_every_card_is_large_and_not_customisable)
{
    DashboardHarness::Options options;
    options.layoutController = false;
    DashboardHarness harness(testSpec({homeCard("a", {}, VeylHomeCardSize::small), homeCard("b")}), options);
    harness.show(1000);
    EXPECT_NE(shown(harness.page, QStringLiteral("homeCard.a")), nullptr);
    EXPECT_NE(shown(harness.page, QStringLiteral("homeCard.b")), nullptr);
    EXPECT_EQ(shown(harness.page, QStringLiteral("homeTile.a")), nullptr);
    EXPECT_EQ(shown(harness.page, QStringLiteral("homeBoard.customize")), nullptr);

    DashboardHarness withLayout(testSpec({homeCard("a"), homeCard("b")}));
    withLayout.show(1000);
    EXPECT_NE(shown(withLayout.page, QStringLiteral("homeBoard.customize")), nullptr);
    withLayout.layout->setVisible(QStringLiteral("a"), false);
    withLayout.layout->setVisible(QStringLiteral("b"), false);
    DashboardHarness::settle();
    EXPECT_NE(shown(withLayout.page, QStringLiteral("homeBoard.allHidden")), nullptr);
    EXPECT_NE(shown(withLayout.page, QStringLiteral("homeBoard.allHiddenCustomize")), nullptr);
}

TEST_F(DashboardPageTest, board_cards_keep_their_widgets_across_rebuilds)
{
    DashboardHarness harness(testSpec({homeCard("a"), homeCard("b")}));
    harness.show(1000);
    QPointer<QWidget> card = shown(harness.page, QStringLiteral("large.a"));
    ASSERT_NE(card, nullptr);
    harness.menu->toggleDashboard(QStringLiteral("forms"));
    harness.page->setEditing(true);
    harness.page->setEditing(false);
    DashboardHarness::settle();
    EXPECT_EQ(shown(harness.page, QStringLiteral("large.a")), card.data());
}

TEST_F(DashboardPageTest, editing_mode_pins_and_unpins_tiles)
{
    DashboardHarness harness(testSpec());
    harness.menu->toggleDashboard(QStringLiteral("trainList"));
    harness.menu->recordUse(QStringLiteral("forms"));
    harness.show(900);
    EXPECT_NE(shown(harness.page, QStringLiteral("dashboardFrequentRow")), nullptr);
    EXPECT_NE(shown(harness.page, QStringLiteral("dashboardRecentRow")), nullptr);
    // With pinned tiles the suggestions wait for the editing mode.
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardSuggestions")), nullptr);

    auto* edit = shown<VeylIconButton>(harness.page, QStringLiteral("dashboardEditButton"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Kacheln bearbeiten"));
    click(edit);
    EXPECT_TRUE(harness.page->isEditing());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Fertig"));
    EXPECT_EQ(edit->iconName(), QStringLiteral("check"));
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardFrequentRow")), nullptr);
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardRecentRow")), nullptr);

    QWidget* pinned = shown(harness.page, QStringLiteral("dashboardPinned"));
    QWidget* suggestions = shown(harness.page, QStringLiteral("dashboardSuggestions"));
    ASSERT_NE(suggestions, nullptr);
    EXPECT_EQ(shown<QLabel>(harness.page, QStringLiteral("dashboardSuggestedHeading"))->text(),
              QStringLiteral("Vorschläge"));
    // 16 pixels below the pinned tiles, then the heading and 8 pixels.
    QWidget* heading = shown(harness.page, QStringLiteral("dashboardSuggestedHeading"));
    EXPECT_EQ(heading->y() - (pinned->y() + pinned->height()), 16);
    EXPECT_EQ(suggestions->y() - (heading->y() + heading->height()), 8);

    const auto badgeOf = [](QWidget* tile) { return tile->findChild<QWidget*>(QStringLiteral("dashboardBadge")); };
    ASSERT_EQ(idsOf(pinned), QStringList({"trainList"}));
    EXPECT_EQ(badgeOf(tilesOf(pinned).first())->accessibleName(), QStringLiteral("Entfernen"));
    DashboardTile* roster = tilesOf(suggestions).first();
    EXPECT_EQ(roster->destinationId(), QStringLiteral("roster"));
    EXPECT_EQ(badgeOf(roster)->accessibleName(), QStringLiteral("Aufnehmen"));

    click(roster);
    EXPECT_EQ(harness.menu->menu().state().dashboard, QStringList({"trainList", "roster"}));
    EXPECT_TRUE(harness.selected.isEmpty());
    pinned = shown(harness.page, QStringLiteral("dashboardPinned"));
    EXPECT_EQ(idsOf(pinned), QStringList({"trainList", "roster"}));
    EXPECT_FALSE(idsOf(shown(harness.page, QStringLiteral("dashboardSuggestions"))).contains("roster"));

    click(tilesOf(pinned).first());
    EXPECT_EQ(harness.menu->menu().state().dashboard, QStringList({"roster"}));

    click(shown(harness.page, QStringLiteral("dashboardEditButton")));
    EXPECT_FALSE(harness.page->isEditing());
    EXPECT_EQ(badgeOf(tilesOf(shown(harness.page, QStringLiteral("dashboardPinned"))).first()), nullptr);
}

TEST_F(DashboardPageTest, a_tap_outside_editing_opens_the_destination)
{
    DashboardHarness harness(testSpec());
    harness.menu->toggleDashboard(QStringLiteral("brakeCalc"));
    harness.show(800);
    DashboardTile* tile = tilesOf(shown(harness.page, QStringLiteral("dashboardPinned"))).first();
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Bremsberechnung"));
    EXPECT_EQ(tile->iconName(), QStringLiteral("calculate"));
    click(tile);
    EXPECT_EQ(harness.selected, QStringList({"brakeCalc"}));
    EXPECT_EQ(harness.menu->menu().state().dashboard, QStringList({"brakeCalc"}));
}

TEST_F(DashboardPageTest, the_start_page_itself_is_never_a_tile)
{
    DashboardHarness harness(testSpec());
    harness.menu->toggleDashboard(QStringLiteral("dashboard"));
    harness.menu->recordUse(QStringLiteral("dashboard"));
    harness.show(800);
    harness.page->setEditing(true);
    for (DashboardTile* tile : harness.page->findChildren<DashboardTile*>()) {
        if (tile->isVisibleTo(harness.page)) {
            EXPECT_NE(tile->destinationId(), QStringLiteral("dashboard"));
        }
    }
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardPinned")), nullptr);
}

TEST_F(DashboardPageTest, switching_the_frequent_row_off_keeps_its_chip)
{
    DashboardHarness harness(testSpec());
    harness.menu->recordUse(QStringLiteral("forms"));
    harness.show(800);
    ASSERT_NE(shown(harness.page, QStringLiteral("dashboardFrequentRow")), nullptr);
    auto* chip = shown<dashboard::RowSwitch>(harness.page, QStringLiteral("dashboardFrequentChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->isOn());
    EXPECT_EQ(chip->accessibleName(), QStringLiteral("Häufig"));
    click(chip);
    EXPECT_EQ(harness.menu->menu().state().hiddenHomeRows, QStringList({"frequent"}));
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardFrequentRow")), nullptr);
    EXPECT_NE(shown(harness.page, QStringLiteral("dashboardRecentRow")), nullptr);
    chip = shown<dashboard::RowSwitch>(harness.page, QStringLiteral("dashboardFrequentChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->isOn());
    click(chip);
    EXPECT_TRUE(harness.menu->menu().state().hiddenHomeRows.isEmpty());
    EXPECT_NE(shown(harness.page, QStringLiteral("dashboardFrequentRow")), nullptr);
}

QDialog* welcomeDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("homeWelcomeDialog") && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

TEST_F(DashboardPageTest, welcome_dialog_greets_once_per_process)
{
    DashboardHarness::Options options;
    options.welcomeOff = false;
    {
        DashboardHarness harness(testSpec(), options);
        harness.show(800);
        ASSERT_TRUE(testing::waitUntil([] { return welcomeDialog() != nullptr; }));
        QDialog* dialog = welcomeDialog();
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("homeWelcomeTitle"))->text(), QStringLiteral("Willkommen!"));
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("homeWelcomeDontShow"));
        EXPECT_EQ(box->text(), QStringLiteral("Nicht mehr anzeigen"));
        EXPECT_FALSE(box->isChecked());
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("homeWelcomeConfirm"));
        EXPECT_EQ(confirm->text(), QStringLiteral("Verstanden"));
        click(confirm);
        EXPECT_EQ(welcomeDialog(), nullptr);
        EXPECT_FALSE(harness.preferences.getBool(QString::fromLatin1(DashboardPage::welcomeOffKey)).has_value());
        EXPECT_TRUE(DashboardPage::welcomeCheckDone());

        // A new visit of the page in the same process does not greet again.
        DashboardHarness again(testSpec(), options);
        again.show(800);
        EXPECT_EQ(welcomeDialog(), nullptr);
    }

    // A new process: ticking the box keeps the dialog away for good.
    DashboardPage::resetWelcomeCheck();
    {
        DashboardHarness harness(testSpec(), options);
        harness.show(800);
        ASSERT_TRUE(testing::waitUntil([] { return welcomeDialog() != nullptr; }));
        welcomeDialog()->findChild<QCheckBox*>(QStringLiteral("homeWelcomeDontShow"))->setChecked(true);
        click(welcomeDialog()->findChild<QPushButton*>(QStringLiteral("homeWelcomeConfirm")));
        EXPECT_EQ(harness.preferences.getBool(QString::fromLatin1(DashboardPage::welcomeOffKey)), true);
    }
    DashboardPage::resetWelcomeCheck();
    {
        options.welcomeOff = true;
        DashboardHarness harness(testSpec(), options);
        harness.show(800);
        EXPECT_TRUE(DashboardPage::welcomeCheckDone());
        DashboardHarness::settle();
        EXPECT_EQ(welcomeDialog(), nullptr);
    }
}

// A gate in front of the home page (the privacy notice) keeps it hidden: the
// welcome waits until the page is shown.
TEST_F(DashboardPageTest, welcome_waits_while_the_page_is_hidden)
{
    DashboardHarness::Options options;
    options.welcomeOff = false;
    DashboardHarness harness(testSpec(), options);
    DashboardHarness::settle();
    EXPECT_TRUE(DashboardPage::welcomeCheckDone());
    EXPECT_EQ(welcomeDialog(), nullptr);

    harness.show(800);
    ASSERT_TRUE(testing::waitUntil([] { return welcomeDialog() != nullptr; }));
    click(welcomeDialog()->findChild<QPushButton*>(QStringLiteral("homeWelcomeConfirm")));
}

TEST_F(DashboardPageTest, welcome_check_waits_while_tiles_are_pinned)
{
    DashboardHarness::Options options;
    options.welcomeOff = false;
    options.pinned = {QStringLiteral("forms")};
    DashboardHarness harness(testSpec(), options);
    harness.show(800);
    EXPECT_FALSE(DashboardPage::welcomeCheckDone());
    harness.page->setEditing(true);
    harness.menu->toggleDashboard(QStringLiteral("forms"));
    DashboardHarness::settle();
    EXPECT_FALSE(DashboardPage::welcomeCheckDone());
    harness.page->setEditing(false);
    EXPECT_TRUE(DashboardPage::welcomeCheckDone());
    ASSERT_TRUE(testing::waitUntil([] { return welcomeDialog() != nullptr; }));
    welcomeDialog()->reject();
}

TEST_F(DashboardPageTest, outside_a_shell_scope_only_greeting_and_quick_access)
{
    DashboardHarness::Options options;
    options.scope = false;
    auto spec = testSpec({homeCard("calendar")});
    spec->homeNotices = {{QStringLiteral("notice"), [](QWidget* parent) {
                              auto* label = new QLabel(QStringLiteral("Hinweis"), parent);
                              label->setObjectName(QStringLiteral("testNotice"));
                              return label;
                          }}};
    DashboardHarness harness(spec, options);
    harness.show(800);
    EXPECT_EQ(shown<dashboard::FitLabel>(harness.page, QStringLiteral("dashboardGreeting"))->text(),
              QStringLiteral("Hallo!"));
    EXPECT_NE(shown(harness.page, QStringLiteral("dashboardQuickAccess")), nullptr);
    EXPECT_EQ(shown(harness.page, QStringLiteral("homeBoard")), nullptr);
    EXPECT_EQ(harness.page->findChild<QWidget*>(QStringLiteral("testNotice")), nullptr);
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardStartCards")), nullptr);

    // With a scope the same specification shows its notice and board.
    DashboardHarness inside(spec);
    inside.show(800);
    EXPECT_NE(shown(inside.page, QStringLiteral("testNotice")), nullptr);
    EXPECT_NE(shown(inside.page, QStringLiteral("homeBoard")), nullptr);
}

TEST_F(DashboardPageTest, tiles_outside_a_scope_are_empty)
{
    DashboardTile tile(QStringLiteral("roster"), false, true, nullptr, nullptr);
    EXPECT_TRUE(tile.isEmptyTile());
    EXPECT_FALSE(tile.isEnabled());
    EXPECT_TRUE(tile.text().isEmpty());
}

TEST_F(DashboardPageTest, start_cards_show_only_outside_editing_and_only_with_content)
{
    auto spec = testSpec();
    spec->startCards = {
        {QStringLiteral("empty"), [](QWidget* parent) {
             auto* card = new QLabel(QStringLiteral("leer"), parent);
             card->setObjectName(QStringLiteral("emptyCard"));
             card->hide();
             return card;
         }},
        {QStringLiteral("nothing"), [](QWidget*) -> QWidget* { return nullptr; }},
        {QStringLiteral("full"), [](QWidget* parent) {
             auto* card = new QLabel(QStringLiteral("voll"), parent);
             card->setObjectName(QStringLiteral("fullCard"));
             return card;
         }},
    };
    DashboardHarness harness(spec);
    harness.show(800);
    QPointer<QWidget> full = shown(harness.page, QStringLiteral("fullCard"));
    ASSERT_NE(full, nullptr);
    QWidget* host = shown(harness.page, QStringLiteral("dashboardStartCards"));
    ASSERT_NE(host, nullptr);
    // 24 pixels before the shown card; the hidden one leaves no gap.
    EXPECT_EQ(full->y(), 24);

    harness.page->setEditing(true);
    DashboardHarness::settle();
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardStartCards")), nullptr);
    harness.page->setEditing(false);
    DashboardHarness::settle();
    // The same card comes back: a rebuild keeps the cards' state.
    EXPECT_EQ(shown(harness.page, QStringLiteral("fullCard")), full.data());

    full->hide();
    DashboardHarness::settle();
    EXPECT_EQ(shown(harness.page, QStringLiteral("dashboardStartCards")), nullptr);
}

// --- Pictures ---------------------------------------------------------------

// A board card that looks like one, for the pictures.
VeylHomeCard pictureCard(const char* id, const char* title, const char* text)
{
    VeylHomeCard card = homeCard(id);
    const QString heading = QString::fromUtf8(title);
    const QString body = QString::fromUtf8(text);
    const auto build = [heading, body](QWidget* parent) -> QWidget* {
        QFrame* frame = VeylStyle::card(parent);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(16, 14, 16, 14);
        column->addWidget(VeylStyle::label(heading, "titleSmall"));
        auto* text = VeylStyle::label(body, "bodyMedium");
        text->setWordWrap(true);
        column->addWidget(text);
        return frame;
    };
    card.cardBuilder = build;
    card.tileBuilder = build;
    return card;
}

// Start card data around today, for the pictures.
testing::FakeSources pictureSources()
{
    testing::FakeSources sources;
    const QDate today = QDate::currentDate();
    const auto shift = [](QDate day, int from, int to, const char* place) {
        start_cards::readers::RosterShift s;
        s.scheduleStartTime = DateTime::local(day.year(), day.month(), day.day(), from);
        s.scheduleEndTime = DateTime::local(day.year(), day.month(), day.day(), to);
        s.locationName = QString::fromUtf8(place);
        return s;
    };
    sources.roster->days.insert(today, {roster::RosterDayStatus::none, {shift(today, 6, 14, "Nürnberg Rbf")}});
    sources.roster->days.insert(today.addDays(2),
                                {roster::RosterDayStatus::none, {shift(today.addDays(2), 22, 6, "Seelze")}});
    return sources;
}

void renderDashboard(VeylThemeMode mode, const QString& file)
{
    VeylThemeConfig config;
    config.themeMode = mode;
    VeylThemeController controller(config);
    controller.apply();
    testing::FakeSources sources = pictureSources();
    auto spec = testSpec({pictureCard("calendar", "Kalender", "Heute keine Termine. Morgen 09:00 Unterweisung."),
                          pictureCard("shifts", "Schichttausch", "2 offene Angebote")});
    spec->startCards = {{QStringLiteral("meinDienst"), start_cards::meinDienstStartKarte},
                        {QStringLiteral("meinMonat"), start_cards::meinMonatStartKarte},
                        {QStringLiteral("chat"), start_cards::chatStartKarte},
                        {QStringLiteral("wagenlisten"), start_cards::wagenlistenStartKarte},
                        {QStringLiteral("meinFahrzeug"), start_cards::meinFahrzeugStartKarte}};
    DashboardHarness::Options options;
    options.startCardReaders = sources.readers();
    DashboardHarness harness(spec, options);
    harness.layout->setSize(QStringLiteral("shifts"), VeylHomeCardSize::small);
    for (const char* id : {"trainList", "wagonListPro", "brakeCalc", "stations", "myVehicle"})
        harness.menu->toggleDashboard(QString::fromLatin1(id));
    for (const char* id : {"forms", "stations", "roster", "forms", "chat"})
        harness.menu->recordUse(QString::fromLatin1(id));
    harness.show(1280, 1300);
    sources.chats->controller.add(
        {VeylRecord{QStringLiteral("c1"),
                    {{QStringLiteral("isGroup"), true},
                     {QStringLiteral("groupName"), "Schicht Nord"},
                     {QStringLiteral("lastMessageTime"), DateTime::now().subtract(std::chrono::minutes(20))},
                     {QStringLiteral("lastSenderId"), "u2"}}}});
    sources.wagonLists->controller.add(
        {start_cards::readers::SavedWagonList{QStringLiteral("l1"), DateTime::now().subtract(std::chrono::hours(26)),
                                      VeylMap{{QStringLiteral("zugnummer"), "47110"},
                                              {QStringLiteral("von"), "Nürnberg Rbf"},
                                              {QStringLiteral("nach"), "München Nord"}},
                                      23}});
    sources.vehicles->controller.add({VeylRecord{QStringLiteral("v1"),
                                                 {{QStringLiteral("make"), "VW"},
                                                  {QStringLiteral("model"), "Caddy"},
                                                  {QStringLiteral("licensePlate"), "N-KA 123"},
                                                  {QStringLiteral("currentMileage"), 123456}}}});
    DashboardHarness::settle();
    const QImage image = harness.host->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + file));
    harness.page->setEditing(true);
    DashboardHarness::settle();
    EXPECT_TRUE(harness.host->grab().toImage().save(folder + QStringLiteral("/editing_") + file));
    harness.host->resize(560, 1300);
    harness.page->setEditing(false);
    DashboardHarness::settle();
    EXPECT_TRUE(harness.host->grab().toImage().save(folder + QStringLiteral("/narrow_") + file));
    qApp->setStyleSheet(QString());
}

TEST_F(DashboardPageTest, renders_in_light_and_dark)
{
    renderDashboard(VeylThemeMode::light, QStringLiteral("dashboard_light.png"));
    renderDashboard(VeylThemeMode::dark, QStringLiteral("dashboard_dark.png"));
}

} // namespace
} // namespace veyl
