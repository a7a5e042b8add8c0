#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QTabWidget;

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::shift_swap {

class ShiftSwapBoard;
class MyShiftSwaps;

// The employee's shift swap: the tabs "Angebote" (the board) and "Meine
// Tausche" (own swaps), each a scrolling list with 16 pixels of padding.
// Both lists share one repository: the given one, else one over the
// registered services.
class ShiftSwapEmployeeView : public QWidget {
    Q_OBJECT
public:
    ShiftSwapEmployeeView(QString displayName, std::shared_ptr<swap::ShiftSwapRepository> repository,
                          QWidget* parent = nullptr);
    QTabWidget* tabs() const { return m_tabs; }
    ShiftSwapBoard* board() const { return m_board; }
    MyShiftSwaps* mine() const { return m_mine; }

private:
    QTabWidget* m_tabs;
    ShiftSwapBoard* m_board;
    MyShiftSwaps* m_mine;
};

} // namespace veyl::shift_swap
