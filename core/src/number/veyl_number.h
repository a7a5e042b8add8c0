#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veyl {

class VeylValue;

// Reading and printing numbers the German way: typed and stored numbers may
// use "," or "." as decimal separator; printed numbers always carry a decimal
// comma. Every figure the field staff see or sign passes through here, so the
// rounding rule lives in one place (halves away from zero, after a tiny nudge
// that makes values such as 2.675 round up as people expect).
//
// Non-finite numbers (infinity, NaN) are never read: every reader answers
// absent for them, as no figure of the system can be computed from one.
class VeylNumber {
public:
    VeylNumber() = delete;

    // Trimmed, every "," taken as "."; then a plain decimal number with
    // optional sign, fraction and exponent. Absent for an absent or empty
    // text, anything that does not parse, thousands separators ("1.234,5")
    // and non-finite results ("inf", "nan", "1e999").
    static std::optional<double> tryParseDouble(QStringView text);
    static std::optional<double> tryParseDouble(const QString& text) { return tryParseDouble(QStringView(text)); }
    static std::optional<double> tryParseDouble(const std::optional<QString>& text);

    // A stored whole number unchanged; a real number truncated toward zero
    // (absent when it is not finite or lies outside the 64-bit range); a
    // text trimmed and read as a decimal integer with optional sign; any
    // other value absent.
    static std::optional<qint64> tryParseInt(const VeylValue& value);
    static std::optional<qint64> tryParseInt(QStringView text);
    static std::optional<qint64> tryParseInt(const QString& text) { return tryParseInt(QStringView(text)); }

    // For values read from stored documents: null stays absent, numbers of
    // either kind become a real number, texts go through tryParseDouble, any
    // other kind is absent. A stored non-finite number is absent as well.
    static std::optional<double> tryParseDynamic(const VeylValue& value);

    // Exactly `digits` decimals (clamped to 0…20), rounded half away from zero
    // on the exact stored binary value, with a decimal comma: 1.5 → "1,50".
    // A result that rounds to zero carries no minus sign. Non-finite values
    // give the empty text.
    static QString formatFixed(int digits, double value);

    // The empty text for an absent value or 0 (and for a non-finite one);
    // otherwise the nearest whole number (halves away from zero) in plain
    // digits without grouping: 12.5 → "13", -2.5 → "-3".
    static QString formatWhole(std::optional<double> value);

    // The value rounded to `digits` decimals (negative counts round to tens,
    // hundreds, …): round(value × f ± 0.000000001) / f with f = 10^digits,
    // the nudge taking the sign of value × f, halves away from zero.
    // 2.675 to two decimals is 2.68. A non-finite value is returned as it is.
    static double round(int digits, double value);
};

} // namespace veyl
