#include "chat_repository.h"

#include "chat/chat_quota_repository.h"
#include "collection/veyl_collections.h"
#include "files/veyl_file_store.h"
#include "log/data_log.h"
#include "repository/veyl_streams.h"
#include "store/veyl_store.h"
#include "store/veyl_sub_collections.h"
#include "tenant/colleague_repository.h"
#include "tenant/tenant_feature_repository.h"

#include "async/veyl_stream_once.h"
#include "value/veyl_value_texts.h"
#include "errors/failure_text.h"

#include <QTimer>

#include <algorithm>
#include <memory>

namespace veyl {

struct ChatRepository::Context {
    VeylStore* store = nullptr;
    const VeylSessionSource* sessions = nullptr;
    VeylFileStore* files = nullptr;
    VeylRandomByte random;
    std::chrono::milliseconds retryStep{300};
};

namespace {

using Context = ChatRepository::Context;

const QString kMessages = QStringLiteral("messages");
const QString kTyping = QStringLiteral("typing_status");
constexpr int kRetries = 5;

VeylSession requireSession(const VeylSessionSource* sessions)
{
    if (!sessions)
        throw StateError(QStringLiteral("Keine Sitzung: keine Sitzungsquelle eingetragen."));
    return sessions->requireSession();
}

// An id that names one document below the chats: the chat id rule, and one
// path segment.
bool usableId(const QString& id)
{
    return ChatRepository::isValidId(id) && detail::isPathSegment(id);
}

[[noreturn]] void denyWrite(const QString& collection, VeylWriteDenialReason reason, const VeylSession& session)
{
    throw VeylWriteDenied(collection, reason, collections::chats.writeAccess(), session.roles());
}

[[noreturn]] void denyNotMember(const VeylSession& session)
{
    denyWrite(collections::chats.name(), VeylWriteDenialReason::notMember, session);
}

[[noreturn]] void denyForeign(const VeylSession& session)
{
    denyWrite(collections::chats.name(), VeylWriteDenialReason::foreignDocument, session);
}

void checkChatIdForWrite(const QString& chatId)
{
    if (!usableId(chatId))
        throw ArgumentError(QStringLiteral("Keine gueltige Chat-Kennung"), QStringLiteral("chatId"), chatId);
}

VeylFileStore* requireFiles(VeylFileStore* files)
{
    if (!files)
        throw StateError(QStringLiteral("Kein Dateispeicher eingetragen."));
    return files;
}

QStringList sortedPair(const QString& a, const QString& b)
{
    return a < b ? QStringList{a, b} : QStringList{b, a};
}

VeylList listOf(const QStringList& texts)
{
    VeylList list;
    list.reserve(texts.size());
    for (const QString& text : texts)
        list.push_back(text);
    return list;
}

QString directIdOf(const VeylSession& session, const QString& otherUserId)
{
    const QStringList pair = sortedPair(session.user().value(), otherUserId.trimmed());
    return session.tenant().value() + QStringLiteral("__") + pair[0] + u'_' + pair[1];
}

std::optional<QString> partnerIn(const VeylSession& session, const QString& chatId)
{
    const QString prefix = session.tenant().value() + QStringLiteral("__");
    if (!chatId.startsWith(prefix))
        return std::nullopt;
    const QString rest = chatId.mid(prefix.size());
    const QString own = session.user().value();
    QString partner;
    if (rest.startsWith(own + u'_'))
        partner = rest.mid(own.size() + 1);
    else if (rest.endsWith(u'_' + own))
        partner = rest.left(rest.size() - own.size() - 1);
    else
        return std::nullopt;
    if (partner.isEmpty() || directIdOf(session, partner) != chatId)
        return std::nullopt;
    return partner;
}

// 20 characters of a-z and 0-9, each equally likely.
QString groupSuffix(const VeylRandomByte& random)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    constexpr int kLimit = 252; // 7 × 36: bytes from here on are drawn again
    QString suffix;
    suffix.reserve(20);
    while (suffix.size() < 20) {
        const quint8 byte = random();
        if (byte < kLimit)
            suffix.append(alphabet.at(byte % alphabet.size()));
    }
    return suffix;
}

VeylRecord recordOf(const VeylDocument& document)
{
    return VeylRecordCodec::readRecord(document);
}

QList<VeylRecord> recordsOf(const QList<VeylDocument>& documents)
{
    QList<VeylRecord> records;
    records.reserve(documents.size());
    for (const VeylDocument& document : documents)
        records.append(recordOf(document));
    return records;
}

[[noreturn]] void rejectParticipants(const QStringList& rejected)
{
    throw ChatParticipantRejected(rejected);
}

// The participants check: every id other than the own one must be in the
// tenant's colleague list; the found colleagues in the order given.
QCoro::Task<QList<staff::Colleague>> verifyParticipants(Context context, VeylSession session, QStringList ids)
{
    const FixedSession sessions(session);
    ColleagueRepository colleagues(context.store, &sessions);
    QStringList seen{session.user().value()};
    QList<staff::Colleague> found;
    QStringList rejected;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        if (seen.contains(id))
            continue;
        seen.append(id);
        const std::optional<staff::Colleague> colleague = co_await colleagues.byId(id);
        if (colleague)
            found.append(*colleague);
        else
            rejected.append(id);
    }
    if (!rejected.isEmpty() || found.isEmpty())
        rejectParticipants(rejected);
    co_return found;
}

