#pragma once

#include "time/date_time.h"

#include <QByteArray>
#include <QStringList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace veyl {

class VeylValue;

// A point on the globe as stored in documents.
struct VeylGeoPoint {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const VeylGeoPoint&) const = default;
};

// A reference to another document, by its full path ("users/u1").
struct VeylReference {
    QString path;
    bool operator==(const VeylReference&) const = default;
};

// Written in place of a value: the store puts its own time there on commit.
struct VeylServerTime {
    bool operator==(const VeylServerTime&) const = default;
};

// Written in place of a value: the store removes the field on commit.
struct VeylDelete {
    bool operator==(const VeylDelete&) const = default;
};

using VeylList = std::vector<VeylValue>;

// A map of document fields that keeps the order in which keys were first set.
// Equality ignores the order, as two documents with the same fields are equal.
// Small maps are searched in order; from 17 keys on the map keeps
// an index of key hashes beside the entries, so reading a document of many
// fields stays linear (insert and find O(1) amortised). A removal rebuilds
// the index, as it moves the entries after it anyway.
class VeylMap {
public:
    using Entry = std::pair<QString, VeylValue>;

    VeylMap();
    VeylMap(std::initializer_list<Entry> entries);
    VeylMap(const VeylMap& other);
    VeylMap(VeylMap&& other) noexcept;
    VeylMap& operator=(const VeylMap& other);
    VeylMap& operator=(VeylMap&& other) noexcept;
    ~VeylMap();

    bool isEmpty() const;
    qsizetype size() const;
    bool contains(QStringView key) const;
    // The value under the key, or null when absent.
    const VeylValue& value(QStringView key) const;
    const VeylValue* find(QStringView key) const;
    VeylValue* find(QStringView key);
    // Sets the key; an existing key keeps its place.
    void insert(const QString& key, VeylValue value);
    // Room for this many keys, for readers that know the count up front.
    void reserve(qsizetype count);
    bool remove(QStringView key);
    QStringList keys() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    bool operator==(const VeylMap& other) const;

private:
    struct Index; // key hash → position; defined in the .cpp

    // The entry's position, -1 when absent.
    qsizetype position(QStringView key) const;
    void rebuildIndex(size_t capacity);

    std::vector<Entry> m_entries;
    std::unique_ptr<Index> m_index; // none while the map is small
};

// One stored value of a document field.
class VeylValue {
public:
    enum class Kind { Null, Bool, Int, Double, Text, Bytes, Timestamp, GeoPoint, Reference, List, Map, ServerTime, Delete };

    VeylValue() = default;
    VeylValue(std::nullptr_t) {}
    VeylValue(bool v) : m_data(v) {}
    VeylValue(int v) : m_data(qint64(v)) {}
    VeylValue(qint64 v) : m_data(v) {}
    VeylValue(double v) : m_data(v) {}
    VeylValue(const char* v) : m_data(QString::fromUtf8(v)) {}
    VeylValue(const char16_t* v) : m_data(QString::fromUtf16(v)) {}
    VeylValue(QString v) : m_data(std::move(v)) {}
    VeylValue(QByteArray v) : m_data(std::move(v)) {}
    VeylValue(DateTime v) : m_data(v) {}
    VeylValue(VeylGeoPoint v) : m_data(v) {}
    VeylValue(VeylReference v) : m_data(std::move(v)) {}
    VeylValue(VeylList v) : m_data(std::move(v)) {}
    VeylValue(VeylMap v) : m_data(std::move(v)) {}
    VeylValue(VeylServerTime v) : m_data(v) {}
    VeylValue(VeylDelete v) : m_data(v) {}

    Kind kind() const { return Kind(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isTimestamp() const { return kind() == Kind::Timestamp; }
    bool isGeoPoint() const { return kind() == Kind::GeoPoint; }
    bool isReference() const { return kind() == Kind::Reference; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isServerTime() const { return kind() == Kind::ServerTime; }
    bool isDelete() const { return kind() == Kind::Delete; }

    // Exactly true (a text "true" is not).
    bool isTrue() const { return isBool() && std::get<bool>(m_data); }

    // Typed reads: the value when it has that kind, else the fallback.
    bool toBool(bool fallback = false) const;
    qint64 toInt(qint64 fallback = 0) const;
    // Numbers of either kind.
    double toDouble(double fallback = 0) const;
    QString toText(const QString& fallback = {}) const;
    QByteArray toBytes() const;
    std::optional<DateTime> toTimestamp() const;
    VeylGeoPoint toGeoPoint() const;
    VeylReference toReference() const;
    const VeylList& toList() const;
    const VeylMap& toMap() const;
    VeylList* listPtr() { return std::get_if<VeylList>(&m_data); }
    VeylMap* mapPtr() { return std::get_if<VeylMap>(&m_data); }

    // The value's text form as a log or a loose reader would print it:
    // 42 → "42", 4.0 → "4.0", true → "true", lists "[a, b]", maps "{k: v}";
    // none for null.
    std::optional<QString> textForm() const;

    // Value equality; whole and floating-point numbers compare numerically.
    bool operator==(const VeylValue& other) const;

private:
    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, DateTime, VeylGeoPoint,
                 VeylReference, VeylList, VeylMap, VeylServerTime, VeylDelete>
        m_data;
};

// Text of a double as the stored-value text form prints it ("5.0", "2.5", "1e+21").
QString doubleTextForm(double value);

// Defined once VeylValue is complete: clang instantiates the entry pair for
// these bodies, which an incomplete VeylValue cannot satisfy.
inline bool VeylMap::isEmpty() const { return m_entries.empty(); }
inline qsizetype VeylMap::size() const { return qsizetype(m_entries.size()); }

} // namespace veyl
