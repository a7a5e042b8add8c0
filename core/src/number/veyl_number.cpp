#include "number/veyl_number.h"

#include "value/veyl_value.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace veyl {

namespace {

// Syntax of a plain decimal number after "," became "." (ASCII digits only).
const QRegularExpression& decimalSyntax()
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return re;
}

const QRegularExpression& integerSyntax()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    return re;
}

// from_chars answers "out of range" both for numbers too large for a double
// and for numbers too close to zero; only the first are refused, the second
// read as zero. The decimal order of magnitude of the text tells them apart.
bool overflows(const std::string& unsignedText)
{
    const auto e = unsignedText.find_first_of("eE");
    const std::string mantissa = unsignedText.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t i = e + 1;
        bool negative = false;
        if (i < unsignedText.size() && (unsignedText[i] == '+' || unsignedText[i] == '-')) {
            negative = unsignedText[i] == '-';
            ++i;
        }
        for (; i < unsignedText.size(); ++i) {
            exponent = std::min<long long>(exponent * 10 + (unsignedText[i] - '0'), 1'000'000'000LL);
        }
        if (negative) exponent = -exponent;
    }
    // Digits before the decimal point, and the index of the first non-zero
    // digit among all digits: the leading digit stands for 10^(point - index - 1).
    long long digitsBeforePoint = 0;
    long long index = 0;
    long long firstNonZero = -1;
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++digitsBeforePoint;
        if (c != '0' && firstNonZero < 0) firstNonZero = index;
        ++index;
    }
    if (firstNonZero < 0) return false; // zero
    return digitsBeforePoint - firstNonZero - 1 + exponent > 0;
}

} // namespace

std::optional<double> VeylNumber::tryParseDouble(QStringView text)
{
    QString normalised = text.trimmed().toString();
    if (normalised.isEmpty()) return std::nullopt;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!decimalSyntax().match(normalised).hasMatch()) return std::nullopt;

    std::string ascii = normalised.toStdString();
    // from_chars takes no leading "+".
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (overflows(std::string(first, last))) return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    if (negative) value = -value;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> VeylNumber::tryParseDouble(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return tryParseDouble(QStringView(*text));
}

std::optional<qint64> VeylNumber::tryParseInt(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty() || !integerSyntax().match(trimmed).hasMatch()) return std::nullopt;
    std::string ascii = trimmed.toStdString();
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    if (*first == '+') ++first;
    qint64 value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

std::optional<qint64> VeylNumber::tryParseInt(const VeylValue& value)
{
    if (value.isInt()) return value.toInt();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        const double truncated = std::trunc(d);
        // 2^63 is exactly representable; everything from it upward is out of range.
        constexpr double limit = 9223372036854775808.0;
        if (truncated >= limit || truncated < -limit) return std::nullopt;
        return static_cast<qint64>(truncated);
    }
    if (value.isText()) return tryParseInt(QStringView(value.toText()));
    return std::nullopt;
}

std::optional<double> VeylNumber::tryParseDynamic(const VeylValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    if (value.isInt()) return static_cast<double>(value.toInt());
    if (value.isText()) return tryParseDouble(QStringView(value.toText()));
    return std::nullopt;
}

QString VeylNumber::formatFixed(int digits, double value)
{
    if (!std::isfinite(value)) return {};
    digits = std::clamp(digits, 0, 20);

    // The exact decimal expansion of the binary value: a double has at most
    // 1074 fractional digits, so rounding this text is exact, and a true
    // half (0.125 to two decimals) goes away from zero, not to even.
    constexpr int exactDigits = 1100;
    std::string buffer(2000, '\0');
    const double magnitude = std::fabs(value);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactDigits);
    buffer.resize(size_t(result.ptr - buffer.data()));

    const auto point = buffer.find('.');
    std::string integer = buffer.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : buffer.substr(point + 1);
    fraction.resize(exactDigits, '0');

    std::string kept = integer + fraction.substr(0, size_t(digits));
    if (fraction[size_t(digits)] >= '5') {
        // Carry one into the last kept digit.
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[size_t(i)];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    const bool allZero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });

    std::string out;
    if (value < 0 && !allZero) out += '-';
    const size_t integerLength = kept.size() - size_t(digits);
    out += kept.substr(0, integerLength);
    if (digits > 0) {
        out += ',';
        out += kept.substr(integerLength);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString VeylNumber::formatWhole(std::optional<double> value)
{
    if (!value || *value == 0 || !std::isfinite(*value)) return {};
    const double rounded = std::round(*value); // halves away from zero
    if (rounded == 0) return QStringLiteral("0");
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, qsizetype(result.ptr - buffer));
}

double VeylNumber::round(int digits, double value)
{
    if (!std::isfinite(value)) return value;
    const double factor = std::pow(10.0, digits);
    const double scaled = value * factor;
    const double nudge = scaled >= 0 ? 0.000000001 : -0.000000001;
    return std::round(scaled + nudge) / factor;
}

} // namespace veyl
