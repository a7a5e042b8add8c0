#include "features/roster_day/eingabefelder.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QValidator>

namespace veyl::roster_day {

namespace {

constexpr int kLocoDigits = 6;

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 2 == 0)
            out.append(QLatin1Char(' '));
        out.append(digits.at(i));
    }
    return out;
}

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// The formatter inside the line edit: the edit's text before the change is
// the old value. A refused edit returns Invalid, which keeps the old text and
// cursor. The length limit lives here too: a line-edit limit would cut a
// pasted text before the formatter sees that it holds too many digits.
class LocoValidator : public QValidator {
public:
    explicit LocoValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        const VeylTextEditValue before{m_edit->text(), m_edit->selectionStart() < 0 ? m_edit->cursorPosition()
                                                                                : m_edit->selectionStart(),
                                   m_edit->cursorPosition()};
        const VeylTextEditValue after =
            SixDigitLocoFormatter::formatEditUpdate(before, VeylTextEditValue{input, pos, pos});
        if (after == before && digitsOf(input).size() > kLocoDigits)
            return Invalid;
        input = after.text;
        pos = after.selectionEnd;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

// Puts the text in and the previous selection back where it still fits.
void replaceKeepingSelection(QLineEdit* edit, const QString& text)
{
    const bool hadSelection = edit->hasSelectedText();
    const int start = hadSelection ? edit->selectionStart() : edit->cursorPosition();
    const int length = hadSelection ? int(edit->selectedText().size()) : 0;
    edit->setText(text);
    if (start + length > text.size())
        return;
    if (hadSelection)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
}

} // namespace

namespace SixDigitLocoFormatter {

VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue)
{
    const QString digits = digitsOf(newValue.text);
    if (digits.size() > kLocoDigits)
        return oldValue;
    const QString text = grouped(digits);
    return {text, int(text.size()), int(text.size())};
}

QString format(const QString& stored)
{
    return grouped(digitsOf(stored).left(kLocoDigits));
}

} // namespace SixDigitLocoFormatter

LocoNumberField::LocoNumberField(const QString& value, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(SixDigitLocoFormatter::format(value));
    m_edit->setObjectName(QStringLiteral("locoNumber"));
    m_edit->setValidator(new LocoValidator(m_edit));
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setProperty("veylNumeric", true);
    m_frame = new VeylInputFrame(QStringLiteral("Loknr."), m_edit, this);
    // Label above, hint inside, as the card's other fields.
    m_frame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    connect(m_frame, &VeylInputFrame::placeholderChanged, this, [this](const QString& placeholder) {
        m_edit->setPlaceholderText(placeholder.isEmpty() ? QStringLiteral("12 34 56") : placeholder);
    });
    m_edit->setPlaceholderText(QStringLiteral("12 34 56"));
    auto* clear = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Leeren"));
    clear->setObjectName(QStringLiteral("locoNumberClear"));
    clear->setGlyphSize(18);
    clear->setMinimumTapSize(32);
    m_frame->addTrailing(clear);
    column->addWidget(m_frame);
    m_frame->setEmpty(m_edit->text().isEmpty());
    clear->setVisible(!m_edit->text().isEmpty());
    connect(m_edit, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        m_frame->setEmpty(text.isEmpty());
        clear->setVisible(!text.isEmpty());
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(clear, &QAbstractButton::clicked, this, [this] {
        m_edit->clear();
        if (m_onChanged)
            m_onChanged(QString());
    });
    setFocusProxy(m_edit);
}

QWidget* LocoNumberField::clearButton() const
{
    return findChild<QWidget*>(QStringLiteral("locoNumberClear"));
}

void LocoNumberField::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    // The field already shows this number (perhaps with other blanks): the
    // cursor stays where the user has it.
    if (withoutBlanks(value) == withoutBlanks(m_edit->text()))
        return;
    replaceKeepingSelection(m_edit, SixDigitLocoFormatter::format(value));
}

DienstplanInputField::DienstplanInputField(const QString& value, const QString& label,
                                           std::function<void(const QString&)> onChanged,
                                           DienstplanInputFieldOptions options, QWidget* parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(value);
    m_edit->setObjectName(QStringLiteral("dienstplanInput"));
    if (options.digitsOnly) {
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    if (options.maxLength > 0)
        m_edit->setMaxLength(options.maxLength);
    // The theme's style sheet sets the fields' font, so the weight goes
    // through a sheet of the field's own.
    if (options.bold)
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; }"));
    m_frame = new VeylInputFrame(label, m_edit, this);
    const QString hint = options.hint;
    connect(m_frame, &VeylInputFrame::placeholderChanged, this, [this, hint](const QString& placeholder) {
        m_edit->setPlaceholderText(placeholder.isEmpty() ? hint : placeholder);
    });
    m_edit->setPlaceholderText(hint);
    // The label always stands above the field.
    m_frame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    auto* clear = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Leeren"));
    clear->setObjectName(QStringLiteral("dienstplanInputClear"));
    clear->setGlyphSize(18);
    clear->setMinimumTapSize(32);
    m_frame->addTrailing(clear);
    column->addWidget(m_frame);
    m_frame->setEmpty(value.isEmpty());
    clear->setVisible(!value.isEmpty());
    connect(m_edit, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        m_frame->setEmpty(text.isEmpty());
        clear->setVisible(!text.isEmpty());
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(clear, &QAbstractButton::clicked, this, [this] {
        m_edit->clear();
        if (m_onChanged)
            m_onChanged(QString());
    });
    setFocusProxy(m_edit);
}

QWidget* DienstplanInputField::clearButton() const
{
    return findChild<QWidget*>(QStringLiteral("dienstplanInputClear"));
}

void DienstplanInputField::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (value.trimmed() == m_edit->text().trimmed())
        return;
    replaceKeepingSelection(m_edit, value);
}

KundenbestaetigungKnopf::KundenbestaetigungKnopf(Inputs inputs, ConfirmationReleaseCheck isReleased,
                                                 std::function<void(QWidget*, const Inputs&)> onPressed,
                                                 QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_onPressed(std::move(onPressed))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = VeylStyle::outlinedButton(QStringLiteral("Vom Kunden bestätigen lassen"));
    m_button->setObjectName(QStringLiteral("kundenbestaetigung"));
    veylOnThemeChange(m_button, [this] {
        m_button->setIcon(VeylIcons::icon(QStringLiteral("verified"), VeylContext::colors(this).primary, 18));
    });
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed(this, m_inputs);
    });
    row->addWidget(m_button);
    row->addStretch(1);
    m_button->hide();
    if (isReleased)
        detach(askOnce(std::move(isReleased)), this, QStringLiteral("Kundenbestätigung freigegeben?"));
}

QCoro::Task<void> KundenbestaetigungKnopf::askOnce(ConfirmationReleaseCheck isReleased)
{
    QPointer<KundenbestaetigungKnopf> self(this);
    QCoro::Task<bool> asking = isReleased();
    const bool released = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_released = released;
    self->m_button->setVisible(released);
}

} // namespace veyl::roster_day
