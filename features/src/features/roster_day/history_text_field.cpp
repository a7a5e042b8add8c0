#include "features/roster_day/history_text_field.h"

#include "legacy/compat/search_history_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::roster_day {

namespace {

constexpr int kListWidth = 260;
constexpr int kListMaxHeight = 260;
constexpr int kListGap = 4;

// One remembered text: history icon, the text on one line, a small close
// icon that forgets it. Neither the row nor its icon takes the focus, so a
// tap on them leaves the field focused.
class SuggestionRow : public QAbstractButton {
public:
    SuggestionRow(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("historySuggestion"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setText(text);
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 4, 4, 4);
        row->setSpacing(8);
        auto* icon = new VeylIconView(QStringLiteral("history"), 18);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        m_label = VeylStyle::label(text, "bodyMedium");
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setMinimumWidth(10);
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_label, 1);
        remove = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Aus Verlauf entfernen"));
        remove->setObjectName(QStringLiteral("historyRemove"));
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setGlyphSize(16);
        remove->setMinimumTapSize(32);
        row->addWidget(remove);
    }

    VeylIconButton* remove;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        m_label->setText(m_label->fontMetrics().elidedText(text(), Qt::ElideRight, qMax(10, m_label->width())));
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        QColor hover = VeylContext::veylColors(this).text;
        hover.setAlphaF(0.06);
        p.fillRect(rect(), hover);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

private:
    QLabel* m_label;
};

} // namespace

QStringList historySuggestions(const QStringList& historyNewestFirst, const QString& text, int max)
{
    const QString query = text.trimmed().toLower();
    QStringList result;
    for (const QString& entry : historyNewestFirst) {
        if (result.size() >= max)
            break;
        if (!query.isEmpty()) {
            const QString lower = entry.toLower();
            if (!lower.contains(query) || lower == query)
                continue;
        }
        result.append(entry);
    }
    return result;
}

HistoryTextField::HistoryTextField(QString historyKey, HistoryTextFieldOptions options,
                                   compat::SearchHistoryService* history, QWidget* parent)
    : QWidget(parent),
      m_key(std::move(historyKey)),
      m_options(std::move(options)),
      m_history(history ? history : &compat::SearchHistoryService::instance())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("historyTextEdit"));
    if (!m_options.prefixIcon.isEmpty()) {
        auto* action = m_edit->addAction(QIcon(), QLineEdit::LeadingPosition);
        const QString icon = m_options.prefixIcon;
        QLineEdit* edit = m_edit;
        veylOnThemeChange(m_edit, [edit, action, icon] {
            action->setIcon(VeylIcons::icon(icon, VeylContext::veylColors(edit).textMuted, 20));
        });
    }
    m_frame = new VeylInputFrame(m_options.label, m_edit, this);
    column->addWidget(m_frame);
    connect(m_frame, &VeylInputFrame::placeholderChanged, this, [this](const QString& placeholder) {
        m_edit->setPlaceholderText(placeholder.isEmpty() ? m_options.hint : placeholder);
    });
    m_edit->setPlaceholderText(m_options.hint);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, &HistoryTextField::onTextChanged);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        remember();
        hideList();
        if (m_options.onSubmitted)
            m_options.onSubmitted();
    });
    connect(m_history, &compat::SearchHistoryService::changed, this, [this] {
        if (m_edit->hasFocus())
            recompute();
    });
    m_edit->installEventFilter(this);
}

HistoryTextField::~HistoryTextField()
{
    qApp->removeEventFilter(this);
    delete m_list.data();
}

void HistoryTextField::setText(const QString& text)
{
    m_settingText = true;
    m_edit->setText(text);
    m_settingText = false;
}

QString HistoryTextField::text() const
{
    return m_edit->text();
}

QWidget* HistoryTextField::suggestionList() const
{
    return m_list && m_list->isVisible() ? m_list.data() : nullptr;
}

bool HistoryTextField::suggestionsShown() const
{
    return suggestionList() != nullptr;
}

QList<QWidget*> HistoryTextField::suggestionRows() const
{
    QList<QWidget*> rows;
    if (!m_list)
        return rows;
    for (QAbstractButton* row : m_list->findChildren<QAbstractButton*>(QStringLiteral("historySuggestion")))
        rows.append(row);
    return rows;
}

QList<QWidget*> HistoryTextField::removeButtons() const
{
    QList<QWidget*> buttons;
    for (QWidget* row : suggestionRows())
        buttons.append(static_cast<SuggestionRow*>(row)->remove);
    return buttons;
}

