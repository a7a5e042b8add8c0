#include "own_records/own_record_kinds.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_once.h"

#include <algorithm>

namespace veyl {

namespace {

const QString kStatus = QStringLiteral("status");
const QString kDate = QStringLiteral("date");
const QString kCreatedAt = QStringLiteral("createdAt");

constexpr WriteByRoles kAccounting{VeylRole::accounting};

QList<VeylRecord> byDateNewestFirst(QList<VeylRecord> records)
{
    std::stable_sort(records.begin(), records.end(), [](const VeylRecord& a, const VeylRecord& b) {
        const std::optional<DateTime> atA = a.data.value(kDate).toTimestamp();
        const std::optional<DateTime> atB = b.data.value(kDate).toTimestamp();
        if (atA && atB)
            return *atA > *atB;
        return atA.has_value() && !atB.has_value();
    });
    return records;
}

QList<VeylRecord> byCreatedTextNewestFirst(QList<VeylRecord> records)
{
    std::stable_sort(records.begin(), records.end(), [](const VeylRecord& a, const VeylRecord& b) {
        return a.data.value(kCreatedAt).textForm().value_or(QString())
               > b.data.value(kCreatedAt).textForm().value_or(QString());
    });
    return records;
}

const QList<VeylRole>& costAssumptionOffice()
{
    static const QList<VeylRole> roles{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting};
    return roles;
}

} // namespace

// --- Expenses --------------------------------------------------------------------

ExpenseRepository::ExpenseRepository(VeylStore* store, const VeylSessionSource* sessions)
    : OwnRecordsRepository<VeylRecord>(store, sessions, collections::expenses, &veylRecordCodec())
{
}

QStringList ExpenseRepository::managedFields() const
{
    return {kStatus, QStringLiteral("paidToEmployeeAt"), QStringLiteral("billedToCustomerAt"),
            QStringLiteral("paidByCustomerAt")};
}

VeylMap ExpenseRepository::initialManagedValues() const { return VeylMap{{kStatus, QStringLiteral("pending")}}; }

bool ExpenseRepository::isOpen(const VeylRecord& record)
{
    const VeylValue& status = record.data.value(kStatus);
    if (status.isNull())
        return true;
    const QString text = status.toText();
    return text == QStringLiteral("pending") || text == QStringLiteral("rejected");
}

VeylStream<QList<VeylRecord>> ExpenseRepository::watchNewestFirst() { return watch().map(&byDateNewestFirst); }

QCoro::Task<bool> ExpenseRepository::remove(QString id)
{
    const std::optional<VeylRecord> own = co_await byId(id);
    if (!own)
        co_return false;
    if (!isOpen(*own))
        throw VeylWriteDenied(collection().name(), VeylWriteDenialReason::missingRole, kAccounting, session().roles());
    co_return co_await OwnRecordsRepository<VeylRecord>::remove(std::move(id));
}

// --- Cost-coverage letters ----------------------------------------------------------

CostAssumptionRepository::CostAssumptionRepository(VeylStore* store, const VeylSessionSource* sessions,
                                                   VeylCollection collection, VeylRandomByte random)
    : OwnRecordsRepository<VeylRecord>(store, sessions, collection, &veylRecordCodec()),
      m_random(random ? std::move(random) : VeylRandomByte(&veylSecureRandomByte))
{
}

VeylStream<QList<VeylRecord>> CostAssumptionRepository::watchOwnNewestFirst()
{
    return veylStreamOrFailure<QList<VeylRecord>>([&] { return watch().map(&byCreatedTextNewestFirst); });
}

VeylStream<QList<VeylRecord>> CostAssumptionRepository::watchAllOfTenant()
{
    return veylStreamOrFailure<QList<VeylRecord>>([&] {
        const VeylSession current = session();
        if (!current.hasAnyRole(costAssumptionOffice()))
            return watchOwnNewestFirst();
        const VeylQuery all = VeylQuery::of(collection(), current);
        return store().watch(all).map([this](const QList<VeylDocument>& documents) {
            return byCreatedTextNewestFirst(decodeAll(documents));
        });
    });
}

QString CostAssumptionRepository::newNumber(const DateTime& date, const QString& prefix) const
{
    static const QString alphabet = QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ");
    QString number = prefix
                     + QStringLiteral("%1-%2-%3-")
                           .arg(date.year(), 4, 10, QLatin1Char('0'))
                           .arg(date.month(), 2, 10, QLatin1Char('0'))
                           .arg(date.day(), 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 5; ++i)
        number.append(alphabet.at(m_random() & 0x1f));
    return number;
}

// --- Own profile ---------------------------------------------------------------------

OwnProfileRepository::OwnProfileRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

QCoro::Task<std::optional<VeylMap>> OwnProfileRepository::read()
{
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> user = co_await m_store.read(collections::users, session.user().value(), session);
    if (!user)
        co_return std::nullopt;
    VeylMap profile;
    for (const char* field : {"displayName", "phoneNumber", "email", "federalState"}) {
        const QString key = QString::fromLatin1(field);
        if (user->has(key))
            profile.insert(key, user->data().value(key));
    }
    co_return profile;
}

QCoro::Task<ProfileWrite> OwnProfileRepository::update(VeylMap changes)
{
    const VeylSession session = m_sessions.requireSession();
    VeylMap kept;
    for (const auto& [key, value] : changes)
        if (key == u"displayName" || key == u"phoneNumber")
            kept.insert(key, value);
    if (kept.isEmpty())
        co_return ProfileWrite{false};
    const bool written = co_await m_store.update(collections::users, session.user().value(), kept, session);
    co_return ProfileWrite{written};
}

} // namespace veyl
