#include "components/veyl_wagon_number_field.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "rail/wagon_number.h"
#include "theme/veyl_theme.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace veyl {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString digitsOf(QStringView text)
{
    QString d;
    for (QChar c : text) {
        if (isDigit(c))
            d.append(c);
    }
    return d;
}

int dashOrEnd(const QString& text)
{
    const int dash = int(text.indexOf(QLatin1Char('-')));
    return dash < 0 ? int(text.size()) : dash;
}

VeylTextEditValue finish(QString digits, int cursorCount)
{
    const QString text = rail::WagonNumber::formatDigits(digits);
    int cursor = 0;
    if (digits.size() == 11 && cursorCount > 10) {
        cursor = int(text.size());
    } else if (cursorCount >= 1) {
        cursor = int(text.size());
        int seen = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (isDigit(text[i]) && ++seen == cursorCount) {
                cursor = i + 1;
                break;
            }
        }
    }
    return {text, cursor, cursor};
}

} // namespace

VeylTextEditValue VeylWagonNumberFormatter::formatEditUpdate(const VeylTextEditValue& oldValue,
                                                             const VeylTextEditValue& newValue)
{
    const QString& oldText = oldValue.text;
    const QString& newText = newValue.text;
    const int newCursor = std::max(newValue.selectionStart, newValue.selectionEnd);
    const int removedLength = int(oldText.size() - newText.size());

    // 1. A pure deletion of one stretch at the new cursor.
    if (removedLength > 0 && newCursor >= 0 && newCursor <= newText.size() &&
        QStringView(oldText).left(newCursor) == QStringView(newText).left(newCursor) &&
        QStringView(oldText).mid(newCursor + removedLength) == QStringView(newText).mid(newCursor)) {
        const int scanEnd = dashOrEnd(oldText);
        QString remaining;
        int count = 0;
        bool removedDigit = false;
        for (int i = 0; i < scanEnd; ++i) {
            if (!isDigit(oldText[i]))
                continue;
            if (i >= newCursor && i < newCursor + removedLength) {
                removedDigit = true;
                continue;
            }
            remaining.append(oldText[i]);
            if (i < newCursor)
                ++count;
        }
        if (!removedDigit) {
            // A separator, the dash or the check digit went: the edit still takes a digit.
            const int oldCursor = std::max(oldValue.selectionStart, oldValue.selectionEnd);
            if (oldCursor == newCursor + removedLength) {
                if (count > 0) {
                    remaining.remove(count - 1, 1);
                    --count;
                }
            } else if (count < remaining.size()) {
                remaining.remove(count, 1);
            }
        }
        return finish(remaining, count);
    }

    // 2. Any other edit.
    int cursor = newValue.selectionEnd < 0 ? int(newText.size()) : std::clamp(newCursor, 0, int(newText.size()));
    const QString cut = newText.left(dashOrEnd(newText));
    cursor = std::min(cursor, int(cut.size()));
    const QString digits = digitsOf(cut);
    int count = int(digitsOf(QStringView(cut).left(cursor)).size());
    if (digits.size() <= 11)
        return finish(digits, count);

    // 4. Too many digits: a 12th typed digit is refused, a paste is cut to 11.
    if (newText.size() == oldText.size() + 1 && digitsOf(QStringView(oldText).left(dashOrEnd(oldText))).size() >= 11)
        return oldValue;
    return finish(digits.left(11), std::clamp(count, 0, 11));
}

QString VeylWagonNumberField::checkDigitFor(const QString& text)
{
    const QString digits = rail::UicCheckDigit::digitsOnly(text);
    if (digits.size() < 11)
        return {};
    const auto digit = rail::UicCheckDigit::of(QStringView(digits).left(11));
    return digit ? QString::number(*digit) : QStringLiteral("?");
}

QString VeylWagonNumberField::groupEleven(const QString& text)
{
    if (text.size() != 11)
        return text;
    return text.left(2) + QLatin1Char(' ') + text.mid(2, 2) + QLatin1Char(' ') + text.mid(4, 4) + QLatin1Char(' ') +
           text.mid(8, 3);
}

