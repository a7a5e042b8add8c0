#pragma once

#include "home/layout/veyl_side_navigation.h"

#include "async/veyl_failure_reporter.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl {

struct VeylAppSpec;
namespace prefs {
class Preferences;
}

// What the home page offers the pages below it: switching to another
// destination by id, the application's specification, the signed-in user's
// name, opening the menu, and whether the bottom bar is tucked away.
//
// A scope is attached to a host widget; every widget inside the host finds
// the nearest scope by walking up its parents (maybeOf). Pages that show
// something depending on the scope connect to changed(), which is emitted
// only when a field that matters changed (see update()).
class VeylShellScope : public QObject {
    Q_OBJECT
public:
    struct Data {
        // Switches the home page to the destination with this id; an id the
        // specification lacks is ignored.
        std::function<void(const QString& destinationId)> select;
        std::shared_ptr<const VeylAppSpec> spec;
        std::optional<QString> displayName;
        // Opens the menu; empty while the menu is docked and in scopes made
        // outside the home frame.
        std::function<void()> openMenu;
        // The current destination's bottom bar is hidden and comes up on a
        // swipe from the bottom edge.
        bool barHidden = false;
        // Whose callbacks select and openMenu are: two callbacks count as
        // equal when both are set (or both empty) and come from one owner.
        const void* owner = nullptr;
        // The preferences the home page keeps its state in: the device's (in
        // memory in a frame for the start page only). Not compared by update().
        prefs::Preferences* preferences = nullptr;
        // Where failures of work nobody waits for go besides the log (the
        // home services' error reporter). Not compared by update().
        VeylFailureReporter errorReporter;
    };

    // Attaches a new scope to the host (replacing one it had).
    static VeylShellScope* attach(QWidget* host, Data data);
    // The nearest scope at or above the widget; none outside the home frame.
    static VeylShellScope* maybeOf(const QWidget* widget);
    // The scope attached to exactly this widget.
    static VeylShellScope* on(const QWidget* host);

    const Data& data() const { return m_data; }
    const std::shared_ptr<const VeylAppSpec>& spec() const { return m_data.spec; }
    const std::optional<QString>& displayName() const { return m_data.displayName; }
    bool barHidden() const { return m_data.barHidden; }
    bool canOpenMenu() const { return bool(m_data.openMenu); }

    // Calls select (does nothing without one).
    void select(const QString& destinationId) const;
    // Calls openMenu; false when there is none.
    bool openMenu() const;
    // Whether the specification holds a destination with this id.
    bool isAvailable(const QString& destinationId) const;

    // Replaces the data; changed() follows when select or openMenu changed
    // (owner or presence), spec is another object, or displayName or
    // barHidden differ.
    void update(Data data);
    static bool differs(const Data& before, const Data& after);

Q_SIGNALS:
    void changed();

private:
    explicit VeylShellScope(QWidget* host, Data data);
    Data m_data;
};

// The error reporter of the nearest scope at or above the widget; none
// outside the home frame (failures are then only logged).
VeylFailureReporter veylErrorReporterOf(const QWidget* widget);

// The home page's controllers, made available to the pages below it in the
// same way. The home layout controller is absent when the application has no
// home cards.
struct VeylHomeControllers {
    QPointer<VeylMenuController> menu;
    QPointer<VeylSideNavigationController> sideNavigation;
    QPointer<VeylHomeLayoutController> homeLayout;
};

// Makes the controllers available below the host (replacing earlier ones).
void veylProvideHomeControllers(QWidget* host, const VeylHomeControllers& controllers);
// The nearest controllers at or above the widget; null outside the home frame.
VeylMenuController* veylMenuControllerOf(const QWidget* widget);
VeylSideNavigationController* veylSideNavigationControllerOf(const QWidget* widget);
VeylHomeLayoutController* veylHomeLayoutControllerOf(const QWidget* widget);

} // namespace veyl
