#include "mandanten_datei.h"

#include "compat_log.h"
#include "ruduvuza.h"

#include "files/veyl_file_store.h"
#include "identity/identity.h"

#include "errors/failure_text.h"
#include "paths/path_segment.h"

namespace veyl::compat {

namespace {

QCoro::Task<VeylStoredFile> uploadImage(VeylFileStore* files, std::optional<VeylSession> session, VeylFileArea area,
                                        QByteArray bytes, QString name)
{
    if (!files || !session)
        throw StateError(QStringLiteral("Upload nicht möglich: Nutzer nicht angemeldet."));
    const QString safe = MandantenDatei::sichererName(name);
    co_return co_await files->upload(VeylFileRef(area, session->user().value(), safe), bytes,
                                     MandantenDatei::bildTyp(safe), *session);
}

QCoro::Task<bool> removeImage(VeylFileStore* files, std::optional<VeylSession> session, VeylFileArea area,
                              QString location)
{
    if (!files || !session)
        co_return false;
    const std::optional<VeylFileRef> ref = MandantenDatei::angabeZu(area, location, *session);
    if (!ref)
        co_return false;
    try {
        co_return co_await files->remove(*ref, *session);
    } catch (const VeylFileRejected& e) {
        compatLog(QStringLiteral("Bild nicht geloescht: ") + e.message());
    } catch (const std::exception& e) {
        compatLog(QStringLiteral("Fehler beim Löschen des Bildes aus Storage: ") + veylFailureText(e));
    }
    co_return false;
}

} // namespace

QCoro::Task<VeylStoredFile> MandantenDatei::ladeHoch(QByteArray bytes, QString name) const
{
    const Ruduvuza facade;
    return uploadImage(facade.files(), facade.sitzung(), m_area, std::move(bytes), std::move(name));
}

std::optional<VeylFileRef> MandantenDatei::angabeZu(const QString& location) const
{
    const std::optional<VeylSession> session = Ruduvuza().sitzung();
    if (!session)
        return std::nullopt;
    return angabeZu(m_area, location, *session);
}

std::optional<VeylFileRef> MandantenDatei::angabeZu(VeylFileArea area, const QString& location,
                                                    const VeylSession& session)
{
    const std::optional<QString> decoded = decodeUrlComponent(location.section(QLatin1Char('?'), 0, 0));
    if (!decoded)
        return std::nullopt;
    const qsizetype start = decoded->indexOf(QLatin1String("tenants/"));
    if (start < 0)
        return std::nullopt;
    const QStringList parts = decoded->mid(start).split(QLatin1Char('/'));
    if (parts.size() != 5 || parts.at(1) != session.tenant().value() || parts.at(2) != VeylFileAreas::folder(area))
        return std::nullopt;
    try {
        return VeylFileRef(area, parts.at(3), parts.at(4));
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

QCoro::Task<bool> MandantenDatei::loesche(QString location) const
{
    const Ruduvuza facade;
    return removeImage(facade.files(), facade.sitzung(), m_area, std::move(location));
}

QString MandantenDatei::sichererName(const QString& name)
{
    return Ruduvuza::sichererName(name, QStringLiteral("bild"));
}

QString MandantenDatei::bildTyp(const QString& name)
{
    const QString type = Ruduvuza::inhaltsTyp(name);
    return type == QLatin1String("application/pdf") ? QStringLiteral("image/jpeg") : type;
}

bool istBild(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return false;
    return bytes.startsWith(QByteArray("\x89\x50\x4E", 3)) || bytes.startsWith("\xFF\xD8") || bytes.startsWith("GIF");
}

} // namespace veyl::compat
