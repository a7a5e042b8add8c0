#include "assignment_qualifications.h"

#include "due_date/due_date.h"
#include "staff/train_driver.h"
#include "working_time/time_span.h"

namespace veyl::staff {

namespace AssignmentQualifications {

namespace {
constexpr int kContainedKeyLength = 4;
} // namespace

std::optional<AssignmentHintKind> deadlineHintKind(const StaffDeadline& deadline, const DateTime& day,
                                                   const DateTime& today,
                                                   const std::optional<DateTime>& lastDay)
{
    const StaffDeadlineState onDay = StaffDeadlines::stateOn(deadline, day);
    if (onDay == StaffDeadlineState::expired) {
        return StaffDeadlines::stateOn(deadline, today) == StaffDeadlineState::expired
                   ? AssignmentHintKind::deadlineExpired
                   : AssignmentHintKind::deadlineExpiresBeforeDay;
    }
    if (lastDay && !veylValidOn(deadline.due, *lastDay))
        return AssignmentHintKind::deadlineExpiresDuringAssignment;
    if (onDay == StaffDeadlineState::dueSoon)
        return AssignmentHintKind::deadlineDueSoon;
    return std::nullopt;
}

QList<AssignmentHint> check(const AssignmentCheckInput& input)
{
    QList<AssignmentHint> hints;
    for (const StaffDeadline& deadline : input.deadlines) {
        if (!input.relevantKinds.contains(deadline.kind))
            continue;
        if (const auto kind = deadlineHintKind(deadline, input.day, input.today, input.lastDay))
            hints.append({*kind, deadline, std::nullopt});
    }

    const QString series = input.series.value_or(QString()).trimmed();
    if (!series.isEmpty() && input.knownSeries && !knowsVehicleSeries(*input.knownSeries, series))
        hints.append({AssignmentHintKind::vehicleSeriesMissing, std::nullopt, series});

    if (input.knownLocations) {
        QSet<QString> seen;
        for (const RequiredLocation& location : input.requiredLocations) {
            const QString key = locationKey(location.name);
            if (key.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            if (knowsLocation(*input.knownLocations, location))
                continue;
            hints.append({AssignmentHintKind::locationKnowledgeMissing, std::nullopt, location.name.trimmed()});
        }
    }
    return hints;
}

bool knowsVehicleSeries(const QSet<QString>& known, const QString& series)
{
    const QString wanted = series.trimmed();
    for (const QString& entry : known) {
        if (entry.trimmed() == wanted)
            return true;
    }
    return false;
}

bool knowsLocation(const QSet<QString>& known, const RequiredLocation& location)
{
    const QStringList keys = location.keys();
    for (const QString& key : keys) {
        if (known.contains(key))
            return true;
    }
    for (const QString& key : keys) {
        if (key.size() < kContainedKeyLength)
            continue;
        for (const QString& knownKey : known) {
            if (knownKey.size() < kContainedKeyLength)
                continue;
            if (knownKey.contains(key) || key.contains(knownKey))
                return true;
        }
    }
    return false;
}

QList<RequiredLocation> locationsOfRun(
    const QString& startStation,
    const std::function<std::optional<QString>(const QString&)>& longNameOf,
    const QStringList& requiredRouteKnowledge, const QString& endStation)
{
    QStringList texts;
    for (const QString& entry : requiredRouteKnowledge) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            texts.append(trimmed);
    }
    if (texts.isEmpty()) {
        for (const QString& station : {startStation, endStation}) {
            const QString trimmed = station.trimmed();
            if (!trimmed.isEmpty())
                texts.append(trimmed);
        }
    }

    QList<RequiredLocation> result;
    QSet<QString> produced;
    for (const QString& text : texts) {
        const QString key = locationKey(text);
        if (produced.contains(key))
            continue;
        produced.insert(key);
        QStringList aliases;
        if (longNameOf) {
            const std::optional<QString> longName = longNameOf(text);
            if (longName && !longName->trimmed().isEmpty())
                aliases.append(longName->trimmed());
        }
        result.append(RequiredLocation{text, aliases});
    }
    return result;
}

DateTime lastDayOf(const DateTime& start, const DateTime& end)
{
    const DateTime startDate = working_time::dateOnly(start);
    if (!end.isAfter(start))
        return startDate;
    const DateTime endDate = working_time::dateOnly(end.subtract(Duration(1)));
    return endDate.isAfter(startDate) ? endDate : startDate;
}

} // namespace AssignmentQualifications

EinsatzQualiGrund EinsatzQualiGrund::aus(const QList<TrainDriver>& drivers, KenntnisPruefung kenntnisse,
                                         const QMap<QString, QSet<QString>>& orte,
                                         const QMap<QString, DateTime>& tauglichAusStamm)
{
    const bool knowledgeCounts = kenntnisse == KenntnisPruefung::geprueft;
    EinsatzQualiGrund grund;
    grund.m_kenntnisse = kenntnisse;
    QHash<QString, EinsatzQualiPerson>& personen = grund.m_personen;

    QSet<QString> usersSeen;
    for (const TrainDriver& driver : drivers) {
        const QString userId = driver.firebaseUserId.trimmed();
        std::optional<DateTime> registerMedical;
        if (!userId.isEmpty() && tauglichAusStamm.contains(userId))
            registerMedical = tauglichAusStamm.value(userId);
        StaffDeadlines::Sources sources;
        sources.trainDriverLicenseUntil = driver.licenseValidUntil;
        sources.trainDriverMedical = driver.medicalFitnessUntil;

        EinsatzQualiPerson person;
        person.fristen = StaffDeadlines::collect(registerMedical, sources);
        person.baureihen = QSet<QString>(driver.vehicleSeries.cbegin(), driver.vehicleSeries.cend());
        if (knowledgeCounts && !userId.isEmpty() && orte.contains(userId))
            person.bekannteOrte = orte.value(userId);

        const QString id = driver.id.trimmed();
        if (!id.isEmpty())
            personen.insert(id, person);
        if (!userId.isEmpty() && !usersSeen.contains(userId)) {
            usersSeen.insert(userId);
            if (!personen.contains(userId))
                personen.insert(userId, person);
        }
    }

    for (auto it = tauglichAusStamm.cbegin(); it != tauglichAusStamm.cend(); ++it) {
        const QString key = it.key().trimmed();
        if (key.isEmpty() || personen.contains(key))
            continue;
        EinsatzQualiPerson person;
        person.fristen = StaffDeadlines::collect(it.value());
        if (knowledgeCounts && orte.contains(key))
            person.bekannteOrte = orte.value(key);
        personen.insert(key, person);
    }

    if (knowledgeCounts) {
        for (auto it = orte.cbegin(); it != orte.cend(); ++it) {
            const QString key = it.key().trimmed();
            if (key.isEmpty() || personen.contains(key))
                continue;
            EinsatzQualiPerson person;
            person.bekannteOrte = it.value();
            personen.insert(key, person);
        }
    }
    return grund;
}

std::optional<EinsatzQualiPerson> EinsatzQualiGrund::person(const std::optional<QString>& key) const
{
    const QString trimmed = key.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto it = m_personen.constFind(trimmed);
    if (it == m_personen.cend())
        return std::nullopt;
    return *it;
}

QList<AssignmentHint> EinsatzQualiGrund::hinweise(const DateTime& today, const std::optional<QString>& key,
                                                  EinsatzRolle rolle, const DateTime& day,
                                                  const std::optional<QString>& baureihe,
                                                  const std::optional<DateTime>& bisTag,
                                                  const QList<RequiredLocation>& orte) const
{
    const std::optional<EinsatzQualiPerson> found = person(key);
    if (!found)
        return {};
    AssignmentCheckInput input;
    input.day = day;
    input.deadlines = found->fristen;
    if (rolle == EinsatzRolle::lokfuehrer) {
        input.relevantKinds = {StaffDeadlineKind::trainDriverLicense, StaffDeadlineKind::medicalFitness};
        input.series = baureihe;
    } else {
        input.relevantKinds = {StaffDeadlineKind::medicalFitness};
    }
    if (m_kenntnisse == KenntnisPruefung::geprueft)
        input.knownLocations = found->bekannteOrte;
    input.knownSeries = found->baureihen;
    input.lastDay = bisTag;
    input.requiredLocations = orte;
    input.today = today;
    return AssignmentQualifications::check(input);
}

} // namespace veyl::staff
