#include "features/roster_day/bearbeitungsmodus_leiste.h"

#include "legacy/roster/dienstplan_view_model.h"

#include "roster/roster_reports.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using legacy::roster::DienstplanViewModel;

namespace {

constexpr int kMaxReason = 200;

// A message that stays until it is used or replaced.
constexpr std::chrono::milliseconds kBleibt = std::chrono::hours(24);

void zeige(QWidget* context, VeylSnackBarMessage message)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    host->dismiss();
    host->show(std::move(message));
}

void zeige(QWidget* context, const QString& text)
{
    VeylSnackBarMessage message;
    message.text = text;
    zeige(context, std::move(message));
}

QString iconFuer(LeistenInhalt inhalt)
{
    switch (inhalt) {
    case LeistenInhalt::aenderungOffen:
        return QStringLiteral("edit_note");
    case LeistenInhalt::aendernMoeglich:
        return QStringLiteral("assignment");
    default:
        return QStringLiteral("lock");
    }
}

} // namespace

LeistenLage LeistenLage::aus(const DienstplanViewModel& vm)
{
    LeistenLage lage;
    const day_document::DayData* day = vm.currentData();
    lage.quittiert = day && day->isAcknowledged;
    lage.freigabeGrund = vm.freigabeGrund();
    lage.istDispoTag = vm.istDispoTag();
    lage.aendernMitBegruendung = vm.aendernMitBegruendung();
    lage.planGesperrt = vm.planGesperrt();
    lage.eigeneDiensteErlaubt = vm.bearbeitung().ownShiftsAllowed;
    return lage;
}

LeistenInhalt leistenInhalt(const LeistenLage& lage)
{
    if (lage.quittiert)
        return LeistenInhalt::keiner;
    if (lage.freigabeGrund)
        return LeistenInhalt::aenderungOffen;
    if (lage.istDispoTag && lage.aendernMitBegruendung)
        return LeistenInhalt::aendernMoeglich;
    if (lage.istDispoTag && lage.planGesperrt)
        return LeistenInhalt::dispoGesperrt;
    if (!lage.istDispoTag && !lage.eigeneDiensteErlaubt)
        return LeistenInhalt::keineEigenenDienste;
    return LeistenInhalt::keiner;
}

QString leistenText(LeistenInhalt inhalt, const QString& grund)
{
    const VeylLocalizations& t = veylTexts();
    switch (inhalt) {
    case LeistenInhalt::aenderungOffen:
        return t.rosterEditActive(grund);
    case LeistenInhalt::aendernMoeglich:
        return t.rosterEditWithReasonInfo();
    case LeistenInhalt::dispoGesperrt:
        return t.rosterEditLockedDispo();
    case LeistenInhalt::keineEigenenDienste:
        return t.rosterEditNoOwnShifts();
    case LeistenInhalt::keiner:
        break;
    }
    return QString();
}

SperrHinweis sperrHinweisFuer(const LeistenLage& lage)
{
    const VeylLocalizations& t = veylTexts();
    if (!lage.istDispoTag)
        return {t.rosterEditNoOwnShifts(), false};
    if (lage.aendernMitBegruendung)
        return {t.rosterEditWithReasonInfo(), true};
    return {t.rosterEditLockedTap(), false};
}

// ---- the bar ----

