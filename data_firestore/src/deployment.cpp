#include "deployment.h"

#include "errors/errors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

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
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object())
        throw StateError(QStringLiteral("Die Einstellung %1 ist kein gültiges JSON-Objekt.").arg(file.fileName()));
    if (json.contains("store")) {
        if (!json["store"].is_string() || json["store"].get<std::string>() != "embedded")
            throw StateError(QStringLiteral("Unbekannter Speicher in %1: nur \"embedded\" ist möglich.").arg(file.fileName()));
    }
    if (json.contains("dataFolder")) {
        if (!json["dataFolder"].is_string() || json["dataFolder"].get<std::string>().empty())
            throw StateError(QStringLiteral("\"dataFolder\" in %1 muss ein Ordner sein.").arg(file.fileName()));
        d.dataFolder = QDir::cleanPath(QString::fromStdString(json["dataFolder"].get<std::string>()));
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
    QDir dir(dataFolder);
    if (dir.exists())
        return;
    if (!dir.mkpath(QStringLiteral(".")))
        throw StateError(QStringLiteral("Der Datenordner %1 lässt sich nicht anlegen.").arg(dataFolder));
    QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace veyl
