#include "roster/roster_admin_repository.h"

#include "roster/daily_entry_repository.h"
#include "roster/day_keys.h"
#include "roster/roster_day_checks.h"
#include "time_off/time_off_request_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream_once.h"

#include <QSet>

namespace veyl::roster {

namespace {

const VeylCollection& days()
{
    return collections::dailyEntries;
}

// Fields a change in a transaction never writes: the office's billing data
// and every confirmation.
const QStringList& billingAndConfirmationFields()
{
    static const QStringList fields{
        QStringLiteral("vmaDetails"),         QStringLiteral("expenses"),
        QStringLiteral("attachments"),        QStringLiteral("acknowledgedBy"),
        QStringLiteral("acknowledgedAt"),     QStringLiteral("isAcknowledged"),
        QStringLiteral("viewedByDriverAt"),   QStringLiteral("confirmedByDriverAt"),
        QStringLiteral("isConfirmed"),        QStringLiteral("confirmationTime"),
        QStringLiteral("isPauseViolationAcknowledged"), QStringLiteral("fruehstueckChecked"),
        QStringLiteral("abwesenheitChecked"),
    };
    return fields;
}

VeylSession employeeSession(const VeylSessionSource& sessions, const QString& employeeId)
{
    return sessions.requireSession().forEmployee(UserId(employeeId));
}

bool isOwnTenant(const VeylDocument& document, const VeylSession& session)
{
    return day_checks::isOwnTenant(document.data(), session);
}

// --- Refusals, thrown from plain functions ----------------------------------------

void checkAlongRule(const RosterAlongRef& ref, const VeylSession& session)
{
    if (!ref.collection().mayWrite(session))
        throw VeylWriteDenied(ref.collection().name(), VeylWriteDenialReason::missingRole,
                              ref.collection().writeAccess(), session.roles());
}

[[noreturn]] void throwDayNotRead(const RosterDayRef& ref)
{
    throw ArgumentError(QStringLiteral("Tag nicht gelesen"), QStringLiteral("writes"), ref.toString());
}

[[noreturn]] void throwAlongNotRead(const RosterAlongRef& ref)
{
    throw ArgumentError(QStringLiteral("Dokument nicht gelesen"), QStringLiteral("along"), ref.debugText());
}

[[noreturn]] void throwForeignAlong(const RosterAlongRef& ref, const VeylSession& session)
{
    throw VeylWriteDenied(ref.collection().name(), VeylWriteDenialReason::foreignDocument,
                          ref.collection().writeAccess(), session.roles());
}

// The employee's session per distinct employee id, made before anything is
// read (the narrowing refuses sessions without an office role).
QHash<QString, VeylSession> narrowAll(const VeylSession& acting, const QList<RosterDayRef>& refs)
{
    QHash<QString, VeylSession> employees;
    for (const RosterDayRef& ref : refs)
        if (!employees.contains(ref.userId()))
            employees.insert(ref.userId(), acting.forEmployee(UserId(ref.userId())));
    return employees;
}

template <typename T>
QList<T> withoutDuplicates(const QList<T>& list)
{
    QList<T> unique;
    for (const T& item : list)
        if (!unique.contains(item))
            unique.append(item);
    return unique;
}

// One attempt of a change: reads, checks, the change function, writes.
struct ChangeAttempt {
    const VeylStore* store;
    VeylSession acting;
    QHash<QString, VeylSession> employees;
    QList<RosterDayRef> dayRefs;
    QList<RosterAlongRef> alongRefs;
    std::function<RosterChangeWrites(const RosterDaysRead&, const RosterAlongRead&)> body;
    std::shared_ptr<time_off::TimeOffRequestStep> step;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(ChangeAttempt self, VeylRawTransaction& transaction)
    {
        RosterDaysRead daysRead;
        for (const RosterDayRef& ref : self.dayRefs) {
            const VeylSession& employee = *self.employees.constFind(ref.userId());
            const std::optional<VeylDocument> stored = co_await transaction.get(days().pathFor(employee), ref.dayKey());
            day_checks::checkOwnTenant(stored, self.acting);
            daysRead.insert(ref, stored ? std::optional<VeylMap>(stored->data()) : std::nullopt);
        }
        RosterAlongRead alongRead;
        QSet<RosterAlongRef> foreign;
        for (const RosterAlongRef& ref : self.alongRefs) {
            const std::optional<VeylDocument> stored =
                co_await transaction.get(ref.collection().pathFor(self.acting), ref.id());
            if (stored && !self.store->belongsTo(ref.collection(), *stored, self.acting)) {
                foreign.insert(ref);
                alongRead.insert(ref, std::nullopt);
            } else {
                alongRead.insert(ref, stored ? std::optional<VeylMap>(stored->data()) : std::nullopt);
            }
        }
        for (const RosterDayRef& ref : self.dayRefs) {
            const std::optional<VeylMap>& data = daysRead[ref];
            if (data && day_checks::isAcknowledged(*data))
                throw RosterDayLocked(ref, RosterDayLockReason::acknowledged);
        }
        // One lock read per employee and month, in the order first seen.
        QList<std::pair<QString, QString>> months;
        QList<RosterDayRef> firstOfMonth;
        for (const RosterDayRef& ref : self.dayRefs) {
            const std::pair<QString, QString> month{ref.userId(), day_keys::monthKeyOf(ref.dayKey())};
            if (!months.contains(month)) {
                months.append(month);
                firstOfMonth.append(ref);
            }
        }
        for (qsizetype i = 0; i < months.size(); ++i) {
            const VeylSession& employee = *self.employees.constFind(months[i].first);
            const std::optional<VeylDocument> lock =
                co_await transaction.get(collections::dienstplanSperren.pathFor(employee), months[i].second);
            if (day_checks::isMonthLocked(lock))
                throw RosterDayLocked(firstOfMonth[i], RosterDayLockReason::monthLocked);
        }
        if (self.step)
            co_await self.step->read(transaction);

        const RosterChangeWrites writes = self.body(daysRead, alongRead);
        for (const auto& [ref, write] : writes.days)
            if (!daysRead.contains(ref))
                throwDayNotRead(ref);
        for (const RosterAlongWrite& write : writes.along) {
            if (!alongRead.contains(write.ref))
                throwAlongNotRead(write.ref);
            if (foreign.contains(write.ref))
                throwForeignAlong(write.ref, self.acting);
        }

        for (const auto& [ref, write] : writes.days) {
            const VeylSession& employee = *self.employees.constFind(ref.userId());
            const QString path = days().pathFor(employee);
            const std::optional<VeylMap>& stored = daysRead[ref];
            if (std::holds_alternative<RosterDayRemove>(write)) {
                if (!stored)
                    continue;
                if (DailyEntryFields::carriesBillingOrConfirmation(*stored))
                    throw RosterDayNotRemovable(ref);
                transaction.remove(path, ref.dayKey());
            } else {
                const RosterDayMerge& merge = std::get<RosterDayMerge>(write);
                const std::optional<QString> name =
                    merge.personName.isEmpty() ? std::nullopt : std::optional<QString>(merge.personName);
                const VeylMap stamped = RosterAdminRepository::stampDay(merge.fields, stored, ref.dayKey(), employee,
                                                                        merge.prune, merge.dispositiv, name);
                transaction.set(path, ref.dayKey(), self.store->stamp(days(), stamped, employee));
            }
        }
        for (const RosterAlongWrite& write : writes.along)
            transaction.set(write.ref.collection().pathFor(self.acting), write.ref.id(),
                            self.store->stamp(write.ref.collection(), write.merge.fields, self.acting));
        if (self.step)
            self.step->write(transaction);
    }
};

// A narrowed session reaches an employee's days only while he belongs to
// its tenant. The store checks that on its own reads; a transaction does not
// pass through them, so each employee is checked once before it.
QCoro::Task<void> checkEmployeesReach(VeylStore* store, QHash<QString, VeylSession> employees,
                                      QList<RosterDayRef> refs)
{
    QSet<QString> checked;
    for (const RosterDayRef& ref : refs) {
        if (checked.contains(ref.userId()))
            continue;
        checked.insert(ref.userId());
        co_await store->presence(days(), ref.dayKey(), *employees.constFind(ref.userId()));
    }
}

// watchDay: the day read once, then the live query.
struct WatchDayState {
    bool cancelled = false;
    VeylSubscription live;
};

QCoro::Task<void> followDay(VeylStore* store, VeylSession employee, QString dayKey,
                            std::shared_ptr<WatchDayState> state,
                            VeylStream<std::optional<VeylDocument>>::OnData onData,
                            VeylStream<std::optional<VeylDocument>>::OnError onError)
{
    std::optional<VeylDocument> first;
    std::exception_ptr failure;
    try {
        first = co_await store->read(days(), dayKey, employee);
    } catch (...) {
        failure = std::current_exception();
    }
    if (state->cancelled)
        co_return;
    if (failure) {
        onError(failure);
        co_return;
    }
    if (first && !isOwnTenant(*first, employee))
        first.reset();
    onData(first);
    if (state->cancelled)
        co_return;
    const VeylQuery query =
        VeylQuery::of(days(), employee, {VeylFilter{QStringLiteral("date"), VeylOp::isEqualTo, dayKey}});
    state->live = store->watch(query)
                      .map([dayKey, employee](const QList<VeylDocument>& documents) -> std::optional<VeylDocument> {
                          for (const VeylDocument& document : documents)
                              if (document.id() == dayKey && isOwnTenant(document, employee))
                                  return document;
                          return std::nullopt;
                      })
                      .listen(onData, onError);
}

} // namespace

VeylMap RosterAdminRepository::stampDay(const VeylMap& data, const std::optional<VeylMap>& stored,
                                        const QString& dayKey, const VeylSession& employee, bool prune,
                                        bool dispositive, const std::optional<QString>& userName)
{
    VeylMap map = data;
    for (const char* key : {"dispoRevision", "dispoChangedAt", "dispoChangeHistory", "acknowledgedBy",
                            "acknowledgedAt", "tenantId", "userId"})
        map.remove(QString::fromLatin1(key));
    if (prune)
        for (const QString& key : billingAndConfirmationFields())
            map.remove(key);

    const VeylValue& acknowledgement = map.value(QStringLiteral("isAcknowledged"));
    const bool storedAcknowledged = stored && day_checks::isAcknowledged(*stored);
    const bool acknowledgementChanges = acknowledgement.isBool() && acknowledgement.toBool() != storedAcknowledged;

    qint64 revision = 0;
    if (stored) {
        const VeylValue& storedRevision = stored->value(QStringLiteral("dispoRevision"));
        if (storedRevision.isInt() && storedRevision.toInt() > 0)
            revision = storedRevision.toInt();
    }

    map.insert(QStringLiteral("date"), dayKey);
    map.insert(QStringLiteral("tenantId"), employee.tenant().value());
    const QString name = userName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        map.insert(QStringLiteral("userName"), name);
    map.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    if (dispositive) {
        map.insert(QStringLiteral("dispoRevision"), revision + 1);
        map.insert(QStringLiteral("dispoChangedAt"), VeylServerTime{});
    }
    if (acknowledgementChanges) {
        map.insert(QStringLiteral("acknowledgedBy"), employee.clerk().value_or(employee.user()).value());
        map.insert(QStringLiteral("acknowledgedAt"), VeylServerTime{});
    }
    return map;
}

QCoro::Task<std::optional<VeylDocument>> RosterAdminRepository::day(QString employeeId, DateTime day)
{
    VeylStore* store = &m_store;
    const FixedSession employee(employeeSession(m_sessions, employeeId));
    DailyEntryRepository entries(*store, employee);
    co_return co_await entries.documentFor(day);
}

VeylStream<std::optional<VeylDocument>> RosterAdminRepository::watchDay(QString employeeId, DateTime day)
{
    return veylStreamOrFailure<std::optional<VeylDocument>>([&]() -> VeylStream<std::optional<VeylDocument>> {
        const VeylSession employee = employeeSession(m_sessions, employeeId);
        const QString dayKey = day_keys::dayKeyOf(day);
        VeylStore* store = &m_store;
        return VeylStream<std::optional<VeylDocument>>(
            [store, employee, dayKey](VeylStream<std::optional<VeylDocument>>::OnData onData,
                                      VeylStream<std::optional<VeylDocument>>::OnError onError) {
                auto state = std::make_shared<WatchDayState>();
                detach(followDay(store, employee, dayKey, state, std::move(onData), std::move(onError)), nullptr,
                       QStringLiteral("Dienstplantag beobachten"));
                return VeylSubscription([state] {
                    state->cancelled = true;
                    state->live.cancel();
                });
            });
    });
}

VeylStream<QList<VeylDocument>> RosterAdminRepository::watchDaysFrom(QString employeeId, DateTime firstDay)
{
    return veylStreamOrFailure<QList<VeylDocument>>([&]() -> VeylStream<QList<VeylDocument>> {
        const VeylSession employee = employeeSession(m_sessions, employeeId);
        const VeylQuery query = VeylQuery::of(
            days(), employee,
            {VeylFilter{QStringLiteral("date"), VeylOp::isGreaterThanOrEqualTo, day_keys::dayKeyOf(firstDay)}});
        return m_store.watch(query).map([employee](const QList<VeylDocument>& documents) {
            QList<VeylDocument> own;
            for (const VeylDocument& document : documents)
                if (isOwnTenant(document, employee))
                    own.append(document);
            return own;
        });
    });
}

QCoro::Task<std::map<QString, VeylDocument>> RosterAdminRepository::daysBetween(QString employeeId, DateTime from,
                                                                                DateTime to)
{
    VeylStore* store = &m_store;
    const FixedSession employee(employeeSession(m_sessions, employeeId));
    DailyEntryRepository entries(*store, employee);
    co_return co_await entries.documentsBetween(from, to);
}

QCoro::Task<void> RosterAdminRepository::saveDay(QString employeeId, DateTime day, VeylMap data, bool dispositive,
                                                 std::optional<QString> userName)
{
    VeylStore* store = &m_store;
    const VeylSession employee = employeeSession(m_sessions, employeeId);
    const QString dayKey = day_keys::dayKeyOf(day);
    // Reading the day, raising "dispoRevision" and writing happen in one
    // transaction: of two saves at once the later runs again on the new
    // revision instead of stamping the same one over the other's fields.
    VeylWriteDecision stamp = [data = std::move(data), dayKey, employee, dispositive,
                               userName](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        day_checks::checkOwnTenant(stored, employee);
        const std::optional<VeylMap> storedData = stored ? std::optional<VeylMap>(stored->data()) : std::nullopt;
        return stampDay(data, storedData, dayKey, employee, false, dispositive, userName);
    };
    co_await store->writeChecked(days(), dayKey, employee, std::move(stamp));
}

QCoro::Task<bool> RosterAdminRepository::acknowledge(QString employeeId, DateTime day, bool value)
{
    const std::optional<VeylDocument> stored = co_await this->day(employeeId, day);
    if (!stored)
        co_return false;
    VeylMap map;
    map.insert(QStringLiteral("isAcknowledged"), value);
    co_await saveDay(std::move(employeeId), day, std::move(map), false);
    co_return true;
}

QCoro::Task<bool> RosterAdminRepository::removeDay(QString employeeId, DateTime day)
{
    // Through the same transaction as every other change, so a day that a
    // change would refuse to remove is not removed here either.
    const RosterDayRef ref(employeeId, day);
    std::function<RosterChange<bool>(const RosterDaysRead&)> remove = [ref](const RosterDaysRead& read) {
        RosterChange<bool> change;
        change.result = read.value(ref).has_value();
        if (change.result)
            change.days.emplace_back(ref, RosterDayRemove{});
        return change;
    };
    QList<RosterDayRef> refs{ref};
    co_return co_await changeDays<bool>(std::move(refs), std::move(remove));
}

QCoro::Task<void> RosterAdminRepository::run(QList<RosterDayRef> dayRefs, QList<RosterAlongRef> alongRefs, Body body,
                                             std::shared_ptr<time_off::TimeOffRequestStep> step)
{
    VeylStore* store = &m_store;
    dayRefs = withoutDuplicates(dayRefs);
    alongRefs = withoutDuplicates(alongRefs);
    const VeylSession acting = m_sessions.requireSession();
    QHash<QString, VeylSession> employees = narrowAll(acting, dayRefs);
    for (const RosterAlongRef& ref : alongRefs)
        checkAlongRule(ref, acting);
    if (!dayRefs.isEmpty())
        co_await checkEmployeesReach(store, employees, dayRefs);
    ChangeAttempt attempt{store, acting, std::move(employees), std::move(dayRefs), std::move(alongRefs),
                          std::move(body), std::move(step)};
    co_await store->rawRunTransaction(std::move(attempt));
}

} // namespace veyl::roster
