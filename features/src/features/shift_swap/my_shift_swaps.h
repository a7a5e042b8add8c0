#pragma once

#include "swap/shift_swap.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl {
class VeylLocalizations;
}

namespace veyl::shift_swap {

// The lines of one own swap, in their order: the shift label, the counter
// shift or the give-away, the rejection reason.
QStringList myShiftSwapLines(const VeylLocalizations& texts, const swap::ShiftSwap& entry);

// The swaps the user offered or took, each with its phase today and the
// undo step the user may take: the offerer withdraws (also after the day),
// the taker releases the take (not once it has expired). While one step runs
// every button of the list waits. Empty without a repository or a signed-in
// user.
class MyShiftSwaps : public QWidget {
    Q_OBJECT
public:
    explicit MyShiftSwaps(std::shared_ptr<swap::ShiftSwapRepository> repository, QWidget* parent = nullptr);
    ~MyShiftSwaps() override;

    std::optional<QString> busySwap() const;
    void reload();
    void withdraw(const QString& swapId);
    void release(const QString& swapId);

Q_SIGNALS:
    void changed();

private:
    using Step = std::function<QCoro::Task<void>(swap::ShiftSwapRepository&, QString)>;

    void rebuild();
    void runStep(const QString& swapId, Step step, QString success, QString failureTitle);
    static QCoro::Task<void> step(QPointer<MyShiftSwaps> self, QString swapId, Step step, QString success,
                                  QString failureTitle);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::shift_swap
