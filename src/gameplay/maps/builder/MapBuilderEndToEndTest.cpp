// A user map played by a host and one client in one process: the host builds
// the map and spawns its counters, the client builds what is not networked,
// the players appear on the map's flags and a cook on the server makes and
// delivers a dish with the map's own crates, stove and window.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/builder/MapBuilderTestFixture.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Application.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Netcode::NetTestHarness;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;
using Testing::Entry;
using Testing::MapEntry;

// Step length shared by the frame loop and by every wait in the test, so a wait given in seconds
// becomes a whole number of frames, 30 to the second.
constexpr float FrameSeconds = 1.0f / 30.0f;

// The values follow the order of the first six entries in KitchenMap, because the test uses them
// to index the built instances. Reordering one without the other makes a station name point at the
// wrong counter. StationCount is 6 and doubles as the number of entries the client must skip.
enum Station { BreadCrate, MeatCrate, PlateCrate, Stove, Table, Window, StationCount };

// The map: six stations in a row, two flags in front of them, a floor and a wall.
MapDocument KitchenMap() {
    MapDocument doc;
    // The counters must stay first. The ten entries split into six counters, two flags, one floor
    // and one wall, which is where the expected 10 placed on the host and 4 on the client come
    // from.
    doc.objects = {
        MapEntry("bread", 1, Vector3(-2.5f, 0, 0)),    MapEntry("meat counter", 1, Vector3(-1.5f, 0, 0)),
        MapEntry("plate", 1, Vector3(-0.5f, 0, 0)),    MapEntry("Stove", 1, Vector3(0.5f, 0, 0)),
        MapEntry("Base", 1, Vector3(1.5f, 0, 0)),      MapEntry("Deliver", 1, Vector3(2.5f, 0, 0)),
        MapEntry("spawn_flag", 1, Vector3(-1, 0, -2)), MapEntry("spawn_flag", 1, Vector3(1, 0, -2)),
        MapEntry("floor_inside", 0, Vector3(0, 0, 0)), MapEntry("wall", 3, Vector3(0, 0, 4))};
    return doc;
}

