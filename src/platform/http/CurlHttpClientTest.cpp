/*
 * Runs the libcurl client against servers on the loopback interface and checks what a caller sees
 * of answers, redirects, failures, streaming, cancellation and destruction. The fixture's tests
 * send one request at a time and pump the test dispatcher until its task completes, then compare
 * the result with what the scripted server sent or recorded. The last test needs connections that
 * hang in the TLS handshake, so it brings its own raw-socket server and owns its client, which it
 * destroys while transfers are running.
 */
#include "platform/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/http/LoopbackHttpServer.h"

namespace Platform::Http {
namespace {

using std::chrono::milliseconds;
using Testing::LoopbackHttpServer;
using Testing::LoopbackReply;
using Testing::LoopbackRequest;

// An upper bound on waiting, not an expected duration. It is longer than the 10 s timeout that
// Request sets, so a stuck exchange should end with a Timeout result before the pump gives up.
constexpr milliseconds SafetyTimeout(15000);

class CurlHttpClientTest : public ::testing::Test {
protected:
    // The task completes while this thread pumps the dispatcher, so a test must not block on it in
    // another way. The check is EXPECT because gtest's fatal assertions work only in functions
    // returning void.
    HttpResult SendAndWait(HttpRequest request, Async::CancellationToken token = {}) {
        Async::Task<HttpResult> task = _client.Send(std::move(request), token);
        EXPECT_TRUE(_scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, SafetyTimeout));
        return task.Result();
    }

    // Declared before the client so that it is built first and destroyed last: the client's
    // destructor, which waits for its workers, runs while the scheduler still exists.
    Async::TestScheduler _scheduler;
    CurlHttpClient _client{4};
};

// Headers, body cap, redirect predicate and receivers are left at their defaults for the test to
// set.
HttpRequest Request(HttpMethod method, std::string url, std::string body = {}) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    request.timeout = milliseconds(10000);
    return request;
}

TEST_F(CurlHttpClientTest, SendsMethodBodyAndOnlyTheCallersHeaders) {
    LoopbackHttpServer server([](const LoopbackRequest& request) {
        // The unusual status and the echo prefix show that the result really comes from this
        // handler and that the body made the trip both ways.
        return LoopbackReply::Make(201, "echo:" + request.body, {{"X-Answer", "yes"}});
    });
    struct Case {
        HttpMethod method;
        std::string methodText;
        std::string body;
    };
    const Case cases[] = {{HttpMethod::Get, "GET", ""},
                          {HttpMethod::Post, "POST", R"({"function":"ping"})"},
                          {HttpMethod::Put, "PUT", std::string(3000, 'm')}};
    for (const Case& c : cases) {
        HttpRequest request = Request(c.method, server.Url("/action?uid=7"), c.body);
        request.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"X-Second", "2"}};
        // Passed as a copy, because request.headers is compared with what the server saw further
        // down.
        const HttpResult result = SendAndWait(request);

        ASSERT_TRUE(result.Answered()) << c.methodText << ": " << result.error;
        EXPECT_EQ(result.response.status, 201) << c.methodText;
        EXPECT_EQ(result.response.body, "echo:" + c.body) << c.methodText;
        // Sent as X-Answer and asked for in lower case, so the lookup must ignore the case of a
        // name.
        EXPECT_EQ(result.response.Header("x-answer"), "yes") << c.methodText;

        // The server collects the requests of all three cases, so the latest one belongs to this
        // case.
        const LoopbackRequest seen = server.Requests().back();
        EXPECT_EQ(seen.method, c.methodText);
        EXPECT_EQ(seen.target, "/action?uid=7");
        EXPECT_EQ(seen.body, c.body);
        std::vector<HttpHeader> callerHeaders;
        for (const HttpHeader& header : seen.headers) {
            // The transport adds headers of its own, such as Host, so only the names the test set
            // are kept. Searching with rfind from position 0 is a prefix test: it can match at the
            // start and nowhere else.
            if (header.name == "Content-Type" || header.name.rfind("X-", 0) == 0) {
                callerHeaders.push_back(header);
            }
        }
        EXPECT_EQ(callerHeaders, request.headers) << c.methodText << ": in order, unfiltered";
        // libcurl adds an Accept header by default and can add Expect for larger uploads, so their
        // absence must be brought about by the client.
        EXPECT_FALSE(seen.HasHeader("Accept")) << c.methodText;
        EXPECT_FALSE(seen.HasHeader("Expect")) << c.methodText;
        EXPECT_FALSE(seen.HasHeader("Cookie")) << c.methodText;
        EXPECT_FALSE(seen.HasHeader("Authorization")) << c.methodText;
    }
}

