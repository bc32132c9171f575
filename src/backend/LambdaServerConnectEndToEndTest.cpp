// Two accounts on a fresh hobnook-devserver process: Bob's push connection
// (the real websocket) receives what Ann does through the action endpoint.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/ISessionGuard.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaServerConnect.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/SocialData.h"
#include "devserver/testing/DevServerProcess.h"
#include "net/social/InviteSession.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Backend {
namespace {

using DevServer::Testing::DevServerProcess;

// Drives two accounts against a real server process, over real HTTP and a real websocket, and
// checks what Ann's actions do to Bob's client. The fixture starts the server, points the clients
// at it and installs hooks that record toasts, shown invites and guard notices. As sends one
// request under a chosen account and then hands the session back to Bob; PumpUntil steps the push
// client so that queued frames take effect. The single test runs in stages that build on each
// other's state, so their order matters. The 15 s limit applies per wait and exceeds the client's
// 12 s connect time-out.
constexpr std::chrono::milliseconds WaitLimit(15000);

using Account = BackendTestSession;

// Keeps the reasons in arrival order, so a repeated notice would show up as a second entry.
class RecordingGuard : public ISessionGuard {
public:
    bool IsAuthInvalidationError(const std::string&) const override { return false; }
    void NotifySessionInvalidated(const std::string& reason) override { reasons.push_back(reason); }
    std::vector<std::string> reasons;
};

struct ShownInvite {
    std::string roomId, senderName, senderUid;
};

// A function-local static, because MenuPresents is handed over as a plain function pointer and
// cannot capture the fixture. It outlives a test, which is why SetUp clears it.
std::vector<ShownInvite>& Shown() {
    static std::vector<ShownInvite> shown;
    return shown;
}

void MenuPresents(const std::string& roomId, const std::string&, const std::string& senderName,
                  const std::string& senderUid) {
    Shown().push_back({roomId, senderName, senderUid});
}

class LambdaServerConnectEndToEndTest : public ::testing::Test {
protected:
    LambdaServerConnectEndToEndTest() : server(DevServerProcess::Options{"", "", 0, ""}) {}

    void SetUp() override {
        // A failed assertion here skips the rest of SetUp and the test body, but TearDown still
        // runs.
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        api = std::make_unique<LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        api->SetSessionGuard(&guard);
        SocialData::ResetStatics();
        RoomInvitePresenter::ResetStatics();
        Shown().clear();
        // The hook captures the fixture and is kept across client instances, so TearDown has to
        // reset it before the fixture goes away.
        LambdaServerConnect::SetToastHook([this](const std::string& text, float) { toasts.push_back(text); });
        LambdaServerConnect::SetSceneNameSource([] { return std::string("MainMenu"); });
    }

    void TearDown() override {
        // The client goes first: its handlers use the toast hook, the social cache and the live
        // LambdaAPI, all of which are taken down below.
        LambdaServerConnect::DestroyInstance();
        LambdaServerConnect::ResetHooks();
        RoomInvitePresenter::ResetStatics();
        SocialData::ResetStatics();
        // The api holds a pointer to guard, which is declared after it and would be destroyed
        // before it. Resetting here ends the api while guard still exists.
        api.reset();
        LambdaConfig::ResetStatics();
        // Guards the case where SetUp stopped because the server never ran.
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Runs main-thread work and the push client's frames until the condition holds.
    bool PumpUntil(const std::function<bool()>& condition) {
        return scheduler.Dispatcher().PumpUntil(
            [&] {
                if (LambdaServerConnect* client = LambdaServerConnect::Instance()) {
                    // A zero delta lets queued frames be handled without adding time to the ping
                    // and reconnect timers. The step runs before the condition, so the condition
                    // sees its effects in the same round.
                    client->Tick(0.0f);
                }
                return condition();
            },
            WaitLimit);
    }

    // One action as the account; Bob stays the signed-in player afterwards.
    ServerResponse As(Account& account, const std::function<Platform::Async::Task<ServerResponse>()>& send) {
        // The wait below pumps the dispatcher without ticking the push client. Frames that arrive
        // meanwhile stay queued until the next PumpUntil, when Bob is the session again; handled
        // earlier, they could be judged with Ann as the player's own uid.
        api->SetSessionProvider(&account);
        const Platform::Async::Task<ServerResponse> task = send();
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, WaitLimit));
        api->SetSessionProvider(&bob);
        // A task that failed or is still pending after the limit yields a default response here,
        // so Result is read only on success.
        const ServerResponse response = task.IsSucceeded() ? task.Result() : ServerResponse();
        EXPECT_TRUE(response.IsSuccess()) << response.ErrorMessage();
        return response;
    }

