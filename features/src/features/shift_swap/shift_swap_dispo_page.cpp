#include "features/shift_swap/shift_swap_dispo_page.h"

#include "features/shift_documents/shift_document_picker.h"
#include "features/shift_swap/assignment_hint_texts.h"
#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "shift_documents/shift_document_repository.h"
#include "swap/shift_swap_approval.h"
#include "swap/shift_swap_repository.h"

#include "identity/identity.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream.h"
#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace veyl::shift_swap {

namespace sw = ::veyl::swap;
using sw::ShiftSwap;
using sw::ShiftSwapPhase;

namespace {

constexpr int kDispoPageWidth = 960;
constexpr int kDispoDialogWidth = 420;
const ShiftSwapDispoFilter kDispoFilters[] = {ShiftSwapDispoFilter::waiting, ShiftSwapDispoFilter::open,
                                              ShiftSwapDispoFilter::done};

// Admin, dispatcher and owner decide on swaps; the store refuses everyone
// else the list of all swaps.
bool dispoMayManage(const sw::ShiftSwapRepository& swaps)
{
    const std::optional<VeylSession> session = swaps.sessions().sessionOrNull();
    return session && session->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
}

QString dispoFilterLabel(const VeylLocalizations& t, ShiftSwapDispoFilter filter)
{
    switch (filter) {
    case ShiftSwapDispoFilter::waiting:
        return t.shiftSwapFilterWaiting();
    case ShiftSwapDispoFilter::open:
        return t.shiftSwapFilterOpen();
    case ShiftSwapDispoFilter::done:
        return t.shiftSwapFilterDone();
    }
    return {};
}

QString dispoNameOr(const VeylLocalizations& t, const std::optional<QString>& name)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? t.shiftSwapUnnamed() : trimmed;
}

// The one-button alert after an approval whose papers stayed behind.
class ShiftSwapPapersAlert : public QDialog {
public:
    ShiftSwapPapersAlert(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("shiftSwapPapersAlert"));
        setWindowTitle(title);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(12);
        column->addWidget(VeylStyle::label(title, "headlineSmall", this));
        QLabel* body = VeylStyle::label(text, "bodyMedium", this);
        body->setWordWrap(true);
        body->setFixedWidth(kDispoDialogWidth);
        veylOnThemeChange(body, [body] { body->setMinimumHeight(body->heightForWidth(kDispoDialogWidth)); });
        column->addWidget(body);
        QPushButton* ok = VeylStyle::textButton(veylTexts().commonOk(), this);
        ok->setObjectName(QStringLiteral("shiftSwap.papersOk"));
        column->addWidget(ok, 0, Qt::AlignRight);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

} // namespace

QString name(ShiftSwapDispoFilter filter)
{
    switch (filter) {
    case ShiftSwapDispoFilter::waiting:
        return QStringLiteral("waiting");
    case ShiftSwapDispoFilter::open:
        return QStringLiteral("open");
    case ShiftSwapDispoFilter::done:
        return QStringLiteral("done");
    }
    return {};
}

bool shiftSwapInFilter(const ShiftSwap& swap, ShiftSwapDispoFilter filter, const DateTime& today)
{
    switch (swap.phaseOn(today)) {
    case ShiftSwapPhase::taken:
        return filter == ShiftSwapDispoFilter::waiting;
    case ShiftSwapPhase::open:
        return filter == ShiftSwapDispoFilter::open;
    case ShiftSwapPhase::approved:
    case ShiftSwapPhase::rejected:
    case ShiftSwapPhase::withdrawn:
    case ShiftSwapPhase::expired:
        return filter == ShiftSwapDispoFilter::done;
    }
    return false;
}

QString shiftSwapCheckKey(const ShiftSwap& swap)
{
    QStringList parts{swap.offer.id, code(swap.offer.status),
                      swap.details.takerId ? *swap.details.takerId : QStringLiteral("null"),
                      swap.details.takenAt ? QString::number(swap.details.takenAt->millisecondsSinceEpoch())
                                           : QStringLiteral("null")};
    if (const std::optional<sw::ShiftSwapShift>& counter = swap.details.counter)
        parts.append(QStringList{counter->dayKey, QString::number(counter->shiftIndex),
                                 QString::number(counter->startMinuteOfDay), QString::number(counter->endMinuteOfDay)}
                         .join(u':'));
    return parts.join(u'|');
}

