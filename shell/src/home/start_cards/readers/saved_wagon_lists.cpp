#include "home/start_cards/readers/saved_wagon_lists.h"

#include "home/start_cards/readers/empty_stream.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "store/veyl_store.h"

#include <algorithm>

namespace veyl::start_cards::readers {

SavedWagonList SavedWagonList::fromDocument(const VeylDocument& document)
{
    SavedWagonList list;
    list.id = document.id();
    list.createdAt = document.timestamp(QStringLiteral("createdAt"));
    list.header = document.map(QStringLiteral("header")).value_or(VeylMap{});
    const VeylValue& wagons = document.data().value(QStringLiteral("wagons"));
    list.wagonCount = wagons.isList() ? int(wagons.toList().size()) : 0;
    return list;
}

ProDaten::ProDaten(VeylStore* store, const VeylSessionSource* sessions) : m_store(store), m_sessions(sessions) {}

QList<SavedWagonList> ProDaten::newestFirst(QList<SavedWagonList> lists)
{
    std::stable_sort(lists.begin(), lists.end(), [](const SavedWagonList& a, const SavedWagonList& b) {
        if (!a.createdAt || !b.createdAt)
            return a.createdAt.has_value() && !b.createdAt.has_value();
        return a.createdAt->isAfter(*b.createdAt);
    });
    return lists;
}

VeylStream<QList<SavedWagonList>> ProDaten::gespeicherteListen(bool received, std::optional<int> limit)
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        return emptyListStream<SavedWagonList>();
    QList<VeylFilter> filters{
        {QStringLiteral("userId"), VeylOp::isEqualTo, session->user().value()},
        {QStringLiteral("isReceived"), VeylOp::isEqualTo, received},
    };
    QList<VeylOrder> orders;
    if (limit)
        orders.append({QStringLiteral("createdAt"), true});
    const VeylQuery query = VeylQuery::of(collections::unifiedWagonLists, *session, filters, orders, limit);
    return m_store->watch(query).map([](const QList<VeylDocument>& documents) {
        QList<SavedWagonList> lists;
        lists.reserve(documents.size());
        for (const VeylDocument& document : documents)
            lists.append(SavedWagonList::fromDocument(document));
        return newestFirst(std::move(lists));
    });
}

} // namespace veyl::start_cards::readers
