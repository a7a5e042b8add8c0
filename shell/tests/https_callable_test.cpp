// The callable protocol against a small HTTP server on the loopback interface.

#include "https_callable.h"

#include "errors/errors.h"
#include "run_task.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace veyl;
using namespace std::chrono_literals;
using veyl::testing::runTask;

namespace {

// Answers every request with one prepared response, or never when silent,
// and keeps what it was sent.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onData(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }

    static QByteArray http(int status, const QByteArray& body, const QByteArray& headers = "Content-Type: application/json\r\n")
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + headers + "Content-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QTcpServer server;
    QByteArray response;
    bool silent = false;
    int requests = 0;
    QByteArray lastRequest;

private:
    void onData(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        ++requests;
        lastRequest = buffer;
        m_buffers.remove(socket);
        if (silent)
            return;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QHash<QTcpSocket*, QByteArray> m_buffers;
};

QCoro::Task<std::optional<QString>> token()
{
    co_return QStringLiteral("token-123");
}

QCoro::Task<std::optional<QString>> noToken()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> emptyToken()
{
    co_return QString();
}

std::optional<VeylCallableFailure> failureOf(const VeylCallable& call, const char* name = "fn",
                                             std::optional<Duration> limit = Duration(5s))
{
    try {
        runTask(call(QString::fromLatin1(name), {}, limit));
    } catch (const VeylCallableFailure& f) {
        return f;
    }
    return std::nullopt;
}

} // namespace

TEST(HttpsCallableTest, answers_follow_the_wire_table)
{
    struct Case {
        const char* name;
        QByteArray response;
        std::optional<VeylMap> result; // else a failure with code and message
        const char* code = "";
        const char* message = "";
        VeylValue details = {};
    };
    const std::vector<Case> cases = {
        {"result_map", LoopbackServer::http(200, R"({"result": {"ok": true}})"), VeylMap{{"ok", true}}},
        {"result_number", LoopbackServer::http(200, R"({"result": 5})"), VeylMap{}},
        {"result_null", LoopbackServer::http(200, R"({"result": null})"), VeylMap{}},
        {"no_result", LoopbackServer::http(200, R"({"x": 1})"), VeylMap{}},
        {"numeric_keys_arrive_as_text", LoopbackServer::http(200, R"({"result": {"1": {"2": [3]}}})"),
         VeylMap{{"1", VeylMap{{"2", VeylList{3}}}}}},
        {"empty_body", LoopbackServer::http(200, ""), std::nullopt, "unavailable", "HTTP 200"},
        {"text_with_200", LoopbackServer::http(200, "hallo", "Content-Type: text/plain\r\n"), std::nullopt, "unavailable", "HTTP 200"},
        {"not_found_page", LoopbackServer::http(404, "<h1>Not Found</h1>", "Content-Type: text/html\r\n"), std::nullopt,
         "unavailable", "HTTP 404"},
        {"server_refusal", LoopbackServer::http(403, R"({"error": {"status": "PERMISSION_DENIED", "message": "no"}})"),
         std::nullopt, "permission-denied", "no"},
        {"refusal_without_status", LoopbackServer::http(403, R"({"error": {"message": "x"}})"), std::nullopt, "unknown", "x"},
        {"error_object_with_200",
         LoopbackServer::http(200, R"({"error": {"status": "NOT_FOUND", "message": "fehlt", "details": {"reason": "r"}}})"),
         std::nullopt, "not-found", "fehlt", VeylMap{{"reason", "r"}}},
        {"error_message_that_is_a_number", LoopbackServer::http(500, R"({"error": {"status": "", "message": 5}})"),
         std::nullopt, "unknown", "5"},
        {"error_that_is_no_object", LoopbackServer::http(500, R"({"error": "kaputt"})"), std::nullopt, "unavailable", "HTTP 500"},
        {"redirect_is_not_followed", LoopbackServer::http(302, "", "Location: http://127.0.0.1:1/fn\r\n"), std::nullopt,
         "unavailable", "HTTP 302"},
    };
    LoopbackServer server;
    const VeylCallable call = HttpsCallable::at(&token, server.url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.response = c.response;
        if (c.result) {
            EXPECT_EQ(runTask(call(QStringLiteral("fn"), {}, Duration(5s))), *c.result);
            continue;
        }
        const auto failure = failureOf(call);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code(), QLatin1String(c.code));
        EXPECT_EQ(failure->message(), QString::fromUtf8(c.message));
        EXPECT_EQ(failure->details(), c.details);
    }
    EXPECT_EQ(server.requests, int(cases.size()));
}

