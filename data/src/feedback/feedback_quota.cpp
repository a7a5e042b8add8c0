#include "feedback_quota.h"

#include "chat/chat_quota_repository.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

namespace veyl {

namespace FeedbackQuota {

QString exceededMessage()
{
    return QStringLiteral("Tageslimit für Anhänge erreicht (höchstens ") + QString::number(kAttachmentsPerDay)
           + QStringLiteral(" Anhänge bzw. ") + chat::ChatLimits::megabytes(kBytesPerDay)
           + QStringLiteral(" am Tag). Text geht immer.");
}

bool admits(const chat::ChatQuotaUsage& usage, qint64 bytes)
{
    return usage.feedbackAnzahl + 1 <= kAttachmentsPerDay && usage.feedbackBytes + bytes <= kBytesPerDay;
}

QCoro::Task<chat::ChatQuotaUsage> today(VeylStore* store, VeylSession session, DateTime now)
{
    const QString id = chat::ChatLimits::quotaDocId(session.user().value(), now);
    const std::optional<VeylDocument> stored =
        co_await store->read(collections::chatKontingent, id, std::move(session));
    co_return chat::ChatQuotaUsage::fromFields(stored ? &stored->data() : nullptr);
}

QCoro::Task<void> count(VeylStore* store, QString userId, DateTime now, qint64 bytes)
{
    return ChatQuota::countUpload(*store, std::move(userId), now, ChatQuota::Counter::feedback, bytes);
}

} // namespace FeedbackQuota

} // namespace veyl
