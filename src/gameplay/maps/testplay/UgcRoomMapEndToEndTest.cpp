// A custom map in an online room, from the guest's side: the host's room
// session (on the in-process online services) publishes the room's
// "map_id" and "map_hash"; the guest's peer dialled in to the host's server
// presents the map, and its player spawns only once its map agrees with the
// room's; a guest holding another map's hash leaves for the main menu; on a
// map laid on floor tiles both cooks stand on its tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"
#include "gameplay/player/PlayerController.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Maps::MapDocument;
using Maps::MapFlowSession;
using Net::Session::ProductLobbySession;
using Platform::Engine::GameObject;
using Testing::Vector3;

// Publishing and the guest's run both use this id, so in these tests only the hash can make the
// maps disagree.
constexpr const char* MapId = "map-room-1";

// Two separate links run side by side: the devices carry the room between the two lobby sessions,
// and matchNetwork carries the match between the two managers. Process-wide state such as
// MapFlowSession and the ProductLobbySession instance stands for the guest alone, so the gate
// under test acts as the guest's. That state outlives a test, which is why it is reset in both
// SetUp and TearDown.
class UgcRoomMapEndToEndTest : public ::testing::Test {
protected:
    // The session is built on the registry, so the registry is declared first and destroyed last.
    struct Member {
        std::unique_ptr<Net::Lobby::LobbyOperationRegistry> registry;
        std::unique_ptr<ProductLobbySession> session;
    };

    void SetUp() override {
        // The process's physics world, as the game sets it up.
        Kitchen::PhysicsLayerNames::Register(physics.Layers());
        Kitchen::PhysicsWorldLayerTable layers(physics.Layers());
        Kitchen::PhysicsLayers::Setup(layers);
        // Both peers' copies of the cooks share one physics world; with this pair ignored, cooks
        // on the player layer do not push each other off their spots.
        physics.Layers().IgnoreLayerCollision(Match::MatchAssembly::PlayerLayer,
                                              Match::MatchAssembly::PlayerLayer);
        Net::Session::LobbySessionIntent::Clear();
        MapFlowSession::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        // The handlers only note where the player was sent, so a leave shows up as an entry in
        // opened. They capture this fixture, so TearDown has to reset them.
        MapEditorReturnBridge::OpenMainMenuHandler = [this] { opened.push_back("main menu"); };
        MapEditorReturnBridge::OpenEditorHandler = [this] { opened.push_back("editor"); };
        Platform::Engine::Application::SetIsPlaying(true);
        Maps::MapBuilder::UseResources(&store);
        Match::MatchAssembly::RegisterPlacedTemplates(store, data);
        Maps::MapObjectCatalog::Resources lookups;
        lookups.templateExists = [this](std::string_view path) { return store.LoadTemplate(std::string(path)) != nullptr; };
        Maps::MapObjectCatalog::SetResources(lookups);
        Maps::MapObjectCatalog::ReleaseCacheReferences();

        // The room: the host's and the guest's sessions on the online services.
        Member& host = AddMember("host");
        Net::Session::LobbySessionIntent::SetHost("TwoPlayers", false, true);
        // The host connects first because the guest joins by the lobby id this result carries.
        const Net::Lobby::LobbyResult hosted = Run(host.session->ConnectFromIntentAsync(
            Net::Session::LobbySessionIntent::ResolveConnectIntent(), "", "",
            Net::Session::LobbyMatchPolicy::ResolveHostMaxMembers("TwoPlayers")));
        ASSERT_TRUE(hosted.Ok) << hosted.Error;
        Member& guest = AddMember("guest");
        Net::Session::LobbySessionIntent::SetJoinById(hosted.LobbyId, "", false);
        ASSERT_TRUE(Run(guest.session->ConnectFromIntentAsync(Net::Session::LobbyConnectIntent::JoinById,
                                                              hosted.LobbyId, "", 2))
                        .Ok);
        // This process plays the guest's side of the match.
        ProductLobbySession::SetInstance(guest.session.get());

        // The match: the guest's client (found first) dialled in to the host's server.
        guestNetwork = AddManager("[GuestNetwork]");
        hostNetwork = AddManager("[HostNetwork]");
        // The server is up before either client dials in. The host runs a client too, so it gets a
        // cook of its own.
        ASSERT_TRUE(hostNetwork->StartServer());
        ASSERT_TRUE(hostNetwork->StartClient());
        ASSERT_TRUE(guestNetwork->StartClient());
        Frames(0.3);
        ASSERT_TRUE(guestNetwork->IsClientConnected());
        // One physics world: the gym's floor is built with the host's kitchen only.
        hostKitchen = BuildKitchen(*hostNetwork, true);
        BuildKitchen(*guestNetwork, false);
        Frames(0.2);
    }
    void TearDown() override {
        // Cleared before members.clear() destroys the guest's session, so the static instance does
        // not outlive what it points to.
        ProductLobbySession::SetInstance(nullptr);
        guestNetwork->StopClient();
        hostNetwork->StopClient();
        hostNetwork->StopServer();
        members.clear();
        // Lets work still queued after the sessions are gone run out while the fixture's members
        // exist.
        scheduler.RunUntilIdle();
        MapEditorReturnBridge::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        Maps::MapBuilder::ResetStatics();
        Maps::MapObjectCatalog::SetResources({});
        Maps::MapObjectCatalog::ResetStatics();
        MapFlowSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Platform::Engine::Application::Reset();
    }

