#include "components/veyl_widgets.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_icons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <cstring>

namespace veyl {

namespace {

class ThemeRefresher : public QObject {
public:
    ThemeRefresher(QWidget* widget, std::function<void()> refresh) : QObject(widget), m_refresh(std::move(refresh))
    {
        widget->installEventFilter(this);
        connect(&VeylThemeNotifier::instance(), &VeylThemeNotifier::changed, this, [this] { m_refresh(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
            m_refresh();
        return false;
    }

private:
    std::function<void()> m_refresh;
};

} // namespace

void veylOnThemeChange(QWidget* widget, std::function<void()> refresh)
{
    new ThemeRefresher(widget, std::move(refresh));
}

void VeylStyle::repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void VeylStyle::setTextStyle(QLabel* label, const char* styleName)
{
    label->setProperty("veylText", QString::fromLatin1(styleName));
    repolish(label);
}

void VeylStyle::setTone(QLabel* label, const char* tone)
{
    label->setProperty("veylTone", QString::fromLatin1(tone));
    repolish(label);
}

QLabel* VeylStyle::label(const QString& text, const char* styleName, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty("veylText", QString::fromLatin1(styleName));
    return l;
}

namespace {
QPushButton* button(const QString& text, const char* variant, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setProperty("veylVariant", QString::fromLatin1(variant));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

QPushButton* VeylStyle::filledButton(const QString& text, QWidget* parent) { return button(text, "filled", parent); }
QPushButton* VeylStyle::outlinedButton(const QString& text, QWidget* parent) { return button(text, "outlined", parent); }
QPushButton* VeylStyle::textButton(const QString& text, QWidget* parent) { return button(text, "text", parent); }

void VeylStyle::setDestructive(QPushButton* b, bool destructive)
{
    b->setProperty("veylDestructive", destructive);
    repolish(b);
}

QFrame* VeylStyle::divider(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setProperty("veylRole", QStringLiteral("divider"));
    f->setFixedHeight(1);
    return f;
}

QFrame* VeylStyle::card(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setProperty("veylRole", QStringLiteral("card"));
    return f;
}

VeylTextStyle VeylStyle::textStyle(const VeylTextTheme& t, const char* n)
{
    struct Entry { const char* name; const VeylTextStyle VeylTextTheme::*member; };
    static constexpr Entry entries[] = {
        {"displayLarge", &VeylTextTheme::displayLarge}, {"displayMedium", &VeylTextTheme::displayMedium},
        {"displaySmall", &VeylTextTheme::displaySmall}, {"headlineLarge", &VeylTextTheme::headlineLarge},
        {"headlineMedium", &VeylTextTheme::headlineMedium}, {"headlineSmall", &VeylTextTheme::headlineSmall},
        {"titleLarge", &VeylTextTheme::titleLarge}, {"titleMedium", &VeylTextTheme::titleMedium},
        {"titleSmall", &VeylTextTheme::titleSmall}, {"bodyLarge", &VeylTextTheme::bodyLarge},
        {"bodyMedium", &VeylTextTheme::bodyMedium}, {"bodySmall", &VeylTextTheme::bodySmall},
        {"labelLarge", &VeylTextTheme::labelLarge}, {"labelMedium", &VeylTextTheme::labelMedium},
        {"labelSmall", &VeylTextTheme::labelSmall},
    };
    for (const auto& e : entries) {
        if (std::strcmp(e.name, n) == 0)
            return t.*(e.member);
    }
    return {};
}

void VeylStyle::applyTextStyle(QLabel* label, const VeylTextStyle& style)
{
    label->setFont(style.toFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, style.color);
    p.setColor(QPalette::Text, style.color);
    label->setPalette(p);
}

VeylIconView::VeylIconView(const QString& iconName, int size, QWidget* parent)
    : QWidget(parent), m_icon(iconName), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VeylIconView::setIconName(const QString& name)
{
    m_icon = name;
    update();
}

void VeylIconView::setIconSize(int size)
{
    m_size = size;
    updateGeometry();
    update();
}

void VeylIconView::setColorPicker(std::function<QColor(const VeylColors&)> picker)
{
    m_picker = std::move(picker);
    m_fixed = QColor();
    update();
}

void VeylIconView::setColor(const QColor& color)
{
    m_fixed = color;
    update();
}

QColor VeylIconView::currentColor() const
{
    if (m_fixed.isValid())
        return m_fixed;
    const VeylColors colors = VeylContext::veylColors(this);
    return m_picker ? m_picker(colors) : colors.textMuted;
}

QSize VeylIconView::sizeHint() const
{
    return QSize(m_size, m_size);
}

void VeylIconView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    VeylIcons::paint(p, rect(), m_icon, currentColor(), m_size);
}

VeylIconButton::VeylIconButton(const QString& iconName, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), m_icon(iconName)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VeylIconButton::setIconName(const QString& name)
{
    m_icon = name;
    update();
}

void VeylIconButton::setGlyphSize(int size)
{
    m_glyph = size;
    updateGeometry();
    update();
}

void VeylIconButton::setMinimumTapSize(int size)
{
    m_tap = size;
    updateGeometry();
}

void VeylIconButton::setColorPicker(std::function<QColor(const VeylColors&)> picker)
{
    m_picker = std::move(picker);
    update();
}

QSize VeylIconButton::sizeHint() const
{
    const int s = std::max(m_tap, m_glyph + 16);
    return QSize(s, s);
}

void VeylIconButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void VeylIconButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void VeylIconButton::focusInEvent(QFocusEvent* event)
{
    // The focus mark is for keyboard users; a click or a window opening shows none.
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void VeylIconButton::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    const auto scheme = VeylContext::colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fg = !isEnabled() ? QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 97)
                                   : (m_picker ? m_picker(colors) : colors.textMuted);
    const int d = std::min(width(), height()) - 8;
    const QRectF circle(QPointF(width() / 2.0 - d / 2.0, height() / 2.0 - d / 2.0), QSizeF(d, d));
    if (isEnabled() && (m_hover || isDown())) {
        QColor overlay = fg;
        overlay.setAlphaF(isDown() ? 0.14 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawEllipse(circle);
    }
    if (hasFocus() && m_keyboardFocus) {
        p.setPen(QPen(scheme.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    VeylIcons::paint(p, rect(), m_icon, fg, m_glyph);
}

} // namespace veyl
