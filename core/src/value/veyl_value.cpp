#include "veyl_value.h"

#include <QHashFunctions>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace veyl {

namespace {
const VeylValue kNull;
const VeylList kEmptyList;
const VeylMap kEmptyMap;
} // namespace

// Up to this many keys a map is searched in order: cheaper than hashing, and
// most documents and nested maps are this small.
constexpr size_t kIndexFrom = 16;

// Open addressing with linear probing over the entries' positions: a slot
// of the table holds position + 1, 0 is empty. At most half the slots are
// taken, and their count is a power of two.
struct VeylMap::Index {
    std::vector<quint32> table;

    static size_t hashOf(QStringView key)
    {
        // The process's random seed: keys chosen to collide cannot be
        // prepared in advance to make a stored map slow again.
        static const size_t seed = QHashSeed::globalSeed();
        return qHash(key, seed);
    }
    size_t mask() const { return table.size() - 1; }
};

VeylMap::VeylMap() = default;

VeylMap::VeylMap(std::initializer_list<Entry> entries)
{
    reserve(qsizetype(entries.size()));
    for (const auto& e : entries)
        insert(e.first, e.second);
}

VeylMap::VeylMap(const VeylMap& other)
    : m_entries(other.m_entries), m_index(other.m_index ? std::make_unique<Index>(*other.m_index) : nullptr)
{
}

VeylMap::VeylMap(VeylMap&& other) noexcept = default;

VeylMap& VeylMap::operator=(const VeylMap& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        m_index = other.m_index ? std::make_unique<Index>(*other.m_index) : nullptr;
    }
    return *this;
}

VeylMap& VeylMap::operator=(VeylMap&& other) noexcept = default;

VeylMap::~VeylMap() = default;

void VeylMap::reserve(qsizetype count)
{
    m_entries.reserve(size_t(count));
    if (size_t(count) > kIndexFrom && (!m_index || m_index->table.size() < 2 * size_t(count)))
        rebuildIndex(size_t(count));
}

void VeylMap::rebuildIndex(size_t count)
{
    size_t capacity = 64;
    while (capacity < 2 * count)
        capacity *= 2;
    if (!m_index)
        m_index = std::make_unique<Index>();
    m_index->table.assign(capacity, 0);
    const size_t mask = m_index->mask();
    for (size_t at = 0; at < m_entries.size(); ++at) {
        size_t slot = Index::hashOf(m_entries[at].first) & mask;
        while (m_index->table[slot])
            slot = (slot + 1) & mask;
        m_index->table[slot] = quint32(at + 1);
    }
}

qsizetype VeylMap::position(QStringView key) const
{
    if (!m_index) {
        for (size_t at = 0; at < m_entries.size(); ++at)
            if (m_entries[at].first == key)
                return qsizetype(at);
        return -1;
    }
    const size_t mask = m_index->mask();
    for (size_t slot = Index::hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const quint32 taken = m_index->table[slot];
        if (!taken)
            return -1;
        if (m_entries[taken - 1].first == key)
            return qsizetype(taken - 1);
    }
}

bool VeylMap::contains(QStringView key) const
{
    return position(key) >= 0;
}

const VeylValue& VeylMap::value(QStringView key) const
{
    const VeylValue* v = find(key);
    return v ? *v : kNull;
}

const VeylValue* VeylMap::find(QStringView key) const
{
    const qsizetype at = position(key);
    return at < 0 ? nullptr : &m_entries[size_t(at)].second;
}

VeylValue* VeylMap::find(QStringView key)
{
    const qsizetype at = position(key);
    return at < 0 ? nullptr : &m_entries[size_t(at)].second;
}

void VeylMap::insert(const QString& key, VeylValue value)
{
    if (VeylValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(key, std::move(value));
    const size_t count = m_entries.size();
    if (!m_index) {
        if (count > kIndexFrom)
            rebuildIndex(count);
        return;
    }
    if (2 * count > m_index->table.size()) {
        rebuildIndex(count);
        return;
    }
    const size_t mask = m_index->mask();
    size_t slot = Index::hashOf(key) & mask;
    while (m_index->table[slot])
        slot = (slot + 1) & mask;
    m_index->table[slot] = quint32(count);
}

bool VeylMap::remove(QStringView key)
{
    const qsizetype at = position(key);
    if (at < 0)
        return false;
    m_entries.erase(m_entries.begin() + at);
    // The later entries moved up by one: the index is built anew, or
    // dropped once the map is small again.
    if (m_index) {
        if (m_entries.size() > kIndexFrom)
            rebuildIndex(m_entries.size());
        else
            m_index.reset();
    }
    return true;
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
