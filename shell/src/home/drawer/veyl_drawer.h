#pragma once

#include "home/menu/veyl_menu_look.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylLocalizations;
class VeylMenuController;
} // namespace veyl

namespace veyl::home {

// Which folder sections of the drawer the user folded or unfolded. Owned by
// the home page for its lifetime, so the choice survives closing and
// reopening the drawer. Keys are "<section title>-<start value>".
class VeylDrawerFoldMemory {
public:
    std::optional<bool> expanded(const QString& key) const;
    void setExpanded(const QString& key, bool expanded);

private:
    QHash<QString, bool> m_expanded;
};

// What the home page hands the drawer. Actions left empty are absent.
struct VeylDrawerOptions {
    // The fixed side panel instead of the sliding drawer.
    bool docked = false;
    // Shows or hides the side navigation; empty in the bottom-bar layout.
    std::function<void()> onToggleSideNavigation;
    bool sideNavigationShown = false;
    // Opens the home layout page; empty when the application has no home cards.
    std::function<void()> onCustomizeHome;
    VeylDescribeFn describe;
    VeylFolderLabelFn folderLabel;
    VeylFolderSpecFn folderSpec;
    // The destination the home page shows.
    QString currentId;
    // Makes a destination current (the home page records the use).
    std::function<void(const QString& destinationId)> onSelect;
    std::optional<QString> displayName;
    // The session's tenant id.
    std::optional<QString> tenantLabel;
    std::function<void()> onProfile;
    std::function<void()> onHelp;
    // Closes the sliding drawer. Empty: the drawer closes the overlay it lies
    // in (VeylOverlay), if any. Never called while docked.
    std::function<void()> onClose;
    // The home page's fold memory; empty: the drawer keeps its own.
    std::shared_ptr<VeylDrawerFoldMemory> foldMemory;
};

// The label shown for a view mode ("user" → "Ohne Rolle", role codes → the
// role's name, any other code as it is).
QString veylViewModeName(const VeylLocalizations& texts, const QString& viewMode);

// The home menu: user and tenant, smart-mode switch and start-page button,
// the role switcher, the search, the top section of recent or favourite
// destinations, one foldable section per visible folder, and the rows for
// help, side navigation, home layout, folder editor and hidden destinations.
// Everything it shows comes from the menu controller and every change goes
// through it; the drawer rebuilds on each changed(). Usable as the content of
// the sliding drawer (veyl::VeylDrawer overlay) or docked beside the page
// (then it is 304 wide on the drawer background).
//
// Child widgets carry object names for tests and automation:
// "drawerSearch", "drawerSmartSwitch", "drawerHomeButton", "drawerViewMode",
// "drawerTopSection", "drawerFolder.<folder id>", "drawerRow.<id>",
// "drawerPin.<id>", "menuSideNavigationToggle", "menuCustomizeHome",
// "drawerHelp", "drawerFolderEdit", "drawerShowHidden",
// "drawerHiddenRow.<id>", "drawerShow.<id>".
class VeylDrawer : public QWidget {
    Q_OBJECT
public:
    VeylDrawer(VeylMenuController& controller, VeylDrawerOptions options, QWidget* parent = nullptr);
    ~VeylDrawer() override;

    bool isDocked() const;
    // Inputs the home page may change while a docked drawer lives.
    void setCurrentId(const QString& destinationId);
    void setSideNavigationShown(bool shown);
    void setDisplayName(const std::optional<QString>& name);
    void setTenantLabel(const std::optional<QString>& tenantLabel);

    // The search text (as reported by the search field) and whether the
    // hidden list is unfolded.
    QString query() const;
    bool showsHidden() const;

    // The long-press sheet of a destination row; also reachable from the
    // row's context menu. Not for always-visible destinations.
    void openActions(const QString& destinationId);

Q_SIGNALS:
    // The drawer asked to be closed (a row or the start-page button was
    // chosen while not docked).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::home
