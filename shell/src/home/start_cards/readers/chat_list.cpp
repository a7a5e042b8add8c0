#include "home/start_cards/readers/chat_list.h"

#include "collection/veyl_collections.h"
#include "home/start_cards/readers/empty_stream.h"
#include "store/veyl_store.h"

#include <algorithm>

namespace veyl::start_cards::readers {

namespace {

std::optional<DateTime> lastMessageTime(const VeylRecord& chat)
{
    return chat.data.value(QStringLiteral("lastMessageTime")).toTimestamp();
}

} // namespace

StoreChatListReader::StoreChatListReader(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

QList<VeylRecord> StoreChatListReader::newestFirst(QList<VeylRecord> chats)
{
    std::stable_sort(chats.begin(), chats.end(), [](const VeylRecord& a, const VeylRecord& b) {
        const std::optional<DateTime> ta = lastMessageTime(a);
        const std::optional<DateTime> tb = lastMessageTime(b);
        if (!ta || !tb)
            return ta.has_value() && !tb.has_value();
        return ta->isAfter(*tb);
    });
    return chats;
}

VeylStream<QList<VeylRecord>> StoreChatListReader::watchMine()
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        return emptyListStream<VeylRecord>();
    return m_store->watch(VeylQuery::of(collections::chats, *session)).map([](const QList<VeylDocument>& documents) {
        QList<VeylRecord> records;
        records.reserve(documents.size());
        for (const VeylDocument& document : documents)
            records.append(VeylRecordCodec::readRecord(document));
        return newestFirst(std::move(records));
    });
}

QString StoreChatListReader::ownId() const
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    return session ? session->user().value() : QString();
}

} // namespace veyl::start_cards::readers
