#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace veyl {

// The top bar of a page: leading control, title (not centred), actions at the
// end; the page's surface with a bottom border in the outline colour.
class VeylAppBar : public QWidget {
    Q_OBJECT
public:
    explicit VeylAppBar(const QString& title = {}, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    void setLeading(QWidget* leading);
    void addAction(QWidget* action);
    QLabel* titleLabel() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    QWidget* m_leading = nullptr;
    QLabel* m_title;
};

struct VeylNavigationItem {
    QString icon;
    QString selectedIcon; // empty: the same icon
    QString label;
};

// The side navigation column: 76 wide with labels under the icons, or 256
// wide with icon and label in a row. The selected item sits on the indicator.
class VeylNavigationRail : public QWidget {
    Q_OBJECT
public:
    explicit VeylNavigationRail(QList<VeylNavigationItem> items, QWidget* parent = nullptr);
    void setExtended(bool extended);
    bool isExtended() const { return m_extended; }
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    void setItems(QList<VeylNavigationItem> items);
    const QList<VeylNavigationItem>& items() const { return m_items; }
    QRect itemRect(int index) const;
    QSize sizeHint() const override;

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<VeylNavigationItem> m_items;
    bool m_extended = false;
    int m_selected = -1;
    int m_focusIndex = 0;
};

// The bottom navigation bar: 72 high, items side by side with labels.
class VeylBottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit VeylBottomNavigationBar(QList<VeylNavigationItem> items, QWidget* parent = nullptr);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    void setItems(QList<VeylNavigationItem> items);
    const QList<VeylNavigationItem>& items() const { return m_items; }
    QRect itemRect(int index) const;
    QSize sizeHint() const override;

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<VeylNavigationItem> m_items;
    int m_selected = -1;
};

} // namespace veyl
