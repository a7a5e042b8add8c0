#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace veyl::dashboard {

// Layouts of the start page. Each measures from the width it is given, so
// the page re-flows when the window is resized; all report height for width.

// The item list the start page's layouts share: owns its items, deletes
// them with the layout, and reports height for width.
class ItemListLayout : public QLayout {
public:
    using QLayout::QLayout;
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    bool hasHeightForWidth() const override { return true; }

protected:
    QList<QLayoutItem*> m_items;
};

// Equal tiles of a fixed height in rows: the column count comes from the
// width, each tile is floor((width − (columns − 1) × spacing) / columns) wide.
class TileFlowLayout : public ItemListLayout {
public:
    TileFlowLayout(std::function<int(int width)> columnsFor, int tileHeight, int spacing, QWidget* parent = nullptr);

    int columnsFor(int width) const { return m_columnsFor(width); }
    int tileWidthFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int visibleCount() const;
    std::function<int(int)> m_columnsFor;
    int m_tileHeight;
};

// Cards in n columns of equal width, item i in column i mod n, each column
// stacked from the top with `spacing` between cards and between columns.
class ColumnsLayout : public ItemListLayout {
public:
    ColumnsLayout(std::function<int(int width)> columnsFor, int spacing, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    std::function<int(int)> m_columnsFor;
};

// Items left to right, wrapping into new runs; with `spread` the free space
// of each run goes between its items (first at the start, last at the end).
// Items are centred vertically within their run.
class WrapLayout : public ItemListLayout {
public:
    WrapLayout(int horizontalSpacing, int verticalSpacing, bool spread, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int arrange(const QRect& rect, bool apply) const;
    int m_hSpacing;
    int m_vSpacing;
    bool m_spread;
};

// One item centred horizontally and at most `maximumWidth` wide.
class CenteredColumnLayout : public QLayout {
public:
    explicit CenteredColumnLayout(QWidget* parent = nullptr);
    ~CenteredColumnLayout() override;

    void setMaximumColumnWidth(int width);
    int maximumColumnWidth() const { return m_maximum; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int columnWidth(int width) const;
    QLayoutItem* m_item = nullptr;
    int m_maximum = 720;
};

} // namespace veyl::dashboard
