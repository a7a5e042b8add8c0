#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {

class VeylDocument;
class VeylMap;

// One stored file of a feedback message. kind: "image", "audio" or another
// kind such as "file".
struct FeedbackAttachment {
    QString storedName;
    QString fileName;
    QString type;
    qint64 size = 0;

    // "storedName", "fileName", "type", "size" in this order.
    VeylMap toMap() const;
    bool operator==(const FeedbackAttachment&) const = default;
};

// A user's feedback thread ("feedback_chats/<uid>").
struct FeedbackThread {
    QString id;
    QString tenantId;
    QString displayName;
    QString lastMessage;
    std::optional<DateTime> lastMessageTime;
    std::optional<QString> lastSenderId;
    bool unreadOwner = false;
    bool unreadUser = false;

    // The trimmed display name, else the id.
    QString label() const;

    static FeedbackThread from(const VeylDocument& document);
};

// One message of a thread ("feedback_chats/<uid>/messages").
struct FeedbackMessage {
    QString senderId;
    QString text;
    QList<FeedbackAttachment> attachments;
    std::optional<DateTime> timestamp;
    // Written by the server's automatic reply.
    bool isSystem = false;

    // Attachment entries that are no map or whose "storedName" is no text
    // are skipped; "fileName" falls back to the stored name, "type" to
    // "file", "size" (whole or not) to 0.
    static FeedbackMessage from(const VeylDocument& document);
};

namespace FeedbackNames {

// The file name as stored: every character other than A-Z, a-z, 0-9, ".",
// "_" and "-" becomes "_", then runs of "_" collapse to one.
QString sanitised(const QString& fileName);
// The uploader's user id, "_", the milliseconds since the epoch, "_" and the
// sanitised file name.
QString storedName(const QString& userId, qint64 millisecondsSinceEpoch, const QString& fileName);

} // namespace FeedbackNames

} // namespace veyl
