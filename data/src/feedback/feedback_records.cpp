#include "feedback_records.h"

#include "document/veyl_document.h"

#include "value/veyl_value.h"

namespace veyl {

namespace {

QString textOr(const VeylValue& value, const QString& fallback)
{
    return value.isText() ? value.toText() : fallback;
}

bool isKept(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_'
           || u == u'-';
}

} // namespace

VeylMap FeedbackAttachment::toMap() const
{
    return VeylMap{{QStringLiteral("storedName"), storedName},
                   {QStringLiteral("fileName"), fileName},
                   {QStringLiteral("type"), type},
                   {QStringLiteral("size"), size}};
}

QString FeedbackThread::label() const
{
    const QString name = displayName.trimmed();
    return name.isEmpty() ? id : name;
}

FeedbackThread FeedbackThread::from(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    FeedbackThread thread;
    thread.id = document.id();
    thread.tenantId = textOr(data.value(u"tenantId"), {});
    thread.displayName = textOr(data.value(u"displayName"), {});
    thread.lastMessage = textOr(data.value(u"lastMessage"), {});
    thread.lastMessageTime = document.timestamp(QStringLiteral("lastMessageTime"));
    if (data.value(u"lastSenderId").isText())
        thread.lastSenderId = data.value(u"lastSenderId").toText();
    thread.unreadOwner = document.boolean(QStringLiteral("unreadOwner")).value_or(false);
    thread.unreadUser = document.boolean(QStringLiteral("unreadUser")).value_or(false);
    return thread;
}

FeedbackMessage FeedbackMessage::from(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    FeedbackMessage message;
    message.senderId = textOr(data.value(u"senderId"), {});
    message.text = textOr(data.value(u"text"), {});
    message.timestamp = document.timestamp(QStringLiteral("timestamp"));
    message.isSystem = message.senderId == u"system";
    const VeylValue& entries = data.value(u"attachments");
    if (!entries.isList())
        return message;
    for (const VeylValue& entry : entries.toList()) {
        if (!entry.isMap())
            continue;
        const VeylMap& map = entry.toMap();
        const VeylValue& stored = map.value(u"storedName");
        if (!stored.isText())
            continue;
        FeedbackAttachment attachment;
        attachment.storedName = stored.toText();
        attachment.fileName = textOr(map.value(u"fileName"), attachment.storedName);
        attachment.type = textOr(map.value(u"type"), QStringLiteral("file"));
        const VeylValue& size = map.value(u"size");
        attachment.size = size.isInt() ? size.toInt() : size.isDouble() ? qint64(size.toDouble()) : 0;
        message.attachments.append(attachment);
    }
    return message;
}

namespace FeedbackNames {

QString sanitised(const QString& fileName)
{
    QString out;
    out.reserve(fileName.size());
    for (const QChar c : fileName) {
        const QChar kept = isKept(c) ? c : QChar(u'_');
        if (kept == u'_' && out.endsWith(u'_'))
            continue;
        out.append(kept);
    }
    return out;
}

QString storedName(const QString& userId, qint64 millisecondsSinceEpoch, const QString& fileName)
{
    return userId + u'_' + QString::number(millisecondsSinceEpoch) + u'_' + sanitised(fileName);
}

} // namespace FeedbackNames

} // namespace veyl
