#include "retention_sweep.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_links.h"
#include "files/veyl_file_store.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"
#include "paths/path_segment.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>

namespace veyl {

namespace {

Q_LOGGING_CATEGORY(lcRetention, "veyl.retention")

const QString kDeleteAfter = QStringLiteral("deleteAfter");
const QString kDeletedAt = QStringLiteral("deletedAt");
const QString kSweeper = QStringLiteral("aufbewahrung");

// Whether a stored document is due for removal at this moment.
using DuePredicate = std::function<bool(const VeylMap&)>;

bool isBefore(const VeylValue& value, const DateTime& limit)
{
    const std::optional<DateTime> at = value.toTimestamp();
    return at && at->isBefore(limit);
}

DuePredicate expiredAt(DateTime now)
{
    return [now](const VeylMap& data) { return isBefore(data.value(kDeleteAfter), now); };
}

DuePredicate tombstoneBefore(DateTime cutoff)
{
    return [cutoff](const VeylMap& data) {
        return data.value(u"deleted").isTrue() && isBefore(data.value(kDeletedAt), cutoff);
    };
}

// The sweep's own session for a tenant (and a user's records): server rights.
VeylSession serverSession(const QString& tenant, const QString& user = kSweeper)
{
    return VeylSession(TenantId(tenant), UserId(user), {VeylRole::owner});
}

// The files of every area, past the folder guards of chats and shift papers.
class ServerFolderGuard final : public VeylFolderGuard {
public:
    QCoro::Task<bool> admits(VeylFileArea, QString, VeylSession) const override { co_return true; }
};

QString tenantOf(const VeylMap& user)
{
    QString tenant = user.value(u"tenantId").toText().trimmed();
    if (tenant.isEmpty())
        tenant = user.value(u"customerId").toText().trimmed();
    return tenant;
}

// Reads the document again and removes it while it is still due; gives its
// data as it was when removed.
struct RemoveIfDue {
    QString path;
    QString id;
    DuePredicate due;

    QCoro::Task<std::optional<VeylMap>> operator()(VeylRawTransaction& transaction) const
    {
        return run(&transaction, path, id, due);
    }

