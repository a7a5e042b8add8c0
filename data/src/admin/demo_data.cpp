#include "admin/demo_data.h"

#include "value/veyl_value.h"

#include <array>
#include <cmath>

namespace veyl {

namespace demo_detail {

constexpr std::array<const char*, 15> kFailures{"notSignedIn", "notOwner",    "noTenant",       "notDemoTenant",
                                                "noBundle",    "bundleInvalid", "confirmMismatch", "targetIsDemoTenant",
                                                "noSource",    "invalidRequest", "busy",          "timeout",
                                                "unavailable", "notDeployed", "server"};
constexpr std::array<const char*, 10> kReasons{"patchedDocument", "withoutDemoData", "otherTenant",
                                               "countersKept",    "liveBilling",     "alreadyPresent",
                                               "existsWithoutDemoData", "missingForUpdate", "updateWithoutDemoData",
                                               "unknown"};

const VeylMap& mapOf(const VeylValue& value)
{
    static const VeylMap empty;
    return value.isMap() ? value.toMap() : empty;
}

QString labelOf(const VeylValue& name, const QString& fallback)
{
    return name.isText() && !name.toText().trimmed().isEmpty() ? name.toText().trimmed() : fallback;
}

} // namespace demo_detail

QString demoDataFailureName(DemoDataFailure failure)
{
    return QString::fromLatin1(demo_detail::kFailures.at(size_t(failure)));
}

DemoDataException::DemoDataException(DemoDataFailure failure)
    : VeylError(QStringLiteral("DemoDataException(") + demoDataFailureName(failure) + u')'), m_failure(failure)
{
}

qint64 DemoReaders::number(const VeylValue& value)
{
    if (value.isInt())
        return std::max<qint64>(0, value.toInt());
    if (value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= 0 && value.toDouble() < 9.0e18)
        return qint64(std::trunc(value.toDouble()));
    return 0;
}

std::optional<DateTime> DemoReaders::time(const VeylValue& value)
{
    return value.isText() ? DateTime::tryParse(value.toText().trimmed()) : std::nullopt;
}

QMap<QString, qint64> DemoReaders::counts(const VeylValue& value)
{
    QMap<QString, qint64> counts;
    for (const auto& [key, count] : demo_detail::mapOf(value))
        if (count.isNumber())
            counts.insert(key, number(count));
    return counts;
}

DemoRunOutcome demoRunOutcomeOf(const VeylValue& value)
{
    return value.isText() && value.toText() == u"aborted" ? DemoRunOutcome::aborted : DemoRunOutcome::done;
}

std::optional<DemoBundleInfo> DemoBundleInfo::fromResponse(const VeylValue& value)
{
    if (!value.isMap() || !value.toMap().value(u"object").isText())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    DemoBundleInfo info{DemoReaders::time(map.value(u"createdAt")), DemoReaders::time(map.value(u"dataAsOf")),
                        DemoReaders::number(map.value(u"rows")), DemoReaders::number(map.value(u"documents")), {}};
    if (map.value(u"files").isList())
        for (const VeylValue& file : map.value(u"files").toList())
            if (file.isMap() && file.toMap().value(u"name").isText())
                info.files.append({file.toMap().value(u"name").toText(), DemoReaders::number(file.toMap().value(u"lines"))});
    return info;
}

std::optional<DemoLastRun> DemoLastRun::fromResponse(const VeylValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    return DemoLastRun{DemoReaders::time(map.value(u"finishedAt")), demoRunOutcomeOf(map.value(u"outcome")),
                       DemoReaders::number(map.value(u"deletedTotal")), DemoReaders::number(map.value(u"writtenTotal"))};
}

std::optional<DemoCopyInfo> DemoCopyInfo::fromResponse(const VeylValue& value)
{
    if (!value.isMap() || !value.toMap().value(u"object").isText())
        return std::nullopt;
    return DemoCopyInfo{DemoReaders::time(value.toMap().value(u"copiedAt"))};
}

std::optional<DemoSourceInfo> DemoSourceInfo::fromResponse(const VeylValue& value)
{
    if (!value.isMap() || !value.toMap().value(u"tenantId").isText())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    return DemoSourceInfo{demo_detail::labelOf(map.value(u"tenantName"), map.value(u"tenantId").toText()),
                          DemoBundleInfo::fromResponse(map.value(u"bundle"))};
}

DemoDataStatus DemoDataStatus::fromResponse(const VeylMap& answer)
{
    DemoDataStatus status;
    status.tenantId = answer.value(u"tenantId").isText() ? answer.value(u"tenantId").toText() : QString();
    status.tenantName = demo_detail::labelOf(answer.value(u"tenantName"), status.tenantId);
    status.demoTenant = answer.value(u"demoTenant").isTrue();
    status.bundle = DemoBundleInfo::fromResponse(answer.value(u"bundle"));
    status.lastRun = DemoLastRun::fromResponse(answer.value(u"lastRun"));
    status.copy = DemoCopyInfo::fromResponse(answer.value(u"copy"));
    status.source = DemoSourceInfo::fromResponse(answer.value(u"source"));
    return status;
}

VeylMap DemoCopyRequest::toPayload() const
{
    VeylMap payload;
    payload.insert(QStringLiteral("tenantId"), tenantId);
    if (!dryRun)
        payload.insert(QStringLiteral("confirmTenantId"), confirmTenantId.trimmed());
    payload.insert(QStringLiteral("dryRun"), dryRun);
    return payload;
}

VeylMap DemoResetRequest::toPayload() const
{
    VeylMap payload;
    payload.insert(QStringLiteral("tenantId"), tenantId);
    if (!dryRun)
        payload.insert(QStringLiteral("confirmTenantId"), confirmTenantId.trimmed());
    payload.insert(QStringLiteral("dryRun"), dryRun);
    payload.insert(QStringLiteral("removeLiveBilling"), removeLiveBilling);
    payload.insert(QStringLiteral("allowTestUserPush"), allowTestUserPush);
    return payload;
}

QList<DemoPathNote> DemoPathNote::listOf(const VeylValue& value)
{
    QList<DemoPathNote> notes;
    if (!value.isList())
        return notes;
    for (const VeylValue& element : value.toList()) {
        if (!element.isMap() || !element.toMap().value(u"path").isText())
            continue;
        DemoPathNote note{element.toMap().value(u"path").toText(), DemoPathReason::unknown};
        const VeylValue& reason = element.toMap().value(u"reason");
        for (size_t i = 0; i < demo_detail::kReasons.size(); ++i)
            if (reason.isText() && reason.toText() == QLatin1String(demo_detail::kReasons[i]))
                note.reason = DemoPathReason(i);
        notes.append(note);
    }
    return notes;
}

DemoResetReport DemoResetReport::fromResponse(const VeylMap& answer)
{
    using DemoReaders::counts;
    using DemoReaders::number;
    DemoResetReport report;
    report.dryRun = answer.value(u"dryRun").isTrue();
    report.outcome = demoRunOutcomeOf(answer.value(u"outcome"));
    if (answer.contains(u"abortReason")) {
        const VeylValue& reason = answer.value(u"abortReason");
        report.abortReason = DemoAbortReason::unknown;
        const char* names[] = {"conflicts", "pushTokens", "commitFailed", "testUser"};
        for (int i = 0; i < 4; ++i)
            if (reason.isText() && reason.toText() == QLatin1String(names[i]))
                report.abortReason = DemoAbortReason(i);
    }
    report.deleted = counts(answer.value(u"deleted"));
    report.deletedTotal = number(answer.value(u"deletedTotal"));
    report.deletedNotInBundle = number(answer.value(u"deletedNotInBundle"));
    report.written = counts(answer.value(u"written"));
    report.writtenTotal = number(answer.value(u"writtenTotal"));
    report.phase2 = counts(answer.value(u"phase2"));
    report.phase2Total = number(answer.value(u"phase2Total"));
    report.kept = DemoPathNote::listOf(answer.value(u"kept"));
    report.keptTotal = number(answer.value(u"keptTotal"));
    report.skipped = DemoPathNote::listOf(answer.value(u"skipped"));
    report.skippedTotal = number(answer.value(u"skippedTotal"));
    report.conflicts = DemoPathNote::listOf(answer.value(u"conflicts"));
    report.conflictsTotal = number(answer.value(u"conflictsTotal"));
    const VeylMap& billing = demo_detail::mapOf(answer.value(u"liveBilling"));
    report.liveBillingRemoved = billing.value(u"removed").isTrue();
    if (billing.value(u"paths").isList())
        for (const VeylValue& element : billing.value(u"paths").toList())
            if (element.isMap() && element.toMap().value(u"path").isText())
                report.liveBillingDocuments.append(
                    {element.toMap().value(u"path").toText(), DemoReaders::time(element.toMap().value(u"createdAt"))});
    report.liveBillingTotal = number(billing.value(u"total"));
    report.countersKept = answer.value(u"countersKept").isTrue();
    if (answer.value(u"pushTokens").isList())
        for (const VeylValue& token : answer.value(u"pushTokens").toList())
            if (token.isText())
                report.pushTokens.append(token.toText());
    report.duration = std::chrono::milliseconds(number(answer.value(u"durationMs")));
    return report;
}

namespace demo_detail {
template <typename T>
QCoro::Task<T> unavailable()
{
    throw DemoDataException(DemoDataFailure::unavailable);
    co_return T();
}
} // namespace demo_detail

QCoro::Task<DemoDataStatus> UnavailableDemoDataService::status(QString)
{
    return demo_detail::unavailable<DemoDataStatus>();
}
QCoro::Task<DemoResetReport> UnavailableDemoDataService::reset(DemoResetRequest)
{
    return demo_detail::unavailable<DemoResetReport>();
}
QCoro::Task<DemoResetReport> UnavailableDemoDataService::copyToTenant(DemoCopyRequest)
{
    return demo_detail::unavailable<DemoResetReport>();
}
QCoro::Task<DemoResetReport> UnavailableDemoDataService::removeFromTenant(DemoCopyRequest)
{
    return demo_detail::unavailable<DemoResetReport>();
}

} // namespace veyl
