#include "veyl_navigation_column.h"

#include "home/menu/veyl_menu_look.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace veyl {

namespace {

constexpr int kTopPadding = 8;
constexpr int kCollapsedEntryHeight = 72;
constexpr int kExtendedEntryHeight = 56;
constexpr int kExtendedTextInset = 52;  // from the pill's start to the label
constexpr int kCollapsedLabelWidth = 72; // inside the 76 wide box

// The text as at most two lines of the given width, the second one ending in
// an ellipsis when the text needs more.
QStringList twoLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The last line shown takes the rest of the text, elided.
            const QString rest = text.mid(line.textStart());
            lines.append(QFontMetrics(font).elidedText(rest.trimmed(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

class VeylNavigationColumn::Entries : public QWidget {
public:
    explicit Entries(VeylNavigationColumn* column) : QWidget(column), m_column(column)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMouseTracking(true);
    }

    QString label(int index) const
    {
        const VeylDestination& d = m_column->m_destinations[index];
        return d.label ? d.label(veylTexts()) : d.id;
    }

    VeylTextStyle extendedStyle(bool selected) const
    {
        const VeylTextTheme styles = VeylContext::textStyles(this);
        const VeylColors c = VeylContext::veylColors(this);
        VeylTextStyle style = styles.labelLarge.withColor(selected ? c.text : c.textMuted);
        if (selected)
            style.weight = QFont::Bold;
        return style;
    }

    QFont font(int index) const
    {
        const bool selected = index == m_column->selectedIndex();
        if (m_column->m_extended)
            return extendedStyle(selected).toFont();
        const VeylComponentTheme& k = VeylContext::theme(this)->components;
        QFont f = (selected ? k.navigationSelectedLabelStyle : k.navigationLabel).toFont();
        // One line in the 76 wide box: a longer label is drawn smaller, step
        // by step, because font sizes round.
        const QString text = label(index);
        for (int step = 0; step < 40 && QFontMetrics(f).horizontalAdvance(text) > kCollapsedLabelWidth; ++step) {
            if (f.pointSizeF() > 0) {
                if (f.pointSizeF() <= 1.0)
                    break;
                f.setPointSizeF(std::max(1.0, f.pointSizeF() * 0.94));
            } else {
                if (f.pixelSize() <= 1)
                    break;
                f.setPixelSize(std::max(1, int(f.pixelSize() * 0.94)));
            }
        }
        return f;
    }

    int textWidth() const { return VeylNavigationColumn::extendedWidth - 24 - kExtendedTextInset - 12; }

    int entryHeight(int index) const
    {
        if (!m_column->m_extended)
            return kCollapsedEntryHeight;
        const QFont f = font(index);
        const int lines = int(twoLines(label(index), f, textWidth()).size());
        return std::max(kExtendedEntryHeight, lines * QFontMetrics(f).lineSpacing() + 24);
    }

    QRect rectOf(int index) const
    {
        int top = kTopPadding;
        for (int i = 0; i < index; ++i)
            top += entryHeight(i);
        return QRect(0, top, width(), entryHeight(index));
    }

    int contentHeight() const
    {
        int h = kTopPadding * 2;
        for (int i = 0; i < m_column->m_destinations.size(); ++i)
            h += entryHeight(i);
        return h;
    }

    QSize sizeHint() const override
    {
        return QSize(m_column->m_extended ? VeylNavigationColumn::extendedWidth : VeylNavigationColumn::collapsedWidth,
                     contentHeight());
    }

    int indexAt(const QPoint& pos) const
    {
        for (int i = 0; i < m_column->m_destinations.size(); ++i) {
            if (rectOf(i).contains(pos))
                return i;
        }
        return -1;
    }

    int focusIndex = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto theme = VeylContext::theme(this);
        const VeylComponentTheme& k = theme->components;
        const VeylColors c = VeylContext::veylColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), k.navigationBackground);
        const int selected = m_column->selectedIndex();
        for (int i = 0; i < m_column->m_destinations.size(); ++i) {
            const VeylDestination& d = m_column->m_destinations[i];
            const QRect r = rectOf(i);
            const bool isSelected = i == selected;
            const QString icon = home::veylIconName(isSelected ? d.selectedIcon : d.icon);
            const QColor iconColour = isSelected ? theme->colorScheme.onPrimaryContainer : c.textMuted;
            const QFont f = font(i);
            p.setPen(Qt::NoPen);
            if (m_column->m_extended) {
                const QRectF pill(r.left() + 12, r.top() + 4, r.width() - 24, r.height() - 8);
                if (isSelected) {
                    p.setBrush(k.navigationIndicator);
                    p.drawRoundedRect(pill, 24, 24);
                }
                VeylIcons::paint(p, QRectF(pill.left() + 16, pill.top(), 24, pill.height()), icon, iconColour, 24);
                const VeylTextStyle style = extendedStyle(isSelected);
                p.setFont(f);
                p.setPen(style.color);
                const QStringList lines = twoLines(label(i), f, textWidth());
                const int lineHeight = QFontMetrics(f).lineSpacing();
                int y = int(pill.center().y()) - int(lines.size()) * lineHeight / 2;
                for (const QString& line : lines) {
                    p.drawText(QRect(int(pill.left()) + kExtendedTextInset, y, textWidth(), lineHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, line);
                    y += lineHeight;
                }
            } else {
                const QRectF pill(r.center().x() - 28 + 1, r.top() + 8, 56, 32);
                if (isSelected) {
                    p.setBrush(k.navigationIndicator);
                    p.drawRoundedRect(pill, 16, 16);
                }
                VeylIcons::paint(p, pill, icon, iconColour, 24);
                const VeylTextStyle style = isSelected ? k.navigationSelectedLabelStyle
                                                       : k.navigationLabel.withColor(c.textMuted);
                p.setFont(f);
                p.setPen(style.color);
                p.drawText(QRect(r.left() + 2, int(pill.bottom()) + 4, r.width() - 4, 20),
                           Qt::AlignHCenter | Qt::AlignTop, label(i));
            }
            if (hasFocus() && i == focusIndex) {
                p.setPen(QPen(theme->colorScheme.primary, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(r).adjusted(4, 2, -4, -2), 12, 12);
            }
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int index = indexAt(event->position().toPoint());
        if (index >= 0) {
            focusIndex = index;
            m_column->choose(index);
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int n = int(m_column->m_destinations.size());
        if (n == 0)
            return QWidget::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Down: focusIndex = std::min(n - 1, focusIndex + 1); break;
        case Qt::Key_Up: focusIndex = std::max(0, focusIndex - 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: m_column->choose(focusIndex); return;
        default: return QWidget::keyPressEvent(event);
        }
        m_column->ensureVisible(0, rectOf(focusIndex).center().y(), 0, rectOf(focusIndex).height() / 2);
        update();
    }

    bool event(QEvent* event) override
    {
        // The extended column repeats each label as its tooltip.
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int index = indexAt(help->pos());
            if (m_column->m_extended && index >= 0)
                QToolTip::showText(help->globalPos(), label(index), this, rectOf(index));
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(event);
    }

private:
    VeylNavigationColumn* m_column;
};

VeylNavigationColumn::VeylNavigationColumn(QList<VeylDestination> destinations, QString currentId,
                                           std::function<void(const QString&)> select, bool extended,
                                           QWidget* parent)
    : QScrollArea(parent),
      m_destinations(std::move(destinations)),
      m_currentId(std::move(currentId)),
      m_select(std::move(select)),
      m_extended(extended)
{
    setObjectName(QStringLiteral("veylNavigationColumn"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_entries = new Entries(this);
    m_entries->setObjectName(QStringLiteral("veylNavigationColumnEntries"));
    setWidget(m_entries);
    veylOnThemeChange(this, [this] {
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, VeylContext::theme(this)->components.navigationBackground);
        viewport()->setPalette(palette);
        relayout();
    });
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &VeylNavigationColumn::relayout);
    relayout();
}

void VeylNavigationColumn::relayout()
{
    const int w = m_extended ? extendedWidth : collapsedWidth;
    setFixedWidth(w);
    m_entries->setMinimumHeight(m_entries->contentHeight());
    m_entries->updateGeometry();
    m_entries->update();
}

void VeylNavigationColumn::setDestinations(QList<VeylDestination> destinations)
{
    m_destinations = std::move(destinations);
    m_entries->focusIndex = std::clamp(m_entries->focusIndex, 0, std::max(0, int(m_destinations.size()) - 1));
    relayout();
}

void VeylNavigationColumn::setCurrentId(const QString& currentId)
{
    if (m_currentId == currentId)
        return;
    m_currentId = currentId;
    relayout();
}

void VeylNavigationColumn::setExtended(bool extended)
{
    if (m_extended == extended)
        return;
    m_extended = extended;
    relayout();
}

int VeylNavigationColumn::selectedIndex() const
{
    for (int i = 0; i < m_destinations.size(); ++i) {
        if (m_destinations[i].id == m_currentId)
            return i;
    }
    return -1;
}

QString VeylNavigationColumn::labelAt(int index) const
{
    return m_entries->label(index);
}

QRect VeylNavigationColumn::entryRect(int index) const
{
    return m_entries->rectOf(index);
}

QFont VeylNavigationColumn::labelFont(int index) const
{
    return m_entries->font(index);
}

void VeylNavigationColumn::choose(int index)
{
    if (index < 0 || index >= m_destinations.size() || !m_select)
        return;
    // The callback may rebuild the column; the id is taken first.
    const QString id = m_destinations[index].id;
    m_select(id);
}

} // namespace veyl
