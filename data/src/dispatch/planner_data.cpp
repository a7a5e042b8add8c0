#include "planner_data.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "personnel_file/train_driver.h"
#include "query/veyl_query.h"
#include "rail/train.h"
#include "roster/day_keys.h"
#include "roster/roster_admin_repository.h"
#include "roster/roster_month_locks.h"
#include "store/veyl_store.h"
#include "wagons/locomotive_records.h"

#include <QHash>

#include <memory>
#include <vector>

namespace veyl::dispatch {

namespace {

const QString kFacadeNoStore = QStringLiteral("Kein Speicher eingetragen.");
const QString kFacadeNoSession = QStringLiteral("Fehler: Nutzer nicht angemeldet.");

void checkStore(const VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store)
        throw StateError(kFacadeNoStore);
    if (!sessions || !sessions->sessionOrNull())
        throw StateError(kFacadeNoSession);
}

void logSkipped(const QString& what, const VeylDocument& document, const VeylError& error)
{
    qCWarning(veylDataLog).noquote() << what + QStringLiteral(" ") + document.id()
                                            + QStringLiteral(" nicht lesbar, uebergangen: ") + veylFailureText(error);
}

PlannerRecords<rail::LocomotiveRecord> locomotivesOf(const QList<VeylDocument>& documents)
{
    PlannerRecords<rail::LocomotiveRecord> read;
    read.records.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        try {
            read.records.append(locomotiveRecordCodec().read(document));
        } catch (const VeylError& error) {
            ++read.unreadable;
            logSkipped(QStringLiteral("Lok"), document, error);
        }
    }
    return read;
}

// The days of each employee as last delivered, merged in the order of the
// employees' first delivery.
struct DaysMerge {
    QStringList order;
    QHash<QString, QList<VeylDocument>> latest;
    std::vector<VeylSubscription> subscriptions;
    bool cancelled = false;
};

QList<PlannerDay> mergedDays(const DaysMerge& merge, const QString& firstKey, const QString& lastKey)
{
    QList<PlannerDay> days;
    for (const QString& userId : merge.order) {
        for (const VeylDocument& document : merge.latest.value(userId)) {
            if (document.id() >= firstKey && document.id() <= lastKey)
                days.append(PlannerDay{userId, document});
        }
    }
    return days;
}

} // namespace

PlannerData::PlannerData(VeylStore* store, const VeylSessionSource* sessions) : m_store(store), m_sessions(sessions) {}

void PlannerData::check() const
{
    checkStore(m_store, m_sessions);
}

PlannerRecords<personnel_file::TrainDriver> PlannerData::trainDriversOf(const QList<VeylDocument>& documents)
{
    PlannerRecords<personnel_file::TrainDriver> read;
    read.records.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        try {
            read.records.append(personnel_file::TrainDriver::fromFirestore(document.id(), document.data()));
        } catch (const VeylError& error) {
            ++read.unreadable;
            logSkipped(QStringLiteral("Lokfuehrerakte"), document, error);
        }
    }
    return read;
}

QCoro::Task<PlannerRecords<rail::LocomotiveRecord>> PlannerData::lokomotiven()
{
    check();
    const VeylQuery query = VeylQuery::of(collections::locomotives, m_sessions->requireSession());
    const QList<VeylDocument> documents = co_await m_store->fetch(query);
    co_return locomotivesOf(documents);
}

VeylStream<PlannerRecords<rail::LocomotiveRecord>> PlannerData::lokomotivenLaufend()
{
    check();
    return m_store->watch(VeylQuery::of(collections::locomotives, m_sessions->requireSession())).map(&locomotivesOf);
}

QCoro::Task<QList<VeylDocument>> PlannerData::konten()
{
    check();
    const VeylQuery query = VeylQuery::of(collections::users, m_sessions->requireSession());
    co_return co_await m_store->fetch(query);
}

VeylStream<QList<VeylDocument>> PlannerData::kontenLaufend()
{
    check();
    return m_store->watch(VeylQuery::of(collections::users, m_sessions->requireSession()));
}

QCoro::Task<PlannerRecords<personnel_file::TrainDriver>> PlannerData::tf()
{
    check();
    const VeylQuery query = VeylQuery::of(collections::trainDrivers, m_sessions->requireSession());
    const QList<VeylDocument> documents = co_await m_store->fetch(query);
    co_return trainDriversOf(documents);
}

VeylStream<PlannerRecords<personnel_file::TrainDriver>> PlannerData::tfLaufend()
{
    check();
    return m_store->watch(VeylQuery::of(collections::trainDrivers, m_sessions->requireSession()))
        .map(&PlannerData::trainDriversOf);
}

