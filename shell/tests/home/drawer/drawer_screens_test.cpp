// Renders the drawer, the folder editor and the home layout page in the light
// and the dark theme into PNG files under the build folder (shell/screens/),
// for people to look at.
#include "home/drawer/veyl_drawer.h"
#include "home/drawer/veyl_folder_editor.h"
#include "home/drawer/veyl_home_layout_page.h"

#include "drawer_test_support.h"
#include "home/layout/veyl_home_layout.h"

#include "theme/veyl_theme.h"
#include "theme/veyl_theme_controller.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace veyl::home {
namespace {

using namespace testing;

QString screensFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    return folder;
}

void save(QWidget* widget, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(screensFolder() + QLatin1Char('/') + name));
}

VeylHomeCard card(const char* id, const char* label, const char* description, const char* icon,
                  QList<VeylHomeCardSize> sizes)
{
    VeylHomeCard c;
    c.id = QString::fromLatin1(id);
    const QString labelText = QString::fromUtf8(label);
    const QString descriptionText = QString::fromUtf8(description);
    c.label = [labelText](const VeylLocalizations&) { return labelText; };
    c.description = [descriptionText](const VeylLocalizations&) { return descriptionText; };
    c.icon = {QString::fromLatin1(icon), VeylGlyphStyle::outlined};
    c.sizes = std::move(sizes);
    return c;
}

void renderAll(VeylThemeMode mode, const QString& suffix)
{
    VeylThemeConfig config;
    config.themeMode = mode;
    VeylThemeController theme(config);
    theme.apply();
    {
        DrawerWorld world;
        world.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher"), QStringLiteral("admin")});
        world.menu->recordUse(QStringLiteral("roster"));
        world.menu->recordUse(QStringLiteral("brake"));
        world.menu->toggleFavorite(QStringLiteral("brake"));
        world.menu->toggleHidden(QStringLiteral("gauge"));
        world.menu->toggleHidden(QStringLiteral("damage"));
        VeylDrawerOptions options = world.options();
        options.currentId = QStringLiteral("brake");
        options.onToggleSideNavigation = [] {};
        options.onCustomizeHome = [] {};
        auto drawer = world.drawer(options);
        drawer->resize(304, 1180);
        click(child(drawer.get(), QStringLiteral("drawerShowHidden")));
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return drawer->showsHidden(); }));
        save(drawer.get(), QStringLiteral("drawer_%1.png").arg(suffix));

        const QString folder = world.menu->addFolder(QStringLiteral("Touren"));
        world.menu->moveToFolder(QStringLiteral("roster"), folder);
        world.menu->renameFolder(QStringLiteral("calc"), QStringLiteral("Rechnen"));
        world.menu->addFolder(QStringLiteral("Leer"));
        VeylFolderEditor editor(*world.menu, veylDescribeFor(world.spec), veylFolderLabelFor(world.spec));
        editor.resize(508, 900);
        editor.show();
        save(&editor, QStringLiteral("folder_editor_%1.png").arg(suffix));
    }
    {
        prefs::MemoryPreferences prefs;
        const QList<VeylHomeCardSize> both{VeylHomeCardSize::small, VeylHomeCardSize::large};
        VeylHomeLayoutController controller(
            {card("calendar", "Kalender", "Deine Termine und Dienste der nächsten Tage", "event_note", both),
             card("chats", "Chats", "", "chat_bubble", {VeylHomeCardSize::large}),
             card("news", "Neuigkeiten aus dem Betrieb", "Mitteilungen der Disposition", "campaign", both)},
            QStringLiteral("veylHomeLayout"), prefs);
        controller.setVisible(QStringLiteral("chats"), false);
        controller.setSize(QStringLiteral("news"), VeylHomeCardSize::small);
        VeylHomeLayoutPage page(controller, {QStringLiteral("user")});
        page.resize(1100, 760);
        page.show();
        save(&page, QStringLiteral("home_layout_page_%1.png").arg(suffix));
    }
    qApp->setStyleSheet(QString());
}

TEST(DrawerScreensTest, drawer_folder_editor_and_layout_page_in_light_and_dark)
{
    renderAll(VeylThemeMode::light, QStringLiteral("light"));
    renderAll(VeylThemeMode::dark, QStringLiteral("dark"));
}

} // namespace
} // namespace veyl::home