// The preview and read marks a new message writes into its chat.
VeylMap previewOf(const VeylSession& session, const VeylMap& message)
{
    const VeylValue& text = message.value(u"text");
    const QString shown = text.isText() ? text.toText() : QString();
    const VeylValue& attachments = message.value(u"attachments");
    const bool hasAttachments = attachments.isList() && !attachments.toList().empty();
    VeylMap update;
    update.insert(QStringLiteral("lastMessage"),
                  !shown.isEmpty() ? shown : (hasAttachments ? QStringLiteral("Anhang") : QString()));
    update.insert(QStringLiteral("lastMessageTime"), VeylServerTime{});
    update.insert(QStringLiteral("lastSenderId"), session.user().value());
    update.insert(ChatFields::readBy(session.user().value()), true);
    return update;
}

// The document of a new direct chat with the checked partner.
VeylMap directChatOf(const VeylSession& session, const VeylMap& update, const QString& ownName,
                     const staff::Colleague& partner, const std::optional<QString>& partnerName)
{
    const QString own = session.user().value();
    const QString givenName = partnerName ? partnerName->trimmed() : QString();
    VeylMap map;
    map.insert(QStringLiteral("lastMessage"), QString());
    map.insert(QStringLiteral("lastMessageTime"), VeylServerTime{});
    map.insert(QStringLiteral("lastSenderId"), own);
    map.insert(ChatFields::readBy(own), true);
    for (const auto& [key, value] : update)
        map.insert(key, value);
    map.insert(QStringLiteral("isGroup"), false);
    map.insert(QStringLiteral("participants"), listOf(sortedPair(own, partner.id)));
    map.insert(QStringLiteral("participantNames"),
               VeylMap{{own, ownName}, {partner.id, givenName.isEmpty() ? partner.displayName : givenName}});
    map.insert(ChatFields::readBy(partner.id), update.isEmpty());
    return map;
}

// One attempt of a chat write: reads the chat, then writes the preview (or
// the new chat, or the rejoin) and the message together.
struct ChatWrite {
    const VeylStore* store = nullptr;
    VeylSession session;
    QString chatsPath;
    QString chatId;
    QString ownName;
    VeylMap update;
    std::optional<QString> partner;
    // The new chat's document, once the partner passed the check.
    std::optional<VeylMap> created;
    std::optional<QString> messageId;
    VeylMap message;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(ChatWrite self, VeylRawTransaction& transaction)
    {
        const std::optional<VeylDocument> chat = co_await transaction.get(self.chatsPath, self.chatId);
        self.writeChat(chat, transaction);
        if (self.messageId)
            transaction.set(self.chatsPath + u'/' + self.chatId + u'/' + kMessages, *self.messageId, self.message);
    }

