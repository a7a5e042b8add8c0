#pragma once

#include "time/date_time.h"

#include <functional>

namespace veyl::docdb {
class Database;
}
namespace veyl::functions {
class FunctionHost;
}

namespace veyl {

class VeylFileStore;

// The moderation of chat messages, done with the server's rights:
// - "chatMelden" {"chatId", "messageId", "grund"} → {"id"}: a participant
//   of the chat (in his own tenant) reports one of its messages. The report
//   ("chat_meldungen") keeps a copy: "tenantId", "chatId", "messageId",
//   "reporterId", "reporterName", "senderId", "senderName", "text",
//   "anhaenge" (the attachments' names), "grund" (trimmed, at most 500
//   characters), "status" "offen" and "createdAt". Anyone else gets
//   "permission-denied", a missing message "not-found".
// - "chatMeldungBearbeiten" {"meldungId", "aktion": "entfernen"/"ablehnen"}
//   → {"status"}: the operator (owner) decides an open report. "entfernen"
//   deletes the message for every participant, in one transaction with the
//   report's new status "entfernt", and then its attachment files; a chat
//   preview that still shows the removed text reads "Nachricht entfernt".
//   "ablehnen" sets "abgelehnt". Both note "bearbeitetAm" and
//   "bearbeitetVon". A decided report gives "failed-precondition".
// The database and the file store must outlive the host.
void registerChatFunctions(functions::FunctionHost& host, docdb::Database& db, VeylFileStore& files,
                           std::function<DateTime()> clock = &DateTime::now);

} // namespace veyl