    // Call it for the host first and the guest second: PublishRoomMap takes the front member as
    // the room's owner and StartGuestRun takes the back one as the guest.
    Member& AddMember(const std::string& name) {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice(name);
        Member& member = members.emplace_back();
        member.registry = std::make_unique<Net::Lobby::LobbyOperationRegistry>();
        Net::Session::ProductLobbySessionHooks hooks;
        // The name is captured by value because the hook is kept by the session and called after
        // this method has returned.
        hooks.Profile = [name](const Net::Lobby::PlayerId&) {
            Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "duck.default";
            profile.Gender = "Male";
            return profile;
        };
        // Both sessions draw from the one counter, 12161 first and then 20080, so runs repeat
        // exactly and no two draws are alike.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        member.session = std::make_unique<ProductLobbySession>(*device.Platform, hooks, *member.registry);
        return member;
    }

    Platform::Netcode::NetworkManager* AddManager(const char* name) {
        auto* manager = GameObject::Create(name)->AddComponent<Platform::Netcode::NetworkManager>();
        // Both managers get a transport on the same matchNetwork, which is how the guest's client
        // reaches the host's server.
        manager->SetTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(matchNetwork));
        Match::PlayerTemplateOptions options;
        options.localControl = &characters;
        options.withAppearance = false;
        Match::MatchAssembly::RegisterNetworkTemplates(*manager, *data, options);
        return manager;
    }

    // The gym on a peer; the host's server gets the spawn service.
    Match::LevelKitchen BuildKitchen(Platform::Netcode::NetworkManager& network, bool withFloor) {
        Kitchen::LevelDefinition level;
        level.levelId = "kitchen_gym";
        auto config = std::make_shared<Kitchen::LevelConfig>();
        config->orderPool = {{"meat_burger_complete", 1.0f}};
        level.levelConfig = config;
        // The gym's own points lie well away from the custom map's flags, which are near x = 1 or
        // -1 and z = -2. A cook spawned on these defaults would fail the position checks of the
        // floor tile test.
        level.playerSpawns = {Vector3(5, 0, 5), Vector3(6, 0, 5)};
        Match::LevelKitchenOptions options;
        options.withVisuals = false;
        options.withFloor = withFloor;
        // A constant roll takes chance out of the kitchen, so each run plays out alike.
        options.roll = [] { return 0.0f; };
        return Match::MatchAssembly::BuildLevelKitchen(network, *data, level, options);
    }

    // One frame: the online services, the room session's clock, the engine and both networks.
    void Frames(double seconds) {
        // Frames(2.0) runs 60 frames. The small slack stops an extra frame when the repeated sum
        // of 1/30 ends just below the target. The room's scheduler gets whole milliseconds, 33 a
        // frame, so it falls slightly behind the engine: 990 ms after 30 frames.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 1.0 / 30.0) {
            // The services and the scheduler move before the engine, so a room change delivered in
            // this step can be seen by the gate in the same frame.
            devices.TickAll();
            scheduler.Advance(std::chrono::milliseconds(33));
            clock->Advance(1.0 / 30.0);
            runtime.RunFrame();
            for (Platform::Netcode::NetworkManager* network : {hostNetwork, guestNetwork}) {
                if (network != nullptr) {
                    network->Tick();
                }
            }
        }
    }
    // Only the room moves (the match scene is not loaded yet).
    void RoomOnly(std::chrono::milliseconds span) {
        // The engine's clock stands still here, so this wait adds nothing to a gate's hold time.
        for (std::chrono::milliseconds passed{0}; passed < span; passed += std::chrono::milliseconds(10)) {
            devices.TickAll();
            scheduler.Advance(std::chrono::milliseconds(10));
        }
    }
    template <typename T>
    T Run(const Platform::Async::Task<T>& task) {
        // Gives up after 3000 steps of 10 ms, 30 s of simulated time, so an operation that hangs
        // fails the test instead of blocking it. The caller then gets a default T. The engine and
        // the match networks do not advance meanwhile.
        for (int frame = 0; frame < 3000 && !task.IsCompleted(); ++frame) {
            devices.TickAll();
            scheduler.Advance(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(task.IsSucceeded()) << "the operation did not end";
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // The room's owner writes the agreed map.
    void PublishRoomMap(const std::string& hash) {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(Run(members.front().session->PublishAndConfirmCustomMapAgreementAsync(MapId, hash, [] { return false; })));
    }
    // The guest's lobby screen starts the run: the map, the room's requirement, the applier.
    void StartGuestRun(const std::string& mapJson) {
        // The order matters: preparing the run opens the session that the map source and the
        // requirement belong to, and the applier's host comes last so that it finds them in place.
        MapFlowSession::PrepareCustomMapRun(MapId, "", "Room map", "host");
        MapFlowSession::SetCustomMapSourceJson(mapJson);
        const std::optional<std::pair<std::string, std::string>> agreed =
            members.back().session->TryGetCompleteCustomMapAgreement();
        // Empty while the room has not published a complete pair. The run then starts without a
        // requirement, and the gate has to pick it up from the room later.
        if (agreed.has_value()) {
            MapFlowSession::SetPeerAgreementRequirement(agreed->first, agreed->second);
        }
        MapTestPlaySceneApplier::CreateApplierHost();
    }

    // Asks the host's server, not the guest's copies, and matches by owner, so the host's own cook
    // does not count.
    bool GuestHasPlayer() const {
        for (const auto& [id, object] : hostNetwork->ServerObjects()) {
            (void)id;
            if (object->GetComponent<Player::PlayerController>() != nullptr &&
                object->Owner().ClientId() == guestNetwork->LocalClientId()) {
                return true;
            }
        }
        return false;
    }

    Platform::Engine::LogCapture log;
    // The packaged data is loaded once per process and shared by the fixtures of all tests.
    std::shared_ptr<Match::KitchenData> data = [] {
        static std::shared_ptr<Match::KitchenData> loaded = Match::KitchenData::LoadPackaged().data;
        return loaded;
    }();
    Platform::Engine::ResourceStore store{std::string("/nonexistent-room-map-resources")};
    // Declared in order of dependence: the runtime takes the clock and the physics world takes the
    // runtime, so they are destroyed in reverse.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Physics::PhysicsWorld physics{runtime};
    Platform::Async::TestScheduler scheduler;
    Platform::Eos::EosTestDevices devices;
    // A deque keeps the references AddMember returns valid when another member is added; a vector
    // could move them.
    std::deque<Member> members;
    std::uint64_t nextBits = 4242;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> matchNetwork = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    Player::LocalCharacterControl characters;
    Platform::Netcode::NetworkManager* guestNetwork = nullptr;
    Platform::Netcode::NetworkManager* hostNetwork = nullptr;
    Match::LevelKitchen hostKitchen;
    std::vector<std::string> opened;
};

TEST_F(UgcRoomMapEndToEndTest, TheGuestPresentsTheRoomsMapAndSpawnsOnceItsMapAgrees) {
    const std::string json = Testing::BurgerMap().ToJson(false, false);
    // Started before the room has a map, so no requirement is set yet.
    StartGuestRun(json);
    Frames(2.0);
    EXPECT_FALSE(MapFlowSession::UgcLayoutReady()) << "the room has no map yet: the guest waits";
    EXPECT_FALSE(GuestHasPlayer()) << "and nobody spawns on the gym's points";

    // Hashes the very string the guest was given, so the two sides can agree.
    PublishRoomMap(Maps::UgcPeerMapAgreement::ComputeContentHash(json));
    // Time for the pair to reach the guest's session, the layout to be built and the hold to end.
    // With the 2 s before, it stays far below the 20 s timeout.
    Frames(3.0);
    EXPECT_EQ(MapFlowSession::RequiredContentHash(), MapFlowSession::ContentHash()) << "the room's pair is required";
    ASSERT_TRUE(MapFlowSession::UgcLayoutReady());
    EXPECT_TRUE(log.Contains("[MapTestPlay] Multipath client presentation session=")) << "the host owns the counters";
    EXPECT_TRUE(GuestHasPlayer()) << "released once the maps agree";
    EXPECT_TRUE(opened.empty());
}

TEST_F(UgcRoomMapEndToEndTest, AGuestHoldingAnotherMapLeavesForTheMainMenuAfterTwoSeconds) {
    MapDocument other = Testing::BurgerMap();
    // One object fewer changes the JSON and with it the hash, while the map id stays the same.
    other.objects.pop_back();
    PublishRoomMap(Maps::UgcPeerMapAgreement::ComputeContentHash(Testing::BurgerMap().ToJson(false, false)));
    // The guest's session needs time to receive the pair, as StartGuestRun reads it only once.
    RoomOnly(std::chrono::milliseconds(1500));
    StartGuestRun(other.ToJson(false, false));
    ASSERT_TRUE(MapFlowSession::HasPeerAgreementRequirement()) << "the guest saw the room's map before the match";
    Frames(1.0);
    ASSERT_TRUE(MapFlowSession::UgcLayoutReady()) << "its own map is built";
    EXPECT_TRUE(log.Contains("[UgcPlayerSpawnGate] Peer map agreement failed: "));
    EXPECT_TRUE(opened.empty()) << "not before 2 s of holding";
    // Brings the hold to about 2.5 s. With the layout built and a known mismatch, the rules answer
    // Hold at 1 s and LeaveMismatch once 2 s are passed.
    Frames(1.5);
    EXPECT_EQ(opened, std::vector<std::string>{"main menu"});
    EXPECT_TRUE(log.Contains("[UgcPlayerSpawnGate] Fail-closed leave (peer map hash/id mismatch)"));
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None);
    EXPECT_FALSE(GuestHasPlayer());
}

TEST_F(UgcRoomMapEndToEndTest, ARoomThatNeverAdvertisesItsMapEndsTheMatchAfter20Seconds) {
    StartGuestRun(Testing::BurgerMap().ToJson(false, false));
    // The layout stays unbuilt while the room's pair is missing, so the short mismatch limit does
    // not apply. 19.5 s and then 20.5 s lie on either side of the timeout.
    Frames(19.5);
    EXPECT_TRUE(opened.empty()) << "the room's \"map_hash\" is still blank: the guest keeps waiting";
    EXPECT_FALSE(GuestHasPlayer());
    Frames(1.0);
    EXPECT_EQ(opened, std::vector<std::string>{"main menu"});
    EXPECT_TRUE(log.Contains(
        "[UgcPlayerSpawnGate] Fail-closed leave (timeout waiting for UgcLayoutReady / peer agreement)"));
    EXPECT_FALSE(GuestHasPlayer()) << "nobody played the gym";
}

TEST_F(UgcRoomMapEndToEndTest, OnAMapLaidOnFloorTilesBothCooksStandOnTheTiles) {
    // The kitchen on six 4 m tiles (x from -6 to 6, z from -6 to 2), its flags where tiles meet.
    MapDocument doc = Testing::BurgerMap();
    for (const float x : {-4.0f, 0.0f, 4.0f}) {
        for (const float z : {-4.0f, 0.0f}) {
            doc.objects.push_back(Testing::Entry("floor_inside", 0, Vector3(x, 0, z)));
        }
    }
    const std::string json = doc.ToJson(false, false);
    // As in the first test, the run starts before the room has its map, so the requirement arrives
    // during the hold.
    StartGuestRun(json);
    PublishRoomMap(Maps::UgcPeerMapAgreement::ComputeContentHash(json));
    Frames(3.0);
    ASSERT_TRUE(MapFlowSession::UgcLayoutReady());
    ASSERT_TRUE(GuestHasPlayer());

    std::vector<Player::PlayerController*> cooks;
    for (const auto& [id, object] : hostNetwork->ServerObjects()) {
        (void)id;
        if (auto* cook = object->GetComponent<Player::PlayerController>()) {
            cooks.push_back(cook);
        }
    }
    ASSERT_EQ(cooks.size(), 2u) << "the host's cook and the guest's";
    float lowest = std::numeric_limits<float>::infinity();
    // Checks each of the 150 frames, 5 s in all, so a cook that falls and is put back is caught
    // too.
    for (int frame = 0; frame < 5 * 30; ++frame) {
        Frames(1.0 / 30.0);
        // Server objects would give only the host's view. The runtime holds both peers' objects,
        // so the guest's copies are measured as well.
        for (const Player::PlayerController* cook : runtime.FindObjectsOfType<Player::PlayerController>()) {
            lowest = std::min(lowest, cook->GetTransform().Position().y);
        }
    }
    EXPECT_GT(lowest, -0.5f) << "no copy of either cook fell through the tiles";
    for (const Player::PlayerController* cook : cooks) {
        const Vector3 at = cook->GetTransform().Position();
        EXPECT_NEAR(std::abs(at.x), 1.0f, 0.5f) << "by a flag of the map, where tiles meet";
        // The two rows of tiles meet at z = -2: the row at -4 reaches up to -4 + 2 and the row at
        // 0 down to 0 - 2.
        EXPECT_NEAR(at.z, -2.0f, 0.5f);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
