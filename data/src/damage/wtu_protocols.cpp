#include "wtu_protocols.h"

#include "collection/veyl_collections.h"

#include <algorithm>

namespace veyl {

namespace wtu_fields {

const QString kErstelltAm = QStringLiteral("erstelltAm");

} // namespace

damage::WtuProtocolEntry WtuProtocolCodec::read(const VeylDocument& document) const
{
    damage::WtuProtocolEntry entry;
    entry.id = document.id();
    entry.evuName = document.string(QStringLiteral("evuName")).value_or(QString());
    entry.trainNumber = document.string(QStringLiteral("zugnummer")).value_or(QString());
    entry.station = document.string(QStringLiteral("ortBf")).value_or(QString());
    entry.destination = document.string(QStringLiteral("zielbahnhof")).value_or(QString());
    entry.inspectionDate = document.timestamp(QStringLiteral("datumUntersuchung"));
    entry.createdAt = document.timestamp(wtu_fields::kErstelltAm);
    entry.createdBy = document.string(QStringLiteral("erstelltVon")).value_or(QString());
    entry.status = damage::wtuProtocolStatusFromCode(document.string(QStringLiteral("status")));
    entry.data = document.map(QStringLiteral("data")).value_or(VeylMap());
    return entry;
}

VeylMap WtuProtocolCodec::write(const damage::WtuProtocolEntry& entry) const
{
    return VeylMap{
        {QStringLiteral("evuName"), entry.evuName},
        {QStringLiteral("zugnummer"), entry.trainNumber},
        {QStringLiteral("ortBf"), entry.station},
        {QStringLiteral("zielbahnhof"), entry.destination},
        {QStringLiteral("datumUntersuchung"), entry.inspectionDate ? VeylValue(*entry.inspectionDate) : VeylValue()},
        {wtu_fields::kErstelltAm, VeylServerTime{}},
        {QStringLiteral("erstelltVon"), entry.createdBy},
        {QStringLiteral("status"), damage::storedCode(entry.status)},
        {QStringLiteral("data"), entry.data},
    };
}

std::optional<QString> WtuProtocolCodec::idOf(const damage::WtuProtocolEntry& entry) const
{
    if (entry.id.isEmpty())
        return std::nullopt;
    return entry.id;
}

const WtuProtocolCodec& wtuProtocolCodec()
{
    static const WtuProtocolCodec codec;
    return codec;
}

WtuProtocolRepository::WtuProtocolRepository(VeylStore* store, const VeylSessionSource* sessionSource)
    : VeylRepository<damage::WtuProtocolEntry>(store, sessionSource, collections::wtuProtokolle, &wtuProtocolCodec())
{
}

void WtuProtocolRepository::sortNewestFirst(QList<damage::WtuProtocolEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const damage::WtuProtocolEntry& a, const damage::WtuProtocolEntry& b) {
                         if (!a.createdAt || !b.createdAt)
                             return a.createdAt.has_value() && !b.createdAt.has_value();
                         return a.createdAt->isAfter(*b.createdAt);
                     });
}

QCoro::Task<QString> WtuProtocolRepository::record(damage::WtuProtocolEntry entry)
{
    const VeylSession current = session();
    VeylMap map = codec().write(entry);
    map.insert(QStringLiteral("userId"), current.user().value());
    QString id = entry.id;
    if (id.isEmpty())
        id = co_await store().create(collection(), std::move(map), current);
    else
        co_await store().write(collection(), id, std::move(map), current);
    co_await prune();
    co_return id;
}

QCoro::Task<QList<damage::WtuProtocolEntry>> WtuProtocolRepository::newestFirst(int limit)
{
    QList<damage::WtuProtocolEntry> entries = co_await all();
    sortNewestFirst(entries);
    if (entries.size() > limit)
        entries.resize(std::max(0, limit));
    co_return entries;
}

VeylStream<QList<damage::WtuProtocolEntry>> WtuProtocolRepository::watchNewestFirst()
{
    return watch().map([](const QList<damage::WtuProtocolEntry>& listed) {
        QList<damage::WtuProtocolEntry> entries = listed;
        sortNewestFirst(entries);
        if (entries.size() > kKept)
            entries.resize(kKept);
        return entries;
    });
}

QCoro::Task<void> WtuProtocolRepository::prune()
{
    const QList<damage::WtuProtocolEntry> entries = co_await newestFirst(1 << 20);
    const VeylSession current = session();
    for (qsizetype i = kKept; i < entries.size(); ++i)
        co_await store().remove(collection(), entries.at(i).id, current);
}

} // namespace veyl
