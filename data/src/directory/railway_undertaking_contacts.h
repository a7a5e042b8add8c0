#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "directory/directory_entries.h"
#include "places/partner_evu_contact.h"

namespace veyl {

// The stored form of a contact at a railway undertaking ("evu_contacts_v2"):
// "name" required (trimmed, not empty), "vkm", "emails", "phoneNumbers"
// (older documents: "telefonnummern", entries as maps or plain texts),
// "mitarbeiter", "emailVerteiler" and "source" ("Cloud" when missing).
class RailwayUndertakingContactCodec final : public VeylCodec<directory::RailwayUndertakingContact> {
public:
    directory::RailwayUndertakingContact read(const VeylDocument& document) const override;
    // Exactly "name", "vkm", "emails", "phoneNumbers", "mitarbeiter",
    // "emailVerteiler", "source"; a list's "subject" only when not blank.
    VeylMap write(const directory::RailwayUndertakingContact& contact) const override;
    std::optional<QString> idOf(const directory::RailwayUndertakingContact& contact) const override;
};

const RailwayUndertakingContactCodec& railwayUndertakingContactCodec();

// The tenant's own railway-undertaking contacts. Admin, dispatcher and owner
// write them (the store refuses others with missingRole).
class VeylPartnerReads;

class RailwayUndertakingContactRepository final : public VeylRepository<directory::RailwayUndertakingContact> {
public:
    // partners reaches the partner tenants (ofPartners); may be absent for
    // callers that read only the own contacts.
    RailwayUndertakingContactRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                        UnreadableDocument onUnreadable = {}, VeylPartnerReads* partners = nullptr);

    // Every own contact, by the lower-case name in plain character order.
    [[nodiscard]] QCoro::Task<QList<directory::RailwayUndertakingContact>> sortedByName();

    // The contacts that mutual partners release to the reader (evuContacts
    // released, and the reader a dispatcher or the partner's audience of the
    // directory all), each with the partner's company name, else its name,
    // else its id; sorted by the lower-case contact name. A refused partner
    // is skipped; other failures end the reading. StateError without a way
    // to the partners.
    [[nodiscard]] QCoro::Task<QList<PartnerEvuContact>> ofPartners();

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_onUnreadable;
    VeylPartnerReads* m_partners;
};

} // namespace veyl
