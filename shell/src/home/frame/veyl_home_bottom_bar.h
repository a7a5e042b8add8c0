#pragma once

#include "home/catalog/veyl_destination.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace veyl {

class VeylBottomNavigationBar;

// The bottom bar of the home frame in compact windows: the destinations
// flagged for the bottom bar in specification order, and one more item at the
// end: "more" (opens the menu) while the current destination is one of them,
// else the current destination itself. The current destination's item is
// selected. 72 high.
class VeylHomeBottomBar : public QWidget {
    Q_OBJECT
public:
    VeylHomeBottomBar(QList<VeylDestination> destinations, int currentIndex,
                      std::function<void(int index)> selectIndex, std::function<void()> openMenu,
                      QWidget* parent = nullptr);

    void setCurrentIndex(int currentIndex);

    // The indexes (in the full list) of the flagged destinations shown.
    const QList<int>& barIndexes() const { return m_barIndexes; }
    // Whether the last item is "more" (else it stands for the current destination).
    bool lastIsMore() const;
    VeylBottomNavigationBar* bar() const { return m_bar; }
    // Taps an item as the user would.
    void tap(int item);

private:
    void rebuild();

    QList<VeylDestination> m_destinations;
    int m_current;
    std::function<void(int)> m_selectIndex;
    std::function<void()> m_openMenu;
    QList<int> m_barIndexes;
    VeylBottomNavigationBar* m_bar;
};

} // namespace veyl