TEST_F(CurlHttpClientTest, EveryStatusIsAnAnswerNotAFailure) {
    for (int status : {204, 400, 404, 500, 503}) {
        LoopbackHttpServer server([status](const LoopbackRequest&) {
            // HTTP allows no body on a 204, so that case sends none.
            return LoopbackReply::Make(status, status == 204 ? "" : "detail");
        });
        const HttpResult result = SendAndWait(Request(HttpMethod::Get, server.Url("/s")));
        EXPECT_TRUE(result.Answered()) << status << ": " << result.error;
        EXPECT_EQ(result.response.status, status);
    }
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedOnlyWhenAskedAndEachHopIsChecked) {
    // A second server on its own port, so that a redirect can lead to another origin. It answers
    // with the method it received, which lets the body prove whether a hop changed it.
    LoopbackHttpServer target(
        [](const LoopbackRequest& request) { return LoopbackReply::Make(200, "final " + request.method); });
    // The handler below holds this string by reference, so it has to be declared before that
    // server and outlive it.
    const std::string targetUrl = target.Url("/file.bin?sig=1");
    LoopbackHttpServer server([&](const LoopbackRequest& request) {
        if (request.target == "/relative") {
            return LoopbackReply::Make(302, "", {{"Location", "/landing"}});
        }
        if (request.target == "/landing") {
            return LoopbackReply::Make(200, "landed");
        }
        if (request.target == "/see-other") {
            return LoopbackReply::Make(303, "", {{"Location", targetUrl}});
        }
        if (request.target == "/to-clear-text") {
            return LoopbackReply::Make(307, "", {{"Location", "http://maps.example.com/x"}});
        }
        // Reached by each path not named above; the table uses /permanent for it.
        return LoopbackReply::Make(308, "", {{"Location", targetUrl}});
    });

    std::vector<std::pair<std::string, std::string>> asked;
    auto allowAll = [&asked](const std::string& from, const std::string& to) {
        asked.emplace_back(from, to);
        return true;
    };
    auto refuseAll = [](const std::string&, const std::string&) { return false; };

    struct Case {
        const char* name;
        HttpMethod method;
        std::string path;
        std::function<bool(const std::string&, const std::string&)> allow;
        int status;
        std::string body;
    };
    // A redirect that is not followed still counts as an answer: the caller gets the 3xx itself,
    // not a failure. The last case has a predicate that agrees, yet the hop is not taken, so the
    // caller's consent cannot override the rule against clear text to a host off loopback.
    const Case cases[] = {
        {"not asked: the 3xx comes back", HttpMethod::Get, "/relative", nullptr, 302, ""},
        {"refused by the caller", HttpMethod::Get, "/relative", refuseAll, 302, ""},
        {"relative Location followed", HttpMethod::Get, "/relative", allowAll, 200, "landed"},
        {"303 after POST goes on as GET", HttpMethod::Post, "/see-other", allowAll, 200, "final GET"},
        {"308 keeps the method", HttpMethod::Put, "/permanent", allowAll, 200, "final PUT"},
        {"never to clear text off loopback", HttpMethod::Get, "/to-clear-text", allowAll, 307, ""},
    };
    for (const Case& c : cases) {
        asked.clear();
        HttpRequest request = Request(c.method, server.Url(c.path), "payload");
        request.allowRedirect = c.allow;
        const HttpResult result = SendAndWait(request);
        ASSERT_TRUE(result.Answered()) << c.name << ": " << result.error;
        EXPECT_EQ(result.response.status, c.status) << c.name;
        EXPECT_EQ(result.response.body, c.body) << c.name;
    }
    // Run once more on its own to look at the predicate's arguments. One call is expected, because
    // /landing answers 200 and ends the chain.
    HttpRequest relative = Request(HttpMethod::Get, server.Url("/relative"));
    relative.allowRedirect = allowAll;
    asked.clear();
    SendAndWait(relative);
    // Fatal on purpose, since the next lines index into the vector.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, server.Url("/relative"));
    EXPECT_EQ(asked[0].second, server.Url("/landing")) << "the predicate sees the resolved absolute URL";
}

