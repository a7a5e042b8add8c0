#pragma once

#include "document/veyl_field_error.h"

#include "rail/wagon_number.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

namespace veyl {

// The name of a reader's result type as a failure text names it
// ("nicht als int lesbar").
template <typename T>
QString veylTypeName();
template <> inline QString veylTypeName<QString>() { return QStringLiteral("String"); }
template <> inline QString veylTypeName<qint64>() { return QStringLiteral("int"); }
template <> inline QString veylTypeName<double>() { return QStringLiteral("double"); }
template <> inline QString veylTypeName<bool>() { return QStringLiteral("bool"); }
template <> inline QString veylTypeName<DateTime>() { return QStringLiteral("DateTime"); }
template <> inline QString veylTypeName<VeylMap>() { return QStringLiteral("Map<String, dynamic>"); }
template <> inline QString veylTypeName<VeylList>() { return QStringLiteral("List<dynamic>"); }
template <> inline QString veylTypeName<rail::WagonNumber>() { return QStringLiteral("WagonNumber"); }

// One document as a store hands it out: the collection path it was read
// from, its id and its fields. The readers are lenient about the many forms
// older data used for the same value (numbers as text with a decimal comma,
// yes/no as "ja"/"nein", dates as German text or milliseconds): they answer
// none for what they cannot read and never fail, except require. Beside them
// the strict readers (requireText, requireInt, …) take a field only when it
// is stored as exactly that kind.
class VeylDocument {
public:
    VeylDocument(QString path, QString id, VeylMap data)
        : m_path(std::move(path)), m_id(std::move(id)), m_data(std::move(data))
    {
    }

    const QString& path() const { return m_path; }
    const QString& id() const { return m_id; }
    const VeylMap& data() const { return m_data; }

    // "VeylDocument(path/id, 3 Felder)".
    QString debugText() const;

    // Whether the key exists, also with a null value.
    bool has(const QString& key) const { return m_data.contains(key); }
    // The text form, trimmed; none for null and for an empty result.
    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    // A date-time as it is; a whole number as milliseconds since the epoch
    // (local time); else the trimmed text as ISO 8601, then as a German date.
    // None for milliseconds outside the representable range.
    std::optional<DateTime> timestamp(const QString& key) const;
    // Empty unless a list; items that are not null, as trimmed text, without
    // the ones that become empty.
    QStringList stringList(const QString& key) const;
    std::optional<VeylMap> map(const QString& key) const;
    // Empty unless a list; the items that are maps.
    QList<VeylMap> maps(const QString& key) const;
    // The string of the key as a UIC wagon number with a valid check digit.
    std::optional<rail::WagonNumber> wagonNumber(const QString& key) const;

    // The reader's result, or VeylFieldError: "fehlt im Dokument" when the key
    // is absent, "nicht als <type> lesbar" when it is present.
    template <typename T>
    T require(const QString& key, std::optional<T> (VeylDocument::*reader)(const QString&) const) const
    {
        if (std::optional<T> value = (this->*reader)(key))
            return std::move(*value);
        throwFieldError(key, veylTypeName<T>());
    }
    QString requireString(const QString& key) const { return require(key, &VeylDocument::string); }

    // Strict readers: the field when it is stored as exactly that kind, or
    // VeylFieldError: "fehlt im Dokument" when the key is absent, "nicht als
    // <type> lesbar" when it holds null or another kind. Nothing is converted
    // or trimmed; a number reads as int only when stored as a whole number.
    QString requireText(const QString& key) const;
    qint64 requireInt(const QString& key) const;
    // A whole or a floating-point number.
    double requireNumber(const QString& key) const;
    bool requireBool(const QString& key) const;
    DateTime requireTimestamp(const QString& key) const;
    const VeylMap& requireMap(const QString& key) const;
    const VeylList& requireList(const QString& key) const;

    // The first non-null result of the reader over the keys in their order,
    // for a field stored under an older name too ("zugnummer", "zugNr").
    template <typename T>
    std::optional<T> firstOf(const QStringList& keys, std::optional<T> (VeylDocument::*reader)(const QString&) const) const
    {
        for (const QString& key : keys)
            if (std::optional<T> value = (this->*reader)(key))
                return value;
        return std::nullopt;
    }

    // The value's text form trimmed, none when that is empty or the value is
    // null: how scopes and readers read a field as text.
    static std::optional<QString> stringOf(const VeylValue& value);
    // "dd.MM.yyyy" from the date-time's own calendar fields.
    static QString germanDate(const DateTime& value);
    // "d.M.yyyy" with one or two digits for day and month, in local time;
    // none for anything else and for dates that do not exist (31.02.2026).
    static std::optional<DateTime> parseGermanDate(QStringView text);

private:
    [[noreturn]] void throwFieldError(const QString& key, const QString& typeName) const;
    // The value under the key when it has the kind, else the field error.
    const VeylValue& requireKind(const QString& key, VeylValue::Kind kind, const QString& typeName) const;
    const VeylValue& valueOf(const QString& key) const { return m_data.value(key); }

    QString m_path;
    QString m_id;
    VeylMap m_data;
};

} // namespace veyl
