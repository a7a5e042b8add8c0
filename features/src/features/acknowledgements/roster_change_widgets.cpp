#include "features/acknowledgements/roster_change_widgets.h"

#include "features/acknowledgements/acknowledgement_center.h"

#include "roster/day_keys.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::acknowledgements {

namespace {

using acknowledgement::AcknowledgementDelivery;
using roster::RosterChangeMark;

// Confirms the days and tells the result while the part that asked is shown.
QCoro::Task<void> rosterChangeConfirm(QPointer<QWidget> where, QPointer<AcknowledgementCenter> center,
                                      QList<RosterChangeMark> marks, std::function<void()> afterwards)
{
    if (!center)
        co_return;
    const AcknowledgementDelivery delivery = co_await center->acknowledgeRosterChanges(std::move(marks));
    if (!where)
        co_return;
    showAcknowledgementResult(where, delivery);
    if (afterwards)
        afterwards();
}

// A small text in the on-container colour of the red role.
QLabel* rosterChangeSmallText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    VeylStyle::setTextStyle(label, "bodySmall");
    veylOnThemeChange(label, [label] {
        const VeylColorRole& red = VeylContext::veylColors(label).danger;
        label->setStyleSheet(QStringLiteral("color: %1;").arg(red.onContainer.name()));
    });
    return label;
}

// The notice box of the red role: icon, bold title and the given children.
QFrame* rosterChangeBox(const QString& title, const QString& key, QWidget* parent, QVBoxLayout*& children)
{
    auto* box = new QFrame(parent);
    box->setObjectName(key);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    auto* icon = new VeylIconView(QStringLiteral("warning"), 24, box);
    icon->setColorPicker([](const VeylColors& colors) { return colors.danger.base; });
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titleLabel = new QLabel(title, box);
    titleLabel->setObjectName(QStringLiteral("ackTitel"));
    titleLabel->setWordWrap(true);
    VeylStyle::setTextStyle(titleLabel, "titleMedium");
    head->addWidget(titleLabel, 1);
    column->addLayout(head);
    veylOnThemeChange(box, [box, titleLabel, key] {
        const VeylColorRole& red = VeylContext::veylColors(box).danger;
        box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 2px solid %3; border-radius: 12px; }")
                               .arg(key, red.container.name(), red.base.name()));
        QFont font = titleLabel->font();
        font.setWeight(QFont::Bold);
        titleLabel->setFont(font);
        titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(red.onContainer.name()));
    });
    children = column;
    return box;
}

QPushButton* rosterChangeIconButton(QPushButton* button, const QString& icon)
{
    veylOnThemeChange(button, [button, icon] {
        button->setIcon(VeylIcons::icon(icon, button->palette().buttonText().color(), 18));
    });
    return button;
}

} // namespace

void showAcknowledgementResult(QWidget* context, std::optional<AcknowledgementDelivery> delivery)
{
    if (!delivery || !context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    if (!host)
        return;
    const VeylLocalizations& t = veylTexts();
    host->show(*delivery == AcknowledgementDelivery::sent ? t.ackSent() : t.ackQueued());
}

QString rosterChangeTime(const DateTime& changedAt, const RosterChangeMark& mark)
{
    const QDateTime local = changedAt.toLocal().toQDateTime();
    const std::optional<DateTime> day = mark.day();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    if (day && day->date() == local.date())
        return time;
    return local.toString(QStringLiteral("d.M.yyyy")) + u' ' + time;
}

// --- Banner ------------------------------------------------------------------

RosterChangeBanner::RosterChangeBanner(DateTime day, QWidget* parent)
    : QWidget(parent), m_day(day), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("rosterChangeBanner"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (AcknowledgementCenter* center = AcknowledgementCenter::maybeInstance())
        connect(center, &AcknowledgementCenter::changed, this, [this] { rebuild(); });
    rebuild();
}

void RosterChangeBanner::rebuild()
{
    if (m_box) {
        m_box->hide();
        m_box->deleteLater();
        m_box = nullptr;
    }
    AcknowledgementCenter* center = AcknowledgementCenter::maybeInstance();
    const std::optional<RosterChangeMark> mark = center ? center->pendingChangeOn(m_day) : std::nullopt;
    setVisible(mark.has_value());
    if (!mark)
        return;
    const VeylLocalizations& t = veylTexts();
    QVBoxLayout* children = nullptr;
    QFrame* box = rosterChangeBox(t.ackRosterDayChanged(), QStringLiteral("ack-roster-") + mark->dayKey, this, children);
    if (mark->dispoChangedAt)
        children->addWidget(rosterChangeSmallText(t.ackChangedAt(rosterChangeTime(*mark->dispoChangedAt, *mark)), box));
    children->addWidget(rosterChangeSmallText(t.ackWhoSees(), box));
    children->addSpacing(4);
    auto* confirm = rosterChangeIconButton(VeylStyle::filledButton(t.ackAcknowledge(), box), QStringLiteral("check_circle"));
    confirm->setObjectName(QStringLiteral("ackBestaetigen"));
    confirm->setMinimumHeight(48);
    connect(confirm, &QPushButton::clicked, this, [this, mark = *mark] {
        QPointer<AcknowledgementCenter> centre(AcknowledgementCenter::maybeInstance());
        detach(rosterChangeConfirm(this, centre, {mark}, {}), this, QStringLiteral("Dienstplanänderung bestätigen"));
    });
    children->addWidget(confirm);
    m_layout->addWidget(box);
    box->show();
    m_box = box;
}

// --- Sheet -------------------------------------------------------------------

RosterChangeSheet::RosterChangeSheet(Jump jump, QWidget* parent)
    : QWidget(parent), m_jump(std::move(jump)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("rosterChangeSheet"));
    m_layout->setContentsMargins(16, 0, 16, 16);
    if (AcknowledgementCenter* center = AcknowledgementCenter::maybeInstance())
        connect(center, &AcknowledgementCenter::changed, this, [this] { rebuild(); });
    rebuild();
}