QCoro::Task<std::optional<VeylDocument>> PlannerData::konto(QString userId)
{
    if (userId.isEmpty())
        co_return std::nullopt;
    check();
    const VeylSession session = m_sessions->requireSession();
    co_return co_await m_store->read(collections::users, userId, session);
}

QCoro::Task<std::optional<VeylDocument>> PlannerData::tag(QString userId, DateTime date)
{
    check();
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    co_return co_await days.day(userId, date);
}

VeylStream<std::optional<VeylDocument>> PlannerData::tagLaufend(QString userId, DateTime date)
{
    check();
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    return days.watchDay(userId, date);
}

QCoro::Task<std::map<QString, VeylDocument>> PlannerData::tage(QString userId, DateTime first, DateTime last)
{
    check();
    const DateTime from = DateTime::local(first.year(), first.month(), first.day());
    const DateTime to = DateTime::local(last.year(), last.month(), last.day() + 1);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    co_return co_await days.daysBetween(userId, from, to);
}

VeylStream<QList<PlannerDay>> PlannerData::tageLaufend(QString userId, DateTime first, DateTime last)
{
    return tageAllerLaufend(QStringList{userId}, first, last);
}

VeylStream<QList<PlannerDay>> PlannerData::tageAllerLaufend(QStringList userIds, DateTime first, DateTime last)
{
    QStringList ids;
    for (const QString& id : userIds)
        if (!id.trimmed().isEmpty() && !ids.contains(id))
            ids.append(id);
    const QString firstKey = roster::day_keys::dayKeyOf(first);
    const QString lastKey = roster::day_keys::dayKeyOf(last);
    const DateTime firstDay = DateTime::local(first.year(), first.month(), first.day());
    VeylStore* store = m_store;
    const VeylSessionSource* sessions = m_sessions;
    using Days = VeylStream<QList<PlannerDay>>;
    return Days([ids, firstKey, lastKey, firstDay, store, sessions](Days::OnData onData, Days::OnError onError) {
        if (ids.isEmpty()) {
            onData(QList<PlannerDay>());
            return VeylSubscription();
        }
        auto merge = std::make_shared<DaysMerge>();
        std::weak_ptr<DaysMerge> weak = merge;
        for (const QString& userId : ids) {
            VeylStream<QList<VeylDocument>> source;
            try {
                checkStore(store, sessions);
                // The repository narrows this fixed session to each employee.
                const FixedSession signedIn(sessions->requireSession());
                roster::RosterAdminRepository days(*store, signedIn);
                source = days.watchDaysFrom(userId, firstDay);
            } catch (...) {
                onError(std::current_exception());
                continue;
            }
            merge->subscriptions.push_back(source.listen(
                [weak, userId, firstKey, lastKey, onData](const QList<VeylDocument>& documents) {
                    const std::shared_ptr<DaysMerge> current = weak.lock();
                    if (!current || current->cancelled)
                        return;
                    if (!current->order.contains(userId))
                        current->order.append(userId);
                    current->latest.insert(userId, documents);
                    onData(mergedDays(*current, firstKey, lastKey));
                },
                [weak, onError](std::exception_ptr error) {
                    const std::shared_ptr<DaysMerge> current = weak.lock();
                    if (current && !current->cancelled)
                        onError(error);
                }));
        }
        return VeylSubscription([merge] {
            merge->cancelled = true;
            for (VeylSubscription& subscription : merge->subscriptions)
                subscription.cancel();
        });
    });
}

VeylStream<std::optional<VeylDocument>> PlannerData::sperreLaufend(QString userId, QString month)
{
    check();
    roster::RosterMonthLockRepository locks(*m_store, *m_sessions);
    return locks.watch(userId, month);
}

QCoro::Task<void> PlannerData::sperren(QString userId, QString month)
{
    check();
    const FixedSession signedIn(m_sessions->requireSession());
    roster::RosterMonthLockRepository locks(*m_store, signedIn);
    co_await locks.lock(userId, month);
}

QCoro::Task<void> PlannerData::entsperren(QString userId, QString month)
{
    check();
    const FixedSession signedIn(m_sessions->requireSession());
    roster::RosterMonthLockRepository locks(*m_store, signedIn);
    co_await locks.unlock(userId, month);
}

QCoro::Task<int> PlannerData::quittieren(QString userId, QStringList dayKeys, bool flag)
{
    VeylStore* store = m_store;
    const VeylSessionSource* sessions = m_sessions;
    int found = 0;
    for (const QString& key : dayKeys) {
        const std::optional<DateTime> day = roster::day_keys::dayOf(key);
        if (!day)
            continue;
        checkStore(store, sessions);
        roster::RosterAdminRepository days(*store, *sessions);
        const bool existed = co_await days.acknowledge(userId, *day, flag);
        if (existed)
            ++found;
    }
    co_return found;
}

} // namespace veyl::dispatch
