#pragma once

#include "adaptive/veyl_window.h"

#include <QObject>
#include <QString>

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

// The user's side navigation choice on this device, per tenant and user.
// Starts at the defaults until load() has read the stored value. The device
// preferences answer at once, so loads and saves are plain calls, as in the
// menu; their failures are logged, never shown.
class VeylSideNavigationController : public QObject {
    Q_OBJECT
public:
    VeylSideNavigationController(QString storageKey, prefs::Preferences& preferences, QObject* parent = nullptr);

    // "veylSideNavigation.<tenant>.<user>", or "veylSideNavigation" without a session.
    static QString storageKeyFor(const std::optional<VeylSession>& session);

    VeylSideNavigation choice() const { return m_choice; }
    // The last choice that was not off; never off.
    VeylSideNavigation lastVisible() const { return m_lastVisible; }
    const QString& storageKey() const { return m_storageKey; }
    bool isDisposed() const { return m_disposed; }

    // Reads the stored pair; unknown codes are skipped member by member. A
    // choice already made in this run is newer than anything stored and stays.
    void load();
    // Sets, notifies and stores; the same choice again does nothing.
    void setChoice(VeylSideNavigation choice);
    // Off, or back to the last visible choice.
    void toggle();

    // Ends notifications; changes still update memory and the preferences.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void notify();

    QString m_storageKey;
    prefs::Preferences& m_preferences;
    VeylSideNavigation m_choice = VeylSideNavigation::veyl;
    VeylSideNavigation m_lastVisible = VeylSideNavigation::veyl;
    // Whether the user has chosen in this run; a load then keeps the choice.
    bool m_chosen = false;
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
