#include "components/veyl_controls.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace veyl {

namespace {
QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}
} // namespace

VeylSwitch::VeylSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VeylSwitch::sizeHint() const
{
    return QSize(60, 40);
}

bool VeylSwitch::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void VeylSwitch::paintEvent(QPaintEvent*)
{
    const auto scheme = VeylContext::colors(this);
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(4, 4, 52, 32);
    const bool on = isChecked();
    const double fade = isEnabled() ? 1.0 : 0.38;
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(scheme.primary, fade));
    } else {
        p.setPen(QPen(alpha(c.outlineStrong, fade), 2));
        p.setBrush(c.surfaceSunken);
    }
    p.drawRoundedRect(on ? track : track.adjusted(1, 1, -1, -1), 16, 16);
    const double d = on ? 24 : 16;
    const QPointF centre(on ? track.right() - 16 : track.left() + 16, track.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(on ? scheme.onPrimary : alpha(c.outlineStrong, fade));
    p.drawEllipse(centre, d / 2, d / 2);
    if (on)
        VeylIcons::paint(p, QRectF(centre.x() - 8, centre.y() - 8, 16, 16), QStringLiteral("check"), scheme.primary, 16);
    if (hasFocus()) {
        p.setPen(QPen(scheme.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-3, -3, 3, 3), 19, 19);
    }
}

VeylChip::VeylChip(const QString& label, const QString& icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] { updateGeometry(); update(); });
}

void VeylChip::setIconName(const QString& icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

QSize VeylChip::sizeHint() const
{
    const VeylComponentTheme& k = VeylContext::theme(this)->components;
    const QFontMetrics fm(k.chipLabel.toFont());
    const bool lead = !m_icon.isEmpty() || isChecked();
    return QSize(8 + (lead ? 22 : 0) + fm.horizontalAdvance(text()) + 8 + 2, std::max(32, fm.height() + 8 + 2));
}

void VeylChip::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void VeylChip::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void VeylChip::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylComponentTheme& k = theme->components;
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(on ? theme->colorScheme.secondaryContainer : k.chipBorder, 1));
    p.setBrush(on ? theme->colorScheme.secondaryContainer : k.chipBackground);
    p.drawRoundedRect(r, 4, 4);
    if (m_hover || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(c.text, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(r, 4, 4);
    }
    const QColor fg = on ? theme->colorScheme.onSecondaryContainer : c.text;
    int x = 8;
    const QString icon = on ? QStringLiteral("check") : m_icon;
    if (!icon.isEmpty()) {
        VeylIcons::paint(p, QRectF(x, 0, 18, height()), icon, on ? fg : c.textMuted, 18);
        x += 22;
    }
    p.setFont(k.chipLabel.toFont());
    p.setPen(fg);
    p.drawText(QRect(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        p.setPen(QPen(theme->colorScheme.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    }
}

VeylSegmentedChoice::VeylSegmentedChoice(QStringList labels, int selected, QWidget* parent)
    : QWidget(parent), m_labels(std::move(labels)), m_selected(selected)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] { updateGeometry(); update(); });
}

void VeylSegmentedChoice::setSelectedIndex(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    update();
}

void VeylSegmentedChoice::setLabels(QStringList labels)
{
    m_labels = std::move(labels);
    updateGeometry();
    update();
}

void VeylSegmentedChoice::setIcons(QStringList icons)
{
    m_icons = std::move(icons);
    update();
}

void VeylSegmentedChoice::setShowsCheck(bool shows)
{
    m_showsCheck = shows;
    update();
}

QSize VeylSegmentedChoice::sizeHint() const
{
    const QFontMetrics fm(VeylContext::textStyles(this).labelLarge.toFont());
    int widest = 0;
    for (const QString& l : m_labels)
        widest = std::max(widest, fm.horizontalAdvance(l));
    return QSize(int(m_labels.size()) * (widest + 24 + 26), 40);
}

QRect VeylSegmentedChoice::segmentRect(int index) const
{
    const int n = int(std::max<qsizetype>(1, m_labels.size()));
    const int w = width() / n;
    return QRect(index * w, 0, index == n - 1 ? width() - index * w : w, height());
}

void VeylSegmentedChoice::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = outer.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(outer, radius, radius);
    p.setClipPath(shape);
    p.setFont(theme->textTheme.labelLarge.toFont());
    // A disabled choice fades as the other controls do.
    p.setOpacity(isEnabled() ? 1.0 : 0.38);
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect r = segmentRect(i);
        const bool on = i == m_selected;
        if (on)
            p.fillRect(r, theme->colorScheme.secondaryContainer);
        if (i > 0)
            p.fillRect(QRect(r.left(), 0, 1, height()), c.outline);
        const QColor fg = on ? theme->colorScheme.onSecondaryContainer : c.text;
        const QFontMetrics fm = p.fontMetrics();
        const int textWidth = fm.horizontalAdvance(m_labels[i]);
        const QString glyph = on && m_showsCheck ? QStringLiteral("check") : m_icons.value(i);
        const int total = textWidth + (glyph.isEmpty() ? 0 : 26);
        int x = r.center().x() - total / 2;
        if (!glyph.isEmpty()) {
            VeylIcons::paint(p, QRectF(x, 0, 18, height()), glyph, fg, 18);
            x += 26;
        }
        p.setPen(fg);
        p.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_labels[i]);
    }
    p.setClipping(false);
    p.setPen(QPen(c.outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer, radius, radius);
    if (hasFocus()) {
        p.setPen(QPen(theme->colorScheme.primary, 2));
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

void VeylSegmentedChoice::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (segmentRect(i).contains(event->position().toPoint()) && i != m_selected) {
            m_selected = i;
            update();
            emit selectionChanged(i);
            return;
        }
    }
}

void VeylSegmentedChoice::keyPressEvent(QKeyEvent* event)
{
    int next = m_selected;
    if (event->key() == Qt::Key_Left)
        next = std::max(0, m_selected - 1);
    else if (event->key() == Qt::Key_Right)
        next = std::min(int(m_labels.size()) - 1, m_selected + 1);
    else
        return QWidget::keyPressEvent(event);
    if (next != m_selected) {
        m_selected = next;
        update();
        emit selectionChanged(next);
    }
}

} // namespace veyl
