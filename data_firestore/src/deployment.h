#pragma once

#include <QString>

namespace veyl {

// Where this installation keeps its data. Read from a small JSON file
// ("veyl-deployment.json" in the user's configuration folder) with the keys
// "store" (only "embedded" exists so far), "dataFolder" and the hosts of
// the public weather service's endpoints "weatherForecastHost" and
// "weatherArchiveHost" (host names only; without them the shift reports'
// weather fetch reports the service as unreachable) and of the public map
// search that opens places when no application takes geo links
// ("mapSearchHost"); without the file, the
// embedded store in the user's application-data folder is used.
// Nothing is read from environment variables.
struct VeylDeployment {
    QString store = QStringLiteral("embedded");
    QString dataFolder;
    QString weatherForecastHost;
    QString weatherArchiveHost;
    QString mapSearchHost;

    // StateError with a German message when the file exists but is unusable.
    static VeylDeployment load();
    static VeylDeployment forFolder(const QString& dataFolder);
    static QString settingsFile();

    QString databaseFile() const;
    QString devicePreferencesFile() const;
    // Creates the data folder (mode 0700) when missing. An existing one that
    // others may enter is restricted to 0700 when it belongs to the user, and
    // refused when it belongs to someone else. StateError when it cannot be
    // made private.
    void ensureFolder() const;
};

} // namespace veyl
