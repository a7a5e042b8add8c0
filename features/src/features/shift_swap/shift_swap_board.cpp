#include "features/shift_swap/shift_swap_board.h"

#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "roster/daily_entry_repository.h"
#include "swap/shift_swap_repository.h"
#include "swap/shift_swap_roster.h"

#include "roster_admin/plan_felder.h"
#include "document/veyl_document.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "async/veyl_stream.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::shift_swap {

using swap::ShiftSwapOffer;
using swap::ShiftSwapShift;

namespace {

constexpr int kCounterDialogWidth = 420;

// One entry of the counter pick: a calendar icon, the slot and the label,
// as a list item that lights up under the pointer and with focus.
class CounterEntryButton : public QAbstractButton {
public:
    CounterEntryButton(const ShiftSwapShift& slot, QWidget* parent) : QAbstractButton(parent)
    {
        const VeylLocalizations& t = veylTexts();
        setObjectName(QStringLiteral("shiftSwap.counter.%1.%2").arg(slot.dayKey).arg(slot.shiftIndex));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        const QString title = ShiftSwapTexts::shiftSlot(t, slot);
        const bool twoLines = slot.label && !slot.label->isEmpty();
        setAccessibleName(twoLines ? title + QStringLiteral(", ") + *slot.label : title);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(16);
        auto* icon = new VeylIconView(QStringLiteral("calendar_today"), 24, this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* titleLabel = VeylStyle::label(title, "bodyLarge", this);
        titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(titleLabel);
        if (twoLines) {
            QLabel* subtitle = VeylStyle::label(*slot.label, "bodyMedium", this);
            subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            VeylStyle::setTone(subtitle, "muted");
            texts->addWidget(subtitle);
        }
        row->addLayout(texts, 1);
        // The list item heights of one and two lines.
        setMinimumHeight(twoLines ? 72 : 56);
    }
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(minimumSize()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = VeylContext::colors(this).onSurface;
        tint.setAlphaF(hasFocus() ? 0.12f : 0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

void startFeedingCounterDialog(ShiftSwapCounterDialog* dialog, QCoro::Task<QList<ShiftSwapShift>> loading);

// Fills the counter dialog once the user's shifts are read.
QCoro::Task<void> feedCounterDialog(QPointer<ShiftSwapCounterDialog> dialog,
                                    QCoro::Task<QList<ShiftSwapShift>> loading)
{
    std::exception_ptr failed;
    QList<ShiftSwapShift> shifts;
    try {
        shifts = co_await std::move(loading);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!dialog)
        co_return;
    if (failed)
        dialog->showFailure(failed);
    else
        dialog->showSlots(shifts);
}

void startFeedingCounterDialog(ShiftSwapCounterDialog* dialog, QCoro::Task<QList<ShiftSwapShift>> loading)
{
    detach(feedCounterDialog(QPointer<ShiftSwapCounterDialog>(dialog), std::move(loading)), dialog,
           QStringLiteral("Schichttausch: eigene Schichten"));
}

} // namespace

// ---- counter shifts ----

QList<ShiftSwapShift> shiftSwapCounterSlots(const std::map<QString, VeylDocument>& documents)
{
    QList<ShiftSwapShift> found;
    for (const auto& [dayKey, document] : documents) {
        std::vector<VeylMap> shifts;
        try {
            shifts = roster_admin::PlanFelder::wirksameSchichten(document.data());
        } catch (const std::exception& error) {
            shiftSwapLog(QStringLiteral("Dienstplantag %1 nicht lesbar (%2)").arg(dayKey, QString::fromUtf8(error.what())));
            continue;
        }
        for (std::size_t position = 0; position < shifts.size(); ++position) {
            if (shifts[position].value(u"isCancelled").isTrue())
                continue;
            const std::optional<ShiftSwapShift> slot =
                swap::ShiftSwapRoster::slotOf(document.data(), dayKey, int(position));
            if (slot && slot->isValid())
                found.append(*slot);
        }
    }
    return found;
}

QCoro::Task<QList<ShiftSwapShift>> loadShiftSwapCounterSlots(std::shared_ptr<swap::ShiftSwapRepository> repository)
{
    const DateTime from = repository->today();
    const DateTime to = DateTime::local(from.year(), from.month(), from.day() + kShiftSwapCounterDays);
    roster::DailyEntryRepository days(repository->store(), repository->sessions());
    QCoro::Task<std::map<QString, VeylDocument>> reading = days.documentsBetween(from, to);
    const std::map<QString, VeylDocument> documents = co_await std::move(reading);
    co_return shiftSwapCounterSlots(documents);
}

ShiftSwapCounterDialog::ShiftSwapCounterDialog(QWidget* parent) : QDialog(parent)
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("shiftSwapCounterDialog"));
    setWindowTitle(t.shiftSwapTakeCounterPick());
    setFixedWidth(kCounterDialogWidth);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 24, 24, 16);
    m_column->setSpacing(16);
    m_column->addWidget(VeylStyle::label(t.shiftSwapTakeCounterPick(), "headlineSmall", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = VeylStyle::textButton(t.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("shiftSwap.counterCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    m_column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* waiting = new QWidget(this);
    auto* middle = new QHBoxLayout(waiting);
    middle->setContentsMargins(0, 16, 0, 16);
    middle->addWidget(new VeylCircularProgress(40, 4, waiting), 0, Qt::AlignCenter);
    waiting->setObjectName(QStringLiteral("shiftSwap.counterLoading"));
    replaceBody(waiting);
}

void ShiftSwapCounterDialog::replaceBody(QWidget* body)
{
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    // Between the title and the buttons.
    m_column->insertWidget(1, body, 1);
    adjustSize();
}

void ShiftSwapCounterDialog::showSlots(const QList<ShiftSwapShift>& shifts)
{
    m_entries.clear();
    auto* body = new QWidget(this);
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    if (shifts.isEmpty()) {
        QLabel* none = VeylStyle::label(veylTexts().shiftSwapTakeNoOwnShifts(), "bodyMedium", body);
        none->setObjectName(QStringLiteral("shiftSwap.counterNone"));
        none->setWordWrap(true);
        list->addWidget(none);
    }
    for (const ShiftSwapShift& slot : shifts) {
        auto* entry = new CounterEntryButton(slot, body);
        connect(entry, &QAbstractButton::clicked, this, [this, slot] {
            m_chosen = slot;
            accept();
        });
        m_entries.append(entry);
        list->addWidget(entry);
    }
    replaceBody(body);
}

void ShiftSwapCounterDialog::showFailure(std::exception_ptr error)
{
    m_entries.clear();
    replaceBody(shiftSwapFailureBanner(veylTexts().shiftSwapLoadFailed(), error, {}, this));
}

QCoro::Task<std::optional<ShiftSwapShift>> pickShiftSwapCounter(QWidget* context,
                                                                 std::shared_ptr<swap::ShiftSwapRepository> repository)
{
    QPointer<QWidget> page(context);
    if (!repository || !repository->sessions().sessionOrNull())
        co_return std::nullopt;
    QPointer<ShiftSwapCounterDialog> dialog = new ShiftSwapCounterDialog(page ? page->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    startFeedingCounterDialog(dialog.data(), loadShiftSwapCounterSlots(repository));
    auto chosen = std::make_shared<std::optional<ShiftSwapShift>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [chosen, dialog](int code) {
        if (code == QDialog::Accepted && dialog)
            *chosen = dialog->chosen();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    co_return std::optional<ShiftSwapShift>(*chosen);
}

// ---- take dialog ----

ShiftSwapTakeDialog::ShiftSwapTakeDialog(const QString& slotText, QWidget* parent) : QDialog(parent)
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("shiftSwapTakeDialog"));
    setWindowTitle(t.shiftSwapTakeTitle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(t.shiftSwapTakeTitle(), "headlineSmall", this));
    QLabel* slot = VeylStyle::label(slotText, "titleSmall", this);
    slot->setObjectName(QStringLiteral("shiftSwapTakeSlot"));
    column->addWidget(slot);
    QLabel* body = VeylStyle::label(t.shiftSwapTakeBody(), "bodyMedium", this);
    body->setWordWrap(true);
    body->setFixedWidth(kCounterDialogWidth);
    veylOnThemeChange(body, [body] { body->setMinimumHeight(body->heightForWidth(kCounterDialogWidth)); });
    column->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = VeylStyle::textButton(t.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("shiftSwap.takeCancel"));
    m_withCounter = VeylStyle::textButton(t.shiftSwapTakeCounterPick(), this);
    m_withCounter->setObjectName(QStringLiteral("shiftSwap.takeWithCounter"));
    m_without = VeylStyle::filledButton(t.shiftSwapTakeWithout(), this);
    m_without->setObjectName(QStringLiteral("shiftSwap.takeWithout"));
    for (QPushButton* button : {cancel, m_withCounter, m_without})
        button->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(m_withCounter);
    buttons->addSpacing(8);
    buttons->addWidget(m_without);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_withCounter, &QPushButton::clicked, this, [this] {
        m_choice = ShiftSwapTakeChoice::withCounter;
        accept();
    });
    connect(m_without, &QPushButton::clicked, this, [this] {
        m_choice = ShiftSwapTakeChoice::without;
        accept();
    });
}

// ---- the board ----

struct ShiftSwapBoard::Private {
    QString displayName;
    std::shared_ptr<swap::ShiftSwapRepository> repository;
    SwapLiveList<ShiftSwapOffer> live;
    std::optional<QString> busy;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};

ShiftSwapBoard::ShiftSwapBoard(QString displayName, std::shared_ptr<swap::ShiftSwapRepository> repository,
                               QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ShiftSwapBoard"));
    d->displayName = std::move(displayName);
    d->repository = repository ? std::move(repository) : std::shared_ptr<swap::ShiftSwapRepository>(shiftSwapRepositoryFromDi());
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 0, 0, 0);
    reload();
}

ShiftSwapBoard::~ShiftSwapBoard()
{
    d->live.subscription.cancel();
}

std::optional<QString> ShiftSwapBoard::busyOffer() const
{
    return d->busy;
}

void ShiftSwapBoard::reload()
{
    d->live.reset();
    if (d->repository && d->repository->sessions().sessionOrNull())
        d->live.watch(d->repository->watchBoard(), this, &ShiftSwapBoard::rebuild);
    rebuild();
}

void ShiftSwapBoard::rebuild()
{
    discardSwapContent(d->content);
    if (!d->live.subscribed) {
        Q_EMIT changed();
        return;
    }
    const VeylLocalizations& t = veylTexts();
    d->content = new QWidget(this);
    auto* column = new QVBoxLayout(d->content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (d->repository->myGroups().isEmpty()) {
        column->addWidget(shiftSwapNote(t.shiftSwapBoardNoGroup(), d->content));
    } else if (d->live.failure) {
        QPointer<ShiftSwapBoard> self(this);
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
    } else {
        QLabel* privacy = VeylStyle::label(t.shiftSwapBoardPrivacy(), "bodySmall", d->content);
        privacy->setObjectName(QStringLiteral("shiftSwap.boardPrivacy"));
        privacy->setWordWrap(true);
        VeylStyle::setTone(privacy, "muted");
        column->addWidget(privacy);
        if (d->live.list->isEmpty())
            column->addWidget(shiftSwapNote(t.shiftSwapBoardEmpty(), d->content));
        for (const ShiftSwapOffer& offer : *d->live.list) {
            const swap::ShiftSwapGroup group = offer.group;
            QList<QWidget*> pills{new DispoPill(ShiftSwapTexts::group(t, group),
                                                [](const VeylColors& colors) { return std::optional(colors.info); })};
            QPushButton* takeButton = shiftSwapTonalButton(t.shiftSwapTake(), QStringLiteral("how_to_reg"), nullptr);
            takeButton->setObjectName(QStringLiteral("shiftSwap.take.") + offer.id);
            takeButton->setEnabled(!d->busy);
            const QString id = offer.id;
            connect(takeButton, &QPushButton::clicked, this, [this, id] { take(id); });
            auto* card = new ShiftSwapCard(ShiftSwapTexts::offerSlot(t, offer), pills, {}, {takeButton}, d->content);
            card->setObjectName(QStringLiteral("shiftSwap.board.") + offer.id);
            column->addWidget(card);
        }
    }
    column->addStretch(1);
    d->column->addWidget(d->content);
    Q_EMIT changed();
}

void ShiftSwapBoard::take(const QString& offerId)
{
    if (d->busy || !d->live.list)
        return;
    for (const ShiftSwapOffer& offer : *d->live.list)
        if (offer.id == offerId) {
            detach(takeFlow(QPointer<ShiftSwapBoard>(this), offer), this, QStringLiteral("Schichttausch: übernehmen"));
            return;
        }
}

QCoro::Task<void> ShiftSwapBoard::takeFlow(QPointer<ShiftSwapBoard> self, ShiftSwapOffer offer)
{
    const VeylLocalizations& t = veylTexts();
    std::shared_ptr<swap::ShiftSwapRepository> repository = self->d->repository;
    const QString displayName = self->d->displayName;

    QPointer<ShiftSwapTakeDialog> dialog = new ShiftSwapTakeDialog(ShiftSwapTexts::offerSlot(t, offer), self->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto choice = std::make_shared<std::optional<ShiftSwapTakeChoice>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [choice, dialog](int) {
        if (dialog)
            *choice = dialog->choice();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!*choice || !self)
        co_return;

    std::optional<ShiftSwapShift> counter;
    if (**choice == ShiftSwapTakeChoice::withCounter) {
        QCoro::Task<std::optional<ShiftSwapShift>> picking = pickShiftSwapCounter(self, repository);
        counter = co_await std::move(picking);
        if (!counter || !self)
            co_return;
    }

    self->d->busy = offer.id;
    self->rebuild();
    QCoro::Task<QString> naming = shiftSwapOwnName(repository.get(), displayName);
    const QString name = co_await std::move(naming);
    std::exception_ptr failed;
    try {
        QCoro::Task<void> taking = repository->take(offer.id, counter, name);
        co_await std::move(taking);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (failed)
        showShiftSwapMessage(self, ShiftSwapTexts::failure(t.shiftSwapTakeFailed(), t, failed));
    else
        showShiftSwapMessage(self, t.shiftSwapTaken());
    self->d->busy.reset();
    self->rebuild();
}

} // namespace veyl::shift_swap
