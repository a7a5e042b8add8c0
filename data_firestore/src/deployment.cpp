#include "deployment.h"

#include "errors/errors.h"
#include "json/veyl_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace veyl {

QString VeylDeployment::settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/veyl-deployment.json");
}

VeylDeployment VeylDeployment::forFolder(const QString& dataFolder)
{
    VeylDeployment d;
    d.dataFolder = dataFolder;
    return d;
}

VeylDeployment VeylDeployment::load()
{
    VeylDeployment d;
    d.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile file(settingsFile());
    if (!file.exists())
        return d;
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Die Einstellung %1 lässt sich nicht lesen.").arg(file.fileName()));
    VeylMap json;
    try {
        json = VeylJson::parseObject(file.readAll());
    } catch (const VeylJsonError&) {
        throw StateError(QStringLiteral("Die Einstellung %1 ist kein gültiges JSON-Objekt.").arg(file.fileName()));
    }
    if (const VeylValue* store = json.find(u"store")) {
        if (!store->isText() || store->toText() != u"embedded")
            throw StateError(QStringLiteral("Unbekannter Speicher in %1: nur \"embedded\" ist möglich.").arg(file.fileName()));
    }
    if (const VeylValue* folder = json.find(u"dataFolder")) {
        if (!folder->isText() || folder->toText().isEmpty())
            throw StateError(QStringLiteral("\"dataFolder\" in %1 muss ein Ordner sein.").arg(file.fileName()));
        d.dataFolder = QDir::cleanPath(folder->toText());
    }
    for (const auto& [key, target] : {std::pair{u"weatherForecastHost", &d.weatherForecastHost},
                                      std::pair{u"weatherArchiveHost", &d.weatherArchiveHost},
                                      std::pair{u"mapSearchHost", &d.mapSearchHost}}) {
        if (const VeylValue* host = json.find(key)) {
            const QString name = host->isText() ? host->toText().trimmed() : QString();
            if (name.isEmpty() || name.contains(u'/') || name.contains(u':') || name.contains(u' '))
                throw StateError(QStringLiteral("\"%1\" in %2 muss ein Rechnername sein.")
                                     .arg(QString::fromUtf16(key), file.fileName()));
            *target = name;
        }
    }
    return d;
}

QString VeylDeployment::databaseFile() const
{
    return dataFolder + QStringLiteral("/veyl.sqlite");
}

QString VeylDeployment::devicePreferencesFile() const
{
    return dataFolder + QStringLiteral("/geraet.sqlite");
}

void VeylDeployment::ensureFolder() const
{
    const QByteArray native = QFile::encodeName(dataFolder);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        // Parents like any folder; the data folder itself is private from the
        // first moment (made 0700, not made wider and narrowed later).
        const QString parent = QFileInfo(dataFolder).absolutePath();
        if (!QDir().mkpath(parent))
            throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht anlegen.").arg(dataFolder));
        if (::mkdir(native.constData(), S_IRWXU) == 0)
            ::chmod(native.constData(), S_IRWXU); // exactly 0700, whatever the umask took away
        else if (errno != EEXIST)
            throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht anlegen.").arg(dataFolder));
        if (::stat(native.constData(), &st) != 0)
            throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht anlegen.").arg(dataFolder));
    }
    if (!S_ISDIR(st.st_mode))
        throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht anlegen.").arg(dataFolder));
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    // Accounts, password hashes and the sign-in token live here: only the
    // owner may look in. A folder of another user is not changed behind its
    // owner's back.
    if (st.st_uid != ::geteuid())
        throw StateError(QStringLiteral("Der Datenordner %1 gehört einem anderen Benutzer und ist nicht nur für "
                                        "seinen Besitzer zugänglich. Bitte einen eigenen Datenordner wählen.")
                             .arg(dataFolder));
    if (::chmod(native.constData(), S_IRWXU) != 0)
        throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht auf seinen Besitzer beschränken.").arg(dataFolder));
}

} // namespace veyl
