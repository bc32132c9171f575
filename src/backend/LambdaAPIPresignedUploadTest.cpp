/*
 * Drives the presigned upload against a scripted HTTP client and checks what is sent, what comes
 * back as a value and what is logged. The tests call AllowStorageHost, because an upload is
 * refused while no host predicate is installed. They go from local refusals through a successful
 * PUT and failed replies to a thrown fault and to the slots shared with ordinary actions. The slot
 * count must be full again after each of these, since a lost slot would leave fewer for all later
 * requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendTestFakes.h"
#include "backend/LambdaAPI.h"

namespace Hobnook::Backend {
namespace {

using Platform::Async::Task;
using Platform::Http::FakeHttpReply;
using Platform::Http::HttpFailureKind;
using Platform::Http::HttpHeader;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;

// The query carries the signature, which must stay out of the log; the failure test searches the
// log for sig=abc.
constexpr const char* StorageUrl = "https://storage.test/maps/m1/map.json?exp=9&sig=abc";

class PresignedUploadTest : public Testing::BackendClientFixture {
protected:
    // The predicate gets the host alone and compares it whole, so a.storage.test would be refused.
    void AllowStorageHost() {
        api->SetUploadHostAllowed([](const std::string& host) { return host == "storage.test"; });
    }

    // The body is fixed so that the PUT test can compare the sent bytes with the same literal.
    // Tests that look at a task before it has finished call the client directly instead.
    PresignedUploadResult Upload(const std::string& url, std::vector<HttpHeader> headers = {}) {
        return Run(api->UploadToPresignedUrlAsync(url, "{\"map\":1}", std::move(headers)));
    }
};

// An empty URL would fail the https check too, so its own message shows that emptiness is tested
// first.
TEST_F(PresignedUploadTest, RefusalsComeBeforeAnyRequestOrSlot) {
    struct Case {
        const char* name;
        const char* url;
        bool allowHost;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", true, "Empty upload URL"},
        {"plain http", "http://storage.test/maps/m1/map.json", true, "Upload URL must be https"},
        {"not absolute", "maps/m1/map.json", true, "Upload URL must be https"},
        {"other scheme", "ftp://storage.test/m1", true, "Upload URL must be https"},
        {"no allow-list installed", StorageUrl, false, "Upload host not in allowlist: storage.test"},
        {"host not allowed", "https://evil.test/m1?sig=abc", true, "Upload host not in allowlist: evil.test"},
    };
    for (const Case& c : cases) {
        // The client outlives the loop, so without this the fifth row would inherit the predicate
        // of the fourth and pass the host check.
        api->SetUploadHostAllowed(nullptr);
        if (c.allowHost) {
            AllowStorageHost();
        }
        Task<PresignedUploadResult> task = api->UploadToPresignedUrlAsync(c.url, "bytes", {});
        // Refused at once, before the slot wait.
        ASSERT_TRUE(task.IsSucceeded()) << c.name;
        EXPECT_EQ(task.Result().Error, c.error) << c.name;
        EXPECT_EQ(task.Result().ResponseCode, 0) << c.name;
        EXPECT_FALSE(task.Result().IsSuccess()) << c.name;
    }
    EXPECT_EQ(http.RequestCount(), 0u);
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
    // A refusal leaves no line under the method's name, unlike the HTTP and connection failures
    // tested below.
    EXPECT_FALSE(log.Contains("UploadToPresignedUrlAsync"));
}

TEST_F(PresignedUploadTest, APutOfTheBytesWithTheCallersHeadersOnly) {
    AllowStorageHost();
    // Set only so that a leak would show: actions add the session token to their parameters, an
    // upload must not.
    session.token = "secret-token";
    // The scheme check ignores case, and the reply is registered under this same spelling of the
    // URL.
    const std::string upperCase = "HTTPS://storage.test/maps/m1/map.json?sig=abc";
    http.SetReply(upperCase, FakeHttpReply::Answer(204, ""));
    const PresignedUploadResult result =
        Upload(upperCase, {{"Content-Type", "application/json"}, {"X-Extra", "1"}});

    EXPECT_TRUE(result.IsSuccess());
    EXPECT_EQ(result.ResponseCode, 204);
    ASSERT_EQ(http.RequestCount(), 1u);
    const HttpRequest sent = http.Requests()[0];
    EXPECT_EQ(sent.method, HttpMethod::Put);
    EXPECT_EQ(sent.body, "{\"map\":1}");
    // Comparing the whole list catches an added, a dropped and a reordered header alike.
    EXPECT_EQ(sent.headers,
              (std::vector<HttpHeader>{{"Content-Type", "application/json"}, {"X-Extra", "1"}}));
    // An upload may take 120 s, six times the 20 s of an ordinary action.
    EXPECT_EQ(sent.timeout, std::chrono::seconds(120));
    // Following a redirect would carry the bytes to a host that the predicate never saw.
    EXPECT_FALSE(sent.allowRedirect);
    EXPECT_EQ(sent.body.find("secret-token"), std::string::npos);
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
}

// An HTTP failure keeps its status as the code, while a transport failure has code 0 and puts its
// number in the text: 6 for a time-out, 1 for a refused connection.
TEST_F(PresignedUploadTest, FailuresAreValuesAndLeaveTheOnlineStateAlone) {
    AllowStorageHost();
    struct Case {
        const char* name;
        FakeHttpReply reply;
        // Null marks the row that must succeed; its logLine is then not looked at.
        const char* error;
        int code;
        const char* logLine;
    };
    const Case cases[] = {
        {"200", FakeHttpReply::Answer(200, "ignored"), nullptr, 200, nullptr},
        {"403", FakeHttpReply::Answer(403, "<Error>denied</Error>"), "HTTP error: 403", 403,
         "UploadToPresignedUrlAsync: HTTP 403"},
        {"redirect not followed",
         FakeHttpReply::Answer(307, "", {{"Location", "https://storage.test/other"}}), "HTTP error: 307", 307,
         "UploadToPresignedUrlAsync: HTTP 307"},
        {"time-out", FakeHttpReply::Failure(HttpFailureKind::Timeout, "timed out"), "Connection error: 6", 0,
         "UploadToPresignedUrlAsync: Request error: 6"},
        {"no connection", FakeHttpReply::Failure(HttpFailureKind::Connect, "refused"), "Connection error: 1",
         0, "UploadToPresignedUrlAsync: Request error: 1"},
    };
    for (const Case& c : cases) {
        log.Clear();
        http.SetReply(StorageUrl, c.reply);
        // The redirect target would answer 200, so following the 307 would turn that row into a
        // success with two requests.
        http.Current().Script("https://storage.test/other", FakeHttpReply::Answer(200, ""));
        // The count runs on across the rows, so each row is measured by its difference.
        const std::size_t before = http.RequestCount();
        const PresignedUploadResult result = Upload(StorageUrl);
        EXPECT_EQ(http.RequestCount(), before + 1) << c.name;
        if (c.error == nullptr) {
            EXPECT_TRUE(result.IsSuccess()) << c.name;
        } else {
            EXPECT_EQ(result.Error, c.error) << c.name;
            EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
            EXPECT_FALSE(log.Contains("sig=abc")) << c.name;
        }
        EXPECT_EQ(result.ResponseCode, c.code) << c.name;
        EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize) << c.name;
    }
    // Two rows were transport failures of the kind that takes the client offline when an action
    // meets them.
    EXPECT_TRUE(api->IsOnline());
    EXPECT_TRUE(toasts.empty());
}

// An exception from the HTTP client is not turned into a result value as a failed reply is: the
// task faults. The slot must come back on this path as well.
TEST_F(PresignedUploadTest, AnUnexpectedFaultFailsTheTaskAfterTheSlotIsFree) {
    AllowStorageHost();
    http.throwOnSend = true;
    Task<PresignedUploadResult> upload = api->UploadToPresignedUrlAsync(StorageUrl, "bytes", {});
    scheduler.RunUntilIdle();
    EXPECT_TRUE(upload.IsFaulted());
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
}

TEST_F(PresignedUploadTest, UploadsAndActionsShareTheFifteenSlots) {
    AllowStorageHost();
    FakeHttpReply slowAction = FakeHttpReply::Answer(200, "{}");
    // The delay keeps all fifteen slots taken while the upload is started.
    slowAction.delay = std::chrono::seconds(1);
    http.SetReply(Url, slowAction);
    http.Current().Script(StorageUrl, FakeHttpReply::Answer(200, ""));

    std::vector<Task<ServerResponse>> actions;
    for (int i = 0; i < LambdaAPI::HttpRequestPoolSize; ++i) {
        actions.push_back(api->GetInventory());
    }
    Task<PresignedUploadResult> upload = api->UploadToPresignedUrlAsync(StorageUrl, "bytes", {});
    scheduler.RunUntilIdle();
    // Fifteen actions are out and the upload waits as the sixteenth, so it has sent nothing yet.
    EXPECT_FALSE(upload.IsCompleted());
    EXPECT_EQ(http.RequestCount(), static_cast<std::size_t>(LambdaAPI::HttpRequestPoolSize));

    // At 1 s the actions end and free their slots; the upload's reply has no delay, so it finishes
    // within the same step.
    scheduler.Advance(std::chrono::seconds(1));
    ASSERT_TRUE(upload.IsSucceeded());
    EXPECT_TRUE(upload.Result().IsSuccess());
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
}

}  // namespace
}  // namespace Hobnook::Backend
