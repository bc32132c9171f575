/*
 * Checks the scripted HTTP client against the contract that real callers rely on. A test creates
 * the scheduler first, then the client, queues replies per URL with Script and collects the tasks
 * that Send returns. Results are read once the scheduler has run or its clock has been moved, so
 * the tests need no real waiting; the one exception is a refused URL, which is read straight after
 * Send.
 */
#include "platform/http/FakeHttpClient.h"

#include <gtest/gtest.h>

#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"

namespace Platform::Http {
namespace {

using std::chrono::milliseconds;

HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

TEST(FakeHttpClient, RepliesInScriptOrderAndKeepsEveryRequest) {
    Async::TestScheduler scheduler;
    FakeHttpClient client;
    const std::string url = "https://api.example.com/action";
    // Two replies are queued under one URL, so the order of these calls decides which send gets
    // which: the first send times out and the second is answered with 200.
    client.Script(url, FakeHttpReply::Failure(HttpFailureKind::Timeout));
    client.Script(url, FakeHttpReply::Answer(200, R"({"ok":true})"));

    HttpRequest post = Get(url);
    post.method = HttpMethod::Post;
    post.body = R"({"function":"getInventory"})";
    post.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    const Async::Task<HttpResult> first = client.Send(post);
    const Async::Task<HttpResult> second = client.Send(post);
    // One send more than there are scripted replies, to show that the last reply is reused rather
    // than used up.
    const Async::Task<HttpResult> third = client.Send(post);
    // Nothing is scripted for this URL, and its query carries a marker word that the error text
    // must not repeat.
    const Async::Task<HttpResult> unscripted = client.Send(Get("https://api.example.com/other?token=secret"));
    scheduler.RunUntilIdle();

    EXPECT_EQ(first.Result().failure, HttpFailureKind::Timeout);
    EXPECT_EQ(second.Result().response.body, R"({"ok":true})");
    EXPECT_EQ(third.Result().response.status, 200) << "the last reply keeps answering";
    EXPECT_EQ(unscripted.Result().failure, HttpFailureKind::Other);
    EXPECT_EQ(unscripted.Result().error.find("secret"), std::string::npos);

    const std::vector<HttpRequest> requests = client.Requests();
    // Three posts plus the unscripted GET make four: a request is recorded even when it ends in a
    // failure.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].body, post.body);
    EXPECT_EQ(requests[0].headers, post.headers);
}

TEST(FakeHttpClient, DelayFollowsTheFakeClockAndCancellationEndsIt) {
    Async::TestScheduler scheduler;
    FakeHttpClient client;
    FakeHttpReply slow = FakeHttpReply::Answer(200, "late");
    slow.delay = milliseconds(8000);
    client.Script("https://api.example.com/slow", slow);

    const Async::Task<HttpResult> waited = client.Send(Get("https://api.example.com/slow"));
    Async::CancellationSource source;
    const Async::Task<HttpResult> abandoned =
        client.Send(Get("https://api.example.com/slow"), source.Token());
    // Both sends started at fake time 0 with a delay of 8000 ms, so at 7999 ms neither reply is
    // due yet.
    scheduler.Advance(milliseconds(7999));
    EXPECT_FALSE(waited.IsCompleted());
    // Cancelling one millisecond before the reply is due shows that the token ends only its own
    // exchange; the other still completes when the clock reaches 8000.
    source.Cancel();
    scheduler.Advance(milliseconds(1));
    EXPECT_EQ(waited.Result().response.body, "late");
    EXPECT_EQ(abandoned.Result().failure, HttpFailureKind::Canceled);
}

TEST(FakeHttpClient, StreamsChunksAndAppliesTheCapAndRedirectRules) {
    Async::TestScheduler scheduler;
    FakeHttpClient client;
    FakeHttpReply file;
    file.headers = {{"Content-Length", "9"}};
    file.chunks = {"abc", "def", "ghi"};
    client.Script("https://cdn.example.com/file", file);
    // The redirect points at the file scripted above, so one script serves both the followed and
    // the unfollowed case.
    client.Script("https://cdn.example.com/moved",
                  FakeHttpReply::Answer(302, "", {{"Location", "https://cdn.example.com/file"}}));

    std::vector<std::string> chunks;
    std::int64_t declared = 0;
    HttpRequest stream = Get("https://cdn.example.com/moved");
    // Setting this predicate is what turns redirect following on; it accepts the hop because the
    // target host contains "cdn.".
    stream.allowRedirect = [](const std::string&, const std::string& to) {
        return to.find("cdn.") != std::string::npos;
    };
    stream.onContentLength = [&declared](std::int64_t length) {
        declared = length;
        return true;
    };
    stream.onChunk = [&chunks](const std::uint8_t* data, std::size_t size) {
        chunks.emplace_back(reinterpret_cast<const char*>(data), size);
        return true;
    };
    const Async::Task<HttpResult> streamed = client.Send(stream);
    HttpRequest capped = Get("https://cdn.example.com/file");
    // The file is three chunks of 3 bytes, 9 in all, so a cap of 8 is exceeded by a single byte.
    capped.maxBodyBytes = 8;
    const Async::Task<HttpResult> tooLarge = client.Send(capped);
    // Without allowRedirect the 302 itself is the final answer, not a failure.
    const Async::Task<HttpResult> notFollowed = client.Send(Get("https://cdn.example.com/moved"));
    scheduler.RunUntilIdle();

    ASSERT_TRUE(streamed.Result().Answered());
    EXPECT_EQ(chunks, (std::vector<std::string>{"abc", "def", "ghi"}));
    EXPECT_EQ(declared, 9);
    EXPECT_EQ(tooLarge.Result().failure, HttpFailureKind::TooLarge);
    EXPECT_EQ(notFollowed.Result().response.status, 302);
    // Plain http to a host that is not loopback is refused. The result is read with no scheduler
    // run in between, so the refusal must already be there when Send returns.
    EXPECT_EQ(client.Send(Get("http://cdn.example.com/file")).Result().failure, HttpFailureKind::RefusedUrl);
}

}  // namespace
}  // namespace Platform::Http
