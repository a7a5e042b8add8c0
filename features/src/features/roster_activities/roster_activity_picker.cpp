#include "features/roster_activities/roster_activity_picker.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_progress.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "identity/identity.h"
#include "l10n/veyl_ui_texts.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "veyl_localizations.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::roster_activities {

namespace {

using roster::RosterActivityCatalog::sameCode;

// One hit: the code as title, the name (or the tenant mark) below it unless
// it says the same, a check mark at the end when it is the shift's code.
class EntryRow : public QAbstractButton {
public:
    EntryRow(const QString& code, const QString& subtitle, bool selected, QWidget* parent)
        : QAbstractButton(parent), m_selected(selected)
    {
        setObjectName(QStringLiteral("rosterActivityEntry"));
        setCursor(Qt::PointingHandCursor);
        setText(code);
        setCheckable(false);
        setAccessibleName(subtitle.isEmpty() ? code : code + QStringLiteral(", ") + subtitle);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(12);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        m_title = VeylStyle::label(code, "bodyLarge");
        m_title->setObjectName(QStringLiteral("entryCode"));
        column->addWidget(m_title);
        if (!subtitle.isEmpty()) {
            m_subtitle = VeylStyle::label(subtitle, "bodySmall");
            m_subtitle->setObjectName(QStringLiteral("entrySubtitle"));
            m_subtitle->setWordWrap(true);
            VeylStyle::setTone(m_subtitle, "muted");
            column->addWidget(m_subtitle);
        }
        row->addLayout(column, 1);
        if (selected) {
            auto* check = new VeylIconView(QStringLiteral("check"), 22);
            check->setObjectName(QStringLiteral("entrySelected"));
            check->setColorPicker([](const VeylColors& c) { return c.highlight.base; });
            row->addWidget(check, 0, Qt::AlignVCenter);
        }
        for (QLabel* label : findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_Hover);
    }

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        QColor fill = Qt::transparent;
        if (m_selected)
            fill = scheme.secondaryContainer;
        if (isEnabled() && (underMouse() || hasFocus())) {
            QColor hover = VeylContext::veylColors(this).text;
            hover.setAlphaF(m_selected ? 0.06 : 0.05);
            fill = m_selected ? fill.darker(104) : hover;
        }
        if (fill.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 8, 8);
        }
    }
    void changeEvent(QEvent* event) override
    {
        QAbstractButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            for (QLabel* label : findChildren<QLabel*>())
                label->setEnabled(isEnabled());
        }
    }

private:
    bool m_selected;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
};

