#include "home/drawer/veyl_drawer.h"

#include "drawer_test_support.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "components/veyl_overlays.h"
#include "components/veyl_search_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace veyl::home {
namespace {

using namespace testing;
using veyl::testing::waitUntil;

// The destination rows of the folder sections that a user can see now, in
// screen order.
QStringList visibleFolderRows(const VeylDrawer& drawer)
{
    QList<QWidget*> rows;
    for (QWidget* w : drawer.findChildren<QWidget*>()) {
        if (!w->objectName().startsWith(QLatin1String("drawerRow.")) || !w->isVisibleTo(&drawer))
            continue;
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            if (up->objectName().startsWith(QLatin1String("drawerFolder."))) {
                rows.append(w);
                break;
            }
        }
    }
    std::sort(rows.begin(), rows.end(), [&drawer](QWidget* a, QWidget* b) {
        return a->mapTo(&drawer, QPoint()).y() < b->mapTo(&drawer, QPoint()).y();
    });
    QStringList ids;
    for (QWidget* row : rows)
        ids.append(row->objectName().mid(QStringLiteral("drawerRow.").size()));
    return ids;
}

QStringList topSectionRows(const VeylDrawer& drawer)
{
    QStringList ids;
    QWidget* top = child(&drawer, QStringLiteral("drawerTopSection"));
    if (!top)
        return ids;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("drawerRow.")))
            ids.append(w->objectName().mid(QStringLiteral("drawerRow.").size()));
    }
    return ids;
}

QStringList visibleFolders(const VeylDrawer& drawer)
{
    QStringList ids;
    for (QWidget* w : drawer.findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("drawerFolder.")) && w->isVisibleTo(&drawer))
            ids.append(w->objectName().mid(QStringLiteral("drawerFolder.").size()));
    }
    return ids;
}

bool expanded(const VeylDrawer& drawer, const QString& folderId)
{
    QWidget* section = child(&drawer, QStringLiteral("drawerFolder.") + folderId);
    return section && section->property("veylExpanded").toBool();
}

void search(VeylDrawer& drawer, const QString& text)
{
    auto* field = child<VeylSearchField>(&drawer, QStringLiteral("drawerSearch"));
    ASSERT_NE(field, nullptr);
    field->setText(text);
    ASSERT_TRUE(waitUntil([&] { return drawer.query() == text; }));
}

VeylBottomSheet* actionsSheet()
{
    for (QWidget* w : QApplication::allWidgets()) {
        auto* sheet = qobject_cast<VeylBottomSheet*>(w);
        if (sheet && sheet->objectName() == QLatin1String("drawerActionsSheet") && !sheet->isClosing())
            return sheet;
    }
    return nullptr;
}

struct DrawerTest : ::testing::Test {
    void TearDown() override
    {
        if (VeylBottomSheet* sheet = actionsSheet())
            sheet->done(0);
        QApplication::processEvents();
    }
    DrawerWorld world;
};

struct SearchCase {
    const char* name;
    const char* query;
    QStringList rows;
    QStringList folders;
};

TEST_F(DrawerTest, search_shows_only_matching_rows_in_unfolded_folders)
{
    const SearchCase cases[] = {
        {"label_word", "brems", {QStringLiteral("brake")}, {QStringLiteral("calc")}},
        {"search_tag", "schicht", {QStringLiteral("roster")}, {QStringLiteral("personal")}},
        {"hash_mark_and_capitals_against_sharp_s", "#LADEMASS", {QStringLiteral("gauge")}, {QStringLiteral("calc")}},
        {"umlaut_written_as_plain_vowel", "schaden", {QStringLiteral("damage")}, {QStringLiteral("wagon")}},
        {"nothing_matches", "xyz", {}, {}},
    };
    auto drawer = world.drawer(world.options());
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        search(*drawer, QString::fromUtf8(c.query));
        EXPECT_EQ(visibleFolderRows(*drawer), c.rows);
        EXPECT_EQ(visibleFolders(*drawer), c.folders);
        // A folder with a match is unfolded while searching, even when it was folded before.
        for (const QString& folder : c.folders)
            EXPECT_TRUE(expanded(*drawer, folder)) << folder.toStdString();
    }
    search(*drawer, QString());
    EXPECT_EQ(visibleFolders(*drawer),
              (QStringList{QStringLiteral("wagon"), QStringLiteral("calc"), QStringLiteral("personal"),
                           QStringLiteral("misc")}));
}

