#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veyl::personnel_file {

// The 61 versioned contract-condition keys, in stored order.
const QStringList& contractConditionKeys();
// Exactly the condition keys, in order, each with the map's value (null where absent).
VeylMap contractConditions(const VeylMap& map);

// The first day of the date's month, 00:00 in the tenant's zone (Europe/Berlin).
DateTime contractMonthStart(const DateTime& date);

// One dated version of the contract conditions.
struct ContractVersion {
    DateTime validFrom; // first of a month, 00:00
    VeylMap conditions;
    int revision = 0;
    DateTime recordedAt;
    QString recordedByUid;

    // FormatError "Vertragsbeginn muss der erste Tag eines Monats sein." for
    // another valid-from; FieldTypeError for values of the wrong kind.
    static ContractVersion fromMap(const VeylMap& map, const QString& path = QStringLiteral("contractHistory"));
    VeylMap toMap() const;
    bool operator==(const ContractVersion&) const = default;
};

// The contract conditions over time: a baseline and the versions in the
// order they were recorded. A value; appending builds a new history.
class ContractHistory {
public:
    ContractHistory() = default;
    ContractHistory(VeylMap baseline, std::vector<ContractVersion> versions);

    // From a contract document's map; FormatError on a malformed history.
    static ContractHistory fromMap(const VeylMap& document);
    // "contractHistorySchema", "contractHistoryBaseline", "contractHistory", "contractRevision".
    VeylMap toMap() const;

    const VeylMap& baseline() const { return m_baseline; }
    const std::vector<ContractVersion>& versions() const { return *m_versions; }
    int revision() const { return int(m_versions->size()); }

    // The version in force in the date's month: the latest valid-from not
    // after the month start, the higher revision among equal valid-froms.
    const ContractVersion* versionAt(const DateTime& date) const;
    // The conditions in force in the date's month (the baseline without a version).
    VeylMap at(const DateTime& date) const;
    // The history with the new conditions valid from `day`'s month start, or
    // this history when they equal the conditions in force then.
    // ArgumentError "Neue Konditionen gelten ab Monatsbeginn." unless `day` is a first.
    ContractHistory append(const VeylMap& conditions, const DateTime& recordedAt, const QString& recordedByUid,
                           const DateTime& day) const;

    bool operator==(const ContractHistory& other) const
    {
        return m_baseline == other.m_baseline && *m_versions == *other.m_versions;
    }

private:
    VeylMap m_baseline;
    std::shared_ptr<const std::vector<ContractVersion>> m_versions = std::make_shared<const std::vector<ContractVersion>>();
};

// A copy of the contract document with the conditions in force at `date` laid
// over it (every condition key, null where the version lacks it).
VeylMap effectiveContractMap(const VeylMap& document, const DateTime& date);

} // namespace veyl::personnel_file
