#include "chat_quota.h"

#include "value/veyl_value.h"

namespace veyl::chat {

namespace {

qint64 counter(const VeylMap& day, QStringView key)
{
    const VeylValue& value = day.value(key);
    if (value.isInt())
        return value.toInt();
    if (value.isDouble())
        return qint64(value.toDouble());
    return 0;
}

} // namespace

ChatQuotaUsage ChatQuotaUsage::fromFields(const VeylMap* day)
{
    if (!day)
        return {};
    return ChatQuotaUsage{counter(*day, u"chatAnzahl"), counter(*day, u"chatBytes"),
                          counter(*day, u"feedbackAnzahl"), counter(*day, u"feedbackBytes")};
}

QString ChatQuotaUsage::toString() const
{
    return QStringLiteral("ChatQuotaUsage(chat %1/%2 B, feedback %3/%4 B)")
        .arg(chatAnzahl)
        .arg(chatBytes)
        .arg(feedbackAnzahl)
        .arg(feedbackBytes);
}

namespace ChatLimits {

QString megabytes(qint64 bytes)
{
    constexpr qint64 kMebibyte = 1024 * 1024;
    if (bytes % kMebibyte == 0)
        return QString::number(bytes / kMebibyte) + QStringLiteral(" MB");
    return QString::number(double(bytes) / double(kMebibyte), 'f', 1) + QStringLiteral(" MB");
}

QString dayKey(const DateTime& instant)
{
    return instant.toUtc().dayKey();
}

QString quotaDocId(const QString& userId, const DateTime& instant)
{
    return userId + u'_' + dayKey(instant);
}

} // namespace ChatLimits

} // namespace veyl::chat
