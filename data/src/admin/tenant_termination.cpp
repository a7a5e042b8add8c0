#include "admin/tenant_termination.h"

#include "async/veyl_detach.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "store/veyl_sub_collections.h"
#include "value/veyl_value.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl {

namespace termination_detail {

template <typename E, size_t N>
E codeOf(const VeylValue& value, const char* const (&names)[N], E fallback)
{
    if (value.isText())
        for (size_t i = 0; i < N; ++i)
            if (value.toText() == QLatin1String(names[i]))
                return E(i);
    return fallback;
}

const char* const kStatus[] = {"active", "terminated", "deleting", "deleted", "revoked", "deletionBlocked"};
const char* const kExport[] = {"none", "pending", "running", "ready", "failed", "expired"};
const char* const kKinds[] = {"demoTenant", "demoSource", "demoCopy", "testTenant", "ownerHome", "unknown"};
const char* const kBlockers[] = {"ownerHomeTenant", "protectedAccount", "demoTenant", "demoSourceInUse",
                                 "unknownCollection", "indexMissing", "fileTooLarge", "jobRunning",
                                 "alreadyDeleted", "noTenant", "tableUnknownHandling", "unknown"};
const char* const kWarnings[] = {"accountConflicts", "unassignableLegacyData", "partnerReferences",
                                 "billingData", "demoCopy", "unknown"};
const char* const kActions[] = {"dryRun", "terminate", "exportStarted", "exportReady", "exportFailed",
                                "handover", "extend", "revoke", "deletionStarted", "deletionBlocked",
                                "deleted", "locksExtended", "reappeared", "unknown"};

const VeylMap& mapOf(const VeylValue& value)
{
    static const VeylMap empty;
    return value.isMap() ? value.toMap() : empty;
}

qint64 numberOf(const VeylValue& value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble() && std::isfinite(value.toDouble()) && std::abs(value.toDouble()) < 9.0e18)
        return qint64(std::trunc(value.toDouble()));
    return 0;
}

// A field whose form is a text: a text or absent; another kind makes the
// document unreadable.
std::optional<QString> textOf(const VeylValue& value, const char* field)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isText())
        throw TenantTerminationUnreadable(QStringLiteral("Kein Text in \"%1\".").arg(QLatin1String(field)));
    return value.toText();
}

QString textFormOf(const VeylValue& value) { return value.textForm().value_or(QString()); }

qint64 sumOf(const VeylValue& counts)
{
    qint64 sum = 0;
    for (const auto& [key, value] : mapOf(counts))
        sum += value.isMap() ? numberOf(value.toMap().value(u"count")) : numberOf(value);
    return sum;
}

template <typename E, size_t N>
QList<TenantTerminationFinding<E>> findingsOf(const VeylValue& value, const char* const (&names)[N])
{
    QList<TenantTerminationFinding<E>> findings;
    if (!value.isList())
        return findings;
    for (const VeylValue& element : value.toList()) {
        const VeylMap& map = mapOf(element);
        TenantTerminationFinding<E> finding{codeOf(map.value(u"code"), names, E::unknown), {}};
        if (map.value(u"detail").isList())
            for (const VeylValue& detail : map.value(u"detail").toList())
                if (!detail.isNull())
                    finding.detail.append(textFormOf(detail));
        findings.append(finding);
    }
    return findings;
}