QCoro::Task<void> BearbeitungsLeiste::nachLauf(QPointer<BearbeitungsLeiste> bar, QCoro::Task<void> running)
{
    std::exception_ptr failure;
    try {
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (bar) {
        bar->m_busy = false;
        bar->rebuild();
    }
    if (failure)
        std::rethrow_exception(failure);
}

BearbeitungsLeiste::BearbeitungsLeiste(DienstplanViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(vm)
{
    setObjectName(QStringLiteral("bearbeitungsLeiste"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->setSpacing(0);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("bearbeitungsLeisteKarte"));
    m_card->setAttribute(Qt::WA_StyledBackground, true);
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_icon = new VeylIconView(QString(), 20, m_card);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = new QLabel(m_card);
    m_text->setObjectName(QStringLiteral("bearbeitungsLeisteText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont font = m_text->font();
    font.setPointSize(13);
    m_text->setFont(font);
    row->addWidget(m_text, 1);
    column->addLayout(row);

    const VeylLocalizations& t = veylTexts();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_discard = VeylStyle::textButton(t.rosterEditDiscard(), m_card);
    m_discard->setObjectName(QStringLiteral("rosterEditDiscard"));
    m_change = VeylStyle::outlinedButton(t.rosterEditChange(), m_card);
    m_change->setObjectName(QStringLiteral("rosterEditChange"));
    m_report = VeylStyle::filledButton(t.rosterEditReport(), m_card);
    m_report->setObjectName(QStringLiteral("rosterEditReport"));
    buttons->addWidget(m_discard);
    buttons->addWidget(m_change);
    buttons->addWidget(m_report);
    column->addLayout(buttons);

    connect(m_discard, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            m_vm.aenderungVerwerfen();
    });
    auto lauf = [this](QCoro::Task<void> (*flow)(QWidget*, DienstplanViewModel&)) {
        if (m_busy)
            return;
        m_busy = true;
        rebuild();
        QPointer<BearbeitungsLeiste> self(this);
        detach(nachLauf(self, flow(this, m_vm)), this, QStringLiteral("Bearbeitungsleiste"));
    };
    connect(m_change, &QPushButton::clicked, this, [lauf] { lauf(&aendernMitBegruendung); });
    connect(m_report, &QPushButton::clicked, this, [lauf] { lauf(&aenderungMeldenFragen); });

    connect(&m_vm, &DienstplanViewModel::changed, this, &BearbeitungsLeiste::rebuild);
    veylOnThemeChange(this, [this] { applyColors(); });
    rebuild();
}

QColor BearbeitungsLeiste::cardColor() const
{
    const VeylColors colors = VeylContext::veylColors(this);
    return m_inhalt == LeistenInhalt::aenderungOffen ? colors.amber.container : colors.deepTeal.container;
}

void BearbeitungsLeiste::applyColors()
{
    const VeylColors colors = VeylContext::veylColors(this);
    const VeylColorRole& role = m_inhalt == LeistenInhalt::aenderungOffen ? colors.amber : colors.deepTeal;
    m_card->setStyleSheet(QStringLiteral("#bearbeitungsLeisteKarte { background: %1; border-radius: 12px; }"
                                         "#bearbeitungsLeisteText { color: %2; }")
                              .arg(role.container.name(), role.onContainer.name()));
    m_icon->setColor(role.onContainer);
    const VeylColorScheme scheme = VeylContext::colors(this);
    m_change->setIcon(VeylIcons::icon(QStringLiteral("edit"), scheme.primary, 18));
    m_report->setIcon(VeylIcons::icon(QStringLiteral("send"), scheme.onPrimary, 18));
}

void BearbeitungsLeiste::rebuild()
{
    const LeistenLage lage = LeistenLage::aus(m_vm);
    m_inhalt = leistenInhalt(lage);
    setVisible(m_inhalt != LeistenInhalt::keiner);
    m_icon->setIconName(iconFuer(m_inhalt));
    m_text->setText(leistenText(m_inhalt, lage.freigabeGrund.value_or(QString())));
    m_discard->setVisible(m_inhalt == LeistenInhalt::aenderungOffen);
    m_report->setVisible(m_inhalt == LeistenInhalt::aenderungOffen);
    m_change->setVisible(m_inhalt == LeistenInhalt::aendernMoeglich);
    for (QPushButton* button : {m_discard, m_report, m_change})
        button->setEnabled(!m_busy);
    applyColors();
    updateGeometry();
}

// ---- the reason dialog ----

bool begruendungGueltig(const QString& reason)
{
    return veyl::roster::RosterChangeReport::validReason(reason);
}

BegruendungDialog::BegruendungDialog(QWidget* parent) : QDialog(parent)
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("rosterEditReasonDialog"));
    setWindowTitle(t.rosterEditReasonTitle());
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(8);
    column->addWidget(VeylStyle::label(t.rosterEditReasonTitle(), "headlineSmall", this));
    column->addSpacing(8);
    column->addWidget(VeylStyle::label(t.rosterEditReasonLabel(), "labelLarge", this));

    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("rosterEditReason"));
    m_field->setPlaceholderText(t.rosterEditReasonHint());
    m_field->setTabChangesFocus(true);
    const int line = m_field->fontMetrics().lineSpacing();
    m_field->setMinimumHeight(line + 18);
    m_field->setMaximumHeight(3 * line + 18);
    m_field->installEventFilter(this);
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_field, t.rosterEditReasonFieldHint(), this));

    auto* under = new QHBoxLayout;
    m_error = VeylStyle::label(t.rosterEditReasonRequired(), "bodySmall", this);
    m_error->setObjectName(QStringLiteral("rosterEditReasonError"));
    m_error->setWordWrap(true);
    VeylStyle::setTone(m_error, "danger");
    m_error->setVisible(false);
    under->addWidget(m_error, 1);
    m_counter = VeylStyle::label(QString(), "bodySmall", this);
    m_counter->setObjectName(QStringLiteral("rosterEditReasonCounter"));
    under->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(under);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = VeylStyle::textButton(t.rosterEditCancel(), this);
    m_cancel->setObjectName(QStringLiteral("rosterEditCancel"));
    m_continue = VeylStyle::filledButton(t.rosterEditReasonContinue(), this);
    m_continue->setObjectName(QStringLiteral("rosterEditContinue"));
    m_continue->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_continue);
    column->addSpacing(8);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_continue, &QPushButton::clicked, this, &BegruendungDialog::pruefen);
    connect(m_field, &QPlainTextEdit::textChanged, this, &BegruendungDialog::updateCounter);
    updateCounter();
    m_field->setFocus(Qt::OtherFocusReason);
}

