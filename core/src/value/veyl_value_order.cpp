#include "value/veyl_value_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veyl::value_order {

namespace {

template <typename T>
int cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN first and equal to itself; -0.0 and 0.0 are one value.
int compareDoubles(double a, double b)
{
    const bool an = std::isnan(a);
    const bool bn = std::isnan(b);
    if (an || bn)
        return an && bn ? 0 : (an ? -1 : 1);
    return cmp(a, b);
}

// Exact, also for whole numbers beyond the doubles' integer range.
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

bool inRange(const VeylValue& field, Comparison op, const VeylValue& bound)
{
    if (kindRank(field) != kindRank(bound) || isNaN(field) || isNaN(bound))
        return false;
    const int c = compare(field, bound);
    switch (op) {
    case Comparison::Less:
        return c < 0;
    case Comparison::LessOrEqual:
        return c <= 0;
    case Comparison::Greater:
        return c > 0;
    default:
        return c >= 0;
    }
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
    // Equality filters mostly meet equal texts.
    if (a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0))
        return 0;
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

bool isNaN(const VeylValue& value)
{
    return value.isDouble() && std::isnan(value.toDouble());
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

bool matches(const VeylValue* field, Comparison op, const VeylValue& operand)
{
    if (!field)
        return false;
    switch (op) {
    case Comparison::Equal:
        return equal(*field, operand);
    case Comparison::NotEqual:
        return !field->isNull() && !equal(*field, operand);
    case Comparison::Less:
    case Comparison::LessOrEqual:
    case Comparison::Greater:
    case Comparison::GreaterOrEqual:
        return inRange(*field, op, operand);
    case Comparison::In: {
        if (!operand.isList())
            return equal(*field, operand);
        const VeylList& candidates = operand.toList();
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](const VeylValue& candidate) { return equal(*field, candidate); });
    }
    case Comparison::ArrayContains: {
        if (!field->isList())
            return false;
        const VeylList& items = field->toList();
        return std::any_of(items.begin(), items.end(), [&](const VeylValue& item) { return equal(item, operand); });
    }
    }
    return false;
}

std::vector<qsizetype> sortedPositions(const std::vector<SortItem>& items, const std::vector<SortField>& orders)
{
    const size_t width = orders.size();
    std::vector<qsizetype> positions;
    positions.reserve(items.size());
    // The ordered fields of every item, row by row.
    std::vector<const VeylValue*> keys(items.size() * width);
    for (size_t i = 0; i < items.size(); ++i) {
        bool complete = true;
        for (size_t k = 0; k < width && complete; ++k) {
            const VeylValue* value = lookup(*items[i].fields, orders[k].segments);
            keys[i * width + k] = value;
            complete = value != nullptr;
        }
        if (complete)
            positions.push_back(qsizetype(i));
    }
    const bool idDescending = width > 0 && orders.back().descending;
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        for (size_t k = 0; k < width; ++k) {
            const int c = compare(*keys[size_t(a) * width + k], *keys[size_t(b) * width + k]);
            if (c)
                return orders[k].descending ? c > 0 : c < 0;
        }
        const int c = compareText(items[size_t(a)].id, items[size_t(b)].id);
        return idDescending ? c > 0 : c < 0;
    });
    return positions;
}

} // namespace veyl::value_order
