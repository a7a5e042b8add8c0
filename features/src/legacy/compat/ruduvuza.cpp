#include "ruduvuza.h"

#include "legacy_di.h"

#include "files/veyl_file_store.h"
#include "paths/path_segment.h"
#include "store/veyl_store.h"

#include <QRegularExpression>

namespace veyl::compat {

namespace {

QCoro::Task<VeylStoredFile> upload(VeylFileStore* files, std::optional<VeylSession> session, VeylFileArea area,
                                   std::optional<QString> folder, QByteArray bytes, QString name)
{
    if (!files || !session)
        throw StateError(QStringLiteral("Upload nicht möglich: Nutzer nicht angemeldet."));
    const QString safe = Ruduvuza::sichererName(name);
    VeylFileRef ref(area, folder ? *folder : session->user().value(), safe);
    co_return co_await files->upload(ref, bytes, Ruduvuza::inhaltsTyp(safe), *session);
}

QCoro::Task<std::optional<QByteArray>> readFile(VeylFileStore* files, std::optional<VeylSession> session,
                                                VeylFileArea area, QString folder, QString name)
{
    if (!files || !session)
        co_return std::nullopt;
    co_return co_await files->read(VeylFileRef(area, folder, Ruduvuza::sichererName(name)), *session);
}

} // namespace

const VeylSessionSource* Ruduvuza::sessions() const
{
    return m_sessions ? m_sessions : LegacyDi::find<VeylSessionSource>();
}

std::optional<VeylSession> Ruduvuza::sitzung() const
{
    const VeylSessionSource* source = sessions();
    return source ? source->sessionOrNull() : std::nullopt;
}

VeylStore* Ruduvuza::speicher() const
{
    return LegacyDi::find<VeylStore>();
}

VeylFileStore* Ruduvuza::files() const
{
    return LegacyDi::find<VeylFileStore>();
}

VeylAiGateway* Ruduvuza::ai() const
{
    return LegacyDi::find<VeylAiGateway>();
}

bool Ruduvuza::kiVerfuegbar() const
{
    const VeylAiGateway* gateway = ai();
    if (!gateway)
        return false;
    const VeylAiAvailability* availability = LegacyDi::find<VeylAiAvailability>();
    return !(availability && availability->isUnavailable && availability->isUnavailable(*gateway));
}

VeylSession Ruduvuza::akteVon(const QString& employeeId) const
{
    const std::optional<VeylSession> session = sitzung();
    if (!session)
        throw StateError(nichtAngemeldet());
    return session->forEmployee(UserId(employeeId));
}

QString Ruduvuza::geraeteSchluessel(const QString& base) const
{
    const std::optional<VeylSession> session = sitzung();
    if (!session)
        return base;
    return base + QLatin1Char('.') + session->tenant().value() + QLatin1Char('.') + session->user().value();
}

QString Ruduvuza::sichererName(const QString& name, const QString& fallback)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    static const QRegularExpression points(QStringLiteral("\\.{2,}"));
    QString safe = name.trimmed();
    safe.replace(unsafe, QStringLiteral("_"));
    safe.replace(points, QStringLiteral("."));
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return fallback;
    // What the file store takes as a segment: no Windows device names, no
    // point at the end, at most 255 bytes.
    if (!isSafePathSegment(safe)) {
        while (safe.endsWith(QLatin1Char('.')))
            safe.chop(1);
        if (safe.size() > 200)
            safe = safe.right(200);
        if (!safe.isEmpty() && !isSafePathSegment(safe))
            safe.prepend(QLatin1Char('_'));
        if (safe.isEmpty() || !isSafePathSegment(safe))
            return fallback;
    }
    return safe;
}

QString Ruduvuza::inhaltsTyp(const QString& name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".pdf")))
        return QStringLiteral("application/pdf");
    if (lower.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    if (lower.endsWith(QLatin1String(".webp")))
        return QStringLiteral("image/webp");
    if (lower.endsWith(QLatin1String(".gif")))
        return QStringLiteral("image/gif");
    if (lower.endsWith(QLatin1String(".heic")))
        return QStringLiteral("image/heic");
    return QStringLiteral("image/jpeg");
}

QCoro::Task<VeylStoredFile> Ruduvuza::ladeInEigenenOrdner(VeylFileArea area, QByteArray bytes, QString name) const
{
    return upload(files(), sitzung(), area, std::nullopt, std::move(bytes), std::move(name));
}

QCoro::Task<VeylStoredFile> Ruduvuza::ladeInOrdner(QString folder, QByteArray bytes, QString name) const
{
    return upload(files(), sitzung(), VeylFileArea::employeeDocuments, std::move(folder), std::move(bytes),
                  std::move(name));
}

QCoro::Task<std::optional<QByteArray>> Ruduvuza::leseAusOrdner(VeylFileArea area, QString folder, QString name) const
{
    return readFile(files(), sitzung(), area, std::move(folder), std::move(name));
}

} // namespace veyl::compat
