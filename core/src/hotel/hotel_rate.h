#pragma once

#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::hotel {

// The only currency of hotel rates.
enum class HotelRateCurrency { euro };

QString code(HotelRateCurrency currency);
// A text that, trimmed and in upper case, is "EUR"; none for anything else.
std::optional<HotelRateCurrency> hotelRateCurrencyFromCode(const VeylValue& stored);

enum class HotelNightlyRateInputError { notANumber, tooManyDecimals, notPositive, tooHigh };

QString name(HotelNightlyRateInputError error);

class HotelNightlyRateInput;

// The price of one night in whole cents, 1 to 100,000 (at most 1,000.00).
class HotelNightlyRate {
public:
    static constexpr qint64 kMinCents = 1;
    static constexpr qint64 kMaxCents = 100'000;

    // None outside the allowed range.
    static std::optional<HotelNightlyRate> of(qint64 pricePerNightCents,
                                              HotelRateCurrency currency = HotelRateCurrency::euro);
    // What a user typed: German ("1.000,50") or English ("89.50") notation,
    // with or without blanks, "€" or "EUR".
    static HotelNightlyRateInput parseInput(const QString& text);
    // The stored amount (whole cents) and currency code; none when either is
    // unusable. An absent currency is the euro.
    static std::optional<HotelNightlyRate> fromFields(const VeylValue& amount, const VeylValue& currency);

    qint64 pricePerNightCents() const { return m_cents; }
    HotelRateCurrency currency() const { return m_currency; }

    bool operator==(const HotelNightlyRate&) const = default;
    QString toString() const;

private:
    HotelNightlyRate(qint64 cents, HotelRateCurrency currency) : m_cents(cents), m_currency(currency) {}

    qint64 m_cents;
    HotelRateCurrency m_currency;
};

std::size_t qHash(const HotelNightlyRate& rate, std::size_t seed = 0);

// The result of parsing a typed rate: a rate, an error, or neither when the
// input was empty.
class HotelNightlyRateInput {
public:
    HotelNightlyRateInput() = default;
    explicit HotelNightlyRateInput(HotelNightlyRate rate) : m_rate(rate) {}
    explicit HotelNightlyRateInput(HotelNightlyRateInputError error) : m_error(error) {}

    const std::optional<HotelNightlyRate>& rate() const { return m_rate; }
    const std::optional<HotelNightlyRateInputError>& error() const { return m_error; }
    bool isEmpty() const { return !m_rate && !m_error; }

    bool operator==(const HotelNightlyRateInput&) const = default;
    QString toString() const;

private:
    std::optional<HotelNightlyRate> m_rate;
    std::optional<HotelNightlyRateInputError> m_error;
};

enum class HotelPriceCategory { budget, midRange, upscale, premium, unknown };

QString name(HotelPriceCategory category);

namespace HotelPriceCategories {

// The leading one or two digits of the trimmed text when they are below 8.
std::optional<int> starsOf(const std::optional<QString>& starText);
// Hostels and motels are budget whatever their stars; otherwise by stars.
HotelPriceCategory estimate(const std::optional<QString>& accommodationKind,
                            const std::optional<QString>& starText);

} // namespace HotelPriceCategories

// The outcome of adopting a suggested hotel into the tenant's directory.
enum class HotelAdoptionResult { added, alreadyPresent };

QString name(HotelAdoptionResult result);

} // namespace veyl::hotel
