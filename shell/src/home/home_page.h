#pragma once

#include "home/veyl_home_services.h"
#include "home/layout/veyl_side_navigation.h"

#include <QWidget>

#include <functional>
#include <memory>

class QKeyEvent;

namespace veyl {

struct VeylAppSpec;
struct VeylDestination;
struct VeylPushTarget;
class VeylAppBar;
class VeylHomeLayoutController;
class VeylMenuController;
class VeylNavigator;
class VeylShellAccount;
namespace prefs {
class Preferences;
}

// The frame a signed-in user works in: the page of the current destination
// inside an app bar and a navigation frame that follows the window (a bottom
// bar in compact windows, a navigation column or the docked menu in wider
// ones, a drawer with the full menu). It owns the menu, side navigation and
// home layout controllers for its lifetime, publishes a VeylShellScope to the
// pages below it, handles Ctrl+B, push taps and foreground messages, the help
// and profile entries, the settings and account menu, and starts the sign-in
// report. It is built for one specification, already narrowed to the
// tenant's switches; a change of switches makes a new home page.
class HomePage : public QWidget {
    Q_OBJECT
public:
    // The specification must hold at least one destination.
    HomePage(VeylAppSpec spec, VeylShellAccount& account, prefs::Preferences& preferences,
             VeylHomeServices services = {}, QWidget* parent = nullptr);
    // For a start without an application's destination set (the tenant gate
    // has no home builder): a frame with the start page as its only
    // destination, under the given title, keeping its menu state in memory.
    HomePage(VeylShellAccount& account, const QString& title, QWidget* parent = nullptr);
    ~HomePage() override;

    const VeylAppSpec& spec() const;
    int currentIndex() const;
    QString currentDestinationId() const;
    // The side layout of the last build; bottomBar before the first.
    VeylSideLayout sideLayout() const;

    VeylMenuController& menuController();
    VeylSideNavigationController& sideNavigationController();
    // Null when the specification has no home cards.
    VeylHomeLayoutController* homeLayoutController() const;
    // The routes of the home page: the frame first, pushed pages above it.
    VeylNavigator& navigator() const;

    // Switching: an index or id that names no destination is ignored.
    void selectIndex(int index);
    void selectId(const QString& destinationId);

    void openMenu();
    void closeMenu();
    bool isMenuOpen() const;
    void openHelp();
    void openProfile();
    // Opens the home layout editor; nothing without home cards.
    void customizeHome();
    void openSettings();

    // The keyboard shortcut: answers whether the event was handled.
    bool handleKey(QKeyEvent* event);
    void handlePushTap(const VeylPushTarget& target);
    void showForegroundMessage(const VeylPushMessage& message);

    // The destination id a push route leads to; none for an unknown route.
    static std::optional<QString> destinationForPushRoute(const QString& route);

Q_SIGNALS:
    // The frame was rebuilt (layout, destination or data changed).
    void frameChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void rebuildFrame();

private:
    void init();
    struct Private;
    std::unique_ptr<Private> d;
};

// What the tenant gate needs to make a home page for a narrowed
// specification: the shell account, the device preferences and the shell's
// services, bound once by the composition root.
using VeylHomePageFactory = std::function<HomePage*(const VeylAppSpec& tenantSpec, QWidget* parent)>;
VeylHomePageFactory veylHomePageFactory(VeylShellAccount& account, prefs::Preferences& preferences,
                                        VeylHomeServices services = {});

} // namespace veyl
