#pragma once

#include "chat/chat_quota.h"
#include "identity/identity.h"

#include <QCoroTask>
#include <QString>

namespace veyl {

class VeylStore;

// The daily attachment quota of a user's own feedback thread, kept in the
// user's counter document of "chat_kontingent" (ChatLimits::quotaDocId).
// The counters are written by the upload that uses them up, through the
// chat quota's one counting path (ChatQuota::countUpload).
namespace FeedbackQuota {

inline constexpr qint64 kAttachmentsPerDay = 10;
inline constexpr qint64 kBytesPerDay = 20971520;

// "Tageslimit für Anhänge erreicht (höchstens 10 Anhänge bzw. 20 MB am
// Tag). Text geht immer."
QString exceededMessage();
// Whether one more attachment of this size fits into the day's usage.
bool admits(const chat::ChatQuotaUsage& usage, qint64 bytes);

// The user's usage of the instant's UTC day (zeros without a document).
[[nodiscard]] QCoro::Task<chat::ChatQuotaUsage> today(VeylStore* store, VeylSession session, DateTime now);
// Adds one attachment of `bytes` to the user's feedback counters of the
// instant's UTC day, in one transaction.
[[nodiscard]] QCoro::Task<void> count(VeylStore* store, QString userId, DateTime now, qint64 bytes);

} // namespace FeedbackQuota

} // namespace veyl
