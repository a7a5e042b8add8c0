#include "legacy/wagon_list_pro/text_formatters.h"

#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "components/veyl_wagon_number_field.h"
#include "rail/wagon_number.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

VeylTextEditValue withText(const VeylTextEditValue& value, QString text)
{
    return {std::move(text), value.selectionStart, value.selectionEnd};
}

// Only the ASCII digits count; the patterns are anchored at both ends of the
// whole text (a trailing line break does not slip through).
const QRegularExpression& oneDecimal()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*([.,][0-9]?)?")));
    return pattern;
}

const QRegularExpression& threeDigitsOneDecimal()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{0,3}([.,][0-9]?)?")));
    return pattern;
}

QString pointAsComma(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Keeps the value before each user edit of one field and puts the
// formatter's answer back into the field.
class EingabeWaechter : public QObject {
public:
    EingabeWaechter(QLineEdit* field, EingabeFormatter formatter)
        : QObject(field), m_field(field), m_formatter(std::move(formatter))
    {
        m_before = current();
        connect(field, &QLineEdit::textEdited, this, [this] { edited(); });
        // textChanged comes before textEdited, so the value before a user
        // edit must not be replaced there: a change made from code is taken
        // over once the event loop runs again.
        connect(field, &QLineEdit::textChanged, this, [this] {
            QMetaObject::invokeMethod(this, [this] { m_before = current(); }, Qt::QueuedConnection);
        });
        const auto caretMoved = [this] {
            if (!m_applying && m_field->text() == m_before.text)
                m_before = current();
        };
        connect(field, &QLineEdit::cursorPositionChanged, this, caretMoved);
        connect(field, &QLineEdit::selectionChanged, this, caretMoved);
    }

private:
    VeylTextEditValue current() const
    {
        if (m_field->hasSelectedText()) {
            const int start = m_field->selectionStart();
            return {m_field->text(), start, start + int(m_field->selectedText().size())};
        }
        const int cursor = m_field->cursorPosition();
        return {m_field->text(), cursor, cursor};
    }

    // textEdited arrives after the text changed; the value before the edit
    // is the one remembered at the last change.
    void edited()
    {
        const VeylTextEditValue after = current();
        const VeylTextEditValue shown = m_formatter(m_before, after);
        if (shown != after) {
            m_applying = true;
            m_field->setText(shown.text);
            const int length = int(shown.text.size());
            const int start = std::clamp(shown.selectionStart, 0, length);
            const int end = std::clamp(shown.selectionEnd, 0, length);
            if (start == end)
                m_field->setCursorPosition(end);
            else
                m_field->setSelection(start, end - start);
            m_applying = false;
        }
        m_before = current();
    }

    QLineEdit* m_field;
    EingabeFormatter m_formatter;
    VeylTextEditValue m_before;
    bool m_applying = false;
};

} // namespace

VeylTextEditValue GrossschreibungFormatter::formatEditUpdate(const VeylTextEditValue&,
                                                             const VeylTextEditValue& newValue)
{
    return withText(newValue, newValue.text.toUpper());
}

VeylTextEditValue GattungFormatter::formatEditUpdate(const VeylTextEditValue&, const VeylTextEditValue& newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    return withText(newValue, WagonFormat::formatGattung(newValue.text));
}

VeylTextEditValue OneDecimalFormatter::formatEditUpdate(const VeylTextEditValue& oldValue,
                                                        const VeylTextEditValue& newValue)
{
    if (!oneDecimal().match(newValue.text).hasMatch())
        return oldValue;
    return withText(newValue, pointAsComma(newValue.text));
}

VeylTextEditValue ThreeDigitOneDecimalFormatter::formatEditUpdate(const VeylTextEditValue& oldValue,
                                                                  const VeylTextEditValue& newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    if (!threeDigitsOneDecimal().match(newValue.text).hasMatch())
        return oldValue;
    return withText(newValue, pointAsComma(newValue.text));
}

void formatiereEingabe(QLineEdit* field, EingabeFormatter formatter)
{
    if (field && formatter)
        new EingabeWaechter(field, std::move(formatter));
}

QString formatWagonNumberUtils(const QString& text)
{
    const QString digits = rail::UicCheckDigit::digitsOnly(text);
    const QString groups = _formatDigitsWithSpacesOnlyInternal(digits);
    if (digits.size() != 11)
        return groups;
    return groups + QLatin1Char('-') + _calculateCheckDigitInternal(digits);
}

QString _formatDigitsWithSpacesOnlyInternal(const QString& digits)
{
    const QString cut = digits.left(11);
    QString out;
    out.reserve(cut.size() + 3);
    for (qsizetype i = 0; i < cut.size(); ++i) {
        out.append(cut[i]);
        const qsizetype written = i + 1;
        if ((written == 2 || written == 4 || written == 8) && written < cut.size())
            out.append(QLatin1Char(' '));
    }
    return out;
}

QString _calculateCheckDigitInternal(const QString& digits)
{
    if (digits.size() != 11 || rail::UicCheckDigit::digitsOnly(digits).size() != 11)
        return QStringLiteral("?");
    const std::optional<int> check = rail::UicCheckDigit::of(digits);
    return check ? QString::number(*check) : QStringLiteral("?");
}

} // namespace veyl::legacy::wagon_list_pro