TEST_F(DrawerTest, search_keeps_the_top_section_only_for_its_matching_entries)
{
    world.menu->recordUse(QStringLiteral("brake"));
    world.menu->recordUse(QStringLiteral("roster"));
    auto drawer = world.drawer(world.options());
    EXPECT_EQ(topSectionRows(*drawer), (QStringList{QStringLiteral("roster"), QStringLiteral("brake")}));
    search(*drawer, QStringLiteral("brems"));
    EXPECT_EQ(topSectionRows(*drawer), QStringList{QStringLiteral("brake")});
    search(*drawer, QStringLiteral("lademaß"));
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerTopSection")), nullptr);
}

TEST_F(DrawerTest, folder_sections_fold_and_keep_the_choice_while_the_home_page_lives)
{
    auto drawer = world.drawer(world.options());
    // The section of the current destination starts unfolded, the others folded.
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("misc")));
    EXPECT_FALSE(expanded(*drawer, QStringLiteral("calc")));
    EXPECT_FALSE(child(drawer.get(), QStringLiteral("drawerRow.brake"))->isVisibleTo(drawer.get()));

    click(child(drawer.get(), QStringLiteral("drawerFolderHeader.calc")));
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("calc")));
    EXPECT_TRUE(child(drawer.get(), QStringLiteral("drawerRow.brake"))->isVisibleTo(drawer.get()));
    click(child(drawer.get(), QStringLiteral("drawerFolderHeader.misc")));
    EXPECT_FALSE(expanded(*drawer, QStringLiteral("misc")));

    // Closing and reopening the drawer keeps both choices.
    drawer.reset();
    drawer = world.drawer(world.options());
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("calc")));
    EXPECT_FALSE(expanded(*drawer, QStringLiteral("misc")));

    // A search starts sections from their search start value: unfolded.
    EXPECT_FALSE(expanded(*drawer, QStringLiteral("wagon")));
    search(*drawer, QStringLiteral("wagen"));
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("wagon")));
    search(*drawer, QString());
    EXPECT_FALSE(expanded(*drawer, QStringLiteral("wagon")));
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("calc")));

    // When the current destination moves to another folder, that folder starts anew.
    drawer->setCurrentId(QStringLiteral("roster"));
    EXPECT_TRUE(expanded(*drawer, QStringLiteral("personal")));
}

TEST_F(DrawerTest, top_section_shows_recents_in_smart_mode_and_favourites_otherwise)
{
    const VeylLocalizations& texts = veylTexts();
    auto drawer = world.drawer(world.options());
    // Smart mode without recents: no section and no heading.
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerTopSection")), nullptr);

    world.menu->recordUse(QStringLiteral("brake"));
    world.menu->recordUse(QStringLiteral("roster"));
    EXPECT_EQ(topSectionRows(*drawer), (QStringList{QStringLiteral("roster"), QStringLiteral("brake")}));
    EXPECT_EQ(child<QLabel>(drawer.get(), QStringLiteral("drawerTopHeading"))->text(), texts.drawerSmartMenu());

    click(child(child(drawer.get(), QStringLiteral("drawerFolder.wagon")), QStringLiteral("drawerPin.wagonList")));
    EXPECT_EQ(world.menu->menu().state().favorites, QStringList{QStringLiteral("wagonList")});

    auto* smart = child<QAbstractButton>(drawer.get(), QStringLiteral("drawerSmartSwitch"));
    EXPECT_EQ(smart->toolTip(), texts.drawerSmartModeOn());
    click(smart);
    EXPECT_FALSE(world.menu->menu().state().smartMode);
    EXPECT_EQ(child<QLabel>(drawer.get(), QStringLiteral("drawerTopHeading"))->text(), texts.drawerFavorites());
    EXPECT_EQ(topSectionRows(*drawer), QStringList{QStringLiteral("wagonList")});
    EXPECT_EQ(child<QAbstractButton>(drawer.get(), QStringLiteral("drawerSmartSwitch"))->toolTip(),
              texts.drawerSmartModeOff());
}

