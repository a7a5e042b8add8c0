#pragma once

#include <QtGlobal>

class QString;
class QStringView;

namespace veyl {

class VeylMap;

// What a stored document may be. The limits are those of the cloud document
// database the system was designed for, so data that fits here fits there:
// both stores refuse anything beyond them before they write, and the
// embedded database checks every document it is about to store.
namespace storable {

// Bytes of one document as the embedded database encodes it with every
// field name written out (its dictionary of names only makes it smaller).
inline constexpr qint64 kMaxBytes = 1024 * 1024;
// Values below the document's top: each field of a map at any depth and each
// element of a list counts once, as each is an entry of the indexes.
inline constexpr qint64 kMaxFields = 20000;
// A top-level field is at depth 1; a value inside a map or list lies one
// deeper than the map or list.
inline constexpr int kMaxDepth = 20;

// Whether the text holds half of a UTF-16 surrogate pair on its own. Such a
// text has no UTF-8 form: encoded, it would become "?" and meet another
// text that really is "?".
bool hasUnpairedSurrogate(QStringView text);

// The size the limit of kMaxBytes applies to. Markers count as what they
// become (a server time as a timestamp of now); a deletion marker and its
// key count nothing but their share of the map's count, as they leave
// nothing behind. A text without a UTF-8 form has no size: ArgumentError as
// in check.
qint64 encodedSize(const VeylMap& document);

// Refuses a document that may not be stored with an ArgumentError naming the
// field where it fails: nesting deeper than kMaxDepth ("Dokument zu tief
// verschachtelt"), more than kMaxFields values ("Dokument hat zu viele
// Felder"), more than kMaxBytes ("Dokument ist zu groß"), a field name,
// text or reference with an unpaired surrogate ("Text ist kein gültiges
// Unicode"). Walks without recursion and stops at the first failure, so a
// value nested thousands deep is refused before anything copies it.
void check(const VeylMap& document);

// Refuses a collection path or document id with an unpaired surrogate with
// the database's ArgumentError "Kein Dokumentpfadstück" (named
// "documentPath"); the other path rules are the database's.
void checkPath(const QString& path);

} // namespace storable
} // namespace veyl
