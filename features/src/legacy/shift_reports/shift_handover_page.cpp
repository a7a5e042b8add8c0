#include "shift_handover_page.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <coroutine>
#include <utility>

namespace veyl::legacy::shift_reports {

namespace {

// The widest the content grows; it stays handoverCentred.
constexpr int kHandoverMaxWidth = 720;
// The longest text of one field.
constexpr int kHandoverFieldLimit = 6000;

// The content handoverCentred and at most kHandoverMaxWidth wide.
QWidget* handoverCentred(QWidget* content, QWidget* parent)
{
    auto* outer = new QWidget(parent);
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    content->setParent(outer);
    content->setMaximumWidth(kHandoverMaxWidth);
    row->addWidget(content, 100);
    row->addStretch(1);
    return outer;
}

QLabel* handoverLabel(const QString& text, const char* style, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, style, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool handoverClosed(const ShiftReport& report) { return report.isLocked(); }

QString colleagueName(const staff::Colleague& colleague)
{
    return colleague.displayName.isEmpty() ? colleague.id : colleague.displayName;
}

// A multi-line field of two to eight lines that takes at most kHandoverFieldLimit
// characters and shows how many it holds.
struct HandoverField {
    QPlainTextEdit* edit;
    QWidget* box;
};

HandoverField handoverField(const QString& label, const QString& hint, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(handoverLabel(label, "labelLarge", box));
    auto* edit = new QPlainTextEdit(box);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setMinimumHeight(line * 2 + 16);
    edit->setMaximumHeight(line * 8 + 16);
    edit->setTabChangesFocus(true);
    column->addWidget(edit);
    auto* footer = new QHBoxLayout;
    QLabel* hintLabel = handoverLabel(hint, "bodySmall", box);
    hintLabel->setVisible(!hint.isEmpty());
    if (!hint.isEmpty()) {
        const int hintLine = hintLabel->fontMetrics().lineSpacing();
        hintLabel->setMaximumHeight(hintLine * 3 + 2);
    }
    footer->addWidget(hintLabel, 1);
    QLabel* counter = VeylStyle::label(QStringLiteral("0/%1").arg(kHandoverFieldLimit), "bodySmall", box);
    counter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer->addWidget(counter, 0, Qt::AlignTop);
    column->addLayout(footer);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, counter] {
        QString text = edit->toPlainText();
        if (text.size() > kHandoverFieldLimit) {
            text.truncate(kHandoverFieldLimit);
            const QSignalBlocker block(edit);
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kHandoverFieldLimit));
    });
    return {edit, box};
}

} // namespace

ShiftHandoverPage::ShiftHandoverPage(ShiftReport report, SaveDraft saveDraft, std::shared_ptr<ShiftHandoverService> service,
                                     Review review, QWidget* parent)
    : QWidget(parent), m_service(std::move(service)), m_report(std::move(report)), m_saveDraft(std::move(saveDraft)),
      m_reviewFn(std::move(review))
{
    setObjectName(QStringLiteral("ShiftHandoverPage"));
    if (!m_service)
        m_service = std::make_shared<ShiftHandoverService>();
    if (!m_reviewFn)
        m_reviewFn = [this](QWidget*, QString recipient, QString preview) { return showReview(recipient, preview); };
    aufbauen();
    detach(load(), this, QStringLiteral("Schichtübergabe"));
}

ShiftHandoverPage::~ShiftHandoverPage() = default;

