// The social cache and its reply readers against a fresh hobnook-devserver
// process, through the game's own backend client over libcurl: two accounts
// become friends and chat, and what the server answers lands in the cache.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/SocialData.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Backend {
namespace {

using DevServer::Testing::DevServerProcess;

// The longest that Wait pumps for one reply; a quicker reply ends the wait at once.
constexpr std::chrono::milliseconds ReplyLimit(15000);

using Account = BackendTestSession;

// GoogleTest builds a new fixture for each test, so each gets its own server process and accounts.
// The cache is static and outlives the fixture, which is why it is reset both before and after.
class SocialDataEndToEndTest : public ::testing::Test {
protected:
    SocialDataEndToEndTest() : server(DevServerProcess::Options{"", "", 0, ""}) {}

    void SetUp() override {
        // A fatal failure here skips the test body but not TearDown, which therefore has to cope
        // with a server that never ran and an api that was never made.
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        api = std::make_unique<LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        SocialData::ResetStatics();
    }

    void TearDown() override {
        SocialData::ResetStatics();
        // Ends the client while the accounts still exist; As last gave it a pointer to one of
        // them, and as members they would be destroyed before it.
        api.reset();
        LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Runs the dispatcher on this thread until the task completes. After a timeout or a failed
    // task the test is already marked as failed, and the default response returned has no error
    // message, so it reads as a success without JSON.
    ServerResponse Wait(const Platform::Async::Task<ServerResponse>& task) {
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : ServerResponse();
    }

    // Takes a function and not a task, so that the request starts only after the session provider
    // has been switched to the account.
    ServerResponse As(Account& account, const std::function<Platform::Async::Task<ServerResponse>()>& send) {
        api->SetSessionProvider(&account);
        const ServerResponse response = Wait(send());
        EXPECT_TRUE(response.IsSuccess()) << response.ErrorMessage();
        return response;
    }

    // An ASSERT leaves just this helper, so the calling test runs on after a failed sign-up.
    void SignUp(Account& account, const std::string& name) {
        const ServerResponse created = As(account, [&] { return api->CreateUser(name, "Male", "", ""); });
        ASSERT_NE(created.JsonData(), nullptr);
        const nlohmann::json data = nlohmann::json::parse(created.JsonData()->dump());
        // The uid and token from the reply go into the account, which As hands to the client for
        // later requests.
        account.uid = data["userData"].value("uid", "");
        account.token = data.value("tempToken", "");
        ASSERT_FALSE(account.uid.empty());
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    DevServerProcess server;
    // Declared before api, which is built on it, so it is destroyed after it.
    Platform::Http::CurlHttpClient http;
    std::unique_ptr<LambdaAPI> api;
    Account ann;
    Account bob;
};

// The one cache plays Bob's device: only his replies are applied, while Ann's calls merely change
// what the server holds.
TEST_F(SocialDataEndToEndTest, TheSocialReplyOfTwoFriendsAppliesWithTheFriendAndTheChat) {
    SignUp(ann, "Ann");
    SignUp(bob, "Bob");
    As(ann, [&] { return api->SendFriendRequest(bob.uid); });

    // Bob sees the request first; Ann sees her request as sent.
    const ServerResponse requested = As(bob, [&] { return api->GetMySocial(); });
    // Capturing after the reply is enough here, as nothing changes the cache in between.
    ASSERT_TRUE(SocialData::TryApplyFromGetMySocial(requested.JsonData(), SocialData::BeginRemoteApply()));
    EXPECT_TRUE(SocialData::OtherRequests().contains(ann.uid));
    EXPECT_GT(SocialData::OtherRequests().at(ann.uid), 0) << "the request carries its time";

    As(bob, [&] { return api->AcceptFriend(ann.uid); });
    As(ann, [&] {
        return api->CreateChatMessage(bob.uid, std::string("hello there, this is a long first message"));
    });

    // Captured before the request is sent, the order that real callers need.
    const SocialData::RemoteApply captured = SocialData::BeginRemoteApply();
    const ServerResponse social = As(bob, [&] { return api->GetMySocial(); });
    ASSERT_TRUE(SocialData::TryApplyFromGetMySocial(social.JsonData(), captured));
    EXPECT_EQ(SocialData::Friends(), std::vector<std::string>{ann.uid});
    EXPECT_EQ(SocialData::OtherRequestCount(), 0);
    const std::optional<ChatSummaryInfo> chat = SocialData::GetChatSummaryFor(ann.uid);
    ASSERT_TRUE(chat.has_value());
    EXPECT_FALSE(chat->Id.empty());
    // The first 25 characters, up to "lo", followed by three dots.
    EXPECT_EQ(chat->Message, "hello there, this is a lo...");
    EXPECT_EQ(chat->NewMessage, 0) << "the message that opened the chat is not unread, as its push is not";
    EXPECT_EQ(SocialData::TotalNewMessages(), 0);

    // The conversation reads through its own reader and merges into the cache.
    const ServerResponse convo = As(bob, [&] { return api->LoadConvoData(chat->Id); });
    const std::vector<SocialData::ConversationMessage> messages =
        SocialData::ParseConversationMessages(convo.JsonData());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].UserId, ann.uid);
    EXPECT_GT(messages[0].Timestamp, 0);
    // A present-day time is about 1.7 billion in seconds and 1.7 trillion in milliseconds, so a
    // bound of 100 billion tells the two apart.
    EXPECT_LT(messages[0].Timestamp, 100000000000) << "times are seconds";
    // Applying the social reply stored no messages, so the merge has nothing local to add and
    // returns the server's list.
    EXPECT_EQ(SocialData::SetConversationMessages(chat->Id, &messages), messages);

    // Ann's search finds Bob.
    const ServerResponse found = As(ann, [&] { return api->FindFriend(std::string("Bob")); });
    const std::vector<FriendSearchResult> rows = SocialData::ParseFindFriendResults(found.JsonData());
    // Stops the test before rows[0] is read from an empty list, and prints the reply.
    ASSERT_FALSE(rows.empty()) << (found.JsonData() ? found.JsonData()->dump() : "");
    EXPECT_EQ(rows[0].Uid, bob.uid);
    EXPECT_EQ(rows[0].Username, "Bob");
}

}  // namespace
}  // namespace Hobnook::Backend
