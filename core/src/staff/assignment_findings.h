#pragma once

#include "staff/staff_deadlines.h"
#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::staff {

// The kinds of deadline and knowledge findings of the qualification check.
enum class AssignmentHintKind {
    deadlineExpired,
    deadlineExpiresBeforeDay,
    deadlineExpiresDuringAssignment,
    deadlineDueSoon,
    vehicleSeriesMissing,
    locationKnowledgeMissing,
};

QString name(AssignmentHintKind kind);

// A finding of the qualification check for one person and day.
struct AssignmentHint {
    AssignmentHintKind kind = AssignmentHintKind::deadlineExpired;
    // The deadline concerned, for the deadline kinds.
    std::optional<StaffDeadline> deadline;
    // The vehicle series or the location.
    std::optional<QString> subject;

    bool operator==(const AssignmentHint&) const = default;
    QString toString() const;
};

std::size_t qHash(const AssignmentHint& hint, std::size_t seed = 0);

// The order is the ranking order of the driver suggestion.
enum class AssignmentHintTier { availability, workingTime, qualification, evu };
enum class AssignmentAbsence { vacation, sick, off, wishOff, unavailable };
enum class AssignmentEvuKind { blocked, notApproved };
enum class AssignmentWorkingTimeKind { restBefore, restAfter, dailyTooLong };

QString name(AssignmentHintTier tier);
QString name(AssignmentAbsence absence);
QString name(AssignmentEvuKind kind);
QString name(AssignmentWorkingTimeKind kind);

// The traction a run requires; stored as a German word.
enum class AssignmentTraction { electric, diesel, steam };

QString code(AssignmentTraction traction);
QString name(AssignmentTraction traction);
// The trimmed text compared exactly with the stored words; none otherwise.
std::optional<AssignmentTraction> assignmentTractionOf(const QString& text);

// Base of the findings of the planning check. Findings compare by value:
// two findings are equal only when they are of the same class.
//
// `excludes` says whether the finding makes the person unavailable for the
// assignment; the driver suggestion then ranks the person last. Only an
// absence and a clash with other work exclude; an unreadable roster,
// working-time, qualification and train operating company notes only warn,
// because the dispatcher may know better.
class PlanningHint {
public:
    virtual ~PlanningHint() = default;

    virtual AssignmentHintTier tier() const = 0;
    virtual bool excludes() const = 0;
    virtual bool equals(const PlanningHint& other) const = 0;
    virtual std::size_t hash(std::size_t seed = 0) const = 0;
    virtual QString toString() const = 0;

    bool operator==(const PlanningHint& other) const { return equals(other); }
};

// The person's roster for the day could not be read.
class AssignmentRosterUnknown final : public PlanningHint {
public:
    AssignmentHintTier tier() const override { return AssignmentHintTier::availability; }
    bool excludes() const override { return false; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    QString toString() const override;
};

// The person is absent on the day.
class AssignmentAbsent final : public PlanningHint {
public:
    explicit AssignmentAbsent(AssignmentAbsence absence) : m_absence(absence) {}
    AssignmentAbsence absence() const { return m_absence; }

    AssignmentHintTier tier() const override { return AssignmentHintTier::availability; }
    bool excludes() const override { return true; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    QString toString() const override;

private:
    AssignmentAbsence m_absence;
};

// The person is already occupied by another train or shift.
class AssignmentBusy final : public PlanningHint {
public:
    explicit AssignmentBusy(std::optional<QString> train = std::nullopt) : m_train(std::move(train)) {}
    const std::optional<QString>& train() const { return m_train; }

    AssignmentHintTier tier() const override { return AssignmentHintTier::availability; }
    bool excludes() const override { return true; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    QString toString() const override;

private:
    std::optional<QString> m_train;
};

// The person is barred from, or not approved for, the train operating company.
class AssignmentEvu final : public PlanningHint {
public:
    AssignmentEvu(AssignmentEvuKind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}
    AssignmentEvuKind kind() const { return m_kind; }
    // The company as named in the warning.
    const QString& text() const { return m_text; }

    AssignmentHintTier tier() const override { return AssignmentHintTier::evu; }
    bool excludes() const override { return false; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    QString toString() const override;

private:
    AssignmentEvuKind m_kind;
    QString m_text;
};

// The assignment would break a working-time limit.
class AssignmentWorkingTime final : public PlanningHint {
public:
    AssignmentWorkingTime(AssignmentWorkingTimeKind kind, Duration actual, Duration limit)
        : m_kind(kind), m_actual(actual), m_limit(limit)
    {
    }
    AssignmentWorkingTimeKind kind() const { return m_kind; }
    // The found duration; zero when the check did not give one.
    Duration actual() const { return m_actual; }
    // The limit in force.
    Duration limit() const { return m_limit; }

    AssignmentHintTier tier() const override { return AssignmentHintTier::workingTime; }
    bool excludes() const override { return false; }
    bool equals(const PlanningHint& other) const override;
    std::size_t hash(std::size_t seed = 0) const override;
    QString toString() const override;

private:
    AssignmentWorkingTimeKind m_kind;
    Duration m_actual;
    Duration m_limit;
};

} // namespace veyl::staff
