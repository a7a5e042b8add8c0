#pragma once

#include "chat/chat_quota.h"

#include "chat/chat_limit_exceeded.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace veyl {

class VeylSessionSource;
class VeylStore;

namespace ChatQuota {
// What a user may attach in chats per UTC day.
inline constexpr qint64 kChatAttachments = 20;
inline constexpr qint64 kChatBytes = 26214400;

// Throws ChatLimitExceeded when one more chat attachment of that size would
// bring the day beyond 20 attachments or 25 MB.
void checkChatUpload(const chat::ChatQuotaUsage& today, qint64 bytes);

enum class Counter { chat, feedback };
// Adds one attachment of `bytes` to the user's counters of the kind
// ("chatAnzahl"/"chatBytes" or "feedbackAnzahl"/"feedbackBytes") for the
// UTC day of `now`, in one transaction with the read of the day. The
// document also carries "uid", "tag" (the day as yyyyMMdd) and its
// "deleteAfter", so the retention sweep removes it. Every upload path
// counts through here, past the collection's write rule (nobody).
[[nodiscard]] QCoro::Task<void> countUpload(VeylStore& store, QString userId, DateTime now, Counter counter,
                                            qint64 bytes);
// The end of a counter document's retention: the UTC day's midnight plus
// the period of "chat_kontingent".
DateTime deleteAfterFor(const DateTime& instant);
} // namespace ChatQuota

// The signed-in user's daily counters of chat and feedback attachments
// ("chat_kontingent", id "<user>_<UTC day>"). The client never writes them
// through the checked store (the collection's rule is nobody); the upload
// paths count through countUpload.
class ChatQuotaRepository {
public:
    // store and sessions must outlive the repository and its tasks.
    ChatQuotaRepository(VeylStore& store, const VeylSessionSource& sessions,
                        std::function<DateTime()> clock = &DateTime::now);

    // Today's use; four zeros without a document, 0 for a missing counter.
    [[nodiscard]] QCoro::Task<chat::ChatQuotaUsage> today() const;

    using Counter = ChatQuota::Counter;
    // ChatQuota::countUpload for the signed-in user and today.
    [[nodiscard]] QCoro::Task<void> countUpload(Counter counter, qint64 bytes) const;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    std::function<DateTime()> m_clock;
};

} // namespace veyl
