#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <functional>
#include <optional>

namespace veyl::day_document {

// "Now" of the readers and converters that stamp a time of their own.
using Clock = std::function<DateTime()>;

// A stored value of another kind than its key holds: the whole record is
// unreadable. Names the key (with the path of the enclosing lists and maps).
class FieldTypeError : public VeylError {
public:
    FieldTypeError(QString key, QString expected, const VeylValue& found);
    const QString& key() const noexcept { return m_key; }

private:
    QString m_key;
};

// A stored text of the right kind that a strict reader cannot read.
class FieldFormatError : public VeylError {
public:
    FieldFormatError(QString key, QString text);
    const QString& key() const noexcept { return m_key; }

private:
    QString m_key;
};

// Reads the keys of one stored map with the type checks of the roster
// records: absent and null take the default, a value of another kind fails
// with FieldTypeError. Date-time texts are read leniently (unreadable → none).
class StoredReader {
public:
    explicit StoredReader(const VeylMap& map, QString path = {}) : m_map(map), m_path(std::move(path)) {}

    const VeylMap& map() const { return m_map; }
    // Absent or null.
    bool isNull(const QString& key) const { return m_map.value(key).isNull(); }
    QString keyPath(const QString& key) const;

    QString text(const QString& key, const QString& fallback = {}) const;
    std::optional<QString> optionalText(const QString& key) const;
    bool flag(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<DateTime> dateTime(const QString& key) const;
    // Null gives none; another kind than a list fails.
    const VeylList* list(const QString& key) const;
    // Null gives none; another kind than a map fails.
    const VeylMap* map(const QString& key) const;
    // Each element of a list that must hold maps; fails on another element.
    template <typename T, typename Read>
    std::vector<T> listOfMaps(const QString& key, Read read) const
    {
        std::vector<T> result;
        if (const VeylList* values = list(key))
            result = mapsOf<T>(*values, key, read);
        return result;
    }
    template <typename T, typename Read>
    std::vector<T> mapsOf(const VeylList& values, const QString& key, Read read) const
    {
        std::vector<T> result;
        result.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const QString path = elementPath(key, i);
            if (!values[i].isMap())
                throw FieldTypeError(path, QStringLiteral("Map"), values[i]);
            result.push_back(read(values[i].toMap(), path));
        }
        return result;
    }
    QString elementPath(const QString& key, size_t index) const;

private:
    const VeylMap& m_map;
    QString m_path;
};

// Date-time text of the roster records: ISO 8601 with milliseconds, six
// fraction digits when microseconds are set, "Z" for UTC; none → null.
VeylValue isoValue(const std::optional<DateTime>& value);
// Lenient reading of a text: none when it is no ISO 8601 date or date-time.
std::optional<DateTime> isoDateTime(const QString& text);
// A pause-time list: anything but a list gives the empty list; elements must
// be text or null; unreadable ones are dropped; the rest sorted ascending.
std::vector<DateTime> readPauseTimes(const VeylValue& value, const QString& path);
VeylList isoList(const std::vector<DateTime>& values);
// None → null.
inline VeylValue textValue(const std::optional<QString>& v) { return v ? VeylValue(*v) : VeylValue(); }
inline VeylValue numberValue(const std::optional<double>& v) { return v ? VeylValue(*v) : VeylValue(); }
// The stored maps of a list of records, in order.
template <typename T>
VeylList mapList(const std::vector<T>& values)
{
    VeylList list;
    list.reserve(values.size());
    for (const T& v : values)
        list.emplace_back(v.toJson());
    return list;
}
template <typename T>
VeylValue mapValue(const std::optional<T>& v)
{
    return v ? VeylValue(v->toJson()) : VeylValue();
}

// The same clock time on the next calendar day (not plus 24 hours), in the
// value's own basis.
DateTime amFolgetag(const DateTime& value);

} // namespace veyl::day_document