    void writeChat(const std::optional<VeylDocument>& chat, VeylRawTransaction& transaction) const
    {
        const QString own = session.user().value();
        VeylMap map;
        if (chat && store->belongsTo(collections::chats, *chat, session)) {
            map = update;
            for (const QString& member : veylTextItems(chat->data().value(u"participants")))
                if (member != own)
                    map.insert(ChatFields::readBy(member), false);
        } else if (!partner) {
            // A group or another pair's chat: no way in.
            denyNotMember(session);
        } else if (chat) {
            // The pair's chat exists: the user had left it and returns to it.
            if (chat->data().value(u"tenantId").toText() != session.tenant().value())
                denyForeign(session);
            map.insert(QStringLiteral("participants"), listOf(sortedPair(own, *partner)));
            map.insert(QStringLiteral("participantNames"), VeylMap{{own, ownName}});
            for (const auto& [key, value] : update)
                map.insert(key, value);
            map.insert(ChatFields::readBy(own), true);
            if (!update.isEmpty())
                map.insert(ChatFields::readBy(*partner), false);
        } else if (created) {
            map = *created;
        } else {
            denyNotMember(session);
        }
        if (!map.isEmpty())
            transaction.set(chatsPath, chatId, store->stamp(collections::chats, map, session));
    }
};

QCoro::Task<void> runChatWrite(VeylStore* store, ChatWrite write)
{
    co_await store->rawRunTransaction(std::move(write));
}

// Sends (with a message) or opens (without) the chat.
QCoro::Task<std::optional<QString>> writeChat(Context context, VeylSession session, QString chatId, VeylMap update,
                                              QString ownName, std::optional<QString> partnerName,
                                              std::optional<VeylMap> message)
{
    VeylStore* store = context.store;
    const std::optional<VeylDocument> readable = co_await store->read(collections::chats, chatId, session);
    if (!message && readable)
        co_return std::nullopt;
    ChatWrite write{.store = store,
                    .session = session,
                    .chatsPath = collections::chats.pathFor(session),
                    .chatId = chatId,
                    .ownName = ownName,
                    .update = update,
                    .partner = partnerIn(session, chatId)};
    if (!readable && write.partner) {
        const QStringList partnerIds{*write.partner};
        const QList<staff::Colleague> checked = co_await verifyParticipants(context, session, partnerIds);
        write.created = directChatOf(session, update, ownName, checked.first(), partnerName);
    }
    if (message) {
        write.messageId = veylRandomId(context.random);
        write.message = *message;
    }
    const std::optional<QString> messageId = write.messageId;
    co_await runChatWrite(store, std::move(write));
    co_return messageId;
}

QCoro::Task<QString> sendMessage(Context context, VeylSession session, QString chatId, VeylMap message,
                                 QString ownName, std::optional<QString> partnerName)
{
    const VeylMap update = previewOf(session, message);
    message.remove(u"senderName");
    message.insert(QStringLiteral("senderId"), session.user().value());
    message.insert(QStringLiteral("timestamp"), VeylServerTime{});
    message.insert(QStringLiteral("isRead"), false);
    const std::optional<QString> id
        = co_await writeChat(context, session, chatId, update, ownName, partnerName, message);
    co_return id.value_or(QString());
}

QCoro::Task<void> openDirectChat(Context context, VeylSession session, QString chatId, QString ownName,
                                 std::optional<QString> partnerName)
{
    co_await writeChat(context, session, chatId, VeylMap(), ownName, partnerName, std::nullopt);
}

QCoro::Task<QString> createGroupChat(Context context, VeylSession session, QStringList memberIds, QString ownName,
                                     QString groupName)
{
    const QList<staff::Colleague> checked = co_await verifyParticipants(context, session, memberIds);
    const QString own = session.user().value();
    QStringList participants;
    VeylMap names;
    for (const staff::Colleague& colleague : checked) {
        participants.append(colleague.id);
        names.insert(colleague.id, colleague.displayName);
    }
    participants.append(own);
    names.insert(own, ownName);
    const QString id = session.tenant().value() + QStringLiteral("__g_") + groupSuffix(context.random);
    VeylMap map;
    map.insert(QStringLiteral("isGroup"), true);
    map.insert(QStringLiteral("groupName"), groupName.trimmed());
    map.insert(QStringLiteral("adminId"), own);
    map.insert(QStringLiteral("participants"), listOf(participants));
    map.insert(QStringLiteral("participantNames"), names);
    map.insert(QStringLiteral("lastMessage"), QStringLiteral("Gruppe erstellt"));
    map.insert(QStringLiteral("lastMessageTime"), VeylServerTime{});
    map.insert(QStringLiteral("lastSenderId"), own);
    for (const QString& member : participants)
        map.insert(ChatFields::readBy(member), member == own);
    co_await context.store->write(collections::chats, id, map, session);
    co_return id;
}

