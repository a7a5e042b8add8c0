#pragma once

#include "collection/veyl_collection.h"

#include "value/veyl_value.h"

#include <optional>

namespace veyl {

// The bookkeeping rules of the billing records: what may be written at all,
// what may still change once a record is issued, signed or booked, and how
// numbering counters move. Issued records are never edited, only corrected
// by new versions or counter-bookings; originals (the archived PDF with its
// SHA-256 digest, the signed scan of a contract) are recorded exactly once.
//
// Pure checks on field maps, no reads and no roles (the store and the
// repository's session check those). The store applies them on every write
// into a billing collection, whatever the path (VeylFieldRules), and the
// billing codecs apply them before a transaction stores their map.
namespace BillingGuard {

// Whether the collection is one of the billing collections of the
// bookkeeping (compared by name and scope).
bool governs(const VeylCollection& collection);

// Refuses the write with StateError and the German message of the first rule
// that fails. stored: the document as read in the same transaction, none for
// a new one. write: every field of the record as it is written; keys only in
// the stored document are unchanged.
void validate(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& write);

// The same for a write that merges the map into the stored document, as the
// store's writes do: what may be written is judged by the fields written
// (the tax rules), what may change by the document as the write would leave
// it (unwritten fields keep their stored value; VeylDelete makes a field
// null).
void validateMerge(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& map);

} // namespace BillingGuard

} // namespace veyl