// ---- rejection dialog ----

ShiftSwapRejectDialog::ShiftSwapRejectDialog(QWidget* parent) : QDialog(parent)
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("shiftSwapRejectDialog"));
    setWindowTitle(t.shiftSwapRejectTitle());
    auto* column = new QVBoxLayout(this);
    // The dialog grows and shrinks with the field.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(8);
    column->addWidget(VeylStyle::label(t.shiftSwapRejectTitle(), "headlineSmall", this));
    column->addSpacing(4);
    column->addWidget(VeylStyle::label(t.shiftSwapRejectReason(), "labelLarge", this));
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("shiftSwap.rejectReason"));
    m_field->setTabChangesFocus(true);
    m_field->setFixedWidth(kDispoDialogWidth);
    column->addWidget(m_field);
    auto* below = new QHBoxLayout;
    QLabel* hint = VeylStyle::label(t.shiftSwapRejectReasonHint(), "bodySmall", this);
    hint->setWordWrap(true);
    VeylStyle::setTone(hint, "muted");
    below->addWidget(hint, 1);
    m_counter = VeylStyle::label(QString(), "bodySmall", this);
    m_counter->setObjectName(QStringLiteral("shiftSwap.rejectCounter"));
    VeylStyle::setTone(m_counter, "muted");
    below->addWidget(m_counter, 0, Qt::AlignTop);
    column->addLayout(below);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = VeylStyle::textButton(t.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("shiftSwap.rejectCancel"));
    m_confirm = VeylStyle::filledButton(t.shiftSwapDecline(), this);
    m_confirm->setObjectName(QStringLiteral("shiftSwap.rejectConfirm"));
    for (QPushButton* button : {cancel, m_confirm})
        button->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (reason())
            accept();
    });
    connect(m_field, &QPlainTextEdit::textChanged, this, &ShiftSwapRejectDialog::textChanged);
    m_field->setFocus();
    textChanged();
}

void ShiftSwapRejectDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitField();
}

void ShiftSwapRejectDialog::fitField()
{
    // One to three visible lines as the text grows; longer text scrolls.
    const int lines =
        std::clamp(int(m_field->document()->documentLayout()->documentSize().height()), 1, 3);
    m_field->ensurePolished();
    // Frame and padding of the field's look around its text area.
    const QMargins around = m_field->contentsMargins();
    const int chrome = around.top() + around.bottom();
    // The height of a laid-out line, which the field's font may set apart
    // from the dialog's.
    int lineHeight = m_field->fontMetrics().lineSpacing();
    const QTextBlock first = m_field->document()->firstBlock();
    if (first.isValid() && first.layout() && first.layout()->lineCount() > 0)
        lineHeight = std::max(lineHeight, int(std::ceil(first.layout()->lineAt(0).height())));
    m_field->setFixedHeight(lines * lineHeight
                            + 2 * int(m_field->document()->documentMargin()) + chrome);
}

std::optional<QString> ShiftSwapRejectDialog::reason() const
{
    return sw::shiftSwapReason(m_field->toPlainText());
}

void ShiftSwapRejectDialog::textChanged()
{
    QString text = m_field->toPlainText();
    if (text.size() > sw::kShiftSwapReasonLimit) {
        // Typing stops at the limit; a longer paste keeps its beginning.
        text.truncate(sw::kShiftSwapReasonLimit);
        const QSignalBlocker quiet(m_field);
        m_field->setPlainText(text);
        m_field->moveCursor(QTextCursor::End);
    }
    m_counter->setText(QString::number(text.size()) + u'/' + QString::number(sw::kShiftSwapReasonLimit));
    fitField();
    m_confirm->setEnabled(reason().has_value());
}

// ---- the page ----

