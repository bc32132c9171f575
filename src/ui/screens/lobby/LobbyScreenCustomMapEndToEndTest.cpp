// A room that plays a published user map, end to end against a real dev
// server process: the backend serves the map, the online services carry the
// room. One process plays both members, so the test shows one member's lobby
// screen at a time (the other's room stays joined, as during a scene change)
// and switches the backend account and room session with it. The owner's
// screen agrees on the map and proves it, the guest's screen downloads and
// verifies it, the owner begins and both load "KitchenGym"; a guest whose
// download differs from the agreed map is denied and nobody begins; the
// owner's invite reaches a friend as a chat message the invite rules decode.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "gameplay/maps/UgcRoomMapPolicy.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/social/InviteSession.h"
#include "shell/SceneRouter.h"
#include "ui/screens/lobby/InviteFriendPopup.h"
#include "ui/screens/lobby/LobbyCustomMapHooks.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenBackendTestScene.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "HobnookBuildPaths.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Backend::ServerResponse;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcPeerMapAgreement;
using Hobnook::Gameplay::Maps::UgcRoomMapPolicy;
using Hobnook::Net::Lobby::RoomMapDownloadCapabilityStatus;
using Hobnook::Net::Session::LobbyConnectIntent;
using Platform::Async::Task;
using nlohmann::json;

class LobbyScreenCustomMapEndToEndTest : public LobbyScreenBackendTestScene {
protected:
    void SetUp() override {
        LobbyScreenBackendTestScene::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Hobnook::Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&http);
        api.SetUploadHostAllowed(
            [](const std::string& host) { return Hobnook::Gameplay::Maps::UgcMapSecurity::IsHostAllowed(host); });
        MapFlowSession::ResetStatics();
        runtime.RegisterScene("KitchenGym", [](Platform::Engine::Scene&) {});
        InstallCatalogStandIns();
    }
    void TearDown() override {
        LobbyScreenBackendTestScene::TearDown();
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts();
        LobbyCustomMapHooks::ResetStatics();
        MapFlowSession::ResetStatics();
        UgcMapDownload::SetHttpClient(nullptr);
        Hobnook::Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(nullptr);
    }

    // What the app root installs from the map catalog: the host check asks
    // the backend for the map, and the launch by id plays the verified
    // payload in "KitchenGym" through the custom-map play, as the catalog's
    // launch does.
    void InstallCatalogStandIns() {
        LobbyCustomMapHooks::Install(
            [this](std::string mapId, std::function<bool()>) -> Task<std::string> {
                const ServerResponse detail = co_await api.GetMapDetail(mapId);
                co_return detail.IsSuccess() ? std::string() : detail.ErrorMessage();
            },
            [this](LobbyCustomMapHooks::PlayRequest request) -> Task<std::optional<std::string>> {
                if (!UgcRoomMapPolicy::CanConsume(request.grant, request.mapId,
                                                  UgcPeerMapAgreement::ComputeContentHash(request.verifiedJson))) {
                    co_return std::optional<std::string>("room map hash mismatch");
                }
                MapFlowSession::PrepareCustomMapRun(request.mapId, "", request.title, request.creatorText);
                MapFlowSession::SetCustomMapSourceJson(request.verifiedJson);
                MapFlowSession::SetPeerAgreementRequirement(request.grant.MapId, request.grant.ContentHash);
                Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
                guestLoads.push_back(request.mapId);
                const bool issued = router->TryLoad("KitchenGym");
                co_return issued ? std::nullopt : std::optional<std::string>("router busy");
            });
    }

    // Publishes (or, with an id, republishes) a free map as Ann.
    std::string Publish(const std::string& map, const std::string& mapId = "new") {
        api.SetSessionProvider(&ann);
        const ServerResponse urls = Wait(api.GetMapUploadUrls(mapId, false, 300));
        EXPECT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        const json data = Data(urls);
        const auto sent = Wait(api.UploadToPresignedUrlAsync(data.value("mapUploadUrl", ""), map,
                                                             {{"Content-Type", "application/json"}}));
        EXPECT_TRUE(sent.IsSuccess()) << sent.Error.value_or("");
        const std::string id = data.value("mapId", "");
        EXPECT_TRUE(Wait(api.FinalizePublishMap("Kitchen", id, 0, 0, false)).IsSuccess());
        return id;
    }

    // One member's screen at a time: the shown one goes, its member stays in the room.
    LobbyScreen* ShowAs(Player& player, Hobnook::Backend::BackendTestSession& account, Player& other) {
        player.session->PreserveLobbyForCoLoad = true;
        other.session->PreserveLobbyForCoLoad = true;
        UIManager::Instance().ClearScreen();
        Frame();
        player.session->PreserveLobbyForCoLoad = false;
        other.session->PreserveLobbyForCoLoad = false;
        api.SetSessionProvider(&account);
        Session::SetInstance(player.session.get());
        Intent::Clear();
        LobbyScreen* screen = ShowLobby();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Ann's room with Bob in it; Ann has picked the map (its text as she holds it).
    LobbyScreen* HostRoomWithMap(Player& owner, Player& guest, const std::string& mapId, const std::string& text) {
        api.SetSessionProvider(&ann);
        MapFlowSession::PrepareCustomMapRun(mapId, "", "Kitchen", "Ann");
        MapFlowSession::SetCustomMapSourceJson(text);
        Session::SetInstance(owner.session.get());
        Intent::SetHost("TwoPlayers", false, true);
        LobbyScreen* screen = ShowLobby();
        EXPECT_TRUE(FramesUntil([&] { return owner.session->IsCurrentCustomMapAgreement(mapId, hash); }))
            << TextOf("status");
        EXPECT_TRUE(Wait(guest.session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById,
                                                               owner.session->CurrentRoomCode(), "", 2))
                        .Ok);
        return screen;
    }
    std::string CapabilityOf(Player& watcher, Player& member) {
        for (const auto& row : watcher.session->GetMembers()) {
            if (row.Member == member.session->LocalUser()) {
                return row.MapDownloadCapability;
            }
        }
        return "<absent>";
    }

    std::string hash;
    std::vector<std::string> guestLoads;
};

