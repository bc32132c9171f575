/*
 * Runs the backend client against scripted HTTP replies and a test clock, and fixes what it sends,
 * what each reply becomes and which side effects follow. The fixture connects the client to a fake
 * session and to recorders for analytics, the session guard, toasts and connectivity changes. A
 * typical test scripts replies in order, starts a call, lets the scheduler run until idle and
 * reads the finished task and the recordings. Delays pass only through Advance, so retries, slots
 * and probes can be checked to the millisecond.
 */
#include "backend/LambdaAPI.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ILambdaAnalytics.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/ISessionGuard.h"
#include "backend/LambdaErrorRules.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/http/FakeHttpClient.h"

namespace Hobnook::Backend {
namespace {

using Platform::Async::Task;
using Platform::Async::TestScheduler;
using Platform::Engine::LogCapture;
using Platform::Http::FakeHttpClient;
using Platform::Http::FakeHttpReply;
using Platform::Http::HttpFailureKind;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using std::chrono::milliseconds;

// Actions share this one address and differ only in the body, so replies are scripted in call
// order and not per action.
constexpr const char* Url = "https://backend.test/";

// The defaults describe a signed-out device: no current uid, and saved values that are the text
// "null". Such a token is not sent, which is why other tests expect plain {} as parameters.
class FakeSession : public ILambdaSessionProvider {
public:
    std::string currentUid;
    std::string savedUid = "null";
    std::string token = "null";
    // Makes reading the token fail, which happens before a request is sent.
    bool throwOnToken = false;

    std::string GetCurrentUid() const override { return currentUid; }
    std::string GetSavedUserId() const override { return savedUid; }
    std::string GetUserToken() const override {
        if (throwOnToken) {
            throw std::runtime_error("save file unreadable");
        }
        return token;
    }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// Each report as one line, so a test compares the whole list at once.
class RecordingAnalytics : public ILambdaAnalytics {
public:
    std::vector<std::string> events;

    void TrackNetworkTransportFailed(const std::string& fn, const std::string& name, int code,
                                     bool retry) override {
        // The last field tells whether another attempt follows, as in
        // transport|createUser|CANT_CONNECT|1|retry.
        events.push_back("transport|" + fn + "|" + name + "|" + std::to_string(code) + "|" +
                         (retry ? "retry" : "final"));
    }
    void TrackNetworkHttpErrorStatus(const std::string& fn, int status, const std::string& bucket) override {
        events.push_back("status|" + fn + "|" + std::to_string(status) + "|" + bucket);
    }
    void TrackServerRequestFailed(const std::string& fn, const std::string& text, int code,
                                  bool network) override {
        // The last field is net for failures flagged as network trouble and server for the others,
        // which include an unknown transport failure such as code 7.
        events.push_back("failed|" + fn + "|" + text + "|" + std::to_string(code) + "|" +
                         (network ? "net" : "server"));
    }
    void TrackServerResponseParseFailed(const std::string& fn, const std::string& prefix, bool raw) override {
        events.push_back("parse|" + fn + "|" + prefix + "|" + (raw ? "raw" : "plain"));
    }
};

class FakeGuard : public ISessionGuard {
public:
    // Reasons in order of arrival; an empty list shows that the guard was not told of anything.
    std::vector<std::string> invalidated;

    bool IsAuthInvalidationError(const std::string& text) const override {
        // Searches within the text, so a longer message that contains the code counts too.
        return text.find("token_not_correct") != std::string::npos;
    }
    void NotifySessionInvalidated(const std::string& reason) override { invalidated.push_back(reason); }
};

// An HTTP client whose every send fails before it hands back a task.
class ThrowingHttpClient : public Platform::Http::IHttpClient {
public:
    Task<Platform::Http::HttpResult> Send(HttpRequest, Platform::Async::CancellationToken) override {
        // Thrown while the client already holds a request slot, so this shows whether an exception
        // gives the slot back.
        throw std::runtime_error("transfer pool exhausted");
    }
};

class LambdaAPITest : public ::testing::Test {
protected:
    void SetUp() override { api = MakeClient(http); }

    // The live client is dropped first: only one client may be live.
    std::unique_ptr<LambdaAPI> MakeClient(Platform::Http::IHttpClient& client) {
        api.reset();
        // The result is handed to the caller and not stored, so api stays null unless the caller
        // assigns it.
        auto made = std::make_unique<LambdaAPI>(client);
        made->Start(Url);
        made->SetSessionProvider(&session);
        made->SetSessionGuard(&guard);
        made->SetAnalytics(&analytics);
        // Returns the text unchanged, so the expected toasts can be written as the server's own
        // words.
        made->SetTranslator([](std::string_view text) { return std::string(text); });
        made->NotificationRequested.Subscribe([this](const std::string& text, bool isError) {
            toasts.push_back((isError ? "E:" : "I:") + text);
        });
        made->ConnectivityChanged.Subscribe([this](bool online) { connectivity.push_back(online); });
        return made;
    }