struct ShiftSwapDispoPage::Private {
    std::shared_ptr<sw::ShiftSwapRepository> swaps;
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers;
    std::function<DateTime()> clock;
    std::shared_ptr<sw::ShiftSwapApproval> approval;
    SwapLiveList<ShiftSwap> live;
    ShiftSwapDispoFilter filter = ShiftSwapDispoFilter::waiting;
    QHash<QString, std::shared_ptr<ShiftSwapPendingCheck>> checks;
    int checksStarted = 0;
    std::optional<QString> busy;
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;

    std::shared_ptr<sw::ShiftSwapApproval> approvalService()
    {
        if (!approval)
            approval = std::make_shared<sw::ShiftSwapApproval>(swaps->store(), swaps->sessions(), swaps.get(),
                                                                 papers.get(), clock);
        return approval;
    }
};

ShiftSwapDispoPage::ShiftSwapDispoPage(QWidget* parent) : ShiftSwapDispoPage(ShiftSwapDispoSources{}, parent) {}

ShiftSwapDispoPage::ShiftSwapDispoPage(ShiftSwapDispoSources sources, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ShiftSwapDispoPage"));
    d->swaps = sources.swaps ? std::move(sources.swaps)
                             : std::shared_ptr<sw::ShiftSwapRepository>(shiftSwapRepositoryFromDi());
    d->papers = sources.papers ? std::move(sources.papers)
                               : std::shared_ptr<shift_documents::ShiftDocumentRepository>(
                                     shift_documents::shiftDocumentRepositoryFromDi());
    d->clock = std::move(sources.clock);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    d->scroll = new QScrollArea(this);
    d->scroll->setObjectName(QStringLiteral("shiftSwap.dispoScroll"));
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(d->scroll);
    reload();
}

ShiftSwapDispoPage::~ShiftSwapDispoPage()
{
    d->live.subscription.cancel();
}

ShiftSwapDispoFilter ShiftSwapDispoPage::filter() const
{
    return d->filter;
}

void ShiftSwapDispoPage::setFilter(ShiftSwapDispoFilter filter)
{
    d->filter = filter;
    rebuild();
}

std::optional<QString> ShiftSwapDispoPage::busyOffer() const
{
    return d->busy;
}

int ShiftSwapDispoPage::checksStarted() const
{
    return d->checksStarted;
}

void ShiftSwapDispoPage::reload()
{
    d->live.reset();
    if (d->swaps && d->swaps->sessions().sessionOrNull())
        d->live.watch(d->swaps->watchAll(), this, &ShiftSwapDispoPage::rebuild);
    rebuild();
}

