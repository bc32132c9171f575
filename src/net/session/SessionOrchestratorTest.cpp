#include "net/session/SessionOrchestrator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/FakeSessionVoice.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/ProductLogin.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Net::Session {
namespace {

using Lobby::LobbyResult;
using Platform::Async::Task;
using Platform::Netcode::NetworkConnection;
using Platform::Netcode::NetworkManager;

// Devices with a room session, a networking manager (loopback transport at
// index 0, the online transport at 1) and an orchestrator each, over one
// in-process online world. Time moves only in frames.
class SessionOrchestratorTest : public ::testing::Test {
protected:
    struct Player {
        std::string Name;
        Platform::Eos::EosTestDevices::Device* Device = nullptr;
        std::unique_ptr<Lobby::LobbyOperationRegistry> Registry;
        std::unique_ptr<ProductLobbySession> Session;
        NetworkManager* Manager = nullptr;
        Transports::Quillnet* Online = nullptr;
        std::unique_ptr<SessionOrchestrator> Orchestrator;
        int GaveUp = 0;
    };

    void SetUp() override { LobbySessionIntent::Clear(); }
    ~SessionOrchestratorTest() override {
        for (Player& player : players) {
            player.Orchestrator.reset();
            player.Manager->StopClient();
            player.Manager->StopServer();
            player.Session.reset();
        }
        // Their polls and re-dials end at this pump.
        scheduler.RunUntilIdle();
        LobbySessionIntent::Clear();
    }

    Player& AddPlayer(const std::string& name, ISessionVoice* roomVoice = nullptr) {
        Player& player = players.emplace_back();
        player.Name = name;
        player.Device = &devices.AddDevice(name);
        player.Registry = std::make_unique<Lobby::LobbyOperationRegistry>();
        ProductLobbySessionHooks hooks;
        hooks.RandomBits = [this] { return nextBits += 104729; };
        hooks.Voice = roomVoice;
        player.Session = std::make_unique<ProductLobbySession>(*player.Device->Platform, hooks, *player.Registry);

        auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
        multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(loopback));
        auto online = std::make_unique<Transports::Quillnet>();
        online->UseServices({player.Device->Platform.get(), nullptr});
        online->SetAutoAuthenticate(false);
        player.Online = online.get();
        multiplexer->AddTransport(std::move(online));
        player.Manager = Platform::Engine::GameObject::Create(name)->AddComponent<NetworkManager>();
        player.Manager->SetTransport(std::move(multiplexer));
        player.Manager->RegisterTemplate({"Player", [](Platform::Engine::GameObject& root) {
                                              root.AddComponent<Platform::Netcode::NetworkObject>();
                                              root.AddComponent<Platform::Netcode::NetworkTransform>();
                                          }});
        player.Orchestrator = std::make_unique<SessionOrchestrator>(*player.Manager, player.Session.get());
        player.Orchestrator->ClientReconnectGaveUp.Subscribe([&player] { ++player.GaveUp; });
        return player;
    }

    void Frame() {
        devices.TickAll();
        engineClock->Advance(0.01);
        runtime.RunFrame();
        for (Player& player : players) {
            player.Manager->Tick();
        }
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    void Wait(std::chrono::milliseconds span) {
        for (std::chrono::milliseconds passed{0}; passed < span; passed += std::chrono::milliseconds(10)) {
            Frame();
        }
    }
    bool FrameUntil(const std::function<bool()>& condition, int maxFrames = 1000) {
        for (int frame = 0; frame < maxFrames && !condition(); ++frame) {
            Frame();
        }
        return condition();
    }
    template <typename T>
    T Run(const Task<T>& task) {
        FrameUntil([&] { return task.IsCompleted(); }, 3000);
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // An owner and guests in one room, all ready, with the first match begun.
    void StartRoomMatch(Player& owner, const std::vector<Player*>& guests) {
        LobbySessionIntent::SetHost("FourPlayers", false, true);
        const LobbyResult hosted =
            Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 4));
        ASSERT_TRUE(hosted.Ok) << hosted.Error;
        for (Player* guest : guests) {
            ASSERT_TRUE(Run(guest->Session->ConnectFromIntentAsync(LobbyConnectIntent::JoinById, hosted.LobbyId, "", 4)).Ok);
        }
        Wait(std::chrono::milliseconds(1100));
        const auto ids = AuthenticatedLobbyRoster::TryResolve(owner.Session->GetMembers(), false);
        ASSERT_TRUE(ids);
        ASSERT_TRUE(Run(owner.Session->BeginMatchAsync(*ids)));
        Wait(std::chrono::milliseconds(1100));
    }