QCoro::Task<std::optional<VeylStore::SubCollections>> openChat(VeylStore* store, QString chatId, VeylSession session)
{
    if (!usableId(chatId))
        co_return std::nullopt;
    co_return co_await VeylStore::SubCollections::open(*store, collections::chats, chatId, session);
}

QCoro::Task<bool> receiptsOn(VeylStore* store, VeylSession session)
{
    const TenantFeatureRepository features(*store);
    const TenantFeatures enabled = co_await features.load(session);
    co_return enabled.isEnabled(QStringLiteral("chatReceipts"));
}

QCoro::Task<std::optional<VeylRecord>> readChat(VeylStore* store, QString chatId, VeylSession session)
{
    if (!usableId(chatId))
        co_return std::nullopt;
    const std::optional<VeylDocument> chat = co_await store->read(collections::chats, chatId, session);
    if (!chat)
        co_return std::nullopt;
    co_return recordOf(*chat);
}

QCoro::Task<void> markChatRead(Context context, VeylSession session, QString chatId)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(context.store, chatId, session);
    if (!chat)
        co_return;
    const QString own = session.user().value();
    if (co_await receiptsOn(context.store, session)) {
        const QList<VeylFilter> unread{VeylFilter{QStringLiteral("isRead"), VeylOp::isEqualTo, false}};
        const QList<VeylDocument> messages = co_await chat->fetch(kMessages, unread);
        const VeylMap read{{QStringLiteral("isRead"), true}};
        for (const VeylDocument& message : messages) {
            const VeylValue& sender = message.data().value(u"senderId");
            if (!sender.isText() || sender.toText().trimmed() != own)
                co_await chat->update(kMessages, message.id(), read);
        }
    }
    const VeylMap mark{{ChatFields::readBy(own), true}};
    co_await context.store->update(collections::chats, chatId, mark, session);
}

QCoro::Task<void> writeTyping(Context context, VeylSession session, QString chatId, bool typing)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(context.store, chatId, session);
    if (!chat)
        co_return;
    const QString own = session.user().value();
    if (!typing) {
        co_await chat->remove(kTyping, own);
        co_return;
    }
    if (!co_await receiptsOn(context.store, session))
        co_return;
    const VeylMap status{{QStringLiteral("typing"), true}};
    co_await chat->set(kTyping, own, status);
}

// Deletes the files a message names, one after the other; a failure is
// logged and the next goes on.
QCoro::Task<void> deleteAttachments(Context context, VeylSession session, QString chatId, VeylMap message)
{
    if (!context.files)
        co_return;
    const ChatRepository guard(*context.store);
    const VeylValue& attachments = message.value(u"attachments");
    if (!attachments.isList())
        co_return;
    for (const VeylValue& entry : attachments.toList()) {
        if (!entry.isMap())
            continue;
        const VeylValue& stored = entry.toMap().value(u"storedName");
        const std::optional<QString> name = stored.isText() ? VeylFileRef::segment(stored.toText()) : std::nullopt;
        if (!name)
            continue;
        std::exception_ptr failure;
        try {
            const VeylFileRef ref(VeylFileArea::chats, chatId, *name);
            co_await context.files->remove(ref, session, &guard);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            veylLogFailure(veylDataLog(), QStringLiteral("Chatanhang nicht geloescht: ") + chatId + u'/' + *name,
                           failure);
    }
}

// The own message, read through the chat; none otherwise.
QCoro::Task<std::optional<VeylDocument>> ownMessage(const VeylStore::SubCollections& chat, VeylSession session,
                                                    QString messageId)
{
    if (!usableId(messageId))
        co_return std::nullopt;
    std::optional<VeylDocument> message = co_await chat.get(kMessages, messageId);
    if (!message || message->data().value(u"senderId") != VeylValue(session.user().value()))
        co_return std::nullopt;
    co_return message;
}

QCoro::Task<bool> editOwnMessage(Context context, VeylSession session, QString chatId, QString messageId,
                                 QString text)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(context.store, chatId, session);
    if (!chat)
        co_return false;
    const std::optional<VeylDocument> message = co_await ownMessage(*chat, session, messageId);
    if (!message)
        co_return false;
    VeylMap change;
    change.insert(QStringLiteral("text"), text);
    change.insert(QStringLiteral("isEdited"), true);
    change.insert(QStringLiteral("editTimestamp"), VeylServerTime{});
    co_return co_await chat->update(kMessages, messageId, change);
}

