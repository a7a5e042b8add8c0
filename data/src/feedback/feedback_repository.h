#pragma once

#include "feedback/feedback_records.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {

class FeedbackFiles;
class VeylSession;
class VeylSessionSource;
class VeylStore;

// The feedback threads between each user and the operator (the owner role):
// one thread per user in "feedback_chats/<uid>" with its messages below,
// outside every tenant. A user reaches only his own thread, the operator
// every thread (FeedbackAccess::allows, checked first by every call on a
// thread); only the operator lists all threads, and he answers only threads
// that exist. The thread document is written before the message, without a
// transaction. Uploads into the user's own thread use up the user's daily
// quota (FeedbackQuota), counted as they are stored. Store, session source
// and files must outlive the repository.
class FeedbackRepository {
public:
    static constexpr int kMaxAttachments = 5;
    static constexpr int kMaxMessages = 300;

    FeedbackRepository(VeylStore* store, const VeylSessionSource* sessions, FeedbackFiles* files,
                       std::function<DateTime()> clock = &DateTime::now);

    // The session has the owner role.
    bool isOwner() const;

    // Every thread, latest message first; a single empty list for anyone but
    // the operator.
    VeylStream<QList<FeedbackThread>> watchAll() const;
    // The thread, none while there is none; a single none when the session
    // may not see it.
    VeylStream<std::optional<FeedbackThread>> watchThread(QString threadUserId) const;
    // The thread's 300 newest messages, newest first; empty while the thread
    // does not exist, and a single empty list when the session may not see it.
    VeylStream<QList<FeedbackMessage>> watchMessages(QString threadUserId) const;

    // StateError "Feedback nur im eigenen Faden." for a foreign thread,
    // ArgumentError "hoechstens 5" (name "attachments") for more than five
    // attachments, StateError "Diesen Faden gibt es nicht." for an answer to
    // a missing thread; nothing is written then.
    [[nodiscard]] QCoro::Task<void> send(QString threadUserId, QList<FeedbackAttachment> attachments,
                                         std::optional<QString> displayName, QString text);
    // Stores the file in the thread user's folder. ChatLimitExceeded for a
    // file above its kind's limit (sizeLimitOf) and, in the own thread, for a
    // file beyond the day's quota; nothing is stored then.
    [[nodiscard]] QCoro::Task<FeedbackAttachment> upload(QString threadUserId, QByteArray bytes, QString contentType,
                                                         QString fileName, QString kind);
    // None for a foreign thread and for a file that is gone.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> download(QString threadUserId, FeedbackAttachment attachment);
    // Clears the reading side's unread flag when it is set and the thread
    // still exists; nothing for a foreign thread.
    [[nodiscard]] QCoro::Task<void> markRead(FeedbackThread thread);

    // "image" 2 MiB, "audio" 3 MiB, any other kind 5 MiB; a file of exactly
    // the limit passes.
    static qint64 sizeLimitOf(const QString& kind);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    FeedbackFiles* m_files;
    std::function<DateTime()> m_clock;
};

} // namespace veyl
