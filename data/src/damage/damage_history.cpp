#include "damage_history.h"

#include "tenant/tenant_profile_repository.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

#include <QHash>

#include <algorithm>
#include <chrono>

namespace veyl {

namespace history_fields {

const QString kWagonNumber = QStringLiteral("wagonNumber");
const QString kDamageCode = QStringLiteral("damageCode");
const QString kDate = QStringLiteral("date");
const QString kCreatedAt = QStringLiteral("createdAt");

DateTime localMidnightOf(const DateTime& time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

namespace DamageHistoryId {

QString digitsOf(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

QString fnv1a(const QString& text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const QChar unit : text) {
        hash ^= quint64(unit.unicode());
        hash *= 1099511628211ULL;
    }
    return QStringLiteral("%1").arg(qulonglong(hash), 16, 16, QLatin1Char('0'));
}

QString build(const QString& damageCode, const DateTime& day, const QString& tenantId, const QString& wagonDigits)
{
    const DateTime local = day.toLocal();
    const QString dayKey = QStringLiteral("%1%2%3")
                               .arg(local.year(), 4, 10, QLatin1Char('0'))
                               .arg(local.month(), 2, 10, QLatin1Char('0'))
                               .arg(local.day(), 2, 10, QLatin1Char('0'));
    const QString input = tenantId + u'|' + wagonDigits + u'|' + damageCode.trimmed().toLower() + u'|' + dayKey;
    return QStringLiteral("dh_") + fnv1a(input);
}

} // namespace DamageHistoryId

DamageHistoryRepository::DamageHistoryRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                                 ErrorCallback onError, Clock clock)
    : m_store(store), m_sessionSource(sessionSource), m_onError(std::move(onError)), m_clock(std::move(clock))
{
}

DateTime DamageHistoryRepository::now() const
{
    return m_clock ? m_clock() : DateTime::now();
}

QCoro::Task<bool> DamageHistoryRepository::record(QString damageCode, QString wagonNumber, QString recorderName,
                                                  QString recorderPhone,
                                                  std::optional<letterhead::TenantProfile> profile)
{
    const QString digits = DamageHistoryId::digitsOf(wagonNumber);
    const QString code = damageCode.trimmed();
    if (digits.isEmpty() || code.isEmpty())
        co_return false;
    const VeylSession session = m_sessionSource->requireSession();
    if (!profile)
        profile = co_await TenantProfileRepository(m_store, m_sessionSource).own();
    const bool share = profile && profile->shareDamageHistory;
    const bool resolveNames = profile && profile->damageHistoryInternalDeanonymize;
    if (!share && !resolveNames)
        co_return false;

    const DateTime day = history_fields::localMidnightOf(now());
    const QString id = DamageHistoryId::build(code, day, session.tenant().value(), digits);
    bool written = false;
    if (share) {
        VeylMap shared{{history_fields::kWagonNumber, digits}, {history_fields::kDamageCode, code}, {history_fields::kDate, day}, {history_fields::kCreatedAt, VeylServerTime{}}};
        written = co_await writeOne(collections::sharedDamageHistory, session, id, std::move(shared));
    }
    if (resolveNames) {
        VeylMap own{{QStringLiteral("sharedId"), id},
                    {history_fields::kWagonNumber, digits},
                    {history_fields::kDamageCode, code},
                    {history_fields::kDate, day},
                    {QStringLiteral("recordedByUid"), session.user().value()},
                    {QStringLiteral("recordedByName"), recorderName.trimmed()},
                    {QStringLiteral("recordedByPhone"), recorderPhone.trimmed()},
                    {history_fields::kCreatedAt, VeylServerTime{}}};
        if (co_await writeOne(collections::damageHistoryPrivate, session, id, std::move(own)))
            written = true;
    }
    co_return written;
}

QCoro::Task<QList<DamageHistoryEntry>> DamageHistoryRepository::forWagon(QString wagonNumber)
{
    const QString digits = DamageHistoryId::digitsOf(wagonNumber);
    if (digits.isEmpty())
        co_return QList<DamageHistoryEntry>();
    const VeylSession session = m_sessionSource->requireSession();
    const DateTime cutOff = now().subtract(std::chrono::hours(24 * kWindowDays));

    QList<DamageHistoryEntry> entries;
    QHash<QString, qsizetype> positionById;
    for (const VeylDocument& document : co_await fetchOne(collections::sharedDamageHistory, session, digits)) {
        const std::optional<DateTime> date = document.timestamp(history_fields::kDate);
        if (!date || date->isBefore(cutOff))
            continue;
        DamageHistoryEntry entry;
        entry.id = document.id();
        entry.wagonNumber = document.string(history_fields::kWagonNumber).value_or(digits);
        entry.damageCode = document.string(history_fields::kDamageCode).value_or(QString());
        entry.date = *date;
        const auto known = positionById.constFind(entry.id);
        if (known != positionById.constEnd()) {
            entries[*known] = std::move(entry);
        } else {
            positionById.insert(entry.id, entries.size());
            entries.append(std::move(entry));
        }
    }

    bool resolveNames = false;
    try {
        const std::optional<letterhead::TenantProfile> profile =
            co_await TenantProfileRepository(m_store, m_sessionSource).own();
        resolveNames = profile && profile->damageHistoryInternalDeanonymize;
    } catch (...) {
        if (m_onError)
            m_onError(collections::tenants, std::current_exception());
    }

    for (const VeylDocument& document : co_await fetchOne(collections::damageHistoryPrivate, session, digits)) {
        const std::optional<DateTime> date = document.timestamp(history_fields::kDate);
        if (!date || date->isBefore(cutOff))
            continue;
        const auto shared = positionById.constFind(document.id());
        DamageHistoryEntry entry;
        entry.id = document.id();
        entry.wagonNumber = document.string(history_fields::kWagonNumber).value_or(digits);
        entry.damageCode = document.string(history_fields::kDamageCode)
                               .value_or(shared != positionById.constEnd() ? entries[*shared].damageCode : QString());
        entry.date = *date;
        entry.isPrivate = true;
        if (resolveNames) {
            entry.recordedByName = document.string(QStringLiteral("recordedByName"));
            entry.recordedByPhone = document.string(QStringLiteral("recordedByPhone"));
        }
        if (shared != positionById.constEnd()) {
            entries[*shared] = std::move(entry);
        } else {
            positionById.insert(entry.id, entries.size());
            entries.append(std::move(entry));
        }
    }

    std::stable_sort(entries.begin(), entries.end(),
                     [](const DamageHistoryEntry& a, const DamageHistoryEntry& b) { return a.date.isAfter(b.date); });
    co_return entries;
}

QCoro::Task<bool> DamageHistoryRepository::writeOne(VeylCollection collection, VeylSession session, QString id,
                                                    VeylMap map)
{
    try {
        co_await m_store->write(collection, id, std::move(map), session);
        co_return true;
    } catch (...) {
        if (m_onError)
            m_onError(collection, std::current_exception());
    }
    co_return false;
}

QCoro::Task<QList<VeylDocument>> DamageHistoryRepository::fetchOne(VeylCollection collection, VeylSession session,
                                                                   QString digits)
{
    QList<VeylFilter> filters;
    filters.append(VeylFilter{history_fields::kWagonNumber, VeylOp::isEqualTo, digits});
    const VeylQuery query = VeylQuery::of(collection, session, std::move(filters));
    try {
        co_return co_await m_store->fetch(query);
    } catch (...) {
        if (m_onError)
            m_onError(collection, std::current_exception());
    }
    co_return QList<VeylDocument>();
}

} // namespace veyl
