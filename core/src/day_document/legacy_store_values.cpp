#include "legacy_store_values.h"

namespace veyl::day_document {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
// 100 000 000 days in milliseconds: the range of representable dates.
constexpr qint64 kMaxMillis = 100'000'000LL * 24 * 60 * 60 * 1000;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

DateTime fallback()
{
    return DateTime::local(2000, 1, 1);
}

DateTime fromMillis(qint64 millis)
{
    if (millis > kMaxMillis || millis < -kMaxMillis)
        throw ArgumentError(QStringLiteral("Datum außerhalb des darstellbaren Bereichs"), QStringLiteral("value"),
                            QVariant::fromValue(millis));
    return DateTime::fromMillisecondsSinceEpoch(millis, false);
}

VeylValue converted(const VeylValue& value, const Clock& clock)
{
    switch (value.kind()) {
    case VeylValue::Kind::ServerTime:
        // Below the top level the store would not resolve the marker.
        return VeylValue(clock().toLocal());
    case VeylValue::Kind::Map: {
        VeylMap out;
        out.reserve(value.toMap().size());
        for (const auto& [key, v] : value.toMap())
            out.insert(key, converted(v, clock));
        return VeylValue(std::move(out));
    }
    case VeylValue::Kind::List: {
        VeylList out;
        out.reserve(value.toList().size());
        for (const VeylValue& v : value.toList())
            out.push_back(converted(v, clock));
        return VeylValue(std::move(out));
    }
    default:
        return value;
    }
}

} // namespace

Timestamp Timestamp::fromDate(const DateTime& date)
{
    const qint64 micros = date.microsecondsSinceEpoch();
    const qint64 seconds = floorDiv(micros, kMicrosPerSecond);
    return Timestamp{seconds, int(micros * 1000 - seconds * 1'000'000'000)};
}

DateTime Timestamp::toDate() const
{
    return DateTime::fromMicrosecondsSinceEpoch(seconds * kMicrosPerSecond + nanoseconds / 1000, false);
}

namespace SafeDateParser {

std::optional<DateTime> parseNullable(const VeylValue& value)
{
    switch (value.kind()) {
    case VeylValue::Kind::Int:
        return fromMillis(value.toInt());
    case VeylValue::Kind::Timestamp:
        return value.toTimestamp();
    case VeylValue::Kind::Text:
        return DateTime::tryParse(value.toText());
    default:
        return std::nullopt;
    }
}

DateTime parse(const VeylValue& value)
{
    return parseNullable(value).value_or(fallback());
}

DateTime parse(const Timestamp& value)
{
    return value.toDate();
}

} // namespace SafeDateParser

const VeylValue& serverZeit()
{
    static const VeylValue marker{VeylServerTime{}};
    return marker;
}

const VeylValue& loeschen()
{
    static const VeylValue marker{VeylDelete{}};
    return marker;
}

VeylMap fuerSpeicher(const VeylMap& map, const Clock& clock)
{
    VeylMap out;
    out.reserve(map.size());
    for (const auto& [key, value] : map) {
        if (value.isServerTime() || value.isDelete())
            out.insert(key, value);
        else
            out.insert(key, converted(value, clock));
    }
    return out;
}

} // namespace veyl::day_document
