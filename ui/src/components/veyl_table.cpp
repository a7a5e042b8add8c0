#include "components/veyl_table.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace veyl {

VeylTableSort VeylTableSort::next(const QString& columnId) const
{
    if (columnId == column)
        return {column, direction == VeylSortDirection::ascending ? VeylSortDirection::descending
                                                                  : VeylSortDirection::ascending};
    return {columnId, VeylSortDirection::ascending};
}

QString VeylTableSort::toString() const
{
    return QStringLiteral("VeylTableSort(%1, %2)")
        .arg(column, direction == VeylSortDirection::ascending ? QStringLiteral("ascending")
                                                               : QStringLiteral("descending"));
}

QString veylTableNumberText(std::optional<double> value, int decimals)
{
    if (!value)
        return {};
    return decimals > 0 ? VeylNumber::formatFixed(decimals, *value) : VeylNumber::formatWhole(value);
}

// The rows as Qt's views see them.
class VeylTableModel : public QAbstractTableModel {
public:
    explicit VeylTableModel(VeylTableBase* table) : QAbstractTableModel(table), m_table(table) {}
    // Rows are asked for only once the typed table is complete and until it goes away.
    bool ready = false;
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !ready ? 0 : m_table->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_table->columns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !ready)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_table->cell(index.row(), index.column()).text;
        if (role == Qt::ToolTipRole) {
            const QString tip = m_table->cell(index.row(), index.column()).tooltip;
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) &&
            section >= 0 && section < m_table->columns().size())
            return m_table->columns()[section].label;
        return {};
    }
    // Views and proxies may still read the old rows until the reset begins,
    // so every change of rows or columns happens inside it.
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    VeylTableBase* m_table;
};

namespace {

// Paints the cells: stripes, dividers, the frozen band's edge, the cell styles.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(VeylTableBase* table, bool frozen) : QStyledItemDelegate(table), m_table(table), m_frozen(frozen) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const VeylColors c = VeylContext::veylColors(m_table);
        const VeylTextTheme text = VeylContext::textStyles(m_table);
        const QRect r = option.rect;
        p->save();
        if (index.row() % 2 == 1)
            p->fillRect(r, c.surfaceSunken);
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c.divider);
        if (m_frozen && index.column() == m_table->frozenColumnCount() - 1)
            p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c.outline);
        const auto& column = m_table->columns()[index.column()];
        const VeylTableCell cell = m_table->cell(index.row(), index.column());
        VeylTextStyle style = column.monospaced
                                  ? VeylTypography::numeric(text.bodyMedium.size > 0 ? text.bodyMedium.size : 14, c.text)
                                  : text.bodyMedium;
        if (cell.strong)
            style.weight = 600;
        QRect content = r.adjusted(8, 0, -8, 0);
        p->setClipRect(r);
        if (!cell.icon.isEmpty()) {
            VeylIcons::paint(*p, QRectF(content.left(), content.top(), 20, content.height()), cell.icon,
                             cell.color.isValid() ? cell.color : c.textMuted, 18);
            content.setLeft(content.left() + 24);
        }
        p->setFont(style.toFont());
        p->setPen(cell.color.isValid() ? cell.color : style.color);
        const QString shown = p->fontMetrics().elidedText(cell.text, Qt::ElideRight, content.width());
        p->drawText(content, int(column.alignment), shown);
        p->restore();
    }

private:
    VeylTableBase* m_table;
    bool m_frozen;
};