// One line of text, cut with an ellipsis where the room ends; text() keeps
// the whole line.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QColor color;
    QSize minimumSizeHint() const override { return {16, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(color.isValid() ? color : palette().color(foregroundRole()));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

void defaultDeadline(std::chrono::milliseconds limit, QObject* context, std::function<void()> expired)
{
    QTimer::singleShot(limit, context, std::move(expired));
}

} // namespace

RosterActivityPicker::RosterActivityPicker(QList<RosterActivityChoice> choices, QString currentCode,
                                           RosterActivityAdd onAdd, std::chrono::milliseconds addLimit,
                                           QWidget* parent)
    : QWidget(parent),
      m_choices(std::move(choices)),
      m_current(std::move(currentCode)),
      m_onAdd(std::move(onAdd)),
      m_addLimit(addLimit),
      m_deadline(defaultDeadline),
      m_hits(m_choices)
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("rosterActivityPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 8, 12, 8);
    auto* title = VeylStyle::label(t.rosterActivityPickerTitle(), "titleLarge");
    title->setObjectName(QStringLiteral("rosterActivityTitle"));
    header->addWidget(title, 1);
    m_close = new VeylIconButton(QStringLiteral("close"), VeylUiTexts::close());
    m_close->setObjectName(QStringLiteral("rosterActivityClose"));
    connect(m_close, &QAbstractButton::clicked, this, &RosterActivityPicker::closeRequested);
    header->addWidget(m_close);
    column->addLayout(header);

    VeylSearchField::Options options;
    options.hint = t.rosterActivitySearchHint();
    options.debounce = std::chrono::milliseconds(0);
    options.autofocus = true;
    options.onSubmitted = [this](const QString&) { confirm(); };
    m_search = new VeylSearchField([this](const QString& text) { search(text); }, options);
    m_search->setObjectName(QStringLiteral("rosterActivitySearch"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 4, 16, 12);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    column->addWidget(VeylStyle::divider());

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget;
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 4, 0, 4);
    m_list->setSpacing(0);
    m_scroll->setWidget(m_listHost);
    column->addWidget(m_scroll, 1);
    m_noMatch = VeylStyle::label(t.rosterActivityNoMatch(), "bodyMedium");
    m_noMatch->setObjectName(QStringLiteral("rosterActivityNoMatch"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setWordWrap(true);
    VeylStyle::setTone(m_noMatch, "muted");
    column->addWidget(m_noMatch, 1);

    m_creation = new QWidget;
    m_creation->setObjectName(QStringLiteral("rosterActivityCreation"));
    auto* creation = new QVBoxLayout(m_creation);
    creation->setContentsMargins(16, 8, 16, 0);
    creation->setSpacing(6);
    m_add = new QPushButton;
    m_add->setObjectName(QStringLiteral("rosterActivityAdd"));
    m_add->setFixedHeight(56);
    m_add->setCursor(Qt::PointingHandCursor);
    auto* addRow = new QHBoxLayout(m_add);
    addRow->setContentsMargins(16, 0, 16, 0);
    addRow->setSpacing(10);
    m_addIcon = new VeylIconView(QStringLiteral("add"), 20);
    m_addIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(m_addIcon, 0, Qt::AlignVCenter);
    m_progress = new VeylCircularProgress(18, 2);
    m_progress->setObjectName(QStringLiteral("rosterActivitySaving"));
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(m_progress, 0, Qt::AlignVCenter);
    m_addLabel = new ElidedLabel;
    m_addLabel->setObjectName(QStringLiteral("rosterActivityAddLabel"));
    m_addLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(m_addLabel, 1, Qt::AlignVCenter);
    connect(m_add, &QPushButton::clicked, this, &RosterActivityPicker::create);
    creation->addWidget(m_add);
    auto* problemRow = new QHBoxLayout;
    m_problemText = VeylStyle::label({}, "bodySmall");
    m_problemText->setObjectName(QStringLiteral("rosterActivityProblem"));
    m_problemText->setWordWrap(true);
    VeylStyle::setTone(m_problemText, "danger");
    problemRow->addWidget(m_problemText, 1);
    m_useOnce = VeylStyle::textButton(t.rosterActivityUseOnce());
    m_useOnce->setObjectName(QStringLiteral("rosterActivityUseOnce"));
    connect(m_useOnce, &QPushButton::clicked, this,
            [this] { emit chosen(rosterActivityCodeToCreate(m_search->text())); });
    problemRow->addWidget(m_useOnce, 0, Qt::AlignRight | Qt::AlignVCenter);
    creation->addLayout(problemRow);
    column->addWidget(m_creation);

    veylOnThemeChange(m_add, [this] {
        // The tonal button: the secondary container with its text colour.
        const VeylColorScheme s = VeylContext::colors(this);
        QColor disabled = s.onSurface;
        disabled.setAlphaF(0.12);
        QColor disabledText = s.onSurface;
        disabledText.setAlphaF(0.38);
        m_add->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; }"
                                            "QPushButton:hover { background: %2; }"
                                            "QPushButton:disabled { background: %3; }")
                                 .arg(s.secondaryContainer.name(), s.secondaryContainer.darker(106).name(),
                                      disabled.name(QColor::HexArgb)));
        m_addIcon->setColor(s.onSecondaryContainer);
        static_cast<ElidedLabel*>(m_addLabel)->color = s.onSecondaryContainer;
        m_addLabel->setFont(m_add->font());
    });

    rebuildList();
    refreshCreation();
}

RosterActivityPicker::~RosterActivityPicker() = default;

QStringList RosterActivityPicker::groupHeadings() const
{
    QStringList headings;
    for (const QLabel* heading : m_headings)
        headings.append(heading->text());
    return headings;
}

void RosterActivityPicker::search(const QString& text)
{
    m_text = text;
    m_problem.reset();
    m_hits = rosterActivityHits(m_choices, text, veylTexts());
    m_search->setResultCount(text.isEmpty() ? std::nullopt : std::optional<int>(int(m_hits.size())));
    rebuildList();
    refreshCreation();
}

void RosterActivityPicker::confirm()
{
    if (m_saving)
        return;
    if (const std::optional<QString> code = rosterActivityOnEnter(m_choices, m_hits, m_search->text()))
        emit chosen(*code);
}

void RosterActivityPicker::create()
{
    const QString code = rosterActivityCodeToCreate(m_search->text());
    if (!m_onAdd || m_saving || code.isEmpty())
        return;
    m_saving = true;
    m_problem.reset();
    const int generation = ++m_generation;
    rebuildList();
    refreshCreation();
    m_deadline(m_addLimit, this, [self = QPointer(this), generation] {
        if (self && generation == self->m_generation && self->m_saving && !self->m_closed)
            self->fail(RosterActivitySaveProblem::offline);
    });
    detach(runAdd(code, generation), this, QStringLiteral("Tätigkeit anlegen"));
}

QCoro::Task<void> RosterActivityPicker::runAdd(QString code, int generation)
{
    QPointer<RosterActivityPicker> self(this);
    std::exception_ptr error;
    try {
        QCoro::Task<bool> adding = m_onAdd(code);
        co_await std::move(adding);
    } catch (...) {
        error = std::current_exception();
    }
    // Closed meanwhile, or the time limit already gave up on this attempt.
    if (!self || self->m_closed || generation != self->m_generation || !self->m_saving)
        co_return;
    if (!error) {
        emit self->chosen(code);
        co_return;
    }
    self->fail(rosterActivitySaveProblemOf(error));
}

