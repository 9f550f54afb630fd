// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HttpTestServer.h"
#include "LoopbackServer.h"
#include "net/CurlLibrary.h"
#include "net/HttpClient.h"
#include "net/UrlWithoutCredentials.h"

namespace orvanta {
namespace {

using test::HttpTestServer;
using namespace std::chrono_literals;

TEST(UrlWithoutCredentials, HidesEverySecretAndKeepsTheRest) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"http://127.0.0.1:8086/write?db=sat", "http://127.0.0.1:8086/write?db=sat"},
        {"http://ann:s3cret@host:8086/write?db=sat", "http://***@host:8086/write?db=sat"},
        {"https://a@b:pw@host/x", "https://***@host/x"},
        {"http://host/write?db=sat&u=ann&p=s3cret", "http://host/write?db=sat&u=***&p=***"},
        {"http://host/api?TOKEN=abc;org=o#frag", "http://host/api?TOKEN=***;org=o#frag"},
        {"http://host/api?password=x&up=keep", "http://host/api?password=***&up=keep"},
        {"http://host", "http://host"},
        {"http://host?p", "http://host?p"},
        {"host/write?p=x", "host/write?p=***"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlWithoutCredentials(c.url), c.shown) << c.url;
    }
}

class HttpClientTest : public ::testing::Test {
  protected:
    CurlLibrary library_;
    HttpClient client_{HttpClient::Timeouts{2000ms, 5000ms}};
};

TEST_F(HttpClientTest, SendsTheBodyWithItsTypeAndHeaders) {
    HttpTestServer server({204});
    const std::string body(200000, 'x');  // larger than one socket read
    const HttpResult result = client_.Post(server.Url("/write?db=sat"), body, "text/plain",
                                           {"Authorization: Token t0ken"});
    EXPECT_TRUE(result.Delivered()) << result.error;
    EXPECT_EQ(result.status, 204);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target(), "POST /write?db=sat HTTP/1.1");
    EXPECT_NE(requests[0].head.find("\r\nContent-Type: text/plain"), std::string::npos);
    EXPECT_NE(requests[0].head.find("\r\nAuthorization: Token t0ken"), std::string::npos);
    EXPECT_EQ(requests[0].head.find("Expect:"), std::string::npos);
    EXPECT_EQ(requests[0].body, body);
}

TEST_F(HttpClientTest, TellsWhatEachAnswerMeans) {
    const struct {
        int status;
        bool delivered;
        bool worthRetrying;
        const char* errorEnd;
    } cases[] = {
        {200, true, false, ""},
        {204, true, false, ""},
        {400, false, false, ": HTTP 400 {\"error\":\"bad line\"}"},
        {404, false, false, ": HTTP 404 {\"error\":\"bad line\"}"},
        {429, false, true, ": HTTP 429 {\"error\":\"bad line\"}"},
        {500, false, true, ": HTTP 500 {\"error\":\"bad line\"}"},
        {503, false, true, ": HTTP 503 {\"error\":\"bad line\"}"},
    };
    for (const auto& c : cases) {
        HttpTestServer server({c.status}, "{\"error\":\"bad line\"}\nsecond line");
        const HttpResult result =
            client_.Post(server.Url("/write?db=sat&p=pw"), "m v=1", "text/plain");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.Delivered(), c.delivered) << c.status;
        EXPECT_EQ(result.WorthRetrying(), c.worthRetrying) << c.status;
        if (!c.delivered) {
            EXPECT_EQ(result.error, server.Url("/write?db=sat&p=***") + c.errorEnd);
        }
    }
}

TEST_F(HttpClientTest, NoAnswerIsWorthRetryingAndNamesTheAddressWithoutSecrets) {
    HttpTestServer lost({0});
    const std::string lostUrl = lost.Url("/api/v2/write?org=o&bucket=b&token=t0ken");
    const std::string refusedUrl = "http://ann:t0ken@127.0.0.1:1/write?db=sat";

    for (const auto& url : {lostUrl, refusedUrl}) {
        const HttpResult result =
            client_.Post(url, "m v=1", "text/plain", {"Authorization: Token t0ken"});
        EXPECT_EQ(result.status, 0) << url;
        EXPECT_TRUE(result.WorthRetrying()) << url;
        EXPECT_EQ(result.error.find("t0ken"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.rfind(UrlWithoutCredentials(url) + ": ", 0), 0u) << result.error;
        EXPECT_GT(result.error.size(), UrlWithoutCredentials(url).size() + 2) << result.error;
    }
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndNeverFollowsARedirect) {
    const HttpResult file = client_.Post("file:///etc/passwd", "x", "text/plain");
    EXPECT_FALSE(file.Delivered());
    EXPECT_EQ(file.status, 0);

    HttpTestServer server({307});
    const HttpResult moved = client_.Post(server.Url("/write"), "x", "text/plain");
    EXPECT_EQ(moved.status, 307);
    EXPECT_FALSE(moved.Delivered());
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A server that takes the request and never answers, within the client's
// 30 s: told to stop, the request ends at once, as one without an answer;
// once stopped, no request is sent at all.
TEST(HttpClientStopTest, AStopEndsARequestTheServerNeverAnswers) {
    CurlLibrary library;
    test::LoopbackServer silent;
    silent.Run([](test::LoopbackServer& s) {
        const int fd = s.Accept();
        test::LoopbackServer::Receive(fd, 1 << 20, 5s);
        ::close(fd);
    });
    std::atomic<bool> stop = false;
    HttpClient client(HttpClient::Timeouts{2000ms, 30000ms}, [&stop] { return stop.load(); });
    std::thread signal([&stop] {
        std::this_thread::sleep_for(300ms);
        stop = true;
    });
    const std::string url = "http://" + silent.Address() + "/t";
    const HttpResult result = client.Post(url, "x", "text/plain");
    signal.join();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.WorthRetrying());
    EXPECT_EQ(result.error, url + ": interrupted before an answer came");

    HttpTestServer unused({});
    const HttpResult after = client.Post(unused.Url("/t"), "x", "text/plain");
    EXPECT_EQ(after.error, unused.Url("/t") + ": interrupted before an answer came");
}

}  // namespace
}  // namespace orvanta