    static std::vector<NetworkConnection*> RemoteConnections(const Player& host) {
        std::vector<NetworkConnection*> remote;
        for (NetworkConnection* connection : host.Manager->ClientConnections()) {
            if (!connection->IsLocalClient()) {
                remote.push_back(connection);
            }
        }
        return remote;
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    std::shared_ptr<Platform::Engine::ManualClock> engineClock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{engineClock};
    Platform::Async::TestScheduler scheduler;
    Platform::Eos::EosTestDevices devices;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    std::deque<Player> players;
    std::uint64_t nextBits = 99;
};

TEST_F(SessionOrchestratorTest, TheOwnerHostsOnlineGuestsDialAndOnlyMembersGetIn) {
    Player& owner = AddPlayer("owner");
    Player& first = AddPlayer("first");
    Player& second = AddPlayer("second");
    Player& stranger = AddPlayer("stranger");
    StartRoomMatch(owner, {&first, &second});

    EXPECT_EQ(owner.Orchestrator->EnsureMatchConnectionForScene(), MatchConnectionAction::StartOnlineHost);
    ASSERT_TRUE(FrameUntil([&] { return owner.Manager->IsClientConnected(); }));
    for (Player* guest : {&first, &second}) {
        EXPECT_EQ(guest->Orchestrator->EnsureMatchConnectionForScene(), MatchConnectionAction::StartOnlineClient);
        EXPECT_EQ(guest->Online->RemoteProductUserId(), owner.Session->LocalUser().Value);
    }
    ASSERT_TRUE(FrameUntil([&] { return first.Manager->IsClientConnected() && second.Manager->IsClientConnected(); }));
    EXPECT_EQ(owner.Orchestrator->EnsureMatchConnectionForScene(), MatchConnectionAction::Nothing);
    EXPECT_TRUE(owner.Orchestrator->IsLocalHost());
    EXPECT_FALSE(first.Orchestrator->IsLocalHost());

    // A player outside the room dials the host's id and is refused.
    ASSERT_TRUE(Run(stranger.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2)).Ok);
    Run(stranger.Session->LeaveAsync(false));
    stranger.Online->SetRemoteProductUserId(owner.Session->LocalUser().Value);
    dynamic_cast<Platform::Netcode::TransportMultiplexer*>(stranger.Manager->GetTransport())->SetClientTransport(1);
    stranger.Manager->StartClient();
    Wait(std::chrono::milliseconds(2000));
    EXPECT_FALSE(stranger.Manager->IsClientConnected());

    // Each connection is known by its product user id; a load counts for the current epoch only.
    const std::vector<NetworkConnection*> remote = RemoteConnections(owner);
    ASSERT_EQ(remote.size(), 2u);
    std::vector<std::string> puids;
    for (NetworkConnection* connection : remote) {
        const std::optional<std::string> puid = owner.Orchestrator->TryGetClientPuid(connection->ClientId());
        ASSERT_TRUE(puid);
        puids.push_back(*puid);
        EXPECT_FALSE(owner.Orchestrator->HasClientLoadedCurrentMatch(connection->ClientId()));
    }
    std::sort(puids.begin(), puids.end());
    std::vector<std::string> expected = {first.Session->LocalUser().Value, second.Session->LocalUser().Value};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(puids, expected);
    const int hostClient = owner.Manager->LocalClientId();
    EXPECT_EQ(owner.Orchestrator->TryGetClientPuid(hostClient), owner.Session->LocalUser().Value);

    for (Player* player : {&owner, &first, &second}) {
        ASSERT_TRUE(Run(player->Orchestrator->MarkMatchLoaded())) << player->Name;
    }
    Wait(std::chrono::milliseconds(1100));
    EXPECT_TRUE(owner.Orchestrator->HasClientLoadedCurrentMatch(hostClient));
    for (NetworkConnection* connection : remote) {
        EXPECT_TRUE(owner.Orchestrator->HasClientLoadedCurrentMatch(connection->ClientId()));
    }

