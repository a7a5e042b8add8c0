#include "feedback_quota.h"

#include "retention/veyl_retention.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

namespace veyl {

namespace FeedbackQuota {

namespace {

// Reads the counter document and writes the raised counters; the counter
// document lies outside every tenant, so the plain raw transaction serves.
struct CountAttempt {
    QString id;
    QString userId;
    DateTime now;
    qint64 bytes;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const
    {
        return run(&transaction, id, userId, now, bytes);
    }

    static QCoro::Task<void> run(VeylRawTransaction* transaction, QString id, QString userId, DateTime now,
                                 qint64 bytes)
    {
        const QString path = collections::chatKontingent.name();
        const std::optional<VeylDocument> stored = co_await transaction->get(path, id);
        const chat::ChatQuotaUsage usage = chat::ChatQuotaUsage::fromFields(stored ? &stored->data() : nullptr);
        const VeylMap map{{QStringLiteral("uid"), userId},
                          {QStringLiteral("tag"), chat::ChatLimits::dayKey(now)},
                          {QStringLiteral("feedbackAnzahl"), usage.feedbackAnzahl + 1},
                          {QStringLiteral("feedbackBytes"), usage.feedbackBytes + bytes},
                          {QStringLiteral("deleteAfter"), deleteAfterFor(now)}};
        transaction->set(path, id, map);
    }
};

} // namespace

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

DateTime deleteAfterFor(const DateTime& instant)
{
    const DateTime utc = instant.toUtc();
    const DateTime midnight = DateTime::utc(utc.year(), utc.month(), utc.day());
    return VeylRetention::policyOf(collections::chatKontingent).period->endFrom(midnight);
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
    CountAttempt attempt{chat::ChatLimits::quotaDocId(userId, now), userId, now, bytes};
    co_await store->rawRunTransaction(std::move(attempt));
}

} // namespace FeedbackQuota

} // namespace veyl
