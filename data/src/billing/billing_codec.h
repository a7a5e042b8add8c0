#pragma once

#include "billing/billing_fields.h"

#include "document/veyl_billing_codec.h"

namespace veyl {

// The stored map of a billing write for the session: the record's fields
// plus "updatedBy" (the session's user), "tenantId" on customers, the
// server time as "updatedAt" on counters, and the server time as
// "signedDate" when a contract is signed for the first time (the record
// carries a date, the stored contract none).
VeylMap billingWriteForSession(const VeylCollection& collection, VeylMap fields, const VeylSession& session,
                               const std::optional<VeylDocument>& stored);

// The check of a billing write: a changed "pdfPath" of documents, reminders
// and contracts lies in the tenant's archive folder of that collection
// (StateError "Originalpfad liegt nicht im Mandantenarchiv."), a contract's
// signed scan in the contracts folder ("Unterschriebener Scan liegt nicht im
// Mandantenarchiv."); then the bookkeeping rules (BillingGuard).
void billingValidateWrite(const VeylCollection& collection, const std::optional<VeylDocument>& stored,
                          const VeylMap& write, const VeylSession& session);

// The codec of one billing entity type: besides reading and writing it knows
// the entity's bookkeeping marks, and it checks every change before a
// transaction stores it.
template <typename T>
class BillingEntityCodec : public VeylBillingCodec<T> {
public:
    virtual BillingMetadata metadataOf(const T& entity) const = 0;
    virtual T withMetadata(const T& entity, const BillingMetadata& metadata) const = 0;

    void validate(const std::optional<VeylDocument>& stored, const T& record,
                  const VeylSession& session) const final
    {
        billingValidateWrite(this->collection(), stored, writeForSession(record, session, stored), session);
    }

    VeylMap writeForSession(const T& record, const VeylSession& session,
                            const std::optional<VeylDocument>& stored) const final
    {
        return billingWriteForSession(this->collection(), this->write(record), session, stored);
    }
};

} // namespace veyl