VeylBottomSheet* RosterChangeSheet::show(QWidget* context, Jump jump)
{
    if (!context)
        return nullptr;
    auto* content = new RosterChangeSheet(std::move(jump));
    auto* sheet = new VeylBottomSheet(context, content, 1.0);
    sheet->setObjectName(QStringLiteral("rosterChangeSheetOverlay"));
    QObject::connect(content, &RosterChangeSheet::closeRequested, sheet, [sheet] { sheet->done(1); });
    QObject::connect(sheet, &VeylOverlay::finished, sheet, &QObject::deleteLater);
    sheet->QWidget::show();
    return sheet;
}

void RosterChangeSheet::rebuild()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    auto* content = new QWidget(this);
    m_content = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_layout->addWidget(content);
    content->show();

    AcknowledgementCenter* center = AcknowledgementCenter::maybeInstance();
    if (!center)
        return;
    const VeylLocalizations& t = veylTexts();
    auto* title = new QLabel(t.ackChangedDaysSheetTitle(), content);
    title->setObjectName(QStringLiteral("ackBlattTitel"));
    VeylStyle::setTextStyle(title, "titleMedium");
    column->addWidget(title);
    column->addSpacing(4);
    auto* whoSees = new QLabel(t.ackWhoSees(), content);
    whoSees->setWordWrap(true);
    VeylStyle::setTextStyle(whoSees, "bodySmall");
    column->addWidget(whoSees);
    column->addSpacing(12);

    const QList<RosterChangeMark> marks = center->pendingRosterChanges();
    const QLocale german(QLocale::German, QLocale::Germany);
    QPointer<QWidget> self(this);
    for (const RosterChangeMark& mark : marks) {
        auto* entry = new QWidget(content);
        entry->setObjectName(QStringLiteral("ack-tag-") + mark.dayKey);
        auto* entryColumn = new QVBoxLayout(entry);
        entryColumn->setContentsMargins(0, 0, 0, 8);
        entryColumn->setSpacing(4);
        auto* head = new QHBoxLayout();
        head->setSpacing(8);
        auto* icon = new VeylIconView(QStringLiteral("warning"), 20, entry);
        icon->setColorPicker([](const VeylColors& colors) { return colors.danger.base; });
        head->addWidget(icon);
        const std::optional<DateTime> day = mark.day();
        auto* date = new QLabel(day ? german.toString(day->date(), QStringLiteral("ddd, d. MMM yyyy")) : mark.dayKey, entry);
        date->setObjectName(QStringLiteral("ackTagDatum"));
        QFont bold = date->font();
        bold.setWeight(QFont::Bold);
        date->setFont(bold);
        head->addWidget(date, 1);
        entryColumn->addLayout(head);
        if (mark.dispoChangedAt) {
            auto* changed = new QLabel(t.ackChangedAt(rosterChangeTime(*mark.dispoChangedAt, mark)), entry);
            VeylStyle::setTextStyle(changed, "bodySmall");
            entryColumn->addWidget(changed);
        }
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(8);
        auto* show = rosterChangeIconButton(VeylStyle::textButton(t.ackShowDay(), entry), QStringLiteral("event"));
        show->setObjectName(QStringLiteral("ackTagAnzeigen"));
        connect(show, &QPushButton::clicked, this, [this, day] {
            const Jump jump = m_jump;
            Q_EMIT closeRequested();
            if (jump && day)
                jump(day->date());
        });
        buttons->addWidget(show);
        auto* confirm = rosterChangeIconButton(VeylStyle::textButton(t.ackAcknowledge(), entry), QStringLiteral("check_circle"));
        confirm->setObjectName(QStringLiteral("ackTagBestaetigen"));
        connect(confirm, &QPushButton::clicked, this, [this, mark] {
            QPointer<AcknowledgementCenter> centre(AcknowledgementCenter::maybeInstance());
            detach(rosterChangeConfirm(this, centre, {mark}, {}), this, QStringLiteral("Dienstplanänderung bestätigen"));
        });
        buttons->addWidget(confirm);
        buttons->addStretch(1);
        entryColumn->addLayout(buttons);
        column->addWidget(entry);
    }
    if (marks.size() > 1) {
        auto* all = rosterChangeIconButton(VeylStyle::filledButton(t.ackAcknowledgeAll(), content), QStringLiteral("done_all"));
        all->setObjectName(QStringLiteral("ackAlleBestaetigen"));
        all->setMinimumHeight(48);
        connect(all, &QPushButton::clicked, this, [this, marks] {
            QPointer<AcknowledgementCenter> centre(AcknowledgementCenter::maybeInstance());
            QPointer<RosterChangeSheet> sheet(this);
            const auto close = [sheet] {
                if (sheet)
                    Q_EMIT sheet->closeRequested();
            };
            detach(rosterChangeConfirm(this, centre, marks, close), this, QStringLiteral("Dienstplanänderungen bestätigen"));
        });
        column->addWidget(all);
    }
}

} // namespace veyl::acknowledgements
