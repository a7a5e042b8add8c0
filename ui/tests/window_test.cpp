#include "adaptive/veyl_context.h"
#include "adaptive/veyl_window.h"
#include "theme/veyl_theme.h"

#include <QDialog>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace veyl {
namespace {

struct WidthCase {
    const char* name;
    double width;
    VeylWindowClass expected;
};
constexpr WidthCase kWidthCases[] = {
    {"599_9_is_compact", 599.9, VeylWindowClass::compact},
    {"600_is_medium", 600, VeylWindowClass::medium},
    {"839_is_medium", 839, VeylWindowClass::medium},
    {"840_is_expanded", 840, VeylWindowClass::expanded},
    {"1199_is_expanded", 1199, VeylWindowClass::expanded},
    {"1200_is_large", 1200, VeylWindowClass::large},
    {"1599_is_large", 1599, VeylWindowClass::large},
    {"1600_is_extra_large", 1600, VeylWindowClass::extraLarge},
    {"3000_is_extra_large", 3000, VeylWindowClass::extraLarge},
    {"not_a_number_is_compact", std::nan(""), VeylWindowClass::compact},
};

TEST(VeylWindowTest, width_classes_at_every_boundary)
{
    for (const auto& c : kWidthCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylWindow::fromSize(QSizeF(c.width, 700)).widthClass(), c.expected);
    }
}

struct HeightCase {
    const char* name;
    double height;
    VeylWindowHeight expected;
};
constexpr HeightCase kHeightCases[] = {
    {"479_is_compact", 479, VeylWindowHeight::compact},
    {"480_is_medium", 480, VeylWindowHeight::medium},
    {"899_is_medium", 899, VeylWindowHeight::medium},
    {"900_is_expanded", 900, VeylWindowHeight::expanded},
    {"not_a_number_is_compact", std::nan(""), VeylWindowHeight::compact},
};

TEST(VeylWindowTest, height_classes_at_every_boundary)
{
    for (const auto& c : kHeightCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylWindow::fromSize(QSizeF(1000, c.height)).heightClass(), c.expected);
    }
}

TEST(VeylWindowTest, navigation_style_text_form_and_equality)
{
    EXPECT_EQ(VeylWindow::fromSize({500, 800}).navigationStyle(), VeylNavigationStyle::bottomBar);
    EXPECT_EQ(VeylWindow::fromSize({700, 800}).navigationStyle(), VeylNavigationStyle::veylCollapsed);
    EXPECT_EQ(VeylWindow::fromSize({900, 800}).navigationStyle(), VeylNavigationStyle::veylExtended);
    EXPECT_EQ(VeylWindow::fromSize({1280, 720}).navigationStyle(), VeylNavigationStyle::drawerPermanent);
    EXPECT_EQ(VeylWindow::fromSize({1700, 720}).navigationStyle(), VeylNavigationStyle::drawerPermanent);
    EXPECT_EQ(VeylWindow::fromSize({1280, 720}).toString(), QStringLiteral("VeylWindow(1280x720, large/medium)"));
    EXPECT_TRUE(VeylWindow::fromSize({500, 800}).isSingleColumn());
    EXPECT_FALSE(VeylWindow::fromSize({600, 800}).isSingleColumn());
    EXPECT_EQ(VeylWindow::fromSize({1280, 720}), VeylWindow::fromSize(QSizeF(QSize(1280, 720))));
}

TEST(VeylContextTest, window_classes_come_from_the_window_not_the_screen)
{
    QWidget window;
    window.resize(1280, 720);
    auto* child = new QWidget(&window);
    child->resize(100, 100);
    EXPECT_EQ(VeylContext::windowClass(child), VeylWindowClass::large);
    EXPECT_EQ(VeylContext::veylWindow(child).heightClass(), VeylWindowHeight::medium);
    EXPECT_EQ(VeylContext::pagePadding(child), QMargins(32, 16, 32, 16));
    EXPECT_FALSE(VeylContext::isCompact(child));

    // A dialog belongs to the window it was opened from.
    QDialog dialog(&window);
    dialog.resize(300, 200);
    auto* inDialog = new QWidget(&dialog);
    EXPECT_EQ(VeylContext::windowClass(inDialog), VeylWindowClass::large);

    window.resize(599, 720);
    EXPECT_TRUE(VeylContext::isCompact(child));
    EXPECT_EQ(VeylContext::pagePadding(child), QMargins(16, 16, 16, 16));
    EXPECT_EQ(VeylAdaptive::value(child, 1, 2), 1);
}

TEST(VeylContextTest, width_at_least)
{
    QWidget window;
    const std::pair<int, bool> cases[] = {{500, false}, {700, false}, {900, true}, {1300, true}, {1700, true}};
    for (auto [width, expected] : cases) {
        window.resize(width, 700);
        EXPECT_EQ(VeylContext::widthAtLeast(&window, VeylWindowClass::expanded), expected) << width;
    }
}

TEST(VeylContextTest, nearest_theme_and_the_fallback_colours)
{
    QWidget outer;
    auto* inner = new QWidget(&outer);
    auto dark = VeylTheme::dark(VeylThemeConfig{});
    VeylContext::setTheme(&outer, dark);
    EXPECT_TRUE(VeylContext::isDarkMode(inner));
    EXPECT_EQ(VeylContext::veylColors(inner).text, dark->colors->text);

    // A theme without the colours extension still yields colours, at the standard level.
    auto bare = std::make_shared<VeylTheme>(*VeylTheme::dark(VeylThemeConfig{}));
    bare->colors.reset();
    VeylContext::setTheme(inner, bare);
    EXPECT_EQ(VeylContext::veylColors(inner).text, VeylColors::fromPalette(VeylBrightness::dark).text);
    EXPECT_EQ(VeylContext::colors(inner).brightness, VeylBrightness::dark);
    EXPECT_EQ(VeylContext::textStyles(inner).bodyMedium.size, 14);
}

TEST(VeylContextTest, watcher_reports_class_changes_of_the_window)
{
    QWidget window;
    window.resize(1000, 700);
    auto* child = new QWidget(&window);
    VeylWindowWatcher watcher(child);
    QSignalSpy sizes(&watcher, &VeylWindowWatcher::windowChanged);
    QSignalSpy classes(&watcher, &VeylWindowWatcher::windowClassChanged);
    window.show();
    window.resize(1100, 700);
    window.resize(500, 700);
    EXPECT_GE(sizes.count(), 2);
    EXPECT_EQ(classes.count(), 1);
    EXPECT_EQ(watcher.window().widthClass(), VeylWindowClass::compact);
}

} // namespace
} // namespace veyl
