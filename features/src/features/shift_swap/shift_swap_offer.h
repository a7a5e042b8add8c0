#pragma once

#include "swap/shift_swap.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QRadioButton;
class QTimer;

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::shift_swap {

// The offer dialog "Schicht zum Tausch anbieten": the slot, what colleagues
// will see and, only when the user has two groups, the choice "Angebot an"
// (first group preselected). Accepted with the chosen group.
class ShiftSwapOfferDialog : public QDialog {
    Q_OBJECT
public:
    ShiftSwapOfferDialog(const swap::ShiftSwapShift& slot, QList<swap::ShiftSwapGroup> groups,
                         QWidget* parent = nullptr);
    swap::ShiftSwapGroup group() const { return m_group; }
    QList<QRadioButton*> groupButtons() const { return m_groupButtons; }
    QPushButton* offerButton() const { return m_offer; }

private:
    swap::ShiftSwapGroup m_group;
    QList<QRadioButton*> m_groupButtons;
    QPushButton* m_offer;
};

// The offer flow: the user's groups (none: the no-group message), the
// dialog, the name and the stored offer; says how it went in the snack bar
// while the context is shown. True when an offer was stored. Without a given
// repository the registered services are used; without those it is false at
// once.
[[nodiscard]] QCoro::Task<bool> showShiftSwapOfferDialog(QWidget* context, QString displayName,
                                                         std::shared_ptr<swap::ShiftSwapRepository> repository,
                                                         swap::ShiftSwapShift slot);

// The offer action of one shift: "Zum Tausch anbieten". Without a slot it is
// disabled and its tooltip names the missing planned times. Runs `done` once
// an offer was stored.
class ShiftSwapOfferButton : public QWidget {
    Q_OBJECT
public:
    ShiftSwapOfferButton(std::optional<swap::ShiftSwapShift> slot, QString displayName,
                         std::shared_ptr<swap::ShiftSwapRepository> repository, std::function<void()> done,
                         QWidget* parent = nullptr);
    QPushButton* button() const { return m_button; }

    // The tooltip shows after this long over the row (also while the button
    // is disabled).
    static constexpr int kTooltipDelayMs = 500;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> offer(QPointer<ShiftSwapOfferButton> self, swap::ShiftSwapShift slot);

    std::optional<swap::ShiftSwapShift> m_slot;
    QString m_name;
    std::shared_ptr<swap::ShiftSwapRepository> m_repository;
    std::function<void()> m_done;
    QPushButton* m_button;
    QTimer* m_tooltip;
};

} // namespace veyl::shift_swap
