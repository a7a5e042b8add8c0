#include "map_link_resolver.h"

#include "errors/errors.h"
#include "legacy/compat/compat_log.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <cmath>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kZahl = QStringLiteral("(-?\\d+\\.\\d+)");

const QRegularExpression& mlNurPaar()
{
    static const QRegularExpression re(QStringLiteral("^%1,\\s*%1$").arg(kZahl));
    return re;
}

// The address forms of the map service, in the order they are tried.
const QList<QRegularExpression>& mlMuster()
{
    static const QList<QRegularExpression> muster{
        QRegularExpression(QStringLiteral("@%1,%1").arg(kZahl)),
        QRegularExpression(QStringLiteral("q=%1,%1").arg(kZahl)),
        QRegularExpression(QStringLiteral("!3d%1.*!4d%1").arg(kZahl)),
        QRegularExpression(QStringLiteral("/place/%1,%1").arg(kZahl)),
        QRegularExpression(QStringLiteral("ll=%1,%1").arg(kZahl)),
        QRegularExpression(QStringLiteral("/%1,%1/").arg(kZahl)),
    };
    return muster;
}

const QRegularExpression& mlIrgendeinPaar()
{
    static const QRegularExpression re(QStringLiteral("%1,\\s*%1").arg(kZahl));
    return re;
}

std::optional<Koordinaten> mlPaar(const QRegularExpressionMatch& m)
{
    if (!m.hasMatch())
        return std::nullopt;
    return Koordinaten{m.captured(1).toDouble(), m.captured(2).toDouble()};
}

int mlHex(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

constexpr auto kBrowser = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                          "Chrome/91.0.4472.124 Safari/537.36";

} // namespace

MapLinkResolverService::MapLinkResolverService() : MapLinkResolverService(Einstellungen{}) {}

MapLinkResolverService::MapLinkResolverService(Einstellungen einstellungen, QNetworkAccessManager* netz)
    : m_einstellungen(std::move(einstellungen)), m_netz(netz)
{
}

QString MapLinkResolverService::prozentDekodiert(const QString& text)
{
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c != '%') {
            bytes += c;
            continue;
        }
        const int hoch = i + 2 < utf8.size() ? mlHex(QChar::fromLatin1(utf8.at(i + 1))) : -1;
        const int tief = i + 2 < utf8.size() ? mlHex(QChar::fromLatin1(utf8.at(i + 2))) : -1;
        if (hoch < 0 || tief < 0)
            throw ArgumentError(QStringLiteral("Ungültige Prozentkodierung im Link"), QStringLiteral("link"), text);
        bytes += char(hoch * 16 + tief);
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (decoder.hasError())
        throw ArgumentError(QStringLiteral("Ungültige Prozentkodierung im Link"), QStringLiteral("link"), text);
    return result;
}

std::optional<Koordinaten> MapLinkResolverService::paarImText(const QString& text)
{
    const QString dekodiert = prozentDekodiert(text);
    for (const QRegularExpression& muster : mlMuster())
        if (std::optional<Koordinaten> paar = mlPaar(muster.match(dekodiert)))
            return paar;
    return mlPaar(mlIrgendeinPaar().match(dekodiert));
}

bool MapLinkResolverService::imBereich(const Koordinaten& k)
{
    return std::isfinite(k.lat) && std::isfinite(k.lon) && std::abs(k.lat) <= 90 && std::abs(k.lon) <= 180;
}

bool MapLinkResolverService::istKurzLink(const QString& link) const
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(m_einstellungen.schema, Qt::CaseInsensitive) != 0)
        return false;
    if (!url.userInfo().isEmpty() || url.port() != m_einstellungen.port.value_or(-1))
        return false;
    const QString host = url.host().toLower();
    const QString kurz = m_einstellungen.kurzLinkHost.toLower();
    return !kurz.isEmpty() && (host == kurz || host.endsWith(QLatin1Char('.') + kurz));
}

QCoro::Task<std::optional<QString>> MapLinkResolverService::aufloesen(QString link) const
{
    std::unique_ptr<QNetworkAccessManager> eigenes;
    QNetworkAccessManager* netz = m_netz;
    if (!netz) {
        eigenes = std::make_unique<QNetworkAccessManager>();
        netz = eigenes.get();
    }
    QNetworkRequest request(QUrl(link, QUrl::StrictMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kBrowser));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_einstellungen.maxWeiterleitungen);
    request.setTransferTimeout(int(m_einstellungen.zeitlimit.count()));
    QPointer<QNetworkReply> reply = netz->get(request);
    // Only the address the fetch arrives at counts: the body is never read,
    // and the fetch ends as soon as the final answer's head is there.
    reply->setReadBufferSize(16 * 1024);
    std::optional<QUrl> ziel;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, &ziel] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400)
            return;
        ziel = reply->url();
        reply->abort();
    });
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    QString fehler;
    if (!reply) {
        fehler = QStringLiteral("Abruf abgebrochen");
    } else if (!ziel) {
        fehler = reply->error() == QNetworkReply::NoError ? QStringLiteral("keine Antwort") : reply->errorString();
    }
    if (reply)
        reply->deleteLater();
    if (!fehler.isEmpty()) {
        compat::compatLog(QStringLiteral("MapLinkResolver: Fehler beim Auflösen des Kurz-Links: ") + fehler);
        co_return std::nullopt;
    }
    co_return ziel->toString(QUrl::FullyEncoded);
}

QCoro::Task<std::optional<Koordinaten>> MapLinkResolverService::extractCoordinates(QString link) const
{
    if (link.isEmpty())
        co_return std::nullopt;
    const QString getrimmt = link.trimmed();
    std::optional<Koordinaten> paar;
    if (const QRegularExpressionMatch m = mlNurPaar().match(getrimmt); m.hasMatch()) {
        paar = mlPaar(m);
    } else {
        QString text = getrimmt;
        if (istKurzLink(getrimmt))
            if (const std::optional<QString> ziel = co_await aufloesen(getrimmt))
                text = *ziel;
        paar = paarImText(text);
    }
    if (paar && !imBereich(*paar))
        co_return std::nullopt;
    co_return paar;
}

} // namespace veyl::legacy::wagon_list_pro