TEST_F(LobbyScreenCustomMapEndToEndTest, BothMembersProveThePublishedMapAndBothLoadKitchenGym) {
    const std::string map = AuthoredKitchenMapJson();
    ASSERT_FALSE(map.empty());
    hash = UgcPeerMapAgreement::ComputeContentHash(map);
    const std::string id = Publish(map);
    ASSERT_FALSE(id.empty());
    Player& owner = AddServerPlayer("Ann");
    Player& guest = AddServerPlayer("Bob");
    const std::string allowed = "v1|A|" + hash + "|" + id;

    // Ann's screen agrees on the map and proves it.
    ASSERT_NE(HostRoomWithMap(owner, guest, id, map), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, owner) == allowed; })) << TextOf("status");
    EXPECT_TRUE(MapFlowSession::HasPeerAgreementRequirement());

    // Bob's screen, in his own copy of the game: no map of its own, the room names it.
    MapFlowSession::ClearAll();
    LobbyScreen* bobs = ShowAs(guest, bob, owner);
    ASSERT_NE(bobs, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, guest) == allowed; })) << TextOf("status");
    EXPECT_EQ(bobs->LocalCapabilityStatus(), RoomMapDownloadCapabilityStatus::Allowed);
    EXPECT_EQ(bobs->LocalVerifiedCapabilityJson(), map);
    EXPECT_TRUE(Shown("map-review"));
    bobs->OnStartGamePressed();
    ASSERT_TRUE(FramesUntil([&] { return guest.session->LocalReady(); })) << TextOf("status");

    // Back on Ann's screen: both capabilities read allowed, she begins and loads the gym.
    MapFlowSession::PrepareCustomMapRun(id, "", "Kitchen", "Ann");
    MapFlowSession::SetCustomMapSourceJson(map);
    LobbyScreen* anns = ShowAs(owner, ann, guest);
    ASSERT_NE(anns, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        return anns->LocalCapabilityStatus() == RoomMapDownloadCapabilityStatus::Allowed && !anns->StartInFlight();
    })) << TextOf("status");
    const auto quorum = owner.session->EvaluateMapDownloadCapabilityQuorum(id, hash);
    EXPECT_TRUE(quorum.CanBegin()) << quorum.Allowed << "/" << quorum.Total;
    anns->OnStartGamePressed();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "KitchenGym"; })) << TextOf("status");
    EXPECT_TRUE(owner.session->IsMatchStartedAuthoritative());
    EXPECT_EQ(MapFlowSession::SourceJson(), map);

    // Bob's copy sees the open match and loads the verified map by id.
    MapFlowSession::ClearAll();
    runtime.LoadScene("Lobby");
    Frame();
    bobs = ShowAs(guest, bob, owner);
    ASSERT_NE(bobs, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return guestLoads.size() == 1u && ActiveScene() == "KitchenGym"; }))
        << TextOf("status");
    EXPECT_EQ(guestLoads[0], id);
    EXPECT_EQ(MapFlowSession::SourceJson(), map) << "the guest plays the payload it verified";
}