    static QCoro::Task<std::optional<VeylMap>> run(VeylRawTransaction* transaction, QString path, QString id,
                                                   DuePredicate due)
    {
        const std::optional<VeylDocument> stored = co_await transaction->get(path, id);
        if (!stored || !due(stored->data()))
            co_return std::nullopt;
        transaction->remove(path, id);
        co_return stored->data();
    }
};

// The files the removed document named: its collection's file links and a
// "storagePath" under the tenant.
QSet<VeylFileRef> filesOf(const VeylCollection& collection, const VeylMap& data, const VeylSession& session)
{
    QSet<VeylFileRef> refs = VeylFileLinks::refsOf(collection, data, session);
    const VeylValue& storagePath = data.value(u"storagePath");
    if (storagePath.isText()) {
        for (VeylFileArea area : VeylFileAreas::all()) {
            if (const std::optional<VeylFileRef> ref =
                    VeylFileLinks::parseLocation(area, storagePath.toText(), session)) {
                refs.insert(*ref);
                break;
            }
        }
    }
    return refs;
}

QCoro::Task<qint64> removeFiles(VeylFileStore* files, QSet<VeylFileRef> refs, VeylSession session)
{
    qint64 removed = 0;
    if (!files)
        co_return removed;
    const ServerFolderGuard guard;
    for (const VeylFileRef& ref : refs) {
        if (VeylFileAreas::rules(ref.area()).archive)
            continue;
        try {
            QCoro::Task<bool> removing = files->remove(ref, session, &guard);
            if (co_await std::move(removing))
                ++removed;
        } catch (const std::exception& error) {
            qCWarning(lcRetention) << "Aufbewahrung: Datei nicht geloescht:" << ref.textForm() << error.what();
        }
    }
    co_return removed;
}

struct Pass {
    VeylStore* store;
    VeylFileStore* files;
    VeylCollection collection;
    VeylSession session;
    QString dateField;
    DateTime limit;
    DuePredicate due;
    int batchSize;
};

// Removes the due documents of one collection path, batch by batch; gives
// (documents, files).
QCoro::Task<std::pair<qint64, qint64>> sweepCollection(Pass pass)
{
    const QString path = pass.collection.pathFor(pass.session);
    qint64 documents = 0;
    qint64 files = 0;
    for (int batch = 0; batch < RetentionSweep::kMaxBatches; ++batch) {
        const QList<VeylFilter> filters{VeylFilter{pass.dateField, VeylOp::isLessThan, pass.limit}};
        const QList<VeylOrder> oldestFirst{VeylOrder{pass.dateField, false}};
        QCoro::Task<QList<VeylDocument>> fetching =
            pass.store->fetch(VeylQuery::of(pass.collection, pass.session, filters, oldestFirst, pass.batchSize));
        const QList<VeylDocument> candidates = co_await std::move(fetching);
        qint64 removedNow = 0;
        for (const VeylDocument& candidate : candidates) {
            RemoveIfDue attempt{path, candidate.id(), pass.due};
            QCoro::Task<std::optional<VeylMap>> removing = pass.store->rawRunTransaction(std::move(attempt));
            const std::optional<VeylMap> removed = co_await std::move(removing);
            if (!removed)
                continue;
            ++removedNow;
            QCoro::Task<qint64> sweeping =
                removeFiles(pass.files, filesOf(pass.collection, *removed, pass.session), pass.session);
            files += co_await std::move(sweeping);
        }
        documents += removedNow;
        // A short batch was the last; a batch of which nothing could go would
        // come back unchanged.
        if (candidates.size() < pass.batchSize || removedNow == 0)
            break;
    }
    co_return std::make_pair(documents, files);
}

// One pass, its failure logged and counted instead of ending the run.
QCoro::Task<std::pair<qint64, qint64>> sweepLogged(Pass pass, RetentionSweepCount* count)
{
    const QString where = pass.collection.pathFor(pass.session);
    try {
        QCoro::Task<std::pair<qint64, qint64>> sweeping = sweepCollection(std::move(pass));
        co_return co_await std::move(sweeping);
    } catch (const std::exception& error) {
        qCWarning(lcRetention) << "Aufbewahrung:" << where << "nicht bereinigt:" << error.what();
    }
    ++count->failures;
    co_return std::make_pair(qint64(0), qint64(0));
}

struct Staff {
    // Tenant id → the user ids of its accounts, in the order found.
    QHash<QString, QStringList> usersByTenant;
    QStringList tenants;
};

QCoro::Task<Staff> staffOf(VeylStore* store)
{
    const VeylSession session = serverSession(kSweeper);
    QCoro::Task<QList<VeylDocument>> readingTenants = store->fetch(VeylQuery::of(collections::tenants, session));
    const QList<VeylDocument> tenants = co_await std::move(readingTenants);
    QCoro::Task<QList<VeylDocument>> readingUsers =
        store->fetch(VeylQuery::acrossAllTenants(collections::users, session));
    const QList<VeylDocument> users = co_await std::move(readingUsers);
    Staff staff;
    QSet<QString> seen;
    auto addTenant = [&](const QString& tenant) {
        if (tenant.isEmpty() || seen.contains(tenant))
            return;
        seen.insert(tenant);
        staff.tenants.append(tenant);
    };
    for (const VeylDocument& tenant : tenants)
        addTenant(tenant.id());
    for (const VeylDocument& user : users) {
        const QString tenant = tenantOf(user.data());
        addTenant(tenant);
        if (!tenant.isEmpty())
            staff.usersByTenant[tenant].append(user.id());
    }
    co_return staff;
}

QCoro::Task<RetentionSweepCount> sweepAll(VeylStore* store, VeylFileStore* fileStore, DateTime now, int batchSize)
{
    RetentionSweepCount total;
    QCoro::Task<Staff> reading = staffOf(store);
    const Staff staff = co_await std::move(reading);
    const DateTime tombstoneCutoff = now.add(-std::chrono::hours(24 * RetentionSweep::kTombstoneDays));

    for (const QString& tenant : staff.tenants) {
        if (!isSafePathSegment(tenant)) {
            qCWarning(lcRetention) << "Aufbewahrung: Mandant uebergangen, keine Kennung als Pfadstueck:" << tenant;
            continue;
        }
        RetentionSweepCount count;
        const VeylSession session = serverSession(tenant);
        for (const VeylCollection& collection : RetentionSweep::expiringTenantCollections()) {
            Pass pass{store, fileStore, collection, session, kDeleteAfter, now, expiredAt(now), batchSize};
            QCoro::Task<std::pair<qint64, qint64>> sweeping = sweepLogged(std::move(pass), &count);
            const auto [documents, files] = co_await std::move(sweeping);
            count.documents += documents;
            count.files += files;
        }
        for (const QString& user : staff.usersByTenant.value(tenant)) {
            if (!isSafePathSegment(user))
                continue;
            Pass pass{store,      fileStore,       collections::calendarEvents,      serverSession(tenant, user),
                      kDeletedAt, tombstoneCutoff, tombstoneBefore(tombstoneCutoff), batchSize};
            QCoro::Task<std::pair<qint64, qint64>> sweeping = sweepLogged(std::move(pass), &count);
            const auto [tombstones, files] = co_await std::move(sweeping);
            count.tombstones += tombstones;
            count.files += files;
        }
        if (count.documents || count.tombstones || count.files || count.failures)
            qCInfo(lcRetention).noquote() << QStringLiteral("Aufbewahrung %1: %2 Dokumente, %3 Grabsteine, %4 Dateien "
                                                            "geloescht, %5 Fehler")
                                                 .arg(tenant)
                                                 .arg(count.documents)
                                                 .arg(count.tombstones)
                                                 .arg(count.files)
                                                 .arg(count.failures);
        total += count;
    }

    RetentionSweepCount counters;
    Pass pass{store,          fileStore, collections::chatKontingent, serverSession(kSweeper), kDeleteAfter, now,
              expiredAt(now), batchSize};
    QCoro::Task<std::pair<qint64, qint64>> sweeping = sweepLogged(std::move(pass), &counters);
    const auto [documents, files] = co_await std::move(sweeping);
    counters.documents += documents;
    counters.files += files;
    if (counters.documents || counters.failures)
        qCInfo(lcRetention).noquote() << QStringLiteral("Aufbewahrung Tageszaehler: %1 geloescht, %2 Fehler")
                                             .arg(counters.documents)
                                             .arg(counters.failures);
    total += counters;
    co_return total;
}

} // namespace

RetentionSweepCount& RetentionSweepCount::operator+=(const RetentionSweepCount& other)
{
    documents += other.documents;
    tombstones += other.tombstones;
    files += other.files;
    failures += other.failures;
    return *this;
}

RetentionSweep::RetentionSweep(VeylStore* store, VeylFileStore* files, std::function<DateTime()> clock, int batchSize)
    : m_store(store), m_files(files), m_clock(std::move(clock)), m_batchSize(qMax(1, batchSize))
{
}

const QList<VeylCollection>& RetentionSweep::expiringTenantCollections()
{
    static const QList<VeylCollection> collections{collections::shiftSwaps, collections::shiftSwapDetails,
                                                   collections::shiftDocuments};
    return collections;
}

QCoro::Task<RetentionSweepCount> RetentionSweep::run() const
{
    return sweepAll(m_store, m_files, m_clock(), m_batchSize);
}

RetentionSweepSchedule::RetentionSweepSchedule(VeylStore& store, VeylFileStore* files, int intervalMilliseconds,
                                               std::function<DateTime()> clock)
    : m_sweep(&store, files, std::move(clock)), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &RetentionSweepSchedule::runNow);
}

RetentionSweepSchedule::~RetentionSweepSchedule() = default;

void RetentionSweepSchedule::start()
{
    m_timer->start();
    // After the start-up has settled, not inside it.
    QTimer::singleShot(0, this, &RetentionSweepSchedule::runNow);
}

void RetentionSweepSchedule::runNow()
{
    if (m_running)
        return;
    m_running = true;
    QPointer<RetentionSweepSchedule> self(this);
    auto finish = [](QPointer<RetentionSweepSchedule> self, QCoro::Task<RetentionSweepCount> run) -> QCoro::Task<void> {
        std::optional<RetentionSweepCount> count;
        try {
            count = co_await std::move(run);
        } catch (...) {
            if (self)
                self->m_running = false;
            throw;
        }
        if (!self)
            co_return;
        self->m_running = false;
        self->m_last = *count;
    };
    detach(finish(self, m_sweep.run()), this, QStringLiteral("Aufbewahrungslauf"));
}

} // namespace veyl
