#include "roster/roster_reports.h"

#include "roster/day_keys.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::roster {

namespace {

void checkReader(const VeylSession& session)
{
    if (!session.hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher}))
        throw RosterReportReadDenied();
}

void checkDayKey(const QString& key)
{
    if (!day_keys::hasDayKeyForm(key))
        throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), QStringLiteral("dayKey"), key);
}

QString textOf(const VeylMap& map, const QString& key)
{
    const VeylValue& value = map.value(key);
    if (value.isNull())
        return {};
    return value.textForm().value_or(QString());
}

int shiftOf(const VeylValue& value)
{
    if (value.isInt())
        return int(value.toInt());
    if (value.isDouble() && std::isfinite(value.toDouble()) && std::abs(value.toDouble()) < 2.0e9)
        return int(std::trunc(value.toDouble()));
    return 0;
}

QList<RosterChangeReport> readSorted(const QList<VeylDocument>& documents)
{
    QList<RosterChangeReport> reports;
    reports.reserve(documents.size());
    for (const VeylDocument& document : documents)
        reports.append(RosterReportCodec::read(document));
    const DateTime epoch = DateTime::fromMicrosecondsSinceEpoch(0, true);
    std::stable_sort(reports.begin(), reports.end(), [&](const RosterChangeReport& a, const RosterChangeReport& b) {
        if (a.dayKey != b.dayKey)
            return a.dayKey < b.dayKey;
        return a.createdAt.value_or(epoch) < b.createdAt.value_or(epoch);
    });
    return reports;
}

QCoro::Task<void> writeAcknowledgement(VeylStore* store, VeylSession session, QString reportId)
{
    VeylMap map;
    map.insert(QStringLiteral("acknowledgedBy"), session.user().value());
    map.insert(QStringLiteral("acknowledgedAt"), VeylServerTime{});
    co_await store->write(collections::rosterReports, std::move(reportId), std::move(map), std::move(session));
}

} // namespace

std::size_t qHash(const RosterReportChange& change, std::size_t seed)
{
    return qHashMulti(seed, change.field, change.shift, change.before, change.after);
}

bool RosterChangeReport::validReason(const QString& reason)
{
    const qsizetype length = reason.trimmed().size();
    return length >= 1 && length <= 200;
}

RosterReportReadDenied::RosterReportReadDenied() : StateError(QStringLiteral("RosterReportReadDenied")) {}

VeylMap RosterReportCodec::create(const QList<RosterReportChange>& changes, const QString& dayKey,
                                  const QString& reason, const QString& userId, const QString& userName)
{
    VeylList list;
    for (const RosterReportChange& change : changes.mid(0, kMaxChanges))
        list.push_back(VeylMap{{QStringLiteral("field"), change.field},
                               {QStringLiteral("shift"), change.shift},
                               {QStringLiteral("before"), change.before},
                               {QStringLiteral("after"), change.after}});
    VeylMap map;
    map.insert(QStringLiteral("userId"), userId);
    map.insert(QStringLiteral("userName"), userName);
    map.insert(QStringLiteral("dayKey"), dayKey);
    map.insert(QStringLiteral("reason"), reason.trimmed());
    map.insert(QStringLiteral("changes"), std::move(list));
    map.insert(QStringLiteral("createdAt"), VeylServerTime{});
    return map;
}

RosterChangeReport RosterReportCodec::read(const VeylDocument& document)
{
    RosterChangeReport report;
    report.id = document.id();
    report.userId = document.string(QStringLiteral("userId")).value_or(QString());
    report.userName = document.string(QStringLiteral("userName")).value_or(QString());
    report.dayKey = document.string(QStringLiteral("dayKey")).value_or(QString());
    report.reason = document.string(QStringLiteral("reason")).value_or(QString());
    const VeylValue& changes = document.data().value(QStringLiteral("changes"));
    if (changes.isList()) {
        for (const VeylValue& element : changes.toList()) {
            if (!element.isMap())
                continue;
            const VeylMap& map = element.toMap();
            report.changes.append(RosterReportChange{textOf(map, QStringLiteral("field")),
                                                     shiftOf(map.value(QStringLiteral("shift"))),
                                                     textOf(map, QStringLiteral("before")),
                                                     textOf(map, QStringLiteral("after"))});
        }
    }
    report.createdAt = document.data().value(QStringLiteral("createdAt")).toTimestamp();
    report.acknowledgedBy = document.string(QStringLiteral("acknowledgedBy"));
    return report;
}

VeylStream<QList<RosterChangeReport>> RosterReportRepository::watchBetween(QString fromDayKey,
                                                                           QString toDayKey) const
{
    const VeylSession session = m_sessions.requireSession();
    checkReader(session);
    checkDayKey(fromDayKey);
    checkDayKey(toDayKey);
    const VeylQuery query = VeylQuery::of(
        collections::rosterReports, session,
        {VeylFilter{QStringLiteral("dayKey"), VeylOp::isGreaterThanOrEqualTo, fromDayKey},
         VeylFilter{QStringLiteral("dayKey"), VeylOp::isLessThanOrEqualTo, toDayKey}});
    return m_store.watch(query).map(&readSorted);
}

QCoro::Task<void> RosterReportRepository::acknowledge(QString reportId) const
{
    VeylStore* store = &m_store;
    VeylSession session = m_sessions.requireSession();
    checkReader(session);
    co_await writeAcknowledgement(store, std::move(session), std::move(reportId));
}

} // namespace veyl::roster