    // The host spawns one player per loaded connection, in its join-order slot.
    PlayerSpawnService* spawner = owner.Manager->GetGameObject().AddComponent<PlayerSpawnService>();
    spawner->SetManager(owner.Manager);
    spawner->SetPlayerTemplate("Player");
    owner.Orchestrator->ConfigureSpawning(*spawner, 2);
    EXPECT_EQ(spawner->RunSpawnPass(), 3);
    EXPECT_EQ(spawner->RunSpawnPass(), 0);
    EXPECT_EQ(spawner->SlotsOf(hostClient), std::vector<int>{0});
    const std::vector<Lobby::RosterMember> roster = owner.Session->BuildCommittedRoster();
    for (NetworkConnection* connection : remote) {
        const std::string puid = *owner.Orchestrator->TryGetClientPuid(connection->ClientId());
        const auto row = std::find_if(roster.begin(), roster.end(), [&](const Lobby::RosterMember& r) { return r.Uid == puid; });
        ASSERT_NE(row, roster.end());
        EXPECT_EQ(spawner->SlotsOf(connection->ClientId()), std::vector<int>{row->JoinOrder});
    }

    // Next match: the load of epoch 1 no longer counts.
    ASSERT_TRUE(Run(owner.Session->ReturnToLobbyAsync()));
    const auto ids = AuthenticatedLobbyRoster::TryResolve(owner.Session->GetMembers(), false);
    ASSERT_TRUE(Run(owner.Session->BeginMatchAsync(*ids)));
    Wait(std::chrono::milliseconds(1100));
    for (NetworkConnection* connection : remote) {
        EXPECT_FALSE(owner.Orchestrator->HasClientLoadedCurrentMatch(connection->ClientId()));
    }

    owner.Orchestrator->StopAll();
    EXPECT_FALSE(owner.Orchestrator->IsLocalHost());
    EXPECT_FALSE(owner.Manager->IsClientStarted());
}

TEST_F(SessionOrchestratorTest, TheProductShellIsActiveInARoomOrWithARoomIntent) {
    struct Case {
        const char* what;
        std::function<void()> intent;
        bool active;
    };
    const Case cases[] = {
        {"nothing asked", [] {}, false},
        {"solo label only", [] { LobbySessionIntent::ModeLabel = "Solo"; }, false},
        {"single play", [] { LobbySessionIntent::SetSolo(""); }, true},
        {"host intent", [] { LobbySessionIntent::SetHost("TwoPlayers", false, true); }, true},
        {"a room mode left behind", [] { LobbySessionIntent::ModeLabel = "FourPlayers"; }, true},
    };
    for (const Case& c : cases) {
        LobbySessionIntent::Clear();
        c.intent();
        EXPECT_EQ(SessionOrchestrator::IsProductShellActive(nullptr), c.active) << c.what;
    }

    Player& owner = AddPlayer("owner");
    LobbySessionIntent::SetHost("TwoPlayers", false, true);
    ASSERT_TRUE(Run(owner.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2)).Ok);
    LobbySessionIntent::ConsumeConnectIntentOnResult(true);
    EXPECT_TRUE(SessionOrchestrator::IsProductShellActive(owner.Session.get()));
    EXPECT_FALSE(SessionOrchestrator::IsProductShellActive(nullptr));

    LobbySessionIntent::ApplyDirectSoloMatchStarted("");
    EXPECT_TRUE(LobbySessionIntent::LastMatchWasSolo);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "Singleplay");
    EXPECT_EQ(LobbySessionIntent::ResolveConnectIntent(), LobbyConnectIntent::None);
    LobbySessionIntent::LastMatchWasSolo = false;
}

