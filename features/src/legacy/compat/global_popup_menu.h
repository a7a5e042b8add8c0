#pragma once

#include "components/veyl_widgets.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace veyl {
class SettingsController;
}

namespace veyl::compat {

// One entry of the older pages' menus. Entries are compared by identity:
// pages recognise the constant settings entry by its address.
struct MyPopupMenuItem {
    QString label; // German
    QString icon;  // icon font name
    QString value; // identifies the choice
};
using MenuEntry = std::shared_ptr<const MyPopupMenuItem>;

// The standard top entries of the older pages' menus.
namespace MyPopupMenuItems {

const MenuEntry& settings();
const MenuEntry& livingUiCustomize();
const MenuEntry& logout();
// Built each time: ticked while the bottom bar is on (for the context's settings).
MenuEntry bottomBarItem(QWidget* context = nullptr);
// Settings, then the bottom bar.
QList<MenuEntry> itemsTop();
QList<MenuEntry> itemsTopFor(QWidget* context);

} // namespace MyPopupMenuItems

// A row of a page's own menu: the icon and the German label, no catalogue
// look-up. The action carries the entry's value in the property "veylMenuValue".
QAction* buildItem(QMenu* menu, const MenuEntry& entry);

// The three-dot menu at the end of the older pages' headers: settings, bottom
// bar, the animated effects and sign-out. The entries, their labels and ticks
// are worked out anew each time the menu opens.
class GlobalPopupMenu : public VeylIconButton {
    Q_OBJECT
public:
    explicit GlobalPopupMenu(QWidget* parent = nullptr);

    // Opens the menu under the button (what a click does) and gives it.
    QMenu* openMenu();

    // Settings and bottom bar, the animated effects, sign-out.
    static QList<MenuEntry> items(QWidget* context);
    // The effects switch; the customising entry only while the effects run.
    static QList<MenuEntry> livingUiItems();
    // The entry's label from the message catalogue, by its value.
    static QString label(QWidget* context, const MyPopupMenuItem& entry);
    // Carries out a choice. Static, so that pages with menus of their own pass
    // the global choices on; catches nothing.
    [[nodiscard]] static QCoro::Task<void> handle(QWidget* context, MenuEntry entry);
};

// The bottom-bar preference of the settings controller.
namespace UntereLeiste {

inline constexpr const char* kAnText = "Untere Leiste an. Seiten mit eigener Leiste unten blenden sie aus.";
inline constexpr const char* kAusText = "Untere Leiste aus. Wieder an: Drei-Punkt-Menü oder Einstellungen.";

// The settings controller registered for the older pages; null when none is.
SettingsController* einstellungen(QWidget* context = nullptr);
// Whether the bar is on; on without a controller.
bool an(QWidget* context = nullptr);
// Switches the bar and says so for 3 seconds while the page is shown;
// nothing at all without a controller.
[[nodiscard]] QCoro::Task<void> umschalten(QWidget* context);

} // namespace UntereLeiste

// One header action of a page; without an action it is disabled.
struct KopfAktion {
    QString icon;
    QString label; // also the tooltip
    std::function<void()> action;
    QString key;   // the control's object name, such as "papier_drucken"
    bool primary = false;
};

// A page's header actions: all as icon buttons, or, in windows narrower than
// 600 logical pixels and with more than two actions, the primary one (or the
// first) and a three-dot menu ("kopfAktionen.mehr") with the others. Follows
// the window's width.
class KopfAktionen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFoldBelowWidth = 600;

    explicit KopfAktionen(QList<KopfAktion> actions, QWidget* parent = nullptr);

    bool isFolded() const { return m_folded; }
    // The visible icon buttons in order (the menu button not included).
    QList<QAbstractButton*> buttons() const;
    // The menu button and its menu while folded; null otherwise.
    QAbstractButton* moreButton() const { return m_more; }
    QMenu* menu() const { return m_menu; }

private:
    void rebuild();
    QAbstractButton* knopf(const KopfAktion& action);

    QList<KopfAktion> m_actions;
    bool m_folded = false;
    bool m_built = false;
    QAbstractButton* m_more = nullptr;
    QMenu* m_menu = nullptr;
};

// A page that only opens the settings sheet and removes itself from the
// navigator when the sheet closes.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> run();
    bool m_started = false;
};

// The key kinds of the pocket calculator.
enum class ButtonType { number, operator_, special, clear, equals };

} // namespace veyl::compat
