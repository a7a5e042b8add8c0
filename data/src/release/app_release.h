#pragma once

#include "app_id/veyl_app_id.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl {

class VeylMap;
class VeylStore;

// A published release of an application as "app_releases/<app>" records it.
struct AppRelease {
    QString versionName;
    qint64 versionCode = 0;
    QString storagePath;
    QString sha256;
    QString notes;

    // Absent unless "versionName" is a non-blank text, "versionCode" and
    // "sizeBytes" numbers above 0, "storagePath" below "app_releases/"
    // without "..", and "sha256" 64 lower-case hexadecimal digits.
    static std::optional<AppRelease> tryParse(const VeylMap* map);
    static std::optional<AppRelease> tryParse(const VeylMap& map) { return tryParse(&map); }
    // -1, 0, +1 by the leading dotted numbers ("1.2" equals "1.2.0",
    // "2.0-beta" reads as "2.0"); absent when either has none or a piece
    // does not fit 64 bits.
    static std::optional<int> compareVersionNames(const QString& a, const QString& b);
    bool operator==(const AppRelease&) const = default;
};

// A version of a running or published program: name, then build.
struct AppVersion {
    QString name;
    qint64 build = 0;

    // The names first; equal or incomparable names leave it to the builds.
    int compareTo(const AppVersion& other) const;
    bool isOlderThan(const AppVersion& other) const { return compareTo(other) < 0; }
    // The trimmed name; the trimmed build read as a whole number, else 0.
    static AppVersion fromPackageInfo(const QString& versionName, const QString& buildNumber);
    // name + "+" + build.
    QString textForm() const;
    bool operator==(const AppVersion&) const = default;
};

// The published Windows installer of an application (the record's
// "windows" map).
struct WindowsAppRelease {
    QString versionName;
    qint64 build = 0;
    QString storagePath;
    QString sha256;
    qint64 sizeBytes = 0;
    QString notes;

    // Absent unless the application key, version, build, storage path below
    // "app_releases/<app>/windows/", SHA-256 and size (1 byte to 1 GiB) all
    // hold their forms.
    static std::optional<WindowsAppRelease> tryParse(const VeylMap* map, const QString& appKey);
};

// Reads the release records; never fails (unreadable or missing: absent).
class AppReleaseRepository {
public:
    explicit AppReleaseRepository(VeylStore& store) : m_store(store) {}
    [[nodiscard]] QCoro::Task<std::optional<AppRelease>> latest(QString appKey, VeylSession session) const;
    [[nodiscard]] QCoro::Task<std::optional<WindowsAppRelease>> latestWindows(QString appKey, VeylSession session) const;

private:
    VeylStore& m_store;
};

} // namespace veyl
