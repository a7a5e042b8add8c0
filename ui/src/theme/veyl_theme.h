#pragma once

#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme_config.h"
#include "tokens/veyl_typography.h"

#include <QColor>
#include <QString>

#include <memory>

class QFont;
class QPalette;

namespace veyl {

// Settings of the components, derived once per theme from the tokens.
struct VeylComponentTheme {
    // top bar
    QColor topBarBackground, topBarForeground, topBarBorder;
    // card
    QColor cardColor, cardBorder;
    double cardRadius = 12;
    // text input
    QColor inputFill, inputBorder, inputFocusedBorder, inputErrorBorder;
    double inputPadding = 12;
    double inputRadius = 8;
    VeylTextStyle inputLabel, inputHelp, inputError;
    // buttons
    double filledButtonMinHeight = 56, textButtonMinHeight = 48, iconButtonMinSize = 48;
    double buttonHorizontalPadding = 16, textButtonHorizontalPadding = 12, buttonRadius = 8;
    VeylTextStyle buttonLabel;
    // chip
    QColor chipBackground, chipBorder;
    VeylTextStyle chipLabel;
    // divider
    QColor divider;
    // list row
    QColor listIcon;
    double listHorizontalPadding = 16, listMinVerticalPadding = 8;
    // data table
    VeylTextStyle tableCell, tableHeading;
    QColor tableHeadingBackground;
    double tableHeadingHeight = 56, tableRowMinHeight = 48, tableRowMaxHeight = 56;
    // navigation
    double bottomBarHeight = 72;
    QColor navigationBackground, navigationIndicator, navigationSelectedLabel;
    VeylTextStyle navigationLabel, navigationSelectedLabelStyle;
    // drawer, dialog, bottom sheet
    QColor drawerBackground, dialogBackground, dialogBorder, sheetBackground;
    double dialogRadius = 16;
    VeylTextStyle dialogTitle, dialogContent;
    // snack bar
    QColor snackBarBackground, snackBarText, snackBarAction;
    double snackBarRadius = 8;
    // tooltip
    QColor tooltipBackground, tooltipText;
    double tooltipRadius = 4;
    // page transitions are animated unless the user or the platform asks for less motion
    bool animatedTransitions = true;
};

// One complete theme of the application: colour scheme, design-system colours,
// type scale and component settings, and their translation into Qt's terms
// (one application style sheet, a palette and the default font).
struct VeylTheme {
    VeylBrightness brightness = VeylBrightness::light;
    VeylThemeConfig config;
    VeylColorScheme colorScheme;
    // The design system's colours; may be absent in a theme built elsewhere,
    // in which case the context falls back to the plain palette.
    std::shared_ptr<const VeylColors> colors;
    VeylTextTheme textTheme;
    VeylComponentTheme components;
    VeylVisualDensity visualDensity = VeylVisualDensity::standard;
    double spacing = 1.0;   // density spacing factor
    double textScale = 1.0; // resolved text scale
    QColor pageBackground;

    static std::shared_ptr<const VeylTheme> light(const VeylThemeConfig& config);
    static std::shared_ptr<const VeylTheme> dark(const VeylThemeConfig& config);
    static std::shared_ptr<const VeylTheme> build(const VeylThemeConfig& config, VeylBrightness brightness);

    bool isDark() const { return brightness == VeylBrightness::dark; }
    QString styleSheet() const;
    QPalette palette() const;
    QFont defaultFont() const;
};

} // namespace veyl
