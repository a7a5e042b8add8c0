#include "veyl_shell_scope.h"

#include "home/catalog/veyl_app_spec.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"
#include "home/layout/veyl_side_navigation.h"

#include <QWidget>

#include <algorithm>

namespace veyl {

namespace {

// Holds the home page's controllers on a host widget.
class HomeControllersHolder : public QObject {
public:
    HomeControllersHolder(QObject* host, const VeylHomeControllers& controllers)
        : QObject(host), controllers(controllers)
    {
    }
    VeylHomeControllers controllers;
};

HomeControllersHolder* holderOn(const QWidget* host)
{
    for (QObject* child : host->children()) {
        if (auto* holder = dynamic_cast<HomeControllersHolder*>(child))
            return holder;
    }
    return nullptr;
}

template <typename Pick>
auto nearestController(const QWidget* widget, Pick pick) -> decltype(pick(VeylHomeControllers{}))
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (HomeControllersHolder* holder = holderOn(w)) {
            if (auto* found = pick(holder->controllers))
                return found;
        }
    }
    return nullptr;
}

bool callbackChanged(bool beforeSet, bool afterSet, const void* beforeOwner, const void* afterOwner)
{
    if (beforeSet != afterSet)
        return true;
    return beforeSet && beforeOwner != afterOwner;
}

} // namespace

VeylShellScope::VeylShellScope(QWidget* host, Data data) : QObject(host), m_data(std::move(data)) {}

VeylShellScope* VeylShellScope::attach(QWidget* host, Data data)
{
    if (VeylShellScope* old = on(host)) {
        old->setParent(nullptr);
        old->deleteLater();
    }
    return new VeylShellScope(host, std::move(data));
}

VeylShellScope* VeylShellScope::on(const QWidget* host)
{
    if (!host)
        return nullptr;
    for (QObject* child : host->children()) {
        if (auto* scope = qobject_cast<VeylShellScope*>(child))
            return scope;
    }
    return nullptr;
}

VeylShellScope* VeylShellScope::maybeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (VeylShellScope* scope = on(w))
            return scope;
    }
    return nullptr;
}

void VeylShellScope::select(const QString& destinationId) const
{
    if (m_data.select)
        m_data.select(destinationId);
}

bool VeylShellScope::openMenu() const
{
    if (!m_data.openMenu)
        return false;
    m_data.openMenu();
    return true;
}

bool VeylShellScope::isAvailable(const QString& destinationId) const
{
    if (!m_data.spec)
        return false;
    const auto& destinations = m_data.spec->destinations;
    return std::any_of(destinations.begin(), destinations.end(),
                       [&](const VeylDestination& d) { return d.id == destinationId; });
}

bool VeylShellScope::differs(const Data& before, const Data& after)
{
    return callbackChanged(bool(before.select), bool(after.select), before.owner, after.owner)
        || before.spec.get() != after.spec.get() || before.displayName != after.displayName
        || callbackChanged(bool(before.openMenu), bool(after.openMenu), before.owner, after.owner)
        || before.barHidden != after.barHidden;
}

void VeylShellScope::update(Data data)
{
    const bool notify = differs(m_data, data);
    m_data = std::move(data);
    if (notify)
        Q_EMIT changed();
}

VeylFailureReporter veylErrorReporterOf(const QWidget* widget)
{
    const VeylShellScope* scope = widget ? VeylShellScope::maybeOf(widget) : nullptr;
    return scope ? scope->data().errorReporter : VeylFailureReporter();
}

void veylProvideHomeControllers(QWidget* host, const VeylHomeControllers& controllers)
{
    if (HomeControllersHolder* old = holderOn(host)) {
        old->controllers = controllers;
        return;
    }
    new HomeControllersHolder(host, controllers);
}

VeylMenuController* veylMenuControllerOf(const QWidget* widget)
{
    return nearestController(widget, [](const VeylHomeControllers& c) { return c.menu.data(); });
}

VeylSideNavigationController* veylSideNavigationControllerOf(const QWidget* widget)
{
    return nearestController(widget, [](const VeylHomeControllers& c) { return c.sideNavigation.data(); });
}

VeylHomeLayoutController* veylHomeLayoutControllerOf(const QWidget* widget)
{
    return nearestController(widget, [](const VeylHomeControllers& c) { return c.homeLayout.data(); });
}

} // namespace veyl