TEST_F(CurlHttpClientTest, TimeOutIsAFailureWhoseTextHoldsNoQuery) {
    // No byte of an answer is sent, so the 300 ms limit set below is what ends the exchange.
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackReply{"", true}; });
    HttpRequest request = Request(HttpMethod::Get, server.Url("/slow?X-Signature=topsecret"));
    request.timeout = milliseconds(300);
    const HttpResult result = SendAndWait(request);
    EXPECT_EQ(result.failure, HttpFailureKind::Timeout) << result.error;
    // No status line arrived, hence 0. A failure after the headers keeps the status instead, as
    // CapAndAbortEndTheDownload checks.
    EXPECT_EQ(result.response.status, 0);
    // Signed URLs carry their credential in the query, so error texts must leave it out.
    EXPECT_EQ(result.error.find("topsecret"), std::string::npos) << result.error;
}

TEST_F(CurlHttpClientTest, TransportFailuresAreToldApartFromAnswers) {
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort());
    struct Case {
        std::string url;
        HttpFailureKind kind;
    };
    // The first URL is acceptable and fails on connecting. The others are refused for the URL
    // itself: clear text to a host off loopback, a scheme other than http or https even on
    // loopback, and text that does not parse.
    const Case cases[] = {
        {closedPort + "/x?token=topsecret", HttpFailureKind::Connect},
        {"http://maps.example.com/x?token=topsecret", HttpFailureKind::RefusedUrl},
        {"ftp://127.0.0.1/file", HttpFailureKind::RefusedUrl},
        {"not a url", HttpFailureKind::RefusedUrl},
    };
    for (const Case& c : cases) {
        const HttpResult result = SendAndWait(Request(HttpMethod::Get, c.url));
        EXPECT_FALSE(result.Answered()) << c.url;
        EXPECT_EQ(result.failure, c.kind) << c.url << ": " << result.error;
        EXPECT_FALSE(result.error.empty()) << c.url;
        EXPECT_EQ(result.error.find("topsecret"), std::string::npos) << result.error;
    }
}

