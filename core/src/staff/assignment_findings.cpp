#include "assignment_findings.h"

#include <QHashFunctions>

namespace veyl::staff {

namespace {

QString minutesText(Duration d)
{
    return QString::number(double(d.count()) / 60e6) + QStringLiteral(" min");
}

} // namespace

QString name(AssignmentHintKind kind)
{
    switch (kind) {
    case AssignmentHintKind::deadlineExpired:
        return QStringLiteral("deadlineExpired");
    case AssignmentHintKind::deadlineExpiresBeforeDay:
        return QStringLiteral("deadlineExpiresBeforeDay");
    case AssignmentHintKind::deadlineExpiresDuringAssignment:
        return QStringLiteral("deadlineExpiresDuringAssignment");
    case AssignmentHintKind::deadlineDueSoon:
        return QStringLiteral("deadlineDueSoon");
    case AssignmentHintKind::vehicleSeriesMissing:
        return QStringLiteral("vehicleSeriesMissing");
    case AssignmentHintKind::locationKnowledgeMissing:
        return QStringLiteral("locationKnowledgeMissing");
    }
    return {};
}

QString AssignmentHint::toString() const
{
    QString detail = QStringLiteral("-");
    if (deadline)
        detail = deadline->toString();
    else if (subject)
        detail = *subject;
    return QStringLiteral("AssignmentHint(") + name(kind) + QStringLiteral(", ") + detail + u')';
}

std::size_t qHash(const AssignmentHint& hint, std::size_t seed)
{
    return qHashMulti(seed, int(hint.kind), hint.deadline ? qHash(*hint.deadline) : 0,
                      hint.subject.value_or(QString()), hint.subject.has_value());
}

QString name(AssignmentHintTier tier)
{
    switch (tier) {
    case AssignmentHintTier::availability:
        return QStringLiteral("availability");
    case AssignmentHintTier::workingTime:
        return QStringLiteral("workingTime");
    case AssignmentHintTier::qualification:
        return QStringLiteral("qualification");
    case AssignmentHintTier::evu:
        return QStringLiteral("evu");
    }
    return {};
}

QString name(AssignmentAbsence absence)
{
    switch (absence) {
    case AssignmentAbsence::vacation:
        return QStringLiteral("vacation");
    case AssignmentAbsence::sick:
        return QStringLiteral("sick");
    case AssignmentAbsence::off:
        return QStringLiteral("off");
    case AssignmentAbsence::wishOff:
        return QStringLiteral("wishOff");
    case AssignmentAbsence::unavailable:
        return QStringLiteral("unavailable");
    }
    return {};
}

QString name(AssignmentEvuKind kind)
{
    return kind == AssignmentEvuKind::blocked ? QStringLiteral("blocked") : QStringLiteral("notApproved");
}

QString name(AssignmentWorkingTimeKind kind)
{
    switch (kind) {
    case AssignmentWorkingTimeKind::restBefore:
        return QStringLiteral("restBefore");
    case AssignmentWorkingTimeKind::restAfter:
        return QStringLiteral("restAfter");
    case AssignmentWorkingTimeKind::dailyTooLong:
        return QStringLiteral("dailyTooLong");
    }
    return {};
}

QString code(AssignmentTraction traction)
{
    switch (traction) {
    case AssignmentTraction::electric:
        return QStringLiteral("Elektrisch");
    case AssignmentTraction::diesel:
        return QStringLiteral("Diesel");
    case AssignmentTraction::steam:
        return QStringLiteral("Dampf");
    }
    return {};
}

QString name(AssignmentTraction traction)
{
    switch (traction) {
    case AssignmentTraction::electric:
        return QStringLiteral("electric");
    case AssignmentTraction::diesel:
        return QStringLiteral("diesel");
    case AssignmentTraction::steam:
        return QStringLiteral("steam");
    }
    return {};
}

std::optional<AssignmentTraction> assignmentTractionOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (AssignmentTraction t : {AssignmentTraction::electric, AssignmentTraction::diesel, AssignmentTraction::steam}) {
        if (code(t) == trimmed)
            return t;
    }
    return std::nullopt;
}

bool AssignmentRosterUnknown::equals(const PlanningHint& other) const
{
    return dynamic_cast<const AssignmentRosterUnknown*>(&other) != nullptr;
}

std::size_t AssignmentRosterUnknown::hash(std::size_t seed) const
{
    return qHash(QStringLiteral("AssignmentRosterUnknown"), seed);
}

QString AssignmentRosterUnknown::toString() const
{
    return QStringLiteral("AssignmentRosterUnknown");
}

bool AssignmentAbsent::equals(const PlanningHint& other) const
{
    const auto* o = dynamic_cast<const AssignmentAbsent*>(&other);
    return o && o->m_absence == m_absence;
}

std::size_t AssignmentAbsent::hash(std::size_t seed) const
{
    return qHashMulti(seed, QStringLiteral("AssignmentAbsent"), int(m_absence));
}

QString AssignmentAbsent::toString() const
{
    return QStringLiteral("AssignmentAbsent(") + name(m_absence) + u')';
}

bool AssignmentBusy::equals(const PlanningHint& other) const
{
    const auto* o = dynamic_cast<const AssignmentBusy*>(&other);
    return o && o->m_train == m_train;
}

std::size_t AssignmentBusy::hash(std::size_t seed) const
{
    return qHashMulti(seed, QStringLiteral("AssignmentBusy"), m_train.value_or(QString()), m_train.has_value());
}

QString AssignmentBusy::toString() const
{
    return QStringLiteral("AssignmentBusy(") + m_train.value_or(QStringLiteral("-")) + u')';
}

bool AssignmentEvu::equals(const PlanningHint& other) const
{
    const auto* o = dynamic_cast<const AssignmentEvu*>(&other);
    return o && o->m_kind == m_kind && o->m_text == m_text;
}

std::size_t AssignmentEvu::hash(std::size_t seed) const
{
    return qHashMulti(seed, QStringLiteral("AssignmentEvu"), int(m_kind), m_text);
}

QString AssignmentEvu::toString() const
{
    return QStringLiteral("AssignmentEvu(") + name(m_kind) + QStringLiteral(", ") + m_text + u')';
}

bool AssignmentWorkingTime::equals(const PlanningHint& other) const
{
    const auto* o = dynamic_cast<const AssignmentWorkingTime*>(&other);
    return o && o->m_kind == m_kind && o->m_actual == m_actual && o->m_limit == m_limit;
}

std::size_t AssignmentWorkingTime::hash(std::size_t seed) const
{
    return qHashMulti(seed, QStringLiteral("AssignmentWorkingTime"), int(m_kind),
                      qint64(m_actual.count()), qint64(m_limit.count()));
}

QString AssignmentWorkingTime::toString() const
{
    return QStringLiteral("AssignmentWorkingTime(") + name(m_kind) + QStringLiteral(", ")
        + minutesText(m_actual) + QStringLiteral(", ") + minutesText(m_limit) + u')';
}

} // namespace veyl::staff
