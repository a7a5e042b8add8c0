#include "staff_ratings.h"

#include "value/veyl_value.h"

#include <cmath>
#include <limits>
#include <optional>

namespace veyl::staff {

namespace {

// The whole number a stored rating stands for, if any.
std::optional<qint64> storedWholeNumber(const VeylValue& value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double d = std::trunc(value.toDouble());
        if (!std::isfinite(d) || d < double(std::numeric_limits<qint64>::min())
            || d > double(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(d);
    }
    const QString text = value.isText() ? value.toText() : value.textForm().value_or(QString());
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

namespace CheckpointStatuses {

int code(CheckpointStatus status)
{
    switch (status) {
    case CheckpointStatus::fullyMet:
        return 0;
    case CheckpointStatus::minorDeviation:
        return 1;
    case CheckpointStatus::majorDeviation:
        return 2;
    case CheckpointStatus::notChecked:
        return 3;
    case CheckpointStatus::none:
        return 4;
    }
    return 4;
}

CheckpointStatus fromStored(const VeylValue& value)
{
    const auto number = storedWholeNumber(value);
    if (!number)
        return CheckpointStatus::none;
    for (CheckpointStatus status : {CheckpointStatus::fullyMet, CheckpointStatus::minorDeviation,
                                    CheckpointStatus::majorDeviation, CheckpointStatus::notChecked,
                                    CheckpointStatus::none}) {
        if (code(status) == *number)
            return status;
    }
    return CheckpointStatus::none;
}

} // namespace CheckpointStatuses

namespace EvaluationStatuses {

int code(EvaluationStatus status)
{
    switch (status) {
    case EvaluationStatus::ok:
        return 0;
    case EvaluationStatus::notOk:
        return 1;
    case EvaluationStatus::notChecked:
        return 2;
    }
    return 2;
}

EvaluationStatus fromStored(const VeylValue& value)
{
    const auto number = storedWholeNumber(value);
    if (!number)
        return EvaluationStatus::notChecked;
    for (EvaluationStatus status : {EvaluationStatus::ok, EvaluationStatus::notOk, EvaluationStatus::notChecked}) {
        if (code(status) == *number)
            return status;
    }
    return EvaluationStatus::notChecked;
}

} // namespace EvaluationStatuses

} // namespace veyl::staff
