#pragma once

#include "errors/errors.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace veyl {

class VeylMap;
class VeylValue;

enum class DemoRunOutcome { done, aborted };
enum class DemoAbortReason { conflicts, pushTokens, commitFailed, testUser, unknown };
enum class DemoDataFailure { notSignedIn, notOwner, noTenant, notDemoTenant, noBundle, bundleInvalid, confirmMismatch,
                             targetIsDemoTenant, noSource, invalidRequest, busy, timeout, unavailable, notDeployed, server };
enum class DemoPathReason { patchedDocument, withoutDemoData, otherTenant, countersKept, liveBilling, alreadyPresent,
                            existsWithoutDemoData, missingForUpdate, updateWithoutDemoData, unknown };

QString demoDataFailureName(DemoDataFailure failure);

// "DemoDataException(" + name + ")".
class DemoDataException : public VeylError {
public:
    explicit DemoDataException(DemoDataFailure failure);
    DemoDataFailure failure() const noexcept { return m_failure; }

private:
    DemoDataFailure m_failure;
};

// The lenient readers of the demo-data answers; they never fail.
namespace DemoReaders {
// A finite number ≥ 0 cut to a whole number; anything else 0.
qint64 number(const VeylValue& value);
// An ISO-8601 text; none otherwise.
std::optional<DateTime> time(const VeylValue& value);
// Text keys with numbers (read as number()); other entries skipped.
QMap<QString, qint64> counts(const VeylValue& value);
} // namespace DemoReaders

DemoRunOutcome demoRunOutcomeOf(const VeylValue& value);

struct DemoBundleFile {
    QString name;
    qint64 lines = 0;
};

struct DemoBundleInfo {
    std::optional<DateTime> createdAt;
    std::optional<DateTime> dataAsOf;
    qint64 rows = 0;
    qint64 documents = 0;
    QList<DemoBundleFile> files;
    // Only a map with a text "object".
    static std::optional<DemoBundleInfo> fromResponse(const VeylValue& value);
};

struct DemoLastRun {
    std::optional<DateTime> finishedAt;
    DemoRunOutcome outcome = DemoRunOutcome::done;
    qint64 deletedTotal = 0;
    qint64 writtenTotal = 0;
    static std::optional<DemoLastRun> fromResponse(const VeylValue& value);
};

struct DemoCopyInfo {
    std::optional<DateTime> copiedAt;
    static std::optional<DemoCopyInfo> fromResponse(const VeylValue& value);
};

struct DemoSourceInfo {
    QString label;
    std::optional<DemoBundleInfo> bundle;
    static std::optional<DemoSourceInfo> fromResponse(const VeylValue& value);
};

struct DemoDataStatus {
    QString tenantId;
    QString tenantName;
    bool demoTenant = false;
    std::optional<DemoBundleInfo> bundle;
    std::optional<DemoLastRun> lastRun;
    std::optional<DemoCopyInfo> copy;
    std::optional<DemoSourceInfo> source;
    static DemoDataStatus fromResponse(const VeylMap& answer);
};

struct DemoCopyRequest {
    bool dryRun = true;
    QString tenantId;
    QString confirmTenantId;
    // "tenantId", "confirmTenantId" (trimmed, not on a dry run), "dryRun".
    VeylMap toPayload() const;
};

struct DemoResetRequest {
    QString tenantId;
    QString confirmTenantId;
    bool dryRun = true;
    bool removeLiveBilling = false;
    bool allowTestUserPush = false;
    VeylMap toPayload() const;
};

struct DemoPathNote {
    QString path;
    DemoPathReason reason = DemoPathReason::unknown;
    static QList<DemoPathNote> listOf(const VeylValue& value);
};

struct DemoLiveBillingDocument {
    QString path;
    std::optional<DateTime> createdAt;
};

struct DemoResetReport {
    bool dryRun = false;
    DemoRunOutcome outcome = DemoRunOutcome::done;
    std::optional<DemoAbortReason> abortReason;
    QMap<QString, qint64> deleted;
    qint64 deletedTotal = 0;
    qint64 deletedNotInBundle = 0;
    QMap<QString, qint64> written;
    qint64 writtenTotal = 0;
    QMap<QString, qint64> phase2;
    qint64 phase2Total = 0;
    QList<DemoPathNote> kept;
    qint64 keptTotal = 0;
    QList<DemoPathNote> skipped;
    qint64 skippedTotal = 0;
    QList<DemoPathNote> conflicts;
    qint64 conflictsTotal = 0;
    bool liveBillingRemoved = false;
    QList<DemoLiveBillingDocument> liveBillingDocuments;
    qint64 liveBillingTotal = 0;
    bool countersKept = false;
    QStringList pushTokens;
    std::chrono::milliseconds duration{0};

    static DemoResetReport fromResponse(const VeylMap& answer);
};

class VeylDemoDataService {
public:
    virtual ~VeylDemoDataService() = default;
    [[nodiscard]] virtual QCoro::Task<DemoDataStatus> status(QString tenantId) = 0;
    [[nodiscard]] virtual QCoro::Task<DemoResetReport> reset(DemoResetRequest request) = 0;
    [[nodiscard]] virtual QCoro::Task<DemoResetReport> copyToTenant(DemoCopyRequest request) = 0;
    [[nodiscard]] virtual QCoro::Task<DemoResetReport> removeFromTenant(DemoCopyRequest request) = 0;
};

// Every call fails with unavailable, without a call.
class UnavailableDemoDataService final : public VeylDemoDataService {
public:
    [[nodiscard]] QCoro::Task<DemoDataStatus> status(QString tenantId) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> reset(DemoResetRequest request) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> copyToTenant(DemoCopyRequest request) override;
    [[nodiscard]] QCoro::Task<DemoResetReport> removeFromTenant(DemoCopyRequest request) override;
};

} // namespace veyl
