#include "conflict_engine.h"

#include "dispatch/train_run.h"
#include "day_document/legacy_store_values.h"
#include "staff/train_driver.h"
#include "working_time/time_span.h"

#include <QHash>

#include <algorithm>

namespace veyl::dispatch {

using staff::AssignmentHint;
using staff::AssignmentHintKind;
using staff::EinsatzRolle;

namespace {

constexpr qint64 kShortTransitionMinutes = 15;
constexpr double kMinimumBrakeRatio = 65.0;

bool overlaps(const TrainRun& a, const TrainRun& b)
{
    return a.scheduledDeparture.isBefore(b.scheduledArrival) && a.scheduledArrival.isAfter(b.scheduledDeparture);
}

ConflictRecord recordFor(const TrainRun& run, QString id, ConflictSeverity severity, const char* type,
                         QString message, const DateTime& now, VeylMap metadata = {})
{
    return {std::move(id), run.tenantId, run.id, run.trainNumber, severity, QString::fromLatin1(type),
            std::move(message), now, std::move(metadata)};
}

// Keys in order of first appearance, each with its runs in list order.
std::vector<std::vector<const TrainRun*>> groupBy(const std::vector<TrainRun>& runs,
                                                 const std::optional<QString> TrainRun::*field)
{
    std::vector<std::vector<const TrainRun*>> groups;
    QHash<QString, size_t> index;
    for (const TrainRun& run : runs) {
        const std::optional<QString>& key = run.*field;
        if (!key || key->isEmpty())
            continue;
        auto it = index.constFind(*key);
        if (it == index.cend()) {
            it = index.insert(*key, groups.size());
            groups.emplace_back();
        }
        groups[*it].push_back(&run);
    }
    return groups;
}

bool isDeadlineHint(AssignmentHintKind kind)
{
    switch (kind) {
    case AssignmentHintKind::deadlineExpired:
    case AssignmentHintKind::deadlineExpiresBeforeDay:
    case AssignmentHintKind::deadlineExpiresDuringAssignment:
    case AssignmentHintKind::deadlineDueSoon:
        return true;
    case AssignmentHintKind::vehicleSeriesMissing:
    case AssignmentHintKind::locationKnowledgeMissing:
        return false;
    }
    return false;
}

std::optional<AssignmentHintKind> hintKindFrom(const QString& text)
{
    for (const AssignmentHintKind kind :
         {AssignmentHintKind::deadlineExpired, AssignmentHintKind::deadlineExpiresBeforeDay,
          AssignmentHintKind::deadlineExpiresDuringAssignment, AssignmentHintKind::deadlineDueSoon,
          AssignmentHintKind::vehicleSeriesMissing, AssignmentHintKind::locationKnowledgeMissing}) {
        if (staff::name(kind) == text)
            return kind;
    }
    return std::nullopt;
}

std::optional<staff::StaffDeadlineKind> deadlineKindFrom(const QString& text)
{
    using staff::StaffDeadlineKind;
    for (const StaffDeadlineKind kind :
         {StaffDeadlineKind::trainDriverLicense, StaffDeadlineKind::medicalFitness, StaffDeadlineKind::supervision,
          StaffDeadlineKind::accompaniedRun, StaffDeadlineKind::document}) {
        if (staff::name(kind) == text)
            return kind;
    }
    return std::nullopt;
}

QString metadataText(const VeylMap& metadata, QStringView key)
{
    return metadata.value(key).textForm().value_or(QString());
}

} // namespace

QString name(ConflictSeverity severity)
{
    switch (severity) {
    case ConflictSeverity::error:
        return QStringLiteral("error");
    case ConflictSeverity::warning:
        return QStringLiteral("warning");
    case ConflictSeverity::info:
        return QStringLiteral("info");
    }
    return {};
}

VeylMap ConflictRecord::toJson() const
{
    return {
        {QStringLiteral("tenantId"), tenantId},
        {QStringLiteral("trainRunId"), trainRunId},
        {QStringLiteral("trainNumber"), trainNumber},
        {QStringLiteral("severity"), name(severity)},
        {QStringLiteral("type"), type},
        {QStringLiteral("message"), message},
        {QStringLiteral("createdAt"), day_document::Timestamp::fromDate(createdAt).toValue()},
        {QStringLiteral("metadata"), metadata},
    };
}

namespace AppLocalizations {

QString conflictDriverOverlap(const QString& otherTrainNumber)
{
    return QStringLiteral("Lokführer ist zeitgleich auf Zug ") + otherTrainNumber + QStringLiteral(" geplant!");
}

QString conflictLocoOverlap(const QString& locoId, const QString& otherTrainNumber)
{
    return QStringLiteral("Lok ") + locoId + QStringLiteral(" ist zeitgleich auf Zug ") + otherTrainNumber
           + QStringLiteral(" geplant!");
}

QString conflictMissingQualification(const QString& series)
{
    return QStringLiteral("Lokführer hat keine Baureihenkenntnis für ") + series + u'!';
}

QString conflictInsufficientBrakes(const QString& ratio)
{
    return QStringLiteral("Bremshundertstel (") + ratio + QStringLiteral("%) zu gering (Soll ≥ 65%)!");
}

} // namespace AppLocalizations

QString konfliktArt(const QString& type)
{
    static const QHash<QString, QString> titles{
        {QString::fromLatin1(ConflictType::doubleBookingDriver), QStringLiteral("Lokführer doppelt")},
        {QString::fromLatin1(ConflictType::doubleBookingLoco), QStringLiteral("Lok doppelt")},
        {QString::fromLatin1(ConflictType::transitionTimeShort), QStringLiteral("Übergang zu knapp")},
        {QString::fromLatin1(ConflictType::missingQualification), QStringLiteral("Baureihe fehlt")},
        {QString::fromLatin1(ConflictType::missingTractionQuali), QStringLiteral("Traktion fehlt")},
        {QString::fromLatin1(ConflictType::insufficientBrakePower), QStringLiteral("Bremsgewicht")},
        {QString::fromLatin1(ConflictType::timeLogicError), QStringLiteral("Zeiten unstimmig")},
    };
    return titles.value(type, QStringLiteral("Konflikt"));
}

std::optional<QualiKonflikt> qualiAusKonflikt(const ConflictRecord& record)
{
    const bool deadlineType = record.type == QLatin1String(ConflictType::qualificationDeadline);
    if (!deadlineType && record.type != QLatin1String(ConflictType::missingRouteKnowledge))
        return std::nullopt;
    const VeylMap& m = record.metadata;
    const std::optional<AssignmentHintKind> kind = hintKindFrom(metadataText(m, u"hint"));
    const std::optional<EinsatzRolle> rolle = day_document::einsatzRolleFrom(metadataText(m, u"role"));
    const std::optional<DateTime> day = DateTime::tryParse(metadataText(m, u"day"));
    if (!kind || !rolle || !day)
        return std::nullopt;

    AssignmentHint hint{*kind, std::nullopt, std::nullopt};
    if (isDeadlineHint(*kind)) {
        const std::optional<staff::StaffDeadlineKind> deadlineKind = deadlineKindFrom(metadataText(m, u"deadline"));
        const std::optional<DateTime> due = DateTime::tryParse(metadataText(m, u"due"));
        if (!deadlineKind || !due)
            return std::nullopt;
        hint.deadline = staff::StaffDeadline{*deadlineKind, *due, std::nullopt};
    } else {
        const VeylValue& location = m.value(u"location");
        if (!location.isText() || location.toText().trimmed().isEmpty())
            return std::nullopt;
        hint.subject = location.toText();
    }
    return QualiKonflikt{hint, *rolle, *day};
}

namespace ConflictEngine {

LocoClass locoClassOf(const QString& locoId)
{
    QString digits;
    for (const QChar c : locoId) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    LocoClass result;
    if (digits.size() < 3)
        return result;
    result.series = digits.left(3);
    switch (digits.at(0).unicode()) {
    case u'1':
    case u'4':
        result.traction = QStringLiteral("Elektrisch");
        break;
    case u'2':
    case u'3':
    case u'6':
        result.traction = QStringLiteral("Diesel");
        break;
    case u'0':
        result.traction = QStringLiteral("Dampf");
        break;
    default:
        break;
    }
    return result;
}

std::vector<ConflictRecord> qualiKonflikte(const TrainRun& run, const std::optional<QString>& personId,
                                           EinsatzRolle rolle, const ConflictCheck& check)
{
    std::vector<ConflictRecord> records;
    if (!check.qualifikation || !personId || personId->trimmed().isEmpty())
        return records;
    const QString person = personId->trimmed();
    const bool driver = rolle == EinsatzRolle::lokfuehrer;
    std::optional<DateTime> lastDay;
    QList<staff::RequiredLocation> locations;
    if (driver) {
        lastDay = staff::AssignmentQualifications::lastDayOf(run.scheduledDeparture, run.scheduledArrival);
        locations = staff::AssignmentQualifications::locationsOfRun(run.startStation, check.langname,
                                                                    run.requiredRouteKnowledge, run.endStation);
    }
    const QList<AssignmentHint> hints =
        check.qualifikation->hinweise(check.heute, person, rolle, run.scheduledDeparture, std::nullopt, lastDay, locations);

    const QString dayText = working_time::dateOnly(run.scheduledDeparture.toLocal()).toIso8601String();
    for (const AssignmentHint& hint : hints) {
        const bool deadline = isDeadlineHint(hint.kind);
        VeylMap metadata{
            {QStringLiteral("personId"), person},
            {QStringLiteral("role"), day_document::name(rolle)},
            {QStringLiteral("hint"), staff::name(hint.kind)},
        };
        QString id = QStringLiteral("quali_") + day_document::name(rolle) + u'_' + staff::name(hint.kind) + u'_';
        if (deadline && hint.deadline) {
            metadata.insert(QStringLiteral("deadline"), staff::name(hint.deadline->kind));
            metadata.insert(QStringLiteral("due"), hint.deadline->due.toIso8601String());
            id += staff::name(hint.deadline->kind);
        } else {
            const QString location = hint.subject.value_or(QString());
            metadata.insert(QStringLiteral("location"), location);
            id += location;
        }
        metadata.insert(QStringLiteral("day"), dayText);
        id += u'_' + run.id;

        ConflictSeverity severity = ConflictSeverity::warning;
        if (deadline)
            severity = hint.kind == AssignmentHintKind::deadlineDueSoon ? ConflictSeverity::info : ConflictSeverity::error;
        const QString message = check.qualiMessage ? check.qualiMessage(hint, rolle, run.scheduledDeparture) : QString();
        records.push_back(recordFor(run, id, severity,
                                    deadline ? ConflictType::qualificationDeadline : ConflictType::missingRouteKnowledge,
                                    message, check.heute, std::move(metadata)));
    }
    return records;
}

std::vector<ConflictRecord> checkConflicts(const std::vector<TrainRun>& runs, const QList<personnel_file::TrainDriver>& drivers,
                                           const ConflictCheck& check)
{
    std::vector<ConflictRecord> records;
    const DateTime& now = check.heute;

    for (std::vector<const TrainRun*> group : groupBy(runs, &TrainRun::driverId)) {
        if (group.size() < 2)
            continue;
        std::stable_sort(group.begin(), group.end(), [](const TrainRun* a, const TrainRun* b) {
            return a->scheduledDeparture.isBefore(b->scheduledDeparture);
        });
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                const TrainRun& a = *group[i];
                const TrainRun& b = *group[j];
                if (overlaps(a, b)) {
                    records.push_back(recordFor(
                        a, QStringLiteral("db_driver_") + a.id + u'_' + b.id, ConflictSeverity::error,
                        ConflictType::doubleBookingDriver, AppLocalizations::conflictDriverOverlap(b.trainNumber), now,
                        {{QStringLiteral("otherTrainId"), b.id},
                         {QStringLiteral("otherTrainNumber"), b.trainNumber},
                         {QStringLiteral("driverId"), *a.driverId}}));
                    continue;
                }
                const qint64 gap =
                    std::chrono::duration_cast<std::chrono::minutes>(b.scheduledDeparture.difference(a.scheduledArrival))
                        .count();
                if (gap >= 0 && gap < kShortTransitionMinutes) {
                    records.push_back(recordFor(
                        b, QStringLiteral("transition_driver_") + a.id + u'_' + b.id, ConflictSeverity::warning,
                        ConflictType::transitionTimeShort,
                        QStringLiteral("Zu kurze Übergangszeit (%1 Min.) nach Zug %2!").arg(gap).arg(a.trainNumber), now,
                        {{QStringLiteral("otherTrainId"), a.id}, {QStringLiteral("gap"), gap}}));
                }
            }
        }
    }

