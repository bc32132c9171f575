// Two accounts on a fresh hobnook-devserver, each with a push socket: Ann
// finds Bob and sends a request through the search popup, Bob accepts it in
// the requests popup, both list each other online, Ann's message appears in
// Bob's open chat, and Bob's Accept of Ann's room invite sets the join-by-id
// intent. Bob's socket is the game's push client; Ann's a plain websocket.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaServerConnect.h"
#include "backend/PushSocketUrl.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/SocialData.h"
#include "devserver/testing/DevServerProcess.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/social/InviteSession.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/ui/document/Label.h"
#include "platform/websocket/BeastWebSocket.h"
#include "profile/UserData.h"
#include "ui/screens/social/FindFriendPopup.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/FriendRequestPopup.h"
#include "ui/screens/social/InviteConfirmPopup.h"
#include "ui/screens/social/SocialTestScene.h"
#include "ui/screens/social/ToolkitChatMessage.h"
#include "ui/screens/social/ToolkitFriendItem.h"
#include "ui/screens/social/ToolkitPersonItem.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::BackendTestSession;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::LambdaServerConnect;
using Hobnook::Backend::RoomInvitePresenter;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;

constexpr std::chrono::milliseconds WaitLimit(15000);

class SocialEndToEndTest : public Testing::SocialTestScene {
protected:
    SocialEndToEndTest() : server(DevServerProcess::Options{"", "", 0, ""}) {}

    void SetUp() override {
        SocialTestScene::SetUp();
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        liveApi = std::make_unique<LambdaAPI>(curl);
        ASSERT_TRUE(liveApi->Start());
        liveApi->SetTranslator([](std::string_view text) { return std::string(text); });
        RoomInvitePresenter::ResetStatics();
        LambdaServerConnect::SetSceneNameSource([] { return std::string("MainMenu"); });
        InviteConfirmPopup::SetLobbyLoader([this] { ++lobbyLoads; });
        InviteConfirmPopup::SetMatchProbe([] { return false; });
    }

