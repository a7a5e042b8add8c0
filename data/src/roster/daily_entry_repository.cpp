#include "roster/daily_entry_repository.h"

#include "roster/day_keys.h"
#include "roster/roster_day_checks.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_once.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::roster {

namespace {

const QString kShifts = QStringLiteral("shifts");

bool isPresent(const VeylValue& value)
{
    if (value.isNull())
        return false;
    if (value.isText())
        return !value.toText().trimmed().isEmpty();
    if (value.isList())
        return !value.toList().empty();
    if (value.isMap())
        return !value.toMap().isEmpty();
    return true;
}

// The refusals of an employee's write to a stored day and its month.
void checkWritable(const std::optional<VeylDocument>& stored, const std::optional<VeylDocument>& lock,
                   const VeylSession& session, const QString& dayKey)
{
    day_checks::checkOwnTenant(stored, session);
    if (stored && DailyEntryRepository::isLockedDocument(*stored))
        throw DailyEntryLocked(dayKey);
    if (day_checks::isMonthLocked(lock))
        throw DailyEntryLocked(dayKey);
}

void checkReason(const QString& reason)
{
    if (!RosterChangeReport::validReason(reason))
        throw ArgumentError(QStringLiteral("leer oder zu lang"), QStringLiteral("reason"), reason);
}

// Where one employee write reads and writes.
struct DayPlace {
    VeylSession session;
    QString dayPath;
    QString dayKey;
    QString lockPath;
    QString monthKey;

    DayPlace(VeylSession current, const DateTime& day)
        : session(std::move(current)),
          dayPath(collections::dailyEntries.pathFor(session)),
          dayKey(day_keys::dayKeyOf(day)),
          lockPath(collections::dienstplanSperren.pathFor(session)),
          monthKey(day_keys::monthKeyOf(dayKey))
    {
    }
};

// record: read the day and its month lock, check, protect the plan, write,
// all in one attempt of the transaction.
struct RecordAttempt {
    DayPlace place;
    VeylMap data;
    RosterEditPolicy policy;
    std::optional<QString> userName;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(RecordAttempt self, VeylRawTransaction& transaction)
    {
        const std::optional<VeylDocument> stored = co_await transaction.get(self.place.dayPath, self.place.dayKey);
        const std::optional<VeylDocument> lock = co_await transaction.get(self.place.lockPath, self.place.monthKey);
        checkWritable(stored, lock, self.place.session, self.place.dayKey);
        const std::optional<VeylMap> storedData = stored ? std::optional<VeylMap>(stored->data()) : std::nullopt;
        const VeylMap kept = DailyEntryRepository::planGeschuetzt(self.data, storedData, self.policy);
        transaction.set(self.place.dayPath, self.place.dayKey,
                        DailyEntryRepository::ownFields(kept, self.place.dayKey, self.place.session, self.userName));
    }
};

// recordWithReport: the day with the employee's reason and the report, in
// one attempt.
struct ReportAttempt {
    DayPlace place;
    VeylMap data;
    QList<RosterReportChange> changes;
    QString reason;
    QString userName;
    QString reportPath;
    QString reportId;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(ReportAttempt self, VeylRawTransaction& transaction)
    {
        const std::optional<VeylDocument> stored = co_await transaction.get(self.place.dayPath, self.place.dayKey);
        const std::optional<VeylDocument> lock = co_await transaction.get(self.place.lockPath, self.place.monthKey);
        checkWritable(stored, lock, self.place.session, self.place.dayKey);
        VeylMap day = DailyEntryRepository::ownFields(self.data, self.place.dayKey, self.place.session, self.userName);
        day.insert(QStringLiteral("employeeChange"),
                   VeylMap{{QStringLiteral("reason"), self.reason.trimmed()},
                           {QStringLiteral("at"), VeylServerTime{}},
                           {QStringLiteral("reportId"), self.reportId}});
        transaction.set(self.place.dayPath, self.place.dayKey, day);
        transaction.set(self.reportPath, self.reportId,
                        RosterReportCodec::create(self.changes, self.place.dayKey, self.reason,
                                                  self.place.session.user().value(), self.userName));
    }
};

// A narrowed session reaches the employee's days only while he belongs to
// its tenant; the store checks that on its own reads, which a transaction
// does not pass through.
QCoro::Task<void> checkEmployeeReach(VeylStore* store, VeylSession session, QString dayKey)
{
    if (session.clerk())
        co_await store->presence(collections::dailyEntries, std::move(dayKey), std::move(session));
}

QList<RosterChangeMark> marksOf(const QList<VeylDocument>& documents, const VeylSession& session)
{
    QList<RosterChangeMark> marks;
    for (const VeylDocument& document : documents) {
        if (!day_checks::isOwnTenant(document.data(), session))
            continue;
        if (std::optional<RosterChangeMark> mark = RosterChangeMark::of(document))
            marks.append(std::move(*mark));
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const RosterChangeMark& a, const RosterChangeMark& b) { return a.dayKey < b.dayKey; });
    return marks;
}

