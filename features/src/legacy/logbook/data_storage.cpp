#include "legacy/logbook/data_storage.h"

#include "legacy/compat/geraeteablagen.h"
#include "logbook/logbook_outbox.h"
#include "prefs_logbook_outbox_storage.h"

#include "prefs/preferences.h"

#include <QSet>

namespace veyl::logbook {

QStringList DataStorage::geraetLeeren(prefs::Preferences& preferences, const std::optional<VeylSession>& session)
{
    if (!session)
        return {};
    const QString user = session->user().value();
    const QString prefix = QString::fromLatin1(compat::kFahrtenbuchPrefix);
    // "fahrtenbuch." tenant "." user "." …: the owner part is the user id.
    QStringList owners;
    QSet<QString> tenants;
    for (const QString& key : preferences.keys()) {
        if (!key.startsWith(prefix))
            continue;
        const QStringList parts = key.mid(prefix.size()).split(QLatin1Char('.'));
        if (parts.size() < 3 || parts[1] != user || parts[0].isEmpty() || tenants.contains(parts[0]))
            continue;
        tenants.insert(parts[0]);
        owners.append(prefix + parts[0] + QLatin1Char('.') + user + QLatin1Char('.'));
    }
    auto storage = std::make_shared<PrefsLogbookOutboxStorage>(preferences);
    for (const QString& tenant : tenants) {
        for (const QString& kind : compat::fahrtenbuchArten())
            LogbookOutbox(storage, nullptr, LogbookOutbox::keyOf(tenant, user, kind)).clearDevice();
    }
    for (const QString& key : preferences.keys()) {
        for (const QString& owner : owners)
            if (key.startsWith(owner) && key.endsWith(QLatin1String(compat::kFahrtenbuchFreigabe)))
                preferences.remove(key);
    }
    return owners;
}

} // namespace veyl::logbook