    void TearDown() override {
        if (annSocket) {
            (void)annSocket->CloseAsync(1000, "done");
        }
        DestroyManager();
        LambdaServerConnect::DestroyInstance();
        LambdaServerConnect::ResetHooks();
        RoomInvitePresenter::ResetStatics();
        liveApi.reset();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        SocialTestScene::TearDown();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Frames, main-thread work and (when asked) Bob's push frames until the condition holds.
    bool PumpUntil(const std::function<bool()>& condition, bool bobsPushes = true) {
        return scheduler.Dispatcher().PumpUntil(
            [&] {
                Frame(0.02f);
                if (LambdaServerConnect* client = LambdaServerConnect::Instance(); client && bobsPushes) {
                    client->Tick(0.0f);
                }
                return condition();
            },
            WaitLimit);
    }

    // One action as Ann while Bob stays the signed-in player. The device's one backend client
    // carries Ann's identity meanwhile, so Bob's side first finishes what it started (its friend
    // list reloads, which send new requests as they go): nothing of his goes out as Ann.
    ServerResponse AsAnn(const std::function<Platform::Async::Task<ServerResponse>()>& send) {
        if (bobIsSettled) {
            EXPECT_TRUE(PumpUntil(bobIsSettled)) << "Bob's device settles before Ann acts";
        }
        liveApi->SetSessionProvider(&ann);
        const Platform::Async::Task<ServerResponse> task = send();
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, WaitLimit));
        liveApi->SetSessionProvider(&bob);
        const ServerResponse response = task.IsSucceeded() ? task.Result() : ServerResponse();
        EXPECT_TRUE(response.IsSuccess()) << response.ErrorMessage();
        return response;
    }

    void SignUp(BackendTestSession& account, const std::string& name) {
        liveApi->SetSessionProvider(&account);
        const auto task = liveApi->CreateUser(name, std::string("Female"), std::nullopt, std::nullopt);
        ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, WaitLimit));
        ASSERT_TRUE(task.IsSucceeded());
        const ServerResponse created = task.Result();
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        const nlohmann::json data = nlohmann::json::parse(created.JsonData()->dump());
        account.uid = data["userData"].value("uid", "");
        account.token = data.value("tempToken", "");
        ASSERT_FALSE(account.uid.empty());
    }

    // The device shows this player: the backend's identity and the profile's name.
    void Become(BackendTestSession& account, const std::string& name) {
        SocialData::Clear();
        liveApi->SetSessionProvider(&account);
        Hobnook::Save::UserData::SetCurrentUser(
            std::make_shared<Hobnook::Save::UserData>(account.uid, name, "Female"));
    }

    // The open chat's bubbles and the push client's lines, for a failed wait.
    std::string ChatDump(FriendPopup* popup) const {
        std::string text = "bubbles:";
        for (const ToolkitChatMessage* bubble : popup->ChatMessages()) {
            text += std::string("\n  ") + (bubble->IsInvite() ? "[invite] " : "") + bubble->BodyLabel()->Text();
        }
        const auto summary = SocialData::GetChatSummaryFor(popup->OpenChatUid());
        text += "\nsummary: " + (summary ? summary->Id : std::string("none"));
        if (summary) {
            const auto cached = SocialData::TryGetConversationMessages(summary->Id);
            text += " cached=" + std::to_string(cached ? cached->size() : 0);
        }
        text += "\nlog:";
        for (const auto& line : log.Lines()) {
            if (line.text.find("[LambdaServerConnect]") != std::string::npos ||
                line.text.find("[FriendPopup]") != std::string::npos || line.text.find("Social") != std::string::npos ||
                line.text.find("Invite") != std::string::npos) {
                text += "\n  " + line.text;
            }
        }
        return text;
    }

    void CloseTop() {
        while (manager->PopupCount() > 0) {
            manager->TopPopup()->HideImmediately();
        }
        Settle();
    }

    DevServerProcess server;
    Platform::Http::CurlHttpClient curl;
    std::unique_ptr<LambdaAPI> liveApi;
    BackendTestSession ann;
    BackendTestSession bob;
    std::shared_ptr<Platform::WebSocket::IWebSocket> annSocket;
    // True while no work of Bob's open popups can send a request; none: nothing to wait for.
    std::function<bool()> bobIsSettled;
    int lobbyLoads = 0;
};

