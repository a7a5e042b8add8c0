#pragma once

#include <QString>

namespace veyl {

class UserId;
namespace docdb {
class Database;
}

// One message for a user's desktop inbox: title and text of the
// notification, and where a click leads (route and item, may be empty).
struct DesktopMessage {
    QString title;
    QString body;
    QString route;
    QString ziel;
};

// The server's side of desktop push (the function "pushAn"), for the senders
// in this process (chat, roster): writes the message into
// "users/<user>/desktop_mitteilungen" under a new id with the server's time
// as "createdAt", and gives the id. The desktop program of that user shows
// it and deletes it. ArgumentError "Kein Dokumentpfadstück" named "user" for
// a user id that is not one path segment.
QString sendDesktopMessage(docdb::Database& db, const UserId& user, const DesktopMessage& message);

} // namespace veyl