void BegruendungDialog::updateCounter()
{
    const int length = int(m_field->toPlainText().size());
    m_counter->setText(QStringLiteral("%1/%2").arg(length).arg(kMaxReason));
    VeylStyle::setTone(m_counter, length > kMaxReason ? "danger" : "muted");
}

void BegruendungDialog::pruefen()
{
    const QString text = m_field->toPlainText();
    if (begruendungGueltig(text)) {
        m_begruendung = text.trimmed();
        accept();
        return;
    }
    // The error stays from now on, also while typing.
    m_fehler = true;
    m_error->setVisible(true);
}

bool BegruendungDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            pruefen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QCoro::Task<std::optional<QString>> begruendungErfragen(QWidget* context)
{
    QPointer<BegruendungDialog> dialog = new BegruendungDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    VeylFieldHintScope::wrap(context, dialog.data());
    auto result = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [result, dialog](int code) {
        if (code == QDialog::Accepted && dialog)
            *result = dialog->begruendung();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    std::optional<QString> reason = *result;
    co_return reason;
}

// ---- the flows ----

void planSperrHinweisZeigen(QWidget* context, DienstplanViewModel& vm)
{
    if (!context)
        return;
    const SperrHinweis hinweis = sperrHinweisFuer(LeistenLage::aus(vm));
    VeylSnackBarMessage message;
    message.text = hinweis.text;
    if (hinweis.mitAendern) {
        QPointer<QWidget> page(context);
        QPointer<DienstplanViewModel> model(&vm);
        message.actionLabel = veylTexts().rosterEditChange();
        message.action = [page, model] {
            if (page && model)
                detach(aendernMitBegruendung(page, *model), page.data(), QStringLiteral("Planangaben ändern"));
        };
        message.duration = kBleibt;
    }
    zeige(context, std::move(message));
}

QCoro::Task<void> aendernMitBegruendung(QWidget* context, DienstplanViewModel& vm)
{
    QPointer<DienstplanViewModel> model(&vm);
    QCoro::Task<std::optional<QString>> asking = begruendungErfragen(context);
    const std::optional<QString> reason = co_await std::move(asking);
    if (reason && model)
        model->aenderungFreigeben(*reason);
}

QCoro::Task<void> aenderungMeldenFragen(QWidget* context, DienstplanViewModel& vm)
{
    QPointer<QWidget> page(context);
    QPointer<DienstplanViewModel> model(&vm);
    const VeylLocalizations& t = veylTexts();
    const std::optional<QString> grund = vm.freigabeGrund();
    if (!grund)
        co_return;
    if (vm.geaendertePlanangaben().isEmpty()) {
        vm.aenderungVerwerfen();
        zeige(page, t.rosterEditNothingChanged());
        co_return;
    }

    QPointer<VeylConfirmDialog> dialog =
        new VeylConfirmDialog(t.rosterEditConfirmTitle(), t.rosterEditConfirmBody(*grund), t.rosterEditConfirmYes(),
                              t.rosterEditCancel(), false, page ? page->window() : nullptr);
    dialog->setObjectName(QStringLiteral("rosterEditConfirm"));
    dialog->confirmButton()->setObjectName(QStringLiteral("rosterEditConfirmYes"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto ja = std::make_shared<bool>(false);
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                     [ja](int code) { *ja = code == QDialog::Accepted; });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!model)
        co_return;
    if (!*ja) {
        // A changed plan is never left open and unreported by this question.
        model->aenderungVerwerfen();
        co_return;
    }

    bool gemeldet = true;
    try {
        QCoro::Task<void> reporting = model->aenderungMelden();
        co_await std::move(reporting);
    } catch (...) {
        gemeldet = false;
    }
    zeige(page, gemeldet ? t.rosterEditReported() : t.rosterEditReportFailed());
}

} // namespace veyl::roster_day