QCoro::Task<bool> deleteOwnMessage(Context context, VeylSession session, QString chatId, QString messageId)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(context.store, chatId, session);
    if (!chat)
        co_return false;
    const std::optional<VeylDocument> message = co_await ownMessage(*chat, session, messageId);
    if (!message)
        co_return false;
    co_await chat->remove(kMessages, messageId);
    co_await deleteAttachments(context, session, chatId, message->data());
    co_return true;
}

QCoro::Task<ChatLeaveResult> leaveChat(Context context, VeylSession session, QString chatId)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(context.store, chatId, session);
    if (!chat)
        co_return ChatLeaveResult::notMember;
    const QString own = session.user().value();
    QStringList remaining = veylTextItems(chat->parent().data().value(u"participants"));
    remaining.removeAll(own);
    std::exception_ptr typingFailure;
    try {
        co_await chat->remove(kTyping, own);
    } catch (...) {
        typingFailure = std::current_exception();
    }
    if (typingFailure)
        veylLogFailure(veylDataLog(), QStringLiteral("Tippstatus beim Verlassen nicht entfernt: ") + chatId,
                       typingFailure);
    if (!remaining.isEmpty()) {
        VeylMap change;
        change.insert(QStringLiteral("participants"), listOf(remaining));
        change.insert(QStringLiteral("participantNames"), VeylMap{{own, VeylDelete{}}});
        change.insert(ChatFields::readBy(own), VeylDelete{});
        co_await context.store->update(collections::chats, chatId, change, session);
        co_return ChatLeaveResult::left;
    }
    const QList<VeylDocument> messages = co_await chat->fetch(kMessages);
    for (const VeylDocument& message : messages) {
        co_await deleteAttachments(context, session, chatId, message.data());
        co_await chat->remove(kMessages, message.id());
    }
    const QList<VeylDocument> typing = co_await chat->fetch(kTyping);
    for (const VeylDocument& status : typing)
        co_await chat->remove(kTyping, status.id());
    co_await context.store->remove(collections::chats, chatId, session);
    co_return ChatLeaveResult::deleted;
}

QCoro::Task<VeylStoredFile> uploadChatFile(Context context, VeylSession session, VeylFileRef ref, QByteArray bytes,
                                           QString contentType)
{
    const FixedSession sessions(session);
    const ChatQuotaRepository quota(*context.store, sessions);
    const chat::ChatQuotaUsage today = co_await quota.today();
    ChatQuota::checkChatUpload(today, bytes.size());
    const ChatRepository guard(*context.store);
    const qint64 size = bytes.size();
    VeylStoredFile stored = co_await context.files->upload(ref, std::move(bytes), contentType, session, &guard);
    std::exception_ptr failure;
    try {
        co_await quota.countUpload(ChatQuotaRepository::Counter::chat, size);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        veylLogFailure(veylDataLog(), QStringLiteral("Chatanhang nicht gezaehlt: ") + ref.textForm(), failure);
    co_return stored;
}

QCoro::Task<std::optional<QByteArray>> readChatFile(Context context, VeylSession session, VeylFileRef ref)
{
    const ChatRepository guard(*context.store);
    co_return co_await context.files->read(ref, session, &guard);
}

QCoro::Task<bool> readsChat(VeylStore* store, VeylFileArea area, QString folder, VeylSession session)
{
    if (area != VeylFileArea::chats || !usableId(folder))
        co_return false;
    const std::optional<VeylDocument> chat = co_await store->read(collections::chats, folder, session);
    co_return chat.has_value();
}

// The chat's messages, newest first, once the chat is opened; none when the
// session does not read it.
QCoro::Task<std::optional<VeylStream<QList<VeylRecord>>>> messagesOf(VeylStore* store, QString chatId,
                                                                      VeylSession session)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(store, chatId, session);
    if (!chat)
        co_return std::nullopt;
    const QList<VeylOrder> newestFirst{VeylOrder{QStringLiteral("timestamp"), true}};
    co_return chat->watch(kMessages, {}, newestFirst).map(recordsOf);
}