// The byte at index i depends on i, for example 'b' at index 27, so lost, repeated or swapped
// pieces show up in a comparison. A piece of 16384 bytes shifts the alphabet by 4, because 16384
// is not a multiple of 26.
std::string Pattern(std::size_t size) {
    std::string body(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

TEST_F(CurlHttpClientTest, StreamedDownloadHearsTheLengthThenBoundedChunks) {
    const std::string body = Pattern(100000);
    LoopbackHttpServer server([&body](const LoopbackRequest&) { return LoopbackReply::Make(200, body); });
    // The callbacks write these locals, and the test reads them only after the exchange has
    // completed, so they need no lock.
    std::int64_t declared = 0;
    std::string received;
    std::size_t largestChunk = 0;
    HttpRequest request = Request(HttpMethod::Get, server.Url("/map.bin"));
    request.onContentLength = [&declared](std::int64_t length) {
        declared = length;
        return true;
    };
    request.onChunk = [&](const std::uint8_t* data, std::size_t size) {
        largestChunk = std::max(largestChunk, size);
        received.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    const HttpResult result = SendAndWait(request);
    ASSERT_TRUE(result.Answered()) << result.error;
    EXPECT_EQ(declared, 100000);
    EXPECT_EQ(received, body);
    EXPECT_LE(largestChunk, HttpRequest::ChunkSize);
    EXPECT_TRUE(result.response.body.empty()) << "a streamed body is not also collected";
}

TEST_F(CurlHttpClientTest, CapAndAbortEndTheDownload) {
    // Declares 1000000 bytes but holds 40000, so the body can never complete and something else
    // must end the exchange.
    const std::string partial = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + Pattern(40000);
    // Chunk sizes are hexadecimal: 4000 is 16384 bytes. The first chunk stays under the 20000 cap
    // of the case below and the second brings the total to 32768, which exceeds it. No length is
    // declared, so only counting received bytes can detect this.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4000\r\n" +
                                Pattern(0x4000) + "\r\n4000\r\n" + Pattern(0x4000) + "\r\n";
    LoopbackHttpServer server([&](const LoopbackRequest& request) {
        if (request.target == "/declared-big") {
            return LoopbackReply::Make(200, Pattern(5000));
        }
        if (request.target == "/chunked") {
            return LoopbackReply{chunked, true};
        }
        return LoopbackReply{partial, true};
    });

    // Must come before the table, whose last case takes its token and refers to it from a lambda.
    Async::CancellationSource cancelOnFirstChunk;
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t cap;
        std::function<bool(const std::uint8_t*, std::size_t)> onChunk;
        std::function<bool(std::int64_t)> onContentLength;
        Async::CancellationToken token;
        HttpFailureKind kind;
    };
    // A cap of 0 means no cap, so the /partial cases can end only through the receiver or the
    // token. The declared 5000 bytes exceed the cap of 1000. In the length case the receiver would
    // accept chunks, but 1000000 is not below 500000, so it refuses beforehand.
    const Case cases[] = {
        {"declared length over the cap",
         "/declared-big",
         1000,
         nullptr,
         nullptr,
         {},
         HttpFailureKind::TooLarge},
        {"undeclared length runs over the cap",
         "/chunked",
         20000,
         nullptr,
         nullptr,
         {},
         HttpFailureKind::TooLarge},
        {"receiver refuses a chunk",
         "/partial",
         0,
         [](const std::uint8_t*, std::size_t) { return false; },
         nullptr,
         {},
         HttpFailureKind::ReceiverRefused},
        {"receiver refuses the length",
         "/partial",
         0,
         [](const std::uint8_t*, std::size_t) { return true; },
         [](std::int64_t length) { return length < 500000; },
         {},
         HttpFailureKind::ReceiverRefused},
        {"caller cancels mid-body", "/partial", 0,
         [&cancelOnFirstChunk](const std::uint8_t*, std::size_t) {
             // Returns true after cancelling, so the expected Canceled can come only from the
             // token and not from a refused chunk.
             cancelOnFirstChunk.Cancel();
             return true;
         },
         nullptr, cancelOnFirstChunk.Token(), HttpFailureKind::Canceled},
    };
    for (const Case& c : cases) {
        HttpRequest request = Request(HttpMethod::Get, server.Url(c.path));
        request.maxBodyBytes = c.cap;
        request.onChunk = c.onChunk;
        request.onContentLength = c.onContentLength;
        const HttpResult result = SendAndWait(request, c.token);
        EXPECT_EQ(result.failure, c.kind) << c.name << ": " << result.error;
        EXPECT_EQ(result.response.status, 200) << c.name << ": the status that had arrived";
    }
}

TEST_F(CurlHttpClientTest, CancelledBeforeSendingNeverReachesTheServer) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackReply::Make(200, "x"); });
    Async::CancellationSource source;
    // Cancelled before Send is called, so no timing is involved; the empty request list below
    // shows that the POST had no effect on the server.
    source.Cancel();
    const HttpResult result = SendAndWait(Request(HttpMethod::Post, server.Url("/a"), "{}"), source.Token());
    EXPECT_EQ(result.failure, HttpFailureKind::Canceled);
    EXPECT_TRUE(server.Requests().empty());
}

