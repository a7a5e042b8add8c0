#include "supervision_records.h"

namespace veyl::staff {

namespace {

// Newest first; records without a date after dated ones; ties and undated
// pairs fall back to the id so the order is total.
int compareRecords(const std::optional<DateTime>& aDate, const QString& aId,
                   const std::optional<DateTime>& bDate, const QString& bId)
{
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    if (!aDate && !bDate)
        return sign(QString::compare(aId, bId));
    if (!aDate)
        return 1;
    if (!bDate)
        return -1;
    if (aDate->isAfter(*bDate))
        return -1;
    if (aDate->isBefore(*bDate))
        return 1;
    return sign(QString::compare(bId, aId));
}

template <typename Status>
int countIn(const std::map<QString, std::map<QString, Status>>& sections, const QString& sectionKey,
            Status wanted)
{
    const auto section = sections.find(sectionKey);
    if (section == sections.end())
        return 0;
    int count = 0;
    for (const auto& [item, status] : section->second) {
        if (status == wanted)
            ++count;
    }
    return count;
}

template <typename Status>
int countAll(const std::map<QString, std::map<QString, Status>>& sections, Status wanted)
{
    int count = 0;
    for (const auto& [key, section] : sections)
        count += countIn(sections, key, wanted);
    return count;
}

} // namespace

QString name(AccompaniedRunEvaluation value)
{
    switch (value) {
    case AccompaniedRunEvaluation::ok:
        return QStringLiteral("ok");
    case AccompaniedRunEvaluation::notOk:
        return QStringLiteral("notOk");
    case AccompaniedRunEvaluation::notChecked:
        return QStringLiteral("notChecked");
    }
    return {};
}

const QStringList& AccompaniedRun::sectionKeys()
{
    static const QStringList keys = {
        QStringLiteral("equipmentChecks"),  QStringLiteral("tracksideBehaviorChecks"),
        QStringLiteral("locoPrepChecks"),   QStringLiteral("trainPrepChecks"),
        QStringLiteral("journeyChecks"),    QStringLiteral("locoFinalChecks"),
        QStringLiteral("shuntingChecks"),   QStringLiteral("discussionTopics"),
    };
    return keys;
}

const QStringList& AccompaniedRun::scopeKeys()
{
    static const QStringList keys = {
        QStringLiteral("rideScope"),
        QStringLiteral("tractionType"),
        QStringLiteral("supervisionScopeFV"),
        QStringLiteral("supervisionScopeTrainControl"),
        QStringLiteral("supervisionScopeSignals"),
        QStringLiteral("supervisionScopeInfra"),
    };
    return keys;
}

int AccompaniedRun::compareTo(const AccompaniedRun& other) const
{
    return compareRecords(rideDate ? rideDate : createdAt, id,
                          other.rideDate ? other.rideDate : other.createdAt, other.id);
}

int AccompaniedRun::notOkIn(const QString& sectionKey) const
{
    return countIn(evaluations, sectionKey, AccompaniedRunEvaluation::notOk);
}

int AccompaniedRun::notOkCount() const
{
    return countAll(evaluations, AccompaniedRunEvaluation::notOk);
}

bool AccompaniedRun::hasFindings() const
{
    return notOkCount() >= 1 || safetyDefectsOccurred.value_or(false)
        || knowledgeGapsOccurred.value_or(false);
}

QString AccompaniedRun::toString() const
{
    return QStringLiteral("AccompaniedRun(") + id + QStringLiteral(", ") + employeeName + u')';
}

QString name(KastelorCheckpointStatus value)
{
    switch (value) {
    case KastelorCheckpointStatus::fullyMet:
        return QStringLiteral("fullyMet");
    case KastelorCheckpointStatus::minorDeviation:
        return QStringLiteral("minorDeviation");
    case KastelorCheckpointStatus::majorDeviation:
        return QStringLiteral("majorDeviation");
    case KastelorCheckpointStatus::notChecked:
        return QStringLiteral("notChecked");
    case KastelorCheckpointStatus::none:
        return QStringLiteral("none");
    }
    return {};
}

const QStringList& KastelorSupervision::sectionKeys()
{
    static const QStringList keys = {
        QStringLiteral("supervisionCheckpoints"),      QStringLiteral("brakeCheckpoints"),
        QStringLiteral("shuntingCheckpoints"),         QStringLiteral("dangerousGoodsCheckpoints"),
        QStringLiteral("combinedTransportCheckpoints"),
    };
    return keys;
}

int KastelorSupervision::compareTo(const KastelorSupervision& other) const
{
    return compareRecords(supervisionDate ? supervisionDate : createdAt, id,
                          other.supervisionDate ? other.supervisionDate : other.createdAt, other.id);
}

int KastelorSupervision::findingsIn(const QString& sectionKey) const
{
    return countIn(checkpoints, sectionKey, KastelorCheckpointStatus::majorDeviation);
}

int KastelorSupervision::findingsCount() const
{
    return countAll(checkpoints, KastelorCheckpointStatus::majorDeviation);
}

int KastelorSupervision::minorCount() const
{
    return countAll(checkpoints, KastelorCheckpointStatus::minorDeviation);
}

bool KastelorSupervision::hasFindings() const
{
    return findingsCount() >= 1 || safetyDefectsOccurred.value_or(false)
        || knowledgeGapsOccurred.value_or(false) || furtherMeasuresRequired.value_or(false);
}

QString KastelorSupervision::toString() const
{
    return QStringLiteral("KastelorSupervision(") + id + QStringLiteral(", ") + examineeName + u')';
}

} // namespace veyl::staff
