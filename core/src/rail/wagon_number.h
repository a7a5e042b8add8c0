#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace veyl::rail {

// What kind of vehicle a UIC number belongs to, read from its first digit.
enum class UicVehicleKind { freightWagon, passengerCoach, tractiveUnit };

// The check-digit rule of UIC vehicle numbers (the Luhn rule: digits at odd
// positions weigh 2, at even positions 1, the digit sums of the products are
// added, the check digit completes the sum to a multiple of ten).
// Only the ASCII digits "0"-"9" count as digits; nothing is stripped unless
// a function says so.
class UicCheckDigit {
public:
    UicCheckDigit() = delete;

    // The check digit (0-9) of exactly 11 digits; absent for any other text.
    static std::optional<int> of(QStringView elevenDigits);
    // Exactly 12 digits whose last one is the check digit of the first 11.
    // A grouped number ("33 80 6652 007-7") is not valid; strip it first.
    static bool isValid(QStringView twelveDigits);
    // The 11 digits followed by their check digit; absent where `of` is.
    static std::optional<QString> complete(QStringView elevenDigits);
    // The text with every character outside "0"-"9" removed.
    static QString digitsOnly(QStringView text);
};

// The 12-digit UIC vehicle number (11 digits and a check digit) by which
// wagons, locomotives and train lists identify vehicles.
//
// A number made by tryParse always carries a valid check digit; one made by
// tryParseUnchecked from 12 typed digits may not (the repair offers
// candidates for it). Equality, hash and order follow the digit text.
class WagonNumber {
public:
    // Every non-digit removed; 12 digits are taken as they stand, 11 digits
    // are completed with their check digit; any other count is absent.
    static std::optional<WagonNumber> tryParseUnchecked(QStringView text);
    // As tryParseUnchecked, but absent unless the check digit is valid.
    static std::optional<WagonNumber> tryParse(QStringView text);

    // Display form of a number being typed or stored: digits only, at most
    // the first 11 kept, grouped 2 2 4 3 from the left as far as they go,
    // and with exactly 11 digits "-" and the computed check digit:
    // "33 80 6652 007-7". A typed or stored check digit is never shown.
    static QString formatDigits(QStringView text);

    // The 12 digits.
    const QString& digits() const { return m_digits; }

    QString exchangeCode() const { return m_digits.left(2); }   // digits 1-2
    QString countryCode() const { return m_digits.mid(2, 2); }  // digits 3-4
    QString typeCode() const { return m_digits.mid(4, 4); }     // digits 5-8
    QString withoutCheckDigit() const { return m_digits.left(11); }
    UicVehicleKind kind() const;
    // Digits 6-8 of a tractive unit ("185" for 91 80 6185 123-7); absent
    // for every other kind of vehicle.
    std::optional<QString> tractiveUnitClass() const;

    bool isCheckDigitValid() const;

    // The display form (formatDigits of the digits).
    QString toString() const;

    int compareTo(const WagonNumber& other) const;
    bool operator==(const WagonNumber& other) const { return m_digits == other.m_digits; }
    std::strong_ordering operator<=>(const WagonNumber& other) const;

private:
    explicit WagonNumber(QString digits) : m_digits(std::move(digits)) {}

    QString m_digits;
};

size_t qHash(const WagonNumber& number, size_t seed = 0) noexcept;

// The leading digit groups of a typed number, to prefill the next number of
// a train (wagons of one train often share exchange, country and type code).
class WagonNumberPrefix {
public:
    WagonNumberPrefix() = delete;

    // `length` must be 2, 4 or 8; non-digits are removed; with fewer digits
    // than `length`, or another length, the empty text. Otherwise the first
    // groups of the display form: "33", "33 80", "33 80 6652".
    static QString take(QStringView text, int length);
};

} // namespace veyl::rail

template <>
struct std::hash<veyl::rail::WagonNumber> {
    size_t operator()(const veyl::rail::WagonNumber& number) const noexcept
    {
        return veyl::rail::qHash(number);
    }
};
