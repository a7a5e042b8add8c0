#include "home/dashboard/dashboard_layouts.h"

#include <QWidget>

#include <algorithm>

namespace veyl::dashboard {

namespace {

QList<QLayoutItem*> shown(const QList<QLayoutItem*>& items)
{
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : items)
        if (!item->isEmpty())
            visible.append(item);
    return visible;
}

// The height an item wants at this width.
int itemHeight(QLayoutItem* item, int width)
{
    int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    height = std::max(height, item->minimumSize().height());
    return std::min(height, item->maximumSize().height());
}

} // namespace

// --- ItemListLayout -----------------------------------------------------------

ItemListLayout::~ItemListLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// --- TileFlowLayout -----------------------------------------------------------

TileFlowLayout::TileFlowLayout(std::function<int(int)> columnsFor, int tileHeight, int spacing, QWidget* parent)
    : ItemListLayout(parent), m_columnsFor(std::move(columnsFor)), m_tileHeight(tileHeight)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

int TileFlowLayout::tileWidthFor(int width) const
{
    const int columns = std::max(1, columnsFor(width));
    return std::max(0, (width - (columns - 1) * spacing()) / columns);
}

int TileFlowLayout::visibleCount() const
{
    return int(shown(m_items).size());
}

int TileFlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    const int columns = std::max(1, columnsFor(inner));
    const int n = visibleCount();
    const int rows = (n + columns - 1) / columns;
    const int height = rows == 0 ? 0 : rows * m_tileHeight + (rows - 1) * spacing();
    return height + m.top() + m.bottom();
}

QSize TileFlowLayout::sizeHint() const
{
    const int width = 3 * 120 + 2 * spacing();
    return {width, heightForWidth(width)};
}

QSize TileFlowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), visibleCount() > 0 ? m_tileHeight + m.top() + m.bottom() : 0};
}

void TileFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int columns = std::max(1, columnsFor(area.width()));
    const int tileWidth = tileWidthFor(area.width());
    int index = 0;
    for (QLayoutItem* item : shown(m_items)) {
        const int row = index / columns;
        const int column = index % columns;
        item->setGeometry(QRect(area.left() + column * (tileWidth + spacing()),
                                area.top() + row * (m_tileHeight + spacing()), tileWidth, m_tileHeight));
        ++index;
    }
}

// --- ColumnsLayout ------------------------------------------------------------

ColumnsLayout::ColumnsLayout(std::function<int(int)> columnsFor, int spacing, QWidget* parent)
    : ItemListLayout(parent), m_columnsFor(std::move(columnsFor))
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

int ColumnsLayout::arrange(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int columns = std::max(1, m_columnsFor(area.width()));
    const int columnWidth = std::max(0, (area.width() - (columns - 1) * spacing()) / columns);
    QList<int> tops(columns, 0);
    QList<bool> used(columns, false);
    int index = 0;
    for (QLayoutItem* item : shown(m_items)) {
        const int column = index % columns;
        if (used[column])
            tops[column] += spacing();
        const int height = itemHeight(item, columnWidth);
        if (apply)
            item->setGeometry(QRect(area.left() + column * (columnWidth + spacing()), area.top() + tops[column],
                                    columnWidth, height));
        tops[column] += height;
        used[column] = true;
        ++index;
    }
    return *std::max_element(tops.begin(), tops.end()) + m.top() + m.bottom();
}

int ColumnsLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ColumnsLayout::sizeHint() const
{
    const int width = 360;
    return {width, heightForWidth(width)};
}

QSize ColumnsLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void ColumnsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// --- WrapLayout ---------------------------------------------------------------

WrapLayout::WrapLayout(int horizontalSpacing, int verticalSpacing, bool spread, QWidget* parent)
    : ItemListLayout(parent), m_hSpacing(horizontalSpacing), m_vSpacing(verticalSpacing), m_spread(spread)
{
    setContentsMargins(0, 0, 0, 0);
}

int WrapLayout::arrange(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int available = std::max(0, area.width());

    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<QList<Placed>> runs;
    int x = 0;
    for (QLayoutItem* item : shown(m_items)) {
        const int width = std::min(std::max(item->sizeHint().width(), item->minimumSize().width()), available);
        const QSize size(width, itemHeight(item, width));
        if (!runs.isEmpty() && !runs.last().isEmpty() && x + m_hSpacing + width > available) {
            runs.append(QList<Placed>());
            x = 0;
        } else if (!runs.isEmpty() && !runs.last().isEmpty()) {
            x += m_hSpacing;
        }
        if (runs.isEmpty())
            runs.append(QList<Placed>());
        runs.last().append({item, size});
        x += width;
    }

    int y = area.top();
    for (int r = 0; r < runs.size(); ++r) {
        const QList<Placed>& run = runs[r];
        int runHeight = 0;
        int used = 0;
        for (const Placed& placed : run) {
            runHeight = std::max(runHeight, placed.size.height());
            used += placed.size.width();
        }
        used += int(run.size() - 1) * m_hSpacing;
        if (apply) {
            double gap = m_hSpacing;
            if (m_spread && run.size() > 1)
                gap += double(available - used) / double(run.size() - 1);
            double left = area.left();
            for (const Placed& placed : run) {
                placed.item->setGeometry(QRect(int(std::lround(left)), y + (runHeight - placed.size.height()) / 2,
                                               placed.size.width(), placed.size.height()));
                left += placed.size.width() + gap;
            }
        }
        y += runHeight;
        if (r + 1 < runs.size())
            y += m_vSpacing;
    }
    return y - area.top() + m.top() + m.bottom();
}

int WrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : shown(m_items)) {
        if (width > 0)
            width += m_hSpacing;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize WrapLayout::minimumSize() const
{
    int width = 0;
    for (QLayoutItem* item : shown(m_items))
        width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// --- CenteredColumnLayout -----------------------------------------------------

CenteredColumnLayout::CenteredColumnLayout(QWidget* parent) : QLayout(parent) {}

CenteredColumnLayout::~CenteredColumnLayout()
{
    delete m_item;
}

void CenteredColumnLayout::setMaximumColumnWidth(int width)
{
    if (width == m_maximum)
        return;
    m_maximum = width;
    invalidate();
}

void CenteredColumnLayout::addItem(QLayoutItem* item)
{
    delete m_item;
    m_item = item;
}

QLayoutItem* CenteredColumnLayout::itemAt(int index) const
{
    return index == 0 ? m_item : nullptr;
}

QLayoutItem* CenteredColumnLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    return std::exchange(m_item, nullptr);
}

int CenteredColumnLayout::columnWidth(int width) const
{
    return std::max(0, std::min(width, m_maximum));
}

int CenteredColumnLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = columnWidth(width - m.left() - m.right());
    const int height = m_item ? itemHeight(m_item, inner) : 0;
    return height + m.top() + m.bottom();
}

QSize CenteredColumnLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize hint = m_item ? m_item->sizeHint() : QSize();
    const int width = std::min(hint.width(), m_maximum) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize CenteredColumnLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    const QSize min = m_item ? m_item->minimumSize() : QSize();
    return {std::min(min.width(), m_maximum) + m.left() + m.right(), m.top() + m.bottom()};
}

void CenteredColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    const QRect area = contentsRect();
    const int width = columnWidth(area.width());
    const int x = area.left() + (area.width() - width) / 2;
    m_item->setGeometry(QRect(x, area.top(), width, std::max(area.height(), itemHeight(m_item, width))));
}

} // namespace veyl::dashboard
