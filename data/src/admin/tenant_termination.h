#pragma once

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

class VeylMap;
class VeylSession;
class VeylStore;
class VeylValue;

enum class TenantTerminationStatus { active, terminated, deleting, deleted, revoked, deletionBlocked };
enum class TenantExportStatus { none, pending, running, ready, failed, expired };
enum class TenantDeletionPhase { none, precheck, locks, running, done };
enum class TenantKind { demoTenant, demoSource, demoCopy, testTenant, ownerHome, unknown };
enum class TenantTerminationBlocker { ownerHomeTenant, protectedAccount, demoTenant, demoSourceInUse, unknownCollection,
                                      indexMissing, fileTooLarge, jobRunning, alreadyDeleted, noTenant,
                                      tableUnknownHandling, unknown };
enum class TenantTerminationWarning { accountConflicts, unassignableLegacyData, partnerReferences, billingData, demoCopy,
                                      unknown };
enum class TenantTerminationAction { dryRun, terminate, exportStarted, exportReady, exportFailed, handover, extend, revoke,
                                     deletionStarted, deletionBlocked, deleted, locksExtended, reappeared, unknown };

// A finding of a report: its code and the server's detail texts.
template <typename Code>
struct TenantTerminationFinding {
    Code code;
    QStringList detail;
    bool operator==(const TenantTerminationFinding&) const = default;
};

struct TenantTerminationCount {
    QString category;
    qint64 count = 0;
};
struct TenantTerminationFiles {
    QString name;
    qint64 count = 0;
    qint64 bytes = 0;
};
struct TenantTerminationKeep {
    QString name;
    qint64 count = 0;
};

struct TenantTerminationReport {
    QList<TenantTerminationFinding<TenantKind>> kinds;
    QList<TenantTerminationFinding<TenantTerminationBlocker>> blockers;
    QList<TenantTerminationFinding<TenantTerminationWarning>> warnings;
    QList<TenantTerminationCount> categories;
    QList<TenantTerminationFiles> files;
    QList<TenantTerminationKeep> keeps;
    qint64 accountsToDelete = 0;
    qint64 accountsHeld = 0;

    qint64 totalEntries() const;
    qint64 totalFiles() const;
    qint64 totalFileBytes() const;
};

struct TenantExportPart {
    QString name;
    QString sha256;
    qint64 sizeBytes = 0;
};

// The export of a terminated tenant.
struct TenantExportInfo {
    TenantExportStatus status = TenantExportStatus::none;
    std::optional<QString> exportId;
    std::optional<DateTime> dataAsOf;
    std::optional<DateTime> readyAt;
    std::optional<DateTime> expiresAt;
    QList<TenantExportPart> parts;
    std::optional<QString> indexPath;
    std::optional<QString> indexSha256;
    qint64 indexSizeBytes = 0;
    qint64 documentsTotal = 0;
    qint64 filesTotal = 0;
    qint64 partsDone = 0;
    qint64 documentsDone = 0;

    // The index path up to and including its last "/".
    std::optional<QString> folder() const;
    // Ready and, with an expiry, before it.
    bool isAvailable(const DateTime& now) const;
    qint64 totalBytes() const;
};

struct TenantHandover {
    QString exportId;
    QString indexSha256;
    QString handedOverOn;
};

struct TenantDeletionInfo {
    TenantDeletionPhase phase = TenantDeletionPhase::none;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;
    std::optional<QString> blockedReason;
    qint64 leftovers = 0;
    qint64 newAccounts = 0;
    qint64 newEntries = 0;
    qint64 entriesDeleted = 0;
    qint64 filesDeleted = 0;
    std::optional<TenantTerminationReport> precheckReport;
};

struct TenantTombstone {
    qint64 entriesDeleted = 0;
    qint64 filesDeleted = 0;
    qint64 loginsDeleted = 0;
};

// The state of one tenant's termination as the server keeps it.
struct TenantTerminationState {
    std::optional<QString> tenantName;
    TenantTerminationStatus status = TenantTerminationStatus::active;
    std::optional<TenantTerminationReport> dryRunReport;
    std::optional<QString> dryRunDigest;
    std::optional<DateTime> dryRunAt;
    std::optional<DateTime> terminatedAt;
    std::optional<qint64> waitDays;
    std::optional<DateTime> deleteAfter;
    TenantExportInfo exportInfo;
    std::optional<TenantHandover> handover;
    TenantDeletionInfo deletion;
    std::optional<TenantTombstone> tombstone;
    std::optional<DateTime> deletedAt;

    bool isDue(const DateTime& now) const;
    qint64 daysLeft(const DateTime& now) const;
    qint64 daysOverdue(const DateTime& now) const;
    bool dryRunFresh(const DateTime& now) const;
    bool handoverMatchesExport() const;
};

// A termination document that cannot be read: a text field holding another
// kind of value.
class TenantTerminationUnreadable : public VeylError {
public:
    using VeylError::VeylError;
};

namespace TenantTerminationCodec {
TenantTerminationState fromData(const VeylMap& data);
// Time as the store gives it, or ISO-8601 text; in UTC.
std::optional<DateTime> timeOf(const VeylValue& value);
} // namespace TenantTerminationCodec

namespace TenantTerminationLimits {
// Trimmed, runs of white space as one blank, case-sensitive; an empty typed
// name never matches.
bool nameMatches(const QString& typed, const QString& tenantName);
} // namespace TenantTerminationLimits

struct TenantTerminationProtocolEntry {
    std::optional<DateTime> at;
    TenantTerminationAction action = TenantTerminationAction::unknown;
    QString by;
};

// The operator's live view of all terminations and of one protocol.
class TenantTerminationRepository {
public:
    explicit TenantTerminationRepository(VeylStore& store) : m_store(store) {}
    // StateError "Kuendigungen sieht nur der Besitzer." without the owner role.
    VeylStream<QMap<QString, TenantTerminationState>> watchAll(const VeylSession& session) const;
    // Newest first; entries without a time last. ArgumentError for an id with "/".
    VeylStream<QList<TenantTerminationProtocolEntry>> watchProtocol(const VeylSession& session,
                                                                   const QString& tenantId) const;
    static QList<TenantTerminationProtocolEntry> protocolOf(const QList<class VeylDocument>& documents);

private:
    VeylStore& m_store;
};

} // namespace veyl
