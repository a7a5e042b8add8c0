#include "veyl_value.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace veyl {

namespace {
const VeylValue kNull;
const VeylList kEmptyList;
const VeylMap kEmptyMap;
} // namespace

VeylMap::VeylMap(std::initializer_list<Entry> entries)
{
    for (const auto& e : entries)
        insert(e.first, e.second);
}

bool VeylMap::contains(QStringView key) const
{
    return find(key) != nullptr;
}

const VeylValue& VeylMap::value(QStringView key) const
{
    const VeylValue* v = find(key);
    return v ? *v : kNull;
}

const VeylValue* VeylMap::find(QStringView key) const
{
    for (const auto& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

VeylValue* VeylMap::find(QStringView key)
{
    for (auto& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

void VeylMap::insert(const QString& key, VeylValue value)
{
    if (VeylValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(key, std::move(value));
}

bool VeylMap::remove(QStringView key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

QStringList VeylMap::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const auto& e : m_entries)
        out.append(e.first);
    return out;
}

bool VeylMap::operator==(const VeylMap& other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (const auto& e : m_entries) {
        const VeylValue* v = other.find(e.first);
        if (!v || !(*v == e.second))
            return false;
    }
    return true;
}

bool VeylValue::toBool(bool fallback) const
{
    if (const bool* b = std::get_if<bool>(&m_data))
        return *b;
    return fallback;
}

qint64 VeylValue::toInt(qint64 fallback) const
{
    if (const qint64* i = std::get_if<qint64>(&m_data))
        return *i;
    return fallback;
}

double VeylValue::toDouble(double fallback) const
{
    if (const qint64* i = std::get_if<qint64>(&m_data))
        return double(*i);
    if (const double* d = std::get_if<double>(&m_data))
        return *d;
    return fallback;
}

QString VeylValue::toText(const QString& fallback) const
{
    if (const QString* s = std::get_if<QString>(&m_data))
        return *s;
    return fallback;
}

QByteArray VeylValue::toBytes() const
{
    if (const QByteArray* b = std::get_if<QByteArray>(&m_data))
        return *b;
    return {};
}

std::optional<DateTime> VeylValue::toTimestamp() const
{
    if (const DateTime* t = std::get_if<DateTime>(&m_data))
        return *t;
    return std::nullopt;
}

VeylGeoPoint VeylValue::toGeoPoint() const
{
    if (const VeylGeoPoint* g = std::get_if<VeylGeoPoint>(&m_data))
        return *g;
    return {};
}

VeylReference VeylValue::toReference() const
{
    if (const VeylReference* r = std::get_if<VeylReference>(&m_data))
        return *r;
    return {};
}

const VeylList& VeylValue::toList() const
{
    if (const VeylList* l = std::get_if<VeylList>(&m_data))
        return *l;
    return kEmptyList;
}

const VeylMap& VeylValue::toMap() const
{
    if (const VeylMap* m = std::get_if<VeylMap>(&m_data))
        return *m;
    return kEmptyMap;
}

QString doubleTextForm(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == std::floor(value) && std::fabs(value) < 1e21) {
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    }
    if (std::fabs(value) >= 1e21) {
        QString s = QString::number(value, 'g', 17);
        // Shortest round trip first.
        for (int p = 1; p <= 17; ++p) {
            const QString c = QString::number(value, 'e', p - 1);
            if (c.toDouble() == value) {
                s = c;
                break;
            }
        }
        s.replace(QStringLiteral("e+0"), QStringLiteral("e+"));
        return s;
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> VeylValue::textForm() const
{
    switch (kind()) {
    case Kind::Null:
        return std::nullopt;
    case Kind::Bool:
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Int:
        return QString::number(toInt());
    case Kind::Double:
        return doubleTextForm(std::get<double>(m_data));
    case Kind::Text:
        return toText();
    case Kind::Bytes:
        return QString::fromLatin1(toBytes().toBase64());
    case Kind::Timestamp:
        return toTimestamp()->toUtc().toIso8601String();
    case Kind::GeoPoint:
        return QStringLiteral("GeoPoint(%1, %2)")
            .arg(doubleTextForm(toGeoPoint().latitude), doubleTextForm(toGeoPoint().longitude));
    case Kind::Reference:
        return toReference().path;
    case Kind::List: {
        QStringList parts;
        for (const auto& v : toList())
            parts.append(v.textForm().value_or(QStringLiteral("null")));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case Kind::Map: {
        QStringList parts;
        for (const auto& e : toMap())
            parts.append(e.first + QStringLiteral(": ") + e.second.textForm().value_or(QStringLiteral("null")));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    case Kind::ServerTime:
        return QStringLiteral("VeylServerTime");
    case Kind::Delete:
        return QStringLiteral("VeylDelete");
    }
    return std::nullopt;
}

bool VeylValue::operator==(const VeylValue& other) const
{
    if (isNumber() && other.isNumber()) {
        if (isInt() && other.isInt())
            return toInt() == other.toInt();
        return toDouble() == other.toDouble();
    }
    return m_data == other.m_data;
}

} // namespace veyl
