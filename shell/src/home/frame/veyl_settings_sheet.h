#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;

namespace veyl {

class VeylBottomSheet;
class VeylSideNavigationController;

// The side-navigation section: its title and hint, then one radio line per
// choice (icon, label, hint; "sideNavigation-" with the choice's code),
// bound to the controller and following its changes.
class VeylSideNavigationSection : public QWidget {
    Q_OBJECT
public:
    explicit VeylSideNavigationSection(VeylSideNavigationController* sideNavigation, QWidget* parent = nullptr);

private:
    void refresh();
    void retranslate();

    QPointer<VeylSideNavigationController> m_sideNavigation;
    QButtonGroup* m_choices;
};

// The part of the settings that the home frame needs: the side navigation
// choice (three radio entries bound to the controller) and, when the home can
// be arranged, the entry that opens the home layout editor, and a section the
// shell adds (the device unlock switch). The shell's full settings form
// replaces it through VeylHomeServices::openSettings.
class VeylSettingsSheetContent : public QWidget {
    Q_OBJECT
public:
    VeylSettingsSheetContent(VeylSideNavigationController* sideNavigation, std::function<void()> onCustomizeHome,
                             QWidget* extra = nullptr, QWidget* parent = nullptr);

private:
    void retranslate();
};

// The application's full settings sheet, which start-up registers in the
// service locator; showVeylSettings opens it wherever the settings are asked
// for, and the sheet above only when there is none.
struct VeylSettingsSheetOpener {
    std::function<VeylBottomSheet*(QWidget* anchor, VeylSideNavigationController* sideNavigation,
                                   std::function<void()> onCustomizeHome)>
        open;
};

// Opens the settings as a bottom sheet over the anchor's window (at most 960
// wide; 95 % of the height in windows of the compact height class, else 85 %).
// Without a controller it takes the one the home page provides above the
// anchor. onCustomizeHome runs after the sheet closed.
// The extra section, when given, is taken over and shown last.
VeylBottomSheet* showVeylSettings(QWidget* anchor, VeylSideNavigationController* sideNavigation = nullptr,
                                  std::function<void()> onCustomizeHome = {}, QWidget* extra = nullptr);

} // namespace veyl
