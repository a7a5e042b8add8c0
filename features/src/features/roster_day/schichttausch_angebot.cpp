#include "features/roster_day/schichttausch_angebot.h"

#include "features/shift_swap/shift_swap_problem_texts.h"
#include "legacy/roster/schichttausch_im_dienstplan.h"

#include "swap/shift_swap_repository.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::roster_day {

using swap::ShiftSwapGroup;
using swap::ShiftSwapShift;

namespace {

QString gruppenText(ShiftSwapGroup group)
{
    const VeylLocalizations& t = veylTexts();
    return group == ShiftSwapGroup::trainDriver ? t.shiftSwapGroupTrainDriver() : t.shiftSwapGroupKastelor();
}

void melden(QWidget* context, const QString& text, bool fehler)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    host->dismiss();
    VeylSnackBarMessage message;
    message.text = text;
    if (fehler)
        message.background = VeylContext::veylColors(context).danger.base;
    host->show(std::move(message));
}

} // namespace

QString schichttauschSlotText(const ShiftSwapShift& slot)
{
    const std::optional<DateTime> day = slot.day();
    const QString date = day ? day->toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy")) : slot.dayKey;
    return date + QStringLiteral(", ") + slot.startClock() + QStringLiteral("–") + slot.endClock();
}

SchichttauschAngebotDialog::SchichttauschAngebotDialog(const ShiftSwapShift& slot, QList<ShiftSwapGroup> groups,
                                                       QWidget* parent)
    : QDialog(parent), m_gruppe(groups.isEmpty() ? ShiftSwapGroup::trainDriver : groups.first())
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("schichttauschAngebotDialog"));
    setWindowTitle(t.shiftSwapOfferTitle());
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(t.shiftSwapOfferTitle(), "headlineSmall", this));
    column->addWidget(VeylStyle::label(schichttauschSlotText(slot), "titleSmall", this));
    QLabel* body = VeylStyle::label(t.shiftSwapOfferBody(), "bodyMedium", this);
    body->setWordWrap(true);
    // A wrapped text in a dialog takes the height it needs at its width.
    body->setFixedWidth(420);
    body->setMinimumHeight(body->heightForWidth(420));
    column->addWidget(body);
    if (groups.size() > 1) {
        column->addWidget(VeylStyle::label(t.shiftSwapOfferGroup(), "labelLarge", this));
        for (ShiftSwapGroup group : groups) {
            auto* radio = new QRadioButton(gruppenText(group), this);
            radio->setObjectName(QStringLiteral("shiftSwap.group.") + swap::code(group));
            radio->setChecked(group == m_gruppe);
            connect(radio, &QRadioButton::toggled, this, [this, group](bool on) {
                if (on)
                    m_gruppe = group;
            });
            m_knoepfe.append(radio);
            column->addWidget(radio);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = VeylStyle::textButton(t.rosterEditCancel(), this);
    m_anbieten = VeylStyle::filledButton(t.shiftSwapOfferConfirm(), this);
    m_anbieten->setObjectName(QStringLiteral("shiftSwap.offerConfirm"));
    buttons->addWidget(cancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_anbieten);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_anbieten, &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<bool> schichttauschAnbietenFragen(QWidget* context, QString displayName,
                                              swap::ShiftSwapRepository* repository, ShiftSwapShift slot)
{
    QPointer<QWidget> page(context);
    const VeylLocalizations& t = veylTexts();
    if (!repository)
        co_return false;
    QList<ShiftSwapGroup> groups;
    for (ShiftSwapGroup group : {ShiftSwapGroup::trainDriver, ShiftSwapGroup::kastelor})
        if (repository->myGroups().contains(group))
            groups.append(group);
    if (groups.isEmpty()) {
        melden(page, t.shiftSwapBoardNoGroup(), true);
        co_return false;
    }
    QPointer<SchichttauschAngebotDialog> dialog =
        new SchichttauschAngebotDialog(slot, groups, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto gewaehlt = std::make_shared<std::optional<ShiftSwapGroup>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [gewaehlt, dialog](int code) {
        if (code == QDialog::Accepted && dialog)
            *gewaehlt = dialog->gruppe();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!*gewaehlt || !page)
        co_return false;
    try {
        QCoro::Task<swap::ShiftSwap> offering = repository->offer(**gewaehlt, displayName.trimmed(), slot);
        co_await std::move(offering);
    } catch (const swap::ShiftSwapRefused& refused) {
        melden(page, t.shiftSwapOfferFailed() + u' ' + shift_swap::problemText(t, refused.problem()), true);
        co_return false;
    } catch (...) {
        melden(page, t.shiftSwapOfferFailed(), true);
        co_return false;
    }
    melden(page, t.shiftSwapOffered(), false);
    co_return true;
}

SchichttauschAngebotKnopf::SchichttauschAngebotKnopf(std::optional<ShiftSwapShift> slot, QString displayName,
                                                     std::shared_ptr<swap::ShiftSwapRepository> repository,
                                                     std::function<void()> done, QWidget* parent)
    : QWidget(parent), m_slot(std::move(slot)), m_name(std::move(displayName)), m_repository(std::move(repository)),
      m_done(std::move(done))
{
    const VeylLocalizations& t = veylTexts();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = VeylStyle::textButton(t.shiftSwapOfferAction(), this);
    m_button->setObjectName(QStringLiteral("shiftSwap.offer"));
    m_button->setEnabled(m_slot.has_value());
    m_button->setToolTip(m_slot ? t.shiftSwapOfferHint() : t.shiftSwapProblemInvalidShift());
    row->addWidget(m_button, 0, Qt::AlignLeft);
    veylOnThemeChange(m_button, [this] {
        m_button->setIcon(VeylIcons::icon(QStringLiteral("swap_horiz"), VeylContext::colors(this).primary, 18));
    });
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_slot)
            return;
        m_button->setEnabled(false);
        detach(anbieten(QPointer<SchichttauschAngebotKnopf>(this), *m_slot), this,
               QStringLiteral("Zum Tausch anbieten"));
    });
}

QCoro::Task<void> SchichttauschAngebotKnopf::anbieten(QPointer<SchichttauschAngebotKnopf> self, ShiftSwapShift slot)
{
    std::shared_ptr<swap::ShiftSwapRepository> repository = self->m_repository;
    QCoro::Task<bool> offering = schichttauschAnbietenFragen(self, self->m_name, repository.get(), slot);
    const bool offered = co_await std::move(offering);
    if (!self)
        co_return;
    self->m_button->setEnabled(true);
    if (offered && self->m_done)
        self->m_done();
}

QWidget* schichttauschAnbieten(const DateTime& date, const day_document::DayData& day, int shift,
                               const QString& displayName, std::function<void()> done, const DateTime& today)
{
    std::shared_ptr<swap::ShiftSwapRepository> repository = legacy::roster::shiftSwapRepositoryFromDi();
    if (!legacy::roster::schichttauschAnbietbar(repository.get(), date, day, shift, today))
        return nullptr;
    auto* knopf = new SchichttauschAngebotKnopf(legacy::roster::schichttauschSchicht(date, day, shift), displayName,
                                                std::move(repository), std::move(done));
    knopf->setObjectName(QStringLiteral("schichttausch-anbieten-") + QString::number(shift));
    return knopf;
}

} // namespace veyl::roster_day
