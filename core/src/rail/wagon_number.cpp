#include "rail/wagon_number.h"

#include <QHash>

namespace veyl::rail {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isAsciiDigit(c)) return false;
    }
    return true;
}

} // namespace

std::optional<int> UicCheckDigit::of(QStringView elevenDigits)
{
    if (elevenDigits.size() != 11 || !allDigits(elevenDigits)) return std::nullopt;
    int sum = 0;
    for (qsizetype i = 0; i < 11; ++i) {
        const int digit = elevenDigits[i].unicode() - '0';
        // Position 1, 3, … (index 0, 2, …) weighs 2; a product's digit sum counts.
        const int product = i % 2 == 0 ? digit * 2 : digit;
        sum += product / 10 + product % 10;
    }
    return (10 - sum % 10) % 10;
}

bool UicCheckDigit::isValid(QStringView twelveDigits)
{
    if (twelveDigits.size() != 12) return false;
    const auto check = of(twelveDigits.left(11));
    return check && isAsciiDigit(twelveDigits[11]) && twelveDigits[11].unicode() - '0' == *check;
}

std::optional<QString> UicCheckDigit::complete(QStringView elevenDigits)
{
    const auto check = of(elevenDigits);
    if (!check) return std::nullopt;
    return elevenDigits.toString() + QChar(QLatin1Char(char('0' + *check)));
}

QString UicCheckDigit::digitsOnly(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (isAsciiDigit(c)) out.append(c);
    }
    return out;
}

std::optional<WagonNumber> WagonNumber::tryParseUnchecked(QStringView text)
{
    const QString digits = UicCheckDigit::digitsOnly(text);
    if (digits.size() == 12) return WagonNumber(digits);
    if (digits.size() == 11) {
        if (auto completed = UicCheckDigit::complete(digits)) return WagonNumber(*completed);
    }
    return std::nullopt;
}

std::optional<WagonNumber> WagonNumber::tryParse(QStringView text)
{
    auto number = tryParseUnchecked(text);
    if (!number || !number->isCheckDigitValid()) return std::nullopt;
    return number;
}

QString WagonNumber::formatDigits(QStringView text)
{
    QString digits = UicCheckDigit::digitsOnly(text);
    if (digits.size() > 11) digits.truncate(11);

    static constexpr int kGroups[] = {2, 2, 4, 3};
    QString out;
    qsizetype at = 0;
    for (int group : kGroups) {
        if (at >= digits.size()) break;
        if (!out.isEmpty()) out.append(QLatin1Char(' '));
        out.append(digits.mid(at, group));
        at += group;
    }
    if (digits.size() == 11) {
        out.append(QLatin1Char('-'));
        out.append(QString::number(*UicCheckDigit::of(digits)));
    }
    return out;
}

UicVehicleKind WagonNumber::kind() const
{
    switch (m_digits[0].unicode()) {
    case '5':
    case '6':
    case '7':
        return UicVehicleKind::passengerCoach;
    case '9':
        return UicVehicleKind::tractiveUnit;
    default:
        return UicVehicleKind::freightWagon;
    }
}

std::optional<QString> WagonNumber::tractiveUnitClass() const
{
    if (kind() != UicVehicleKind::tractiveUnit) return std::nullopt;
    return m_digits.mid(5, 3);
}

bool WagonNumber::isCheckDigitValid() const { return UicCheckDigit::isValid(m_digits); }

QString WagonNumber::toString() const { return formatDigits(m_digits); }

int WagonNumber::compareTo(const WagonNumber& other) const
{
    const int c = m_digits.compare(other.m_digits);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::strong_ordering WagonNumber::operator<=>(const WagonNumber& other) const
{
    return compareTo(other) <=> 0;
}

size_t qHash(const WagonNumber& number, size_t seed) noexcept
{
    return ::qHash(number.digits(), seed);
}

QString WagonNumberPrefix::take(QStringView text, int length)
{
    if (length != 2 && length != 4 && length != 8) return {};
    const QString digits = UicCheckDigit::digitsOnly(text);
    if (digits.size() < length) return {};
    return WagonNumber::formatDigits(QStringView(digits).left(length));
}

} // namespace veyl::rail