void HistoryTextField::onTextChanged(const QString& text)
{
    m_frame->setEmpty(text.isEmpty());
    // A stored value written while the field has no focus opens nothing.
    if (m_edit->hasFocus() && !m_settingText)
        recompute();
}

void HistoryTextField::onFocusChanged(bool focused)
{
    if (focused) {
        qApp->installEventFilter(this);
        recompute();
        return;
    }
    qApp->removeEventFilter(this);
    remember();
    hideList();
}

bool HistoryTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn)
            onFocusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            onFocusChanged(false);
        return false;
    }
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeList();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && m_edit->hasFocus()) {
        // The field and its list are one area: a press anywhere else takes
        // the focus away, which remembers the text and closes the list.
        auto* target = qobject_cast<QWidget*>(watched);
        const bool inside = target
                            && (target == this || isAncestorOf(target)
                                || (m_list && (target == m_list || m_list->isAncestorOf(target))));
        if (target && !inside)
            m_edit->clearFocus();
    }
    return false;
}

void HistoryTextField::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    hideList();
}

void HistoryTextField::recompute()
{
    const QStringList next = historySuggestions(m_history->getHistory(m_key), m_edit->text(), m_options.maxSuggestions);
    if (next != m_suggestions) {
        m_suggestions = next;
        if (m_list)
            rebuildRows();
    }
    if (m_suggestions.isEmpty())
        hideList();
    else
        showList();
}

void HistoryTextField::showList()
{
    if (!m_list) {
        m_window = window();
        auto* card = new QFrame(m_window);
        card->setObjectName(QStringLiteral("historySuggestions"));
        card->setFocusPolicy(Qt::NoFocus);
        veylOnThemeChange(card, [card] {
            const VeylColors c = VeylContext::veylColors(card);
            card->setStyleSheet(QStringLiteral("QFrame#historySuggestions { background: %1; border: 1px solid %2; "
                                               "border-radius: 12px; }")
                                    .arg(c.surfaceRaised.name(), c.outline.name()));
        });
        auto* outer = new QVBoxLayout(card);
        outer->setContentsMargins(1, 6, 1, 6);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFocusPolicy(Qt::NoFocus);
        auto* host = new QWidget;
        m_rows = new QVBoxLayout(host);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(0);
        scroll->setWidget(host);
        outer->addWidget(scroll);
        m_list = card;
        m_window->installEventFilter(this);
        rebuildRows();
    }
    placeList();
    m_list->show();
    m_list->raise();
}

void HistoryTextField::hideList()
{
    if (m_list)
        m_list->hide();
}

void HistoryTextField::rebuildRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_suggestions.size(); ++i) {
        if (i > 0)
            m_rows->addWidget(VeylStyle::divider());
        const QString text = m_suggestions.at(i);
        auto* row = new SuggestionRow(text, nullptr);
        connect(row, &QAbstractButton::clicked, this, [this, text] { take(text); });
        connect(row->remove, &QAbstractButton::clicked, this,
                [this, text] { detach(forget(text), this, QStringLiteral("Verlaufseintrag entfernen")); });
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
    placeList();
}

void HistoryTextField::placeList()
{
    if (!m_list || !m_window)
        return;
    const QPoint corner = m_frame->control()->mapTo(m_window, QPoint(0, m_frame->control()->height()));
    int rowsHeight = 12;
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget* w = m_rows->itemAt(i)->widget())
            rowsHeight += w->sizeHint().height();
    m_list->setGeometry(corner.x(), corner.y() + kListGap, kListWidth, qMin(kListMaxHeight, rowsHeight));
}

void HistoryTextField::take(const QString& text)
{
    m_settingText = true;
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
    m_settingText = false;
    if (m_options.onChanged)
        m_options.onChanged(text);
    hideList();
    if (m_edit->hasFocus())
        m_edit->clearFocus(); // remembers, as leaving the field does
    else
        remember();
}

QCoro::Task<void> HistoryTextField::forget(QString text)
{
    QPointer<HistoryTextField> self(this);
    QCoro::Task<void> removing = m_history->removeFromHistory(m_key, text);
    co_await std::move(removing);
    if (self && self->m_edit->hasFocus())
        self->recompute();
}

void HistoryTextField::remember()
{
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty())
        return;
    detach(m_history->addToHistory(m_key, text), this, QStringLiteral("Verlauf merken"));
}

} // namespace veyl::roster_day
