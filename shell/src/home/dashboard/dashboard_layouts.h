#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace veyl::dashboard {

// Layouts of the start page. Each measures from the width it is given, so
// the page re-flows when the window is resized; all report height for width.

// Equal tiles of a fixed height in rows: the column count comes from the
// width, each tile is floor((width − (columns − 1) × spacing) / columns) wide.
class TileFlowLayout : public QLayout {
public:
    TileFlowLayout(std::function<int(int width)> columnsFor, int tileHeight, int spacing, QWidget* parent = nullptr);
    ~TileFlowLayout() override;

    int columnsFor(int width) const { return m_columnsFor(width); }
    int tileWidthFor(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int visibleCount() const;
    std::function<int(int)> m_columnsFor;
    int m_tileHeight;
    QList<QLayoutItem*> m_items;
};

// Cards in n columns of equal width, item i in column i mod n, each column
// stacked from the top with `spacing` between cards and between columns.
class ColumnsLayout : public QLayout {
public:
    ColumnsLayout(std::function<int(int width)> columnsFor, int spacing, QWidget* parent = nullptr);
    ~ColumnsLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    std::function<int(int)> m_columnsFor;
    QList<QLayoutItem*> m_items;
};

// Items left to right, wrapping into new runs; with `spread` the free space
// of each run goes between its items (first at the start, last at the end).
// Items are centred vertically within their run.
class WrapLayout : public QLayout {
public:
    WrapLayout(int horizontalSpacing, int verticalSpacing, bool spread, QWidget* parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int arrange(const QRect& rect, bool apply) const;
    int m_hSpacing;
    int m_vSpacing;
    bool m_spread;
    QList<QLayoutItem*> m_items;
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