std::optional<TenantTerminationReport> reportOf(const VeylValue& value)
{
    const VeylMap& map = mapOf(value);
    if (map.isEmpty())
        return std::nullopt;
    TenantTerminationReport report;
    report.kinds = findingsOf<TenantKind>(map.value(u"kinds"), kKinds);
    report.blockers = findingsOf<TenantTerminationBlocker>(map.value(u"blockers"), kBlockers);
    report.warnings = findingsOf<TenantTerminationWarning>(map.value(u"warnings"), kWarnings);
    if (map.value(u"categories").isList())
        for (const VeylValue& element : map.value(u"categories").toList()) {
            const VeylMap& category = mapOf(element);
            report.categories.append({category.contains(u"category") && !category.value(u"category").isNull()
                                          ? textFormOf(category.value(u"category"))
                                          : QStringLiteral("unregistered"),
                                      numberOf(category.value(u"count"))});
        }
    for (const auto& [name, value] : mapOf(map.value(u"files")))
        report.files.append({name, numberOf(mapOf(value).value(u"count")), numberOf(mapOf(value).value(u"bytes"))});
    std::sort(report.files.begin(), report.files.end(),
              [](const TenantTerminationFiles& a, const TenantTerminationFiles& b) { return a.name < b.name; });
    if (map.value(u"keeps").isList())
        for (const VeylValue& element : map.value(u"keeps").toList())
            report.keeps.append({textFormOf(mapOf(element).value(u"name")), numberOf(mapOf(element).value(u"count"))});
    report.accountsToDelete = numberOf(mapOf(map.value(u"accounts")).value(u"delete"));
    report.accountsHeld = numberOf(mapOf(map.value(u"accounts")).value(u"held"));
    return report;
}

TenantExportInfo exportOf(const VeylValue& value)
{
    using TenantTerminationCodec::timeOf;
    const VeylMap& map = mapOf(value);
    TenantExportInfo info;
    info.status = codeOf(map.value(u"status"), kExport, TenantExportStatus::none);
    info.exportId = textOf(map.value(u"exportId"), "export.exportId");
    info.dataAsOf = timeOf(map.value(u"dataAsOf"));
    info.readyAt = timeOf(map.value(u"readyAt"));
    info.expiresAt = timeOf(map.value(u"expiresAt"));
    if (map.value(u"parts").isList())
        for (const VeylValue& element : map.value(u"parts").toList()) {
            const VeylMap& part = mapOf(element);
            info.parts.append({textFormOf(part.value(u"name")), textFormOf(part.value(u"sha256")),
                               numberOf(part.value(u"sizeBytes"))});
        }
    info.indexPath = textOf(map.value(u"indexPath"), "export.indexPath");
    info.indexSha256 = textOf(map.value(u"indexSha256"), "export.indexSha256");
    info.indexSizeBytes = numberOf(map.value(u"indexSizeBytes"));
    info.documentsTotal = numberOf(mapOf(map.value(u"totals")).value(u"documents"));
    info.filesTotal = numberOf(mapOf(map.value(u"totals")).value(u"files"));
    info.partsDone = numberOf(mapOf(map.value(u"progress")).value(u"parts"));
    info.documentsDone = numberOf(mapOf(map.value(u"progress")).value(u"documents"));
    return info;
}

TenantDeletionInfo deletionOf(const VeylValue& value)
{
    using TenantTerminationCodec::timeOf;
    const VeylMap& map = mapOf(value);
    TenantDeletionInfo info;
    const QString phase = map.value(u"phase").isText() ? map.value(u"phase").toText() : QString();
    info.phase = phase == u"P0"    ? TenantDeletionPhase::precheck
        : phase == u"P1"           ? TenantDeletionPhase::locks
        : phase == u"run"          ? TenantDeletionPhase::running
        : phase == u"done"         ? TenantDeletionPhase::done
                                   : TenantDeletionPhase::none;
    info.startedAt = timeOf(map.value(u"startedAt"));
    info.finishedAt = timeOf(map.value(u"finishedAt"));
    info.blockedReason = textOf(map.value(u"blockedReason"), "deletion.blockedReason");
    info.leftovers = map.value(u"leftovers").isList() ? qint64(map.value(u"leftovers").toList().size()) : 0;
    const VeylMap& precheck = mapOf(map.value(u"precheck"));
    info.newAccounts = numberOf(mapOf(precheck.value(u"sinceDryRun")).value(u"newAccounts"));
    info.newEntries = numberOf(mapOf(precheck.value(u"sinceDryRun")).value(u"newEntries"));
    info.precheckReport = reportOf(precheck.value(u"report"));
    info.entriesDeleted = sumOf(mapOf(map.value(u"stand")).value(u"zahlen"));
    info.filesDeleted = sumOf(mapOf(map.value(u"stand")).value(u"dateien"));
    return info;
}

constexpr qint64 kMicrosPerHour = 3600LL * 1000 * 1000;

} // namespace termination_detail

