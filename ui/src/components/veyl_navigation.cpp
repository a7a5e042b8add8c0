#include "components/veyl_navigation.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace veyl {

VeylAppBar::VeylAppBar(const QString& title, QWidget* parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 0, 8, 1);
    m_row->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_row->addSpacing(12);
    m_row->addWidget(m_title, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] {
        const auto theme = VeylContext::theme(this);
        VeylStyle::applyTextStyle(m_title,
                                  theme->textTheme.titleLarge.withColor(theme->components.topBarForeground));
        update();
    });
}

void VeylAppBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString VeylAppBar::title() const
{
    return m_title->text();
}

void VeylAppBar::setLeading(QWidget* leading)
{
    delete m_leading;
    m_leading = leading;
    if (leading) {
        leading->setParent(this);
        m_row->insertWidget(0, leading);
    }
}

void VeylAppBar::addAction(QWidget* action)
{
    action->setParent(this);
    m_row->addWidget(action);
}

QSize VeylAppBar::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), 64);
}

void VeylAppBar::paintEvent(QPaintEvent*)
{
    const VeylComponentTheme& k = VeylContext::theme(this)->components;
    QPainter p(this);
    p.fillRect(rect(), k.topBarBackground);
    p.fillRect(QRect(0, height() - 1, width(), 1), k.topBarBorder);
}

// ---- navigation rail ----

VeylNavigationRail::VeylNavigationRail(QList<VeylNavigationItem> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(76);
    veylOnThemeChange(this, [this] { update(); });
}

void VeylNavigationRail::setExtended(bool extended)
{
    m_extended = extended;
    setFixedWidth(extended ? 256 : 76);
    update();
}

void VeylNavigationRail::setSelectedIndex(int index)
{
    m_selected = index;
    update();
}

void VeylNavigationRail::setItems(QList<VeylNavigationItem> items)
{
    m_items = std::move(items);
    update();
}

QSize VeylNavigationRail::sizeHint() const
{
    return QSize(m_extended ? 256 : 76, 12 + int(m_items.size()) * (m_extended ? 56 : 72));
}

QRect VeylNavigationRail::itemRect(int index) const
{
    const int h = m_extended ? 56 : 72;
    return QRect(0, 12 + index * h, width(), h);
}

void VeylNavigationRail::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylComponentTheme& k = theme->components;
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), k.navigationBackground);
    for (int i = 0; i < m_items.size(); ++i) {
        const auto& item = m_items[i];
        const QRect r = itemRect(i);
        const bool selected = i == m_selected;
        const QString icon = selected && !item.selectedIcon.isEmpty() ? item.selectedIcon : item.icon;
        const VeylTextStyle labelStyle =
            selected ? k.navigationSelectedLabelStyle : k.navigationLabel.withColor(c.textMuted);
        p.setPen(Qt::NoPen);
        if (m_extended) {
            const QRectF pill(r.left() + 12, r.top() + 4, r.width() - 24, r.height() - 8);
            if (selected) {
                p.setBrush(k.navigationIndicator);
                p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            }
            VeylIcons::paint(p, QRectF(pill.left() + 16, pill.top(), 24, pill.height()), icon,
                             selected ? theme->colorScheme.onPrimaryContainer : c.textMuted, 24);
            p.setFont(labelStyle.toFont());
            p.setPen(labelStyle.color);
            p.drawText(pill.adjusted(52, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(item.label, Qt::ElideRight, int(pill.width()) - 64));
        } else {
            const QRectF pill(r.center().x() - 28 + 1, r.top() + 8, 56, 32);
            if (selected) {
                p.setBrush(k.navigationIndicator);
                p.drawRoundedRect(pill, 16, 16);
            }
            VeylIcons::paint(p, pill, icon, selected ? theme->colorScheme.onPrimaryContainer : c.textMuted, 24);
            p.setFont(labelStyle.toFont());
            p.setPen(labelStyle.color);
            p.drawText(QRect(r.left() + 2, int(pill.bottom()) + 4, r.width() - 4, 18), Qt::AlignHCenter | Qt::AlignTop,
                       p.fontMetrics().elidedText(item.label, Qt::ElideRight, r.width() - 4));
        }
        if (hasFocus() && i == m_focusIndex) {
            p.setPen(QPen(theme->colorScheme.primary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(r).adjusted(4, 2, -4, -2), 12, 12);
        }
    }
}

void VeylNavigationRail::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(event->position().toPoint())) {
            m_focusIndex = i;
            emit destinationSelected(i);
            return;
        }
    }
}

void VeylNavigationRail::keyPressEvent(QKeyEvent* event)
{
    if (m_items.isEmpty())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Down: m_focusIndex = std::min(int(m_items.size()) - 1, m_focusIndex + 1); update(); return;
    case Qt::Key_Up: m_focusIndex = std::max(0, m_focusIndex - 1); update(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit destinationSelected(m_focusIndex); return;
    default: QWidget::keyPressEvent(event);
    }
}

// ---- bottom navigation bar ----

VeylBottomNavigationBar::VeylBottomNavigationBar(QList<VeylNavigationItem> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(72);
    veylOnThemeChange(this, [this] { update(); });
}

void VeylBottomNavigationBar::setSelectedIndex(int index)
{
    m_selected = index;
    update();
}

void VeylBottomNavigationBar::setItems(QList<VeylNavigationItem> items)
{
    m_items = std::move(items);
    update();
}

QSize VeylBottomNavigationBar::sizeHint() const
{
    return QSize(80 * int(std::max<qsizetype>(1, m_items.size())), 72);
}

QRect VeylBottomNavigationBar::itemRect(int index) const
{
    const int n = int(std::max<qsizetype>(1, m_items.size()));
    const int w = width() / n;
    return QRect(index * w, 0, index == n - 1 ? width() - index * w : w, height());
}

void VeylBottomNavigationBar::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylComponentTheme& k = theme->components;
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), k.navigationBackground);
    p.fillRect(QRect(0, 0, width(), 1), c.divider);
    for (int i = 0; i < m_items.size(); ++i) {
        const auto& item = m_items[i];
        const QRect r = itemRect(i);
        const bool selected = i == m_selected;
        const QRectF pill(r.center().x() - 32 + 1, r.top() + 12, 64, 32);
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(k.navigationIndicator);
            p.drawRoundedRect(pill, 16, 16);
        }
        const QString icon = selected && !item.selectedIcon.isEmpty() ? item.selectedIcon : item.icon;
        VeylIcons::paint(p, pill, icon, selected ? theme->colorScheme.onPrimaryContainer : c.textMuted, 24);
        const VeylTextStyle labelStyle =
            selected ? k.navigationSelectedLabelStyle : k.navigationLabel.withColor(c.textMuted);
        p.setFont(labelStyle.toFont());
        p.setPen(labelStyle.color);
        p.drawText(QRect(r.left() + 2, int(pill.bottom()) + 4, r.width() - 4, 18), Qt::AlignHCenter | Qt::AlignTop,
                   p.fontMetrics().elidedText(item.label, Qt::ElideRight, r.width() - 4));
    }
}

void VeylBottomNavigationBar::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(event->position().toPoint())) {
            emit destinationSelected(i);
            return;
        }
    }
}

} // namespace veyl
