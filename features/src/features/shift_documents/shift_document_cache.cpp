#include "features/shift_documents/shift_document_cache.h"

#include "features/shift_documents/shift_document_texts.h"

#include "legacy/compat/geraeteablagen.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "roster/day_keys.h"
#include "shift_documents/shift_document_check.h"

#include "errors/errors.h"
#include "errors/failure_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace veyl::shift_documents {

namespace {

const QString kFolder = QStringLiteral("schichtpapiere");

ShiftDocumentCache::Root& rootFunction()
{
    static ShiftDocumentCache::Root root;
    return root;
}

ShiftDocumentCache::Clock& clockFunction()
{
    static ShiftDocumentCache::Clock clock;
    return clock;
}

QString rootFolder()
{
    if (const ShiftDocumentCache::Root& root = rootFunction())
        return root();
    return compat::getVeylTemporaryDirectory() + u'/' + kFolder;
}

qint64 millisecondsOf(const DateTime& time)
{
    const qint64 micros = time.microsecondsSinceEpoch();
    // Flooring, also before 1970.
    return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

QString userFolder(const VeylSession& session)
{
    return rootFolder() + u'/' + ShiftDocumentCache::segment(session.tenant().value()) + u'_'
           + ShiftDocumentCache::segment(session.user().value());
}

// The expiry of an entry named "<expiry>_<rest>", none for any other name.
std::optional<qint64> expiryOf(const QString& name, QString* rest = nullptr)
{
    const qsizetype cut = name.indexOf(u'_');
    if (cut < 1)
        return std::nullopt;
    bool ok = false;
    const qint64 expiry = name.left(cut).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (rest)
        *rest = name.mid(cut + 1);
    return expiry;
}

bool removeEntry(const QString& path)
{
    try {
        compat::Geraeteablagen::removeEntryWithoutFollowingLinks(path);
        return true;
    } catch (...) {
        return false;
    }
}

QFileInfoList entriesOf(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryInfoList(filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

void ShiftDocumentCache::setRoot(Root root) { rootFunction() = std::move(root); }

void ShiftDocumentCache::setClock(Clock clock) { clockFunction() = std::move(clock); }

DateTime ShiftDocumentCache::now()
{
    if (const Clock& clock = clockFunction())
        return clock().toLocal();
    return DateTime::now().toLocal();
}

QString ShiftDocumentCache::segment(const QString& text)
{
    QString cleaned = text;
    for (QChar& c : cleaned) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                          || u == u'_' || u == u'-';
        if (!kept)
            c = u'_';
    }
    return cleaned;
}

DateTime ShiftDocumentCache::keepUntil(const QString& dayKey, const std::optional<DateTime>& shiftEnd)
{
    DateTime base = now();
    if (const std::optional<DateTime> day = roster::day_keys::dayOf(dayKey))
        base = DateTime::local(day->year(), day->month(), day->day() + 1);
    if (shiftEnd && shiftEnd->toLocal().isAfter(base))
        return shiftEnd->toLocal();
    return base;
}

std::optional<QString> ShiftDocumentCache::write(const ShiftDocument& paper, const QByteArray& bytes,
                                                 const VeylSession& session, const DateTime& keepUntil)
{
    try {
        const DateTime current = now();
        const qint64 expiry = millisecondsOf(keepUntil.isAfter(current) ? keepUntil : current);
        const QString folder = userFolder(session) + u'/' + QString::number(expiry) + u'_' + segment(paper.id);
        if (!QDir().mkpath(folder))
            throw StateError(QStringLiteral("Ordner nicht angelegt: ") + folder);
        const QString path = folder + u'/' + ShiftDocumentCheck::cleanFileName(paper.fileName);
        compat::writeFileReplacing(path, bytes);
        return path;
    } catch (...) {
        shiftDocumentsLog(QStringLiteral("Kopie nicht abgelegt (") + veylFailureText(std::current_exception())
                          + u')');
        return std::nullopt;
    }
}

std::optional<QString> ShiftDocumentCache::find(const ShiftDocument& paper, const VeylSession& session)
{
    try {
        const QString folder = userFolder(session);
        if (!QFileInfo(folder).isDir())
            return std::nullopt;
        const qint64 current = millisecondsOf(now());
        const QString name = ShiftDocumentCheck::cleanFileName(paper.fileName);
        for (const QFileInfo& entry : entriesOf(folder, QDir::Dirs | QDir::NoSymLinks)) {
            QString id;
            const std::optional<qint64> expiry = expiryOf(entry.fileName(), &id);
            if (!expiry || id != paper.id)
                continue;
            if (current >= *expiry) {
                removeEntry(entry.filePath());
                continue;
            }
            const QFileInfo file(entry.filePath() + u'/' + name);
            if (file.isFile() && !file.isSymLink())
                return file.filePath();
        }
        return std::nullopt;
    } catch (...) {
        shiftDocumentsLog(QStringLiteral("Kopie nicht lesbar (") + veylFailureText(std::current_exception()) + u')');
        return std::nullopt;
    }
}

int ShiftDocumentCache::sweep()
{
    int removed = 0;
    try {
        const QString root = rootFolder();
        if (!QFileInfo(root).isDir())
            return 0;
        const qint64 current = millisecondsOf(now());
        for (const QFileInfo& user : entriesOf(root, QDir::Dirs | QDir::NoSymLinks)) {
            for (const QFileInfo& entry : entriesOf(user.filePath(), QDir::AllEntries)) {
                const std::optional<qint64> expiry = expiryOf(entry.fileName());
                if (expiry && *expiry > current)
                    continue;
                if (removeEntry(entry.filePath()))
                    ++removed;
            }
        }
    } catch (...) {
        shiftDocumentsLog(QStringLiteral("Aufraeumen unvollstaendig (") + veylFailureText(std::current_exception())
                          + u')');
    }
    return removed;
}

void ShiftDocumentCache::sweepOncePerProcess()
{
    static bool swept = false;
    if (swept)
        return;
    swept = true;
    sweep();
}

} // namespace veyl::shift_documents
