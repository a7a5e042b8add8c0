#pragma once

#include "time/date_time.h"

#include <QString>

namespace veyl {
class VeylMap;
}

namespace veyl::chat {

// The use of a user's daily chat and feedback quota so far. The day's usage
// is stored per user and UTC day in "chat_kontingent".
struct ChatQuotaUsage {
    qint64 chatAnzahl = 0;
    qint64 chatBytes = 0;
    qint64 feedbackAnzahl = 0;
    qint64 feedbackBytes = 0;

    // A missing day reads as all zeros, a missing or non-numeric counter as 0.
    static ChatQuotaUsage fromFields(const VeylMap* day);

    bool operator==(const ChatQuotaUsage&) const = default;
    QString toString() const;
};

namespace ChatLimits {

// "5 MB", "1.5 MB": mebibytes with one decimal place unless whole.
QString megabytes(qint64 bytes);
// yyyyMMdd of the instant's UTC date.
QString dayKey(const DateTime& instant);
// The id of the user's usage document for the instant's UTC day.
QString quotaDocId(const QString& userId, const DateTime& instant);

} // namespace ChatLimits

} // namespace veyl::chat