VeylWagonNumberField::VeylWagonNumberField(Options options, QWidget* parent)
    : QLineEdit(parent), m_options(std::move(options))
{
    setProperty("veylNumeric", true);
    setInputMethodHints(Qt::ImhDigitsOnly);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("veylWagonNumberCheckDigit"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->hide();
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_editing && !m_formatting)
            textChangedFromAnywhere();
    });
    veylOnThemeChange(this, [this] { refreshBadge(); });
    m_checkDigit = checkDigitFor(text());
    refreshBadge();
}

VeylTextEditValue VeylWagonNumberField::current() const
{
    if (hasSelectedText()) {
        const int start = selectionStart();
        return {text(), start, start + int(selectedText().size())};
    }
    return {text(), cursorPosition(), cursorPosition()};
}

template <typename Base>
void VeylWagonNumberField::runUserEdit(Base&& base)
{
    m_before = current();
    m_editing = true;
    base();
    m_editing = false;
    m_before.reset();
}

void VeylWagonNumberField::keyPressEvent(QKeyEvent* event)
{
    runUserEdit([&] { QLineEdit::keyPressEvent(event); });
}

void VeylWagonNumberField::inputMethodEvent(QInputMethodEvent* event)
{
    runUserEdit([&] { QLineEdit::inputMethodEvent(event); });
}

void VeylWagonNumberField::dropEvent(QDropEvent* event)
{
    runUserEdit([&] { QLineEdit::dropEvent(event); });
}

void VeylWagonNumberField::userEdited()
{
    if (m_options.useFormatter && m_before) {
        const VeylTextEditValue after = current();
        const VeylTextEditValue result = VeylWagonNumberFormatter::formatEditUpdate(*m_before, after);
        m_formatting = true;
        setText(result.text);
        if (result.selectionStart != result.selectionEnd)
            setSelection(result.selectionStart, result.selectionEnd - result.selectionStart);
        else
            setCursorPosition(result.selectionEnd);
        m_formatting = false;
    }
    if (m_options.onChanged)
        m_options.onChanged(text());
    textChangedFromAnywhere();
}

void VeylWagonNumberField::textChangedFromAnywhere()
{
    const QString t = text();
    if (m_options.showCheckDigit) {
        const QString digit = checkDigitFor(t);
        if (digit != m_checkDigit) {
            m_checkDigit = digit;
            refreshBadge();
        }
    }
    if (m_options.submitWhenComplete) {
        const QString digits = rail::UicCheckDigit::digitsOnly(t);
        if (digits.size() == 12) {
            if (m_options.onSubmitted)
                m_options.onSubmitted(digits);
            setText(groupEleven(digits.left(11)));
            setCursorPosition(int(text().size()));
        }
    }
}

void VeylWagonNumberField::refreshBadge()
{
    const bool show = m_options.showCheckDigit && !m_checkDigit.isEmpty();
    m_badge->setVisible(show);
    if (!show) {
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const auto scheme = VeylContext::colors(this);
    const QColor bg = m_options.badgeColor.value_or(scheme.tertiaryContainer);
    const QColor fg = m_options.badgeTextColor.value_or(scheme.onTertiaryContainer);
    m_badge->setText(QStringLiteral("-") + m_checkDigit);
    QFont f = VeylTypography::numeric(16).toFont();
    f.setBold(true);
    m_badge->setFont(f);
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 4px; padding: 4px 8px;")
                               .arg(bg.name(QColor::HexRgb), fg.name(QColor::HexRgb)));
    m_badge->adjustSize();
    setTextMargins(0, 0, m_badge->width() + 6, 0);
    placeBadge();
}

void VeylWagonNumberField::placeBadge()
{
    const QSize s = m_badge->sizeHint();
    m_badge->setGeometry(width() - 6 - s.width(), (height() - s.height()) / 2, s.width(), s.height());
}

void VeylWagonNumberField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeBadge();
}

} // namespace veyl