    for (const std::vector<const TrainRun*>& group : groupBy(runs, &TrainRun::locoId)) {
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                const TrainRun& a = *group[i];
                const TrainRun& b = *group[j];
                if (!overlaps(a, b))
                    continue;
                records.push_back(recordFor(
                    a, QStringLiteral("db_loco_") + a.id + u'_' + b.id, ConflictSeverity::error,
                    ConflictType::doubleBookingLoco, AppLocalizations::conflictLocoOverlap(*a.locoId, b.trainNumber), now,
                    {{QStringLiteral("otherTrainId"), b.id},
                     {QStringLiteral("otherTrainNumber"), b.trainNumber},
                     {QStringLiteral("locoId"), *a.locoId}}));
            }
        }
    }

    for (const TrainRun& run : runs) {
        const bool hasLoco = (run.locoId && !run.locoId->isEmpty()) || run.locoSeries.has_value();
        if (run.driverId && hasLoco) {
            const auto driver = std::find_if(drivers.begin(), drivers.end(), [&run](const staff::TrainDriver& d) {
                return d.id == *run.driverId || d.firebaseUserId == *run.driverId;
            });
            if (driver != drivers.end() && !driver->id.isEmpty()) {
                std::optional<QString> series = run.locoSeries;
                std::optional<QString> traction;
                if (run.locoId && !run.locoId->isEmpty()) {
                    const LocoClass loco = locoClassOf(*run.locoId);
                    if (!series)
                        series = loco.series;
                    traction = loco.traction;
                }
                if (series && !series->trimmed().isEmpty()
                    && !staff::AssignmentQualifications::knowsVehicleSeries(
                           QSet<QString>(driver->vehicleSeries.cbegin(), driver->vehicleSeries.cend()), *series)) {
                    records.push_back(recordFor(run, QStringLiteral("quali_loco_") + run.id, ConflictSeverity::warning,
                                                ConflictType::missingQualification,
                                                AppLocalizations::conflictMissingQualification(*series), now,
                                                {{QStringLiteral("driverId"), *run.driverId},
                                                 {QStringLiteral("series"), *series}}));
                }
                if (traction && !driver->tractionTypes.contains(*traction)) {
                    records.push_back(recordFor(
                        run, QStringLiteral("quali_traction_") + run.id, ConflictSeverity::warning,
                        ConflictType::missingTractionQuali,
                        QStringLiteral("Lokführer hat keine Berechtigung für ") + *traction + QStringLiteral("-Traktion!"),
                        now, {{QStringLiteral("driverId"), *run.driverId}, {QStringLiteral("traction"), *traction}}));
                }
            }
        }

        if (run.grossWeightT && *run.grossWeightT > 0 && run.brakeWeightT) {
            const double ratio = *run.brakeWeightT / *run.grossWeightT * 100.0;
            if (ratio < kMinimumBrakeRatio) {
                records.push_back(recordFor(run, QStringLiteral("brake_ratio_") + run.id, ConflictSeverity::error,
                                            ConflictType::insufficientBrakePower,
                                            AppLocalizations::conflictInsufficientBrakes(QString::number(ratio, 'f', 1)),
                                            now, {{QStringLiteral("ratio"), ratio}}));
            }
        }

        if (run.scheduledArrival.isBefore(run.scheduledDeparture)) {
            records.push_back(recordFor(run, QStringLiteral("time_logic_") + run.id, ConflictSeverity::error,
                                        ConflictType::timeLogicError, QStringLiteral("Ankunft liegt vor Abfahrt!"), now));
        }
    }

    if (check.qualifikation) {
        for (const TrainRun& run : runs) {
            if (run.status == TrainRunStatus::cancelled)
                continue;
            for (ConflictRecord& r : qualiKonflikte(run, run.driverId, EinsatzRolle::lokfuehrer, check))
                records.push_back(std::move(r));
            for (ConflictRecord& r : qualiKonflikte(run, run.kastelorId, EinsatzRolle::kastelor, check))
                records.push_back(std::move(r));
        }
    }
    return records;
}

} // namespace ConflictEngine

} // namespace veyl::dispatch
