#include "chat_repository.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

namespace veyl {

QCoro::Task<bool> ChatRepository::admits(VeylFileArea area, QString folder, VeylSession session) const
{
    if (area != VeylFileArea::chats || !detail::isPathSegment(folder))
        co_return false;
    VeylStore* store = m_store;
    const std::optional<VeylDocument> chat = co_await store->read(collections::chats, folder, session);
    co_return chat.has_value();
}

} // namespace veyl
