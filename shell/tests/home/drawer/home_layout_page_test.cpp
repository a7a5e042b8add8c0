#include "home/drawer/veyl_home_layout_page.h"

#include "drawer_test_support.h"
#include "home/frame/veyl_navigator.h"
#include "home/layout/veyl_home_layout.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::home {
namespace {

using namespace testing;
using veyl::testing::waitUntil;

VeylHomeCard card(const char* id, const char* label, const char* description, QList<VeylHomeCardSize> sizes,
                  QSet<QString> roles = {})
{
    VeylHomeCard c;
    c.id = QString::fromLatin1(id);
    const QString labelText = QString::fromUtf8(label);
    const QString descriptionText = QString::fromUtf8(description);
    c.label = [labelText](const VeylLocalizations&) { return labelText; };
    c.description = [descriptionText](const VeylLocalizations&) { return descriptionText; };
    c.icon = {QStringLiteral("event_note"), VeylGlyphStyle::outlined};
    c.sizes = std::move(sizes);
    c.defaultSize = VeylHomeCardSize::large;
    c.roles = std::move(roles);
    return c;
}

// Calendar, billing (accounting only), chats (large only), news.
QList<VeylHomeCard> cards()
{
    const QList<VeylHomeCardSize> both{VeylHomeCardSize::small, VeylHomeCardSize::large};
    return {card("calendar", "Kalender", "Termine der nächsten Tage", both),
            card("billing", "Abrechnung", "", both, {QStringLiteral("accounting")}),
            card("chats", "Chats", "", {VeylHomeCardSize::large}),
            card("news", "Neuigkeiten", "Aus dem Betrieb", both)};
}

QStringList layoutIds(const VeylHomeLayoutController& controller)
{
    QStringList ids;
    for (const VeylHomeLayoutEntry& entry : controller.entries())
        ids.append(entry.id);
    return ids;
}

QStringList shownRows(const QWidget* page)
{
    QList<QWidget*> rows;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("homeLayout.row.")))
            rows.append(w);
    }
    std::sort(rows.begin(), rows.end(), [page](QWidget* a, QWidget* b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    QStringList ids;
    for (QWidget* row : rows)
        ids.append(row->objectName().mid(QStringLiteral("homeLayout.row.").size()));
    return ids;
}

QDialog* resetDialog()
{
    QDialog* dialog = nullptr;
    waitUntil([&] { return (dialog = openDialog<QDialog>(QStringLiteral("homeLayout.resetDialog"))) != nullptr; });
    return dialog;
}

struct HomeLayoutPageTest : ::testing::Test {
    void SetUp() override
    {
        page = std::make_unique<VeylHomeLayoutPage>(controller, roles);
        page->resize(1000, 1200);
        page->show();
    }
    void TearDown() override
    {
        if (QDialog* dialog = openDialog<QDialog>(QStringLiteral("homeLayout.resetDialog")))
            dialog->reject();
        QApplication::processEvents();
    }

    prefs::MemoryPreferences prefs;
    VeylHomeLayoutController controller{cards(), QStringLiteral("veylHomeLayout.t1.u1"), prefs};
    QSet<QString> roles{QStringLiteral("user")};
    std::unique_ptr<VeylHomeLayoutPage> page;
};

TEST_F(HomeLayoutPageTest, shows_one_row_per_offered_card_with_its_controls)
{
    const VeylLocalizations& texts = veylTexts();
    EXPECT_EQ(shownRows(page.get()),
              (QStringList{QStringLiteral("calendar"), QStringLiteral("chats"), QStringLiteral("news")}));
    EXPECT_EQ(child<QLabel>(page.get(), QStringLiteral("homeLayout.intro"))->text(), texts.homeLayoutIntro());
    EXPECT_NE(child(page.get(), QStringLiteral("homeLayout.list")), nullptr);
    EXPECT_EQ(child<QLabel>(page.get(), QStringLiteral("homeLayout.title.calendar"))->toolTip(),
              QStringLiteral("Termine der nächsten Tage"));
    EXPECT_NE(child(page.get(), QStringLiteral("homeLayout.description.calendar")), nullptr);
    EXPECT_EQ(child(page.get(), QStringLiteral("homeLayout.description.chats")), nullptr);
    // A card with one size offers no choice.
    EXPECT_EQ(child(page.get(), QStringLiteral("homeLayout.size.chats")), nullptr);
    EXPECT_EQ(child<QLabel>(page.get(), QStringLiteral("homeLayout.onlyLarge.chats"))->text(),
              texts.homeLayoutOnlyLarge());
    EXPECT_EQ(child<QAbstractButton>(page.get(), QStringLiteral("homeLayout.switch.calendar"))->toolTip(),
              texts.homeLayoutHideHint(QStringLiteral("Kalender")));
    EXPECT_EQ(child<QAbstractButton>(page.get(), QStringLiteral("homeLayout.drag.news"))->toolTip(),
              texts.homeLayoutDragHint());
}

TEST_F(HomeLayoutPageTest, switching_a_card_off_keeps_its_row_greyed)
{
    auto* toggle = child<QAbstractButton>(page.get(), QStringLiteral("homeLayout.switch.chats"));
    ASSERT_TRUE(toggle->isChecked());
    click(toggle);
    EXPECT_FALSE(controller.entries()[2].visible);
    QStringList shown;
    for (const VeylHomeLayoutEntry& entry : controller.shown(roles))
        shown.append(entry.id);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("calendar"), QStringLiteral("news")}));
    EXPECT_TRUE(shownRows(page.get()).contains(QStringLiteral("chats")));
    EXPECT_EQ(child(page.get(), QStringLiteral("homeLayout.title.chats"))->property("veylTone").toString(),
              QStringLiteral("muted"));
    auto* again = child<QAbstractButton>(page.get(), QStringLiteral("homeLayout.switch.chats"));
    EXPECT_FALSE(again->isChecked());
    EXPECT_EQ(again->toolTip(), veylTexts().homeLayoutShowHint(QStringLiteral("Chats")));
    click(again);
    EXPECT_TRUE(controller.entries()[2].visible);
}

