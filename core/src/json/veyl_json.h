#pragma once

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QString>

namespace veyl {

// Text that is no JSON, or JSON of another shape than the reader asked for.
class VeylJsonError : public VeylError {
public:
    using VeylError::VeylError;
};

// JSON text and document values, the one place that turns one into the
// other. Objects keep the order of their keys both ways.
//
// Reading: null, true/false, strings (UTF-8), arrays and objects become the
// matching values; a whole number that fits 64 bits signed is an int, any
// other number a double; a key that comes twice keeps its first place and
// its last value. Text that is no JSON (also empty text, a trailing rest, or
// nesting deeper than kMaxDepth) is refused with VeylJsonError.
//
// Writing: compact text without blanks, non-ASCII characters as they are,
// doubles in their shortest form that reads back exactly ("1.0", "1e+21").
// Bytes, timestamps, geo points, references, the markers and numbers that are
// not finite have no JSON form.
namespace VeylJson {

// Arrays and objects inside each other deeper than this are refused: the
// values are built and later walked recursively.
inline constexpr int kMaxDepth = 512;

// What the writer does with a value that has no JSON form.
enum class Unwritable {
    // ArgumentError naming the value.
    refuse,
    // Written as null.
    asNull,
};

VeylValue parse(const QByteArray& utf8);
VeylValue parse(const QString& text);
// A JSON object; other JSON is refused too.
VeylMap parseObject(const QByteArray& utf8);
VeylMap parseObject(const QString& text);

QByteArray toUtf8(const VeylValue& value, Unwritable unwritable = Unwritable::refuse);
QByteArray toUtf8(const VeylMap& object, Unwritable unwritable = Unwritable::refuse);
// The same with a line per value, indented by two spaces per level (",\n"
// between items, ": " after keys), without a final line break; for files a
// person reads (the personal-data export).
QByteArray toIndentedUtf8(const VeylValue& value, Unwritable unwritable = Unwritable::refuse);
QString toText(const VeylValue& value, Unwritable unwritable = Unwritable::refuse);
QString toText(const VeylMap& object, Unwritable unwritable = Unwritable::refuse);

// The first part of the value without a JSON form, depth first in the order
// of lists and map keys (the value itself when it has none); null when the
// whole value can be written.
const VeylValue* firstUnwritable(const VeylValue& value);

} // namespace VeylJson

} // namespace veyl
