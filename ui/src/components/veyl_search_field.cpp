#include "components/veyl_search_field.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace veyl {

VeylSearchField::VeylSearchField(std::function<void(const QString&)> onChanged, Options options, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_options(std::move(options)), m_timer(new QTimer(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(m_options.hint.value_or(VeylUiTexts::searchHint()));
    m_edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    auto* searchIcon = m_edit->addAction(QIcon(), QLineEdit::LeadingPosition);
    veylOnThemeChange(m_edit, [this, searchIcon] {
        searchIcon->setIcon(VeylIcons::icon(QStringLiteral("search"), VeylContext::veylColors(this).textMuted, 20));
        refreshTrailing();
    });
    row->addWidget(m_edit, 1);
    // The trailing controls sit on the right end, inside the field's frame.
    auto* trailing = new QWidget(m_edit);
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 4, 0);
    trailingRow->setSpacing(0);
    m_badge = new QLabel(trailing);
    m_badge->setObjectName(QStringLiteral("veylResultCount"));
    m_badge->hide();
    trailingRow->addWidget(m_badge);
    trailingRow->addSpacing(4);
    m_clear = new VeylIconButton(QStringLiteral("close"), VeylUiTexts::searchClear(), trailing);
    m_clear->setGlyphSize(20);
    m_clear->setMinimumTapSize(40);
    trailingRow->addWidget(m_clear);
    if (m_options.extraAction) {
        m_options.extraAction->setParent(trailing);
        trailingRow->addWidget(m_options.extraAction);
    }
    auto* editRow = new QHBoxLayout(m_edit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addStretch(1);
    editRow->addWidget(trailing);

    m_last = m_edit->text();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { report(m_pending); });
    connect(m_edit, &QLineEdit::textChanged, this, &VeylSearchField::textChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        m_timer->stop();
        const QString t = m_edit->text();
        report(t);
        if (m_options.onSubmitted)
            m_options.onSubmitted(t);
    });
    connect(m_clear, &QAbstractButton::clicked, this, &VeylSearchField::clear);
    setFocusProxy(m_edit);
    refreshTrailing();
}

void VeylSearchField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_options.autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

void VeylSearchField::setResultCount(std::optional<int> count)
{
    m_options.resultCount = count;
    refreshTrailing();
}

void VeylSearchField::setText(const QString& text)
{
    m_edit->setText(text);
}

QString VeylSearchField::text() const
{
    return m_edit->text();
}

void VeylSearchField::clear()
{
    m_timer->stop();
    m_edit->clear();
    m_timer->stop();
    report(QString());
}

void VeylSearchField::flushPendingReport()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    report(m_pending);
}

void VeylSearchField::textChanged(const QString& text)
{
    refreshTrailing();
    // Back at the reported text: a report still pending for an intermediate
    // text would show results for a text the field no longer holds.
    m_timer->stop();
    if (text == m_last)
        return;
    if (m_options.debounce.count() <= 0) {
        report(text);
        return;
    }
    m_pending = text;
    m_timer->start(m_options.debounce);
}

void VeylSearchField::report(const QString& text)
{
    if (text == m_last)
        return;
    m_last = text;
    if (m_onChanged)
        m_onChanged(text);
}

void VeylSearchField::refreshTrailing()
{
    const bool holdsText = !m_edit->text().isEmpty();
    m_clear->setVisible(holdsText);
    const bool badge = holdsText && m_options.resultCount.has_value();
    m_badge->setVisible(badge);
    if (badge) {
        const VeylColors c = VeylContext::veylColors(this);
        const int count = *m_options.resultCount;
        const QColor fg = count == 0 ? c.warning.onContainer : c.textMuted;
        const QColor bg = count == 0 ? c.warning.container : c.surfaceSunken;
        m_badge->setText(count == 0 ? QStringLiteral("nichts") : QString::number(count));
        m_badge->setFont(VeylContext::textStyles(this).labelSmall.toFont());
        m_badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 2px 8px;")
                                   .arg(bg.name(QColor::HexRgb), fg.name(QColor::HexRgb)));
    }
    // Keep the typed text clear of the trailing controls.
    const int right = (holdsText ? 40 : 0) + (badge ? m_badge->sizeHint().width() + 4 : 0) +
                      (m_options.extraAction ? m_options.extraAction->sizeHint().width() : 0);
    m_edit->setTextMargins(0, 0, right, 0);
}

} // namespace veyl
