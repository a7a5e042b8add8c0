#include "flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace veyl::compat {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing, bool alignEnd)
    : QLayout(parent), m_h(hSpacing), m_v(vSpacing), m_alignEnd(alignEnd)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        width += item->sizeHint().width() + (width > 0 ? m_h : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    int y = rect.y();
    qsizetype i = 0;
    while (i < m_items.size()) {
        // One line: as many items as fit (at least one).
        qsizetype end = i;
        int used = 0;
        int line = 0;
        while (end < m_items.size()) {
            const QSize hint = m_items[end]->sizeHint();
            const int next = used + (end > i ? m_h : 0) + hint.width();
            if (end > i && next > rect.width())
                break;
            used = next;
            line = std::max(line, hint.height());
            ++end;
        }
        if (apply) {
            int x = rect.x() + (m_alignEnd ? std::max(0, rect.width() - used) : 0);
            for (qsizetype k = i; k < end; ++k) {
                const QSize hint = m_items[k]->sizeHint();
                m_items[k]->setGeometry(QRect(QPoint(x, y + (line - hint.height()) / 2), hint));
                x += hint.width() + m_h;
            }
        }
        y += line + m_v;
        i = end;
    }
    return m_items.isEmpty() ? 0 : y - m_v - rect.y();
}

} // namespace veyl::compat
