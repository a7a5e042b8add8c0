#include "desktop_inbox.h"

#include "collection/veyl_collections.h"
#include "docdb/database.h"
#include "identity/identity.h"

#include "errors/errors.h"
#include "value/veyl_value.h"

namespace veyl {

QString sendDesktopMessage(docdb::Database& db, const UserId& user, const DesktopMessage& message)
{
    const QString& id = user.value();
    if (id == u"." || id == u".." || id.contains(u'/') || id.contains(u'\\'))
        throw ArgumentError(QStringLiteral("Kein Dokumentpfadstück"), QStringLiteral("user"), id);
    const QString inbox = QStringLiteral("users/") + id + u'/' + collections::desktopMitteilungen.name();
    return db.add(inbox, VeylMap{{"title", message.title},
                                 {"body", message.body},
                                 {"route", message.route.trimmed()},
                                 {"ziel", message.ziel.trimmed()},
                                 {"createdAt", VeylServerTime{}}});
}

} // namespace veyl