void ShiftHandoverPage::aufbauen()
{
    const VeylLocalizations& texts = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new VeylAppBar(texts.handoverTitle(), this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (VeylNavigator* navigator = VeylNavigator::of(this))
            navigator->remove(VeylNavigator::routeOf(this));
        else
            close();
    });
    bar->setLeading(back);
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    // 0: loading.
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* circle = new VeylCircularProgress(40, 4, loading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(circle, 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_stack->addWidget(loading);

    // 1: the load failed.
    auto* failed = new QWidget(m_stack);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_failedText = handoverLabel(texts.handoverFailed(), "bodyMedium", failed);
    m_failedText->setAlignment(Qt::AlignCenter);
    auto* failedContent = new QWidget;
    auto* failedInner = new QVBoxLayout(failedContent);
    failedInner->addWidget(m_failedText);
    m_retry = VeylStyle::outlinedButton(texts.retry(), failedContent);
    m_retry->setObjectName(QStringLiteral("erneutLaden"));
    connect(m_retry, &QPushButton::clicked, this, [this] { detach(load(), this, QStringLiteral("Schichtübergabe")); });
    failedInner->addWidget(m_retry, 0, Qt::AlignCenter);
    failedColumn->addWidget(handoverCentred(failedContent, failed));
    failedColumn->addStretch(1);
    m_stack->addWidget(failed);

    // 2: the form.
    auto* scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    m_form = content;
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(12);
    form->addWidget(handoverLabel(texts.handoverHint(), "bodyMedium", content));
    const HandoverField events = handoverField(texts.handoverEvents(), QString(), content);
    const HandoverField damages = handoverField(texts.handoverDamages(), QString(), content);
    const HandoverField tasks = handoverField(texts.handoverTasks(), texts.handoverTaskHint(), content);
    m_events = events.edit;
    m_damages = damages.edit;
    m_tasks = tasks.edit;
    m_events->setObjectName(QStringLiteral("ereignisse"));
    m_damages->setObjectName(QStringLiteral("schaeden"));
    m_tasks->setObjectName(QStringLiteral("offen"));
    for (QWidget* box : {events.box, damages.box, tasks.box})
        form->addWidget(box);

    form->addWidget(handoverLabel(texts.handoverDocuments(), "titleSmall", content));
    m_documentsBox = new QVBoxLayout;
    m_documentsBox->setSpacing(2);
    m_noDocuments = handoverLabel(texts.handoverEmpty(), "bodyMedium", content);
    m_documentsBox->addWidget(m_noDocuments);
    form->addLayout(m_documentsBox);
    m_unavailable = handoverLabel(QString(), "bodySmall", content);
    m_unavailable->setObjectName(QStringLiteral("nichtVerfuegbar"));
    form->addWidget(m_unavailable);
    form->addWidget(handoverLabel(texts.handoverAccessNotice(), "bodySmall", content));

    form->addWidget(handoverLabel(texts.handoverChooseRecipient(), "labelLarge", content));
    m_recipient = new QComboBox(content);
    m_recipient->setObjectName(QStringLiteral("empfaenger"));
    m_recipient->setPlaceholderText(texts.handoverChooseRecipient());
    m_recipient->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_recipient->setMinimumContentsLength(12);
    connect(m_recipient, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    form->addWidget(m_recipient);
    m_noRecipients = handoverLabel(texts.handoverNoRecipients(), "bodySmall", content);
    form->addWidget(m_noRecipients);
    m_signed = handoverLabel(texts.handoverSigned(), "bodyMedium", content);
    m_signed->setObjectName(QStringLiteral("signiert"));
    form->addWidget(m_signed);

    auto* buttons = new QHBoxLayout;
    m_save = VeylStyle::outlinedButton(texts.commonSave(), content);
    m_save->setObjectName(QStringLiteral("entwurfSpeichern"));
    connect(m_save, &QPushButton::clicked, this, [this] { detach(save(), this, QStringLiteral("Übergabe speichern")); });
    m_review = VeylStyle::filledButton(texts.handoverReview(), content);
    m_review->setObjectName(QStringLiteral("vorschauPruefen"));
    connect(m_review, &QPushButton::clicked, this, [this] { detach(review(), this, QStringLiteral("Übergabe senden")); });
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(m_review);
    form->addLayout(buttons);

    m_progress = new VeylCircularProgress(24, 3, content);
    form->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_sentNote = handoverLabel(texts.handoverSent(), "bodyMedium", content);
    m_sentNote->setObjectName(QStringLiteral("gesendet"));
    form->addWidget(m_sentNote);
    form->addStretch(1);
    scroll->setWidget(handoverCentred(content, scroll));
    m_stack->addWidget(scroll);

    veylOnThemeChange(this, [this] {
        m_review->setIcon(VeylIcons::icon(QStringLiteral("preview"), VeylContext::colors(this).onPrimary, 18));
    });
    refresh();
}

ShiftHandoverPage::Zustand ShiftHandoverPage::zustand() const
{
    if (m_sources)
        return Zustand::bereit;
    return m_loadFailed && !m_busy ? Zustand::fehler : Zustand::laden;
}

HandoverDraft ShiftHandoverPage::draft() const
{
    return HandoverDraft{m_events->toPlainText().trimmed(), m_damages->toPlainText().trimmed(),
                         m_tasks->toPlainText().trimmed(), m_selected};
}

void ShiftHandoverPage::refresh()
{
    m_stack->setCurrentIndex(m_sources ? 2 : (m_loadFailed && !m_busy ? 1 : 0));
    if (!m_sources)
        return;
    m_form->setEnabled(!m_busy);
    const bool closed = handoverClosed(m_report);
    m_signed->setVisible(closed);
    m_save->setEnabled(!m_busy && !closed);
    m_review->setEnabled(!m_busy && m_recipient->currentIndex() >= 0 && !m_sent);
    m_progress->setVisible(m_busy);
    m_sentNote->setVisible(m_sent);
    m_unavailable->setVisible(m_sources->unavailable > 0);
    m_unavailable->setText(veylTexts().handoverUnavailable(m_sources->unavailable));
    m_noRecipients->setVisible(m_colleagues.isEmpty());
}

void ShiftHandoverPage::fillForm(const HandoverSources& sources, const QList<staff::Colleague>& colleagues)
{
    m_events->setPlainText(sources.draft.events);
    m_damages->setPlainText(sources.draft.damages);
    m_tasks->setPlainText(sources.draft.openTasks);
    m_sources = sources;
    m_colleagues = colleagues;
    for (const QString& key : sources.draft.documents)
        if (!m_selected.contains(key))
            m_selected << key;

    for (QCheckBox* box : std::as_const(m_boxes))
        delete box;
    m_boxes.clear();
    const VeylLocalizations& texts = veylTexts();
    m_noDocuments->setVisible(sources.available.isEmpty());
    for (const HandoverDocument& document : sources.available) {
        auto* box = new QCheckBox(handoverDocumentLabel(texts, document), m_form);
        const QString key = document.key();
        box->setChecked(m_selected.contains(key));
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            if (on && !m_selected.contains(key))
                m_selected << key;
            else if (!on)
                m_selected.removeAll(key);
        });
        m_documentsBox->addWidget(box);
        m_boxes << box;
    }

    const QSignalBlocker block(m_recipient);
    m_recipient->clear();
    const QFontMetrics metrics = m_recipient->fontMetrics();
    for (const staff::Colleague& colleague : colleagues) {
        m_recipient->addItem(metrics.elidedText(colleagueName(colleague), Qt::ElideRight, kHandoverMaxWidth - 64), colleague.id);
        m_recipient->setItemData(m_recipient->count() - 1, colleagueName(colleague), Qt::ToolTipRole);
    }
    m_recipient->setCurrentIndex(-1);
}