TEST_F(HomeLayoutPageTest, size_choice_sets_the_card_size)
{
    QWidget* sizes = child(page.get(), QStringLiteral("homeLayout.size.calendar"));
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(child<QAbstractButton>(sizes, QStringLiteral("large"))->isChecked());
    click(child(sizes, QStringLiteral("small")));
    EXPECT_EQ(controller.entries()[0].size, VeylHomeCardSize::small);
    sizes = child(page.get(), QStringLiteral("homeLayout.size.calendar"));
    EXPECT_TRUE(child<QAbstractButton>(sizes, QStringLiteral("small"))->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(sizes, QStringLiteral("large"))->isChecked());
}

struct MoveCase {
    const char* name;
    const char* button;
    QStringList layout;
};

TEST_F(HomeLayoutPageTest, arrows_move_within_the_offered_cards_only)
{
    // Billing is not offered to these roles and keeps its place in the layout.
    const MoveCase cases[] = {
        {"second_row_up", "homeLayout.up.chats",
         {QStringLiteral("chats"), QStringLiteral("billing"), QStringLiteral("calendar"), QStringLiteral("news")}},
        {"first_row_down", "homeLayout.down.calendar",
         {QStringLiteral("chats"), QStringLiteral("billing"), QStringLiteral("calendar"), QStringLiteral("news")}},
        {"middle_row_down", "homeLayout.down.chats",
         {QStringLiteral("calendar"), QStringLiteral("billing"), QStringLiteral("news"), QStringLiteral("chats")}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        click(child(page.get(), QString::fromLatin1(c.button)));
        EXPECT_EQ(layoutIds(controller), c.layout);
    }
    controller.reset();
    EXPECT_FALSE(child(page.get(), QStringLiteral("homeLayout.up.calendar"))->isEnabled());
    EXPECT_TRUE(child(page.get(), QStringLiteral("homeLayout.down.calendar"))->isEnabled());
    EXPECT_TRUE(child(page.get(), QStringLiteral("homeLayout.up.news"))->isEnabled());
    EXPECT_FALSE(child(page.get(), QStringLiteral("homeLayout.down.news"))->isEnabled());
}

TEST_F(HomeLayoutPageTest, dragging_a_handle_drops_the_row_at_the_place_it_is_released)
{
    QWidget* handle = child(page.get(), QStringLiteral("homeLayout.drag.news"));
    QWidget* firstRow = child(page.get(), QStringLiteral("homeLayout.row.calendar"));
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(firstRow, nullptr);
    const QPoint target = handle->mapFromGlobal(firstRow->mapToGlobal(QPoint(20, 4)));
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    QTest::mouseMove(handle, target);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    EXPECT_EQ(layoutIds(controller),
              (QStringList{QStringLiteral("news"), QStringLiteral("billing"), QStringLiteral("calendar"),
                           QStringLiteral("chats")}));
    EXPECT_EQ(shownRows(page.get()),
              (QStringList{QStringLiteral("news"), QStringLiteral("calendar"), QStringLiteral("chats")}));
}

TEST_F(HomeLayoutPageTest, reset_happens_only_when_confirmed)
{
    click(child(page.get(), QStringLiteral("homeLayout.down.calendar")));
    controller.setVisible(QStringLiteral("news"), false);
    controller.setSize(QStringLiteral("calendar"), VeylHomeCardSize::small);
    const QList<VeylHomeLayoutEntry> changed = controller.entries();
    ASSERT_TRUE(prefs.contains(QStringLiteral("veylHomeLayout.t1.u1")));

    auto* reset = child<QPushButton>(page.get(), QStringLiteral("homeLayout.reset"));
    EXPECT_EQ(reset->text(), veylTexts().homeLayoutResetShort());
    EXPECT_EQ(reset->toolTip(), veylTexts().homeLayoutResetHint());
    click(reset);
    QDialog* dialog = resetDialog();
    ASSERT_NE(dialog, nullptr);
    click(child(dialog, QStringLiteral("homeLayout.resetCancel")));
    ASSERT_TRUE(waitUntil([] { return !openDialog<QDialog>(QStringLiteral("homeLayout.resetDialog")); }));
    QApplication::processEvents();
    EXPECT_EQ(controller.entries(), changed);

    click(reset);
    dialog = resetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject(); // Escape or closing the window
    QApplication::processEvents();
    EXPECT_EQ(controller.entries(), changed);

    click(reset);
    dialog = resetDialog();
    ASSERT_NE(dialog, nullptr);
    auto* confirm = child<QPushButton>(dialog, QStringLiteral("homeLayout.resetConfirm"));
    EXPECT_EQ(confirm->text(), veylTexts().homeLayoutReset());
    click(confirm);
    ASSERT_TRUE(waitUntil([&] { return controller.entries() == VeylHomeLayout::defaultsFor(cards()); }));
    EXPECT_FALSE(prefs.contains(QStringLiteral("veylHomeLayout.t1.u1")));
    EXPECT_EQ(shownRows(page.get()),
              (QStringList{QStringLiteral("calendar"), QStringLiteral("chats"), QStringLiteral("news")}));
}

TEST(HomeLayoutPageNoCardsTest, view_without_offered_cards_shows_the_note_and_the_reset_only)
{
    prefs::MemoryPreferences prefs;
    VeylHomeLayoutController onlyBilling({cards()[1]}, QStringLiteral("veylHomeLayout"), prefs);
    VeylHomeLayoutPage page(onlyBilling, {QStringLiteral("dispatcher"), QStringLiteral("ansicht:dispatcher")});
    page.resize(800, 600);
    page.show();
    EXPECT_EQ(child<QLabel>(&page, QStringLiteral("homeLayout.noCards"))->text(), veylTexts().homeLayoutNoCards());
    EXPECT_EQ(child(&page, QStringLiteral("homeLayout.list")), nullptr);
    EXPECT_NE(child(&page, QStringLiteral("homeLayout.reset")), nullptr);

    // One offered card: neither arrow can move it.
    VeylHomeLayoutPage single(onlyBilling, {QStringLiteral("accounting")});
    single.show();
    EXPECT_FALSE(child(&single, QStringLiteral("homeLayout.up.billing"))->isEnabled());
    EXPECT_FALSE(child(&single, QStringLiteral("homeLayout.down.billing"))->isEnabled());
}

TEST(HomeLayoutPageOpenTest, open_covers_the_window_and_completes_on_back)
{
    prefs::MemoryPreferences prefs;
    VeylHomeLayoutController controller(cards(), QStringLiteral("veylHomeLayout"), prefs);
    QWidget window;
    window.resize(900, 700);
    auto* inner = new QWidget(&window);
    window.show();
    auto task = VeylHomeLayoutPage::open(inner, {QStringLiteral("user")}, &controller);
    auto* page = child<VeylHomeLayoutPage>(&window, QStringLiteral("homeLayoutPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), window.rect());
    window.resize(1000, 800);
    EXPECT_TRUE(waitUntil([&] { return page->geometry() == window.rect(); }));
    click(child(page, QStringLiteral("homeLayout.back")));
    veyl::testing::runTask(std::move(task));
}

enum class LeaveBy { backButton, navigatorPop, homeGone };

struct NavigatorCase {
    const char* name;
    LeaveBy leave;
};

TEST(HomeLayoutPageOpenTest, open_pushes_onto_the_home_pages_navigator_and_ends_with_the_page)
{
    const NavigatorCase cases[] = {
        {"back_button", LeaveBy::backButton},
        {"navigator_goes_back", LeaveBy::navigatorPop},
        {"home_page_torn_down_while_open", LeaveBy::homeGone},
    };
    for (const NavigatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs::MemoryPreferences prefs;
        VeylHomeLayoutController controller(cards(), QStringLiteral("veylHomeLayout"), prefs);
        auto home = std::make_unique<QWidget>();
        home->resize(900, 700);
        auto* navigator = new VeylNavigator(new QWidget, home.get());
        auto* column = new QVBoxLayout(home.get());
        column->addWidget(navigator);
        home->show();
        auto task = VeylHomeLayoutPage::open(home.get(), {QStringLiteral("user")}, &controller);
        ASSERT_EQ(navigator->depth(), 2);
        auto* page = qobject_cast<VeylHomeLayoutPage*>(navigator->top());
        ASSERT_NE(page, nullptr);
        switch (c.leave) {
        case LeaveBy::backButton: click(child(page, QStringLiteral("homeLayout.back"))); break;
        case LeaveBy::navigatorPop: navigator->pop(); break;
        case LeaveBy::homeGone: home.reset(); break;
        }
        if (home) {
            EXPECT_EQ(navigator->depth(), 1);
        }
        veyl::testing::runTask(std::move(task));
    }
}

} // namespace
} // namespace veyl::home
