#include "mandanten_datei.h"
#include "proof_form.h"
#include "ruduvuza.h"

#include "files/veyl_file_area.h"
#include "files/veyl_file_store.h"
#include "store/veyl_time_limit.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace veyl::compat {

namespace {

constexpr const char* kEigenesSchema = "veyl-datei";

bool istEigeneAdresse(const QUrl& url)
{
    return url.scheme() == QLatin1String(kEigenesSchema) && url.host().isEmpty();
}

QCoro::Task<std::optional<QByteArray>> ausDateiablage(QString link)
{
    const Ruduvuza facade;
    const std::optional<VeylSession> session = facade.sitzung();
    VeylFileStore* files = facade.files();
    if (!session || !files)
        co_return std::nullopt;
    for (VeylFileArea area : VeylFileAreas::all()) {
        const std::optional<VeylFileRef> ref = MandantenDatei::angabeZu(area, link, *session);
        if (!ref)
            continue;
        QCoro::Task<std::optional<QByteArray>> lesen = files->read(*ref, *session);
        std::optional<QByteArray> bytes = co_await withTimeLimit(std::move(lesen), kProofLinkTimeLimit);
        if (bytes && bytes->size() > kProofLinkMaxBytes)
            co_return std::nullopt;
        co_return bytes;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> ausDemNetz(QString link)
{
    static QNetworkAccessManager* netz = new QNetworkAccessManager();
    QNetworkRequest request{QUrl(link)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(int(std::chrono::milliseconds(kProofLinkTimeLimit).count()));
    QPointer<QNetworkReply> reply = netz->get(request);
    bool zuGross = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &zuGross](qint64 received, qint64 total) {
        if (received > kProofLinkMaxBytes || total > kProofLinkMaxBytes) {
            zuGross = true;
            reply->abort();
        }
    });
    QTimer::singleShot(kProofLinkTimeLimit, reply, [reply] { reply->abort(); });
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    std::optional<QByteArray> result;
    if (reply && !zuGross && reply->error() == QNetworkReply::NoError && reply->url().scheme() == QLatin1String("https")) {
        const QByteArray bytes = reply->readAll();
        if (bytes.size() <= kProofLinkMaxBytes)
            result = bytes;
    }
    if (reply)
        reply->deleteLater();
    co_return result;
}

QCoro::Task<std::optional<QByteArray>> laden(QString link)
{
    if (!proofLinkAllowed(link))
        co_return std::nullopt;
    if (istEigeneAdresse(QUrl(link)))
        co_return co_await ausDateiablage(link);
    co_return co_await ausDemNetz(link);
}

} // namespace

bool proofLinkAllowed(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    if (istEigeneAdresse(url))
        return url.path().startsWith(QLatin1String("/tenants/"));
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

ProofLinkImageLoader proofLinkImageLoader()
{
    return ProofLinkImageLoader{[](QString link) { return laden(std::move(link)); }};
}

std::pair<QDate, QDate> proofDateSpan(std::optional<QDate> value, std::optional<QDate> first, int yearsAhead,
                                      QDate today)
{
    QDate von = first.value_or(QDate(2000, 1, 1));
    QDate bis(today.year() + yearsAhead, 12, 31);
    if (value && *value < von)
        von = *value;
    if (value && *value > bis)
        bis = *value;
    return {von, bis};
}

} // namespace veyl::compat
