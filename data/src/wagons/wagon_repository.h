#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "rail/wagon.h"

#include <QStringList>

namespace veyl {

// What a merge of master data did: whether the document was written, and
// the given keys that are no master data, in the order given.
struct KastelorWrite {
    bool written = false;
    QStringList skippedKeys;

    // Nothing written, nothing skipped.
    static KastelorWrite empty() { return {}; }
    bool operator==(const KastelorWrite&) const = default;
};

// The shared wagon database: one document per wagon for all tenants, id =
// the number without check digit. Besides the generic operations it looks
// wagons up by number, hands out the documents changed since a time (to
// refresh the wagon stock kept on the device), merges master data from
// saved wagon lists and finds a template document for a wagon type. The
// store and session source must outlive it.
class WagonRepository final : public VeylRepository<rail::Wagon> {
public:
    WagonRepository(VeylStore* store, const VeylSessionSource* sessionSource, UnreadableDocument onUnreadable = {});

    // The wagon of a typed or stored number; none for a number that is not
    // a valid UIC number (without asking the store) and for an unknown wagon.
    [[nodiscard]] QCoro::Task<std::optional<rail::Wagon>> byNumber(QString number);

    // Without a time every wagon document; with one those whose
    // "lastUpdated" is strictly later. Not decoded (a document without a
    // valid number is handed out too), each without its train-specific keys,
    // in the store's order.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> documentsChangedSince(std::optional<DateTime> since);

    // Merges the master-data entries of `fields` (in the given order; an
    // absent value is dropped and never deletes anything) into the wagon's
    // document, stamped with "updatedBySource" = source, "lastUpdated" (server
    // time) and "updatedBy"; "createdBy" and "createdAt" only when the store
    // answers that the document is absent. With onlyUpdate a missing
    // document is not created (written = no). Every other key is reported as
    // skipped. An invalid number gives the empty result without asking the
    // store.
    [[nodiscard]] QCoro::Task<KastelorWrite> mergeMasterData(QString number, VeylMap fields, bool onlyUpdate,
                                                             QString source);

    // The first wagon document (in id order) whose id begins with the 6 to
    // 11 digits of the given type number, without train-specific keys; none
    // for fewer or more digits (without asking the store) and when none is
    // stored.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> templateDocumentForType(QString typeNumber);

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_onUnreadable;
};

// Whether a wagon number is known to a wagon stock.
enum class WagonNumberVerdict {
    known,        // the wagon is in the stock
    unknown,      // the stock has wagons, but not this one
    withoutStock, // no verdict: not a valid UIC number, or the stock is empty
};

// Checks wagon numbers against one stock: the repository decides which (the
// shared wagon database, or the device's copy in a memory store).
class WagonNumberCheck {
public:
    explicit WagonNumberCheck(WagonRepository& wagons) : m_wagons(wagons) {}

    [[nodiscard]] QCoro::Task<WagonNumberVerdict> verdictFor(QString number);
    // Yes unless the verdict is unknown: without a stock nothing counts as
    // unknown.
    [[nodiscard]] QCoro::Task<bool> countsAsKnown(QString number);

private:
    WagonRepository& m_wagons;
};

} // namespace veyl
