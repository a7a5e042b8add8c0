#pragma once

#include "repository/veyl_repository.h"

#include "rail/train.h"

namespace veyl {

// The stored form of a shared locomotive record ("Loknummer",
// "Baureihennummer", "Anzahl der Achsen", "Eigengewicht [t]", "Länge über
// Puffer [m,dm]", "Bremsgewicht in G [t]", "Bremsgewicht in P [t]").
// Unreadable only when both number and class are empty ("weder Loknummer
// noch Baureihe"). Absent members are left out of the written map.
class LocomotiveRecordCodec final : public VeylCodec<rail::LocomotiveRecord> {
public:
    rail::LocomotiveRecord read(const VeylDocument& document) const override;
    VeylMap write(const rail::LocomotiveRecord& record) const override;
    // The record's id when set; the repository derives ids from numbers.
    std::optional<QString> idOf(const rail::LocomotiveRecord& record) const override;
};

const LocomotiveRecordCodec& locomotiveRecordCodec();

// What creating a locomotive record did.
enum class LocomotiveCreation {
    created,
    alreadyExists, // a record of that number is stored and stays unchanged
    undetermined,  // the store could not tell whether one exists; nothing written
};

// The shared catalogue of locomotives ("locomotives"), which only admin,
// dispatcher and owner add to. Unreadable records are left out of lists
// without a report.
class LocomotiveRecordRepository final : public VeylRepository<rail::LocomotiveRecord> {
public:
    LocomotiveRecordRepository(VeylStore* store, const VeylSessionSource* sessionSource);

    // Whether the collection's write rule admits the signed-in user.
    bool mayCreate() const;
    // The number without any white space and "-".
    static QString idFor(const QString& locomotiveNumber);
    // Adds the record under idFor of its number unless one exists there.
    // VeylWriteDenied missingRole without the write rule (before anything is
    // read); ArgumentError "Keine Loknummer" (named "vehicleNumber") for a
    // number that leaves no usable id.
    [[nodiscard]] QCoro::Task<LocomotiveCreation> create(rail::LocomotiveRecord record);

    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}
};

} // namespace veyl