QCoro::Task<void> ShiftHandoverPage::load()
{
    QPointer<ShiftHandoverPage> self(this);
    m_busy = true;
    m_loadFailed = false;
    refresh();
    try {
        const HandoverSources sources = co_await m_service->prepare(m_report);
        const QList<staff::Colleague> colleagues = co_await m_service->recipients();
        if (!self)
            co_return;
        fillForm(sources, colleagues);
    } catch (...) {
        if (!self)
            co_return;
        m_loadFailed = true;
    }
    m_busy = false;
    refresh();
}

QCoro::Task<void> ShiftHandoverPage::save()
{
    if (m_busy || !m_sources)
        co_return;
    QPointer<ShiftHandoverPage> self(this);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    m_busy = true;
    refresh();
    try {
        m_service->checkReport(m_report);
        const ShiftReport saved = co_await m_saveDraft(draft());
        m_service->checkReport(saved);
        if (self) {
            m_report = saved;
            notice(veylTexts().handoverSaved());
        }
    } catch (...) {
        if (self)
            notice(veylTexts().handoverFailed());
    }
    if (!self)
        co_return;
    m_busy = false;
    refresh();
}

QCoro::Task<void> ShiftHandoverPage::review()
{
    if (m_busy || !m_sources || m_sent)
        co_return;
    QPointer<ShiftHandoverPage> self(this);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const HandoverDraft current = draft();
    const QString preview = handoverPreview(veylTexts(), m_report, current, m_sources->available);
    const int index = m_recipient->currentIndex();
    if (index < 0 || index >= m_colleagues.size() || preview.size() > kHandoverPreviewLimit) {
        notice(veylTexts().handoverFailed());
        co_return;
    }
    const staff::Colleague colleague = m_colleagues.at(index);
    const bool yes = co_await m_reviewFn(this, colleagueName(colleague), preview);
    if (!self || !yes)
        co_return;
    m_busy = true;
    refresh();
    try {
        co_await m_service->send(m_report, current, colleague.id, preview);
        if (self) {
            m_sent = true;
            notice(veylTexts().handoverSent());
        }
    } catch (...) {
        if (self)
            notice(veylTexts().handoverFailed());
    }
    if (!self)
        co_return;
    m_busy = false;
    refresh();
}

