#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QSlider;

namespace veyl {

class DeviceUnlockController;
class SettingsController;
class VeylBottomSheet;
class VeylSegmentedChoice;
class VeylSideNavigationController;
class VeylSwitch;
template <typename T>
class VeylPicker;

// What the settings sheet reaches besides the preferences: the device
// unlock (its switch only when given) and the privacy and my-data pages.
// The my-data line needs a signed-in session and the error-report line an
// error reporter, both asked of the service locator.
struct VeylSettingsContext {
    SettingsController* settings = nullptr;
    DeviceUnlockController* deviceUnlock = nullptr;
    std::function<void(QWidget* context)> openPrivacy;
    std::function<void(QWidget* context)> openMyData;
};

// The settings sheet's content: language, bottom bar, side navigation (with
// a controller), the home-layout entry (with an action), appearance
// (theme, density, text size, contrast, weight, tint and its strength, the
// contrast read-out, accent, reduced motion), device unlock, privacy, my
// data, error reports and the version. Every control applies its change at
// once through the settings controller; the sheet follows the controller,
// so it always shows the current values.
class VeylSettingsForm : public QWidget {
    Q_OBJECT
public:
    VeylSettingsForm(VeylSettingsContext context, VeylSideNavigationController* sideNavigation,
                     std::function<void()> onCustomizeHome, QWidget* parent = nullptr);

    // The languages offered, in order, with their labels as shown: the
    // device's language (empty code) first.
    struct Language {
        QString code;
        QString label;
        bool operator==(const Language&) const = default;
    };
    static QList<Language> languages();
    // The accent colours offered (ARGB).
    static const QList<quint32>& accentColors();

    VeylPicker<Language>* languagePicker() const { return m_language; }
    QSlider* textSizeSlider() const { return m_textSize; }
    QSlider* tintStrengthSlider() const { return m_tintStrength; }

private:
    void refresh();
    void retranslate();
    void refreshReadout();
    void closeSheet();
    void change(std::function<void()> apply);

    VeylSettingsContext m_context;
    std::function<void()> m_onCustomizeHome;
    VeylPicker<Language>* m_language = nullptr;
    VeylSwitch* m_bottomBar = nullptr;
    VeylSegmentedChoice* m_theme = nullptr;
    VeylSegmentedChoice* m_density = nullptr;
    QSlider* m_textSize = nullptr;
    VeylSegmentedChoice* m_contrast = nullptr;
    VeylSegmentedChoice* m_weight = nullptr;
    QList<QAbstractButton*> m_tints;
    QWidget* m_strengthRow = nullptr;
    QLabel* m_strengthLabel = nullptr;
    QSlider* m_tintStrength = nullptr;
    QList<QAbstractButton*> m_accents;
    VeylSwitch* m_reduceMotion = nullptr;
    QWidget* m_readout = nullptr;
};

// Opens the settings sheet over the anchor's window: at most 960 wide, at
// most 95 % of the height in windows of the compact height class, else 85 %.
VeylBottomSheet* showVeylSettingsForm(QWidget* anchor, VeylSettingsContext context,
                                      VeylSideNavigationController* sideNavigation,
                                      std::function<void()> onCustomizeHome);

} // namespace veyl
