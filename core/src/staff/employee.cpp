#include "employee.h"

#include "staff/staff_deadlines.h"

#include <QHashFunctions>

namespace veyl::staff {

QString Employee::fullName() const
{
    QStringList parts;
    for (const QString& part : {firstName.trimmed(), lastName.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

bool Employee::isMedicallyFitOn(const DateTime& day) const
{
    return veylValidOn(medicalFitnessUntil, day);
}

std::optional<int> Employee::daysUntilMedicalExpiry(const DateTime& day) const
{
    return veylDaysUntil(medicalFitnessUntil, day);
}

bool Employee::isSupervisionDueOn(const DateTime& day) const
{
    return !veylValidOn(nextSupervisionOverrideDate, day);
}

int Employee::compareTo(const Employee& other) const
{
    const int byLast = QString::compare(lastName.toLower(), other.lastName.toLower());
    if (byLast != 0)
        return byLast < 0 ? -1 : 1;
    const int byFirst = QString::compare(firstName.toLower(), other.firstName.toLower());
    return byFirst < 0 ? -1 : (byFirst > 0 ? 1 : 0);
}

QString Employee::toString() const
{
    return QStringLiteral("Employee(") + fullName() + QStringLiteral(", ")
        + function.value_or(QStringLiteral("-")) + u')';
}

std::size_t qHash(const Employee& employee, std::size_t seed)
{
    return qHash(employee.id, seed);
}

} // namespace veyl::staff
