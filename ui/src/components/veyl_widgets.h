#pragma once

#include "tokens/veyl_typography.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QFrame;

namespace veyl {

struct VeylTextTheme;
struct VeylColors;

// Runs refresh once the widget is first polished and again whenever the theme
// it draws with changes. For widgets that hold theme colours or fonts.
void veylOnThemeChange(QWidget* widget, std::function<void()> refresh);

// Small helpers that give plain Qt widgets the design system's look through
// the application style sheet (so a theme switch restyles them by itself).
struct VeylStyle {
    // Text style by its name in the type scale ("bodySmall", "titleMedium", …).
    static void setTextStyle(QLabel* label, const char* styleName);
    // "muted", "danger", "warning", "primary" or empty for the normal colour.
    static void setTone(QLabel* label, const char* tone);
    static QLabel* label(const QString& text, const char* styleName, QWidget* parent = nullptr);
    static QPushButton* filledButton(const QString& text, QWidget* parent = nullptr);
    static QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr);
    static QPushButton* textButton(const QString& text, QWidget* parent = nullptr);
    static void setDestructive(QPushButton* button, bool destructive);
    static QFrame* divider(QWidget* parent = nullptr);
    static QFrame* card(QWidget* parent = nullptr);
    // Re-applies the style sheet after a dynamic property changed.
    static void repolish(QWidget* widget);
    // A style of the type scale by name (empty style for an unknown name).
    static VeylTextStyle textStyle(const VeylTextTheme& theme, const char* styleName);
    // Sets the label's font and colour directly (for labels whose colour is not a theme role).
    static void applyTextStyle(QLabel* label, const VeylTextStyle& style);
};

// A glyph of the icon font, drawn in a colour that a function picks from the
// current theme (default: the muted text colour).
class VeylIconView : public QWidget {
    Q_OBJECT
public:
    explicit VeylIconView(const QString& iconName = {}, int size = 24, QWidget* parent = nullptr);
    void setIconName(const QString& name);
    QString iconName() const { return m_icon; }
    void setIconSize(int size);
    void setColorPicker(std::function<QColor(const VeylColors&)> picker);
    void setColor(const QColor& color); // a fixed colour instead of a theme role
    QColor currentColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    int m_size;
    std::function<QColor(const VeylColors&)> m_picker;
    QColor m_fixed;
};

// A round icon button, at least 48 × 48, with hover, press and focus marks.
class VeylIconButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit VeylIconButton(const QString& iconName, const QString& tooltip = {}, QWidget* parent = nullptr);
    void setIconName(const QString& name);
    QString iconName() const { return m_icon; }
    void setGlyphSize(int size);
    void setMinimumTapSize(int size);
    void setColorPicker(std::function<QColor(const VeylColors&)> picker);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString m_icon;
    bool m_keyboardFocus = false;
    int m_glyph = 24;
    int m_tap = 48;
    bool m_hover = false;
    std::function<QColor(const VeylColors&)> m_picker;
};

} // namespace veyl
