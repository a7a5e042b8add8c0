#pragma once

#include "firebase_callables.h"

#include "chat/chat_moderation.h"

namespace veyl {

// Chat moderation over the callable client, without a time limit:
// "chatMelden" {"chatId", "messageId", "grund"} → {"id"} and
// "chatMeldungBearbeiten" {"meldungId", "aktion": "entfernen"/"ablehnen"}.
// A refused call becomes a StateError: "unavailable" and
// "deadline-exceeded" say the server is not reachable, any other code gives
// the server's message or "Abgelehnt (" + code + ").".
class FirebaseChatModeration final : public VeylChatModeration {
public:
    explicit FirebaseChatModeration(VeylCallable callable);

    [[nodiscard]] QCoro::Task<QString> report(QString chatId, QString messageId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> resolve(QString reportId, bool remove) override;

    static QString refusalText(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

} // namespace veyl
