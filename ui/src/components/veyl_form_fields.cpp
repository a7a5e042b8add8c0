#include "components/veyl_form_fields.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_hour_picker.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_pickers.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"
#include "number/veyl_number.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include "veyl_localizations.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace veyl {

namespace {

std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QVBoxLayout* bare(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// Fires a picker for a field and hands a choice to the field's owner.
template <typename T, typename Open>
QCoro::Task<void> pickInto(QPointer<QWidget> field, Open open, std::function<void(std::optional<T>)> onChanged)
{
    const std::optional<T> picked = co_await open();
    if (field && picked && onChanged)
        onChanged(picked);
}

} // namespace

// ---- text field ----

VeylTextField::VeylTextField(const QString& label, const std::optional<QString>& value,
                             std::function<void(std::optional<QString>)> onChanged, Options options, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_options(std::move(options))
{
    if (m_options.maxLines <= 1) {
        auto* edit = new QLineEdit;
        edit->setReadOnly(m_options.readOnly);
        edit->setInputMethodHints(m_options.keyboard.value_or(Qt::ImhNone));
        connect(edit, &QLineEdit::textEdited, this, [this] { edited(); });
        m_editor = edit;
        if (!m_options.prefixIcon.isEmpty()) {
            auto* action = edit->addAction(QIcon(), QLineEdit::LeadingPosition);
            const QString icon = m_options.prefixIcon;
            veylOnThemeChange(edit, [edit, action, icon] {
                action->setIcon(VeylIcons::icon(icon, VeylContext::veylColors(edit).textMuted, 20));
            });
        }
    } else {
        auto* edit = new QPlainTextEdit;
        edit->setReadOnly(m_options.readOnly);
        edit->setInputMethodHints(m_options.keyboard.value_or(Qt::ImhMultiLine));
        edit->setTabChangesFocus(true);
        const int lineHeight = edit->fontMetrics().lineSpacing();
        edit->setFixedHeight(lineHeight * m_options.maxLines + 30);
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                edited();
        });
        m_editor = edit;
    }
    m_frame = new VeylInputFrame(label, m_editor, this);
    bare(this)->addWidget(m_frame);
    m_frame->setHelpText(m_options.helpText);
    m_frame->setError(m_options.error);
    if (m_options.suffix)
        m_frame->addTrailing(m_options.suffix);
    connect(m_frame, &VeylInputFrame::placeholderChanged, this, [this](const QString& placeholder) {
        if (auto* edit = lineEdit())
            edit->setPlaceholderText(placeholder);
        else if (auto* edit = textEdit())
            edit->setPlaceholderText(placeholder);
    });
    setFocusProxy(m_editor);
    setEditorText(value.value_or(QString()));
}

QLineEdit* VeylTextField::lineEdit() const
{
    return qobject_cast<QLineEdit*>(m_editor);
}

QPlainTextEdit* VeylTextField::textEdit() const
{
    return qobject_cast<QPlainTextEdit*>(m_editor);
}

QString VeylTextField::text() const
{
    if (auto* e = lineEdit())
        return e->text();
    return textEdit()->toPlainText();
}

void VeylTextField::setEditorText(const QString& text)
{
    m_settingText = true;
    if (auto* e = lineEdit())
        e->setText(text);
    else
        textEdit()->setPlainText(text);
    m_settingText = false;
    m_frame->setEmpty(text.isEmpty());
}

void VeylTextField::edited()
{
    const QString t = text();
    m_frame->setEmpty(t.isEmpty());
    if (m_onChanged)
        m_onChanged(trimmedOrNone(t));
}

void VeylTextField::setValue(const std::optional<QString>& value)
{
    // The text the user is typing (spaces included) stays as long as it means the same value.
    if (value.value_or(QString()) != text().trimmed())
        setEditorText(value.value_or(QString()));
}

void VeylTextField::setError(const std::optional<QString>& error)
{
    m_frame->setError(error);
}

void VeylTextField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_options.autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        m_editor->setFocus(Qt::OtherFocusReason);
    }
}

// ---- number field ----

QString VeylNumberField::format(std::optional<double> value, int decimals)
{
    return value ? VeylNumber::formatFixed(decimals, *value) : QString();
}

VeylNumberField::VeylNumberField(const QString& label, std::optional<double> value,
                                 std::function<void(std::optional<double>)> onChanged, Options options,
                                 QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_options(std::move(options))
{
    m_edit = new QLineEdit;
    m_edit->setProperty("veylNumeric", true);
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), m_edit));
    m_frame = new VeylInputFrame(label, m_edit, this);
    bare(this)->addWidget(m_frame);
    m_frame->setHelpText(m_options.helpText);
    m_frame->setError(m_options.error);
    if (m_options.unit) {
        m_unit = VeylStyle::label(*m_options.unit, "bodyMedium");
        VeylStyle::setTone(m_unit, "muted");
        m_frame->addTrailing(m_unit);
    }
    connect(m_frame, &VeylInputFrame::placeholderChanged, m_edit, &QLineEdit::setPlaceholderText);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_frame->setEmpty(text.isEmpty());
        if (m_onChanged)
            m_onChanged(VeylNumber::tryParseDouble(text));
    });
    setFocusProxy(m_edit);
    m_edit->setText(format(value, m_options.decimals));
    m_frame->setEmpty(m_edit->text().isEmpty());
}

