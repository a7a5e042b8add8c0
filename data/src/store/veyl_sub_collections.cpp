#include "veyl_sub_collections.h"

#include "store/veyl_field_rules.h"

#include "collection/veyl_collections.h"

namespace veyl {

namespace {

// A parent whose documents carry field rules is written only through the
// checked calls.
void checkParent(const VeylCollection& collection)
{
    if (VeylFieldRules::governs(collection))
        throw StateError(QStringLiteral("Unter ") + collection.name()
                         + QStringLiteral(" liegen keine freien Untersammlungen."));
}

// A described collection keeps its own rules; it is never reached as a
// sub-collection of something else.
void checkSegment(const QString& segment)
{
    if (!detail::isPathSegment(segment))
        throw ArgumentError(QStringLiteral("Kein Dokumentpfadstück"), QStringLiteral("segment"), segment);
    for (const VeylCollection* collection : collections::kAll)
        if (collection->nameView() == segment)
            throw StateError(QStringLiteral("Die Sammlung ") + segment
                             + QStringLiteral(" liegt nicht unter einem anderen Dokument."));
}

} // namespace

VeylStore::SubCollections::SubCollections(VeylStore* store, VeylDocument parent)
    : m_store(store), m_parent(std::move(parent))
{
}

QCoro::Task<std::optional<VeylStore::SubCollections>> VeylStore::SubCollections::open(VeylStore& store,
                                                                                      VeylCollection collection,
                                                                                      QString id, VeylSession session)
{
    checkParent(collection);
    VeylStore* s = &store;
    std::optional<VeylDocument> parent = co_await s->read(collection, std::move(id), std::move(session));
    if (!parent)
        co_return std::nullopt;
    co_return SubCollections(s, std::move(*parent));
}

QString VeylStore::SubCollections::pathOf(const QString& segment) const
{
    checkSegment(segment);
    return m_parent.path() + u'/' + m_parent.id() + u'/' + segment;
}

QCoro::Task<std::optional<VeylDocument>> VeylStore::SubCollections::get(const QString& segment,
                                                                        const QString& id) const
{
    return m_store->rawGet(pathOf(segment), detail::checkedDocumentId(id));
}

QCoro::Task<QString> VeylStore::SubCollections::add(const QString& segment, VeylMap map) const
{
    return m_store->rawAdd(pathOf(segment), std::move(map));
}

QCoro::Task<void> VeylStore::SubCollections::set(const QString& segment, const QString& id, VeylMap map) const
{
    return m_store->rawSet(pathOf(segment), detail::checkedDocumentId(id), std::move(map));
}

QCoro::Task<bool> VeylStore::SubCollections::update(const QString& segment, const QString& id, VeylMap map) const
{
    return m_store->rawUpdate(pathOf(segment), detail::checkedDocumentId(id), std::move(map));
}

QCoro::Task<void> VeylStore::SubCollections::remove(const QString& segment, const QString& id) const
{
    return m_store->rawDelete(pathOf(segment), detail::checkedDocumentId(id));
}

QCoro::Task<QList<VeylDocument>> VeylStore::SubCollections::fetch(const QString& segment, QList<VeylFilter> filters,
                                                                  QList<VeylOrder> orders,
                                                                  std::optional<int> limit) const
{
    return m_store->rawFetch(pathOf(segment), std::move(filters), std::move(orders), limit);
}

VeylStream<QList<VeylDocument>> VeylStore::SubCollections::watch(const QString& segment, QList<VeylFilter> filters,
                                                                 QList<VeylOrder> orders,
                                                                 std::optional<int> limit) const
{
    return m_store->rawWatch(pathOf(segment), std::move(filters), std::move(orders), limit);
}

} // namespace veyl
