#include "home/start_cards/readers/chat_list.h"

#include "chat/chat_repository.h"
#include "home/start_cards/readers/empty_stream.h"
#include "identity/identity.h"

namespace veyl::start_cards::readers {

StoreChatListReader::StoreChatListReader(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

QList<VeylRecord> StoreChatListReader::newestFirst(QList<VeylRecord> chats)
{
    return ChatRepository::newestFirst(std::move(chats));
}

VeylStream<QList<VeylRecord>> StoreChatListReader::watchMine()
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        return emptyListStream<VeylRecord>();
    const ChatRepository chats(*m_store, m_sessions);
    return chats.watchMine();
}

QString StoreChatListReader::ownId() const
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    return session ? session->user().value() : QString();
}

} // namespace veyl::start_cards::readers