VeylQuery changedSince(const VeylSession& session, const DateTime& since)
{
    return VeylQuery::of(collections::dailyEntries, session,
                         {VeylFilter{QStringLiteral("dispoChangedAt"), VeylOp::isGreaterThanOrEqualTo, since}});
}

} // namespace

DailyEntryLocked::DailyEntryLocked(QString dayKey)
    : StateError(QStringLiteral("DailyEntryLocked(") + dayKey + u')'), m_dayKey(std::move(dayKey))
{
}

QString DailyEntryLocked::toString() const
{
    return QStringLiteral("DailyEntryLocked(") + m_dayKey + u')';
}

const QStringList& DailyEntryFields::planFields()
{
    static const QStringList fields{
        QStringLiteral("clientName"),        QStringLiteral("clientPhone"),     QStringLiteral("activity"),
        QStringLiteral("locationName"),      QStringLiteral("locationDs100"),   QStringLiteral("contactName"),
        QStringLiteral("contactPhone"),      QStringLiteral("remarks"),         QStringLiteral("scheduleStartTime"),
        QStringLiteral("scheduleEndTime"),   QStringLiteral("dienstbeginnOrt"), QStringLiteral("dienstendeOrt"),
        QStringLiteral("isCancelled"),       QStringLiteral("serviceType"),     QStringLiteral("evuCustomer"),
    };
    return fields;
}

const QStringList& DailyEntryFields::notOwnFields()
{
    static const QStringList fields{
        QStringLiteral("isAcknowledged"), QStringLiteral("tenantId"),       QStringLiteral("userId"),
        QStringLiteral("employeeChange"), QStringLiteral("vmaDetails"),     QStringLiteral("expenses"),
        QStringLiteral("attachments"),    QStringLiteral("acknowledgedBy"), QStringLiteral("acknowledgedAt"),
        QStringLiteral("dispoRevision"),  QStringLiteral("dispoChangedAt"), QStringLiteral("dispoChangeHistory"),
    };
    return fields;
}

bool DailyEntryFields::carriesBillingOrConfirmation(const VeylMap& day)
{
    for (const char* key : {"vmaDetails", "expenses", "attachments", "confirmedByDriverAt", "viewedByDriverAt"})
        if (isPresent(day.value(QString::fromLatin1(key))))
            return true;
    return day_checks::isAcknowledged(day);
}

DailyEntryRepository::DailyEntryRepository(VeylStore& store, const VeylSessionSource& sessions, Clock clock)
    : m_store(store), m_sessions(sessions), m_clock(clock ? std::move(clock) : Clock(&DateTime::now))
{
}

QString DailyEntryRepository::dayKeyOf(const DateTime& day)
{
    return day_keys::dayKeyOf(day);
}

std::optional<DateTime> DailyEntryRepository::dayOf(const QString& key)
{
    return day_keys::dayOf(key);
}

bool DailyEntryRepository::isLockedDocument(const VeylDocument& document)
{
    return day_checks::isAcknowledged(document.data());
}

bool DailyEntryRepository::isDispoDay(const std::optional<VeylMap>& data)
{
    if (!data)
        return false;
    const VeylValue& revision = data->value(QStringLiteral("dispoRevision"));
    if (revision.isInt())
        return revision.toInt() > 0;
    if (revision.isDouble())
        return std::isfinite(revision.toDouble()) && std::trunc(revision.toDouble()) > 0;
    return false;
}