    // Lets the scheduler run but does not move the clock, so it suits replies without a delay. If
    // the task did not succeed, the test is marked as failed and an empty response is returned,
    // because there would be no result to read.
    ServerResponse Call(const std::string& fn, const std::string& params, bool showNoti = false) {
        Task<ServerResponse> task = api->CallLambdaBaseAsync(fn, params, showNoti);
        scheduler.RunUntilIdle();
        EXPECT_TRUE(task.IsSucceeded()) << fn;
        return task.IsSucceeded() ? task.Result() : ServerResponse();
    }

    // Covers the fixture's own HTTP client only; tests with a fresh client ask that one.
    std::vector<HttpRequest> Requests() const { return http.Requests(); }

    // Clears the recordings but neither the log nor the scripted replies.
    void Reset() {
        analytics.events.clear();
        toasts.clear();
        connectivity.clear();
        guard.invalidated.clear();
    }

    // Declared first, so it exists before the client and is destroyed after it.
    TestScheduler scheduler;
    LogCapture log;
    FakeHttpClient http;
    FakeSession session;
    RecordingAnalytics analytics;
    FakeGuard guard;
    std::vector<std::string> toasts;
    std::vector<bool> connectivity;
    // Declared last, so it is destroyed first: the client points to the fakes above, and its
    // handlers write into the lists above.
    std::unique_ptr<LambdaAPI> api;
};

TEST_F(LambdaAPITest, SendsOneEnvelopePostWithOnlyItsContentType) {
    // The blanks must be trimmed: the body below carries t1.
    session.token = " t1 ";
    http.Script(Url, FakeHttpReply::Answer(200, R"({"friends":[]})"));
    const ServerResponse response = Call("getMySocial", R"({"uid":"u1"})");

    ASSERT_EQ(Requests().size(), 1u);
    const HttpRequest sent = Requests()[0];
    EXPECT_EQ(sent.method, HttpMethod::Post);
    EXPECT_EQ(sent.url, Url);
    // The parameters travel as a string that holds JSON, not as a nested object, hence the escaped
    // quotes. The session token is added to what the caller passed.
    EXPECT_EQ(sent.body, R"({"function":"getMySocial","params":"{\"uid\":\"u1\",\"token\":\"t1\"}"})");
    // A second header would be one too many: the token belongs in the body only.
    ASSERT_EQ(sent.headers.size(), 1u);
    EXPECT_EQ(sent.headers[0].name, "Content-Type");
    EXPECT_EQ(sent.headers[0].value, "application/json; charset=utf-8");
    EXPECT_EQ(sent.timeout, milliseconds(20000));
    EXPECT_FALSE(sent.allowRedirect);
    EXPECT_TRUE(response.IsSuccess());
    ASSERT_NE(response.GetData(), nullptr);
    EXPECT_TRUE((*response.GetData())["friends"].is_array());
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);

    // Creating a user has a limit of 8 s instead of 20 s. Only the recorded request matters here,
    // not the reply.
    Call(LambdaAPI::CreateUserFunction, R"({"username":"ann"})");
    EXPECT_EQ(Requests().back().timeout, milliseconds(8000));
}

// The target would answer 200, so a followed redirect would show as a success and as a second
// request. It would also carry the password and the token to another host.
TEST_F(LambdaAPITest, NeverFollowsARedirect) {
    http.Script(Url, FakeHttpReply::Answer(307, "", {{"Location", "https://elsewhere.test/"}}));
    http.Script("https://elsewhere.test/", FakeHttpReply::Answer(200, "{}"));
    session.token = "t1";
    const ServerResponse response = Call("loginWithPassword", R"({"username":"ann","password":"pw"})");

    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].url, Url);
    EXPECT_EQ(response.ErrorMessage(),
              "Lambda invocation (URL) loginWithPassword failed with status code 307.");
}