// Header cells: label (two lines at most), the sort arrow, the raised surface.
class Header : public QHeaderView {
public:
    explicit Header(VeylTableBase* table) : QHeaderView(Qt::Horizontal), m_table(table)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override
    {
        if (section >= m_table->columns().size())
            return;
        const VeylColors c = VeylContext::veylColors(m_table);
        const VeylTextTheme text = VeylContext::textStyles(m_table);
        const auto& column = m_table->columns()[section];
        p->save();
        p->fillRect(rect, c.surfaceRaised);
        p->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), c.outline);
        const auto sort = m_table->sort();
        const bool sorted = sort && sort->column == column.id;
        const QColor color = sorted ? c.highlight.base : c.text;
        const VeylTextStyle style = text.titleSmall.withFamily(VeylFontFamily::condensed);
        p->setFont(style.toFont());
        p->setPen(color);
        const bool right = column.alignment & Qt::AlignRight;
        QRect area = rect.adjusted(8, 0, -8, 0);
        const int arrow = sorted ? 14 + 4 : 0;
        const QFontMetrics fm(style.toFont());
        const int labelWidth = std::min(area.width() - arrow, fm.horizontalAdvance(column.label) + 1);
        QRect labelRect(right ? area.right() - arrow - labelWidth + 1 : area.left(), area.top(), labelWidth,
                        area.height());
        // Two lines at most, the second ending in an ellipsis.
        QString label = column.label;
        if (fm.horizontalAdvance(label) > labelRect.width()) {
            labelRect = QRect(right ? area.left() : area.left(), area.top(), area.width() - arrow, area.height());
            const int cut = int(label.lastIndexOf(QLatin1Char(' '), int(label.size()) / 2 + 4));
            if (cut > 0)
                label = fm.elidedText(label.left(cut), Qt::ElideRight, labelRect.width()) + QLatin1Char('\n') +
                        fm.elidedText(label.mid(cut + 1), Qt::ElideRight, labelRect.width());
            else
                label = fm.elidedText(label, Qt::ElideRight, labelRect.width());
        }
        p->drawText(labelRect, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
        if (sorted) {
            const QRectF arrowRect(labelRect.right() + 4, rect.top(), 14, rect.height());
            VeylIcons::paint(*p, arrowRect,
                             sort->direction == VeylSortDirection::ascending ? QStringLiteral("arrow_upward")
                                                                             : QStringLiteral("arrow_downward"),
                             color, 14);
        }
        p->restore();
    }

private:
    VeylTableBase* m_table;
};

// The scrolling band: a vertical wheel turn also moves it sideways.
class ScrollingView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        QPointF delta = event->pixelDelta();
        if (delta.isNull())
            delta = QPointF(event->angleDelta()) / 120.0 * 3 * verticalScrollBar()->singleStep();
        const double dx = -delta.x();
        const double dy = -delta.y();
        if (!(std::abs(dx) > std::abs(dy) || dy == 0)) {
            QScrollBar* h = horizontalScrollBar();
            h->setValue(std::clamp(h->value() + int(std::lround(dy)), h->minimum(), h->maximum()));
        }
        QTableView::wheelEvent(event);
    }
};

void linkScrollBars(QScrollBar* a, QScrollBar* b)
{
    // Each follows the other; offsets that already agree are left alone.
    auto follow = [](QScrollBar* leader, QScrollBar* follower) {
        const int target = std::clamp(leader->value(), follower->minimum(), follower->maximum());
        if (std::abs(follower->value() - target) >= 1)
            follower->setValue(target);
    };
    QObject::connect(a, &QScrollBar::valueChanged, b, [a, b, follow] { follow(a, b); });
    QObject::connect(b, &QScrollBar::valueChanged, a, [a, b, follow] { follow(b, a); });
}

QTableView* makeView(QTableView* view, VeylTableModel* model, VeylTableBase* table, bool frozen)
{
    view->setModel(model);
    view->setHorizontalHeader(new Header(table));
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalScrollBar()->setSingleStep(20);
    view->setItemDelegate(new CellDelegate(table, frozen));
    view->setWordWrap(false);
    view->viewport()->setAttribute(Qt::WA_Hover, false);
    if (frozen) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Always there, so the width the columns share does not jump with the row count.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    view->setMinimumWidth(0);
    return view;
}

} // namespace

struct VeylTableBase::Private {
    VeylTableModel* model = nullptr;
};

VeylTableBase::VeylTableBase(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->model = new VeylTableModel(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_inner = new QWidget(this);
    outer->addWidget(m_inner);
    auto* row = new QHBoxLayout(m_inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetNoConstraint);
    m_frozen = makeView(new QTableView(m_inner), d->model, this, true);
    m_scrolling = makeView(new ScrollingView(m_inner), d->model, this, false);
    row->addWidget(m_frozen);
    row->addWidget(m_scrolling, 1);
    linkScrollBars(m_frozen->verticalScrollBar(), m_scrolling->verticalScrollBar());
    m_empty = new QLabel(m_inner);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->hide();
    for (QTableView* view : {m_frozen, m_scrolling}) {
        connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
            if (hasRowTap())
                rowTapped(index.row());
        });
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { tapHeader(s); });
    }
    veylOnThemeChange(this, [this] { refreshTheme(); });
}

VeylTableBase::~VeylTableBase() = default;

void VeylTableBase::shutdown()
{
    d->model->reset([this] { d->model->ready = false; });
    delete m_frozen;
    delete m_scrolling;
    m_frozen = nullptr;
    m_scrolling = nullptr;
    delete d->model;
    d->model = nullptr;
}

void VeylTableBase::setColumnInfo(QList<Column> columns)
{
    d->model->reset([&] {
        m_columns = std::move(columns);
        d->model->ready = true;
    });
    relayout();
}