// Whether the other member is typing, once the chat is opened.
QCoro::Task<std::optional<VeylStream<bool>>> typingOf(VeylStore* store, QString chatId, VeylSession session,
                                                      QString otherUserId)
{
    const std::optional<VeylStore::SubCollections> chat = co_await openChat(store, chatId, session);
    if (!chat)
        co_return std::nullopt;
    co_return chat->watch(kTyping).map([otherUserId](const QList<VeylDocument>& documents) {
        return std::any_of(documents.begin(), documents.end(), [&](const VeylDocument& d) {
            return d.id() == otherUserId && d.data().value(u"typing").isTrue();
        });
    });
}

// The guarded typing stream with read receipts, false alone without.
QCoro::Task<std::optional<VeylStream<bool>>> typingWhenReceipts(VeylStore* store, VeylSession session,
                                                                VeylStream<bool> guarded)
{
    if (co_await receiptsOn(store, session))
        co_return guarded;
    co_return veylStreamOf(false);
}

// A live stream of a chat that runs only while the session is a member:
// the fallback once when the id is invalid, when the user is not a member
// or leaves; the inner stream anew on every (re-)entry. A failing inner
// stream is tried again five times, after 1, 2, … 5 retry steps; the sixth
// failure reaches the listener.
template <typename T>
class MemberGuardedStream {
public:
    struct Setup {
        VeylStore* store = nullptr;
        VeylSession session;
        QString chatId;
        std::function<VeylStream<T>()> inner;
        T fallback{};
        std::chrono::milliseconds step{300};
    };

    static VeylStream<T> make(Setup setup)
    {
        if (!usableId(setup.chatId))
            return veylStreamOf<T>(setup.fallback);
        return VeylStream<T>([setup](typename VeylStream<T>::OnData onData, typename VeylStream<T>::OnError onError) {
            auto state = std::make_shared<State>(State{.setup = setup});
            state->onData = std::move(onData);
            state->onError = std::move(onError);
            state->retry = std::make_unique<QTimer>();
            state->retry->setSingleShot(true);
            std::weak_ptr<State> weak = state;
            QObject::connect(state->retry.get(), &QTimer::timeout, [weak] {
                const std::shared_ptr<State> s = weak.lock();
                if (s && !s->closed && s->member.value_or(false))
                    connect(s, s->nextAttempt);
            });
            const VeylQuery chats = VeylQuery::of(collections::chats, setup.session);
            state->membership = setup.store->watch(chats).listen(
                [weak](const QList<VeylDocument>& documents) {
                    const std::shared_ptr<State> s = weak.lock();
                    if (!s || s->closed)
                        return;
                    const bool member = std::any_of(documents.begin(), documents.end(), [&](const VeylDocument& d) {
                        return d.id() == s->setup.chatId;
                    });
                    if (s->member == member)
                        return;
                    s->member = member;
                    s->retry->stop();
                    s->inner.cancel();
                    if (member)
                        connect(s, 0);
                    else
                        s->onData(s->setup.fallback);
                },
                [weak](std::exception_ptr error) {
                    const std::shared_ptr<State> s = weak.lock();
                    if (s && !s->closed)
                        s->onError(error);
                });
            return VeylSubscription([state] {
                state->closed = true;
                state->retry->stop();
                state->inner.cancel();
                state->membership.cancel();
            });
        });
    }

private:
    struct State {
        Setup setup;
        typename VeylStream<T>::OnData onData;
        typename VeylStream<T>::OnError onError;
        std::optional<bool> member;
        bool closed = false;
        int nextAttempt = 0;
        std::unique_ptr<QTimer> retry;
        VeylSubscription membership;
        VeylSubscription inner;
    };

