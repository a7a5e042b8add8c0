#pragma once

#include "document/veyl_codec.h"
#include "document/veyl_document.h"

#include "collection/veyl_collection.h"
#include "identity/identity.h"
#include "value/veyl_value.h"

#include <optional>

namespace veyl {

// The codec of a billing record type. Billing records carry rules of their
// own beyond the collection's write rule (archive paths, the billing guard,
// who changed a record last), so a checked transaction asks the codec itself
// to validate every change and to produce the map it stores for the session
// instead of taking the plain write.
template <typename T>
class VeylBillingCodec : public VeylCodec<T> {
public:
    // The collection the codec belongs to; a transaction refuses a reference
    // of another collection (compared by name and scope).
    virtual const VeylCollection& collection() const = 0;

    // Raises a StateError with a German message when the change from the
    // stored document (none for a new record) to the record is not allowed
    // for the session; returns normally otherwise.
    virtual void validate(const std::optional<VeylDocument>& stored, const T& record,
                          const VeylSession& session) const = 0;

    // The map to store: the codec's write plus "updatedBy" (the session's
    // user) and the collection's own bookkeeping fields.
    virtual VeylMap writeForSession(const T& record, const VeylSession& session,
                                    const std::optional<VeylDocument>& stored) const = 0;
};

} // namespace veyl
