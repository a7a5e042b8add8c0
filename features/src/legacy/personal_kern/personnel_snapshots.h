#pragma once

#include "legacy/compat/document_snapshot.h"

#include "personnel_file/contract_record.h"
#include "personnel_file/overtime_entry.h"
#include "personnel_file/tenant_record.h"
#include "personnel_file/train_driver.h"

namespace veyl::personal_kern {

// The personnel records from the older code's document snapshots.

// The contract record: the owner of the snapshot's collection is the user
// (else the snapshot's id); "contract_data" with the contract version in
// force at `now` laid over it; no data gives a default record entering now.
personnel_file::HrEmployeeData hrEmployeeDataAus(const compat::DocumentSnapshot& snapshot,
                                                 const DateTime& now = DateTime::now());
// StateError when the snapshot has no data.
personnel_file::Tenant tenantAus(const compat::DocumentSnapshot& snapshot);
personnel_file::TrainDriver trainDriverAus(const compat::DocumentSnapshot& snapshot);
personnel_file::OvertimeEntry overtimeEntryAus(const compat::DocumentSnapshot& snapshot);

} // namespace veyl::personal_kern
