#pragma once

#include "day_document/legacy_store_values.h"
#include "payroll_terms.h"

#include <QStringList>

#include <optional>

// The reading rules of the personnel records, one per kind of stored value.
// Each kind reads a value (absent and null are the same), failing with
// FieldTypeError where a present value has the wrong kind, and writes it back.
namespace veyl::personnel_file::kinds {

using day_document::FieldTypeError;

struct Text {
    using Type = QString;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value) { map.insert(key, value); }
};
// Any present value in its text form (a stored 1 is "1").
struct TextForm {
    using Type = QString;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value) { map.insert(key, value); }
};
struct OptionalText {
    using Type = std::optional<QString>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// A text out of a fixed list of names; another text gives none.
struct FixedList {
    using Type = std::optional<QString>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value) { OptionalText::write(map, key, value); }
};
struct Flag {
    using Type = bool;
    static Type read(const VeylValue& v, const QString& key, Type fallback);
    static void write(VeylMap& map, const QString& key, Type value) { map.insert(key, value); }
};
struct OptionalFlag {
    using Type = std::optional<bool>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
struct Number {
    using Type = double;
    static Type read(const VeylValue& v, const QString& key, Type fallback);
    static void write(VeylMap& map, const QString& key, Type value) { map.insert(key, value); }
};
struct OptionalNumber {
    using Type = std::optional<double>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// A number cut toward zero (22.7 → 22).
struct Truncated {
    using Type = int;
    static Type read(const VeylValue& v, const QString& key, Type fallback);
    static void write(VeylMap& map, const QString& key, Type value) { map.insert(key, value); }
};
struct OptionalTruncated {
    using Type = std::optional<int>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// A number rounded to the nearest whole number, halves away from zero.
struct Rounded {
    using Type = std::optional<qint64>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// Only a stored whole number; 30.0 fails.
struct StrictWhole {
    using Type = int;
    static Type read(const VeylValue& v, const QString& key, Type fallback);
    static void write(VeylMap& map, const QString& key, Type value) { map.insert(key, value); }
};
struct StrictOptionalWhole {
    using Type = std::optional<int>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value) { OptionalTruncated::write(map, key, value); }
};
// A whole number as stored, else the text form read as a whole number, else 0.
struct TolerantWhole {
    using Type = int;
    static Type read(const VeylValue& v, const QString& key, Type fallback);
    static void write(VeylMap& map, const QString& key, Type value) { map.insert(key, value); }
};
struct Basis {
    using Type = std::optional<WorkTrainRateBasis>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// SafeDateParser.parse: unreadable gives 2000-01-01 00:00 local time.
struct Date {
    using Type = DateTime;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// SafeDateParser.parseNullable; written as a timestamp or null.
struct OptionalDate {
    using Type = std::optional<DateTime>;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// As OptionalDate, but none leaves the key out.
struct OptionalDateOmitted : OptionalDate {
    static void write(VeylMap& map, const QString& key, const Type& value);
};
struct TextList {
    using Type = QStringList;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value);
};
// A map of text keys to flags, kept in stored order.
struct Checklist {
    using Type = VeylMap;
    static Type read(const VeylValue& v, const QString& key, const Type& fallback);
    static void write(VeylMap& map, const QString& key, const Type& value) { map.insert(key, value); }
};

// The reading rules applied to the keys of one stored map.
struct Fields {
    const VeylMap& map;

    static QString name(const char* key) { return QString::fromLatin1(key); }
    const VeylValue& at(const char* key) const { return map.value(name(key)); }
    QString text(const char* key) const { return Text::read(at(key), name(key), {}); }
    QString textForm(const char* key, const QString& fallback = {}) const { return TextForm::read(at(key), name(key), fallback); }
    std::optional<QString> optionalText(const char* key) const { return OptionalText::read(at(key), name(key), {}); }
    std::optional<QString> fixedList(const char* key) const { return FixedList::read(at(key), name(key), {}); }
    std::optional<double> number(const char* key) const { return OptionalNumber::read(at(key), name(key), {}); }
    std::optional<int> whole(const char* key) const { return OptionalTruncated::read(at(key), name(key), {}); }
    std::optional<bool> flag(const char* key) const { return OptionalFlag::read(at(key), name(key), {}); }
    std::optional<DateTime> date(const char* key) const { return OptionalDate::read(at(key), name(key), {}); }
};

// A number rounded to a whole number with halves away from zero.
qint64 roundHalfAwayFromZero(double value);
// Euros as written in decimal ("12.345", "-0.005") rounded to whole cents,
// halves away from zero; the decimal digits decide, not the binary
// fraction, so 12.345 gives 1235. None for anything else or beyond
// 10^13 euros.
std::optional<qint64> centsOfDecimal(const QString& text);
// A finite number of euros by its shortest decimal form, as above.
std::optional<qint64> centsOf(double euros);
// A text in its text form, none for null (numbers as "1", "2.5").
QString textFormOf(const VeylValue& v);

} // namespace veyl::personnel_file::kinds
