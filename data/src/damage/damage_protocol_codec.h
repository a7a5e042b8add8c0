#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "damage/damage_protocol.h"

namespace veyl {

// The stored form of a damage protocol in the tenant's "damage_protocols",
// with the German camel-case keys of the older protocol form ("protokollNr",
// "schaeden", "musterVorgefunden", …); the legacy form uses this map as its
// own report map. Unreadable only without a usable "protokollNr". Texts
// that are absent are written as the empty text ("datumVorgefundeneBezettelung"
// as null), load state and workshop timing are left out when absent.
class DamageProtocolCodec final : public VeylCodec<damage::DamageProtocol> {
public:
    damage::DamageProtocol read(const VeylDocument& document) const override;
    VeylMap write(const damage::DamageProtocol& protocol) const override;
    // The protocol's id when set (the repository takes it from the protocol).
    std::optional<QString> idOf(const damage::DamageProtocol& protocol) const override;
};

const DamageProtocolCodec& damageProtocolCodec();

// The tenant's damage protocols. Recording stamps "createdAt" and "userId"
// once and never replaces them; deleting takes admin, dispatcher or owner.
class DamageProtocolRepository final : public VeylRepository<damage::DamageProtocol> {
public:
    // onUnreadable is required: the screens log or collect what they skip.
    DamageProtocolRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                             UnreadableDocument onUnreadable);

    // Merges the protocol under its trimmed id and gives that id.
    // ArgumentError "Ein Protokoll braucht eine Kennung" (named "id") for a
    // blank id; VeylWriteDenied foreignDocument for another tenant's document
    // under that id. When the existing document cannot be read (offline), the
    // protocol is written without the two stamps.
    [[nodiscard]] QCoro::Task<QString> record(damage::DamageProtocol protocol);

    // All readable protocols, the latest recording first (by the time at the
    // end of the id; protocols without one last); at most `limit` when given.
    [[nodiscard]] QCoro::Task<QList<damage::DamageProtocol>> newestFirst(std::optional<int> limit = {});

    // Whether the signed-in user may delete protocols (admin, dispatcher, owner).
    bool mayDelete() const;
    // VeylWriteDenied missingRole for a user who may not delete, before
    // anything is read; otherwise false for a missing or foreign document.
    [[nodiscard]] QCoro::Task<bool> remove(QString id) override;

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_onUnreadable;
};

} // namespace veyl