TEST_F(DrawerTest, top_section_is_not_narrowed_by_the_view_mode)
{
    world.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher")});
    world.menu->setViewMode(QStringLiteral("dispatcher"));
    world.menu->recordUse(QStringLiteral("brake"));
    auto drawer = world.drawer(world.options());
    EXPECT_EQ(topSectionRows(*drawer), QStringList{QStringLiteral("brake")});
    EXPECT_FALSE(visibleFolders(*drawer).contains(QStringLiteral("calc")));
}

TEST_F(DrawerTest, role_switcher_lists_the_view_modes_and_switches_the_view)
{
    const VeylLocalizations& texts = veylTexts();
    auto drawer = world.drawer(world.options());
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerViewMode")), nullptr);

    world.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher"), QStringLiteral("admin")});
    auto* combo = child<QComboBox>(drawer.get(), QStringLiteral("drawerViewMode"));
    ASSERT_NE(combo, nullptr);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    EXPECT_EQ(shown, (QStringList{texts.viewModeUser(), texts.roleAdmin(), texts.roleDispatcher()}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(child<QLabel>(drawer.get(), QStringLiteral("drawerViewModeNote"))->text(), texts.viewModeNote());

    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    EXPECT_EQ(world.menu->viewMode(), QStringLiteral("dispatcher"));
    // The dispatcher's view: the always-visible start page and the dispatcher's destination.
    EXPECT_EQ(visibleFolderRows(*drawer), (QStringList{QStringLiteral("dashboard"), QStringLiteral("dispo")}));
    EXPECT_EQ(child<QComboBox>(drawer.get(), QStringLiteral("drawerViewMode"))->currentIndex(), 2);

    // Losing the role takes the view and the switcher back.
    world.menu->setRoles({QStringLiteral("user")});
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerViewMode")), nullptr);
    EXPECT_EQ(world.menu->viewMode(), QStringLiteral("user"));
    EXPECT_TRUE(visibleFolders(*drawer).contains(QStringLiteral("wagon")));
}

TEST_F(DrawerTest, hidden_list_unfolds_sorted_by_id_and_restores_a_destination)
{
    for (const char* id : {"wagonList", "roster", "brake"})
        world.menu->toggleHidden(QString::fromLatin1(id));
    auto drawer = world.drawer(world.options());
    auto* toggle = child<QAbstractButton>(drawer.get(), QStringLiteral("drawerShowHidden"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->accessibleName(), veylTexts().drawerShowHidden(3));
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerHiddenRow.brake")), nullptr);

    click(toggle);
    ASSERT_TRUE(waitUntil([&] { return drawer->showsHidden() && child(drawer.get(), QStringLiteral("drawerHiddenRow.brake")); }));
    const QStringList order{QStringLiteral("brake"), QStringLiteral("roster"), QStringLiteral("wagonList")};
    int lastY = -1;
    for (const QString& id : order) {
        QWidget* row = child(drawer.get(), QStringLiteral("drawerHiddenRow.") + id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        const int y = row->mapTo(drawer.get(), QPoint()).y();
        EXPECT_GT(y, lastY) << id.toStdString();
        lastY = y;
    }
    // Hidden destinations are not in their folders, whatever the search says.
    search(*drawer, QStringLiteral("dienst"));
    EXPECT_TRUE(visibleFolderRows(*drawer).isEmpty());
    EXPECT_NE(child(drawer.get(), QStringLiteral("drawerHiddenRow.roster")), nullptr);
    search(*drawer, QString());

    click(child(drawer.get(), QStringLiteral("drawerShow.roster")));
    EXPECT_EQ(world.menu->menu().state().hidden.size(), 2);
    EXPECT_EQ(child<QAbstractButton>(drawer.get(), QStringLiteral("drawerShowHidden"))->accessibleName(),
              veylTexts().drawerShowHidden(2));
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerHiddenRow.roster")), nullptr);
    EXPECT_NE(child(drawer.get(), QStringLiteral("drawerHiddenRow.brake")), nullptr);
    EXPECT_NE(child(child(drawer.get(), QStringLiteral("drawerFolder.personal")), QStringLiteral("drawerRow.roster")),
              nullptr);
}

TEST_F(DrawerTest, always_visible_destinations_have_neither_pin_nor_actions_sheet)
{
    auto drawer = world.drawer(world.options());
    EXPECT_NE(child(drawer.get(), QStringLiteral("drawerRow.dashboard")), nullptr);
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerPin.dashboard")), nullptr);
    drawer->openActions(QStringLiteral("dashboard"));
    EXPECT_EQ(actionsSheet(), nullptr);

    auto* pin = child<QAbstractButton>(drawer.get(), QStringLiteral("drawerPin.dispo"));
    EXPECT_EQ(pin, nullptr) << "not allowed for the user's roles, so not shown";
    world.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher")});
    pin = child<QAbstractButton>(drawer.get(), QStringLiteral("drawerPin.dispo"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->toolTip(), veylTexts().drawerAddFavorite());
    click(pin);
    EXPECT_EQ(world.menu->menu().state().favorites, QStringList{QStringLiteral("dispo")});
    EXPECT_EQ(child<QAbstractButton>(drawer.get(), QStringLiteral("drawerPin.dispo"))->toolTip(),
              veylTexts().drawerRemoveFavorite());
}

TEST_F(DrawerTest, actions_sheet_adds_to_the_dashboard_and_hides)
{
    const VeylLocalizations& texts = veylTexts();
    auto drawer = world.drawer(world.options());
    click(child(drawer.get(), QStringLiteral("drawerFolderHeader.calc")));
    QWidget* row = child(drawer.get(), QStringLiteral("drawerRow.brake"));
    ASSERT_NE(row, nullptr);

    // A long press opens the sheet, and its release selects nothing.
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_TRUE(waitUntil([] { return actionsSheet() != nullptr; }));
    QTest::mouseRelease(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_TRUE(world.selected.isEmpty());

    VeylBottomSheet* sheet = actionsSheet();
    auto* dashboard = child<QAbstractButton>(sheet, QStringLiteral("drawerSheetDashboard"));
    EXPECT_EQ(dashboard->accessibleName(), texts.drawerHome() + QStringLiteral(": ") + texts.dashboardAdd());
    click(dashboard);
    EXPECT_EQ(world.menu->menu().state().dashboard, QStringList{QStringLiteral("brake")});
    EXPECT_TRUE(sheet->isClosing());
    QApplication::processEvents();

    drawer->openActions(QStringLiteral("brake"));
    sheet = actionsSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(child<QAbstractButton>(sheet, QStringLiteral("drawerSheetDashboard"))->accessibleName(),
              texts.drawerHome() + QStringLiteral(": ") + texts.dashboardRemove());
    click(child(sheet, QStringLiteral("drawerSheetHide")));
    EXPECT_EQ(world.menu->menu().state().hidden, QStringList{QStringLiteral("brake")});
    EXPECT_EQ(child(child(drawer.get(), QStringLiteral("drawerFolder.calc")), QStringLiteral("drawerRow.brake")),
              nullptr);
}

struct CloseCase {
    const char* name;
    bool docked;
    int closes;
};

TEST_F(DrawerTest, choosing_a_row_selects_it_and_closes_only_the_sliding_drawer)
{
    const CloseCase cases[] = {{"sliding", false, 1}, {"docked", true, 0}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawerWorld local;
        auto drawer = local.drawer(local.options(c.docked));
        click(child(child(drawer.get(), QStringLiteral("drawerFolder.misc")), QStringLiteral("drawerRow.dashboard")));
        EXPECT_EQ(local.selected, QStringList{QStringLiteral("dashboard")});
        EXPECT_EQ(local.closes, c.closes);
        EXPECT_TRUE(drawer->isVisible());
    }
}

TEST_F(DrawerTest, sliding_drawer_closes_the_overlay_it_lies_in)
{
    QWidget window;
    window.resize(800, 700);
    window.show();
    VeylDrawerOptions options = world.options();
    options.onClose = nullptr;
    auto* content = new VeylDrawer(*world.menu, options);
    QPointer<VeylOverlay> overlay = new veyl::VeylDrawer(&window, content);
    bool requested = false;
    QObject::connect(content, &VeylDrawer::closeRequested, [&requested] { requested = true; });
    click(child(content, QStringLiteral("drawerRow.dashboard")));
    EXPECT_TRUE(requested);
    EXPECT_EQ(world.selected, QStringList{QStringLiteral("dashboard")});
    ASSERT_FALSE(overlay.isNull());
    EXPECT_TRUE(overlay->isClosing());
}

TEST_F(DrawerTest, start_page_button_selects_the_first_destination_even_when_hidden)
{
    VeylAppSpec spec = sampleSpec();
    std::swap(spec.destinations[0], spec.destinations[1]); // "wagonList" first, an ordinary destination
    DrawerWorld local(spec);
    local.menu->toggleHidden(QStringLiteral("wagonList"));
    local.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher")});
    local.menu->setViewMode(QStringLiteral("dispatcher"));
    auto drawer = local.drawer(local.options());
    auto* home = child<QAbstractButton>(drawer.get(), QStringLiteral("drawerHomeButton"));
    EXPECT_EQ(home->toolTip(), veylTexts().drawerHome());
    click(home);
    EXPECT_EQ(local.selected, QStringList{QStringLiteral("wagonList")});
    EXPECT_EQ(local.closes, 1);
}

struct HeaderCase {
    const char* name;
    std::optional<QString> displayName;
    QString initial;
    bool signedInText;
};

TEST_F(DrawerTest, header_shows_the_initial_the_name_and_the_tenant)
{
    const HeaderCase cases[] = {
        {"name", QStringLiteral("anna berg"), QStringLiteral("A"), false},
        {"blanks_only", QStringLiteral("   "), QStringLiteral("?"), true},
        {"no_name", std::nullopt, QStringLiteral("?"), true},
        {"combining_accent_stays_with_its_letter", QStringLiteral("e\u0301mile"), QStringLiteral("E\u0301"), false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        VeylDrawerOptions options = world.options();
        options.displayName = c.displayName;
        int profiles = 0;
        options.onProfile = [&profiles] { ++profiles; };
        auto drawer = world.drawer(options);
        EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerAvatar"))->property("veylInitial").toString(), c.initial);
        const QString name = child<QLabel>(drawer.get(), QStringLiteral("drawerName"))->text();
        EXPECT_EQ(name, c.signedInText ? veylTexts().signedIn() : c.displayName->trimmed());
        EXPECT_EQ(child<QLabel>(drawer.get(), QStringLiteral("drawerTenant"))->text(), QStringLiteral("nord"));
        click(child(drawer.get(), QStringLiteral("drawerProfile")));
        EXPECT_EQ(profiles, 1);
    }
    VeylDrawerOptions options = world.options();
    options.tenantLabel = std::nullopt;
    auto drawer = world.drawer(options);
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerTenant")), nullptr);
}

TEST_F(DrawerTest, lower_rows_follow_the_given_actions)
{
    const VeylLocalizations& texts = veylTexts();
    VeylDrawerOptions bare = world.options();
    auto drawer = world.drawer(bare);
    EXPECT_EQ(child(drawer.get(), QStringLiteral("menuSideNavigationToggle")), nullptr);
    EXPECT_EQ(child(drawer.get(), QStringLiteral("menuCustomizeHome")), nullptr);
    EXPECT_EQ(child(drawer.get(), QStringLiteral("drawerShowHidden")), nullptr);

    int toggles = 0;
    int customizes = 0;
    int helps = 0;
    VeylDrawerOptions full = world.options();
    full.onToggleSideNavigation = [&toggles] { ++toggles; };
    full.sideNavigationShown = false;
    full.onCustomizeHome = [&customizes] { ++customizes; };
    full.onHelp = [&helps] { ++helps; };
    drawer = world.drawer(full);
    auto* toggle = child<QAbstractButton>(drawer.get(), QStringLiteral("menuSideNavigationToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->accessibleName(), texts.sideNavigationShow(texts.sideNavigationShortcut()));
    click(toggle);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(world.closes, 1);
    drawer->setSideNavigationShown(true);
    EXPECT_EQ(child<QAbstractButton>(drawer.get(), QStringLiteral("menuSideNavigationToggle"))->accessibleName(),
              texts.sideNavigationHide(texts.sideNavigationShortcut()));

    auto* customize = child<QAbstractButton>(drawer.get(), QStringLiteral("menuCustomizeHome"));
    EXPECT_EQ(customize->toolTip(), texts.homeLayoutCustomizeHint());
    click(customize);
    EXPECT_EQ(customizes, 1);
    click(child(drawer.get(), QStringLiteral("drawerHelp")));
    EXPECT_EQ(helps, 1);
}

TEST_F(DrawerTest, folder_edit_row_opens_the_folder_editor)
{
    QWidget window;
    window.resize(900, 800);
    auto* drawer = new VeylDrawer(*world.menu, world.options(), &window);
    drawer->resize(304, 800);
    window.show();
    click(child(drawer, QStringLiteral("drawerFolderEdit")));
    QDialog* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = openDialog<QDialog>(QStringLiteral("folderEditor"))) != nullptr; }));
    click(child(editor, QStringLiteral("folderClose")));
    EXPECT_TRUE(waitUntil([] { return openDialog<QDialog>(QStringLiteral("folderEditor")) == nullptr; }));
}

TEST_F(DrawerTest, docked_drawer_is_a_labelled_panel_of_fixed_width)
{
    auto drawer = world.drawer(world.options(true));
    EXPECT_TRUE(drawer->isDocked());
    EXPECT_EQ(drawer->width(), 304);
    EXPECT_EQ(drawer->accessibleName(), veylTexts().sideNavigationDockedLabel());
}

struct ViewModeCase {
    const char* code;
    QString (VeylLocalizations::*text)() const;
};

TEST(VeylViewModeNameTest, names_each_view_mode)
{
    const VeylLocalizations& texts = veylTexts();
    const ViewModeCase cases[] = {
        {"user", &VeylLocalizations::viewModeUser},         {"owner", &VeylLocalizations::roleOwner},
        {"admin", &VeylLocalizations::roleAdmin},           {"dispatcher", &VeylLocalizations::roleDispatcher},
        {"teamLead", &VeylLocalizations::roleTeamLead},     {"accounting", &VeylLocalizations::roleAccounting},
        {"powerUser", &VeylLocalizations::rolePowerUser},   {"kastelor", &VeylLocalizations::roleKastelor},
        {"driver", &VeylLocalizations::roleDriver},
    };
    for (const ViewModeCase& c : cases)
        EXPECT_EQ(veylViewModeName(texts, QString::fromLatin1(c.code)), (texts.*c.text)()) << c.code;
    EXPECT_EQ(veylViewModeName(texts, QStringLiteral("planner")), QStringLiteral("planner"));
}

} // namespace
} // namespace veyl::home
