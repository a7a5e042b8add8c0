#include "staff/assignment_qualification_hint.h"

#include <QHashFunctions>

namespace veyl::staff {

QString name(AssignmentQualificationKind kind)
{
    switch (kind) {
    case AssignmentQualificationKind::series:
        return QStringLiteral("series");
    case AssignmentQualificationKind::traction:
        return QStringLiteral("traction");
    case AssignmentQualificationKind::licence:
        return QStringLiteral("licence");
    case AssignmentQualificationKind::fitness:
        return QStringLiteral("fitness");
    case AssignmentQualificationKind::noDriverRecord:
        return QStringLiteral("noDriverRecord");
    }
    return {};
}

QString toString(AssignmentHintTier tier) { return QStringLiteral("AssignmentHintTier.") + name(tier); }
QString toString(AssignmentAbsence absence) { return QStringLiteral("AssignmentAbsence.") + name(absence); }
QString toString(AssignmentWorkingTimeKind kind) { return QStringLiteral("AssignmentWorkingTimeKind.") + name(kind); }
QString toString(AssignmentEvuKind kind) { return QStringLiteral("AssignmentEvuKind.") + name(kind); }
QString toString(AssignmentQualificationKind kind)
{
    return QStringLiteral("AssignmentQualificationKind.") + name(kind);
}
QString toString(AssignmentHintKind kind) { return QStringLiteral("AssignmentHintKind.") + name(kind); }

bool AssignmentQualification::equals(const PlanningHint& other) const
{
    const auto* o = dynamic_cast<const AssignmentQualification*>(&other);
    return o && o->m_kind == m_kind && o->m_value == m_value && o->m_until == m_until && o->m_traction == m_traction;
}

std::size_t AssignmentQualification::hash(std::size_t seed) const
{
    return qHashMulti(seed, int(m_kind), m_value.value_or(QString()),
                      m_until ? m_until->microsecondsSinceEpoch() : qint64(-1), m_traction ? int(*m_traction) : -1);
}

QString AssignmentQualification::toString() const
{
    return QStringLiteral("AssignmentQualification(") + name(m_kind) + QStringLiteral(", ")
        + m_value.value_or(QString()) + u')';
}

} // namespace veyl::staff