namespace {

// The answer of the preview page, awaited once: it arrives when the page is
// gone (sent, cancelled or left), and the waiting review resumes on the event
// loop, never inside the navigator's bookkeeping.
struct HandoverReviewAnswer {
    struct State {
        std::optional<bool> answer;
        std::coroutine_handle<> waiter;
    };
    // Kept alive by the waiting coroutine's own reference.
    State* state;

    bool await_ready() const noexcept { return state->answer.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
    bool await_resume() const noexcept { return state->answer.value_or(false); }
};

} // namespace

QCoro::Task<bool> ShiftHandoverPage::showReview(QString recipient, QString preview)
{
    auto chosen = std::make_shared<bool>(false);
    auto state = std::make_shared<HandoverReviewAnswer::State>();
    auto* page = new ShiftHandoverReviewPage(recipient, preview, [chosen](bool yes) { *chosen = yes; });
    QPointer<ShiftHandoverPage> self(this);
    const auto closed = [self, chosen, state] {
        if (state->answer)
            return;
        state->answer = *chosen;
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [state] {
                if (std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    };
    if (VeylNavigator* navigator = VeylNavigator::of(this)) {
        navigator->push(page, closed);
    } else {
        page->setParent(window(), Qt::Window);
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->resize(760, 700);
        connect(page, &QObject::destroyed, this, closed);
        page->show();
    }
    HandoverReviewAnswer awaiting{state.get()};
    const bool yes = co_await awaiting;
    co_return yes;
}

void ShiftHandoverPage::notice(const QString& text)
{
    VeylSnackBarHost::of(this)->show(VeylSnackBarMessage{text, {}, {}, std::chrono::milliseconds(4000)});
    Q_EMIT gemeldet(text);
}

ShiftHandoverReviewPage::ShiftHandoverReviewPage(const QString& recipient, const QString& preview,
                                                 std::function<void(bool)> answer, QWidget* parent)
    : QWidget(parent), m_answer(std::move(answer))
{
    setObjectName(QStringLiteral("ShiftHandoverReviewPage"));
    const VeylLocalizations& texts = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(texts.handoverReview(), this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
    connect(back, &QAbstractButton::clicked, this, [this] { answerWith(false); });
    bar->setLeading(back);
    column->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    QLabel* to = handoverLabel(texts.handoverRecipient(recipient), "titleMedium", content);
    to->setObjectName(QStringLiteral("empfaenger"));
    body->addWidget(to);
    QLabel* text = handoverLabel(preview, "bodyMedium", content);
    text->setObjectName(QStringLiteral("vorschau"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = VeylStyle::textButton(texts.commonCancel(), content);
    m_cancel->setObjectName(QStringLiteral("abbrechen"));
    m_send = VeylStyle::filledButton(texts.handoverSend(), content);
    m_send->setObjectName(QStringLiteral("senden"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { answerWith(false); });
    connect(m_send, &QPushButton::clicked, this, [this] { answerWith(true); });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    body->addLayout(buttons);
    body->addStretch(1);
    scroll->setWidget(handoverCentred(content, scroll));
    column->addWidget(scroll, 1);

    veylOnThemeChange(this, [this] {
        m_send->setIcon(VeylIcons::icon(QStringLiteral("send"), VeylContext::colors(this).onPrimary, 18));
    });
}

void ShiftHandoverReviewPage::answerWith(bool yes)
{
    if (m_answer) {
        m_answer(yes);
        m_answer = {};
    }
    if (VeylNavigator* navigator = VeylNavigator::of(this))
        navigator->remove(VeylNavigator::routeOf(this));
    else
        close();
}

} // namespace veyl::legacy::shift_reports
