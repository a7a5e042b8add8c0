#include "staff_deadlines.h"

#include "working_time/time_span.h"

#include <QHashFunctions>

#include <algorithm>

namespace veyl::staff {

QString name(StaffDeadlineKind kind)
{
    switch (kind) {
    case StaffDeadlineKind::trainDriverLicense:
        return QStringLiteral("trainDriverLicense");
    case StaffDeadlineKind::medicalFitness:
        return QStringLiteral("medicalFitness");
    case StaffDeadlineKind::supervision:
        return QStringLiteral("supervision");
    case StaffDeadlineKind::accompaniedRun:
        return QStringLiteral("accompaniedRun");
    case StaffDeadlineKind::document:
        return QStringLiteral("document");
    }
    return {};
}

QString name(StaffDeadlineState state)
{
    switch (state) {
    case StaffDeadlineState::valid:
        return QStringLiteral("valid");
    case StaffDeadlineState::dueSoon:
        return QStringLiteral("dueSoon");
    case StaffDeadlineState::expired:
        return QStringLiteral("expired");
    }
    return {};
}

QString StaffDeadline::toString() const
{
    QString s = QStringLiteral("StaffDeadline(") + name(kind) + QStringLiteral(", ") + due.toString();
    if (label)
        s += QStringLiteral(", ") + *label;
    return s + u')';
}

std::size_t qHash(const StaffDeadline& deadline, std::size_t seed)
{
    return qHashMulti(seed, int(deadline.kind), deadline.due.microsecondsSinceEpoch(),
                      deadline.label.value_or(QString()), deadline.label.has_value());
}

namespace StaffDeadlines {

std::vector<StaffDeadline> collect(const std::optional<DateTime>& medicalFitness,
                                   const Sources& sources)
{
    using working_time::dateOnly;
    std::vector<StaffDeadline> result;
    if (sources.trainDriverLicenseUntil)
        result.push_back({StaffDeadlineKind::trainDriverLicense, dateOnly(*sources.trainDriverLicenseUntil), {}});
    const std::optional<DateTime> medical = medicalFitness ? medicalFitness : sources.trainDriverMedical;
    if (medical)
        result.push_back({StaffDeadlineKind::medicalFitness, dateOnly(*medical), {}});
    if (sources.nextSupervision)
        result.push_back({StaffDeadlineKind::supervision, dateOnly(*sources.nextSupervision), {}});
    for (const auto& [documentName, due] : sources.documents) {
        const QString trimmed = documentName.trimmed();
        result.push_back({StaffDeadlineKind::document, dateOnly(due),
                          trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)});
    }
    std::stable_sort(result.begin(), result.end(), [](const StaffDeadline& a, const StaffDeadline& b) {
        if (!a.due.isAtSameMomentAs(b.due))
            return a.due.isBefore(b.due);
        return int(a.kind) < int(b.kind);
    });
    return result;
}

StaffDeadlineState stateOn(const StaffDeadline& deadline, const DateTime& day, int warnDays)
{
    if (!veylValidOn(deadline.due, day))
        return StaffDeadlineState::expired;
    if (veylDaysUntil(deadline.due, day).value_or(0) < warnDays)
        return StaffDeadlineState::dueSoon;
    return StaffDeadlineState::valid;
}

} // namespace StaffDeadlines

} // namespace veyl::staff