// Keeps the process-wide state and the host and client pair that the test runs on. Member order
// matters: the harness callback uses the kitchen data and the registries, so both are declared
// before the harness and are destroyed after it.
class MapBuilderEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        MapFlowSession::ResetStatics();
        Platform::Engine::Application::SetIsPlaying(true);
        MapBuilder::UseResources(&store);
        Match::MatchAssembly::RegisterPlacedTemplates(store, data);
        MapObjectCatalog::Resources lookups;
        // The catalog asks the same store that the builder loads from, so the two agree on which
        // templates exist. The callback captures the fixture, so it must not outlive it.
        lookups.templateExists = [this](std::string_view path) {
            return store.LoadTemplate(std::string(path)) != nullptr;
        };
        MapObjectCatalog::SetResources(lookups);
        MapObjectCatalog::ReleaseCacheReferences();
        harness.Step(4);
    }
    // The builder was given a pointer to this fixture's store and the catalog a callback into the
    // fixture, so both are reset here while those members are still alive.
    void TearDown() override {
        MapBuilder::ResetStatics();
        MapObjectCatalog::SetResources({});
        MapObjectCatalog::ResetStatics();
        Platform::Engine::Application::Reset();
    }

    void Frames(float seconds) {
        // Adding a half rounds to the nearest frame, so float error in the division cannot drop
        // one: 1.0 gives 30 frames, 5.2 gives 156, and two frame lengths give 2.
        const int count = static_cast<int>(seconds / FrameSeconds + 0.5f);
        for (int i = 0; i < count; ++i) {
            // Time moves first so that the frame runs at the new time, and the network steps last,
            // after the frame's changes are made.
            harness.FrameClock().Advance(FrameSeconds);
            harness.Runtime().RunFrame();
            harness.Step();
        }
    }

    Match::LevelKitchen BuildKitchen(NetworkManager& network, bool withFloor) {
        Kitchen::LevelDefinition level;
        level.levelId = "user_map";
        auto config = std::make_shared<Kitchen::LevelConfig>();
        // With a single recipe in the pool, a limit of one pending order and a roll fixed at zero,
        // the order is known in advance and the test can cook for it.
        config->orderPool = {{"meat_burger_complete", 1.0f}};
        // Long enough for the whole script, whose frame waits add up to about 12.8 seconds.
        config->roundSeconds = 60.0f;
        config->baseTargetScore = 20;
        config->maxPendingOrdersOverride = 1;
        level.levelConfig = config;
        Match::LevelKitchenOptions options;
        options.withVisuals = false;
        options.withFloor = withFloor;
        options.roll = [] { return 0.0f; };
        return Match::MatchAssembly::BuildLevelKitchen(network, *data, level, options);
    }

    // Gives each side its own parent object. The builder puts the floor, decor and marker roots
    // beside the counters root, so separate parents keep the host's and the client's roots apart
    // in one process.
    static Transform* SceneRoot(const std::string& scene) {
        GameObject* parent = GameObject::Create(scene);
        return &GameObject::Create(MapBuilder::DefaultCountersRootName, &parent->GetTransform())
                    ->GetTransform();
    }

    // Empty hands give the word "nothing" instead of a null pointer, so a failed comparison prints
    // something readable.
    std::string Held(Kitchen::KitchenObjectManager& objects, Kitchen::KitchenPlayer& player) {
        const Kitchen::KitchenObject* held = objects.GetHeld(&player);
        return held != nullptr ? held->ObjectType.Value() : std::string("nothing");
    }

    Platform::Engine::LogCapture quiet;
    std::shared_ptr<Match::KitchenData> data = Testing::PackagedKitchen();
    Platform::Engine::ResourceStore store{std::string("/nonexistent-map-builder-resources")};
    // The templates keep raw pointers to these registries. Holding them by unique_ptr keeps each
    // address fixed when the vector grows.
    std::vector<std::unique_ptr<Player::LocalCharacterControl>> registries;
    NetTestHarness harness{1, [this](NetworkManager& network) {
                               registries.push_back(std::make_unique<Player::LocalCharacterControl>());
                               Match::PlayerTemplateOptions options;
                               options.localControl = registries.back().get();
                               options.withAppearance = false;
                               Match::MatchAssembly::RegisterNetworkTemplates(network, *data, options);
                           }};
};

