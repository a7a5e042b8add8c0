#pragma once

#include "collection/veyl_collection.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace veyl {

class VeylFileStore;
class VeylStore;

// What one run of the retention sweep removed.
struct RetentionSweepCount {
    // Documents whose "deleteAfter" had passed.
    qint64 documents = 0;
    // Tombstones past their lifetime.
    qint64 tombstones = 0;
    // Stored files the removed documents named.
    qint64 files = 0;
    // Collections (of one tenant, or of one user) the run could not finish.
    qint64 failures = 0;

    RetentionSweepCount& operator+=(const RetentionSweepCount& other);
    bool operator==(const RetentionSweepCount&) const = default;
};

// Removes what is past its retention, as a server would: documents whose
// "deleteAfter" lies before now (with the stored files they name through the
// collection's file links or their "storagePath") and calendar tombstones
// whose "deletedAt" lies more than kTombstoneDays before now. Nothing that is
// due at now itself or later is touched.
//
// It works tenant by tenant (every tenant document and every tenant an
// account names): the tenant's collections that carry "deleteAfter"
// (expiringTenantCollections), then the tombstones of each of its accounts;
// then the counters outside the tenants ("chat_kontingent"). Each collection
// is read in batches of at most `batchSize` documents, the oldest date
// first, and at most kMaxBatches batches per run; each document is read
// again and removed in one transaction only while it is still due, so a
// record whose date moved meanwhile stays. A failing collection is logged
// and counted, and the run goes on with the next. Counts are logged per
// tenant.
//
// The sweep acts with server rights: it makes its own sessions with the
// owner role and reaches files past their folder guards. It is started only
// by the composition root (RetentionSweepSchedule) and offered to no client
// session. The store and the file store must outlive it.
class RetentionSweep {
public:
    static constexpr int kBatchSize = 200;
    static constexpr int kMaxBatches = 25;
    static constexpr int kTombstoneDays = 30;

    // files: where the removed documents' files lie (none: files stay).
    RetentionSweep(VeylStore* store, VeylFileStore* files, std::function<DateTime()> clock = &DateTime::now,
                   int batchSize = kBatchSize);

    // The tenant collections whose records carry "deleteAfter": "shift_swaps",
    // "shift_swap_details", "shift_documents". ("tenant_terminations" carries
    // the end of a terminated tenant's data, which the termination run
    // acts on, not this sweep.)
    static const QList<VeylCollection>& expiringTenantCollections();

    [[nodiscard]] QCoro::Task<RetentionSweepCount> run() const;

private:
    VeylStore* m_store;
    VeylFileStore* m_files;
    std::function<DateTime()> m_clock;
    int m_batchSize;
};

// Runs the sweep once soon after start-up and then every `interval`; a tick
// that finds the previous run still going is skipped.
class RetentionSweepSchedule : public QObject {
public:
    static constexpr int kIntervalMilliseconds = 6 * 60 * 60 * 1000;

    RetentionSweepSchedule(VeylStore& store, VeylFileStore* files, int intervalMilliseconds = kIntervalMilliseconds,
                           std::function<DateTime()> clock = &DateTime::now);
    ~RetentionSweepSchedule() override;

    void start();
    // Starts a run now unless one is going.
    void runNow();
    bool isRunning() const { return m_running; }
    // The counts of the last finished run.
    const RetentionSweepCount& lastCount() const { return m_last; }

private:
    RetentionSweep m_sweep;
    QTimer* m_timer;
    bool m_running = false;
    RetentionSweepCount m_last;
};

} // namespace veyl
