#include "theme/veyl_theme.h"

#include "tokens/veyl_contrast.h"
#include "tokens/veyl_fonts.h"

#include <QFont>
#include <QPalette>

namespace veyl {

namespace {

VeylComponentTheme buildComponents(const VeylColorScheme& scheme, const VeylColors& c, const VeylTextTheme& text,
                                   double s, double k, VeylVisualDensity vd, bool reduceMotion)
{
    const bool dark = scheme.brightness == VeylBrightness::dark;
    const double densityPx = VeylDensities::verticalAdjustment(vd) * 4.0;
    VeylComponentTheme t;
    t.topBarBackground = scheme.surface;
    t.topBarForeground = scheme.onSurface;
    t.topBarBorder = c.outline;
    t.cardColor = c.surfaceRaised;
    t.cardBorder = c.outline;
    t.inputFill = c.surfaceSunken;
    t.inputBorder = c.outline;
    t.inputFocusedBorder = scheme.primary;
    t.inputErrorBorder = c.danger.base;
    t.inputPadding = 12.0 * s;
    t.inputLabel = text.labelLarge;
    t.inputHelp = text.labelSmall;
    t.inputError = text.labelMedium.withColor(c.danger.base);
    t.filledButtonMinHeight = 56.0 + densityPx;
    t.textButtonMinHeight = 48.0 + densityPx;
    t.iconButtonMinSize = 48.0 + densityPx;
    t.buttonHorizontalPadding = 16.0 * s;
    t.textButtonHorizontalPadding = 12.0;
    t.buttonLabel = text.labelLarge;
    t.chipBackground = c.surfaceSunken;
    t.chipBorder = c.outline;
    t.chipLabel = text.labelMedium;
    t.divider = c.divider;
    t.listIcon = c.textMuted;
    t.listHorizontalPadding = 16.0 * s;
    t.listMinVerticalPadding = 8.0 * s;
    t.tableCell = VeylTypography::numeric(14.0 * k, scheme.onSurface);
    t.tableHeading = text.labelMedium.withFamily(VeylFontFamily::condensed).withWeight(600);
    t.tableHeadingBackground = c.surfaceSunken;
    t.tableHeadingHeight = 44.0 * s + 12.0;
    t.tableRowMinHeight = 48.0 * s;
    t.tableRowMaxHeight = 56.0;
    t.bottomBarHeight = 72.0;
    t.navigationBackground = c.surfaceRaised;
    t.navigationIndicator = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    t.navigationSelectedLabel = scheme.onSurface;
    t.navigationLabel = text.labelMedium;
    t.navigationSelectedLabelStyle = text.labelMedium.withColor(scheme.onSurface).withWeight(600);
    t.drawerBackground = c.surfaceRaised;
    t.dialogBackground = c.surfaceRaised;
    t.dialogBorder = c.outline;
    t.dialogTitle = text.headlineSmall;
    t.dialogContent = text.bodyMedium;
    t.sheetBackground = c.surfaceRaised;
    t.snackBarBackground = dark ? QColor::fromRgba(0xFF152025) : QColor::fromRgba(0xFF0D1719);
    t.snackBarText = dark ? scheme.onSurface : QColor::fromRgba(0xFFF6F9FA);
    const QColor actionSeed = dark ? scheme.primary
                                   : (scheme.inversePrimary.isValid() ? scheme.inversePrimary : scheme.onPrimary);
    t.snackBarAction = VeylContrast::ensureRatio(actionSeed, t.snackBarBackground, 4.5);
    QColor tooltip = VeylPalette::text().of(scheme.brightness);
    tooltip.setAlphaF(0.92);
    t.tooltipBackground = tooltip;
    t.tooltipText = VeylPalette::pageBackground().of(scheme.brightness);
    t.animatedTransitions = !reduceMotion;
    return t;
}

QString css(const QColor& c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

QString px(double v) { return QString::number(qRound(v)) + QStringLiteral("px"); }

QString fontCss(const VeylTextStyle& s)
{
    return QStringLiteral("font-family: \"%1\"; font-size: %2pt; font-weight: %3;")
        .arg(VeylFonts::family(s.family))
        .arg(s.size * 0.75, 0, 'f', 3)
        .arg(s.weight);
}

QString textRule(const char* name, const VeylTextStyle& s)
{
    return QStringLiteral("QLabel[veylText=\"%1\"] { %2 color: %3; }\n")
        .arg(QLatin1String(name), fontCss(s), css(s.color));
}

} // namespace

std::shared_ptr<const VeylTheme> VeylTheme::light(const VeylThemeConfig& config)
{
    return build(config, VeylBrightness::light);
}

std::shared_ptr<const VeylTheme> VeylTheme::dark(const VeylThemeConfig& config)
{
    return build(config, VeylBrightness::dark);
}

std::shared_ptr<const VeylTheme> VeylTheme::build(const VeylThemeConfig& config, VeylBrightness brightness)
{
    auto theme = std::make_shared<VeylTheme>();
    const double s = VeylDensities::spacing(config.density);
    const double k = config.textScale;
    auto colors = std::make_shared<const VeylColors>(
        VeylColors::fromPalette(brightness, config.contrastLevel, config.textTint, config.tintStrength));
    const VeylColors& c = *colors;
    const QColor page = VeylPalette::pageBackground().of(brightness);

    VeylColorScheme scheme = VeylColorScheme::fromSeed(config.accentColor, brightness);
    scheme.surface = page;
    scheme.onSurface = c.text;
    scheme.onSurfaceVariant = c.textMuted;
    scheme.surfaceContainerLowest = c.surfaceSunken;
    scheme.surfaceContainerLow = page;
    scheme.surfaceContainer = c.surfaceRaised;
    scheme.outline = c.outline;
    scheme.outlineVariant = c.divider;
    scheme.error = VeylPalette::danger().of(brightness);

    theme->brightness = brightness;
    theme->config = config;
    theme->colorScheme = scheme;
    theme->colors = colors;
    theme->textTheme = VeylTypography::textTheme(c.text, c.textMuted, config.textWeight, k);
    theme->visualDensity = VeylDensities::visualDensity(config.density);
    theme->spacing = s;
    theme->textScale = k;
    theme->pageBackground = page;
    theme->components =
        buildComponents(scheme, c, theme->textTheme, s, k, theme->visualDensity, config.reduceMotion);
    return theme;
}

QFont VeylTheme::defaultFont() const
{
    return textTheme.bodyMedium.toFont();
}

QPalette VeylTheme::palette() const
{
    const VeylColors c = colors ? *colors : VeylColors::fromPalette(brightness);
    const VeylColorScheme& s = colorScheme;
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, const QColor& active, const QColor& disabled) {
        p.setColor(QPalette::Active, role, active);
        p.setColor(QPalette::Inactive, role, active);
        p.setColor(QPalette::Disabled, role, disabled);
    };
    const QColor disabledText = withAlpha(c.text, 0.38);
    set(QPalette::Window, pageBackground, pageBackground);
    set(QPalette::WindowText, c.text, disabledText);
    set(QPalette::Base, c.surfaceRaised, c.surfaceRaised);
    set(QPalette::AlternateBase, c.surfaceSunken, c.surfaceSunken);
    set(QPalette::Text, c.text, disabledText);
    set(QPalette::PlaceholderText, c.textMuted, withAlpha(c.textMuted, 0.38));
    set(QPalette::Button, c.surfaceRaised, c.surfaceRaised);
    set(QPalette::ButtonText, s.primary, disabledText);
    set(QPalette::BrightText, c.onBackdrop, c.onBackdrop);
    set(QPalette::Highlight, s.primary, withAlpha(s.primary, 0.38));
    set(QPalette::HighlightedText, s.onPrimary, s.onPrimary);
    set(QPalette::Link, s.primary, disabledText);
    set(QPalette::LinkVisited, s.primary, disabledText);
    set(QPalette::ToolTipBase, components.tooltipBackground, components.tooltipBackground);
    set(QPalette::ToolTipText, components.tooltipText, components.tooltipText);
    set(QPalette::Light, c.surfaceRaised, c.surfaceRaised);
    set(QPalette::Midlight, c.divider, c.divider);
    set(QPalette::Mid, c.outline, c.outline);
    set(QPalette::Dark, c.outlineStrong, c.outlineStrong);
    set(QPalette::Shadow, QColor(0, 0, 0, 80), QColor(0, 0, 0, 80));
    return p;
}

QString VeylTheme::styleSheet() const
{
    const VeylColors c = colors ? *colors : VeylColors::fromPalette(brightness);
    const VeylColorScheme& s = colorScheme;
    const VeylComponentTheme& k = components;
    const VeylTextTheme& t = textTheme;
    const QString primaryHover = css(withAlpha(s.primary, 0.08));
    const QString primaryPress = css(withAlpha(s.primary, 0.14));
    const QString textHover = css(withAlpha(c.text, 0.08));
    const QString disabledText = css(withAlpha(c.text, 0.38));
    const QString disabledFill = css(withAlpha(c.text, 0.12));
    const int pad = qRound(k.inputPadding);

    QString q;
    q += QStringLiteral("QMainWindow, QDialog, QWidget[veylRole=\"page\"] { background: %1; }\n")
             .arg(css(pageBackground));
    q += QStringLiteral("QDialog { background: %1; }\n").arg(css(k.dialogBackground));
    q += QStringLiteral("QToolTip { background: %1; color: %2; border: none; border-radius: %3; "
                        "padding: 8px 12px; %4 }\n")
             .arg(css(k.tooltipBackground), css(k.tooltipText), px(k.tooltipRadius), fontCss(t.labelMedium));

    // Text inputs: filled, rounded, outlined; focus and error borders.
    q += QStringLiteral(
             "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit { "
             "background: %1; border: 1px solid %2; border-radius: %3; padding: %4px; color: %5; "
             "selection-background-color: %6; selection-color: %7; min-height: 32px; %8 }\n")
             .arg(css(k.inputFill), css(k.inputBorder), px(k.inputRadius))
             .arg(pad)
             .arg(css(c.text), css(s.primary), css(s.onPrimary), fontCss(t.bodyLarge));
    q += QStringLiteral("QPlainTextEdit, QTextEdit { min-height: 0px; }\n");
    q += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, "
                        "QDoubleSpinBox:focus { border: 2px solid %1; padding: %2px; }\n")
             .arg(css(k.inputFocusedBorder))
             .arg(pad - 1);
    q += QStringLiteral("QLineEdit[veylError=\"true\"], QPlainTextEdit[veylError=\"true\"] { border: 2px solid %1; "
                        "padding: %2px; }\n")
             .arg(css(k.inputErrorBorder))
             .arg(pad - 1);
    q += QStringLiteral("QLineEdit[veylError=\"true\"]:focus, QPlainTextEdit[veylError=\"true\"]:focus "
                        "{ border: 3px solid %1; padding: %2px; }\n")
             .arg(css(k.inputErrorBorder))
             .arg(pad - 2);
    q += QStringLiteral("QLineEdit:disabled { color: %1; }\n").arg(disabledText);
    q += QStringLiteral("QLineEdit[veylNumeric=\"true\"] { %1 }\n").arg(fontCss(VeylTypography::numeric(16.0)));

