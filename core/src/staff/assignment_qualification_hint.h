#pragma once

#include "staff/assignment_findings.h"
#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::staff {

enum class AssignmentQualificationKind { series, traction, licence, fitness, noDriverRecord };

QString name(AssignmentQualificationKind kind);

// The text forms of the check's enums: type name, a point and the value
// name ("AssignmentHintTier.evu").
QString toString(AssignmentHintTier tier);
QString toString(AssignmentAbsence absence);
QString toString(AssignmentWorkingTimeKind kind);
QString toString(AssignmentEvuKind kind);
QString toString(AssignmentQualificationKind kind);
QString toString(AssignmentHintKind kind);

// The person lacks a qualification for the assignment: a vehicle series or a
// traction of a run, a licence or medical fitness valid on the day, or a
// train-driver record at all. Only a note: the dispatcher may know better.
class AssignmentQualification final : public PlanningHint {
public:
    explicit AssignmentQualification(AssignmentQualificationKind kind, std::optional<QString> value = std::nullopt,
                                     std::optional<DateTime> until = std::nullopt,
                                     std::optional<AssignmentTraction> traction = std::nullopt)
        : m_kind(kind), m_value(std::move(value)), m_until(until), m_traction(traction)
    {
    }
    AssignmentQualificationKind kind() const { return m_kind; }
    // The vehicle series, or the traction word as the conflict check gave it.
    const std::optional<QString>& value() const { return m_value; }
    // The end of validity of licence or medical fitness.
    const std::optional<DateTime>& until() const { return m_until; }
    // The recognised traction of a traction note.
    const std::optional<AssignmentTraction>& traction() const { return m_traction; }

    AssignmentHintTier tier() const override { return AssignmentHintTier::qualification; }
    bool excludes() const override { return false; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    // "AssignmentQualification(series, 185)".
    QString toString() const override;

private:
    AssignmentQualificationKind m_kind;
    std::optional<QString> m_value;
    std::optional<DateTime> m_until;
    std::optional<AssignmentTraction> m_traction;
};

} // namespace veyl::staff