// A room flow whose answers and calls the test sees.
class FakeRoom : public RoomIntentCoordinator {
public:
    bool HasActiveLobby() const override { return lobby; }
    std::string RoomId() const override { return roomId; }
    std::string RoomCode() const override { return code; }
    bool IsLocalReady() const override { return ready; }
    bool IsSingleplay() const override { return singleplay; }
    void Leave() override {
        ++leaves;
        roomId.clear();
        lobby = false;
    }
    void ReenterLobby() override {
        ++reentries;
        ready = false;
    }
    Lobby::GameMode Mode() const override { return Lobby::GameMode::TwoPlayers; }
    std::vector<Lobby::RosterMember> Roster() const override { return {}; }
    std::string Attribute(const std::string& key) const override {
        const auto found = attributes.find(key);
        return found != attributes.end() ? found->second : std::string();
    }
    Task<bool> WriteAttributesAsync(Attributes written) override {
        writes.push_back(written);
        for (const auto& [key, value] : written) {
            attributes[key] = value;
        }
        return Platform::Async::FromResult(writeSucceeds);
    }

    std::map<std::string, std::string> attributes;
    std::vector<Attributes> writes;
    bool writeSucceeds = true;
    bool lobby = true;
    std::string roomId = "room-42";
    std::string code = "K7QX2M";
    bool ready = true;
    bool singleplay = false;
    int leaves = 0;
    int reentries = 0;
};

TEST_F(SessionOrchestratorTest, WithoutARoomFlowTheRoomMembersAnswerNoRoom) {
    Player& player = AddPlayer("menu");
    SessionOrchestrator& orchestrator = *player.Orchestrator;
    EXPECT_EQ(orchestrator.Room(), nullptr);
    EXPECT_FALSE(orchestrator.HasActiveLobby());
    EXPECT_FALSE(orchestrator.IsInRoom());
    EXPECT_EQ(orchestrator.CurrentRoomCode(), "");
    EXPECT_FALSE(orchestrator.IsLocalReady());
    EXPECT_FALSE(orchestrator.IsSingleplay());
    orchestrator.LeaveRoom();
    orchestrator.OnReenteredLobby();
    EXPECT_FALSE(orchestrator.LoadLevelScene) << "nothing loads a level until the loader wiring sets it";
    EXPECT_FALSE(player.Session->IsInLobby()) << "the product session's room is not the orchestrator's";
}

TEST_F(SessionOrchestratorTest, AnInstalledRoomFlowAnswersAndLeavesThroughItsCoordinator) {
    Player& player = AddPlayer("host");
    SessionOrchestrator& orchestrator = *player.Orchestrator;
    auto owned = std::make_unique<FakeRoom>();
    FakeRoom& room = *owned;
    orchestrator.UseRoom(std::move(owned));
    EXPECT_EQ(orchestrator.Room(), &room);
    EXPECT_TRUE(orchestrator.HasActiveLobby());
    EXPECT_TRUE(orchestrator.IsInRoom());
    EXPECT_EQ(orchestrator.CurrentRoomCode(), "K7QX2M");
    EXPECT_TRUE(orchestrator.IsLocalReady());
    EXPECT_FALSE(orchestrator.IsSingleplay());

    orchestrator.OnReenteredLobby();
    EXPECT_EQ(room.reentries, 1);
    EXPECT_FALSE(orchestrator.IsLocalReady());

    orchestrator.LeaveRoom();
    EXPECT_EQ(room.leaves, 1);
    EXPECT_FALSE(orchestrator.IsInRoom());
    EXPECT_FALSE(orchestrator.HasActiveLobby());
    EXPECT_NE(orchestrator.Room(), nullptr) << "the coordinator stays; only its room is gone";
}

