#include "geraeteablagen.h"

#include "compat_log.h"
#include "veyl_temp_folder.h"

#include "privacy/sign_out_cleanup.h"
#include "prefs/preferences.h"

#include "errors/errors.h"
#include "errors/failure_text.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veyl::compat {

namespace {

bool startsWithAny(const QString& key, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        if (key.startsWith(prefix))
            return true;
    }
    return false;
}

[[noreturn]] void failRemoval(const QString& path)
{
    throw StateError(QStringLiteral("%1 nicht loeschbar (%2)").arg(path, QString::fromLocal8Bit(strerror(errno))));
}

} // namespace

Geraeteablagen::Geraeteablagen(prefs::Preferences& preferences, Hooks hooks)
    : m_prefs(preferences), m_hooks(std::move(hooks))
{
    if (!m_hooks.zwischenspeicher)
        m_hooks.zwischenspeicher = &platformTemporaryFolder;
    if (!m_hooks.dokumente)
        m_hooks.dokumente = &platformDocumentsFolder;
    if (!m_hooks.removeEntry)
        m_hooks.removeEntry = &removeEntryWithoutFollowingLinks;
}

std::optional<QString> Geraeteablagen::platformTemporaryFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

std::optional<QString> Geraeteablagen::platformDocumentsFolder()
{
    // The program's own documents folder, not the user's documents.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

QStringList Geraeteablagen::pendingLogbookPrefixes(const prefs::Preferences& preferences)
{
    QStringList prefixes;
    for (const QString& key : preferences.keys()) {
        if (!key.startsWith(QLatin1String(kFahrtenbuchPrefix))
            || !(key.endsWith(QLatin1String(kFahrtenbuchOffen)) || key.endsWith(QLatin1String(kFahrtenbuchGeloescht))))
            continue;
        const std::optional<QStringList> ids = preferences.getTextList(key);
        if (!ids || ids->isEmpty())
            continue;
        const QStringList parts = key.split(QLatin1Char('.'));
        const QString prefix = parts.size() >= 3 ? parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.') : key;
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    return prefixes;
}

void Geraeteablagen::removeEntryWithoutFollowingLinks(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return; // gone already
    if (!S_ISDIR(st.st_mode)) {
        // Files and links alike: a link is removed, never what it points to.
        if (::unlink(native.constData()) != 0)
            failRemoval(path);
        return;
    }
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        failRemoval(path);
    QStringList children;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        children.append(path + QLatin1Char('/') + QFile::decodeName(name));
    }
    ::closedir(dir);
    for (const QString& child : std::as_const(children))
        removeEntryWithoutFollowingLinks(child);
    if (::rmdir(native.constData()) != 0)
        failRemoval(path);
}

QCoro::Task<void> Geraeteablagen::beimAbmelden(std::optional<VeylSession> session)
{
    // 1. What can still be uploaded goes first.
    if (m_hooks.vorDemAbmelden)
        co_await m_hooks.vorDemAbmelden(session);

    // 3./4. Every user's logbook with pending work on this device shrinks to it.
    const QStringList logbooks = pendingLogbookPrefixes(m_prefs);
    if (m_hooks.keepOnlyPending) {
        for (const QString& prefix : logbooks) {
            for (const QString& kind : fahrtenbuchArten()) {
                try {
                    co_await m_hooks.keepOnlyPending(prefix + kind);
                } catch (const std::exception& e) {
                    compatLog(QStringLiteral("Abmelden: Fahrtenbuch %1%2 nicht verkleinert (%3)")
                                  .arg(prefix, kind, veylFailureText(e)));
                }
            }
        }
    }

    // 5. Every other key goes, the local search histories with them.
    const QStringList keys = m_prefs.keys();
    for (const QString& key : keys) {
        if (startsWithAny(key, geraeteweiteSchluessel()))
            continue;
        if (startsWithAny(key, logbooks)) {
            if (key.endsWith(QLatin1String(kFahrtenbuchFreigabe)))
                m_prefs.remove(key);
            continue;
        }
        // Acknowledgements not yet delivered stay for their user, whoever signs out.
        if (key.startsWith(QLatin1String(kKenntnisnahmeAusgangPrefix))) {
            const std::optional<QStringList> queued = m_prefs.getTextList(key);
            if (queued && !queued->isEmpty())
                continue;
        }
        m_prefs.remove(key);
    }

    // 6. The local list of train operating companies of older versions.
    if (const std::optional<QString> documents = m_hooks.dokumente()) {
        const QString path = QDir(*documents).filePath(QStringLiteral("avv_evu_user.json"));
        QFile file(path);
        if (file.exists() && !file.remove())
            compatLog(QStringLiteral("Abmelden: %1 bleibt (%2)").arg(path, file.errorString()));
    }

    // 7. The program's temporary folder is emptied; the folder itself stays.
    const std::optional<QString> temp = m_hooks.zwischenspeicher();
    if (!temp)
        co_return;
    const QString folder = veylTemporaryDirectoryIn(*temp);
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        co_return; // missing, a file, or a link: nothing behind it is touched
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QString path = folder + QLatin1Char('/') + name;
        try {
            m_hooks.removeEntry(path);
        } catch (const std::exception& e) {
            compatLog(QStringLiteral("Abmelden: %1 bleibt (%2)").arg(path, veylFailureText(e)));
        }
    }
}

void Geraeteablagen::registerForSignOut()
{
    VeylSignOutCleanup::registerCleanup(QString::fromLatin1(kName), [this](std::optional<VeylSession> session) {
        return beimAbmelden(std::move(session));
    });
}

} // namespace veyl::compat
