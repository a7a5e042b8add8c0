#include "value_order.h"

#include <cmath>
#include <cstring>

namespace veyl::docdb::value_order {

namespace {

void appendBigEndian(QByteArray& out, quint64 v)
{
    char buffer[8];
    for (int i = 0; i < 8; ++i)
        buffer[i] = char((v >> (8 * (7 - i))) & 0xff);
    out.append(buffer, 8);
}

quint64 sortableInt(qint64 v)
{
    return quint64(v) ^ 0x8000000000000000ULL;
}

quint64 sortableDouble(double d)
{
    if (std::isnan(d))
        return 0; // NaN orders first, as in compare()
    if (d == 0)
        d = 0; // -0.0 and 0.0 are one value
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    return (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
}

void appendNumber(QByteArray& out, const VeylValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isnan(d)) {
            out.append(char(0x00));
            return;
        }
        out.append(char(0x01));
        appendBigEndian(out, sortableDouble(d));
        appendBigEndian(out, sortableInt(0));
        return;
    }
    // A whole number is placed by its nearest double and then by its exact
    // distance from that double, so int 5 and 5.0 share a key and large
    // whole numbers keep their exact order.
    const qint64 i = v.toInt();
    const double nearest = double(i);
    const __int128 distance = __int128(i) - __int128(nearest);
    out.append(char(0x01));
    appendBigEndian(out, sortableDouble(nearest));
    appendBigEndian(out, sortableInt(qint64(distance)));
}

} // namespace

std::optional<QByteArray> indexKey(const VeylValue& value)
{
    QByteArray key;
    key.append(char(kindRank(value)));
    switch (value.kind()) {
    case VeylValue::Kind::Null:
        return key;
    case VeylValue::Kind::Bool:
        key.append(char(value.toBool() ? 1 : 0));
        return key;
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
        appendNumber(key, value);
        return key;
    case VeylValue::Kind::Timestamp:
        appendBigEndian(key, sortableInt(value.toTimestamp()->microsecondsSinceEpoch()));
        return key;
    case VeylValue::Kind::Text:
        key.append(value.toText().toUtf8());
        return key;
    case VeylValue::Kind::Bytes:
        key.append(value.toBytes());
        return key;
    case VeylValue::Kind::Reference:
        key.append(value.toReference().path.toUtf8());
        return key;
    case VeylValue::Kind::GeoPoint:
        appendBigEndian(key, sortableDouble(value.toGeoPoint().latitude));
        appendBigEndian(key, sortableDouble(value.toGeoPoint().longitude));
        return key;
    case VeylValue::Kind::List:
    case VeylValue::Kind::Map:
    case VeylValue::Kind::ServerTime:
    case VeylValue::Kind::Delete:
        return std::nullopt;
    }
    return std::nullopt;
}

QByteArray kindLowerBound(const VeylValue& value)
{
    return QByteArray(1, char(kindRank(value)));
}

QByteArray kindUpperBound(const VeylValue& value)
{
    return QByteArray(1, char(kindRank(value) + 1));
}

} // namespace veyl::docdb::value_order
