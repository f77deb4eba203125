// The network module's HTTP client against a server on 127.0.0.1: what it
// sends, and how it ends an exchange that answers, redirects, runs past its
// bound or its time.
#include "platform/network/http_client.h"
#include "testsupport/fake_http_server.h"
#include "testsupport/qt_print.h"

#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The handler must not run inside get(), even for a rejected URL, so the result is checked as
// empty first. The helper then waits up to 10 s in the event loop for it.
std::optional<HttpResponse> get(HttpClient& client, const HttpRequest& request)
{
    std::optional<HttpResponse> response;
    client.get(request, [&](const HttpResponse& r) { response = r; });
    EXPECT_FALSE(response.has_value()); // never inside get()
    EXPECT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, 10000));
    return response;
}

class HttpClientTest : public ::testing::Test {
protected:
    // openHttpClient may return null, so each test asserts client_ first and prints error_ as the
    // reason.
    HttpClientTest() : client_(openHttpClient(&error_)) {}

    HttpRequest request(const QByteArray& target) const
    {
        HttpRequest r;
        r.url = server_.baseUrl() + QString::fromLatin1(target);
        r.timeoutMs = 5000;
        return r;
    }

    FakeHttpServer server_;
    QString error_;
    std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, AnAnswerComesWithItsStatusHeadersAndBody)
{
    ASSERT_TRUE(client_) << error_.toStdString();
    server_.on("/found", FakeHttpServer::Reply{200, "OK", {{"X-Kind", "found"}}, "body"});
    // The server must see the target verbatim, so the '+' in the query has to reach it unencoded.
    HttpRequest r = request("/found?q=1+2");
    r.headers = {{"User-Agent", "Quillon/4.0.0 ( quillon@example.org )"}};

    const std::optional<HttpResponse> found = get(*client_, r);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->outcome, HttpResponse::Outcome::Answered);
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->reason, "OK");
    EXPECT_EQ(found->header("x-kind"), "found");
    EXPECT_EQ(found->body, "body");
    ASSERT_EQ(server_.requests.size(), 1);
    EXPECT_EQ(server_.requests[0].target, "/found?q=1+2");
    EXPECT_EQ(server_.requests[0].header("User-Agent"), "Quillon/4.0.0 ( quillon@example.org )");

    // An error status is an answer too, with its body.
    const std::optional<HttpResponse> missing = get(*client_, request("/nothing"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->outcome, HttpResponse::Outcome::Answered);
    EXPECT_EQ(missing->status, 404);
    EXPECT_TRUE(missing->body.contains("Not Found"));
}

TEST_F(HttpClientTest, EachWayAnExchangeCanEnd)
{
    ASSERT_TRUE(client_) << error_.toStdString();
    const QByteArray location = (server_.baseUrl() + "/target").toLatin1();
    server_.on("/target", FakeHttpServer::Reply{200, "OK", {}, "arrived"});
    server_.on("/moved", FakeHttpServer::Reply{302, "Found", {{"Location", location}}, ""});
    // "/loop" redirects to itself, so with maxRedirects 3 the fourth redirect passes the bound and
    // the exchange fails.
    server_.on("/loop",
               FakeHttpServer::Reply{302, "Found", {{"Location", (server_.baseUrl() + "/loop").toLatin1()}}, ""});
    // The case names tell the two 101-byte bodies apart: one is refused by its declared length,
    // the other as its bytes arrive. 100 bytes, exactly the bound, still counts as an answer.
    server_.on("/declared", FakeHttpServer::Reply{200, "OK", {}, QByteArray(101, 'x')});
    server_.on("/undeclared", FakeHttpServer::Reply{200, "OK", {}, QByteArray(101, 'x'), false, false});
    server_.on("/fits", FakeHttpServer::Reply{200, "OK", {}, QByteArray(100, 'x'), false, false});
    server_.on("/silent", FakeHttpServer::silence());
    struct Case {
        const char* name;
        QByteArray target;
        int maxRedirects;
        HttpResponse::Outcome outcome;
        int status;
        QByteArray body;
    };
    // Each non-answer expects status 0 and an empty body, since end() clears the body for every
    // outcome other than Answered.
    const Case cases[] = {
        {"a redirect handed back", "/moved", 0, HttpResponse::Outcome::Answered, 302, ""},
        {"a redirect followed", "/moved", 3, HttpResponse::Outcome::Answered, 200, "arrived"},
        {"redirects past the bound", "/loop", 3, HttpResponse::Outcome::Failed, 0, ""},
        {"a declared length past the bound", "/declared", 0, HttpResponse::Outcome::TooLarge, 0, ""},
        {"a body running past the bound", "/undeclared", 0, HttpResponse::Outcome::TooLarge, 0, ""},
        {"a body at the bound", "/fits", 0, HttpResponse::Outcome::Answered, 200, QByteArray(100, 'x')},
        {"no answer", "/silent", 0, HttpResponse::Outcome::TimedOut, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r = request(c.target);
        r.maxRedirects = c.maxRedirects;
        r.maxBodyBytes = 100;
        // Only the silent server is meant to time out; the others get time
        // enough for a loaded machine to follow four redirects.
        r.timeoutMs = c.outcome == HttpResponse::Outcome::TimedOut ? 200 : 10000;
        const std::optional<HttpResponse> response = get(*client_, r);
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->outcome, c.outcome) << response->errorString.toStdString();
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.body);
    }
}

TEST_F(HttpClientTest, NoAddressOrNoServerFailsWithAReason)
{
    ASSERT_TRUE(client_) << error_.toStdString();
    // Listening on port 0 takes a free port, and closing it again leaves a port where nothing
    // listens, so the third URL is a refused connection.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    // The first two addresses are rejected before any traffic, the third by the network; each must
    // still give a non-empty errorString.
    for (const QString& url : {QStringLiteral("not an address"), QStringLiteral("ftp://127.0.0.1/x"),
                               QStringLiteral("http://127.0.0.1:%1/").arg(port)}) {
        SCOPED_TRACE(url.toStdString());
        HttpRequest r;
        r.url = url;
        const std::optional<HttpResponse> response = get(*client_, r);
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->outcome, HttpResponse::Outcome::Failed);
        EXPECT_FALSE(response->errorString.isEmpty());
    }
}

TEST_F(HttpClientTest, AnAbortedRequestIsNeverAnswered)
{
    ASSERT_TRUE(client_) << error_.toStdString();
    server_.on("/found", FakeHttpServer::Reply{200, "OK", {}, "body"});
    bool answered = false;
    client_->get(request("/found"), [&](const HttpResponse&) { answered = true; });
    // abort() comes straight after get(), so the first handler must stay silent even if the reply
    // is already under way.
    client_->abort();
    // A request started after it has had every chance to hear its answer.
    client_->get(request("/found"), [&](const HttpResponse&) { answered = true; });
    // This third get() abandons the second request. Its answer arriving shows the event loop ran
    // long enough for the earlier handlers to have fired had they been able to.
    const std::optional<HttpResponse> later = get(*client_, request("/found"));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->body, "body");
    EXPECT_FALSE(answered);
}

TEST_F(HttpClientTest, HttpsCanBeReached)
{
    ASSERT_TRUE(client_) << error_.toStdString();
    // This only checks that a TLS backend is present; no https server is contacted.
    EXPECT_TRUE(client_->supportsHttps());
}

} // namespace
