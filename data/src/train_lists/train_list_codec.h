#pragma once

#include "repository/veyl_repository.h"

#include "rail/train.h"

namespace veyl {

// The stored form of a train list in the tenant's "unified_wagon_lists", the
// document format the wagon-list feature shares: "type", "formatVersion",
// "createdAt", a "header" map, the "wagons" in train order (each the wagon's
// own keys of WagonCodec plus the position's), "extra" and an optional "lok".
// Reading never refuses a document: what is missing or malformed reads as
// absent, and a wagon without a valid UIC number is left out. Writing leaves
// absent members out (never delete markers), so a merge keeps what a list
// stored earlier.
class TrainListCodec final : public VeylCodec<rail::TrainList> {
public:
    rail::TrainList read(const VeylDocument& document) const override;
    // "createdAt" is the list's creation time, or now when it has none.
    VeylMap write(const rail::TrainList& list) const override;
    // The map that replaces a stored list's own fields when merged into its
    // document: as write, and every header or locomotive value the list does
    // not hold (the older header keys read as fallbacks included) becomes a
    // delete marker, an empty locomotive removes "lok". Fields a train list
    // does not hold are not named, so a merge leaves them as they are.
    VeylMap writeReplacing(const rail::TrainList& list) const;
    // None for a list never saved, so saving creates a document.
    std::optional<QString> idOf(const rail::TrainList& list) const override;
};

const TrainListCodec& trainListCodec();

// The timetable's brake position of a stored header: g when the trimmed,
// upper-cased text begins with "G", else p (also for none and "").
rail::TimetableBrakePosition parseTimetableBrakePosition(const std::optional<QString>& text);

// The tenant's saved train lists. Every listing is the caller's filters,
// newest "createdAt" first, at most the 50 newest, whatever order or limit
// is asked for.
class TrainListRepository final : public VeylRepository<rail::TrainList> {
public:
    static constexpr int kListLimit = 50;

    TrainListRepository(VeylStore* store, const VeylSessionSource* sessionSource);

    VeylQuery query(QList<VeylFilter> filters, QList<VeylOrder> order = {},
                    std::optional<int> limit = {}) const override;

    // Stores the list as it now is: without an id a new document (its id is
    // returned); with one the document of that id, where values the list no
    // longer holds are removed (TrainListCodec::writeReplacing).
    [[nodiscard]] QCoro::Task<QString> saveReplacing(rail::TrainList list);

    // The codec never refuses a document.
    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}
};

} // namespace veyl