TEST_F(SessionOrchestratorTest, TheCustomMapAgreementGoesThroughTheOrchestratorsOwnRoomFlowOnly) {
    Player& player = AddPlayer("map host");
    SessionOrchestrator& orchestrator = *player.Orchestrator;
    // No room flow (every run of this build): nothing reads, nothing is written.
    EXPECT_EQ(orchestrator.TryGetCustomMapId(), std::nullopt);
    EXPECT_EQ(orchestrator.TryGetCustomMapContentHash(), std::nullopt);
    Task<bool> refused = orchestrator.SetCustomMapAgreementAsync("map-1", "hash-1");
    ASSERT_TRUE(refused.IsCompleted()) << "false at once";
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(orchestrator.ClearCustomMapAgreementAsync().IsCompleted());

    auto owned = std::make_unique<FakeRoom>();
    FakeRoom& room = *owned;
    orchestrator.UseRoom(std::move(owned));
    room.attributes = {{"map_id", " map-7 "}, {"map_hash", ""}};
    EXPECT_EQ(orchestrator.TryGetCustomMapId(), std::optional<std::string>(" map-7 ")) << "as written";
    EXPECT_EQ(orchestrator.TryGetCustomMapContentHash(), std::nullopt) << "empty counts as none";

    Task<bool> written = orchestrator.SetCustomMapAgreementAsync("  map-8\t", " hash-8 ");
    ASSERT_TRUE(written.IsCompleted());
    EXPECT_TRUE(written.Result());
    using Attributes = RoomIntentCoordinator::Attributes;
    ASSERT_EQ(room.writes.size(), 1u) << "both in one update";
    EXPECT_EQ(room.writes[0], (Attributes{{"map_id", "map-8"}, {"map_hash", "hash-8"}})) << "trimmed";
    EXPECT_EQ(orchestrator.TryGetCustomMapContentHash(), std::optional<std::string>("hash-8"));

    room.writeSucceeds = false;
    EXPECT_FALSE(Run(orchestrator.SetCustomMapAgreementAsync("map-9", "hash-9"))) << "the room's answer";
    Task<void> cleared = orchestrator.ClearCustomMapAgreementAsync();
    ASSERT_TRUE(cleared.IsCompleted());
    ASSERT_EQ(room.writes.size(), 3u);
    EXPECT_EQ(room.writes[2], (Attributes{{"map_id", ""}, {"map_hash", ""}}));
    EXPECT_EQ(orchestrator.TryGetCustomMapId(), std::nullopt);

    // Its room left: false at once, nothing written.
    orchestrator.LeaveRoom();
    Task<bool> gone = orchestrator.SetCustomMapAgreementAsync("map-1", "hash-1");
    ASSERT_TRUE(gone.IsCompleted());
    EXPECT_FALSE(gone.Result());
    orchestrator.ClearCustomMapAgreementAsync();
    EXPECT_EQ(room.writes.size(), 3u);
}

TEST_F(SessionOrchestratorTest, ASoloGameRunsOverLoopback) {
    Player& solo = AddPlayer("solo");
    LobbySessionIntent::SetSolo("Singleplay");
    FakeSessionVoice voice;
    solo.Orchestrator->UseVoice(&voice);
    EXPECT_EQ(solo.Orchestrator->EnsureMatchConnectionForScene(), MatchConnectionAction::StartLocalHost);
    EXPECT_TRUE(voice.MatchBegins().empty()) << "no voice step for a solo game";
    ASSERT_TRUE(FrameUntil([&] { return solo.Manager->IsClientConnected(); }));
    EXPECT_TRUE(solo.Orchestrator->IsLocalHost());
    EXPECT_EQ(solo.Manager->ClientCount(), 1);
    EXPECT_EQ(dynamic_cast<Platform::Netcode::TransportMultiplexer*>(solo.Manager->GetTransport())->ClientTransportIndex(), 0);
    EXPECT_FALSE(solo.Orchestrator->TryGetClientPuid(solo.Manager->LocalClientId()).has_value())
        << "no online id outside a room";
    EXPECT_EQ(solo.Orchestrator->EnsureMatchConnectionForScene(), MatchConnectionAction::Nothing);
}

