#pragma once

#include "repository/veyl_repository.h"

#include "damage/damage_protocol.h"

namespace veyl {

// The stored form of one entry of a user's history of technical wagon
// inspections ("evuName", "zugnummer", "ortBf", "zielbahnhof",
// "datumUntersuchung", "erstelltAm", "erstelltVon", "status", "data"). Never
// refuses a document: missing parts read as empty texts, absent dates, done
// and an empty form.
class WtuProtocolCodec final : public VeylCodec<damage::WtuProtocolEntry> {
public:
    damage::WtuProtocolEntry read(const VeylDocument& document) const override;
    // "erstelltAm" is the server time of every save; "userId" is added by
    // the repository.
    VeylMap write(const damage::WtuProtocolEntry& entry) const override;
    std::optional<QString> idOf(const damage::WtuProtocolEntry& entry) const override;
};

const WtuProtocolCodec& wtuProtocolCodec();

// A user's own history of inspection protocols, under the tenant and the
// user. It keeps the 50 latest saves: every save removes what lies after
// them, and every listing shows at most that many.
class WtuProtocolRepository final : public VeylRepository<damage::WtuProtocolEntry> {
public:
    static constexpr int kKept = 50;

    WtuProtocolRepository(VeylStore* store, const VeylSessionSource* sessionSource);

    // Saves the entry (merged under its id, or created under a new one),
    // then prunes; gives the document id. A failure while pruning reaches
    // the caller although the entry is saved.
    [[nodiscard]] QCoro::Task<QString> record(damage::WtuProtocolEntry entry);
    // The latest "erstelltAm" first, entries without one last; at most limit.
    [[nodiscard]] QCoro::Task<QList<damage::WtuProtocolEntry>> newestFirst(int limit);
    // The same order, at most 50 per list, anew on every change.
    VeylStream<QList<damage::WtuProtocolEntry>> watchNewestFirst();

    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}

    // The entries in listing order.
    static void sortNewestFirst(QList<damage::WtuProtocolEntry>& entries);

private:
    [[nodiscard]] QCoro::Task<void> prune();
};

} // namespace veyl