    // Buttons: outlined by default, filled for the default or "filled" ones, text and icon variants.
    q += QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                        "border-radius: %3; min-height: %4; padding: 0px %5; %6 }\n")
             .arg(css(s.primary), css(c.outline), px(k.buttonRadius), px(k.filledButtonMinHeight - 2),
                  px(k.buttonHorizontalPadding), fontCss(k.buttonLabel));
    q += QStringLiteral("QPushButton:hover { background: %1; }\nQPushButton:pressed { background: %2; }\n")
             .arg(primaryHover, primaryPress);
    q += QStringLiteral("QPushButton:focus { border: 2px solid %1; }\n").arg(css(s.primary));
    q += QStringLiteral("QPushButton:disabled { color: %1; border-color: %2; }\n").arg(disabledText, disabledFill);
    q += QStringLiteral("QPushButton[veylVariant=\"filled\"] { background: %1; color: %2; border: none; "
                        "min-height: %3; }\n")
             .arg(css(s.primary), css(s.onPrimary), px(k.filledButtonMinHeight));
    q += QStringLiteral("QPushButton[veylVariant=\"filled\"]:hover { background: %1; }\n"
                        "QPushButton[veylVariant=\"filled\"]:pressed { background: %2; }\n"
                        "QPushButton[veylVariant=\"filled\"]:focus { border: 2px solid %3; }\n"
                        "QPushButton[veylVariant=\"filled\"]:disabled { background: %4; color: %5; }\n")
             .arg(css(VeylContrast::lerp(s.primary, s.onPrimary, 0.08)),
                  css(VeylContrast::lerp(s.primary, s.onPrimary, 0.14)), css(s.onPrimaryContainer), disabledFill,
                  disabledText);
    q += QStringLiteral("QPushButton[veylVariant=\"text\"] { border: none; min-height: %1; padding: 0px %2; }\n"
                        "QPushButton[veylVariant=\"text\"]:focus { border: 2px solid %3; }\n")
             .arg(px(k.textButtonMinHeight), px(k.textButtonHorizontalPadding), css(s.primary));
    q += QStringLiteral("QPushButton[veylDestructive=\"true\"] { color: %1; }\n").arg(css(s.error));
    q += QStringLiteral("QToolButton { background: transparent; border: none; border-radius: %1; color: %2; "
                        "min-width: %3; min-height: %3; }\n"
                        "QToolButton:hover { background: %4; }\nQToolButton:pressed { background: %5; }\n"
                        "QToolButton:focus { border: 2px solid %6; }\n")
             .arg(px(k.iconButtonMinSize / 2), css(c.textMuted), px(k.iconButtonMinSize - 8), textHover,
                  css(withAlpha(c.text, 0.14)), css(s.primary));

    // Menus, lists, scroll bars.
    q += QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 4px 0px; }\n"
                        "QMenu::item { padding: 12px 16px; %3 color: %4; }\n"
                        "QMenu::item:selected { background: %5; }\n"
                        "QMenu::separator { height: 1px; background: %6; margin: 4px 0px; }\n")
             .arg(css(c.surfaceRaised), css(c.outline), fontCss(t.bodyLarge), css(c.text), css(c.surfaceSunken),
                  css(c.divider));
    q += QStringLiteral("QListView, QListWidget, QTreeView { background: transparent; border: none; "
                        "outline: none; %1 }\n"
                        "QListView::item, QListWidget::item { padding: %2px %3px; }\n"
                        "QListView::item:hover, QListWidget::item:hover { background: %4; }\n"
                        "QListView::item:selected, QListWidget::item:selected { background: %5; color: %6; }\n")
             .arg(fontCss(t.bodyLarge))
             .arg(qRound(k.listMinVerticalPadding))
             .arg(qRound(k.listHorizontalPadding))
             .arg(textHover, css(s.secondaryContainer), css(s.onSecondaryContainer));
    q += QStringLiteral("QScrollArea { background: transparent; border: none; }\n"
                        "QScrollArea > QWidget > QWidget { background: transparent; }\n");
    q += QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; }\n"
                        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0px; }\n"
                        "QScrollBar::handle { background: %1; border-radius: 4px; margin: 2px; }\n"
                        "QScrollBar::handle:vertical { min-height: 32px; }\n"
                        "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                        "QScrollBar::handle:hover { background: %2; }\n"
                        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
             .arg(css(withAlpha(c.outline, 0.6)), css(c.outlineStrong));
    q += QStringLiteral("QTableView { background: transparent; border: none; gridline-color: %1; "
                        "alternate-background-color: %2; selection-background-color: transparent; "
                        "selection-color: %3; outline: none; }\n")
             .arg(css(c.divider), css(c.surfaceSunken), css(c.text));
    q += QStringLiteral("QHeaderView { background: transparent; border: none; }\n"
                        "QHeaderView::section { background: %1; border: none; }\n")
             .arg(css(c.surfaceRaised));

    // Check boxes and radio buttons take the primary colour through the palette.
    q += QStringLiteral("QCheckBox, QRadioButton { %1 spacing: 12px; }\n").arg(fontCss(t.bodyLarge));

    // Cards and dividers.
    q += QStringLiteral("QFrame[veylRole=\"card\"] { background: %1; border: 1px solid %2; border-radius: %3; }\n")
             .arg(css(k.cardColor), css(k.cardBorder), px(k.cardRadius));
    q += QStringLiteral("QFrame[veylRole=\"divider\"] { background: %1; border: none; min-height: 1px; "
                        "max-height: 1px; }\n")
             .arg(css(k.divider));
    q += QStringLiteral("QFrame[veylRole=\"vdivider\"] { background: %1; border: none; min-width: 1px; "
                        "max-width: 1px; }\n")
             .arg(css(k.divider));

    // Text styles of the type scale, addressed by name.
    q += textRule("displayLarge", t.displayLarge);
    q += textRule("displayMedium", t.displayMedium);
    q += textRule("displaySmall", t.displaySmall);
    q += textRule("headlineLarge", t.headlineLarge);
    q += textRule("headlineMedium", t.headlineMedium);
    q += textRule("headlineSmall", t.headlineSmall);
    q += textRule("titleLarge", t.titleLarge);
    q += textRule("titleMedium", t.titleMedium);
    q += textRule("titleSmall", t.titleSmall);
    q += textRule("bodyLarge", t.bodyLarge);
    q += textRule("bodyMedium", t.bodyMedium);
    q += textRule("bodySmall", t.bodySmall);
    q += textRule("labelLarge", t.labelLarge);
    q += textRule("labelMedium", t.labelMedium);
    q += textRule("labelSmall", t.labelSmall);
    q += QStringLiteral("QLabel[veylTone=\"muted\"] { color: %1; }\n").arg(css(c.textMuted));
    q += QStringLiteral("QLabel[veylTone=\"danger\"] { color: %1; }\n").arg(css(c.danger.base));
    q += QStringLiteral("QLabel[veylTone=\"warning\"] { color: %1; }\n").arg(css(c.warning.base));
    q += QStringLiteral("QLabel[veylTone=\"primary\"] { color: %1; }\n").arg(css(s.primary));
    q += QStringLiteral("QLabel[veylNumeric=\"true\"] { %1 }\n").arg(fontCss(VeylTypography::numeric(16.0 * textScale)));
    return q;
}

} // namespace veyl
