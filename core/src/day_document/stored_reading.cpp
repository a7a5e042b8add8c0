#include "stored_reading.h"

#include <algorithm>

namespace veyl::day_document {

namespace {

QString kindName(const VeylValue& value)
{
    switch (value.kind()) {
    case VeylValue::Kind::Null:
        return QStringLiteral("null");
    case VeylValue::Kind::Bool:
        return QStringLiteral("Wahrheitswert");
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
        return QStringLiteral("Zahl");
    case VeylValue::Kind::Text:
        return QStringLiteral("Text");
    case VeylValue::Kind::Bytes:
        return QStringLiteral("Bytes");
    case VeylValue::Kind::Timestamp:
        return QStringLiteral("Zeitstempel");
    case VeylValue::Kind::GeoPoint:
        return QStringLiteral("Geopunkt");
    case VeylValue::Kind::Reference:
        return QStringLiteral("Verweis");
    case VeylValue::Kind::List:
        return QStringLiteral("Liste");
    case VeylValue::Kind::Map:
        return QStringLiteral("Map");
    case VeylValue::Kind::ServerTime:
        return QStringLiteral("Serverzeit");
    case VeylValue::Kind::Delete:
        return QStringLiteral("Löschmarke");
    }
    return {};
}

} // namespace

FieldTypeError::FieldTypeError(QString key, QString expected, const VeylValue& found)
    : VeylError(QStringLiteral("Falscher Typ unter \"%1\": erwartet %2, gefunden %3.")
                    .arg(key, expected, kindName(found)))
    , m_key(std::move(key))
{
}

FieldFormatError::FieldFormatError(QString key, QString text)
    : VeylError(QStringLiteral("Unlesbares Datum unter \"%1\": \"%2\".").arg(key, text))
    , m_key(std::move(key))
{
}

QString StoredReader::keyPath(const QString& key) const
{
    return m_path.isEmpty() ? key : m_path + u'.' + key;
}

QString StoredReader::elementPath(const QString& key, size_t index) const
{
    return keyPath(key) + u'[' + QString::number(index) + u']';
}

QString StoredReader::text(const QString& key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

std::optional<QString> StoredReader::optionalText(const QString& key) const
{
    const VeylValue& v = m_map.value(key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isText())
        throw FieldTypeError(keyPath(key), QStringLiteral("Text"), v);
    return v.toText();
}

bool StoredReader::flag(const QString& key) const
{
    const VeylValue& v = m_map.value(key);
    if (v.isNull())
        return false;
    if (!v.isBool())
        throw FieldTypeError(keyPath(key), QStringLiteral("Wahrheitswert"), v);
    return v.isTrue();
}

std::optional<double> StoredReader::number(const QString& key) const
{
    const VeylValue& v = m_map.value(key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isNumber())
        throw FieldTypeError(keyPath(key), QStringLiteral("Zahl"), v);
    return v.toDouble();
}

std::optional<DateTime> StoredReader::dateTime(const QString& key) const
{
    const std::optional<QString> text = optionalText(key);
    return text ? isoDateTime(*text) : std::nullopt;
}

const VeylList* StoredReader::list(const QString& key) const
{
    const VeylValue& v = m_map.value(key);
    if (v.isNull())
        return nullptr;
    if (!v.isList())
        throw FieldTypeError(keyPath(key), QStringLiteral("Liste"), v);
    return &v.toList();
}

const VeylMap* StoredReader::map(const QString& key) const
{
    const VeylValue& v = m_map.value(key);
    if (v.isNull())
        return nullptr;
    if (!v.isMap())
        throw FieldTypeError(keyPath(key), QStringLiteral("Map"), v);
    return &v.toMap();
}

VeylValue isoValue(const std::optional<DateTime>& value)
{
    return value ? VeylValue(value->toIso8601String()) : VeylValue();
}

std::optional<DateTime> isoDateTime(const QString& text)
{
    return DateTime::tryParse(text);
}

std::vector<DateTime> readPauseTimes(const VeylValue& value, const QString& path)
{
    std::vector<DateTime> result;
    if (!value.isList())
        return result;
    const VeylList& list = value.toList();
    for (size_t i = 0; i < list.size(); ++i) {
        const VeylValue& element = list[i];
        if (element.isNull())
            continue;
        if (!element.isText())
            throw FieldTypeError(path + u'[' + QString::number(i) + u']', QStringLiteral("Text"), element);
        if (const auto time = isoDateTime(element.toText()))
            result.push_back(*time);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const DateTime& a, const DateTime& b) { return a.isBefore(b); });
    return result;
}

VeylList isoList(const std::vector<DateTime>& values)
{
    VeylList list;
    list.reserve(values.size());
    for (const DateTime& v : values)
        list.emplace_back(v.toIso8601String());
    return list;
}

DateTime amFolgetag(const DateTime& value)
{
    const int ms = value.millisecond();
    const int us = value.microsecond();
    if (value.isUtc())
        return DateTime::utc(value.year(), value.month(), value.day() + 1, value.hour(), value.minute(),
                             value.second(), ms, us);
    return DateTime::local(value.year(), value.month(), value.day() + 1, value.hour(), value.minute(),
                           value.second(), ms, us);
}

} // namespace veyl::day_document