TEST(HttpsCallableTest, the_request_carries_token_and_payload)
{
    LoopbackServer server;
    server.response = LoopbackServer::http(200, R"({"result": {}})");
    QUrl base = server.url();
    base.setPath(QStringLiteral("/projekt/"));
    const VeylCallable call = HttpsCallable::at(&token, base);
    runTask(call(QStringLiteral("anmeldungMelden"), {{"app", "nutzer"}, {"appBuild", 7}, {"ok", true}}, Duration(5s)));
    const QByteArray request = server.lastRequest;
    EXPECT_TRUE(request.startsWith("POST /projekt/anmeldungMelden HTTP/1.1\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nAuthorization: Bearer token-123\r\n")) << request.toStdString();
    EXPECT_TRUE(request.toLower().contains("\r\ncontent-type: application/json")) << request.toStdString();
    EXPECT_TRUE(request.endsWith(R"({"data":{"app":"nutzer","appBuild":7,"ok":true}})")) << request.toStdString();
}

TEST(HttpsCallableTest, without_a_token_nothing_is_sent)
{
    LoopbackServer server;
    server.response = LoopbackServer::http(200, R"({"result": {}})");
    for (auto getter : {&noToken, &emptyToken}) {
        const auto failure = failureOf(HttpsCallable::at(getter, server.url()));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code(), QStringLiteral("unauthenticated"));
        EXPECT_EQ(failure->message(), QStringLiteral("Nicht angemeldet."));
        EXPECT_EQ(failure->textForm(), QStringLiteral("[unauthenticated] Nicht angemeldet."));
    }
    // A name that would change the address is refused before anything is sent.
    EXPECT_THROW(runTask(HttpsCallable::at(&token, server.url())(QStringLiteral("a/../b"), {}, Duration(5s))), ArgumentError);
    EXPECT_EQ(server.requests, 0);
}

TEST(HttpsCallableTest, a_silent_server_runs_into_the_time_limit)
{
    LoopbackServer server;
    server.silent = true;
    const auto failure = failureOf(HttpsCallable::at(&token, server.url()), "fn", Duration(200ms));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), QStringLiteral("deadline-exceeded"));
    EXPECT_EQ(failure->message(), QStringLiteral("Zeitueberschreitung."));
    EXPECT_EQ(server.requests, 1);
}

TEST(HttpsCallableTest, no_server_means_no_connection)
{
    QUrl closed;
    {
        LoopbackServer gone;
        closed = gone.url();
    }
    const auto failure = failureOf(HttpsCallable::at(&token, closed));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), QStringLiteral("unavailable"));
    EXPECT_EQ(failure->message(), QStringLiteral("Keine Verbindung."));
}

TEST(HttpsCallableTest, answers_are_capped_and_must_be_utf8)
{
    LoopbackServer server;
    const VeylCallable call = HttpsCallable::at(&token, server.url(), 1000);
    const QByteArray big = R"({"result": {"x": ")" + QByteArray(2000, 'a') + R"("}})";
    // Announced too large, and too large without announcing its length.
    for (const QByteArray& response : {LoopbackServer::http(200, big),
                                       QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + big}) {
        server.response = response;
        const auto failure = failureOf(call);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code(), QStringLiteral("resource-exhausted"));
    }
    server.response = LoopbackServer::http(200, R"({"result": {"x": 1}})");
    EXPECT_EQ(runTask(call(QStringLiteral("fn"), {}, Duration(5s))), (VeylMap{{"x", 1}}));

    server.response = LoopbackServer::http(200, "{\"result\": {\"x\": \"\xC3\x28\"}}");
    EXPECT_THROW(runTask(call(QStringLiteral("fn"), {}, Duration(5s))), StateError);
}

TEST(HttpsCallableTest, only_https_leaves_this_machine)
{
    EXPECT_THROW(HttpsCallable::at(&token, QUrl(QStringLiteral("http://example.org"))), ArgumentError);
    EXPECT_THROW(HttpsCallable::at(&token, QUrl(QStringLiteral("ftp://127.0.0.1"))), ArgumentError);
    EXPECT_NO_THROW(HttpsCallable::at(&token, QUrl(QStringLiteral("http://[::1]:8080"))));
    EXPECT_EQ(HttpsCallable::functionsAddress(QStringLiteral("europe-west3"), QStringLiteral("projekt-1")),
              QUrl(QStringLiteral("https://europe-west3-projekt-1.cloudfunctions.net")));
    EXPECT_NO_THROW(httpsCallable(&token, QStringLiteral("projekt-1"), QStringLiteral("europe-west3")));
}
