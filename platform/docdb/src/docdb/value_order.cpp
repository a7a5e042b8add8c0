#include "value_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veyl::docdb::value_order {

namespace {

template <typename T>
int cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareDoubles(double a, double b)
{
    const bool an = std::isnan(a);
    const bool bn = std::isnan(b);
    if (an || bn)
        return an && bn ? 0 : (an ? -1 : 1);
    return cmp(a, b);
}

int compareIntDouble(qint64 i, double d)
{
    if (std::isnan(d))
        return 1;
    if (d >= 9223372036854775808.0)
        return -1;
    if (d < -9223372036854775808.0)
        return 1;
    const double whole = std::trunc(d);
    const qint64 t = qint64(whole);
    if (i != t)
        return i < t ? -1 : 1;
    const double fraction = d - whole;
    return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

int compareNumbers(const VeylValue& a, const VeylValue& b)
{
    if (a.isInt() && b.isInt())
        return cmp(a.toInt(), b.toInt());
    if (a.isDouble() && b.isDouble())
        return compareDoubles(a.toDouble(), b.toDouble());
    if (a.isInt())
        return compareIntDouble(a.toInt(), b.toDouble());
    return -compareIntDouble(b.toInt(), a.toDouble());
}

int compareMaps(const VeylMap& a, const VeylMap& b)
{
    auto sortedKeys = [](const VeylMap& m) {
        QStringList keys = m.keys();
        std::sort(keys.begin(), keys.end(), [](const QString& x, const QString& y) { return compareText(x, y) < 0; });
        return keys;
    };
    const QStringList ka = sortedKeys(a);
    const QStringList kb = sortedKeys(b);
    const qsizetype n = std::min(ka.size(), kb.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (int c = compareText(ka[i], kb[i]))
            return c;
        if (int c = compare(a.value(ka[i]), b.value(kb[i])))
            return c;
    }
    return cmp(ka.size(), kb.size());
}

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

int kindRank(const VeylValue& value)
{
    switch (value.kind()) {
    case VeylValue::Kind::Null:
        return 0;
    case VeylValue::Kind::Bool:
        return 1;
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
        return 2;
    case VeylValue::Kind::Timestamp:
        return 3;
    case VeylValue::Kind::Text:
        return 4;
    case VeylValue::Kind::Bytes:
        return 5;
    case VeylValue::Kind::Reference:
        return 6;
    case VeylValue::Kind::GeoPoint:
        return 7;
    case VeylValue::Kind::List:
        return 8;
    case VeylValue::Kind::Map:
        return 9;
    case VeylValue::Kind::ServerTime:
    case VeylValue::Kind::Delete:
        return 10;
    }
    return 10;
}

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // UTF-16 puts U+E000…U+FFFF after the surrogates that encode the
        // characters above U+FFFF; code point order needs the reverse.
        auto fix = [](char16_t c) -> char16_t {
            if (c < 0xD800)
                return c;
            return c < 0xE000 ? char16_t(c + 0x2000) : char16_t(c - 0x800);
        };
        return fix(x) < fix(y) ? -1 : 1;
    }
    return cmp(a.size(), b.size());
}

int compare(const VeylValue& a, const VeylValue& b)
{
    const int ra = kindRank(a);
    const int rb = kindRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (a.kind()) {
    case VeylValue::Kind::Null:
    case VeylValue::Kind::ServerTime:
    case VeylValue::Kind::Delete:
        return 0;
    case VeylValue::Kind::Bool:
        return cmp(int(a.toBool()), int(b.toBool()));
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
        return compareNumbers(a, b);
    case VeylValue::Kind::Timestamp:
        return cmp(a.toTimestamp()->microsecondsSinceEpoch(), b.toTimestamp()->microsecondsSinceEpoch());
    case VeylValue::Kind::Text:
        return compareText(a.toText(), b.toText());
    case VeylValue::Kind::Bytes: {
        const QByteArray x = a.toBytes();
        const QByteArray y = b.toBytes();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case VeylValue::Kind::Reference:
        return compareText(a.toReference().path, b.toReference().path);
    case VeylValue::Kind::GeoPoint: {
        if (int c = compareDoubles(a.toGeoPoint().latitude, b.toGeoPoint().latitude))
            return c;
        return compareDoubles(a.toGeoPoint().longitude, b.toGeoPoint().longitude);
    }
    case VeylValue::Kind::List: {
        const VeylList& x = a.toList();
        const VeylList& y = b.toList();
        const size_t n = std::min(x.size(), y.size());
        for (size_t i = 0; i < n; ++i)
            if (int c = compare(x[i], y[i]))
                return c;
        return cmp(x.size(), y.size());
    }
    case VeylValue::Kind::Map:
        return compareMaps(a.toMap(), b.toMap());
    }
    return 0;
}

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

const VeylValue* lookup(const VeylMap& map, const QStringList& segments)
{
    const VeylMap* current = &map;
    const VeylValue* found = nullptr;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        found = current->find(segments[i]);
        if (!found)
            return nullptr;
        if (i + 1 < segments.size()) {
            if (!found->isMap())
                return nullptr;
            current = &found->toMap();
        }
    }
    return found;
}

} // namespace veyl::docdb::value_order
