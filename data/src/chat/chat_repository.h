#pragma once

#include "document/veyl_record.h"
#include "files/veyl_file_ref.h"
#include "repository/veyl_random_id.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace veyl {

class VeylFileStore;
class VeylSessionSource;
class VeylStore;

// The names of a chat document's fields that depend on a member.
namespace ChatFields {
// "isReadBy_" + the member's user id: true when he has read up to the last message.
QString readBy(const QString& userId);
} // namespace ChatFields

// The participants check refused ids that are no colleague of the own
// tenant (an empty list when only the own id or nothing was given).
class ChatParticipantRejected : public VeylError {
public:
    explicit ChatParticipantRejected(QStringList rejected);
    const QStringList& rejected() const { return m_rejected; }

private:
    QStringList m_rejected;
};

enum class ChatLeaveResult { notMember, left, deleted };

// The staff chat: direct chats of two colleagues ("<tenant>__<a>_<b>", the
// ids in text order) and groups ("<tenant>__g_" + 20 random characters),
// their messages ("chats/<id>/messages") with attachments, read marks and
// the typing status ("chats/<id>/typing_status/<user>").
//
// Who sees a chat is the store's: "chats" is visible only to its
// participants in their own tenant. Messages and typing documents are
// reached only through a chat the session reads, so the chat's membership
// governs them too. Every operation takes the session source's session and
// fails without one as the source does.
//
// A message is sent in one transaction with the chat's preview
// ("lastMessage", "lastMessageTime", "lastSenderId") and the read marks
// (the sender's true, every other member's false); the first message to a
// colleague creates the direct chat in the same transaction, and a member
// who had left a direct chat returns to it and its history.
//
// The repository is also the folder guard of the chat attachments: only the
// members of a chat reach the files in its folder. It keeps no state between
// calls; its live streams carry what they need.
class ChatRepository final : public VeylFolderGuard {
public:
    // The store (and the session source and file store when given) must
    // outlive the repository, its tasks and its streams. Without a session
    // source only the folder guard works; without a file store attachments
    // fail with "Kein Dateispeicher eingetragen.".
    explicit ChatRepository(VeylStore& store, const VeylSessionSource* sessions = nullptr,
                            VeylFileStore* files = nullptr, VeylRandomByte random = veylSecureRandomByte);

    // A chat id: not blank, without "/", without blanks at either end.
    static bool isValidId(const QString& chatId);
    // The owned name of an attachment: "<user>_<name>", unless the name
    // already begins with that.
    static QString ownedFileName(const QString& userId, const QString& fileName);
    // "lastMessageTime" descending; chats without a date last, in their order.
    static QList<VeylRecord> newestFirst(QList<VeylRecord> chats);

    // The direct chat with the (trimmed) other user; no store access.
    QString directChatId(const QString& otherUserId) const;
    // The other member of a direct chat of the session's user, else none.
    std::optional<QString> partnerOf(const QString& chatId) const;

    // None for an invalid id, a missing chat or one the session is not in.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> byId(QString chatId) const;
    // The session's chats, newest first.
    VeylStream<QList<VeylRecord>> watchMine() const;
    // The chat's messages, newest first; an empty list while the user is
    // not a member (also right after he left).
    VeylStream<QList<VeylRecord>> watchMessages(QString chatId) const;

    // Sends the message map ("text", "attachments" and what the pages add;
    // "senderName" is dropped) and gives the new message's id. ArgumentError
    // named "chatId" for an invalid id; VeylWriteDenied notMember for a chat
    // the session is not in and may not join; ChatParticipantRejected when
    // the partner of a new direct chat is no colleague.
    [[nodiscard]] QCoro::Task<QString> send(QString chatId, VeylMap message, QString ownName,
                                            std::optional<QString> partnerName = std::nullopt) const;
    // Creates the direct chat when the session does not read it (a member
    // who had left rejoins), with both read marks true.
    [[nodiscard]] QCoro::Task<void> openDirect(QString chatId, QString ownName,
                                               std::optional<QString> partnerName = std::nullopt) const;
    // A new group of the checked members and the session's user; its id.
    [[nodiscard]] QCoro::Task<QString> createGroup(QStringList memberIds, QString ownName, QString groupName) const;

    // Sets the own read mark of the chat and, with read receipts, marks the
    // others' unread messages read. Nothing for a chat the session is not in.
    [[nodiscard]] QCoro::Task<void> markRead(QString chatId) const;
    // The tenant's switch "chatReceipts", read afresh on every call.
    [[nodiscard]] QCoro::Task<bool> receiptsEnabled() const;
    // Typing true only with read receipts; false removes the document always.
    [[nodiscard]] QCoro::Task<void> setTyping(QString chatId, bool typing) const;
    // Whether the other member is typing; false alone without read receipts.
    VeylStream<bool> watchTyping(QString chatId, QString otherUserId) const;

    // True when the session's own message was changed or deleted; false
    // without a write for someone else's message, a missing one or a chat
    // the session is not in. Deleting takes the message's files along.
    [[nodiscard]] QCoro::Task<bool> editMessage(QString chatId, QString messageId, QString text) const;
    [[nodiscard]] QCoro::Task<bool> deleteMessage(QString chatId, QString messageId) const;

    // Leaves the chat; the last member deletes it with its messages, files
    // and typing documents.
    [[nodiscard]] QCoro::Task<ChatLeaveResult> leave(QString chatId) const;

    // Uploads an attachment under the owned name in the chat's folder. The
    // day's quota applies first (ChatLimitExceeded); the upload is counted
    // into the day's "chat_kontingent".
    [[nodiscard]] QCoro::Task<VeylStoredFile> uploadAttachment(QString chatId, QByteArray bytes, QString fileName,
                                                               QString contentType) const;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> readAttachment(QString chatId, QString storedName) const;

    // Yes only for the chats area, when the folder is a well-formed chat id
    // and the session reads the chat document with that id (a participant's
    // chat).
    QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession session) const override;

    // The first pause before a failed message or typing stream is tried
    // again; the n-th retry waits n times as long. 300 ms.
    void setRetryStep(std::chrono::milliseconds step) { m_retryStep = step; }

    struct Context;

private:
    Context context() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    VeylFileStore* m_files;
    VeylRandomByte m_random;
    std::chrono::milliseconds m_retryStep{300};
};

QString chatLeaveResultName(ChatLeaveResult result);

} // namespace veyl
