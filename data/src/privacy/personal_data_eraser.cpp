#include "personal_data_eraser.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <QList>

namespace veyl {

namespace {

// Removes every document of the collections the session fetches (under the
// user: only the person's own); counts those the store reports removed.
QCoro::Task<int> eraseAll(VeylStore* store, QList<VeylCollection> erased, VeylSession session)
{
    int removed = 0;
    for (const VeylCollection& collection : erased) {
        const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collection, session));
        for (const VeylDocument& document : documents)
            if (co_await store->remove(collection, document.id(), session))
                ++removed;
    }
    co_return removed;
}

} // namespace

QCoro::Task<int> PersonalDataEraser::deleteLogbook() const
{
    return eraseAll(m_store, {collections::logbookTrips, collections::logbookVehicles}, m_sessions->requireSession());
}

QCoro::Task<int> PersonalDataEraser::clearSearchHistory() const
{
    return eraseAll(m_store, {collections::searchHistory}, m_sessions->requireSession());
}

} // namespace veyl