// Only status 200 can succeed for an action: 201 and 204 fail here, although an upload accepts
// 204. The table covers bodies of a 200 first and other statuses after that.
TEST_F(LambdaAPITest, AnswersBecomeResponses) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* error;  // "" for success
        // An array is a valid answer but not an object, so that row succeeds and still has no data
        // to return.
        bool hasObject;
        std::vector<std::string> events;
        std::vector<std::string> toasts;
    };
    const std::string parseFailed = "Cannot parse JSON response. Raw content: ";
    // In the parse events the last field is raw for hello and for a body that begins with a blank,
    // and plain for an empty body and for one that begins with a brace. The body itself is
    // replaced by a marker, so its text reaches neither toast nor analytics. In the 201 and 204
    // rows the status falls into the 4xx bucket.
    const Case cases[] = {
        {"object", 200, R"({"coin":3})", "", true, {}, {}},
        {"array", 200, R"([1,2])", "", false, {}, {}},
        {"plain word",
         200,
         "hello",
         "Cannot parse JSON response. Raw content: [UNPARSEABLE_JSON_BODY]",
         false,
         {"parse|f|[UNPARSEABLE_JSON_BODY]|raw"},
         {"E:Cannot parse JSON response."}},
        {"empty",
         200,
         "",
         "Cannot parse JSON response. Raw content: ",
         false,
         {"parse|f||plain"},
         {"E:Cannot parse JSON response."}},
        {"object then text",
         200,
         R"({"a":1} x)",
         "Cannot parse JSON response. Raw content: [UNPARSEABLE_JSON_BODY]",
         false,
         {"parse|f|[UNPARSEABLE_JSON_BODY]|plain"},
         {"E:Cannot parse JSON response."}},
        {"blank before broken JSON",
         200,
         " {broken",
         "Cannot parse JSON response. Raw content: [UNPARSEABLE_JSON_BODY]",
         false,
         {"parse|f|[UNPARSEABLE_JSON_BODY]|raw"},
         {"E:Cannot parse JSON response."}},
        {"201 is a failure",
         201,
         "",
         "Lambda invocation (URL) f failed with status code 201.",
         false,
         {"status|f|201|4xx", "failed|f|Lambda invocation (URL) f failed with status code 201.|0|server"},
         {"E:Lambda invocation (URL) f failed with status code 201."}},
        {"204 is a failure",
         204,
         "",
         "Lambda invocation (URL) f failed with status code 204.",
         false,
         {"status|f|204|4xx", "failed|f|Lambda invocation (URL) f failed with status code 204.|0|server"},
         {"E:Lambda invocation (URL) f failed with status code 204."}},
        // The error body comes back as the not-JSON marker holding the text.
        {"503 plain text",
         503,
         "Service Unavailable",
         "Service Unavailable",
         true,
         {"status|f|503|5xx", "failed|f|Service Unavailable|0|server"},
         {"E:Service Unavailable"}},
        {"500 with a message",
         500,
         R"({"message":"server_fault","code":9})",
         "server_fault",
         true,
         {"status|f|500|5xx", "failed|f|server_fault|0|server"},
         {"E:server_fault"}},
        {"400 message in a body text",
         400,
         R"({"body":"{\"message\":\"invalid_credentials\"}"})",
         "invalid_credentials",
         true,
         {"status|f|400|4xx", "failed|f|invalid_credentials|0|server"},
         {"E:invalid_credentials"}},
        {"soft denial is not toasted",
         400,
         R"({"message":"PAID_MAP_NOT_OWNED"})",
         "PAID_MAP_NOT_OWNED",
         true,
         {"status|f|400|4xx", "failed|f|PAID_MAP_NOT_OWNED|0|server"},
         {}},
    };
    for (const Case& c : cases) {
        // A new HTTP client and a new API client for each row keep replies, counts and the online
        // state from carrying over.
        FakeHttpClient fresh;
        api = MakeClient(fresh);
        Reset();
        fresh.Script(Url, FakeHttpReply::Answer(c.status, c.body));
        // Toasts are asked for in each row, so an empty toast list means that the client held the
        // toast back.
        Task<ServerResponse> task = api->CallLambdaBaseAsync("f", "{}", true);
        scheduler.RunUntilIdle();
        ASSERT_TRUE(task.IsSucceeded()) << c.name;
        const ServerResponse response = task.Result();
        EXPECT_EQ(response.ErrorMessage(), c.error) << c.name;
        EXPECT_EQ(response.IsSuccess(), std::string(c.error).empty()) << c.name;
        EXPECT_EQ(response.GetData() != nullptr, c.hasObject) << c.name;
        EXPECT_EQ(analytics.events, c.events) << c.name;
        EXPECT_EQ(toasts, c.toasts) << c.name;
        // Even a 500 or an unreadable body is an answer from the server, so none of these rows may
        // take the client offline.
        EXPECT_TRUE(api->IsOnline()) << c.name;
        EXPECT_EQ(fresh.RequestCount(), 1u) << c.name;
    }
}

TEST_F(LambdaAPITest, EveryFailedRequestIsReportedOnceWithItsActionAndSuccessesAreNot) {
    std::vector<std::string> failed;
    api->RequestFailed.Subscribe([&failed](const std::string& action, const std::string& error) {
        failed.push_back(action + "|" + error);
    });
    // Replies for one address are used in order.
    http.Script(Url, FakeHttpReply::Answer(200, R"({"coin":3})"));
    // This body has no "message", so the whole body stands in for the error text; the check below
    // therefore only searches it.
    http.Script(Url, FakeHttpReply::Answer(400, R"({"error":"uid is required"})"));
    http.Script(Url, FakeHttpReply::Answer(200, "hello"));
    Call("getWallet", "{}");
    EXPECT_TRUE(failed.empty());

    Call("addScoreLevel", R"({"stars":3,"level":0})");
    Call("getUserLevels", "{}");
    ASSERT_EQ(failed.size(), 2u);
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(failed[0].rfind("addScoreLevel|", 0), 0u) << failed[0];
    EXPECT_NE(failed[0].find("uid is required"), std::string::npos) << failed[0];
    // The unreadable 200 counts as a failed request as well, and its body is replaced by the
    // marker.
    EXPECT_EQ(failed[1], "getUserLevels|Cannot parse JSON response. Raw content: [UNPARSEABLE_JSON_BODY]");
}

