#include "features/shift_swap/shift_swap_employee_view.h"

#include "features/shift_swap/my_shift_swaps.h"
#include "features/shift_swap/shift_swap_board.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "swap/shift_swap_repository.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QTabBar>

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace veyl::shift_swap {

namespace {

// A tab's scrolling list: the part at the top with 16 pixels around it.
QScrollArea* swapTabScroller(QWidget* part, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    part->setParent(holder);
    column->addWidget(part);
    column->addStretch(1);
    scroll->setWidget(holder);
    return scroll;
}

} // namespace

ShiftSwapEmployeeView::ShiftSwapEmployeeView(QString displayName,
                                             std::shared_ptr<swap::ShiftSwapRepository> repository, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShiftSwapEmployeeView"));
    if (!repository)
        repository = shiftSwapRepositoryFromDi();
    const VeylLocalizations& t = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("shiftSwap.tabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    // Material tabs: the chosen one in the primary colour over an indicator.
    QTabWidget* tabs = m_tabs;
    veylOnThemeChange(m_tabs, [tabs] {
        const VeylColorScheme scheme = VeylContext::colors(tabs);
        tabs->setStyleSheet(
            QStringLiteral("QTabWidget::pane { border: none; border-top: 1px solid %1; }"
                           "QTabBar::tab { background: transparent; border: none; border-bottom: 3px solid transparent;"
                           " padding: 12px 16px; color: %2; font-weight: 500; }"
                           "QTabBar::tab:selected { color: %3; border-bottom: 3px solid %3; }")
                .arg(scheme.outlineVariant.name(), VeylContext::veylColors(tabs).textMuted.name(),
                     scheme.primary.name()));
    });
    m_board = new ShiftSwapBoard(std::move(displayName), repository);
    m_mine = new MyShiftSwaps(repository);
    m_tabs->addTab(swapTabScroller(m_board, m_tabs), t.shiftSwapBoardTitle());
    m_tabs->addTab(swapTabScroller(m_mine, m_tabs), t.shiftSwapMineTitle());
    column->addWidget(m_tabs);
}

} // namespace veyl::shift_swap