qint64 TenantTerminationReport::totalEntries() const
{
    qint64 sum = 0;
    for (const TenantTerminationCount& c : categories)
        sum += c.count;
    return sum;
}

qint64 TenantTerminationReport::totalFiles() const
{
    qint64 sum = 0;
    for (const TenantTerminationFiles& f : files)
        sum += f.count;
    return sum;
}

qint64 TenantTerminationReport::totalFileBytes() const
{
    qint64 sum = 0;
    for (const TenantTerminationFiles& f : files)
        sum += f.bytes;
    return sum;
}

std::optional<QString> TenantExportInfo::folder() const
{
    if (!indexPath || !indexPath->contains(u'/'))
        return std::nullopt;
    return indexPath->left(indexPath->lastIndexOf(u'/') + 1);
}

bool TenantExportInfo::isAvailable(const DateTime& now) const
{
    return status == TenantExportStatus::ready && (!expiresAt || now.isBefore(*expiresAt));
}

qint64 TenantExportInfo::totalBytes() const
{
    qint64 sum = indexSizeBytes;
    for (const TenantExportPart& part : parts)
        sum += part.sizeBytes;
    return sum;
}

bool TenantTerminationState::isDue(const DateTime& now) const { return deleteAfter && !now.isBefore(*deleteAfter); }

qint64 TenantTerminationState::daysLeft(const DateTime& now) const
{
    if (!deleteAfter || isDue(now))
        return 0;
    const qint64 hours = (deleteAfter->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / termination_detail::kMicrosPerHour;
    return (hours + 23) / 24;
}

qint64 TenantTerminationState::daysOverdue(const DateTime& now) const
{
    if (!isDue(now))
        return 0;
    return (now.microsecondsSinceEpoch() - deleteAfter->microsecondsSinceEpoch()) / (24 * termination_detail::kMicrosPerHour);
}

bool TenantTerminationState::dryRunFresh(const DateTime& now) const
{
    return dryRunReport && dryRunDigest && dryRunAt
        && now.microsecondsSinceEpoch() - dryRunAt->microsecondsSinceEpoch() <= 24 * termination_detail::kMicrosPerHour;
}

bool TenantTerminationState::handoverMatchesExport() const
{
    return handover && exportInfo.exportId && exportInfo.indexSha256 && handover->exportId == *exportInfo.exportId
        && handover->indexSha256 == *exportInfo.indexSha256;
}

std::optional<DateTime> TenantTerminationCodec::timeOf(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp()->toUtc();
    if (value.isText())
        if (const auto parsed = DateTime::tryParse(value.toText().trimmed()))
            return parsed->toUtc();
    return std::nullopt;
}

TenantTerminationState TenantTerminationCodec::fromData(const VeylMap& data)
{
    using namespace termination_detail;
    TenantTerminationState state;
    state.tenantName = textOf(data.value(u"tenantName"), "tenantName");
    state.status = codeOf(data.value(u"status"), kStatus, TenantTerminationStatus::active);
    const VeylMap& dryRun = mapOf(data.value(u"dryRun"));
    if (dryRun.value(u"status").isText() && dryRun.value(u"status").toText() == u"ready") {
        state.dryRunReport = reportOf(dryRun.value(u"report"));
        state.dryRunDigest = textOf(dryRun.value(u"digest"), "dryRun.digest");
    }
    state.dryRunAt = timeOf(dryRun.value(u"at"));
    state.terminatedAt = timeOf(data.value(u"terminatedAt"));
    if (data.value(u"waitDays").isNumber())
        state.waitDays = numberOf(data.value(u"waitDays"));
    state.deleteAfter = timeOf(data.value(u"deleteAfter"));
    state.exportInfo = exportOf(data.value(u"export"));
    const VeylMap& handover = mapOf(data.value(u"handover"));
    if (!handover.isEmpty())
        state.handover = TenantHandover{textFormOf(handover.value(u"exportId")), textFormOf(handover.value(u"indexSha256")),
                                        textFormOf(handover.value(u"handedOverOn"))};
    state.deletion = deletionOf(data.value(u"deletion"));
    const VeylMap& tombstone = mapOf(data.value(u"tombstone"));
    if (!tombstone.isEmpty())
        state.tombstone = TenantTombstone{sumOf(tombstone.value(u"collections")), sumOf(tombstone.value(u"files")),
                                          numberOf(tombstone.value(u"authDeleted"))};
    state.deletedAt = timeOf(data.value(u"deletedAt"));
    return state;
}

bool TenantTerminationLimits::nameMatches(const QString& typed, const QString& tenantName)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString a = typed.trimmed().replace(blanks, QStringLiteral(" "));
    const QString b = tenantName.trimmed().replace(blanks, QStringLiteral(" "));
    return !a.isEmpty() && a == b;
}