// Only createUser tries again, once, and only when the connection could not be made. After a
// time-out the server may already have created the user, and a repeat would then meet its own
// name: the unused 409 reply stands for that.
TEST_F(LambdaAPITest, TransportFailuresAttemptsAndRetryDelay) {
    struct Case {
        const char* name;
        const char* function;
        std::vector<FakeHttpReply> replies;
        // Counts requests in total, the first one included.
        std::size_t attempts;
        const char* error;
        std::vector<std::string> events;
    };
    // Copied into strings because the table joins them with literals, and two character pointers
    // cannot be added.
    const std::string timeoutText = LambdaErrorRules::NetworkTimeoutText;
    const std::string connectText = LambdaErrorRules::CannotConnectText;
    const Case cases[] = {
        {"other actions try once",
         "getUser",
         {FakeHttpReply::Failure(HttpFailureKind::Timeout)},
         1,
         LambdaErrorRules::NetworkTimeoutText,
         {"transport|getUser|TIMEOUT|6|final", "failed|getUser|" + timeoutText + "|0|net"}},
        {"createUser retries a refused connection",
         "createUser",
         {FakeHttpReply::Failure(HttpFailureKind::Connect),
          FakeHttpReply::Answer(200, R"({"tempToken":"x"})")},
         2,
         "",
         {"transport|createUser|CANT_CONNECT|1|retry"}},
        {"createUser gives up after two",
         "createUser",
         {FakeHttpReply::Failure(HttpFailureKind::Resolve), FakeHttpReply::Failure(HttpFailureKind::Connect)},
         2,
         LambdaErrorRules::CannotConnectText,
         {"transport|createUser|CANT_RESOLVE|2|retry", "transport|createUser|CANT_CONNECT|1|final",
          "failed|createUser|" + connectText + "|0|net"}},
        {"createUser never repeats after a time-out",
         "createUser",
         {FakeHttpReply::Failure(HttpFailureKind::Timeout),
          FakeHttpReply::Answer(409, R"({"message":"username_exit"})")},
         1,
         LambdaErrorRules::NetworkTimeoutText,
         {"transport|createUser|TIMEOUT|6|final", "failed|createUser|" + timeoutText + "|0|net"}},
        {"createUser does not retry code 7",
         "createUser",
         {FakeHttpReply::Failure(HttpFailureKind::TooLarge)},
         1,
         "Lambda invocation (URL) createUser failed. Connection error: 7 (REQUEST_FAILED) Status code: 0",
         {"transport|createUser|REQUEST_FAILED|7|final",
          "failed|createUser|Lambda invocation (URL) createUser failed. Connection error: 7 (REQUEST_FAILED) "
          "Status "
          "code: 0|0|server"}},
    };
    for (const Case& c : cases) {
        FakeHttpClient fresh;
        api = MakeClient(fresh);
        Reset();
        for (const FakeHttpReply& reply : c.replies) {
            fresh.Script(Url, reply);
        }
        Task<ServerResponse> task = api->CallLambdaBaseAsync(c.function, "{}", false);
        scheduler.RunUntilIdle();
        // The first attempt goes out at once, and a failure must not trigger the second without
        // the wait.
        EXPECT_EQ(fresh.RequestCount(), 1u) << c.name;
        // A second attempt waits 0.35 s of real time, not a moment less.
        scheduler.Advance(milliseconds(349));
        EXPECT_EQ(fresh.RequestCount(), 1u) << c.name;
        // This completes the 350 ms, the moment at which a second attempt is due.
        scheduler.Advance(milliseconds(1));
        scheduler.RunUntilIdle();
        EXPECT_EQ(fresh.RequestCount(), c.attempts) << c.name;
        ASSERT_TRUE(task.IsSucceeded()) << c.name;
        EXPECT_EQ(task.Result().ErrorMessage(), c.error) << c.name;
        EXPECT_EQ(analytics.events, c.events) << c.name;
        // An error text with "internet" in it marks the rows that must end offline. A failure such
        // as code 7 lacks the word and leaves the client online, as does a retry that succeeds.
        EXPECT_EQ(api->IsOnline(), std::string(c.error).find("internet") == std::string::npos) << c.name;
    }
    EXPECT_TRUE(
        log.Contains("Lambda invocation (URL) createUser failed. Connection error: 7 (REQUEST_FAILED)"));
}