    static void connect(const std::shared_ptr<State>& state, int attempt)
    {
        state->inner.cancel();
        std::weak_ptr<State> weak = state;
        state->inner = state->setup.inner().listen(
            [weak](const T& value) {
                const std::shared_ptr<State> s = weak.lock();
                if (s && !s->closed && s->member.value_or(false))
                    s->onData(value);
            },
            [weak, attempt](std::exception_ptr error) {
                const std::shared_ptr<State> s = weak.lock();
                if (!s || s->closed || !s->member.value_or(false))
                    return;
                if (attempt < kRetries) {
                    s->nextAttempt = attempt + 1;
                    s->retry->start(s->setup.step * (attempt + 1));
                    return;
                }
                s->onError(error);
            });
    }
};

} // namespace

// --- ChatFields, failures ------------------------------------------------

QString ChatFields::readBy(const QString& userId)
{
    return QStringLiteral("isReadBy_") + userId;
}

ChatParticipantRejected::ChatParticipantRejected(QStringList rejected)
    : VeylError(QStringLiteral("ChatParticipantRejected: kein Kollege im eigenen Mandanten: ")
                + rejected.join(QStringLiteral(", "))),
      m_rejected(std::move(rejected))
{
}

QString chatLeaveResultName(ChatLeaveResult result)
{
    switch (result) {
    case ChatLeaveResult::notMember:
        return QStringLiteral("notMember");
    case ChatLeaveResult::left:
        return QStringLiteral("left");
    case ChatLeaveResult::deleted:
        return QStringLiteral("deleted");
    }
    return QString();
}

// --- ChatRepository --------------------------------------------------------

ChatRepository::ChatRepository(VeylStore& store, const VeylSessionSource* sessions, VeylFileStore* files,
                               VeylRandomByte random)
    : m_store(&store), m_sessions(sessions), m_files(files), m_random(std::move(random))
{
}

ChatRepository::Context ChatRepository::context() const
{
    return Context{m_store, m_sessions, m_files, m_random, m_retryStep};
}

bool ChatRepository::isValidId(const QString& chatId)
{
    return !chatId.trimmed().isEmpty() && !chatId.contains(u'/') && chatId.trimmed() == chatId;
}

QString ChatRepository::ownedFileName(const QString& userId, const QString& fileName)
{
    const QString prefix = userId + u'_';
    return fileName.startsWith(prefix) ? fileName : prefix + fileName;
}

QList<VeylRecord> ChatRepository::newestFirst(QList<VeylRecord> chats)
{
    std::stable_sort(chats.begin(), chats.end(), [](const VeylRecord& a, const VeylRecord& b) {
        const std::optional<DateTime> ta = a.data.value(u"lastMessageTime").toTimestamp();
        const std::optional<DateTime> tb = b.data.value(u"lastMessageTime").toTimestamp();
        if (!ta || !tb)
            return ta.has_value() && !tb.has_value();
        return ta->isAfter(*tb);
    });
    return chats;
}

QString ChatRepository::directChatId(const QString& otherUserId) const
{
    return directIdOf(requireSession(m_sessions), otherUserId);
}

std::optional<QString> ChatRepository::partnerOf(const QString& chatId) const
{
    return partnerIn(requireSession(m_sessions), chatId);
}

QCoro::Task<std::optional<VeylRecord>> ChatRepository::byId(QString chatId) const
{
    return readChat(m_store, std::move(chatId), requireSession(m_sessions));
}

VeylStream<QList<VeylRecord>> ChatRepository::watchMine() const
{
    return veylStreamOrFailure<QList<VeylRecord>>([this] {
        const VeylSession session = requireSession(m_sessions);
        return m_store->watch(VeylQuery::of(collections::chats, session))
            .map([](const QList<VeylDocument>& documents) { return newestFirst(recordsOf(documents)); });
    });
}

VeylStream<QList<VeylRecord>> ChatRepository::watchMessages(QString chatId) const
{
    return veylStreamOrFailure<QList<VeylRecord>>([&] {
        using Guarded = MemberGuardedStream<QList<VeylRecord>>;
        Guarded::Setup setup{.store = m_store, .session = requireSession(m_sessions), .chatId = chatId};
        setup.step = m_retryStep;
        setup.inner = [store = m_store, session = setup.session, chatId] {
            return deferredStream<QList<VeylRecord>>([store, session, chatId] { return messagesOf(store, chatId, session); });
        };
        return Guarded::make(std::move(setup));
    });
}