TEST_F(MapBuilderEndToEnd, AHostAndAClientPlayAUserMapTogether) {
    const Match::LevelKitchen host = BuildKitchen(harness.Host(), true);
    const Match::LevelKitchen client = BuildKitchen(harness.Client(0), false);
    ASSERT_NE(host.spawner, nullptr);
    harness.Step(4);
    const MapDocument doc = KitchenMap();

    // The host builds everything and spawns the counters.
    Transform* hostRoot = SceneRoot("HostScene");
    const MapBuilder::BuildResult built =
        MapBuilder::Rebuild(&doc, hostRoot, nullptr, true, true, true, false);
    ASSERT_TRUE(built.Ok()) << ::testing::PrintToString(built.errors());
    // Placeholders count as placed, so the count alone would not show that the templates were
    // found; an empty soft error list does.
    EXPECT_TRUE(built.softErrors.empty()) << ::testing::PrintToString(built.softErrors);
    ASSERT_EQ(built.placed, 10);
    harness.Step(4);

    std::vector<Kitchen::CounterBase*> stations;
    std::vector<int> ids;
    for (int i = 0; i < StationCount; ++i) {
        auto* counter = built.instances[static_cast<std::size_t>(i)]->GetComponent<Kitchen::CounterBase>();
        ASSERT_NE(counter, nullptr) << i;
        ASSERT_TRUE(counter->IsServerInitialized()) << counter->GetGameObject().Name();
        stations.push_back(counter);
        ids.push_back(counter->containerId);
        // The client's copy is looked up by network object id, which is why the harness steps
        // after the build and before this loop.
        const NetworkObject* copy = harness.Client(0).FindClientObject(counter->ObjectId());
        ASSERT_NE(copy, nullptr) << counter->GetGameObject().Name();
        const auto* copied = copy->GetComponent<Kitchen::CounterBase>();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->containerId, counter->containerId) << counter->GetGameObject().Name();
        EXPECT_EQ(copy->GetTransform().Position(), counter->GetTransform().Position());
        // Dereferencing makes typeid compare the dynamic types, so a copy of another counter class
        // would fail here.
        EXPECT_EQ(typeid(*copied), typeid(*counter));
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the registry gave each counter its own id";
    EXPECT_EQ(dynamic_cast<Kitchen::FoodSpawnCounter*>(stations[MeatCrate])->ItemType(), "meat_uncook");

    // The client builds the floors, the decor and the markers, and none of the counters.
    Transform* clientRoot = SceneRoot("ClientScene");
    const MapBuilder::BuildResult presented =
        MapBuilder::ApplyNonNetworkedPresentation(&doc, clientRoot, nullptr, false, false);
    EXPECT_EQ(presented.skipped, StationCount);
    // One floor, one wall and two flags.
    EXPECT_EQ(presented.placed, 4);
    const Transform* clientScene = clientRoot->Parent();
    EXPECT_EQ(clientScene->Find("Floors")->ChildCount(), 1);
    EXPECT_EQ(clientScene->Find("Decor")->ChildCount(), 1);
    EXPECT_EQ(clientScene->Find("SpawnPoints")->ChildCount(), 2);
    EXPECT_EQ(clientRoot->ChildCount(), 0);

    // The players stand on the map's flags.
    Frames(1.0f);
    std::vector<Player::PlayerController*> players;
    for (const auto& [id, object] : harness.Host().ServerObjects()) {
        (void)id;
        // The server's objects also include the spawned counters, so players are picked out by
        // component.
        if (auto* player = object->GetComponent<Player::PlayerController>()) {
            players.push_back(player);
        }
    }
    ASSERT_EQ(players.size(), 2u);
    for (const Player::PlayerController* player : players) {
        const Vector3 at = player->GetTransform().Position();
        EXPECT_TRUE(at.x == -1.0f || at.x == 1.0f) << at.x;
        EXPECT_EQ(at.z, -2.0f);
    }

    // A cook on the server makes a burger with the map's stations and delivers it.
    Kitchen::KitchenObjectManager& objects = *host.objects;
    Kitchen::KitchenPlayer& cook = *players[0];
    Kitchen::KitchenPlayer& helper = *players[1];
    // Calls the counter's server side directly, then runs two frames so that one interaction is
    // finished before the next begins.
    const auto use = [&](Kitchen::KitchenPlayer& player, Station station) {
        stations[station]->ServerInteract(&player);
        Frames(2 * FrameSeconds);
    };
    Frames(6.0f);
    ASSERT_EQ(host.match.orders->PendingCount(), 1) << "the round began and asked for a burger";
    use(cook, MeatCrate);
    ASSERT_EQ(Held(objects, cook), "meat_uncook");
    use(cook, Stove);
    use(helper, PlateCrate);
    use(helper, BreadCrate);
    use(helper, Table);
    // The meat cooks while the helper visits three stations. With those frames it has been on the
    // stove for 164 frames, about 5.5 seconds, when the cook comes back for it.
    Frames(5.2f);
    use(cook, Stove);
    ASSERT_EQ(Held(objects, cook), "meat_cooked");
    use(cook, Table);
    use(helper, Table);
    ASSERT_EQ(Held(objects, helper), "meat_burger_complete");
    use(helper, Window);
    EXPECT_EQ(Held(objects, helper), "nothing");
    EXPECT_EQ(host.match.score->BlueScore(), 20);
    EXPECT_EQ(host.match.orders->SuccessCount(), 1);
    // The score has to cross the network before the client's copy is read.
    harness.Step(2);
    EXPECT_EQ(client.match.score->BlueScore(), 20) << "the client sees the host's score";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