namespace termination_detail {

void requireOwner(const VeylSession& session)
{
    if (!session.hasRole(VeylRole::owner))
        throw StateError(QStringLiteral("Kuendigungen sieht nur der Besitzer."));
}

} // namespace termination_detail

VeylStream<QMap<QString, TenantTerminationState>> TenantTerminationRepository::watchAll(const VeylSession& session) const
{
    termination_detail::requireOwner(session);
    return m_store.watch(VeylQuery::of(collections::tenantTerminations, session))
        .map([](const QList<VeylDocument>& documents) {
            QMap<QString, TenantTerminationState> states;
            for (const VeylDocument& document : documents)
                states.insert(document.id(), TenantTerminationCodec::fromData(document.data()));
            return states;
        });
}

QList<TenantTerminationProtocolEntry> TenantTerminationRepository::protocolOf(const QList<VeylDocument>& documents)
{
    using namespace termination_detail;
    QList<TenantTerminationProtocolEntry> entries;
    for (const VeylDocument& document : documents)
        entries.append({TenantTerminationCodec::timeOf(document.data().value(u"at")),
                        codeOf(document.data().value(u"action"), kActions, TenantTerminationAction::unknown),
                        textFormOf(document.data().value(u"by"))});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TenantTerminationProtocolEntry& a, const TenantTerminationProtocolEntry& b) {
                         if (!a.at || !b.at)
                             return a.at.has_value() && !b.at.has_value();
                         return a.at->isAfter(*b.at);
                     });
    return entries;
}

VeylStream<QList<TenantTerminationProtocolEntry>>
TenantTerminationRepository::watchProtocol(const VeylSession& session, const QString& tenantId) const
{
    termination_detail::requireOwner(session);
    if (tenantId.contains(u'/'))
        throw ArgumentError(QStringLiteral("Keine Mandantenkennung"), QStringLiteral("tenantId"), tenantId);
    VeylStore* store = &m_store;
    using Stream = VeylStream<QList<TenantTerminationProtocolEntry>>;
    return Stream([store, session, tenantId](Stream::OnData onData, Stream::OnError onError) {
        // The protocol lies below the termination document: open it, then
        // watch the sub-collection as long as the listener stays.
        auto inner = std::make_shared<VeylSubscription>();
        auto alive = std::make_shared<bool>(true);
        auto start = [](VeylStore* store, VeylSession session, QString tenantId, Stream::OnData onData,
                        Stream::OnError onError, std::shared_ptr<VeylSubscription> inner,
                        std::shared_ptr<bool> alive) -> QCoro::Task<void> {
            std::optional<VeylStore::SubCollections> handle;
            try {
                handle = co_await VeylStore::SubCollections::open(*store, collections::tenantTerminations, tenantId,
                                                                  session);
            } catch (...) {
                if (*alive && onError)
                    onError(std::current_exception());
                co_return;
            }
            if (!*alive)
                co_return;
            if (!handle) {
                onData({});
                co_return;
            }
            *inner = handle->watch(QStringLiteral("protokoll"))
                         .listen([onData](const QList<VeylDocument>& documents) { onData(protocolOf(documents)); },
                                 onError);
        };
        detach(start(store, session, tenantId, onData, onError, inner, alive), nullptr,
               QStringLiteral("Kuendigungsprotokoll"));
        return VeylSubscription([inner, alive] {
            *alive = false;
            inner->cancel();
        });
    });
}

} // namespace veyl
