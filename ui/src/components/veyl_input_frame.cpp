#include "components/veyl_input_frame.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veyl {

VeylInputFrame::VeylInputFrame(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent), m_labelText(label), m_control(control)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    column->addWidget(m_label);
    m_row = new QHBoxLayout;
    m_row->setSpacing(8);
    control->setParent(this);
    m_row->addWidget(control, 1);
    column->addLayout(m_row);
    m_help = new QLabel(this);
    m_help->setTextFormat(Qt::PlainText);
    m_help->setWordWrap(true);
    m_help->hide();
    column->addWidget(m_help);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    control->installEventFilter(this);
    setFocusProxy(control);
    control->setAccessibleName(label);
    veylOnThemeChange(this, [this] { refresh(); });
    refresh();
}

void VeylInputFrame::setLabelMode(LabelMode mode)
{
    m_mode = mode;
    refresh();
}

void VeylInputFrame::setEmpty(bool empty)
{
    if (m_empty == empty)
        return;
    m_empty = empty;
    refresh();
}

void VeylInputFrame::setHelpText(const std::optional<QString>& help)
{
    m_help->setText(help.value_or(QString()));
    m_help->setVisible(help.has_value() && !m_hasError);
}

void VeylInputFrame::setError(const std::optional<QString>& error)
{
    m_hasError = error.has_value();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(m_hasError);
    m_help->setVisible(!m_hasError && !m_help->text().isEmpty());
    m_control->setProperty("veylError", m_hasError);
    VeylStyle::repolish(m_control);
    refresh();
}

void VeylInputFrame::addTrailing(QWidget* widget)
{
    // Trailing parts (unit, clear button, clock) sit inside the field's frame at its end.
    auto* inside = qobject_cast<QHBoxLayout*>(m_control->layout());
    if (!inside) {
        inside = new QHBoxLayout(m_control);
        inside->setContentsMargins(0, 0, 6, 0);
        inside->setSpacing(2);
        inside->addStretch(1);
    }
    widget->setParent(m_control);
    widget->installEventFilter(this);
    inside->addWidget(widget, 0, Qt::AlignVCenter);
    if (auto* button = qobject_cast<VeylIconButton*>(widget)) {
        button->setMinimumTapSize(40);
        button->setGlyphSize(20);
    }
    refreshTrailingSpace();
}

void VeylInputFrame::refreshTrailingSpace()
{
    auto* inside = qobject_cast<QHBoxLayout*>(m_control->layout());
    if (!inside)
        return;
    int reserve = 6;
    for (int i = 0; i < inside->count(); ++i) {
        QWidget* w = inside->itemAt(i)->widget();
        if (w && !w->isHidden())
            reserve += w->sizeHint().width() + 2;
    }
    m_control->setProperty("veylTrailingSpace", reserve);
    if (auto* edit = qobject_cast<QLineEdit*>(m_control))
        edit->setTextMargins(0, 0, reserve, 0);
    m_control->update();
}

QString VeylInputFrame::labelText() const
{
    return m_labelText;
}

bool VeylInputFrame::labelFloats() const
{
    return m_mode == LabelMode::alwaysAbove || !m_empty || m_control->hasFocus();
}

bool VeylInputFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        refreshTrailingSpace();
    if (watched == m_control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    return QWidget::eventFilter(watched, event);
}

void VeylInputFrame::refresh()
{
    const auto theme = VeylContext::theme(this);
    const VeylComponentTheme& k = theme->components;
    const VeylColors colors = VeylContext::veylColors(this);
    QColor labelColor = colors.textMuted;
    if (m_hasError)
        labelColor = colors.danger.base;
    else if (m_control->hasFocus())
        labelColor = theme->colorScheme.primary;
    VeylStyle::applyTextStyle(m_label, k.inputLabel.withColor(labelColor));
    VeylStyle::applyTextStyle(m_help, k.inputHelp);
    VeylStyle::applyTextStyle(m_error, k.inputError.withColor(colors.danger.base));
    // A resting label keeps its height so that the field does not jump.
    const bool floats = labelFloats();
    m_label->setMinimumHeight(QFontMetrics(m_label->font()).height());
    m_label->setText(floats ? m_labelText : QStringLiteral(" "));
    emit placeholderChanged(floats ? QString() : m_labelText);
}

} // namespace veyl