void VeylNumberField::setValue(std::optional<double> value)
{
    // A half-typed "12," stays while it still means 12.
    if (VeylNumber::tryParseDouble(m_edit->text()) != value) {
        m_edit->setText(format(value, m_options.decimals));
        m_frame->setEmpty(m_edit->text().isEmpty());
    }
}

void VeylNumberField::setError(const std::optional<QString>& error)
{
    m_frame->setError(error);
}

QString VeylNumberField::text() const
{
    return m_edit->text();
}

// ---- tappable field ----

VeylTapField::VeylTapField(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] { updateGeometry(); update(); });
}

void VeylTapField::setText(const QString& text)
{
    m_text = text;
    setAccessibleDescription(text);
    update();
}

void VeylTapField::setPlaceholder(const QString& text)
{
    m_placeholder = text;
    update();
}

void VeylTapField::setLeadingIcon(const QString& icon)
{
    m_icon = icon;
    update();
}

QSize VeylTapField::sizeHint() const
{
    // As tall as a text input: the 32 high value line inside the input padding and border.
    const int pad = int(VeylContext::theme(this)->components.inputPadding);
    return QSize(160, 32 + 2 * pad + 2);
}

void VeylTapField::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylComponentTheme& k = theme->components;
    const VeylColors colors = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool error = property("veylError").toBool();
    QColor border = k.inputBorder;
    double width = 1;
    if (error) {
        border = k.inputErrorBorder;
        width = hasFocus() ? 3 : 2;
    } else if (hasFocus()) {
        border = k.inputFocusedBorder;
        width = 2;
    }
    QColor fill = k.inputFill;
    if (!isEnabled())
        fill.setAlphaF(0.5);
    p.setPen(QPen(border, width));
    p.setBrush(fill);
    const double inset = width / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), k.inputRadius, k.inputRadius);
    if (m_hover && isEnabled()) {
        QColor hover = colors.text;
        hover.setAlphaF(0.04);
        p.setPen(Qt::NoPen);
        p.setBrush(hover);
        p.drawRoundedRect(QRectF(rect()), k.inputRadius, k.inputRadius);
    }
    const int pad = int(k.inputPadding);
    QRect r = rect().adjusted(pad, 0, -std::max(pad, property("veylTrailingSpace").toInt()), 0);
    if (!m_icon.isEmpty()) {
        VeylIcons::paint(p, QRectF(r.left(), r.top(), 24, r.height()), m_icon, colors.textMuted, 20);
        r.setLeft(r.left() + 32);
    }
    QColor fg = m_text.isEmpty() ? colors.textMuted : colors.text;
    if (!isEnabled())
        fg.setAlphaF(0.38);
    p.setPen(fg);
    const double size = theme->textTheme.bodyLarge.size > 0 ? theme->textTheme.bodyLarge.size : 16;
    p.setFont(m_text.isEmpty() ? theme->textTheme.bodyLarge.toFont() : VeylTypography::numeric(size).toFont());
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, m_text.isEmpty() ? m_placeholder : m_text);
}

void VeylTapField::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

void VeylTapField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VeylTapField::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void VeylTapField::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

// ---- date field ----

QString VeylDateField::formatDate(QDate date)
{
    const QLocale locale(veylTexts().localeCode());
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, pattern);
}

VeylDateField::VeylDateField(const QString& label, std::optional<QDate> value,
                             std::function<void(std::optional<QDate>)> onChanged, Options options, QWidget* parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_options(std::move(options))
{
    m_tap = new VeylTapField;
    m_frame = new VeylInputFrame(label, m_tap, this);
    bare(this)->addWidget(m_frame);
    m_frame->setHelpText(m_options.helpText);
    m_clear = new VeylIconButton(QStringLiteral("clear"), m_options.clearTooltip.value_or(QString()));
    m_frame->addTrailing(m_clear);
    connect(m_frame, &VeylInputFrame::placeholderChanged, m_tap, &VeylTapField::setPlaceholder);
    connect(m_tap, &VeylTapField::tapped, this, &VeylDateField::openPicker);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(std::nullopt);
    });
    setFocusProxy(m_tap);
    refresh();
}

void VeylDateField::setValue(std::optional<QDate> value)
{
    m_value = value;
    refresh();
}

