#pragma once

#include "staff/supervision_records.h"

namespace veyl {
class VeylValue;
}

namespace veyl::staff {

// The staff model's names for the ratings of supervisions and accompanied
// runs. The records of the core model already carry these enumerations; the
// readers below turn the stored numbers of older and newer documents into
// them without ever failing.
using CheckpointStatus = KastelorCheckpointStatus;
using EvaluationStatus = AccompaniedRunEvaluation;
using TechnicalDiscussionPoint = KastelorDiscussionPoint;

namespace CheckpointStatuses {
// The stored number: fullyMet 0, minorDeviation 1, majorDeviation 2,
// notChecked 3, none 4.
int code(CheckpointStatus status);
// A whole number, a number cut to its whole part or a text holding a whole
// number gives the status with that code; anything else gives none.
CheckpointStatus fromStored(const VeylValue& value);
} // namespace CheckpointStatuses

namespace EvaluationStatuses {
// The stored number: ok 0, notOk 1, notChecked 2.
int code(EvaluationStatus status);
// Read like CheckpointStatuses::fromStored; anything else gives notChecked.
EvaluationStatus fromStored(const VeylValue& value);
} // namespace EvaluationStatuses

} // namespace veyl::staff
