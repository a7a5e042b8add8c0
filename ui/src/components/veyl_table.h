#pragma once

#include "sort/sort_direction.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QTableView;
class QHeaderView;
class QLabel;
class QScrollBar;

namespace veyl {


// The owner's current sort: column id and direction.
struct VeylTableSort {
    QString column;
    VeylSortDirection direction = VeylSortDirection::ascending;

    // After a tap on a header: the same column turns round, another column starts ascending.
    VeylTableSort next(const QString& columnId) const;
    QString toString() const;
    friend bool operator==(const VeylTableSort&, const VeylTableSort&) = default;
};

// What one cell shows.
struct VeylTableCell {
    QString text;
    QColor color;        // invalid: the cell style's colour
    bool strong = false; // semi-bold
    QString icon;        // an icon name drawn before the text
    QString tooltip;
};

// The table without its row type: columns, sizes, frozen band, header and
// sort marks, row taps. VeylTable<T> puts rows of a type on top of it.
class VeylTableBase : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString id;
        QString label;
        double width = 100;
        bool monospaced = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool sortable = false;
    };

    explicit VeylTableBase(QWidget* parent = nullptr);
    ~VeylTableBase() override;

    void setSort(std::optional<VeylTableSort> sort);
    std::optional<VeylTableSort> sort() const { return m_sort; }
    void setOnSort(std::function<void(const VeylTableSort&)> onSort);
    void setFrozenColumns(int frozen);
    void setEmptyText(const QString& text);

    // Column widths stretched in proportion when the space is wider than their sum.
    static QList<double> stretchedWidths(const QList<double>& nominal, double available);
    // How many leading columns stay in place: at most `frozen`, and only while
    // their widths stay within 60 % of the available width.
    static int frozenCount(const QList<double>& widths, int frozen, double available);

    // Layout as it stands (for the page that hosts the table and for tests).
    int frozenColumnCount() const { return m_frozenNow; }
    QList<double> currentWidths() const { return m_widths; }
    int rowHeight() const;
    int headerHeight() const;
    QTableView* frozenView() const { return m_frozen; }
    QTableView* scrollingView() const { return m_scrolling; }
    QLabel* emptyLabel() const { return m_empty; }
    bool headerReactsToTaps(int column) const;
    // A tap on a header cell, as the mouse does it.
    void tapHeader(int column);

    // Row type side.
    virtual int rowCount() const = 0;
    virtual VeylTableCell cell(int row, int column) const = 0;
    const QList<Column>& columns() const { return m_columns; }

protected:
    // Detaches the views from the rows; the typed table calls it before its rows go away.
    void shutdown();
    void setColumnInfo(QList<Column> columns);
    // Runs `change`, which replaces the typed table's rows, inside the
    // model's reset, then lays the table out again.
    void replaceRows(const std::function<void()>& change);
    virtual void rowTapped(int row) = 0;
    virtual bool hasRowTap() const = 0;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class VeylTableModel;
    void relayout();
    void refreshTheme();
    struct Private;
    std::unique_ptr<Private> d;
    QList<Column> m_columns;
    QList<double> m_widths;
    std::optional<VeylTableSort> m_sort;
    std::function<void(const VeylTableSort&)> m_onSort;
    int m_frozenWanted = 0;
    int m_frozenNow = 0;
    QTableView* m_frozen;
    QTableView* m_scrolling;
    QLabel* m_empty;
    QWidget* m_inner;
};

// One column over rows of type T.
template <typename T>
struct VeylColumn {
    QString id;
    QString label;
    std::function<VeylTableCell(const T&)> cell;
    double width = 100;
    bool monospaced = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QVariant(const T&)> sortValue; // none: the header does not sort

    static VeylColumn text(QString id, QString label, std::function<std::optional<QString>(const T&)> value,
                           double width, std::function<QVariant(const T&)> sortValue = {}, bool sortable = true)
    {
        VeylColumn c{std::move(id), std::move(label), {}, width};
        c.cell = [value](const T& row) { return VeylTableCell{value(row).value_or(QString())}; };
        if (sortable)
            c.sortValue = sortValue ? sortValue : std::function<QVariant(const T&)>([value](const T& row) {
                const auto v = value(row);
                return v ? QVariant(*v) : QVariant();
            });
        return c;
    }

    // Fixed-point with a decimal comma, or a whole number (empty for zero) with 0 decimals.
    static VeylColumn number(QString id, QString label, std::function<std::optional<double>(const T&)> value,
                             double width, int decimals = 1)
    {
        VeylColumn c{std::move(id), std::move(label), {}, width, true, Qt::AlignRight | Qt::AlignVCenter};
        c.cell = [value, decimals](const T& row) { return VeylTableCell{formatNumber(value(row), decimals)}; };
        c.sortValue = [value](const T& row) {
            const auto v = value(row);
            return v ? QVariant(*v) : QVariant();
        };
        return c;
    }

    static VeylColumn monospacedText(QString id, QString label, std::function<std::optional<QString>(const T&)> value,
                                     double width)
    {
        VeylColumn c = text(std::move(id), std::move(label), value, width);
        c.monospaced = true;
        return c;
    }

private:
    static QString formatNumber(std::optional<double> value, int decimals);
};

QString veylTableNumberText(std::optional<double> value, int decimals);

template <typename T>
QString VeylColumn<T>::formatNumber(std::optional<double> value, int decimals)
{
    return veylTableNumberText(value, decimals);
}

// The design system's data table for wide record lists. The owner keeps the
// sort and hands the rows in display order; the table never reorders them.
template <typename T>
class VeylTable : public VeylTableBase {
public:
    explicit VeylTable(QList<VeylColumn<T>> columns, QWidget* parent = nullptr)
        : VeylTableBase(parent), m_cols(std::move(columns))
    {
        QList<Column> info;
        for (const auto& c : m_cols)
            info.append({c.id, c.label, c.width, c.monospaced, c.alignment, bool(c.sortValue)});
        setColumnInfo(std::move(info));
    }

    ~VeylTable() override { shutdown(); }

    void setRows(QList<T> rows)
    {
        replaceRows([&] { m_rows = std::move(rows); });
    }
    const QList<T>& rows() const { return m_rows; }
    void setOnRowTap(std::function<void(const T&)> onRowTap) { m_onRowTap = std::move(onRowTap); }

    int rowCount() const override { return int(m_rows.size()); }
    VeylTableCell cell(int row, int column) const override { return m_cols[column].cell(m_rows[row]); }

protected:
    void rowTapped(int row) override
    {
        if (m_onRowTap && row >= 0 && row < m_rows.size())
            m_onRowTap(m_rows[row]);
    }
    bool hasRowTap() const override { return bool(m_onRowTap); }

private:
    QList<VeylColumn<T>> m_cols;
    QList<T> m_rows;
    std::function<void(const T&)> m_onRowTap;
};

} // namespace veyl