void VeylDateField::refresh()
{
    m_tap->setText(m_value ? formatDate(*m_value) : QString());
    m_frame->setEmpty(!m_value);
    m_clear->setVisible(m_value && !m_options.readOnly && m_options.clearable);
    m_tap->setCursor(m_options.readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void VeylDateField::openPicker()
{
    if (m_options.readOnly)
        return;
    const QDate initial = m_value.value_or(QDate::currentDate());
    const QDate first = m_options.firstDate;
    const QDate last = m_options.lastDate;
    QPointer<QWidget> self = this;
    detach(pickInto<QDate>(self, [self, initial, first, last] { return showVeylDatePicker(self, initial, first, last); },
                           m_onChanged),
           this, QStringLiteral("Datum wählen"));
}

// ---- time field ----

VeylTimeField::VeylTimeField(const QString& label, std::optional<QTime> value,
                             std::function<void(std::optional<QTime>)> onChanged, Options options, QWidget* parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_options(std::move(options))
{
    m_tap = new VeylTapField;
    auto* frame = new VeylInputFrame(label, m_tap, this);
    frame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    bare(this)->addWidget(frame);
    m_clear = new VeylIconButton(QStringLiteral("clear"), m_options.clearTooltip.value_or(QString()));
    m_clock = new VeylIconView(QStringLiteral("schedule"), 24);
    frame->addTrailing(m_clear);
    frame->addTrailing(m_clock);
    connect(m_tap, &VeylTapField::tapped, this, &VeylTimeField::openPicker);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(std::nullopt);
    });
    setFocusProxy(m_tap);
    refresh();
}

void VeylTimeField::setValue(std::optional<QTime> value)
{
    m_value = value;
    refresh();
}

void VeylTimeField::refresh()
{
    m_tap->setText(m_value ? m_value->toString(QStringLiteral("HH:mm")) : QString());
    const bool showClear = m_value && !m_options.readOnly;
    m_clear->setVisible(showClear);
    m_clock->setVisible(!showClear);
}

void VeylTimeField::openPicker()
{
    if (m_options.readOnly)
        return;
    const QTime initial = m_value.value_or(QTime::currentTime());
    QPointer<QWidget> self = this;
    detach(pickInto<QTime>(self, [self, initial] { return showVeylTimePicker(self, initial); }, m_onChanged), this,
           QStringLiteral("Uhrzeit wählen"));
}

// ---- hour field ----

QString veylHourLabel(int hour)
{
    return QTime(hour, 0).toString(QStringLiteral("HH:mm"));
}

VeylHourField::VeylHourField(const QString& label, std::optional<int> hour,
                             std::function<void(std::optional<int>)> onChanged, Options options, QWidget* parent)
    : QWidget(parent), m_label(label), m_onChanged(std::move(onChanged)), m_options(std::move(options))
{
    m_tap = new VeylTapField;
    m_tap->setLeadingIcon(m_options.icon);
    m_tap->setPlaceholder(m_options.hint.value_or(QString()));
    auto* frame = new VeylInputFrame(label, m_tap, this);
    frame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    bare(this)->addWidget(frame);
    m_clear = new VeylIconButton(QStringLiteral("clear"), m_options.clearTooltip.value_or(QString()));
    m_clock = new VeylIconView(QStringLiteral("schedule"), 24);
    frame->addTrailing(m_clear);
    frame->addTrailing(m_clock);
    connect(m_tap, &VeylTapField::tapped, this, &VeylHourField::openPicker);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(std::nullopt);
    });
    setFocusProxy(m_tap);
    setHour(hour);
}

void VeylHourField::setHour(std::optional<int> hour)
{
    // Anything outside the day's hours is no value.
    m_hour = (hour && *hour >= 0 && *hour <= 23) ? hour : std::nullopt;
    refresh();
}

void VeylHourField::refresh()
{
    m_tap->setText(m_hour ? veylHourLabel(*m_hour) : QString());
    m_tap->setEnabled(m_options.enabled);
    const bool showClear = m_hour && m_options.enabled;
    m_clear->setVisible(showClear);
    m_clock->setVisible(!showClear);
}

void VeylHourField::openPicker()
{
    if (!m_options.enabled)
        return;
    QPointer<QWidget> self = this;
    const std::optional<int> current = m_hour;
    const QString title = m_label;
    detach(pickInto<int>(self, [self, current, title] { return showVeylHourPicker(self, current, title); }, m_onChanged),
           this, QStringLiteral("Stunde wählen"));
}

// ---- unsaved mark ----

VeylUnsavedMark::VeylUnsavedMark(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_icon = new VeylIconView(QStringLiteral("edit_note"), 18, this);
    m_icon->setColorPicker([](const VeylColors& c) { return c.warning.base; });
    row->addWidget(m_icon);
    m_text = new QLabel(VeylUiTexts::unsavedChanges(), this);
    row->addWidget(m_text);
    row->addStretch(1);
    veylOnThemeChange(this, [this] {
        VeylStyle::applyTextStyle(m_text, VeylContext::textStyles(this).labelMedium.withColor(
                                              VeylContext::veylColors(this).warning.base));
    });
}

} // namespace veyl