TEST_F(SessionOrchestratorTest, AGuestWhoseConnectionDropsDialsTheHostAgain) {
    Player& owner = AddPlayer("owner");
    Player& guest = AddPlayer("guest");
    StartRoomMatch(owner, {&guest});
    owner.Orchestrator->EnsureMatchConnectionForScene();
    guest.Orchestrator->EnsureMatchConnectionForScene();
    ASSERT_TRUE(FrameUntil([&] { return guest.Manager->IsClientConnected(); }));

    // The host drops the guest's connection: the guest's client stops unexpectedly.
    const std::vector<NetworkConnection*> remote = RemoteConnections(owner);
    ASSERT_EQ(remote.size(), 1u);
    owner.Manager->GetTransport()->StopRemoteConnection(remote[0]->ClientId(), true);
    ASSERT_TRUE(FrameUntil([&] { return guest.Orchestrator->IsClientReconnecting(); }, 500));
    ASSERT_TRUE(FrameUntil([&] { return !guest.Orchestrator->IsClientReconnecting(); }, 3000));
    EXPECT_TRUE(guest.Manager->IsClientConnected());
    EXPECT_EQ(guest.GaveUp, 0);
    EXPECT_TRUE(log.Contains("outcome=recovered"));
    EXPECT_EQ(RemoteConnections(owner).size(), 1u);
    const auto attempt = analytics.Last("eos_gameplay_reconnect_attempt");
    ASSERT_TRUE(attempt);
    EXPECT_EQ(attempt->TextOf("reason"), "client_stopped");
    EXPECT_EQ(attempt->IntegerOf("is_owner"), 0);
    EXPECT_EQ(attempt->IntegerOf("link_dead_before"), 1);
    const auto recovered = analytics.Last("match_link_recovered");
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->TextOf("resume_reason"), "client_stopped");
    EXPECT_EQ(recovered->TextOf("outcome"), "recovered");
    EXPECT_EQ(recovered->IntegerOf("is_owner"), 0);
    analytics.Clear();

    // With the host gone for good, the re-dial gives up after 90 s.
    owner.Orchestrator->StopAll();
    ASSERT_TRUE(FrameUntil([&] { return guest.Orchestrator->IsClientReconnecting(); }, 500));
    Wait(std::chrono::milliseconds(95000));
    EXPECT_FALSE(guest.Orchestrator->IsClientReconnecting());
    EXPECT_EQ(guest.GaveUp, 1);
    EXPECT_TRUE(log.Contains("outcome=gave_up"));
    // One attempt per 4 s tick until the give-up.
    EXPECT_GE(analytics.Count("eos_gameplay_reconnect_attempt"), 20);
    EXPECT_LE(analytics.Count("eos_gameplay_reconnect_attempt"), 24);
    ASSERT_EQ(analytics.Count("match_link_recovered"), 1);
    EXPECT_EQ(analytics.Last("match_link_recovered")->TextOf("outcome"), "gave_up");
}

TEST_F(SessionOrchestratorTest, AGuestReDiallingWhenTheRoomOrItsMatchGoesIsToldAndStopsDialling) {
    enum class Then { HostReturnsToLobby, HostLeavesTheRoom, GuestStopsOnPurpose };
    struct Case {
        const char* what;
        Then then;
        int gaveUp;
    };
    const Case cases[] = {
        {"the host closes the match epoch", Then::HostReturnsToLobby, 1},
        {"the host leaves the room", Then::HostLeavesTheRoom, 1},
        {"the guest stops its networking itself", Then::GuestStopsOnPurpose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player& owner = AddPlayer(std::string("owner ") + c.what);
        Player& guest = AddPlayer(std::string("guest ") + c.what);
        StartRoomMatch(owner, {&guest});
        owner.Orchestrator->EnsureMatchConnectionForScene();
        guest.Orchestrator->EnsureMatchConnectionForScene();
        ASSERT_TRUE(FrameUntil([&] { return guest.Manager->IsClientConnected(); }));

        // The host's networking dies while its room still shows the match open.
        owner.Orchestrator->StopAll();
        ASSERT_TRUE(FrameUntil([&] { return guest.Orchestrator->IsClientReconnecting(); }, 500));
        Wait(std::chrono::milliseconds(4500));
        ASSERT_TRUE(guest.Orchestrator->IsClientReconnecting());
        switch (c.then) {
            case Then::HostReturnsToLobby:
                ASSERT_TRUE(Run(owner.Session->ReturnToLobbyAsync()));
                break;
            case Then::HostLeavesTheRoom:
                Run(owner.Session->LeaveAsync(true));
                break;
            case Then::GuestStopsOnPurpose:
                guest.Orchestrator->StopAll();
                break;
        }
        Wait(std::chrono::milliseconds(10000));
        EXPECT_FALSE(guest.Orchestrator->IsClientReconnecting());
        EXPECT_EQ(guest.GaveUp, c.gaveUp) << "well before the 90 s give-up";
        EXPECT_EQ(guest.Manager->GetTransport()->GetConnectionState(false),
                  Platform::Netcode::LocalConnectionState::Stopped)
            << "no dial left pending";
        // Nothing dials again afterwards.
        const int attempts = analytics.Count("eos_gameplay_reconnect_attempt");
        Wait(std::chrono::milliseconds(9000));
        EXPECT_EQ(analytics.Count("eos_gameplay_reconnect_attempt"), attempts);
        EXPECT_EQ(guest.GaveUp, c.gaveUp);
        analytics.Clear();
    }
}

TEST_F(SessionOrchestratorTest, TheStartUpLoginTakesTheDeviceOrTheDeveloperRouteAndNeverLogsTheCredential) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool developerAllowed;
        bool withPlatform;
        bool loggedIn;
        const char* logged;
    };
    const Case cases[] = {
        {"device id", {}, true, true, true, "device-id login"},
        {"developer tool", {"-hnEosDevAuth=localhost:6300", "-hnEosCredential=chef-secret"}, true, true, true,
         "developer login via localhost:6300 (credential given)"},
        {"developer logins off", {"-hnEosDevAuth=localhost:6300", "-hnEosCredential=chef-secret"}, false, true, true,
         "developer login switches ignored"},
        {"no online services", {}, true, false, false, "online services not available"},
    };
    int number = 0;
    for (const Case& c : cases) {
        Player& player = AddPlayer("login-" + std::to_string(++number));
        Platform::Engine::CommandLine::Set(c.arguments);
        player.Orchestrator->UseEosServices({c.withPlatform ? player.Device->Platform.get() : nullptr, nullptr});
        player.Orchestrator->SetDeveloperLoginAllowed(c.developerAllowed);
        player.Orchestrator->SetLoginDisplayName([] { return std::string("Chef"); });
        EXPECT_EQ(Run(player.Orchestrator->InitEosAsync()), c.loggedIn) << c.what;
        EXPECT_EQ(ProductLogin::LoggedInUser(*player.Device->Platform).IsValid(), c.loggedIn) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_FALSE(log.Contains("chef-secret")) << c.what;
        if (c.loggedIn) {
            EXPECT_TRUE(Run(player.Orchestrator->InitEosAsync())) << c.what << ": a logged-in user is kept";
        }
    }
    Platform::Engine::CommandLine::Set({});
}