VeylMap DailyEntryRepository::planGeschuetzt(const VeylMap& data, const std::optional<VeylMap>& stored,
                                             const RosterEditPolicy& policy)
{
    if (policy.planFreeOn(isDispoDay(stored)))
        return data;
    if (!data.contains(kShifts))
        return data;
    const VeylValue& newValue = data.value(kShifts);
    const VeylList noShifts;
    const VeylList& newShifts = newValue.isList() ? newValue.toList() : noShifts;
    const VeylValue storedValue = stored ? stored->value(kShifts) : VeylValue();
    const VeylList& storedShifts = storedValue.isList() ? storedValue.toList() : noShifts;

    VeylList shifts;
    shifts.reserve(storedShifts.size());
    for (std::size_t i = 0; i < storedShifts.size(); ++i) {
        VeylMap shift;
        if (i < newShifts.size() && newShifts[i].isMap())
            shift = newShifts[i].toMap();
        for (const QString& field : DailyEntryFields::planFields())
            shift.remove(field);
        if (storedShifts[i].isMap()) {
            const VeylMap& storedShift = storedShifts[i].toMap();
            for (const QString& field : DailyEntryFields::planFields())
                if (storedShift.contains(field))
                    shift.insert(field, storedShift.value(field));
        }
        shifts.push_back(std::move(shift));
    }
    VeylMap result = data;
    result.insert(kShifts, std::move(shifts));
    return result;
}

std::optional<RosterChangeMark> DailyEntryRepository::changeMarkOf(const VeylDocument& document)
{
    return RosterChangeMark::of(document);
}

VeylMap DailyEntryRepository::ownFields(const VeylMap& data, const QString& dayKey, const VeylSession& session,
                                        const std::optional<QString>& userName)
{
    VeylMap own = data;
    for (const QString& field : DailyEntryFields::notOwnFields())
        own.remove(field);
    own.insert(QStringLiteral("date"), dayKey);
    own.insert(QStringLiteral("tenantId"), session.tenant().value());
    const QString name = userName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        own.insert(QStringLiteral("userName"), name);
    own.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    return own;
}

QCoro::Task<void> DailyEntryRepository::record(DateTime day, VeylMap data, RosterEditPolicy policy,
                                               std::optional<QString> userName)
{
    VeylStore* store = &m_store;
    RecordAttempt attempt{DayPlace(m_sessions.requireSession(), day), std::move(data), policy, std::move(userName)};
    co_await checkEmployeeReach(store, attempt.place.session, attempt.place.dayKey);
    co_await store->rawRunTransaction(std::move(attempt));
}

QCoro::Task<QString> DailyEntryRepository::recordWithReport(DateTime day, VeylMap data,
                                                            QList<RosterReportChange> changes, QString reason,
                                                            QString userName)
{
    checkReason(reason);
    VeylStore* store = &m_store;
    DayPlace place(m_sessions.requireSession(), day);
    const QString reportId = place.session.user().value() + u'_' + place.dayKey + u'_'
        + QString::number(m_clock().microsecondsSinceEpoch());
    const QString reportPath = collections::rosterReports.pathFor(place.session);
    ReportAttempt attempt{std::move(place), std::move(data), std::move(changes), std::move(reason),
                          std::move(userName), reportPath, reportId};
    co_await checkEmployeeReach(store, attempt.place.session, attempt.place.dayKey);
    co_await store->rawRunTransaction(std::move(attempt));
    co_return reportId;
}

QCoro::Task<std::optional<VeylDocument>> DailyEntryRepository::documentFor(DateTime day)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    std::optional<VeylDocument> document =
        co_await store->read(collections::dailyEntries, day_keys::dayKeyOf(day), session);
    if (document && !day_checks::isOwnTenant(document->data(), session))
        co_return std::nullopt;
    co_return document;
}

QCoro::Task<std::map<QString, VeylDocument>> DailyEntryRepository::documentsBetween(DateTime from, DateTime to)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    const QString fromKey = day_keys::dayKeyOf(from);
    const QString toKey = day_keys::dayKeyOf(to);
    std::map<QString, VeylDocument> days;
    if (fromKey >= toKey)
        co_return days;
    const QList<VeylDocument> documents =
        co_await store->fetchByIdRange(collections::dailyEntries, fromKey, toKey, session);
    for (const VeylDocument& document : documents)
        if (document.id() < toKey && day_checks::isOwnTenant(document.data(), session))
            days.emplace(document.id(), document);
    co_return days;
}

QCoro::Task<QList<RosterChangeMark>> DailyEntryRepository::changeMarksSince(DateTime since)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    const QList<VeylDocument> documents = co_await store->fetch(changedSince(session, since));
    co_return marksOf(documents, session);
}

VeylStream<QList<RosterChangeMark>> DailyEntryRepository::watchChangeMarksSince(DateTime since)
{
    return veylStreamOrFailure<QList<RosterChangeMark>>([&]() -> VeylStream<QList<RosterChangeMark>> {
        const VeylSession session = m_sessions.requireSession();
        return m_store.watch(changedSince(session, since)).map([session](const QList<VeylDocument>& documents) {
            return marksOf(documents, session);
        });
    });
}

} // namespace veyl::roster