void RosterActivityPicker::fail(RosterActivitySaveProblem problem)
{
    m_saving = false;
    m_problem = problem;
    rebuildList();
    refreshCreation();
}

void RosterActivityPicker::rebuildList()
{
    const VeylLocalizations& t = veylTexts();
    for (QAbstractButton* entry : std::as_const(m_entries))
        delete entry;
    for (QLabel* heading : std::as_const(m_headings))
        delete heading;
    m_entries.clear();
    m_headings.clear();
    while (QLayoutItem* item = m_list->takeAt(0))
        delete item;

    const bool grouped = m_text.trimmed().isEmpty();
    QString previousGroup;
    for (qsizetype i = 0; i < m_hits.size(); ++i) {
        const RosterActivityChoice& choice = m_hits.at(i);
        if (grouped) {
            const QString group = rosterActivityGroupName(t, choice);
            if (i == 0 || group != previousGroup) {
                auto* heading = VeylStyle::label(group, "labelSmall");
                heading->setObjectName(QStringLiteral("rosterActivityGroup"));
                heading->setContentsMargins(20, i == 0 ? 8 : 16, 20, 4);
                VeylStyle::setTone(heading, "muted");
                m_list->addWidget(heading);
                m_headings.append(heading);
            }
            previousGroup = group;
        }
        QString subtitle = choice.activity ? rosterActivityName(t, *choice.activity) : t.rosterActivityTenantEntry();
        if (sameCode(subtitle, choice.code))
            subtitle.clear();
        auto* row = new EntryRow(choice.code, subtitle, sameCode(choice.code, m_current), m_listHost);
        row->setEnabled(!m_saving);
        const QString code = choice.code;
        connect(row, &QAbstractButton::clicked, this, [this, code] {
            if (!m_saving)
                emit chosen(code);
        });
        m_list->addWidget(row);
        m_entries.append(row);
    }
    m_list->addStretch(1);
    const bool empty = m_hits.isEmpty();
    m_scroll->setVisible(!empty);
    m_noMatch->setVisible(empty);
}

void RosterActivityPicker::refreshCreation()
{
    const VeylLocalizations& t = veylTexts();
    const QString text = m_search->text();
    const bool shown = rosterActivityOffersCreation(bool(m_onAdd), m_choices, text);
    m_creation->setVisible(shown);
    if (!shown)
        return;
    const QString label = t.rosterActivityAdd(rosterActivityCodeToCreate(text));
    m_addLabel->setText(label);
    m_add->setToolTip(label);
    m_add->setAccessibleName(label);
    m_add->setEnabled(!m_saving);
    m_addIcon->setVisible(!m_saving);
    m_progress->setVisible(m_saving);
    m_progress->setValue(std::nullopt);
    const bool failed = m_problem.has_value() && !m_saving;
    m_problemText->setVisible(failed);
    m_useOnce->setVisible(failed);
    if (failed)
        m_problemText->setText(rosterActivitySaveProblemText(t, *m_problem));
}

QCoro::Task<std::optional<QString>> showRosterActivityPicker(QWidget* context, QString currentCode,
                                                             QSet<VeylRole> roles, QStringList tenantOptions,
                                                             RosterActivityAdd onAdd)
{
    const QList<RosterActivityChoice> choices =
        roster::RosterActivityCatalog::choices(tenantOptions, rosterTradesOf(roles));
    auto result = std::make_shared<std::optional<QString>>();
    auto* picker = new RosterActivityPicker(choices, std::move(currentCode), std::move(onAdd));
    QPointer<RosterActivityPicker> guard(picker);
    if (VeylContext::isCompact(context)) {
        auto* sheet = new VeylBottomSheet(context, picker, 0.9, 100000, true);
        QObject::connect(picker, &RosterActivityPicker::chosen, sheet, [sheet, result](const QString& code) {
            *result = code;
            sheet->done(1);
        });
        QObject::connect(picker, &RosterActivityPicker::closeRequested, sheet, [sheet] { sheet->done(0); });
        QObject::connect(sheet, &VeylOverlay::finished, picker, [picker] { picker->markClosed(); });
        co_await home::veylUntilClosed(sheet, &VeylOverlay::finished);
        co_return *result;
    }
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("rosterActivityDialog"));
    dialog->setWindowTitle(veylTexts().rosterActivityPickerTitle());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker);
    dialog->setMaximumSize(560, 640);
    dialog->resize(560, 640);
    QObject::connect(picker, &RosterActivityPicker::chosen, dialog, [dialog, result](const QString& code) {
        *result = code;
        dialog->accept();
    });
    QObject::connect(picker, &RosterActivityPicker::closeRequested, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, picker, [picker] { picker->markClosed(); });
    dialog->open();
    co_await home::veylUntilClosed(dialog, &QDialog::finished);
    co_return *result;
}

} // namespace veyl::roster_activities
