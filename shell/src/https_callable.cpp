#include "https_callable.h"

#include "callable_json.h"

#include "errors/errors.h"
#include "json/veyl_json.h"

#include <QCoroSignal>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <chrono>
#include <memory>

namespace veyl {

namespace {

struct Config {
    VeylTokenGetter tokens;
    QUrl address;
    qint64 maxResponseBytes = 0;
};

// Timers that are awaited are deleted through the event loop: the call may
// end inside their own signal.
std::shared_ptr<QTimer> singleShotTimer()
{
    std::shared_ptr<QTimer> timer(new QTimer, [](QTimer* t) { t->deleteLater(); });
    timer->setSingleShot(true);
    return timer;
}

// What the network client reported, shared with its signal handlers.
struct Exchange {
    enum class Abort { none, deadline, tooLarge };
    QByteArray body;
    Abort abort = Abort::none;
    bool done = false;
};

bool isTransportError(QNetworkReply::NetworkError error)
{
    // Connection (1-99) and proxy (101-199) failures, and a broken protocol;
    // the other codes stand for HTTP answers, whose status decides.
    const int code = int(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolFailure;
}

QString errorCodeOf(const VeylValue& status)
{
    if (!status.isText() || status.toText().isEmpty())
        return QStringLiteral("unknown");
    return status.toText().toLower().replace(u'_', u'-');
}

QCoro::Task<VeylMap> httpsCall(Config config, QString name, VeylMap payload, std::optional<Duration> timeLimit)
{
    static const QRegularExpression functionName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!functionName.match(name).hasMatch())
        throw ArgumentError(QStringLiteral("Kein gueltiger Funktionsname"), QStringLiteral("name"), name);
    const std::optional<QString> token = co_await config.tokens();
    if (!token || token->isEmpty())
        throw VeylCallableFailure(QStringLiteral("unauthenticated"), QStringLiteral("Nicht angemeldet."));

    VeylValue data(std::move(payload));
    requireCallableJson(data);
    VeylMap envelope;
    envelope.insert(QStringLiteral("data"), std::move(data));
    const QByteArray requestBody = VeylJson::toUtf8(envelope);

    QUrl url = config.address;
    url.setPath(url.path() + u'/' + name);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(0);

    auto manager = std::make_unique<QNetworkAccessManager>();
    auto exchange = std::make_shared<Exchange>();
    auto wake = singleShotTimer();
    auto deadline = singleShotTimer();
    const auto limit = timeLimit ? std::optional(std::chrono::ceil<std::chrono::milliseconds>(*timeLimit)) : std::nullopt;
    const qint64 cap = config.maxResponseBytes;

    QNetworkReply* reply = manager->post(request, requestBody);
    // Each step (sending, waiting for the answer, reading it) has the full limit.
    const auto nextStep = [deadline, limit] {
        if (limit)
            deadline->start(*limit);
    };
    nextStep();
    QObject::connect(reply, &QNetworkReply::requestSent, reply, nextStep);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, exchange, nextStep, cap] {
        nextStep();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) {
            exchange->abort = Exchange::Abort::tooLarge;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, exchange, cap] {
        if (exchange->abort != Exchange::Abort::none)
            return;
        exchange->body += reply->read(cap + 1 - exchange->body.size());
        if (exchange->body.size() > cap) {
            exchange->abort = Exchange::Abort::tooLarge;
            reply->abort();
        }
    });
    QObject::connect(deadline.get(), &QTimer::timeout, reply, [reply, exchange] {
        exchange->abort = Exchange::Abort::deadline;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, exchange, deadline, wake, cap] {
        deadline->stop();
        if (exchange->abort == Exchange::Abort::none) {
            exchange->body += reply->read(cap + 1 - exchange->body.size());
            if (exchange->body.size() > cap)
                exchange->abort = Exchange::Abort::tooLarge;
        }
        exchange->done = true;
        wake->start(0);
    });
    if (!exchange->done)
        co_await qCoro(wake.get(), &QTimer::timeout);

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The client goes with its connections, whatever the outcome.
    manager->clearConnectionCache();
    manager.reset();

    if (exchange->abort == Exchange::Abort::deadline)
        throw VeylCallableFailure(QStringLiteral("deadline-exceeded"), QStringLiteral("Zeitueberschreitung."));
    if (exchange->abort == Exchange::Abort::tooLarge)
        throw VeylCallableFailure(QStringLiteral("resource-exhausted"), QStringLiteral("Antwort zu gross."));
    if (isTransportError(error) || !statusAttribute.isValid())
        throw VeylCallableFailure(QStringLiteral("unavailable"), QStringLiteral("Keine Verbindung."));
    const int status = statusAttribute.toInt();

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(exchange->body);
    if (utf8.hasError())
        throw StateError(QStringLiteral("Die Antwort der Server-Funktion %1 ist kein gueltiges UTF-8.").arg(name));
    // An answer that is no JSON counts as an empty one: the status decides.
    VeylValue decoded;
    if (!text.isEmpty()) {
        try {
            decoded = VeylJson::parse(text);
        } catch (const VeylJsonError&) {
            decoded = nullptr;
        }
    }

    if (decoded.isMap() && decoded.toMap().value(u"error").isMap()) {
        const VeylMap& failure = decoded.toMap().value(u"error").toMap();
        const QString message = failure.value(u"message").textForm().value_or(QString());
        throw VeylCallableFailure(errorCodeOf(failure.value(u"status")), message, failure.value(u"details"));
    }
    if (status == 200 && decoded.isMap()) {
        if (VeylValue* result = decoded.mapPtr()->find(u"result"); result && result->isMap())
            co_return std::move(*result->mapPtr());
        co_return VeylMap{};
    }
    throw VeylCallableFailure(QStringLiteral("unavailable"), QStringLiteral("HTTP %1").arg(status));
}

bool isLoopback(const QUrl& url)
{
    if (url.host() == u"localhost")
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

} // namespace

namespace HttpsCallable {

QUrl functionsAddress(const QString& region, const QString& projectId)
{
    return QUrl(QStringLiteral("https://%1-%2.cloudfunctions.net").arg(region, projectId));
}

VeylCallable at(VeylTokenGetter tokens, QUrl functionsAddress, qint64 maxResponseBytes)
{
    const bool secure = functionsAddress.scheme() == u"https";
    const bool local = functionsAddress.scheme() == u"http" && isLoopback(functionsAddress);
    if (!functionsAddress.isValid() || functionsAddress.host().isEmpty() || (!secure && !local)
        || functionsAddress.hasQuery() || functionsAddress.hasFragment())
        throw ArgumentError(QStringLiteral("Server-Funktionen nur ueber https"), QStringLiteral("functionsAddress"),
                            functionsAddress.toString());
    // No trailing slash: the function's name follows after one.
    QString path = functionsAddress.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    functionsAddress.setPath(path);
    Config config{std::move(tokens), std::move(functionsAddress), maxResponseBytes};
    return [config](QString name, VeylMap payload, std::optional<Duration> timeLimit) {
        return httpsCall(config, std::move(name), std::move(payload), timeLimit);
    };
}

} // namespace HttpsCallable

VeylCallable httpsCallable(VeylTokenGetter tokens, const QString& projectId, const QString& region)
{
    return HttpsCallable::at(std::move(tokens), HttpsCallable::functionsAddress(region, projectId));
}

} // namespace veyl