TEST_F(SessionOrchestratorTest, AStartUpLoginWithoutAnAnswerGivesUpAfter45Seconds) {
    Player& player = AddPlayer("silent");
    Platform::Engine::CommandLine::Set({});
    player.Orchestrator->UseEosServices({player.Device->Platform.get(), nullptr});
    const Task<bool> login = player.Orchestrator->InitEosAsync();
    // The online services never tick: only the main thread's time moves.
    for (int step = 0; step < 4490 && !login.IsCompleted(); ++step) {
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(login.IsCompleted()) << "still waiting before 45 s";
    for (int step = 0; step < 20 && !login.IsCompleted(); ++step) {
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(login.IsSucceeded());
    EXPECT_FALSE(login.Result());
    EXPECT_TRUE(log.Contains("eos-login-no-answer-in-45s"));
}

TEST_F(SessionOrchestratorTest, TheAppLifeCycleIsReportedAndReachesVoiceOnce) {
    FakeSessionVoice roomVoice;
    FakeSessionVoice appVoice;
    Player& player = AddPlayer("phone", &roomVoice);
    player.Orchestrator->UseVoice(&appVoice);

    // Outside a room the orchestrator forwards to the app's voice when it is ready.
    appVoice.SetBound(true);
    player.Orchestrator->OnApplicationPaused();
    Wait(std::chrono::milliseconds(12000));
    player.Orchestrator->OnApplicationResumed();
    player.Orchestrator->OnAudioDeviceChanged();
    scheduler.RunUntilIdle();
    EXPECT_EQ(appVoice.Calls(), (std::vector<std::string>{"Suspend(app_background)", "Resume()", "DeviceChanged()"}));
    const auto backgrounded = analytics.Last("app_backgrounded");
    ASSERT_TRUE(backgrounded);
    EXPECT_EQ(backgrounded->TextOf("reason"), "pause");
    const auto foregrounded = analytics.Last("app_foregrounded");
    ASSERT_TRUE(foregrounded);
    EXPECT_EQ(foregrounded->TextOf("reason"), "resume");
    EXPECT_EQ(foregrounded->IntegerOf("background_duration_sec"), 12);
    EXPECT_EQ(foregrounded->IntegerOf("did_force_reset"), 0);

    // In a room the session forwards to its own voice and the orchestrator stays out.
    LobbySessionIntent::SetHost("TwoPlayers", false, true);
    ASSERT_TRUE(Run(player.Session->ConnectFromIntentAsync(LobbyConnectIntent::Host, "", "", 2)).Ok);
    scheduler.RunUntilIdle();
    appVoice.ClearCalls();
    roomVoice.ClearCalls();
    player.Orchestrator->OnApplicationPaused();
    player.Orchestrator->OnApplicationResumed();
    player.Orchestrator->OnAudioDeviceChanged();
    scheduler.RunUntilIdle();
    EXPECT_EQ(roomVoice.Calls(), (std::vector<std::string>{"Suspend(app_background)", "Resume()", "DeviceChanged()"}));
    EXPECT_TRUE(appVoice.Calls().empty());
    EXPECT_EQ(analytics.Count("app_backgrounded"), 2);
    EXPECT_EQ(analytics.Last("app_foregrounded")->IntegerOf("background_duration_sec"), 0);

    // Voice that is not ready is left alone.
    Run(player.Session->LeaveAsync(true));
    appVoice.SetBound(false);
    appVoice.ClearCalls();
    player.Orchestrator->OnApplicationPaused();
    player.Orchestrator->OnApplicationResumed();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(appVoice.Calls().empty());
}

TEST_F(SessionOrchestratorTest, TheHostsCommittedRosterReachesEveryGuestForTheMatch) {
    Player& owner = AddPlayer("owner");
    Player& first = AddPlayer("first");
    Player& second = AddPlayer("second");
    std::deque<FakeSessionVoice> voices(3);
    owner.Orchestrator->UseVoice(&voices[0]);
    first.Orchestrator->UseVoice(&voices[1]);
    second.Orchestrator->UseVoice(&voices[2]);
    StartRoomMatch(owner, {&first, &second});
    for (Player* player : {&owner, &first, &second}) {
        EXPECT_TRUE(player->Orchestrator->Roster().empty()) << player->Name << ": no roster before the match";
    }

    owner.Orchestrator->EnsureMatchConnectionForScene();
    first.Orchestrator->EnsureMatchConnectionForScene();
    second.Orchestrator->EnsureMatchConnectionForScene();
    const std::vector<Lobby::RosterMember> committed = owner.Session->BuildCommittedRoster();
    ASSERT_EQ(committed.size(), 3u);
    // Each online start runs the voice step once for the local player, with
    // the match roster (a guest's copy may not have arrived: the room's).
    int index = 0;
    for (Player* player : {&owner, &first, &second}) {
        const FakeSessionVoice& voice = voices[static_cast<std::size_t>(index++)];
        EXPECT_EQ(voice.MatchBegins(), std::vector<std::string>{player->Session->LocalUser().Value + ":3"})
            << player->Name;
        EXPECT_EQ(voice.LastMatchRoster(), committed) << player->Name;
    }
    // Networking already runs: no second step.
    owner.Orchestrator->EnsureMatchConnectionForScene();
    EXPECT_EQ(voices[0].MatchBegins().size(), 1u);
    ASSERT_TRUE(FrameUntil([&] {
        return first.Orchestrator->Roster() == committed && second.Orchestrator->Roster() == committed;
    }));
    EXPECT_EQ(owner.Orchestrator->Roster(), committed);
    std::vector<int> joinOrders;
    for (const Lobby::RosterMember& row : first.Orchestrator->Roster()) {
        joinOrders.push_back(row.JoinOrder);
        EXPECT_FALSE(row.Name.empty());
    }
    std::sort(joinOrders.begin(), joinOrders.end());
    EXPECT_EQ(joinOrders, (std::vector<int>{0, 1, 2}));

    // The match networking ends: nothing is left of the roster.
    first.Orchestrator->StopAll();
    owner.Orchestrator->StopAll();
    Wait(std::chrono::milliseconds(100));
    EXPECT_TRUE(owner.Orchestrator->Roster().empty());
    EXPECT_TRUE(first.Orchestrator->Roster().empty());
}

}  // namespace
}  // namespace Hobnook::Net::Session
