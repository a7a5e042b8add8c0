#pragma once

#include "stored_kinds.h"

#include <QStringList>

#include <optional>

#include "contract_fields.inc"

namespace veyl::personnel_file {

// The contract part of an employee's personnel file: the document
// "contract_data" in "hr_details" under the user. Every field but the user id
// is stored under its own name; the kind of each field fixes how it is read
// and written (see stored_kinds.h and contract_fields.inc).
struct HrEmployeeData {
    QString userId;
#define VEYL_CONTRACT_MEMBER(key, kind, fallback) kinds::kind::Type key = fallback;
    VEYL_CONTRACT_FIELDS(VEYL_CONTRACT_MEMBER)
#undef VEYL_CONTRACT_MEMBER

    // The record of that user from a stored map; unknown keys are ignored.
    // A present value of the wrong kind fails with FieldTypeError.
    static HrEmployeeData fromMap(const QString& userId, const VeylMap& map);
    // The record from the stored document: a "contract_data" map is read with
    // the contract version in force in the month of `now` laid over it; a
    // document without data gives a default record entering at `now`.
    // `userId` is the owner of the document's collection when known, else the id.
    static HrEmployeeData fromDocument(const QString& documentId, const std::optional<QString>& parentId,
                                       const std::optional<VeylMap>& data, const DateTime& now);
    VeylMap toFirestore() const;

    std::optional<WorkTrainRate> workTrainAllowance() const
    {
        return WorkTrainRate::of(workTrainAllowanceBasis, workTrainAllowanceCents);
    }

    bool operator==(const HrEmployeeData&) const = default;
};

// The six income-tax classes; the record stores 1 … 6, 0 for none entered.
enum class Steuerklasse { i = 1, ii, iii, iv, v, vi };
std::optional<Steuerklasse> steuerklasseAus(int stored);

} // namespace veyl::personnel_file