TEST_F(LambdaAPITest, AtMostFifteenInFlightAndTheRestInOrder) {
    FakeHttpReply fast = FakeHttpReply::Answer(200, "{}");
    fast.delay = milliseconds(100);
    FakeHttpReply slow = FakeHttpReply::Answer(200, "{}");
    slow.delay = milliseconds(1000);
    http.Script(Url, fast);
    // The last scripted reply stays in use, so f0 gets the fast one and the other sixteen get this
    // one.
    http.Script(Url, slow);

    std::vector<Task<ServerResponse>> tasks;
    // Seventeen calls are two more than there are slots, which leaves f15 and f16 waiting.
    for (int i = 0; i < 17; ++i) {
        tasks.push_back(api->CallLambdaBaseAsync("f" + std::to_string(i), "{}", false));
    }
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.RequestCount(), 15u);
    EXPECT_EQ(api->FreeRequestSlots(), 0);

    // At 100 ms only f0 is done, so one slot comes free and one waiting call goes out. It has to
    // be f15, the one that waited longer.
    scheduler.Advance(milliseconds(100));
    scheduler.RunUntilIdle();
    ASSERT_EQ(http.RequestCount(), 16u);
    EXPECT_EQ(Requests()[15].body, R"({"function":"f15","params":"{}"})");

    // The clock reaches 1100 ms: f1 to f14 ended at 1000 and f15 ends now, so f16 has found a
    // slot.
    scheduler.Advance(milliseconds(1000));
    scheduler.RunUntilIdle();
    ASSERT_EQ(http.RequestCount(), 17u);
    EXPECT_EQ(Requests()[16].body, R"({"function":"f16","params":"{}"})");

    // f16 went out by 1100 ms at the latest, so its reply has arrived by 2100 ms.
    scheduler.Advance(milliseconds(1000));
    scheduler.RunUntilIdle();
    for (const Task<ServerResponse>& task : tasks) {
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_TRUE(task.Result().IsSuccess());
    }
    EXPECT_EQ(api->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
}

// Takes the client offline with two failed calls, then lets the probes run on their 6 s rhythm
// until one is answered. The 404 is enough: a probe asks whether the server answers, not what it
// says.
TEST_F(LambdaAPITest, OfflineUntilAProbeGetsAnyAnswer) {
    http.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Timeout));
    http.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Timeout));
    http.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Connect));
    http.Script(Url, FakeHttpReply::Answer(404, "not here"));

    Call("getWallet", "{}");
    Call("getInventory", "{}");
    EXPECT_FALSE(api->IsOnline());
    // Two calls failed but only one change is recorded, because the second finds the client
    // already offline.
    EXPECT_EQ(connectivity, std::vector<bool>{false});
    EXPECT_TRUE(api->IsReprobing());

    // One millisecond before the first probe is due, only the two calls have been sent.
    scheduler.Advance(milliseconds(5999));
    EXPECT_EQ(http.RequestCount(), 2u);
    scheduler.Advance(milliseconds(1));
    scheduler.RunUntilIdle();
    ASSERT_EQ(http.RequestCount(), 3u);
    // The probe is a bare GET without an envelope, so it carries no action name and no token.
    EXPECT_EQ(Requests()[2].method, HttpMethod::Get);
    EXPECT_EQ(Requests()[2].body, "");
    EXPECT_EQ(Requests()[2].timeout, milliseconds(8000));
    EXPECT_FALSE(api->IsOnline());

    // A failed probe is followed by the next after another 6 s, and this one gets the 404.
    scheduler.Advance(milliseconds(6000));
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.RequestCount(), 4u);
    EXPECT_TRUE(api->IsOnline());
    EXPECT_EQ(connectivity, (std::vector<bool>{false, true}));
    EXPECT_FALSE(api->IsReprobing());

    // Ten more intervals pass without a request, so probing has ended with the return online.
    scheduler.Advance(milliseconds(60000));
    EXPECT_EQ(http.RequestCount(), 4u);
}

TEST_F(LambdaAPITest, ASuccessWhileOfflineStopsTheProbeInFlight) {
    // Slow enough that the probe is still waiting for its answer when the next call succeeds.
    FakeHttpReply slowProbe = FakeHttpReply::Answer(500, "");
    slowProbe.delay = milliseconds(5000);
    http.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Connect));
    http.Script(Url, slowProbe);
    http.Script(Url, FakeHttpReply::Answer(200, "{}"));

    Call("getWallet", "{}");
    // The probe goes out at 6000 ms and its answer is due at 11000 ms.
    scheduler.Advance(milliseconds(6000));
    scheduler.RunUntilIdle();
    ASSERT_EQ(http.RequestCount(), 2u);

    Call("getWallet", "{}");
    EXPECT_TRUE(api->IsOnline());
    EXPECT_FALSE(api->IsReprobing());
    // Long enough for the old answer to fall due and for several more intervals to pass. The count
    // stays at one failed call, one probe and one successful call, and the late answer adds no
    // second change.
    scheduler.Advance(milliseconds(30000));
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.RequestCount(), 3u);
    EXPECT_EQ(connectivity, (std::vector<bool>{false, true}));
}