TEST_F(LobbyScreenCustomMapEndToEndTest, AGuestWhoseDownloadDiffersIsDeniedAndNobodyBegins) {
    const std::string map = AuthoredKitchenMapJson();
    hash = UgcPeerMapAgreement::ComputeContentHash(map);
    const std::string id = Publish(map);
    ASSERT_FALSE(id.empty());
    Player& owner = AddServerPlayer("Ann");
    Player& guest = AddServerPlayer("Bob");
    ASSERT_NE(HostRoomWithMap(owner, guest, id, map), nullptr);

    // The server's copy changes after the room agreed: Bob fetches other text.
    json edited = json::parse(map);
    edited["name"] = "Kitchen (edited)";
    ASSERT_EQ(Publish(edited.dump(), id), id);
    MapFlowSession::ClearAll();
    LobbyScreen* bobs = ShowAs(guest, bob, owner);
    ASSERT_NE(bobs, nullptr);
    const std::string denied = "v1|D|" + hash + "|" + id;
    ASSERT_TRUE(FramesUntil([&] { return CapabilityOf(owner, guest) == denied; })) << TextOf("status");
    // The owner's copy of the room can hear of the denial before Bob's own
    // write is answered, and Bob's screen tells him once it is.
    const std::string deniedStatus = "Map access could not be verified \u2014 retry Ready";
    EXPECT_TRUE(FramesUntil([&] { return TextOf("status") == deniedStatus; })) << TextOf("status");
    bobs->OnStartGamePressed();
    Frames(0.5);
    EXPECT_FALSE(guest.session->LocalReady()) << "a denied member cannot be ready";
    ASSERT_TRUE(Wait(guest.session->SetReadyAsync(true))) << "even when its session says ready";

    MapFlowSession::PrepareCustomMapRun(id, "", "Kitchen", "Ann");
    MapFlowSession::SetCustomMapSourceJson(map);
    LobbyScreen* anns = ShowAs(owner, ann, guest);
    ASSERT_NE(anns, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return TextOf("status").find("cannot access this map") != std::string::npos; }))
        << TextOf("status");
    anns->OnStartGamePressed();
    Frames(3.0);
    EXPECT_FALSE(owner.session->IsMatchStartedAuthoritative());
    EXPECT_NE(ActiveScene(), "KitchenGym");
    EXPECT_FALSE(owner.session->EvaluateMapDownloadCapabilityQuorum(id, hash).CanBegin());
}

TEST_F(LobbyScreenCustomMapEndToEndTest, TheOwnersInviteReachesAFriendAsAChatMessageTheInviteRulesDecode) {
    MakeFriends(ann, bob);
    ASSERT_FALSE(HasFatalFailure());

    Player& owner = AddServerPlayer("Ann");
    api.SetSessionProvider(&ann);
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    InviteFriendPopup* popup = screen->ShowInviteFriendPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        return !popup->LoadInFlight() && popup->RowCount() == 1 && !owner.session->IsConnectInFlight();
    })) << popup->StatusText();
    Platform::Engine::Handle<Platform::UI::Canvas::Button> button;
    const Task<void> invite = popup->OnInvitePressedAsync(bob.uid, button);
    ASSERT_TRUE(FramesUntil([&] { return invite.IsCompleted(); }));
    std::string lines;
    for (const auto& line : log.Lines()) {
        if (line.text.find("Invite") != std::string::npos) {
            lines += line.text + "\n";
        }
    }
    ASSERT_EQ(ToastCount("Invite sent"), 1) << (presenter.toasts.empty() ? "<none>" : presenter.toasts.back()) << lines
                                            << invite.IsSucceeded();

    api.SetSessionProvider(&bob);
    const ServerResponse social = Wait(api.GetMySocial());
    ASSERT_TRUE(social.IsSuccess()) << social.ErrorMessage();
    std::string conversationId;
    const json socialData = Data(social);
    const auto summaries = socialData.find("chatSummary");
    ASSERT_TRUE(summaries != socialData.end() && summaries->is_object()) << socialData.dump();
    for (auto entry = summaries->begin(); entry != summaries->end(); ++entry) {
        if (entry->is_object() && entry->value("otherUid", "") == ann.uid) {
            conversationId = entry->value("id", entry.key());
        }
    }
    ASSERT_FALSE(conversationId.empty()) << socialData.dump();
    const ServerResponse conversation = Wait(api.LoadConvoData(conversationId));
    ASSERT_TRUE(conversation.IsSuccess()) << conversation.ErrorMessage();
    std::optional<Hobnook::Net::Voice::InvitePayload> received;
    const json reply = Data(conversation);
    const std::string text = reply.dump();
    const auto messages = reply.find("messages");
    ASSERT_TRUE(messages != reply.end() && messages->is_array()) << text;
    for (const json& message : *messages) {
        if (message.is_object()) {
            received = Hobnook::Net::Voice::InviteSession::TryParsePayload(message.value("content", ""));
        }
        if (received.has_value()) {
            break;
        }
    }
    ASSERT_TRUE(received.has_value()) << text;
    EXPECT_EQ(received->RoomId, owner.session->LobbyId());
    EXPECT_EQ(received->Mode, "FourPlayers");
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
