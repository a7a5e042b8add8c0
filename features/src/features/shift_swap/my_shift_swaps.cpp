#include "features/shift_swap/my_shift_swaps.h"

#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "swap/shift_swap_repository.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::shift_swap {

using swap::ShiftSwap;
using swap::ShiftSwapPhase;

QStringList myShiftSwapLines(const VeylLocalizations& texts, const ShiftSwap& entry)
{
    QStringList lines;
    if (entry.details.shiftLabel && !entry.details.shiftLabel->trimmed().isEmpty())
        lines.append(*entry.details.shiftLabel);
    if (entry.details.counter)
        lines.append(texts.shiftSwapCounter(ShiftSwapTexts::shiftSlot(texts, *entry.details.counter)));
    else if (entry.details.isTaken())
        lines.append(texts.shiftSwapGiveAway());
    if (entry.offer.status == swap::ShiftSwapStatus::rejected && entry.details.rejectionReason
        && !entry.details.rejectionReason->isEmpty())
        lines.append(texts.shiftSwapReason(*entry.details.rejectionReason));
    return lines;
}

struct MyShiftSwaps::Private {
    std::shared_ptr<swap::ShiftSwapRepository> repository;
    SwapLiveList<ShiftSwap> live;
    std::optional<QString> busy;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};

MyShiftSwaps::MyShiftSwaps(std::shared_ptr<swap::ShiftSwapRepository> repository, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("MyShiftSwaps"));
    d->repository =
        repository ? std::move(repository) : std::shared_ptr<swap::ShiftSwapRepository>(shiftSwapRepositoryFromDi());
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 0, 0, 0);
    reload();
}

MyShiftSwaps::~MyShiftSwaps()
{
    d->live.subscription.cancel();
}

std::optional<QString> MyShiftSwaps::busySwap() const
{
    return d->busy;
}

void MyShiftSwaps::reload()
{
    d->live.reset();
    if (d->repository && d->repository->sessions().sessionOrNull())
        d->live.watch(d->repository->watchMine(), this, &MyShiftSwaps::rebuild);
    rebuild();
}

void MyShiftSwaps::rebuild()
{
    discardSwapContent(d->content);
    const std::optional<VeylSession> session =
        d->live.subscribed ? d->repository->sessions().sessionOrNull() : std::optional<VeylSession>();
    if (!session) {
        Q_EMIT changed();
        return;
    }
    const VeylLocalizations& t = veylTexts();
    d->content = new QWidget(this);
    auto* column = new QVBoxLayout(d->content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (d->live.failure) {
        QPointer<MyShiftSwaps> self(this);
        column->addWidget(shiftSwapFailureBanner(t.shiftSwapLoadFailed(), d->live.failure, [self] {
            if (self)
                self->reload();
        }, d->content));
    } else if (!d->live.list) {
        auto* waiting = new QWidget(d->content);
        waiting->setObjectName(QStringLiteral("shiftSwap.loading"));
        auto* middle = new QHBoxLayout(waiting);
        middle->setContentsMargins(0, 24, 0, 24);
        middle->addWidget(new VeylCircularProgress(40, 4, waiting), 0, Qt::AlignCenter);
        column->addWidget(waiting);
    } else if (d->live.list->isEmpty()) {
        column->addWidget(shiftSwapNote(t.shiftSwapMineEmpty(), d->content));
    } else {
        const QString me = session->user().value();
        const DateTime today = d->repository->today();
        for (const ShiftSwap& entry : *d->live.list) {
            const ShiftSwapPhase phase = entry.phaseOn(today);
            const bool offerer = entry.details.offererId == me;
            QList<QWidget*> pills{
                new DispoPill(ShiftSwapTexts::phase(t, phase),
                              [phase](const VeylColors& colors) { return ShiftSwapTexts::tone(colors, phase); }),
                new DispoPill(offerer ? t.shiftSwapMineOffered() : t.shiftSwapMineTaken())};
            QList<QPushButton*> actions;
            const QString id = entry.offer.id;
            if (offerer && entry.mayWithdraw(me)) {
                QPushButton* button = shiftSwapIconTextButton(t.shiftSwapWithdraw(), QStringLiteral("undo"), nullptr);
                button->setObjectName(QStringLiteral("shiftSwap.withdraw.") + id);
                button->setEnabled(!d->busy);
                connect(button, &QPushButton::clicked, this, [this, id] { withdraw(id); });
                actions.append(button);
            }
            if (entry.mayReleaseTake(me) && phase != ShiftSwapPhase::expired) {
                QPushButton* button =
                    shiftSwapIconTextButton(t.shiftSwapReleaseTake(), QStringLiteral("undo"), nullptr);
                button->setObjectName(QStringLiteral("shiftSwap.release.") + id);
                button->setEnabled(!d->busy);
                connect(button, &QPushButton::clicked, this, [this, id] { release(id); });
                actions.append(button);
            }
            auto* card = new ShiftSwapCard(ShiftSwapTexts::offerSlot(t, entry.offer), pills, myShiftSwapLines(t, entry),
                                           actions, d->content);
            card->setObjectName(QStringLiteral("shiftSwap.mine.") + id);
            column->addWidget(card);
        }
    }
    column->addStretch(1);
    d->column->addWidget(d->content);
    Q_EMIT changed();
}

void MyShiftSwaps::withdraw(const QString& swapId)
{
    const VeylLocalizations& t = veylTexts();
    runStep(
        swapId, [](swap::ShiftSwapRepository& repository, QString id) { return repository.withdraw(std::move(id)); },
        t.shiftSwapWithdrawn(), t.shiftSwapStepFailed());
}

void MyShiftSwaps::release(const QString& swapId)
{
    const VeylLocalizations& t = veylTexts();
    runStep(
        swapId, [](swap::ShiftSwapRepository& repository, QString id) { return repository.releaseTake(std::move(id)); },
        t.shiftSwapReleased(), t.shiftSwapStepFailed());
}

void MyShiftSwaps::runStep(const QString& swapId, Step run, QString success, QString failureTitle)
{
    if (d->busy || !d->repository)
        return;
    d->busy = swapId;
    rebuild();
    detach(step(QPointer<MyShiftSwaps>(this), swapId, std::move(run), std::move(success), std::move(failureTitle)),
           this, QStringLiteral("Schichttausch: Schritt"));
}

QCoro::Task<void> MyShiftSwaps::step(QPointer<MyShiftSwaps> self, QString swapId, Step run, QString success,
                                     QString failureTitle)
{
    std::shared_ptr<swap::ShiftSwapRepository> repository = self->d->repository;
    std::exception_ptr failed;
    try {
        QCoro::Task<void> running = run(*repository, swapId);
        co_await std::move(running);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    const VeylLocalizations& t = veylTexts();
    showShiftSwapMessage(self, failed ? ShiftSwapTexts::failure(failureTitle, t, failed) : success);
    self->d->busy.reset();
    self->rebuild();
}

} // namespace veyl::shift_swap
