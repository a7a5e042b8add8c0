// Pictures of the home frame as a user sees it, written under the build
// folder (shell/screens) for a look by eye; the checks only make sure that
// the frame was drawn with the theme's colours.

#include "home/catalog/veyl_app_spec.h"
#include "home/layout/veyl_side_navigation.h"
#include "home/home_page.h"
#include "home/shell_account.h"
#include "prefs/preferences.h"
#include "run_task.h"

#include "components/veyl_navigation.h"
#include "components/veyl_page.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

class ScreenAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> sessionOrNull() const override
    {
        return VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("u1")), {VeylRole::driver});
    }
    std::optional<QString> displayName() const override { return QStringLiteral("Anna Berg"); }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override { co_return; }
    void dispose() override {}
};

VeylDestination destination(const char* id, const char* label, const char* icon, bool inBottomBar)
{
    VeylDestination d;
    d.id = QString::fromLatin1(id);
    d.folder = QStringLiteral("misc");
    const QString text = QString::fromUtf8(label);
    d.label = [text](const VeylLocalizations&) { return text; };
    d.icon = {QString::fromLatin1(icon), VeylGlyphStyle::outlined};
    d.selectedIcon = {QString::fromLatin1(icon), VeylGlyphStyle::filled};
    d.inBottomBar = inBottomBar;
    d.builder = [text](QWidget* parent) -> QWidget* {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->addWidget(VeylStyle::label(QStringLiteral("Heute, 31. März"), "titleMedium"));
        column->addWidget(VeylStyle::label(QStringLiteral("Frühschicht 05:30 – 13:45 · Nürnberg Rbf"), "bodyLarge"));
        column->addWidget(VeylStyle::label(QStringLiteral("Nächster Dienst: Montag, Spätschicht"), "bodyMedium"));
        column->addStretch();
        VeylPage::Config config;
        config.title = text;
        config.subtitle = QStringLiteral("Dein Überblick");
        config.body = body;
        return new VeylPage(config, parent);
    };
    return d;
}

VeylAppSpec screenSpec()
{
    VeylAppSpec spec;
    spec.title = QStringLiteral("Kastelor");
    spec.destinations = {
        destination("dashboard", "Start", "dashboard", true),
        destination("roster", "Mein Dienstplan", "calendar_month", true),
        destination("wagonListPro", "Wagenliste", "list_alt", true),
        destination("chat", "Chat", "chat", false),
        destination("trainPreparation", "Zugvorbereitung und Bremsberechnung", "train", false),
        destination("calendar", "Kalender", "event_note", false),
        destination("regulations", "Vorschriften", "menu_book", false),
        destination("myExpenses", "Meine Auslagen", "receipt_long", false),
    };
    spec.folders = {VeylFolders::miscSpec()};
    return spec;
}

QString screensFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    return folder;
}

struct Screen {
    const char* file;
    VeylThemeMode mode;
    QSize size;
    VeylSideNavigation choice;
    // What is opened over the frame: "" nothing, "menu", "settings".
    const char* opened = "";
};

void render(const Screen& screen)
{
    VeylFonts::ensureLoaded();
    VeylThemeConfig config;
    config.themeMode = screen.mode;
    // Drawers and sheets stand at their place at once.
    config.reduceMotion = true;
    VeylThemeController controller(config);
    controller.apply();
    ScreenAccount account;
    prefs::MemoryPreferences preferences;
    {
        HomePage home(screenSpec(), account, preferences);
        home.resize(screen.size);
        home.show();
        home.sideNavigationController().setChoice(screen.choice);
        home.selectId(QStringLiteral("roster"));
        if (QLatin1String(screen.opened) == QLatin1String("menu"))
            home.openMenu();
        else if (QLatin1String(screen.opened) == QLatin1String("settings"))
            home.openSettings();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QImage image = home.grab().toImage();
        EXPECT_EQ(image.size(), screen.size);
        EXPECT_TRUE(image.save(screensFolder() + QLatin1Char('/') + QString::fromLatin1(screen.file)));
        // The app bar carries the theme's top bar colour; a drawer or sheet
        // lays a scrim over it, so only the bare frame is checked.
        if (QLatin1String(screen.opened).isEmpty()) {
            EXPECT_EQ(image.pixelColor(screen.size.width() / 2, 2), controller.current()->components.topBarBackground);
        }
    }
    qApp->setStyleSheet(QString());
}

} // namespace

TEST(HomeScreensTest, home_page_in_light_and_dark_and_in_its_other_forms)
{
    const Screen screens[] = {
        {"home_1280x720_light.png", VeylThemeMode::light, QSize(1280, 720), VeylSideNavigation::veyl},
        {"home_1280x720_dark.png", VeylThemeMode::dark, QSize(1280, 720), VeylSideNavigation::veyl},
        {"home_1280x720_docked_light.png", VeylThemeMode::light, QSize(1280, 720), VeylSideNavigation::docked},
        {"home_700x720_collapsed_dark.png", VeylThemeMode::dark, QSize(700, 720), VeylSideNavigation::veyl},
        {"home_400x760_compact_light.png", VeylThemeMode::light, QSize(400, 760), VeylSideNavigation::veyl},
        {"home_400x760_menu_dark.png", VeylThemeMode::dark, QSize(400, 760), VeylSideNavigation::veyl, "menu"},
        {"home_1280x720_settings_light.png", VeylThemeMode::light, QSize(1280, 720), VeylSideNavigation::veyl,
         "settings"},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.file);
        render(screen);
    }
}
