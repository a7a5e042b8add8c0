#include "features/shift_swap/assignment_hint_texts.h"

#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "swap/shift_swap_approval.h"

#include "staff/assignment_qualification_hint.h"
#include "swap/shift_swap.h"

#include "legacy/compat/flow_layout.h"

#include "components/veyl_banner.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::shift_swap {

using staff::AssignmentAbsence;

namespace AssignmentHintTexts {

namespace {

QString absenceHintText(const VeylLocalizations& t, AssignmentAbsence absence)
{
    switch (absence) {
    case AssignmentAbsence::vacation:
        return t.assignmentHintVacation();
    case AssignmentAbsence::sick:
        return t.assignmentHintSick();
    case AssignmentAbsence::off:
        return t.assignmentHintOff();
    case AssignmentAbsence::wishOff:
        return t.assignmentHintWishOff();
    case AssignmentAbsence::unavailable:
        return t.assignmentHintUnavailable();
    }
    return t.assignmentHintUnavailable();
}

QString qualificationHintText(const VeylLocalizations& t, const staff::AssignmentQualification& hint)
{
    switch (hint.kind()) {
    case staff::AssignmentQualificationKind::series:
        return t.assignmentHintSeries(hint.value().value_or(QString()));
    case staff::AssignmentQualificationKind::traction:
        return t.assignmentHintTraction(traction(t, hint.traction(), hint.value().value_or(QString())));
    case staff::AssignmentQualificationKind::licence:
        return hint.until() ? t.assignmentHintLicenceUntil(datum(t, *hint.until())) : t.assignmentHintLicence();
    case staff::AssignmentQualificationKind::fitness:
        return hint.until() ? t.assignmentHintFitnessUntil(datum(t, *hint.until())) : t.assignmentHintFitness();
    case staff::AssignmentQualificationKind::noDriverRecord:
        return t.assignmentHintNoDriverRecord();
    }
    return {};
}

QString workingTimeHintText(const VeylLocalizations& t, const staff::AssignmentWorkingTime& hint)
{
    const QString actual = duration(t, hint.actual());
    const QString limit = duration(t, hint.limit());
    switch (hint.kind()) {
    case staff::AssignmentWorkingTimeKind::restBefore:
        return t.assignmentHintRestBefore(actual, limit);
    case staff::AssignmentWorkingTimeKind::restAfter:
        return t.assignmentHintRestAfter(actual, limit);
    case staff::AssignmentWorkingTimeKind::dailyTooLong:
        return t.assignmentHintDailyTooLong(actual, limit);
    }
    return {};
}

} // namespace

std::optional<QString> text(const VeylLocalizations& t, const staff::PlanningHint& hint)
{
    if (dynamic_cast<const staff::AssignmentRosterUnknown*>(&hint))
        return t.assignmentHintRosterUnknown();
    if (const auto* absent = dynamic_cast<const staff::AssignmentAbsent*>(&hint))
        return absenceHintText(t, absent->absence());
    if (const auto* busy = dynamic_cast<const staff::AssignmentBusy*>(&hint)) {
        const std::optional<QString> train = roster_admin::hinweisZug(*busy);
        return train ? t.assignmentHintBusyTrain(*train) : t.assignmentHintBusy();
    }
    if (const auto* working = dynamic_cast<const staff::AssignmentWorkingTime*>(&hint))
        return workingTimeHintText(t, *working);
    if (const auto* qualification = dynamic_cast<const staff::AssignmentQualification*>(&hint))
        return qualificationHintText(t, *qualification);
    if (const auto* evu = dynamic_cast<const staff::AssignmentEvu*>(&hint)) {
        switch (evu->kind()) {
        case staff::AssignmentEvuKind::blocked:
            return t.assignmentHintEvuBlocked(evu->text());
        case staff::AssignmentEvuKind::notApproved:
            return t.assignmentHintEvuNotApproved(evu->text());
        }
        return t.assignmentHintEvuUnknown(evu->text());
    }
    return std::nullopt;
}

QWidget* pills(const roster_admin::PlanningHints& hints, QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("assignmentHintPills"));
    auto* flow = new compat::FlowLayout(row, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    if (hints.isEmpty()) {
        flow->addWidget(new DispoPill(t.assignmentHintNone(),
                                      [](const VeylColors& colors) { return std::optional(colors.success); }, row));
        return row;
    }
    for (const auto& hint : hints) {
        if (!hint)
            continue;
        const bool excludes = hint->excludes();
        flow->addWidget(new DispoPill(text(t, *hint).value_or(hint->toString()),
                                      [excludes](const VeylColors& colors) {
                                          return std::optional(excludes ? colors.danger : colors.warning);
                                      },
                                      row));
    }
    return row;
}

QString duration(const VeylLocalizations& t, Duration value)
{
    const roster_admin::HinweisDauer parts = roster_admin::hinweisDauer(value);
    return t.assignmentHintDuration(parts.stunden, parts.minuten);
}

QString traction(const VeylLocalizations& t, std::optional<staff::AssignmentTraction> kind, const QString& value)
{
    if (!kind)
        return value.trimmed();
    switch (*kind) {
    case staff::AssignmentTraction::electric:
        return t.assignmentTractionElectric();
    case staff::AssignmentTraction::diesel:
        return t.assignmentTractionDiesel();
    case staff::AssignmentTraction::steam:
        return t.assignmentTractionSteam();
    }
    return value.trimmed();
}

QString datum(const VeylLocalizations& t, const DateTime& date)
{
    return ShiftSwapTexts::numericDate(t, date);
}

} // namespace AssignmentHintTexts