TEST_F(SocialEndToEndTest, TwoPlayersBefriendChatAndJoinByInviteThroughThePopups) {
    SignUp(ann, "Ann");
    SignUp(bob, "Bob");

    // Both push sockets open: Bob's through the game's client, Ann's directly.
    liveApi->SetSessionProvider(&bob);
    LambdaServerConnect::EnsureConnectedForCurrentUser();
    LambdaServerConnect* client = LambdaServerConnect::Instance();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return client->IsServerConnected(); })) << "Bob's push socket opens";
    annSocket = Platform::WebSocket::BeastWebSocket::Create();
    const auto connected =
        annSocket->ConnectAsync(Hobnook::Backend::PushSocketUrl::Build(
                                    Hobnook::Backend::LambdaConfig::ServerSocketUrl(), ann.uid, ann.token),
                                {});
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return connected.IsCompleted(); }, WaitLimit));
    ASSERT_TRUE(connected.IsSucceeded()) << "Ann's push socket opens";

    // Ann finds Bob and sends a request. Bob's pushes wait meanwhile, so
    // nothing of his runs under Ann's identity.
    Become(ann, "Ann");
    FindFriendPopup* finder = Open<FindFriendPopup>();
    ASSERT_TRUE(Platform::UI::UiDriver::Type("SearchInput", "bob"));
    ASSERT_TRUE(Platform::UI::UiDriver::PressEnter("SearchInput"));
    ASSERT_TRUE(PumpUntil([&] { return !finder->Rows().empty(); }, false)) << finder->StatusText();
    ASSERT_EQ(finder->Rows()[0]->Uid(), bob.uid);
    ASSERT_EQ(Click("Accept"), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(PumpUntil([&] { return SocialData::IsInMyRequest(bob.uid); }, false));
    EXPECT_EQ(LastToast(), "Friend request sent");
    CloseTop();

    // Bob accepts in his requests popup.
    Become(bob, "Bob");
    FriendRequestPopup* requests = Open<FriendRequestPopup>();
    ASSERT_TRUE(PumpUntil([&] {
        return requests->Rows().size() == 1 && requests->Rows()[0]->UserNameLabel()->Text() == "Ann";
    })) << requests->StatusText();
    ASSERT_EQ(Click("Accept"), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(PumpUntil([&] { return SocialData::IsFriend(ann.uid) && requests->Rows().empty(); }));
    CloseTop();

    // Bob's friends list shows Ann online; he opens her chat.
    InviteConfirmPopup::Build(*manager->PopupRoot());
    RoomInvitePresenter::AcquireMainMenu(
        RoomInvitePresenter::Callback::ForFunction(&InviteConfirmPopup::ShowInvitePopup));
    RoomInvitePresenter::SetSenderNameUpdater(&InviteConfirmPopup::TryUpdateSenderName);
    FriendPopup* friends = Open<FriendPopup>();
    bobIsSettled = [friends] { return !friends->LoadInFlight(); };
    ASSERT_TRUE(PumpUntil([&] { return friends->Rows().size() == 1; })) << friends->StatusText();
    EXPECT_EQ(friends->Rows()[0]->UserName(), "Ann");
    EXPECT_EQ(friends->Rows()[0]->TimeAgoText(), "online");
    ASSERT_EQ(Click("Row"), Platform::UI::UiLayer::Document);
    Settle();
    ASSERT_EQ(friends->OpenChatUid(), ann.uid);

    // Ann's message reaches Bob's open chat through his push socket.
    AsAnn([&] { return liveApi->CreateChatMessage(bob.uid, std::string("hello Bob")); });
    ASSERT_TRUE(PumpUntil([&] {
        const auto bubbles = friends->ChatMessages();
        return !bubbles.empty() && bubbles.back()->BodyLabel()->Text() == "hello Bob";
    })) << "Ann's message is shown in Bob's open chat";
    EXPECT_EQ(friends->ChatMessages().back()->NameLabel()->Text(), "Ann");

    // Ann's room invite: the prompt comes up over the chat; Bob accepts it.
    const auto summary = SocialData::GetChatSummaryFor(ann.uid);
    ASSERT_TRUE(summary.has_value());
    AsAnn([&] {
        return liveApi->SendChatMessage(
            summary->Id, Hobnook::Net::Voice::InviteSession::BuildPayload("room-e2e-1", "Coop", 1));
    });
    ASSERT_TRUE(PumpUntil([&] {
        return InviteConfirmPopup::Instance != nullptr &&
               InviteConfirmPopup::Instance->GetGameObject().ActiveInHierarchy() &&
               InviteConfirmPopup::Instance->SenderName == "Ann";
    })) << "the invite prompt shows with the sender's name";
    ASSERT_TRUE(PumpUntil(
        [&] { return !friends->ChatMessages().empty() && friends->ChatMessages().back()->IsInvite(); }))
        << ChatDump(friends);
    Settle();
    ASSERT_EQ(Click("Accept"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "room-e2e-1");
    bobIsSettled = nullptr;
    CloseTop();

    // Ann's own list shows Bob online too.
    ASSERT_TRUE(client->IsServerConnected());
    Become(ann, "Ann");
    FriendPopup* annFriends = Open<FriendPopup>();
    ASSERT_TRUE(PumpUntil([&] { return annFriends->Rows().size() == 1; }, false)) << annFriends->StatusText();
    EXPECT_EQ(annFriends->Rows()[0]->UserName(), "Bob");
    EXPECT_EQ(annFriends->Rows()[0]->TimeAgoText(), "online");
}

}  // namespace
}  // namespace HN::UI::Screens
