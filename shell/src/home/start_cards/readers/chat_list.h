#pragma once

#include "async/veyl_stream.h"
#include "document/veyl_record.h"

#include <QList>
#include <QString>

namespace veyl {
class VeylStore;
class VeylSessionSource;
} // namespace veyl

namespace veyl::start_cards::readers {

// The signed-in user's chats as a live list, newest message first. The start
// page's chat card reads through this; tests hand it a fake.
class ChatListReader {
public:
    virtual ~ChatListReader() = default;

    // Chat documents as records; a chat without a readable
    // "lastMessageTime" comes after every dated one.
    virtual VeylStream<QList<VeylRecord>> watchMine() = 0;
    // The signed-in user's id; empty without a session.
    virtual QString ownId() const = 0;
};

// The chats of the session as the chat repository reads them (visible only
// to their participants), ordered by the time of their last message.
class StoreChatListReader final : public ChatListReader {
public:
    StoreChatListReader(VeylStore* store, const VeylSessionSource* sessions);

    VeylStream<QList<VeylRecord>> watchMine() override;
    QString ownId() const override;

    // The order of the list: "lastMessageTime" descending, undated chats
    // last in their given order.
    static QList<VeylRecord> newestFirst(QList<VeylRecord> chats);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::start_cards::readers