// A TLS server on 127.0.0.1 that takes connections and never answers a handshake: every
// transfer to it waits in its handshake until it is stopped.
class StalledTlsServer {
public:
    StalledTlsServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at 0, so the system picks a free one and getsockname reads it back into
        // address. The order of the calls in the condition matters, and the first failure stops
        // the chain.
        socklen_t length = sizeof(address);
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_listener, 16) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // A constructor cannot use gtest's fatal assertions, so the failure is recorded and
            // construction goes on.
            ADD_FAILURE() << "no loopback listener: " << std::strerror(errno);
        }
        _port = ntohs(address.sin_port);
    }
    ~StalledTlsServer() {
        for (int connection : _connections) {
            ::close(connection);
        }
        ::close(_listener);
    }
    // The object owns its descriptors; a copy would close them a second time.
    StalledTlsServer(const StalledTlsServer&) = delete;
    StalledTlsServer& operator=(const StalledTlsServer&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/maps/7.json?sig=x"; }

    // Takes the next connection once its client has sent the opening of its handshake. False
    // when none came in time.
    bool AcceptHandshake(milliseconds timeout) {
        // The timeout applies to each of the two waits, so one call can take up to twice as long.
        // Waiting first keeps accept4 from blocking without a limit.
        if (!WaitReadable(_listener, timeout)) {
            return false;
        }
        const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            return false;
        }
        // Stored before the handshake check, so the destructor closes it on each path. It stays
        // open until then, which means an end of stream seen earlier comes from the client.
        _connections.push_back(connection);
        if (!WaitReadable(connection, timeout)) {
            return false;
        }
        char bytes[4096];
        const ssize_t length = ::recv(connection, bytes, sizeof(bytes), MSG_DONTWAIT);
        return length > 0 && bytes[0] == 0x16;  // a TLS handshake record
    }

    // How many of the taken connections the client has already closed.
    int ClosedByClient() const {
        int closed = 0;
        for (int connection : _connections) {
            // Handshake bytes not yet read come ahead of the end of the stream, so they are
            // drained first.
            while (true) {
                char bytes[4096];
                const ssize_t length = ::recv(connection, bytes, sizeof(bytes), MSG_DONTWAIT);
                if (length > 0) {
                    continue;
                }
                // A result of 0 is an orderly close and ECONNRESET an abrupt one. On an open, idle
                // connection the non-blocking recv fails with another errno and adds 0.
                closed += length == 0 || errno == ECONNRESET ? 1 : 0;
                break;
            }
        }
        return closed;
    }

private:
    // Also true when the peer has hung up, so callers still have to look at what recv returns. A
    // timeout or a poll error gives false.
    static bool WaitReadable(int descriptor, milliseconds timeout) {
        pollfd entry{descriptor, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(timeout.count())) == 1;
    }

    int _listener = -1;
    int _port = 0;
    std::vector<int> _connections;
};

// A client destroyed while two transfers are in their TLS handshake and two more wait for a
// worker: the destructor has ended every transfer when it returns, none of the request's
// callbacks runs, and each exchange ends cancelled.
TEST(CurlHttpClientCloseTest, DestroyingTheClientEndsTransfersStalledInTheirHandshake) {
    Async::TestScheduler scheduler;
    StalledTlsServer server;
    std::atomic<int> callbacks{0};
    std::vector<Async::Task<HttpResult>> exchanges;
    // Held by pointer so the test can destroy it midway. Two workers for four requests leave two
    // exchanges queued.
    auto client = std::make_unique<CurlHttpClient>(2);
    for (int index = 0; index < 4; ++index) {
        HttpRequest request = Request(HttpMethod::Get, server.Url());
        // Far beyond SafetyTimeout, so that a request timeout is not what ends these transfers.
        request.timeout = milliseconds(60000);
        request.onContentLength = [&callbacks](std::int64_t) {
            callbacks.fetch_add(1);
            return true;
        };
        request.onChunk = [&callbacks](const std::uint8_t*, std::size_t) {
            callbacks.fetch_add(1);
            return true;
        };
        request.allowRedirect = [&callbacks](const std::string&, const std::string&) {
            callbacks.fetch_add(1);
            return true;
        };
        exchanges.push_back(client->Send(std::move(request)));
    }
    // Two handshakes seen mean that both workers are inside a transfer. Without this wait the
    // client could be destroyed before anything had connected.
    ASSERT_TRUE(server.AcceptHandshake(SafetyTimeout));
    ASSERT_TRUE(server.AcceptHandshake(SafetyTimeout));

    client.reset();
    // Checked at once, without a grace period, because the destructor promises that the transfers
    // have ended when it returns.
    EXPECT_EQ(server.ClosedByClient(), 2) << "a transfer of the destroyed client is still connected";

    // The tasks outlive their client, and their completion is seen by pumping the dispatcher. The
    // two that never got a worker must complete as well.
    EXPECT_TRUE(scheduler.Dispatcher().PumpUntil(
        [&] {
            return std::all_of(
                exchanges.begin(), exchanges.end(),
                [](const Async::Task<HttpResult>& exchange) { return exchange.IsCompleted(); });
        },
        SafetyTimeout));
    for (const Async::Task<HttpResult>& exchange : exchanges) {
        EXPECT_EQ(exchange.Result().failure, HttpFailureKind::Canceled) << exchange.Result().error;
    }
    // Read last, so that a callback run during the pumping would be counted too.
    EXPECT_EQ(callbacks.load(), 0);
}

}  // namespace
}  // namespace Platform::Http
