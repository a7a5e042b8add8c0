#include "feedback_repository.h"

#include "feedback/feedback_files.h"
#include "feedback/feedback_quota.h"

#include "chat/chat_limit_exceeded.h"
#include "collection/veyl_collections.h"
#include "store/veyl_store.h"
#include "store/veyl_sub_collections.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream_once.h"
#include "chat/chat_quota.h"

#include <memory>

namespace veyl {

namespace {

const QString kMessages = QStringLiteral("messages");

void checkAccess(const QString& threadUserId, const VeylSession& session)
{
    if (!FeedbackAccess::allows(threadUserId, session))
        throw StateError(QStringLiteral("Feedback nur im eigenen Faden."));
}

void checkAttachmentCount(qsizetype count)
{
    if (count > FeedbackRepository::kMaxAttachments)
        throw ArgumentError(QStringLiteral("hoechstens 5"), QStringLiteral("attachments"), qint64(count));
}

void checkSize(qint64 size, const QString& kind)
{
    const qint64 limit = FeedbackRepository::sizeLimitOf(kind);
    if (size > limit)
        throw ChatLimitExceeded(QStringLiteral("Die Datei ist zu groß (höchstens ") + chat::ChatLimits::megabytes(limit)
                                + QStringLiteral(")."));
}

void checkQuota(const chat::ChatQuotaUsage& usage, qint64 size)
{
    if (!FeedbackQuota::admits(usage, size))
        throw ChatLimitExceeded(FeedbackQuota::exceededMessage());
}

[[noreturn]] void refuseMissingThread()
{
    throw StateError(QStringLiteral("Diesen Faden gibt es nicht."));
}

VeylQuery threadQuery(const QString& threadUserId, const VeylSession& session)
{
    return VeylQuery::of(collections::feedbackChats, session,
                         {VeylFilter{QStringLiteral("uid"), VeylOp::isEqualTo, threadUserId}}, {}, 1);
}

QList<FeedbackMessage> messagesOf(const QList<VeylDocument>& documents)
{
    QList<FeedbackMessage> messages;
    messages.reserve(documents.size());
    for (const VeylDocument& document : documents)
        messages.append(FeedbackMessage::from(document));
    return messages;
}

QString previewOf(const QString& text, bool hasAttachments)
{
    if (!text.isEmpty())
        return text;
    return hasAttachments ? QStringLiteral("Anhang") : QString();
}

QCoro::Task<void> sendTo(VeylStore* store, VeylSession session, QString threadUserId,
                         QList<FeedbackAttachment> attachments, std::optional<QString> displayName, QString text)
{
    const QString own = session.user().value();
    const bool ownThread = threadUserId == own;
    const QString trimmed = text.trimmed();
    const QString name = displayName.value_or(QString()).trimmed();
    const QString preview = previewOf(trimmed, !attachments.isEmpty());

    QCoro::Task<std::optional<VeylDocument>> reading = store->read(collections::feedbackChats, threadUserId, session);
    const std::optional<VeylDocument> thread = co_await std::move(reading);
    VeylMap update;
    if (!thread) {
        if (!ownThread)
            refuseMissingThread();
        update =
            VeylMap{{QStringLiteral("uid"), threadUserId},    {QStringLiteral("tenantId"), session.tenant().value()},
                    {QStringLiteral("displayName"), name},    {QStringLiteral("createdAt"), VeylServerTime{}},
                    {QStringLiteral("lastMessage"), preview}, {QStringLiteral("lastMessageTime"), VeylServerTime{}},
                    {QStringLiteral("lastSenderId"), own},    {QStringLiteral("unreadOwner"), true},
                    {QStringLiteral("unreadUser"), false}};
    } else {
        update = VeylMap{{QStringLiteral("lastMessage"), preview},
                         {QStringLiteral("lastMessageTime"), VeylServerTime{}},
                         {QStringLiteral("lastSenderId"), own},
                         {QStringLiteral("unreadOwner"), ownThread},
                         {QStringLiteral("unreadUser"), !ownThread}};
        if (ownThread && !name.isEmpty())
            update.insert(QStringLiteral("displayName"), name);
    }
    QCoro::Task<void> writing = store->write(collections::feedbackChats, threadUserId, update, session);
    co_await std::move(writing);

    VeylList entries;
    for (const FeedbackAttachment& attachment : attachments)
        entries.push_back(attachment.toMap());
    const VeylMap message{{QStringLiteral("senderId"), own},
                          {QStringLiteral("text"), trimmed},
                          {QStringLiteral("attachments"), entries},
                          {QStringLiteral("timestamp"), VeylServerTime{}},
                          {QStringLiteral("type"), QStringLiteral("text")}};
    QCoro::Task<std::optional<VeylStore::SubCollections>> opening =
        VeylStore::SubCollections::open(*store, collections::feedbackChats, threadUserId, session);
    const std::optional<VeylStore::SubCollections> handle = co_await std::move(opening);
    if (!handle)
        refuseMissingThread();
    QCoro::Task<QString> adding = handle->add(kMessages, message);
    co_await std::move(adding);
}

QCoro::Task<FeedbackAttachment> uploadTo(VeylStore* store, FeedbackFiles* files, VeylSession session,
                                         QString threadUserId, QByteArray bytes, QString contentType, QString fileName,
                                         QString kind, DateTime now)
{
    const QString own = session.user().value();
    const bool ownThread = threadUserId == own;
    const qint64 size = bytes.size();
    if (ownThread) {
        QCoro::Task<chat::ChatQuotaUsage> reading = FeedbackQuota::today(store, session, now);
        const chat::ChatQuotaUsage usage = co_await std::move(reading);
        checkQuota(usage, size);
    }
    const QString storedName = FeedbackNames::storedName(own, now.millisecondsSinceEpoch(), fileName);
    QCoro::Task<VeylStoredFile> storing = files->upload(threadUserId, storedName, std::move(bytes), contentType);
    co_await std::move(storing);
    if (ownThread) {
        QCoro::Task<void> counting = FeedbackQuota::count(store, own, now, size);
        co_await std::move(counting);
    }
    co_return FeedbackAttachment{storedName, fileName, kind, size};
}

QCoro::Task<void> markReadIn(VeylStore* store, VeylSession session, QString threadUserId, QString flag)
{
    const VeylMap update{{flag, false}};
    QCoro::Task<bool> updating = store->update(collections::feedbackChats, threadUserId, update, session);
    co_await std::move(updating);
}

// What a listener of the messages holds: the thread's subscription and,
// while the thread exists, the messages' own.
struct MessagesListening {
    VeylSubscription thread;
    VeylSubscription messages;
    bool opening = false;
};

QCoro::Task<void> listenToMessages(VeylStore* store, VeylSession session, QString threadUserId,
                                   std::weak_ptr<MessagesListening> weak,
                                   VeylStream<QList<FeedbackMessage>>::OnData onData,
                                   VeylStream<QList<FeedbackMessage>>::OnError onError)
{
    std::optional<VeylStore::SubCollections> handle;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<VeylStore::SubCollections>> opening =
            VeylStore::SubCollections::open(*store, collections::feedbackChats, threadUserId, session);
        handle = co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::shared_ptr<MessagesListening> state = weak.lock();
    // Cancelled, or the thread vanished meanwhile (its next appearance opens
    // again).
    if (!state || !state->opening)
        co_return;
    if (failure) {
        state->opening = false;
        onError(failure);
        co_return;
    }
    if (!handle) {
        state->opening = false;
        onData({});
        co_return;
    }
    const QList<VeylOrder> newestFirst{VeylOrder{QStringLiteral("timestamp"), true}};
    state->messages =
        handle->watch(kMessages, {}, newestFirst, FeedbackRepository::kMaxMessages)
            .listen([onData](const QList<VeylDocument>& documents) { onData(messagesOf(documents)); }, onError);
}

} // namespace

FeedbackRepository::FeedbackRepository(VeylStore* store, const VeylSessionSource* sessions, FeedbackFiles* files,
                                       std::function<DateTime()> clock)
    : m_store(store), m_sessions(sessions), m_files(files), m_clock(std::move(clock))
{
}

bool FeedbackRepository::isOwner() const
{
    return m_sessions->requireSession().hasRole(VeylRole::owner);
}

qint64 FeedbackRepository::sizeLimitOf(const QString& kind)
{
    if (kind == u"image")
        return 2097152;
    if (kind == u"audio")
        return 3145728;
    return 5242880;
}

VeylStream<QList<FeedbackThread>> FeedbackRepository::watchAll() const
{
    using Threads = QList<FeedbackThread>;
    return veylStreamOrFailure<Threads>([this]() -> VeylStream<Threads> {
        const VeylSession session = m_sessions->requireSession();
        if (!session.hasRole(VeylRole::owner))
            return veylStreamOf(Threads{});
        const QList<VeylOrder> latestFirst{VeylOrder{QStringLiteral("lastMessageTime"), true}};
        return m_store->watch(VeylQuery::of(collections::feedbackChats, session, {}, latestFirst))
            .map([](const QList<VeylDocument>& documents) {
                Threads threads;
                threads.reserve(documents.size());
                for (const VeylDocument& document : documents)
                    threads.append(FeedbackThread::from(document));
                return threads;
            });
    });
}

VeylStream<std::optional<FeedbackThread>> FeedbackRepository::watchThread(QString threadUserId) const
{
    using Thread = std::optional<FeedbackThread>;
    return veylStreamOrFailure<Thread>([this, &threadUserId]() -> VeylStream<Thread> {
        const VeylSession session = m_sessions->requireSession();
        if (!FeedbackAccess::allows(threadUserId, session))
            return veylStreamOf(Thread{});
        return m_store->watch(threadQuery(threadUserId, session)).map([](const QList<VeylDocument>& documents) {
            return documents.isEmpty() ? Thread{} : Thread{FeedbackThread::from(documents.first())};
        });
    });
}

VeylStream<QList<FeedbackMessage>> FeedbackRepository::watchMessages(QString threadUserId) const
{
    using Messages = QList<FeedbackMessage>;
    using Stream = VeylStream<Messages>;
    return veylStreamOrFailure<Messages>([this, &threadUserId]() -> Stream {
        const VeylSession session = m_sessions->requireSession();
        if (!FeedbackAccess::allows(threadUserId, session))
            return veylStreamOf(Messages{});
        // The messages lie below the thread document: they are watched from
        // the moment the thread exists, so a first message shows up too.
        const VeylStream<QList<VeylDocument>> thread = m_store->watch(threadQuery(threadUserId, session));
        VeylStore* store = m_store;
        const QString id = threadUserId;
        return Stream([store, session, id, thread](Stream::OnData onData, Stream::OnError onError) {
            auto state = std::make_shared<MessagesListening>();
            std::weak_ptr<MessagesListening> weak = state;
            state->thread = thread.listen(
                [store, session, id, weak, onData, onError](const QList<VeylDocument>& documents) {
                    const std::shared_ptr<MessagesListening> current = weak.lock();
                    if (!current)
                        return;
                    if (documents.isEmpty()) {
                        current->messages.cancel();
                        current->opening = false;
                        onData({});
                        return;
                    }
                    if (current->opening)
                        return;
                    current->opening = true;
                    detach(listenToMessages(store, session, id, weak, onData, onError), nullptr,
                           QStringLiteral("Feedbacknachrichten"));
                },
                onError);
            return VeylSubscription([state] {
                state->opening = false;
                state->thread.cancel();
                state->messages.cancel();
            });
        });
    });
}

QCoro::Task<void> FeedbackRepository::send(QString threadUserId, QList<FeedbackAttachment> attachments,
                                           std::optional<QString> displayName, QString text)
{
    const VeylSession session = m_sessions->requireSession();
    checkAccess(threadUserId, session);
    checkAttachmentCount(attachments.size());
    return sendTo(m_store, session, std::move(threadUserId), std::move(attachments), std::move(displayName),
                  std::move(text));
}

QCoro::Task<FeedbackAttachment> FeedbackRepository::upload(QString threadUserId, QByteArray bytes, QString contentType,
                                                           QString fileName, QString kind)
{
    const VeylSession session = m_sessions->requireSession();
    checkAccess(threadUserId, session);
    checkSize(bytes.size(), kind);
    return uploadTo(m_store, m_files, session, std::move(threadUserId), std::move(bytes), std::move(contentType),
                    std::move(fileName), std::move(kind), m_clock());
}

QCoro::Task<std::optional<QByteArray>> FeedbackRepository::download(QString threadUserId, FeedbackAttachment attachment)
{
    const VeylSession session = m_sessions->requireSession();
    if (!FeedbackAccess::allows(threadUserId, session))
        return []() -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; }();
    return m_files->download(std::move(threadUserId), attachment.storedName);
}

QCoro::Task<void> FeedbackRepository::markRead(FeedbackThread thread)
{
    const VeylSession session = m_sessions->requireSession();
    const bool ownThread = thread.id == session.user().value();
    const bool unread = ownThread ? thread.unreadUser : thread.unreadOwner;
    if (!FeedbackAccess::allows(thread.id, session) || !unread)
        return []() -> QCoro::Task<void> { co_return; }();
    return markReadIn(m_store, session, thread.id,
                      ownThread ? QStringLiteral("unreadUser") : QStringLiteral("unreadOwner"));
}

} // namespace veyl