// ---- pending check ----

bool ShiftSwapPendingCheck::approvable() const
{
    return m_done && m_result && !m_result->problem;
}

void ShiftSwapPendingCheck::finish(std::shared_ptr<const swap::ShiftSwapCheck> result)
{
    m_result = std::move(result);
    m_done = true;
    Q_EMIT finished();
}

void ShiftSwapPendingCheck::fail(std::exception_ptr failure)
{
    m_failure = failure;
    m_done = true;
    Q_EMIT finished();
}

// ---- hints block ----

namespace {

QString hintsNameOf(const VeylLocalizations& t, const std::optional<QString>& name)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? t.shiftSwapUnnamed() : trimmed;
}

} // namespace

struct ShiftSwapHintsBlock::Private {
    std::shared_ptr<ShiftSwapPendingCheck> check;
    swap::ShiftSwap swap;
    std::function<void()> recheck;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};

ShiftSwapHintsBlock::ShiftSwapHintsBlock(std::shared_ptr<ShiftSwapPendingCheck> check, const swap::ShiftSwap& swap,
                                         std::function<void()> recheck, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->check = std::move(check);
    d->swap = swap;
    d->recheck = std::move(recheck);
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 4, 0, 0);
    if (d->check)
        connect(d->check.get(), &ShiftSwapPendingCheck::finished, this, &ShiftSwapHintsBlock::rebuild);
    rebuild();
}

ShiftSwapHintsBlock::~ShiftSwapHintsBlock() = default;

void ShiftSwapHintsBlock::rebuild()
{
    if (d->content) {
        d->content->hide();
        d->content->setParent(nullptr);
        d->content->deleteLater();
    }
    const VeylLocalizations& t = veylTexts();
    d->content = new QWidget(this);
    auto* column = new QVBoxLayout(d->content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const auto recheckButton = [&] {
        QPushButton* again = shiftSwapIconTextButton(t.shiftSwapHintsRecheck(), QStringLiteral("refresh"), d->content);
        again->setObjectName(QStringLiteral("shiftSwap.recheck.") + d->swap.offer.id);
        again->setEnabled(bool(d->recheck));
        connect(again, &QPushButton::clicked, this, [this] {
            if (d->recheck)
                d->recheck();
        });
        column->addWidget(again, 0, Qt::AlignLeft);
    };

    if (!d->check || !d->check->done()) {
        auto* row = new QWidget(d->content);
        row->setObjectName(QStringLiteral("shiftSwap.hintsLoading"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new VeylCircularProgress(16, 2, row));
        line->addWidget(VeylStyle::label(t.shiftSwapHintsLoading(), "bodySmall", row));
        line->addStretch(1);
        column->addWidget(row);
    } else if (!d->check->result()) {
        QLabel* failed =
            VeylStyle::label(ShiftSwapTexts::failure(t.shiftSwapHintsFailed(), t, d->check->failure()), "bodySmall",
                             d->content);
        failed->setObjectName(QStringLiteral("shiftSwap.hintsFailed"));
        failed->setWordWrap(true);
        VeylStyle::setTone(failed, "danger");
        column->addWidget(failed);
        recheckButton();
    } else if (d->check->result()->problem) {
        auto* banner = new VeylBanner(VeylBannerLevel::warning,
                                      ShiftSwapTexts::problem(t, *d->check->result()->problem), d->content);
        banner->setObjectName(QStringLiteral("shiftSwap.hintsProblem"));
        column->addWidget(banner);
        recheckButton();
    } else {
        const swap::ShiftSwapCheck& found = *d->check->result();
        const auto heading = [&](const std::optional<QString>& name) {
            QLabel* label = VeylStyle::label(t.shiftSwapHintsFor(hintsNameOf(t, name)), "labelLarge", d->content);
            label->setObjectName(QStringLiteral("shiftSwap.hintsFor"));
            label->setWordWrap(true);
            column->addWidget(label);
            column->addSpacing(4);
        };
        heading(d->swap.details.takerName);
        column->addWidget(AssignmentHintTexts::pills(found.takerHints, d->content));
        if (d->swap.details.counter) {
            column->addSpacing(8);
            heading(std::optional<QString>(d->swap.details.offererName));
            column->addWidget(AssignmentHintTexts::pills(found.offererHints, d->content));
        }
        QStringList trains;
        for (const auto* runs : {&found.offeredRuns, &found.counterRuns})
            for (const swap::LinkedRun& linked : *runs)
                trains.append(linked.run.trainNumber);
        if (!trains.isEmpty()) {
            column->addSpacing(8);
            QLabel* along = VeylStyle::label(t.shiftSwapTrainRunsMove(trains.join(QStringLiteral(", "))), "bodySmall",
                                             d->content);
            along->setObjectName(QStringLiteral("shiftSwap.trainRunsMove"));
            along->setWordWrap(true);
            column->addWidget(along);
        }
        column->addSpacing(4);
        QLabel* only = VeylStyle::label(t.assignmentHintsOnlyHints(), "bodySmall", d->content);
        only->setObjectName(QStringLiteral("shiftSwap.onlyHints"));
        only->setWordWrap(true);
        VeylStyle::setTone(only, "muted");
        column->addWidget(only);
        recheckButton();
    }
    d->column->addWidget(d->content);
}

} // namespace veyl::shift_swap
