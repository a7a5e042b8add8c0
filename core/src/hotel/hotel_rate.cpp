#include "hotel_rate.h"

#include "value/veyl_value.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <cmath>

namespace veyl::hotel {

QString code(HotelRateCurrency)
{
    return QStringLiteral("EUR");
}

std::optional<HotelRateCurrency> hotelRateCurrencyFromCode(const VeylValue& stored)
{
    if (!stored.isText())
        return std::nullopt;
    if (stored.toText().trimmed().toUpper() == QStringLiteral("EUR"))
        return HotelRateCurrency::euro;
    return std::nullopt;
}

QString name(HotelNightlyRateInputError error)
{
    switch (error) {
    case HotelNightlyRateInputError::notANumber:
        return QStringLiteral("notANumber");
    case HotelNightlyRateInputError::tooManyDecimals:
        return QStringLiteral("tooManyDecimals");
    case HotelNightlyRateInputError::notPositive:
        return QStringLiteral("notPositive");
    case HotelNightlyRateInputError::tooHigh:
        return QStringLiteral("tooHigh");
    }
    return {};
}

std::optional<HotelNightlyRate> HotelNightlyRate::of(qint64 pricePerNightCents, HotelRateCurrency currency)
{
    if (pricePerNightCents < kMinCents || pricePerNightCents > kMaxCents)
        return std::nullopt;
    return HotelNightlyRate(pricePerNightCents, currency);
}

HotelNightlyRateInput HotelNightlyRate::parseInput(const QString& text)
{
    using Error = HotelNightlyRateInputError;
    // German first: grouped thousands with ".", or plain digits, then an
    // optional "," and decimals. "1.000" is therefore one thousand, not one.
    static const QRegularExpression german(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]+))?$"));
    static const QRegularExpression english(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));

    QString s;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x20AC))
            continue;
        s.append(c);
    }
    if (s.toUpper().endsWith(QStringLiteral("EUR")))
        s.chop(3);
    if (s.isEmpty())
        return HotelNightlyRateInput();

    QString integerPart;
    QString decimals;
    if (const auto m = german.match(s); m.hasMatch()) {
        integerPart = m.captured(1).remove(u'.');
        decimals = m.captured(2);
    } else if (const auto e = english.match(s); e.hasMatch()) {
        integerPart = e.captured(1);
        decimals = e.captured(2);
    } else {
        return HotelNightlyRateInput(Error::notANumber);
    }
    if (decimals.size() > 2)
        return HotelNightlyRateInput(Error::tooManyDecimals);
    while (integerPart.size() > 1 && integerPart.startsWith(u'0'))
        integerPart.remove(0, 1);
    // Seven digits are far beyond the limit already; longer numbers are
    // refused before they could overflow.
    if (integerPart.size() > 7)
        return HotelNightlyRateInput(Error::tooHigh);
    while (decimals.size() < 2)
        decimals.append(u'0');
    const qint64 cents = integerPart.toLongLong() * 100 + decimals.toLongLong();
    if (cents < kMinCents)
        return HotelNightlyRateInput(Error::notPositive);
    if (cents > kMaxCents)
        return HotelNightlyRateInput(Error::tooHigh);
    return HotelNightlyRateInput(HotelNightlyRate(cents, HotelRateCurrency::euro));
}

std::optional<HotelNightlyRate> HotelNightlyRate::fromFields(const VeylValue& amount, const VeylValue& currency)
{
    qint64 cents = 0;
    if (amount.isInt()) {
        cents = amount.toInt();
    } else if (amount.isDouble()) {
        const double value = amount.toDouble();
        if (!std::isfinite(value) || value != std::trunc(value) || value < double(kMinCents)
            || value > double(kMaxCents))
            return std::nullopt;
        cents = qint64(value);
    } else {
        return std::nullopt;
    }
    if (cents < kMinCents || cents > kMaxCents)
        return std::nullopt;
    HotelRateCurrency parsedCurrency = HotelRateCurrency::euro;
    if (!currency.isNull()) {
        const auto read = hotelRateCurrencyFromCode(currency);
        if (!read)
            return std::nullopt;
        parsedCurrency = *read;
    }
    return HotelNightlyRate(cents, parsedCurrency);
}

QString HotelNightlyRate::toString() const
{
    return QStringLiteral("HotelNightlyRate(") + QString::number(m_cents) + u' ' + code(m_currency)
        + QStringLiteral(" cent/Nacht)");
}

std::size_t qHash(const HotelNightlyRate& rate, std::size_t seed)
{
    return qHashMulti(seed, rate.pricePerNightCents(), int(rate.currency()));
}

QString HotelNightlyRateInput::toString() const
{
    if (m_rate)
        return QStringLiteral("HotelNightlyRateInput(") + m_rate->toString() + u')';
    if (m_error)
        return QStringLiteral("HotelNightlyRateInput(") + name(*m_error) + u')';
    return QStringLiteral("HotelNightlyRateInput(leer)");
}

QString name(HotelPriceCategory category)
{
    switch (category) {
    case HotelPriceCategory::budget:
        return QStringLiteral("budget");
    case HotelPriceCategory::midRange:
        return QStringLiteral("midRange");
    case HotelPriceCategory::upscale:
        return QStringLiteral("upscale");
    case HotelPriceCategory::premium:
        return QStringLiteral("premium");
    case HotelPriceCategory::unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

namespace HotelPriceCategories {

std::optional<int> starsOf(const std::optional<QString>& starText)
{
    if (!starText)
        return std::nullopt;
    static const QRegularExpression leadingDigits(QStringLiteral("^[0-9]{1,2}"));
    const auto m = leadingDigits.match(starText->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int stars = m.captured(0).toInt();
    if (stars >= 8)
        return std::nullopt;
    return stars;
}

HotelPriceCategory estimate(const std::optional<QString>& accommodationKind,
                            const std::optional<QString>& starText)
{
    if (accommodationKind == QStringLiteral("hostel") || accommodationKind == QStringLiteral("motel"))
        return HotelPriceCategory::budget;
    const auto stars = starsOf(starText);
    if (!stars)
        return HotelPriceCategory::unknown;
    if (*stars <= 2)
        return HotelPriceCategory::budget;
    if (*stars == 3)
        return HotelPriceCategory::midRange;
    if (*stars == 4)
        return HotelPriceCategory::upscale;
    return HotelPriceCategory::premium;
}

} // namespace HotelPriceCategories

QString name(HotelAdoptionResult result)
{
    return result == HotelAdoptionResult::added ? QStringLiteral("added") : QStringLiteral("alreadyPresent");
}

} // namespace veyl::hotel
