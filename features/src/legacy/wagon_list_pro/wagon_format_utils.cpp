#include "wagon_format_utils.h"

#include "number/veyl_number.h"
#include "rail/wagon_number.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

double WagonFormat::safeDouble(const VeylValue& value)
{
    if (value.isNumber()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? number : 0;
    }
    if (value.isText())
        return VeylNumber::tryParseDouble(value.toText()).value_or(0);
    return 0;
}

double WagonFormat::parseFloatSafeDynamic(const VeylValue& value)
{
    if (value.isText() && value.toText().isEmpty())
        return 0;
    return safeDouble(value);
}

int WagonFormat::wholeNumber(const VeylValue& value, int fallback)
{
    std::optional<double> number;
    if (value.isInt())
        number = double(value.toInt());
    else if (value.isDouble() || value.isText())
        number = value.isText() ? VeylNumber::tryParseDouble(value.toText()) : std::optional(value.toDouble());
    if (!number || !std::isfinite(*number))
        return fallback;
    // Figures beyond any wagon are clamped rather than overflow.
    return int(std::clamp(std::trunc(*number), -1e9, 1e9));
}

QString WagonFormat::fmt(double value)
{
    if (value == 0)
        return {};
    return VeylNumber::formatFixed(1, value);
}

QString WagonFormat::fmtLuep(double value)
{
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    return VeylNumber::formatFixed(whole ? 1 : 2, value);
}

QString WagonFormat::formatGattung(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString WagonFormat::calculateCheckDigit(const QString& text)
{
    const QString unknown = QStringLiteral("?");
    if (text.size() != 10 && text.size() != 11)
        return unknown;
    const QString digits = rail::UicCheckDigit::digitsOnly(text);
    if (digits.size() < 11)
        return unknown;
    const std::optional<int> check = rail::UicCheckDigit::of(QStringView(digits).left(11));
    return check ? QString::number(*check) : unknown;
}

} // namespace veyl::legacy::wagon_list_pro