    // Fills the account's uid and token from the reply, which later requests under that account
    // rely on. An empty password is sent as no password at all. The assertions leave only this
    // helper, not the calling test.
    void SignUp(Account& account, const std::string& name, const std::string& password) {
        const ServerResponse created = As(account, [&] {
            return api->CreateUser(name, std::string("Male"), std::nullopt,
                                   password.empty() ? LambdaAPI::NullableText() : password);
        });
        ASSERT_NE(created.JsonData(), nullptr);
        const nlohmann::json data = nlohmann::json::parse(created.JsonData()->dump());
        account.uid = data["userData"].value("uid", "");
        account.token = data.value("tempToken", "");
        ASSERT_FALSE(account.uid.empty());
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    // Declared after http, which it is built on, so that http outlives it.
    std::unique_ptr<LambdaAPI> api;
    RecordingGuard guard;
    Account ann;
    Account bob;
    std::vector<std::string> toasts;
};

TEST_F(LambdaServerConnectEndToEndTest, RequestsChatInvitesAndASecondSignInReachTheOtherClient) {
    SignUp(ann, "Ann", "");
    // Bob gets a password because the last stage signs in as him a second time; Ann never signs in
    // again.
    SignUp(bob, "Bob", "bob-secret-77");
    api->SetSessionProvider(&bob);
    LambdaServerConnect::EnsureConnectedForCurrentUser();
    LambdaServerConnect* client = LambdaServerConnect::Instance();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return client->IsServerConnected(); })) << "Bob's push socket opens";
    EXPECT_EQ(client->BoundUid(), bob.uid);
    int chats = 0;
    client->ChatMessageReceived.Subscribe([&chats](const std::string&, const std::string&, const std::string&) {
        ++chats;
    });
    int socialUpdates = 0;
    client->SocialDataUpdate.Subscribe([&socialUpdates] { ++socialUpdates; });

    As(ann, [&] { return api->SendFriendRequest(bob.uid); });
    // Both conditions are awaited together, and a non-empty toasts list is what makes the index
    // below valid.
    ASSERT_TRUE(PumpUntil([&] { return !toasts.empty() && SocialData::OtherRequests().contains(ann.uid); }));
    EXPECT_EQ(toasts[0], "Ann sent you a friend request");
    // The notice also starts a refetch of the whole social snapshot, whose chat summaries
    // replace what chat pushes counted. Left in flight, a refetch that the server answers after
    // the messages below lands beside their pushes and counts them twice; the unread count
    // checked below is the pushes' own, so the refetch is let in first (its update follows the
    // notice's).
    ASSERT_TRUE(PumpUntil([&] { return socialUpdates >= 2; })) << "the refetch after the notice lands";

    As(bob, [&] { return api->AcceptFriend(ann.uid); });
    // The two messages raise two chat events but are expected to leave an unread total of 1, not
    // 2.
    As(ann, [&] { return api->CreateChatMessage(bob.uid, std::string("first")); });
    As(ann, [&] { return api->CreateChatMessage(bob.uid, std::string("second")); });
    ASSERT_TRUE(PumpUntil([&] { return chats == 2; }));
    EXPECT_EQ(SocialData::TotalNewMessages(), 1) << "the follow-up message counts as unread";
    {
        // A refetch shows the count the pushes kept.
        const SocialData::RemoteApply captured = SocialData::BeginRemoteApply();
        // The apply state is captured before the request, since an apply is refused when a local
        // change is newer. As ticks no client frames, so no queued push can change the cache
        // between the capture and the apply.
        const ServerResponse social = As(bob, [&] { return api->GetMySocial(); });
        ASSERT_TRUE(SocialData::TryApplyFromGetMySocial(social.JsonData(), captured));
        EXPECT_EQ(SocialData::TotalNewMessages(), 1) << "the server counts unread as the pushes do";
    }

    // An invite is shown only with an active main menu, a presenter and a scene that is not a game
    // scene. This call and the scene hook from SetUp meet those conditions.
    RoomInvitePresenter::AcquireMainMenu(RoomInvitePresenter::Callback::ForFunction(&MenuPresents));
    std::vector<std::string> names;
    RoomInvitePresenter::SetSenderNameUpdater(
        [&names](const std::string&, const std::string&, const std::string& name) {
            names.push_back(name);
            return true;
        });
    // The invite travels as the content of an ordinary chat message, so it passes through the chat
    // handler before it is extracted.
    As(ann, [&] {
        return api->CreateChatMessage(bob.uid, Net::Voice::InviteSession::BuildPayload("room-e2e", "Coop", 1));
    });
    // The sender's name is fetched only after the invite has been presented, so a recorded name
    // means that Shown is already filled.
    ASSERT_TRUE(PumpUntil([&] { return !names.empty(); }));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].roomId, "room-e2e");
    EXPECT_EQ(Shown()[0].senderUid, ann.uid);
    EXPECT_EQ(names[0], "Ann");

    Account elsewhere;
    // This login uses its own session object, so Bob's token and push connection stay those of the
    // first sign-in, which is the one to be told.
    const ServerResponse login = As(elsewhere, [&] {
        return api->LoginWithPassword(std::string("Bob"), std::string("bob-secret-77"));
    });
    ASSERT_TRUE(login.IsSuccess());
    ASSERT_TRUE(PumpUntil([&] { return !guard.reasons.empty(); })) << "the second sign-in reaches this copy";
    EXPECT_EQ(guard.reasons, std::vector<std::string>{"session_replaced"});

    // The capture is the fixture's first member, so it spans the server start, both sign-ups and
    // the pushes above.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(bob.token), std::string::npos) << "the token is never logged: " << line.text;
    }
}

}  // namespace
}  // namespace Hobnook::Backend
