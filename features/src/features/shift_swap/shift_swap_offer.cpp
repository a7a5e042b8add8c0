#include "features/shift_swap/shift_swap_offer.h"

#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "swap/shift_swap_repository.h"

#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "veyl_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCursor>
#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::shift_swap {

using swap::ShiftSwapGroup;
using swap::ShiftSwapShift;

namespace {

constexpr int kOfferDialogTextWidth = 420;

// The user's groups in their declared order (train drivers first).
QList<ShiftSwapGroup> offerGroupsInOrder(const swap::ShiftSwapRepository& repository)
{
    const QSet<ShiftSwapGroup> mine = repository.myGroups();
    QList<ShiftSwapGroup> groups;
    for (ShiftSwapGroup group : {ShiftSwapGroup::trainDriver, ShiftSwapGroup::kastelor})
        if (mine.contains(group))
            groups.append(group);
    return groups;
}

} // namespace

ShiftSwapOfferDialog::ShiftSwapOfferDialog(const ShiftSwapShift& slot, QList<ShiftSwapGroup> groups, QWidget* parent)
    : QDialog(parent), m_group(groups.isEmpty() ? ShiftSwapGroup::trainDriver : groups.first())
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("shiftSwapOfferDialog"));
    setWindowTitle(t.shiftSwapOfferTitle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(t.shiftSwapOfferTitle(), "headlineSmall", this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    QLabel* slotText = VeylStyle::label(ShiftSwapTexts::shiftSlot(t, slot), "titleSmall", content);
    slotText->setObjectName(QStringLiteral("shiftSwapOfferSlot"));
    body->addWidget(slotText);
    body->addSpacing(12);
    QLabel* explain = VeylStyle::label(t.shiftSwapOfferBody(), "bodyMedium", content);
    explain->setWordWrap(true);
    explain->setFixedWidth(kOfferDialogTextWidth);
    body->addWidget(explain);
    if (groups.size() > 1) {
        body->addSpacing(12);
        body->addWidget(VeylStyle::label(t.shiftSwapOfferGroup(), "labelLarge", content));
        auto* choice = new QButtonGroup(this);
        for (ShiftSwapGroup group : groups) {
            auto* radio = new QRadioButton(ShiftSwapTexts::group(t, group), content);
            radio->setObjectName(QStringLiteral("shiftSwap.group.") + swap::code(group));
            radio->setChecked(group == m_group);
            choice->addButton(radio);
            // Only a checked entry chooses: unchecking keeps the group.
            connect(radio, &QRadioButton::toggled, this, [this, group](bool on) {
                if (on)
                    m_group = group;
            });
            m_groupButtons.append(radio);
            body->addWidget(radio);
        }
    }
    body->addStretch(1);
    scroll->setWidget(content);
    content->adjustSize();
    scroll->setMinimumHeight(std::min(content->sizeHint().height(), 420));
    scroll->setMinimumWidth(kOfferDialogTextWidth + 4);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = VeylStyle::textButton(t.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("shiftSwap.offerCancel"));
    m_offer = VeylStyle::filledButton(t.shiftSwapOfferConfirm(), this);
    m_offer->setObjectName(QStringLiteral("shiftSwap.offerConfirm"));
    cancel->setAutoDefault(false);
    m_offer->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_offer);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_offer, &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<bool> showShiftSwapOfferDialog(QWidget* context, QString displayName,
                                           std::shared_ptr<swap::ShiftSwapRepository> repository, ShiftSwapShift slot)
{
    QPointer<QWidget> page(context);
    if (!repository)
        repository = shiftSwapRepositoryFromDi();
    if (!repository || !repository->sessions().sessionOrNull())
        co_return false;
    const VeylLocalizations& t = veylTexts();
    const QList<ShiftSwapGroup> groups = offerGroupsInOrder(*repository);
    if (groups.isEmpty()) {
        showShiftSwapMessage(page, t.shiftSwapBoardNoGroup());
        co_return false;
    }
    QPointer<ShiftSwapOfferDialog> dialog = new ShiftSwapOfferDialog(slot, groups, page ? page->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto chosen = std::make_shared<std::optional<ShiftSwapGroup>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [chosen, dialog](int code) {
        if (code == QDialog::Accepted && dialog)
            *chosen = dialog->group();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!*chosen || !page)
        co_return false;
    QCoro::Task<QString> naming = shiftSwapOwnName(repository.get(), displayName);
    const QString name = co_await std::move(naming);
    std::exception_ptr failed;
    try {
        QCoro::Task<swap::ShiftSwap> offering = repository->offer(**chosen, name, slot);
        co_await std::move(offering);
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed) {
        const QString text = ShiftSwapTexts::failure(t.shiftSwapOfferFailed(), t, failed);
        showShiftSwapMessage(page, text);
        co_return false;
    }
    showShiftSwapMessage(page, t.shiftSwapOffered());
    co_return true;
}

ShiftSwapOfferButton::ShiftSwapOfferButton(std::optional<ShiftSwapShift> slot, QString displayName,
                                           std::shared_ptr<swap::ShiftSwapRepository> repository,
                                           std::function<void()> done, QWidget* parent)
    : QWidget(parent), m_slot(std::move(slot)), m_name(std::move(displayName)), m_repository(std::move(repository)),
      m_done(std::move(done))
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("ShiftSwapOfferButton"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = shiftSwapIconTextButton(t.shiftSwapOfferAction(), QStringLiteral("swap_horiz"), this);
    m_button->setObjectName(QStringLiteral("shiftSwap.offer"));
    m_button->setEnabled(m_slot.has_value());
    m_button->setToolTip(m_slot ? t.shiftSwapOfferHint() : t.shiftSwapProblemInvalidShift());
    row->addWidget(m_button, 0, Qt::AlignLeft);
    // The row shows the button's tooltip after its own delay: the platform's
    // delay is longer, and a disabled button shows none by itself.
    m_button->installEventFilter(this);
    m_tooltip = new QTimer(this);
    m_tooltip->setSingleShot(true);
    m_tooltip->setInterval(kTooltipDelayMs);
    connect(m_tooltip, &QTimer::timeout, this, [this] {
        if (underMouse())
            QToolTip::showText(QCursor::pos(), m_button->toolTip(), this);
    });
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_slot)
            return;
        m_button->setEnabled(false);
        detach(offer(QPointer<ShiftSwapOfferButton>(this), *m_slot), this, QStringLiteral("Zum Tausch anbieten"));
    });
}

bool ShiftSwapOfferButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_tooltip->start();
        break;
    case QEvent::Leave:
        m_tooltip->stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip:
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ShiftSwapOfferButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button && event->type() == QEvent::ToolTip)
        return true;
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> ShiftSwapOfferButton::offer(QPointer<ShiftSwapOfferButton> self, ShiftSwapShift slot)
{
    std::shared_ptr<swap::ShiftSwapRepository> repository = self->m_repository;
    const QString name = self->m_name;
    QCoro::Task<bool> offering = showShiftSwapOfferDialog(self, name, repository, slot);
    const bool offered = co_await std::move(offering);
    if (!self)
        co_return;
    self->m_button->setEnabled(true);
    if (offered && self->m_done)
        self->m_done();
}

} // namespace veyl::shift_swap