void VeylTableBase::replaceRows(const std::function<void()>& change)
{
    if (!d->model) {
        change();
        return;
    }
    d->model->reset(change);
    relayout();
    for (QTableView* view : {m_frozen, m_scrolling})
        view->viewport()->setCursor(hasRowTap() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void VeylTableBase::setSort(std::optional<VeylTableSort> sort)
{
    m_sort = std::move(sort);
    if (!m_frozen)
        return;
    m_frozen->horizontalHeader()->viewport()->update();
    m_scrolling->horizontalHeader()->viewport()->update();
}

void VeylTableBase::setOnSort(std::function<void(const VeylTableSort&)> onSort)
{
    m_onSort = std::move(onSort);
}

void VeylTableBase::setFrozenColumns(int frozen)
{
    m_frozenWanted = frozen;
    relayout();
}

void VeylTableBase::setEmptyText(const QString& text)
{
    m_empty->setText(text);
}

bool VeylTableBase::headerReactsToTaps(int column) const
{
    return m_onSort && column >= 0 && column < m_columns.size() && m_columns[column].sortable;
}

void VeylTableBase::tapHeader(int column)
{
    if (!headerReactsToTaps(column))
        return;
    const QString id = m_columns[column].id;
    m_onSort(m_sort ? m_sort->next(id) : VeylTableSort{id, VeylSortDirection::ascending});
}

QList<double> VeylTableBase::stretchedWidths(const QList<double>& nominal, double available)
{
    double total = 0;
    for (double w : nominal)
        total += w;
    if (!(total > 0) || !(available > total))
        return nominal;
    QList<double> result;
    for (double w : nominal)
        result.append(w * available / total);
    return result;
}

int VeylTableBase::frozenCount(const QList<double>& widths, int frozen, double available)
{
    const int n = std::clamp(frozen, 0, int(widths.size()));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += widths[i];
        if (sum > 0.6 * available)
            return i;
    }
    return n;
}

int VeylTableBase::rowHeight() const
{
    const auto theme = VeylContext::theme(this);
    return int(std::lround(56 + 7 * VeylDensities::verticalAdjustment(theme->visualDensity)));
}

int VeylTableBase::headerHeight() const
{
    const int available = m_inner->height();
    const int h = int(std::lround(1.125 * rowHeight()));
    return available > 0 ? std::clamp(h, 0, available) : h;
}

void VeylTableBase::relayout()
{
    if (!m_frozen)
        return;
    // The width the columns share: the table inside its border, less the vertical scroll bar.
    const double available = std::max(0, width() - 2 - m_scrolling->verticalScrollBar()->sizeHint().width());
    QList<double> nominal;
    for (const Column& c : m_columns)
        nominal.append(c.width);
    m_widths = stretchedWidths(nominal, available);
    m_frozenNow = frozenCount(m_widths, m_frozenWanted, available);
    double frozenWidth = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int w = int(std::lround(m_widths[i]));
        const bool isFrozen = i < m_frozenNow;
        if (isFrozen)
            frozenWidth += w;
        m_frozen->setColumnHidden(i, !isFrozen);
        m_scrolling->setColumnHidden(i, isFrozen);
        m_frozen->horizontalHeader()->resizeSection(i, w);
        m_scrolling->horizontalHeader()->resizeSection(i, w);
    }
    m_frozen->setVisible(m_frozenNow > 0);
    m_frozen->setFixedWidth(int(frozenWidth));
    const int rh = rowHeight();
    const int hh = headerHeight();
    for (QTableView* view : {m_frozen, m_scrolling}) {
        view->verticalHeader()->setDefaultSectionSize(rh);
        view->verticalHeader()->setMinimumSectionSize(std::min(rh, 20));
        view->horizontalHeader()->setFixedHeight(hh);
    }
    const bool empty = d->model->rowCount() == 0;
    m_empty->setVisible(empty);
    if (empty) {
        m_empty->setGeometry(QRect(0, hh, m_inner->width(), std::max(0, m_inner->height() - hh)).adjusted(24, 24, -24, -24));
        m_empty->raise();
    }
}

void VeylTableBase::refreshTheme()
{
    const VeylColors c = VeylContext::veylColors(this);
    VeylStyle::applyTextStyle(m_empty, VeylContext::textStyles(this).bodyMedium.withColor(c.textMuted));
    relayout();
    update();
}

void VeylTableBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Clip the content to the rounded border.
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width() - 2, height() - 2), 11, 11);
    m_inner->setMask(QRegion(path.toFillPolygon().toPolygon()));
    relayout();
}

void VeylTableBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(VeylContext::veylColors(this).outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace veyl
