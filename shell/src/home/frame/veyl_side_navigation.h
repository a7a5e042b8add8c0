#pragma once

#include "adaptive/veyl_window.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {

class VeylLocalizations;
class VeylSession;
namespace prefs {
class Preferences;
}

// What the user wants beside the content in windows wider than the compact
// class; the stored code of each value is its name.
enum class VeylSideNavigation { veyl, docked, off };

// What the home frame puts beside (or below) the content.
enum class VeylSideLayout { bottomBar, hidden, veylCollapsed, veylExtended, docked };

// The minimum width of the expanded window class: from here on the column is
// extended and the menu may be docked.
inline constexpr double veylWideWindowMinWidthDp = 840;

namespace VeylSideNavigations {
// "veyl", "docked", "off".
QString code(VeylSideNavigation choice);
// The choice with this code; none for any other text or for none.
std::optional<VeylSideNavigation> fromCode(const std::optional<QString>& code);
} // namespace VeylSideNavigations

// Hands out the device preferences when they are first needed. The handle is
// asked for once and then reused.
using VeylPreferencesSource = std::function<QCoro::Task<prefs::Preferences*>()>;

// The user's side navigation choice on this device, per tenant and user.
// Starts at the defaults before its stored value is known and notifies once
// the load has read one. Load and save failures are logged, never shown.
class VeylSideNavigationController : public QObject {
    Q_OBJECT
public:
    VeylSideNavigationController(QString storageKey, VeylPreferencesSource preferences, QObject* parent = nullptr);
    // With preferences that are at hand already.
    VeylSideNavigationController(QString storageKey, prefs::Preferences& preferences, QObject* parent = nullptr);

    // "veylSideNavigation.<tenant>.<user>", or "veylSideNavigation" without a session.
    static QString storageKeyFor(const std::optional<VeylSession>& session);

    VeylSideNavigation choice() const { return m_choice; }
    // The last choice that was not off; never off.
    VeylSideNavigation lastVisible() const { return m_lastVisible; }
    const QString& storageKey() const { return m_storageKey; }
    bool isDisposed() const { return m_disposed; }
    // True while a load has not finished.
    bool isLoading() const { return m_loads > 0; }

    // Reads the stored pair; unknown codes are skipped member by member. A
    // choice made while the read was under way wins over what was stored.
    QCoro::Task<void> load();
    // Sets, notifies and stores; the same choice again does nothing.
    QCoro::Task<void> setChoice(VeylSideNavigation choice);
    // Off, or back to the last visible choice.
    QCoro::Task<void> toggle();

    // Ends notifications; a load or save that finishes later stays silent.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<prefs::Preferences*> preferences();
    void notify();

    QString m_storageKey;
    VeylPreferencesSource m_source;
    prefs::Preferences* m_preferences = nullptr;
    VeylSideNavigation m_choice = VeylSideNavigation::veyl;
    VeylSideNavigation m_lastVisible = VeylSideNavigation::veyl;
    // Counts the user's changes, so that a load can tell whether one came
    // while it was reading.
    quint64 m_choiceChanges = 0;
    int m_loads = 0;
    bool m_disposed = false;
};

// The frame's side layout for a choice, a navigation style and the window
// width in logical pixels (NaN counts as wide).
VeylSideLayout veylSideLayoutFor(VeylSideNavigation choice, VeylNavigationStyle style, double width);

// Whether the layout shows anything beside the content.
bool veylSideNavigationShown(VeylSideLayout layout);

// "Strg+B" in German.
QString veylSideNavigationShortcutLabel(const VeylLocalizations& texts);
// The toggle's tooltip: hide when shown, else show, each naming the shortcut.
QString veylSideNavigationToggleLabel(const VeylLocalizations& texts, bool shown);

} // namespace veyl
