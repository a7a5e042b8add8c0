#include "veyl_file_store.h"

#include "collection/veyl_collection.h"

#include <QDate>

namespace veyl {

namespace {

void checkRole(const VeylWriteAccess& rule, const VeylFileRef& ref, const VeylSession& session)
{
    if (!rule.allows(session))
        throw VeylFileRejected(ref, VeylFileRejection::missingRole);
}

// Writes go to the writer's own folder; the office may write into someone
// else's, but never without a folder.
void checkOwnFolderForWrite(const VeylFileRef& ref, const VeylSession& session)
{
    if (!VeylFileAreas::rules(ref.area()).ownFolderWrites)
        return;
    if (ref.folder() == session.user().value())
        return;
    if (ref.folder() && session.hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner}))
        return;
    throw VeylFileRejected(ref, VeylFileRejection::notOwnFolder);
}

// The folder of the session user's report of one day: "<user id>_yyyyMMdd"
// with a real date. The user id is the session's, so another user's folder,
// one whose name merely begins with the id and any other form never match.
bool isOwnDayFolder(const std::optional<QString>& folder, const VeylSession& session)
{
    const QString& user = session.user().value();
    if (!folder || user.isEmpty() || folder->size() != user.size() + 9 || !folder->startsWith(user))
        return false;
    if (folder->at(user.size()) != u'_')
        return false;
    const QString day = folder->right(8);
    for (const QChar c : day)
        if (c < u'0' || c > u'9')
            return false;
    return QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid();
}

// The delete roles of the area, or the author of a day's report in its own folder.
void checkRemoveRight(const VeylFileAreaRules& rules, const VeylFileRef& ref, const VeylSession& session)
{
    if (rules.remove->allows(session))
        return;
    if (rules.authorDayFolderRemoves && isOwnDayFolder(ref.folder(), session))
        return;
    throw VeylFileRejected(ref, VeylFileRejection::missingRole);
}

void checkOwnFolderForRead(const VeylFileRef& ref, const VeylSession& session)
{
    if (!VeylFileAreas::rules(ref.area()).ownFolderReads)
        return;
    if (ref.folder() == session.user().value())
        return;
    if (session.hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting}))
        return;
    throw VeylFileRejected(ref, VeylFileRejection::notOwnFolder);
}

} // namespace

QString VeylFileStore::pathFor(const VeylFileRef& ref, const VeylSession& session) const
{
    QStringList parts;
    if (!VeylFileAreas::rules(ref.area()).outsideTenants) {
        const QString& tenant = session.tenant().value();
        if (!isSafePathSegment(tenant))
            throw StateError(QStringLiteral("Diese Mandantenkennung taugt nicht als Pfadstueck."));
        parts << QStringLiteral("tenants") << tenant;
    }
    parts.append(VeylFileAreas::folder(ref.area()));
    if (ref.folder())
        parts.append(*ref.folder());
    parts.append(ref.name());
    return parts.join(u'/');
}

QCoro::Task<void> VeylFileStore::checkMember(VeylFileRef ref, VeylSession session, const VeylFolderGuard* guard)
{
    if (!VeylFileAreas::rules(ref.area()).memberGuard)
        co_return;
    if (!ref.folder() || !guard)
        throw VeylFileRejected(ref, VeylFileRejection::notMember);
    const bool admitted = co_await guard->admits(ref.area(), *ref.folder(), session);
    if (!admitted)
        throw VeylFileRejected(ref, VeylFileRejection::notMember);
}

QCoro::Task<VeylStoredFile> VeylFileStore::upload(VeylFileRef ref, QByteArray bytes, QString contentType,
                                                  VeylSession session, const VeylFolderGuard* guard)
{
    const VeylFileAreaRules& rules = VeylFileAreas::rules(ref.area());
    checkRole(*rules.upload, ref, session);
    checkOwnFolderForWrite(ref, session);
    co_await checkMember(ref, session, guard);
    if (bytes.isEmpty())
        throw VeylFileRejected(ref, VeylFileRejection::empty);
    if (bytes.size() >= rules.byteLimit)
        throw VeylFileRejected(ref, VeylFileRejection::tooLarge);
    if (rules.imagesOnly && !contentType.startsWith(u"image/"))
        throw VeylFileRejected(ref, VeylFileRejection::notAnImage);
    const QString path = pathFor(ref, session);
    if (rules.archive) {
        co_await rawPutOnce(path, std::move(bytes), std::move(contentType));
        co_return VeylStoredFile{ref, path, std::nullopt};
    }
    const QString url = co_await rawPut(path, std::move(bytes), std::move(contentType));
    co_return VeylStoredFile{ref, path, url};
}

QCoro::Task<std::optional<QByteArray>> VeylFileStore::read(VeylFileRef ref, VeylSession session,
                                                           const VeylFolderGuard* guard)
{
    checkRole(*VeylFileAreas::rules(ref.area()).read, ref, session);
    checkOwnFolderForRead(ref, session);
    co_await checkMember(ref, session, guard);
    co_return co_await rawGet(pathFor(ref, session));
}

QCoro::Task<bool> VeylFileStore::remove(VeylFileRef ref, VeylSession session, const VeylFolderGuard* guard)
{
    const VeylFileAreaRules& rules = VeylFileAreas::rules(ref.area());
    if (rules.archive)
        throw StateError(QStringLiteral("Abrechnungsoriginale bleiben im Archiv."));
    checkRemoveRight(rules, ref, session);
    checkOwnFolderForWrite(ref, session);
    co_await checkMember(ref, session, guard);
    co_return co_await rawDelete(pathFor(ref, session));
}

std::optional<QString> VeylFileStore::legacyPath(const QString& location, const VeylSession& session)
{
    QString text = location.left(location.indexOf(u'?') < 0 ? location.size() : location.indexOf(u'?'));
    const qsizetype objectMarker = text.indexOf(QStringLiteral("/o/"));
    if (objectMarker >= 0)
        text = text.mid(objectMarker + 3);
    const auto decoded = decodeUrlComponent(text);
    if (!decoded)
        return std::nullopt;
    const qsizetype start = decoded->indexOf(QStringLiteral("users/"));
    if (start < 0)
        return std::nullopt;
    const QStringList segments = decoded->mid(start).split(u'/');
    if (segments.size() < 4)
        return std::nullopt;
    if (segments[1] != session.user().value())
        return std::nullopt;
    if (segments[2] != u"daily_attachments" && segments[2] != u"expense_receipts")
        return std::nullopt;
    for (const QString& s : segments)
        if (!isSafePathSegment(s))
            return std::nullopt;
    return segments.join(u'/');
}

QCoro::Task<std::optional<QByteArray>> VeylFileStore::readOwnLegacy(QString location, VeylSession session)
{
    const auto path = legacyPath(location, session);
    if (!path)
        co_return std::nullopt;
    co_return co_await rawGet(*path);
}

} // namespace veyl
