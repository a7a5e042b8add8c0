#pragma once

#include "value/veyl_value.h"

#include <QByteArray>

#include <optional>

#include <stdexcept>

namespace veyl::docdb {

// The stored form of a document: a format byte, then the map in a compact
// tagged encoding that keeps every kind apart (int vs double, timestamps in
// microseconds, geo points, references, bytes, nested lists and maps) and
// the order of map keys. A key is either a number from the database's key
// dictionary or its own text. Markers never reach this level; the database
// resolves them before encoding, and refuses texts without a UTF-8 form
// (storable::check), which the encoding would turn into "?".
namespace value_codec {

// Raised for bytes that are not a document this codec wrote.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a value that cannot be stored (a marker, nesting too deep).
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deeper nesting is refused on writing and treated as damage on reading, so
// a damaged blob can never exhaust the stack. The database itself writes no
// deeper than storable::kMaxDepth (20); the codec's bound lies above it so
// that documents stored before that limit still read.
inline constexpr int kMaxDepth = 100;

// Numbers for map keys, so documents do not repeat their field names. The
// database keeps the numbers; a key without a number is stored as text.
class KeyDictionary {
public:
    // The key's number, or none to store the key itself.
    virtual std::optional<quint64> numberFor(const QString& key) = 0;
    // The key of a number; null for a number nobody gave out (damage).
    virtual const QString* keyFor(quint64 number) = 0;

protected:
    ~KeyDictionary() = default;
};

// Without a dictionary every key is stored as text.
QByteArray encode(const VeylMap& document, KeyDictionary* keys = nullptr);
VeylMap decode(const char* data, qsizetype size, KeyDictionary* keys = nullptr);
inline VeylMap decode(const QByteArray& bytes, KeyDictionary* keys = nullptr)
{
    return decode(bytes.constData(), bytes.size(), keys);
}

} // namespace value_codec
} // namespace veyl::docdb