TEST_F(LambdaAPITest, AServerMessageWhileOfflineMeansOnlineAndDisabledClientsDoNotProbe) {
    http.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Timeout));
    http.Script(Url, FakeHttpReply::Answer(500, R"({"message":"db_down"})"));
    // While disabled the client still goes offline on a failure but starts no probe.
    api->SetEnabled(false);
    Call("getWallet", "{}");
    EXPECT_FALSE(api->IsOnline());
    EXPECT_FALSE(api->IsReprobing());
    // Enabling a client that is offline starts the probing by itself, without a new failure.
    api->SetEnabled(true);
    EXPECT_TRUE(api->IsReprobing());

    // The call fails with the server's message, yet the message proves that the server can be
    // reached, so the client is online again.
    const ServerResponse response = Call("getWallet", "{}");
    EXPECT_EQ(response.ErrorMessage(), "db_down");
    EXPECT_TRUE(api->IsOnline());
    EXPECT_FALSE(api->IsReprobing());
    EXPECT_EQ(connectivity, (std::vector<bool>{false, true}));
}

// A toast depends on showNoti and on the text, while the guard is told of a stale token even when
// the action is silent.
TEST_F(LambdaAPITest, ToastsAndTheSessionGuard) {
    struct Case {
        const char* name;
        const char* body;
        bool showNoti;
        std::vector<std::string> toasts;
        std::vector<std::string> invalidated;
    };
    // The last row is no JSON at all and has words after its code, so a denial has to be
    // recognised inside a longer text to be kept from the toasts.
    const Case cases[] = {
        {"stale token",
         R"({"message":"token_not_correct"})",
         true,
         {"E:token_not_correct"},
         {"token_not_correct"}},
        {"stale token, silent action",
         R"({"message":"token_not_correct"})",
         false,
         {},
         {"token_not_correct"}},
        {"ordinary refusal", R"({"message":"not_enough"})", true, {"E:not_enough"}, {}},
        {"soft denial in the raw body", "json_url_blocked for this map", true, {}, {}},
    };
    for (const Case& c : cases) {
        FakeHttpClient fresh;
        api = MakeClient(fresh);
        Reset();
        fresh.Script(Url, FakeHttpReply::Answer(400, c.body));
        Task<ServerResponse> task = api->CallLambdaBaseAsync("buyMap", "{}", c.showNoti);
        scheduler.RunUntilIdle();
        ASSERT_TRUE(task.IsSucceeded()) << c.name;
        EXPECT_TRUE(task.Result().IsError()) << c.name;
        EXPECT_EQ(toasts, c.toasts) << c.name;
        EXPECT_EQ(guard.invalidated, c.invalidated) << c.name;
    }

    // Without a guard or a toast handler the failure is still just a value.
    api.reset();
    FakeHttpClient bare;
    // Declared after its HTTP client, so it is destroyed before it. It gets no session, guard,
    // analytics or translator.
    LambdaAPI plain(bare);
    plain.Start(Url);
    bare.Script(Url, FakeHttpReply::Answer(400, R"({"message":"token_not_correct"})"));
    bare.Script(Url, FakeHttpReply::Answer(400, R"({"message":"cooldown_active"})"));
    Task<ServerResponse> task = plain.CallLambdaBaseAsync("getUser", "{}", true);
    scheduler.RunUntilIdle();
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result().ErrorMessage(), "token_not_correct");

    // The app's own table translates toasts; a text it lacks is shown as it is.
    std::vector<std::string> shown;
    plain.NotificationRequested.Subscribe([&shown](const std::string& text, bool) { shown.push_back(text); });
    // This client has a toast handler by now but still no translator, and the text has to arrive
    // unchanged.
    task = plain.CallLambdaBaseAsync("claimAdReward", "{}", true);
    scheduler.RunUntilIdle();
    EXPECT_EQ(shown, std::vector<std::string>{"cooldown_active"});
}

// A local refusal is an ordinary error response and may be toasted, but it leaves no analytics
// event because no request was made.
TEST_F(LambdaAPITest, LocalRefusalsSendNothing) {
    const ServerResponse noName = Call("", "{}", true);
    EXPECT_EQ(noName.ErrorMessage(), "Function name is required.");
    EXPECT_EQ(toasts, std::vector<std::string>{"E:Function name is required."});
    EXPECT_TRUE(analytics.events.empty());

    FakeHttpClient unused;
    // A client that was never started has no address and may exist beside the live one.
    LambdaAPI unstarted(unused);
    Task<ServerResponse> task = unstarted.CallLambdaBaseAsync("getUser", "{}", false);
    scheduler.RunUntilIdle();
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result().ErrorMessage(), "Server URL endpoint is not configured.");
    // A missing address says nothing about the network, so the client keeps its online state.
    EXPECT_TRUE(unstarted.IsOnline());
    EXPECT_EQ(http.RequestCount() + unused.RequestCount(), 0u);
}

