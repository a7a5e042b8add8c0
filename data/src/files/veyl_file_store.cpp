#include "veyl_file_store.h"

#include "collection/veyl_collection.h"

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
    checkRole(*rules.remove, ref, session);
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