VeylStream<bool> ChatRepository::watchTyping(QString chatId, QString otherUserId) const
{
    if (!usableId(otherUserId))
        return veylStreamOf(false);
    return veylStreamOrFailure<bool>([&] {
        using Guarded = MemberGuardedStream<bool>;
        Guarded::Setup setup{.store = m_store, .session = requireSession(m_sessions), .chatId = chatId};
        setup.step = m_retryStep;
        setup.fallback = false;
        setup.inner = [store = m_store, session = setup.session, chatId, otherUserId] {
            return deferredStream<bool>(
                [store, session, chatId, otherUserId] { return typingOf(store, chatId, session, otherUserId); });
        };
        VeylStream<bool> guarded = Guarded::make(std::move(setup));
        VeylStore* store = m_store;
        const VeylSession session = requireSession(m_sessions);
        return deferredStream<bool>([store, session, guarded] { return typingWhenReceipts(store, session, guarded); });
    });
}

QCoro::Task<QString> ChatRepository::send(QString chatId, VeylMap message, QString ownName,
                                          std::optional<QString> partnerName) const
{
    checkChatIdForWrite(chatId);
    return sendMessage(context(), requireSession(m_sessions), std::move(chatId), std::move(message),
                       std::move(ownName), std::move(partnerName));
}

QCoro::Task<void> ChatRepository::openDirect(QString chatId, QString ownName, std::optional<QString> partnerName) const
{
    checkChatIdForWrite(chatId);
    return openDirectChat(context(), requireSession(m_sessions), std::move(chatId), std::move(ownName),
                          std::move(partnerName));
}

QCoro::Task<QString> ChatRepository::createGroup(QStringList memberIds, QString ownName, QString groupName) const
{
    return createGroupChat(context(), requireSession(m_sessions), std::move(memberIds), std::move(ownName),
                           std::move(groupName));
}

QCoro::Task<void> ChatRepository::markRead(QString chatId) const
{
    return markChatRead(context(), requireSession(m_sessions), std::move(chatId));
}

QCoro::Task<bool> ChatRepository::receiptsEnabled() const
{
    return receiptsOn(m_store, requireSession(m_sessions));
}

QCoro::Task<void> ChatRepository::setTyping(QString chatId, bool typing) const
{
    return writeTyping(context(), requireSession(m_sessions), std::move(chatId), typing);
}

QCoro::Task<bool> ChatRepository::editMessage(QString chatId, QString messageId, QString text) const
{
    return editOwnMessage(context(), requireSession(m_sessions), std::move(chatId), std::move(messageId),
                          std::move(text));
}

QCoro::Task<bool> ChatRepository::deleteMessage(QString chatId, QString messageId) const
{
    return deleteOwnMessage(context(), requireSession(m_sessions), std::move(chatId), std::move(messageId));
}

QCoro::Task<ChatLeaveResult> ChatRepository::leave(QString chatId) const
{
    return leaveChat(context(), requireSession(m_sessions), std::move(chatId));
}

QCoro::Task<VeylStoredFile> ChatRepository::uploadAttachment(QString chatId, QByteArray bytes, QString fileName,
                                                             QString contentType) const
{
    requireFiles(m_files);
    const VeylSession session = requireSession(m_sessions);
    const VeylFileRef ref(VeylFileArea::chats, chatId, ownedFileName(session.user().value(), fileName));
    return uploadChatFile(context(), session, ref, std::move(bytes), std::move(contentType));
}

QCoro::Task<std::optional<QByteArray>> ChatRepository::readAttachment(QString chatId, QString storedName) const
{
    requireFiles(m_files);
    const VeylFileRef ref(VeylFileArea::chats, chatId, storedName);
    return readChatFile(context(), requireSession(m_sessions), ref);
}

QCoro::Task<bool> ChatRepository::admits(VeylFileArea area, QString folder, VeylSession session) const
{
    return readsChat(m_store, area, std::move(folder), std::move(session));
}

} // namespace veyl