void ShiftSwapDispoPage::rebuild()
{
    const int scrolled = d->scroll->verticalScrollBar()->value();
    discardSwapContent(d->content);
    d->content = new QWidget;
    d->content->setObjectName(QStringLiteral("shiftSwap.dispoContent"));
    auto* centre = new QHBoxLayout(d->content);
    centre->setContentsMargins(16, 16, 16, 16);
    auto* body = new QWidget(d->content);
    body->setMaximumWidth(kDispoPageWidth);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Full width up to the limit, centred beyond it.
    centre->addStretch(1);
    centre->addWidget(body, 1000);
    centre->addStretch(1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const VeylLocalizations& t = veylTexts();

    if (d->swaps && d->live.subscribed && !dispoMayManage(*d->swaps)) {
        auto* banner = new VeylBanner(VeylBannerLevel::info, t.shiftSwapDispoNotAllowed(), body);
        banner->setObjectName(QStringLiteral("shiftSwap.notAllowed"));
        column->addWidget(banner);
    } else if (d->swaps && d->live.subscribed) {
        const DateTime today = d->swaps->today();
        QLabel* privacy = VeylStyle::label(t.shiftSwapDispoPrivacy(), "bodySmall", body);
        privacy->setObjectName(QStringLiteral("shiftSwap.dispoPrivacy"));
        privacy->setWordWrap(true);
        VeylStyle::setTone(privacy, "muted");
        column->addWidget(privacy);

        auto* chips = new QWidget(body);
        auto* chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(8);
        for (const ShiftSwapDispoFilter filter : kDispoFilters) {
            int count = 0;
            if (d->live.list)
                count = int(std::count_if(d->live.list->cbegin(), d->live.list->cend(), [&](const ShiftSwap& swap) {
                    return shiftSwapInFilter(swap, filter, today);
                }));
            auto* chip = new VeylChip(dispoFilterLabel(t, filter) + u' ' + QString::number(count), QString(), chips);
            chip->setObjectName(QStringLiteral("shiftSwap.filter.") + name(filter));
            chip->setCheckable(true);
            chip->setChecked(filter == d->filter);
            connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
            chipRow->addWidget(chip);
        }
        chipRow->addStretch(1);
        column->addWidget(chips);

        if (d->live.failure) {
            QPointer<ShiftSwapDispoPage> self(this);
            column->addWidget(shiftSwapFailureBanner(t.shiftSwapLoadFailed(), d->live.failure, [self] {
                if (self)
                    self->reload();
            }, body));
        } else if (!d->live.list) {
            auto* waiting = new QWidget(body);
            waiting->setObjectName(QStringLiteral("shiftSwap.loading"));
            auto* middle = new QHBoxLayout(waiting);
            middle->setContentsMargins(0, 24, 0, 24);
            middle->addWidget(new VeylCircularProgress(40, 4, waiting), 0, Qt::AlignCenter);
            column->addWidget(waiting);
        } else {
            QList<ShiftSwap> shown;
            for (const ShiftSwap& swap : *d->live.list)
                if (shiftSwapInFilter(swap, d->filter, today))
                    shown.append(swap);
            if (d->filter == ShiftSwapDispoFilter::done)
                std::stable_sort(shown.begin(), shown.end(), [](const ShiftSwap& a, const ShiftSwap& b) {
                    return a.offer.dayKey > b.offer.dayKey;
                });
            if (shown.isEmpty())
                column->addWidget(shiftSwapNote(t.shiftSwapEmpty(), body));
            for (const ShiftSwap& swap : shown)
                column->addWidget(card(swap, today, body));
        }
    }
    column->addStretch(1);
    d->scroll->setWidget(d->content);
    d->scroll->verticalScrollBar()->setValue(scrolled);
    Q_EMIT changed();
}

QWidget* ShiftSwapDispoPage::card(const ShiftSwap& swap, const DateTime& today, QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    const ShiftSwapPhase phase = swap.phaseOn(today);
    const QString id = swap.offer.id;
    const sw::ShiftSwapGroup group = swap.offer.group;
    QList<QWidget*> pills{
        new DispoPill(ShiftSwapTexts::phase(t, phase),
                      [phase](const VeylColors& colors) { return ShiftSwapTexts::tone(colors, phase); }),
        new DispoPill(ShiftSwapTexts::group(t, group))};

    QStringList lines{t.shiftSwapOfferedBy(dispoNameOr(t, swap.details.offererName))};
    if (swap.details.shiftLabel && !swap.details.shiftLabel->isEmpty())
        lines.append(*swap.details.shiftLabel);
    if (swap.details.isTaken()) {
        lines.append(t.shiftSwapTakenBy(dispoNameOr(t, swap.details.takerName)));
        lines.append(swap.details.counter
                         ? t.shiftSwapCounter(ShiftSwapTexts::shiftSlot(t, *swap.details.counter))
                         : t.shiftSwapGiveAway());
    }
    if (swap.offer.status == sw::ShiftSwapStatus::rejected && swap.details.rejectionReason
        && !swap.details.rejectionReason->isEmpty())
        lines.append(t.shiftSwapReason(*swap.details.rejectionReason));
    if (swap.details.decidedAt)
        lines.append(t.shiftSwapDecidedAt(ShiftSwapTexts::dateTime(t, *swap.details.decidedAt)));

    std::shared_ptr<ShiftSwapPendingCheck> pending;
    if (phase == ShiftSwapPhase::taken)
        pending = pendingCheck(swap);

    QList<QPushButton*> actions;
    if (swap.mayReject() && phase != ShiftSwapPhase::expired) {
        QPushButton* rejecting = shiftSwapIconTextButton(t.shiftSwapDecline(), QStringLiteral("block"), nullptr);
        rejecting->setObjectName(QStringLiteral("shiftSwap.reject.") + id);
        rejecting->setEnabled(!d->busy);
        connect(rejecting, &QPushButton::clicked, this, [this, id] { reject(id); });
        actions.append(rejecting);
        if (phase == ShiftSwapPhase::taken && swap.mayApproveOn(today)) {
            QPushButton* approving = shiftSwapTonalButton(t.shiftSwapApprove(), QStringLiteral("check"), nullptr);
            approving->setObjectName(QStringLiteral("shiftSwap.approve.") + id);
            const bool idle = !d->busy;
            const auto follow = [approving, pending, idle] {
                approving->setEnabled(idle && pending && pending->approvable());
            };
            follow();
            connect(pending.get(), &ShiftSwapPendingCheck::finished, approving, follow);
            connect(approving, &QPushButton::clicked, this, [this, id] { approve(id); });
            actions.append(approving);
        }
    }

    auto* result = new ShiftSwapCard(ShiftSwapTexts::offerSlot(t, swap.offer), pills, lines, actions, parent);
    result->setObjectName(QStringLiteral("shiftSwap.dispo.") + id);
    if (phase == ShiftSwapPhase::taken) {
        std::function<void()> again;
        if (!d->busy)
            again = [this, id] { recheck(id); };
        auto* hints = new ShiftSwapHintsBlock(pending, swap, std::move(again));
        hints->setObjectName(QStringLiteral("shiftSwap.hints.") + id);
        result->addBlock(hints);
    }
    return result;
}

std::shared_ptr<ShiftSwapPendingCheck> ShiftSwapDispoPage::pendingCheck(const ShiftSwap& swap)
{
    const QString key = shiftSwapCheckKey(swap);
    if (const auto found = d->checks.constFind(key); found != d->checks.cend())
        return *found;
    auto pending = std::make_shared<ShiftSwapPendingCheck>();
    d->checks.insert(key, pending);
    ++d->checksStarted;
    detach(runCheck(QPointer<ShiftSwapDispoPage>(this), pending, swap), nullptr,
           QStringLiteral("Schichttausch: prüfen"));
    return pending;
}

QCoro::Task<void> ShiftSwapDispoPage::runCheck(QPointer<ShiftSwapDispoPage> self,
                                               std::shared_ptr<ShiftSwapPendingCheck> pending, ShiftSwap swap)
{
    // The check runs to its end also when the page goes; the service and the
    // repositories it reads through stay alive with it.
    std::shared_ptr<sw::ShiftSwapApproval> approval = self->d->approvalService();
    std::shared_ptr<sw::ShiftSwapRepository> swaps = self->d->swaps;
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers = self->d->papers;
    try {
        QCoro::Task<sw::ShiftSwapCheck> checking = approval->check(swap);
        sw::ShiftSwapCheck found = co_await std::move(checking);
        pending->finish(std::make_shared<const sw::ShiftSwapCheck>(std::move(found)));
    } catch (...) {
        shiftSwapLog(QStringLiteral("Prüfung fehlgeschlagen: ") + swap.offer.id);
        pending->fail(std::current_exception());
    }
}

std::optional<ShiftSwap> ShiftSwapDispoPage::swapOf(const QString& offerId) const
{
    if (d->live.list)
        for (const ShiftSwap& swap : *d->live.list)
            if (swap.offer.id == offerId)
                return swap;
    return std::nullopt;
}

void ShiftSwapDispoPage::recheck(const QString& offerId)
{
    const QString prefix = offerId + u'|';
    for (auto it = d->checks.begin(); it != d->checks.end();)
        it = it.key().startsWith(prefix) ? d->checks.erase(it) : std::next(it);
    rebuild();
}

void ShiftSwapDispoPage::approve(const QString& offerId)
{
    if (d->busy)
        return;
    if (const std::optional<ShiftSwap> swap = swapOf(offerId))
        detach(approveFlow(QPointer<ShiftSwapDispoPage>(this), *swap), this, QStringLiteral("Schichttausch: freigeben"));
}

void ShiftSwapDispoPage::reject(const QString& offerId)
{
    if (d->busy)
        return;
    if (const std::optional<ShiftSwap> swap = swapOf(offerId))
        detach(rejectFlow(QPointer<ShiftSwapDispoPage>(this), *swap), this, QStringLiteral("Schichttausch: ablehnen"));
}

QCoro::Task<void> ShiftSwapDispoPage::approveFlow(QPointer<ShiftSwapDispoPage> self, ShiftSwap swap)
{
    const VeylLocalizations& t = veylTexts();
    const QString title = t.shiftSwapApproveConfirmTitle();
    const QString body = t.shiftSwapApproveConfirmBody();
    const QString label = t.shiftSwapApprove();
    QCoro::Task<bool> asking = veylConfirm(self->window(), title, body, label);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self || self->d->busy)
        co_return;

    self->d->busy = swap.offer.id;
    self->rebuild();
    std::shared_ptr<sw::ShiftSwapApproval> approval = self->d->approvalService();
    std::shared_ptr<sw::ShiftSwapRepository> swaps = self->d->swaps;
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers = self->d->papers;
    std::optional<sw::ShiftSwapApprovalResult> result;
    std::exception_ptr failed;
    try {
        QCoro::Task<sw::ShiftSwapApprovalResult> approving = approval->approve(swap);
        result = co_await std::move(approving);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (failed) {
        showShiftSwapMessage(self, ShiftSwapTexts::failure(t.shiftSwapApproveFailed(), t, failed));
        const QString prefix = swap.offer.id + u'|';
        for (auto it = self->d->checks.begin(); it != self->d->checks.end();)
            it = it.key().startsWith(prefix) ? self->d->checks.erase(it) : std::next(it);
    } else {
        QStringList message{t.shiftSwapApproved()};
        if (result->linkedRunCount > 0)
            message.append(t.shiftSwapApprovedTrainRuns(result->linkedRunCount));
        if (result->movedPapers > 0)
            message.append(t.shiftSwapApprovedPapers(result->movedPapers));
        if (result->papersNotMoved)
            message.append(t.shiftSwapPapersNotMoved());
        showShiftSwapMessage(self, message.join(u' '));
        if (result->papersNotMoved) {
            QPointer<ShiftSwapPapersAlert> alert =
                new ShiftSwapPapersAlert(t.shiftSwapApproved(), t.shiftSwapPapersNotMoved(), self->window());
            alert->setAttribute(Qt::WA_DeleteOnClose);
            alert->open();
            co_await home::veylUntilClosed(alert.data(), &QDialog::finished);
            if (!self)
                co_return;
        }
    }
    self->d->busy.reset();
    self->rebuild();
}

QCoro::Task<void> ShiftSwapDispoPage::rejectFlow(QPointer<ShiftSwapDispoPage> self, ShiftSwap swap)
{
    const VeylLocalizations& t = veylTexts();
    QPointer<ShiftSwapRejectDialog> dialog = new ShiftSwapRejectDialog(self->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto reason = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [reason, dialog](int code) {
        if (code == QDialog::Accepted && dialog)
            *reason = dialog->reason();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!*reason || !self || self->d->busy)
        co_return;

    self->d->busy = swap.offer.id;
    self->rebuild();
    std::shared_ptr<sw::ShiftSwapApproval> approval = self->d->approvalService();
    std::shared_ptr<sw::ShiftSwapRepository> swaps = self->d->swaps;
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers = self->d->papers;
    const QString text = **reason;
    std::exception_ptr failed;
    try {
        QCoro::Task<void> rejecting = approval->reject(swap, text);
        co_await std::move(rejecting);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    showShiftSwapMessage(self, failed ? ShiftSwapTexts::failure(t.shiftSwapRejectFailed(), t, failed)
                                      : t.shiftSwapRejectedDone());
    self->d->busy.reset();
    self->rebuild();
}

} // namespace veyl::shift_swap
