#include "chat_quota_repository.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "retention/veyl_retention.h"
#include "store/veyl_store.h"

namespace veyl {

namespace {

QString counterPrefix(ChatQuota::Counter counter)
{
    return counter == ChatQuota::Counter::chat ? QStringLiteral("chat") : QStringLiteral("feedback");
}

qint64 storedCount(const std::optional<VeylDocument>& day, const QString& key)
{
    const VeylMap fields = day ? day->data() : VeylMap();
    const chat::ChatQuotaUsage usage = chat::ChatQuotaUsage::fromFields(&fields);
    if (key == u"chatAnzahl")
        return usage.chatAnzahl;
    if (key == u"chatBytes")
        return usage.chatBytes;
    if (key == u"feedbackAnzahl")
        return usage.feedbackAnzahl;
    return usage.feedbackBytes;
}

// One attempt of the count: reads the day, writes the sums.
struct CountAttempt {
    QString path;
    QString id;
    QString userId;
    QString dayKey;
    DateTime deleteAfter;
    QString prefix;
    qint64 bytes = 0;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(CountAttempt self, VeylRawTransaction& transaction)
    {
        const std::optional<VeylDocument> day = co_await transaction.get(self.path, self.id);
        const QString count = self.prefix + QStringLiteral("Anzahl");
        const QString size = self.prefix + QStringLiteral("Bytes");
        VeylMap sums;
        sums.insert(QStringLiteral("uid"), self.userId);
        sums.insert(QStringLiteral("tag"), self.dayKey);
        sums.insert(count, storedCount(day, count) + 1);
        sums.insert(size, storedCount(day, size) + self.bytes);
        sums.insert(QStringLiteral("deleteAfter"), self.deleteAfter);
        transaction.set(self.path, self.id, sums);
    }
};

QCoro::Task<chat::ChatQuotaUsage> readToday(VeylStore* store, QString id, VeylSession session)
{
    const std::optional<VeylDocument> day = co_await store->read(collections::chatKontingent, id, session);
    if (!day)
        co_return chat::ChatQuotaUsage{};
    const VeylMap fields = day->data();
    co_return chat::ChatQuotaUsage::fromFields(&fields);
}

} // namespace

namespace ChatQuota {

void checkChatUpload(const chat::ChatQuotaUsage& today, qint64 bytes)
{
    if (today.chatAnzahl + 1 > kChatAttachments || today.chatBytes + bytes > kChatBytes)
        throw ChatLimitExceeded(QStringLiteral("Tageslimit für Chat-Anhänge erreicht: höchstens %1 Anhänge und %2 "
                                               "am Tag. Text geht weiterhin.")
                                    .arg(kChatAttachments)
                                    .arg(chat::ChatLimits::megabytes(kChatBytes)));
}

QCoro::Task<void> countUpload(VeylStore& store, QString userId, DateTime now, Counter counter, qint64 bytes)
{
    // The counters lie outside every tenant: the plain collection path.
    CountAttempt attempt{collections::chatKontingent.name(),
                         chat::ChatLimits::quotaDocId(userId, now),
                         userId,
                         chat::ChatLimits::dayKey(now),
                         deleteAfterFor(now),
                         counterPrefix(counter),
                         bytes};
    co_await store.rawRunTransaction(std::move(attempt));
}

DateTime deleteAfterFor(const DateTime& instant)
{
    const DateTime utc = instant.toUtc();
    const DateTime midnight = DateTime::utc(utc.year(), utc.month(), utc.day());
    return VeylRetention::policyOf(collections::chatKontingent).period->endFrom(midnight);
}

} // namespace ChatQuota

ChatQuotaRepository::ChatQuotaRepository(VeylStore& store, const VeylSessionSource& sessions,
                                         std::function<DateTime()> clock)
    : m_store(&store), m_sessions(&sessions), m_clock(std::move(clock))
{
}

QCoro::Task<chat::ChatQuotaUsage> ChatQuotaRepository::today() const
{
    const VeylSession session = m_sessions->requireSession();
    return readToday(m_store, chat::ChatLimits::quotaDocId(session.user().value(), m_clock()), session);
}

QCoro::Task<void> ChatQuotaRepository::countUpload(Counter counter, qint64 bytes) const
{
    const VeylSession session = m_sessions->requireSession();
    return ChatQuota::countUpload(*m_store, session.user().value(), m_clock(), counter, bytes);
}

} // namespace veyl