// Sends a different value through each route by which a secret can reach the log: the saved token,
// request parameters, answers, error bodies and a body that is not valid JSON. The values differ
// so that a failing check shows which route let one through.
TEST_F(LambdaAPITest, NoSecretReachesALogLine) {
    session.token = "TOKEN-SAVED-1";
    // The tempToken sits in JSON text inside a JSON string, so it has to be found one level down;
    // adminKey stands beside that string.
    http.Script(
        Url,
        FakeHttpReply::Answer(
            200,
            R"({"body":"{\"userData\":{\"uid\":\"u1\"},\"tempToken\":\"TOKEN-NEW-2\"}","adminKey":"AK-3"})"));
    http.Script(Url,
                FakeHttpReply::Answer(400, R"({"message":"invalid_credentials","password":"PW-ECHO-5"})"));
    // The trailing word makes this body unreadable as JSON, so it cannot be redacted field by
    // field after parsing.
    http.Script(Url, FakeHttpReply::Answer(200, R"({"token":"TOKEN-RAW-6"} trailing)"));
    http.Script(Url, FakeHttpReply::Answer(500, R"({"error":"db down","authToken":"TOKEN-ECHO-8"})"));

    EXPECT_TRUE(Call("createUser", R"({"username":"ann","password":"PW-4"})").IsSuccess());
    EXPECT_TRUE(Call("loginWithPassword", R"({"username":"ann","password":"PW-4"})").IsError());
    EXPECT_TRUE(Call("login", R"({"uid":"u1","token":"TOKEN-OWN-7"})").IsError());
    // An error body without "message" stands in for the text: redacted in
    // the response, the toast and the analytics as in the log.
    const ServerResponse echoed = Call("getUser", "{}", true);
    EXPECT_EQ(echoed.ErrorMessage(), R"({"error":"db down","authToken":"[REDACTED]"})");
    EXPECT_EQ(toasts, std::vector<std::string>{R"(E:{"error":"db down","authToken":"[REDACTED]"})"});
    EXPECT_EQ(analytics.events.back(),
              R"(failed|getUser|{"error":"db down","authToken":"[REDACTED]"}|0|server)");

    const std::vector<const char*> secrets = {"TOKEN-SAVED-1", "TOKEN-NEW-2", "AK-3",        "PW-4",
                                              "PW-ECHO-5",     "TOKEN-RAW-6", "TOKEN-OWN-7", "TOKEN-ECHO-8"};
    // Without a single log line the loops below would pass and prove nothing.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) {
        for (const char* secret : secrets) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
    for (const std::string& event : analytics.events) {
        for (const char* secret : secrets) {
            EXPECT_EQ(event.find(secret), std::string::npos) << event;
        }
    }
    // Requests are logged, so the secrets are absent because they were replaced and not because
    // nothing was written.
    EXPECT_TRUE(log.Contains("Request (URL): createUser with:"));
    // The key stays readable in the nested text and only its value is replaced.
    EXPECT_TRUE(log.Contains(R"(\"tempToken\":\"[REDACTED]\")"));
}

// An exception, unlike a failed reply, makes the task fault. The test throws once before sending
// and once during sending, then repeats both through the detached call, which gives its caller no
// task to inspect.
TEST_F(LambdaAPITest, UnexpectedFaultsFailTheTaskFreeTheSlotAndNeverEscapeADetachedSend) {
    session.throwOnToken = true;
    Task<ServerResponse> beforeSending = api->CallLambdaBaseAsync("getWallet", "{}", false);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(beforeSending.IsFaulted());
    session.throwOnToken = false;

    ThrowingHttpClient broken;
    // This drops the fixture's client, so api is null from here on. The broken HTTP client is
    // declared earlier and therefore outlives the client that uses it.
    std::unique_ptr<LambdaAPI> brokenApi = MakeClient(broken);
    Task<ServerResponse> whileSending = brokenApi->CallLambdaBaseAsync("getWallet", "{}", false);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(whileSending.IsFaulted());
    EXPECT_EQ(brokenApi->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);

    EXPECT_NO_THROW(brokenApi->CallLambdaDetached("updateDeviceInfo", "{}", false));
    // The next send now fails before it reaches the HTTP client, so the two detached calls fail at
    // different stages.
    session.throwOnToken = true;
    EXPECT_NO_THROW(brokenApi->CallLambdaDetached("getWallet", "{}", false));
    // Work that the detached sends left on the scheduler runs here, and an exception must not get
    // out at this point either.
    EXPECT_NO_THROW(scheduler.RunUntilIdle());
    EXPECT_TRUE(log.Contains("LambdaAPI.updateDeviceInfo failed: transfer pool exhausted"));
    EXPECT_TRUE(log.Contains("LambdaAPI.getWallet failed: save file unreadable"));
    EXPECT_EQ(brokenApi->FreeRequestSlots(), LambdaAPI::HttpRequestPoolSize);
}

// The start line names a server on this machine for what it is.
TEST_F(LambdaAPITest, TheStartLineCallsOnlyARemoteEndpointProduction) {
    struct Case {
        const char* endpoint;
        const char* line;
    };
    // The rows cover a loopback address, a host name with a port and path, and an IPv6 address in
    // brackets; each must count as this machine.
    for (const Case& c :
         {Case{"http://127.0.0.1:8787/", "LambdaAPI: Using local server URL: http://127.0.0.1:8787/"},
          Case{"http://localhost:9000/api", "LambdaAPI: Using local server URL: http://localhost:9000/api"},
          Case{"http://[::1]:8787/", "LambdaAPI: Using local server URL: http://[::1]:8787/"},
          Case{"https://api.example.test/",
               "LambdaAPI: Using PRODUCTION server URL: https://api.example.test/"}}) {
        SCOPED_TRACE(c.endpoint);
        api.reset();
        // Clears the lines of the earlier rounds, which could otherwise satisfy or spoil the
        // checks.
        log.Clear();
        // Ends with each round, which makes room for the client of the next one to start.
        LambdaAPI client(http);
        ASSERT_TRUE(client.Start(c.endpoint));
        EXPECT_TRUE(log.Contains(c.line));
        // Works in both directions: the word has to be present for the remote address and absent
        // for the local ones.
        EXPECT_EQ(log.Contains("PRODUCTION"), std::string(c.line).find("PRODUCTION") != std::string::npos);
    }
}

TEST_F(LambdaAPITest, OneLiveClientAndRequestsOutliveIt) {
    EXPECT_EQ(LambdaAPI::Instance(), api.get());
    FakeHttpClient other;
    // Creating a second client is allowed; only its Start is refused, and Instance keeps pointing
    // to the first.
    LambdaAPI duplicate(other);
    EXPECT_FALSE(duplicate.Start("https://other.test/"));
    EXPECT_EQ(LambdaAPI::Instance(), api.get());

    FakeHttpReply slow = FakeHttpReply::Answer(200, "{}");
    slow.delay = milliseconds(1000);
    http.Script(Url, slow);
    Task<ServerResponse> inFlight = api->CallLambdaBaseAsync("getWallet", "{}", false);
    scheduler.RunUntilIdle();
    // The client goes away while its request still waits for the reply due at 1000 ms.
    api.reset();
    EXPECT_EQ(LambdaAPI::Instance(), nullptr);
    scheduler.Advance(milliseconds(1000));
    scheduler.RunUntilIdle();
    ASSERT_TRUE(inFlight.IsSucceeded());
    // The reply was a 200, but with its client gone the call ends as an error and not as a fault
    // or a task that never finishes.
    EXPECT_TRUE(inFlight.Result().IsError());

    // Gone while a retry waits: the retry is never sent.
    FakeHttpClient later;
    api = MakeClient(later);
    later.Script(Url, FakeHttpReply::Failure(HttpFailureKind::Connect));
    Task<ServerResponse> retrying = api->CallLambdaBaseAsync(LambdaAPI::CreateUserFunction, "{}", false);
    scheduler.RunUntilIdle();
    api.reset();
    // Well past the 350 ms retry delay, so a second attempt would have been sent by now.
    scheduler.Advance(milliseconds(1000));
    scheduler.RunUntilIdle();
    ASSERT_TRUE(retrying.IsSucceeded());
    EXPECT_TRUE(retrying.Result().IsError());
    EXPECT_EQ(later.RequestCount(), 1u);
}

// Takes the current uid if it is usable and the saved one otherwise, both trimmed. Blanks and the
// text "null" count as missing, so "  " with "null" gives an empty uid.
TEST_F(LambdaAPITest, CurrentUidFallsBackToTheSavedOne) {
    struct Case {
        const char* current;
        const char* saved;
        const char* uid;
    };
    const Case cases[] = {
        {" u1 ", "s1", "u1"}, {"null", " s1 ", "s1"}, {"", "s1", "s1"}, {"  ", "null", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        session.currentUid = c.current;
        session.savedUid = c.saved;
        log.Clear();
        EXPECT_EQ(api->GetCurrentUid(), c.uid) << "'" << c.current << "' '" << c.saved << "'";
        // The warning must appear exactly when the result is empty; falling back to the saved uid
        // is not worth a line.
        EXPECT_EQ(log.Contains("GetCurrentUid: No valid uid found in session provider."),
                  std::string(c.uid).empty());
    }
}

}  // namespace
}  // namespace Hobnook::Backend
