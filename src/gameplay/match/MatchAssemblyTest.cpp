/*
 * Builds kitchens, counters, players and the match object through MatchAssembly and checks that a
 * host and a client end up with matching ones. Peers loads the packaged data and registers the
 * templates on both networks of a test harness. The networked tests then spawn or build objects,
 * step the harness so that messages arrive, and compare the two sides by object id, behaviour
 * index and wiring. Configuration is compared by address, so the loaded data has to live as long
 * as the objects that point into it. The remaining checks need no second peer: template names, the
 * resource store, and the counter class made for a station kind.
 */
#include "gameplay/match/MatchAssembly.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/ConveyerCounter.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/MovingPlatform.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/kitchen/SinkCounter.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/kitchen/TrashCounter.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/ResourceStore.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/physics/BoxCollider.h"

namespace Hobnook::Gameplay::Match {
namespace {

using Kind = Kitchen::LevelDefinition::StationKind;
using Platform::Netcode::NetTestHarness;
using Platform::Netcode::NetworkManager;

// A failed load is reported with the loader's own error text. The check is an EXPECT because
// gtest's ASSERT macros return without a value and so cannot be used in a function that returns
// one.
std::shared_ptr<KitchenData> Packaged() {
    KitchenData::LoadResult loaded = KitchenData::LoadPackaged();
    EXPECT_TRUE(loaded.data) << loaded.error;
    return loaded.data;
}

// A host and a client whose networks know the game's templates.
struct Peers {
    // Member order matters here. Members are built top to bottom and destroyed bottom to top, so
    // the data and the registries exist before the harness whose callback uses them, and are still
    // there while the harness is torn down.
    std::shared_ptr<KitchenData> data = Packaged();
    std::vector<std::unique_ptr<Player::LocalCharacterControl>> registries;
    // The 1 asks for one client, which the tests reach as Client(0). The callback captures this,
    // so a Peers object must stay at the address where it was built.
    NetTestHarness harness{1, [this](NetworkManager& network) {
                               // Each network that the callback sees gets its own control
                               // registry. Holding it by unique_ptr keeps the raw pointer stored
                               // in the options valid when the vector grows and moves its
                               // elements.
                               registries.push_back(std::make_unique<Player::LocalCharacterControl>());
                               PlayerTemplateOptions options;
                               options.localControl = registries.back().get();
                               MatchAssembly::RegisterNetworkTemplates(network, *data, options);
                           }};
};

TEST(MatchAssembly, RegistersTheTemplatesUnderThePathsTheMapBuilderResolves) {
    // Declared before the peers, so it is destroyed after them and still in place while they are
    // torn down.
    Platform::Engine::LogCapture quiet;
    Peers peers;
    const char* const names[] = {MatchAssembly::ItemTemplate,
                                 MatchAssembly::PlayerTemplate,
                                 "Counters/Base",
                                 "Counters/BaseCorner",
                                 "Counters/Cutting",
                                 "Counters/CuttingPan",
                                 "Counters/Stove",
                                 "Counters/StoveLoThan",
                                 "Counters/Oven",
                                 "Counters/Sink",
                                 "Counters/Trash",
                                 "Counters/Deliver",
                                 "Counters/Conveyer",
                                 "Counters/NoiCom",
                                 "Counters/FoodSpawn",
                                 "Counters/FoodSpawnVariants/bread",
                                 "Counters/FoodSpawnVariants/plate",
                                 "Counters/FoodSpawnVariants/meat_uncook",
                                 "FoodSpawnVariants/bread",
                                 "Decor/SpawnFlag",
                                 "Decor/fridge",
                                 "Decor/clock",
                                 "Decor/conveyer_art",
                                 "Decor/floor_inside",
                                 "Decor/floor_outside",
                                 "Counters/FoodSpawnVariants/bowl",
                                 "FoodSpawnVariants/ic_a"};
    // The client is checked as well as the host, because it makes its copy of a spawned object
    // from a template registered on its own network. EXPECT lets the loop go on, so one run lists
    // every missing name.
    for (NetworkManager* network : {&peers.harness.Host(), &peers.harness.Client(0)}) {
        for (const char* name : names) {
            EXPECT_TRUE(network->HasTemplate(name)) << name;
        }
    }
    // A food spawn's template name is made from its item type: "bread" gives
    // Counters/FoodSpawnVariants/bread, which is also in the list above. A rename has to change
    // the registration and this function together.
    EXPECT_EQ(MatchAssembly::CounterTemplateName(Kind::FoodSpawn, "bread"),
              "Counters/FoodSpawnVariants/bread");
    EXPECT_EQ(MatchAssembly::CounterTemplateName(Kind::Deliver, ""), "Counters/Deliver");
    EXPECT_EQ(MatchAssembly::CounterTemplateName(Kind::Decor, ""), "");
}

TEST(MatchAssembly, TheResourceStoreGetsOneTemplatePerCatalogRowUnderTheNetworksNames) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    // With no resources at this path, LoadTemplate can answer only with what
    // RegisterPlacedTemplates adds on the next line.
    Platform::Engine::ResourceStore store(std::string("/nonexistent-match-assembly-resources"));
    MatchAssembly::RegisterPlacedTemplates(store, peers.data);
    // The same name must work in three places: the list of placed templates, the store and the
    // host's network. The null check is an ASSERT because the line after it reads through the
    // pointer.
    for (const Platform::Engine::ObjectTemplate& placed : MatchAssembly::PlacedTemplates(*peers.data)) {
        const Platform::Engine::ObjectTemplate* stored = store.LoadTemplate(placed.name);
        ASSERT_NE(stored, nullptr) << placed.name;
        EXPECT_EQ(stored->name, placed.name);
        EXPECT_TRUE(peers.harness.Host().HasTemplate(placed.name)) << placed.name;
    }
    // Looks from the other side. The loop above starts from the templates and would not notice a
    // catalog row that has none, so this one starts from the rows and asks the store for each
    // path.
    for (const Maps::MapObjectCatalog::Entry& row : Maps::MapObjectCatalog::CreateRuntimeFallback().entries) {
        EXPECT_NE(store.LoadTemplate(row.resourcesPath), nullptr)
            << row.objectType << " at " << row.resourcesPath;
    }
    Platform::Engine::GameObject* crate =
        Platform::Engine::GameObject::Instantiate(*store.LoadTemplate("Counters/FoodSpawnVariants/tomato"));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetComponent<Kitchen::FoodSpawnCounter>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Kitchen::FoodSpawnCounter>()->ItemType(), "tomato");
    // Compares addresses, not values: the crate must point at the tuning inside the shared data.
    // An equal copy would fail.
    EXPECT_EQ(crate->GetComponent<Kitchen::FoodSpawnCounter>()->config, &peers.data->tuning);
    Platform::Engine::Object::DestroyImmediate(crate);
    Platform::Engine::GameObject* pan =
        Platform::Engine::GameObject::Instantiate(*store.LoadTemplate("Counters/CuttingPan"));
    ASSERT_NE(pan->GetComponent<Kitchen::CuttingCounter>(), nullptr);
    // The pan station is a CuttingCounter too, so the class check alone cannot show that the right
    // template was used. The action type does.
    EXPECT_EQ(pan->GetComponent<Kitchen::CuttingCounter>()->ActionType(), Kitchen::KitchenActionType::Pan);
    Platform::Engine::Object::DestroyImmediate(pan);
}

TEST(MatchAssembly, ACounterSpawnedFromItsTemplateIsTheSameCounterOnTheClient) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    Platform::Netcode::NetworkObject* made =
        peers.harness.Host().InstantiatePooled("Counters/FoodSpawnVariants/bread", Vector3(1.0f, 0.5f, 2.0f),
                                               Platform::Engine::Quaternion::Identity());
    ASSERT_NE(made, nullptr);
    // Spawn comes before the steps and before ObjectId is read, since the id is what finds the
    // client's copy below.
    ASSERT_TRUE(peers.harness.Host().Spawn(made));
    peers.harness.Step(3);
    Platform::Netcode::NetworkObject* copy = peers.harness.Client(0).FindClientObject(made->ObjectId());
    ASSERT_NE(copy, nullptr);
    // The host's object and the client's copy go through the same checks, so a part set up on one
    // side alone fails here.
    for (Platform::Netcode::NetworkObject* object : {made, copy}) {
        const auto* crate = object->GetComponent<Kitchen::FoodSpawnCounter>();
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->ItemType(), "bread");
        // A pointer means nothing when sent between peers. The copy has the right one because the
        // client's template was registered from the same data object in this process.
        EXPECT_EQ(crate->config, &peers.data->tuning);
        ASSERT_NE(crate->holderPoint, nullptr);
        EXPECT_NE(object->GetComponent<Platform::Physics::BoxCollider>(), nullptr);
        EXPECT_EQ(object->GetGameObject().Layer(), Kitchen::PhysicsLayers::CounterLayer);
    }
}

TEST(MatchAssembly, ThePlayerTemplateCarriesTheGamesComponentsInOrder) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    Platform::Netcode::NetworkObject* made = peers.harness.Host().InstantiatePooled(
        MatchAssembly::PlayerTemplate, Vector3(0.0f, 1.0f, 0.0f), Platform::Engine::Quaternion::Identity());
    // The second argument is the host's connection for the client's id, so the player belongs to
    // the client and not to the host.
    ASSERT_TRUE(peers.harness.Host().Spawn(
        made, peers.harness.Host().FindConnection(peers.harness.Client(0).LocalClientId())));
    peers.harness.Step(3);
    Platform::Netcode::NetworkObject* copy = peers.harness.Client(0).FindClientObject(made->ObjectId());
    ASSERT_NE(copy, nullptr);
    for (Platform::Netcode::NetworkObject* object : {made, copy}) {
        const auto* player = object->GetComponent<Player::PlayerController>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->config, &peers.data->tuning);
        EXPECT_NE(player->HoldPoint(), nullptr);
        // This comes from the options given in the callback in Peers. Registering the player
        // template without localControl would leave it null.
        EXPECT_NE(player->localControl, nullptr);
        EXPECT_EQ(object->GetGameObject().Layer(), MatchAssembly::PlayerLayer);
        // The call and field order on the wire: controller, transform, skin.
        EXPECT_EQ(player->BehaviourIndex(), 0);
        // Both peers must agree on these indexes. Putting another networked behaviour ahead of the
        // transform would move it from 1 to 2 and fail here.
        EXPECT_EQ(object->GetComponent<Platform::Netcode::NetworkTransform>()->BehaviourIndex(), 1);
        ASSERT_NE(object->GetComponent<Player::PlayerSkinSync>(), nullptr);
        EXPECT_EQ(object->GetComponent<Player::PlayerSkinSync>()->BehaviourIndex(), 2);
    }
}

TEST(MatchAssembly, TheMatchObjectHasItsComponentsInOneFixedOrderOnEveryPeer) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    auto level = std::make_shared<Kitchen::LevelConfig>();
    std::vector<MatchObject> built;
    // The client builds first, so built[0] is the client's object and built[1] the host's.
    for (NetworkManager* network : {&peers.harness.Client(0), &peers.harness.Host()}) {
        MatchObjectOptions options;
        // Both peers build the object themselves with the same scene id, 77. That shared number is
        // what pairs them, as the equal object ids below show.
        options.sceneId = 77;
        options.levelAssetName = "level_test";
        built.push_back(MatchAssembly::BuildMatchObject(*network, *peers.data, level, options));
    }
    peers.harness.Step(3);
    for (const MatchObject& match : built) {
        ASSERT_NE(match.round, nullptr);
        EXPECT_EQ(match.orders->BehaviourIndex(), 0);
        EXPECT_EQ(match.score->BehaviourIndex(), 1);
        EXPECT_EQ(match.round->BehaviourIndex(), 2);
        // Checks the wiring inside one peer: the orders must point to the score of their own match
        // object, not to the other peer's.
        EXPECT_EQ(match.orders->score, match.score);
        EXPECT_EQ(match.round->orders, match.orders);
        EXPECT_EQ(match.round->levelAssetName, "level_test");
    }
    EXPECT_EQ(built[0].orders->ObjectId(), built[1].orders->ObjectId())
        << "the client's copy is the host's object";
    MatchObjectOptions withoutRound;
    // A new scene id, because 77 is already used on this host by the match object built above.
    withoutRound.sceneId = 78;
    withoutRound.withRound = false;
    const MatchObject bare =
        MatchAssembly::BuildMatchObject(peers.harness.Host(), *peers.data, level, withoutRound);
    EXPECT_EQ(bare.round, nullptr);
    EXPECT_EQ(bare.networkObject->GetGameObject().GetComponent<Kitchen::RoundController>(), nullptr);
}

TEST(MatchAssembly, EachPlacedKindMakesItsCounter) {
    struct Case {
        Kind kind;
        std::function<bool(Kitchen::CounterBase*)> is;
    };
    const Case cases[] = {
        {Kind::Base,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::BaseCounter*>(c) != nullptr; }},
        {Kind::FoodSpawn,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::FoodSpawnCounter*>(c) != nullptr; }},
        {Kind::Cutting,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::CuttingCounter*>(c) != nullptr; }},
        {Kind::Stove,
         [](Kitchen::CounterBase* c) {
             // The second cast is needed to tell a stove from an oven: where the oven class
             // derives from the stove class, the first cast accepts both.
             return dynamic_cast<Kitchen::StoveCounter*>(c) != nullptr &&
                    dynamic_cast<Kitchen::OvenCounter*>(c) == nullptr;
         }},
        {Kind::Oven,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::OvenCounter*>(c) != nullptr; }},
        {Kind::Sink,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::SinkCounter*>(c) != nullptr; }},
        {Kind::Trash,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::TrashCounter*>(c) != nullptr; }},
        {Kind::Deliver,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::DeliverCounter*>(c) != nullptr; }},
        {Kind::Conveyer,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::ConveyerCounter*>(c) != nullptr; }},
        {Kind::NoiCom,
         [](Kitchen::CounterBase* c) { return dynamic_cast<Kitchen::NoiComCounter*>(c) != nullptr; }},
        {Kind::SpawnFlag, [](Kitchen::CounterBase* c) { return c == nullptr; }},
        {Kind::Floor, [](Kitchen::CounterBase* c) { return c == nullptr; }},
        {Kind::Decor, [](Kitchen::CounterBase* c) { return c == nullptr; }},
        {Kind::Unknown, [](Kitchen::CounterBase* c) { return c == nullptr; }},
    };
    Platform::Engine::LogCapture quiet;
    // No clients and no template callback: MakeCounter puts the counter straight onto a bare
    // GameObject, without looking up a template.
    NetTestHarness harness(0);
    for (const Case& c : cases) {
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("Placed");
        Kitchen::LevelDefinition::CounterPlacement placement;
        placement.stationKind = c.kind;
        // Every kind gets the same item and team. Only the food spawn and the deliver window are
        // asked for them afterwards.
        placement.itemType = "bread";
        placement.teamType = Kitchen::TeamType::Red;
        Kitchen::CounterBase* counter = MatchAssembly::MakeCounter(*object, placement);
        EXPECT_TRUE(c.is(counter)) << static_cast<int>(c.kind);
        // A dynamic_cast of a null pointer gives null, so the four kinds that make no counter skip
        // both of these blocks.
        if (auto* window = dynamic_cast<Kitchen::DeliverCounter*>(counter)) {
            EXPECT_EQ(window->Team(), Kitchen::TeamType::Red);
        }
        if (auto* crate = dynamic_cast<Kitchen::FoodSpawnCounter*>(counter)) {
            EXPECT_EQ(crate->ItemType(), "bread");
        }
    }
}

TEST(MatchAssembly, BuildsLevelOnesKitchenFromItsDataOnTheHostAndTheClient) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    const Kitchen::LevelCatalog::Definition level = peers.data->levels->FindById("level_1_1_1");
    ASSERT_NE(level, nullptr);
    const LevelKitchen host = MatchAssembly::BuildLevelKitchen(peers.harness.Host(), *peers.data, *level, {});
    LevelKitchenOptions clientOptions;
    // Only the host's kitchen is built with the floor. The counters are expected from both.
    clientOptions.withFloor = false;
    const LevelKitchen client =
        MatchAssembly::BuildLevelKitchen(peers.harness.Client(0), *peers.data, *level, clientOptions);
    peers.harness.Step(4);

    // The loop indexes both vectors by placement, so the sizes must match first. Equal sizes also
    // mean that no placement of this level was left out.
    ASSERT_EQ(host.counters.size(), level->counters.size());
    ASSERT_EQ(client.counters.size(), level->counters.size());
    for (std::size_t i = 0; i < level->counters.size(); ++i) {
        const Kitchen::LevelDefinition::CounterPlacement& placement = level->counters[i];
        for (const LevelKitchen* kitchen : {&host, &client}) {
            Kitchen::CounterBase* counter = kitchen->counters[i];
            EXPECT_EQ(counter->containerId, placement.counterId) << placement.name;
            EXPECT_EQ(counter->GetGameObject().Name(), placement.name);
            const Vector3 at = counter->GetTransform().Position();
            EXPECT_FLOAT_EQ(at.x, placement.position.x) << placement.name;
            EXPECT_FLOAT_EQ(at.z, placement.position.z) << placement.name;
            if (placement.stationKind == Kind::FoodSpawn) {
                EXPECT_EQ(dynamic_cast<Kitchen::FoodSpawnCounter*>(counter)->ItemType(), placement.itemType);
            }
        }
        // The client built these counters itself, so equal ids show that its counter i was paired
        // with the host's counter i and not with a neighbour.
        EXPECT_EQ(client.counters[i]->ObjectId(), host.counters[i]->ObjectId()) << "one object on both peers";
        EXPECT_TRUE(client.counters[i]->IsClientInitialized()) << placement.name;
    }
    EXPECT_EQ(host.spawnPoints.size(), level->playerSpawns.size());
    ASSERT_NE(host.spawner, nullptr) << "the server spawns the players";
    EXPECT_EQ(client.spawner, nullptr);
    EXPECT_TRUE(host.objects->IsServerInitialized());
    EXPECT_TRUE(client.objects->IsClientInitialized());
    EXPECT_EQ(host.match.round->levelAssetName, "level_1_1_1");
    EXPECT_EQ(host.level->baseTargetScore, level->levelConfig->baseTargetScore);
    // The target score above is equal but the object is not, so changing a kitchen's settings
    // leaves the loaded level as it was.
    EXPECT_NE(host.level, level->levelConfig) << "each kitchen has its own copy of the level's settings";
}

TEST(MatchAssembly, SpawnFlagsBecomeSpawnPointsUnknownKindsAreLeftOutAndRidersSitOnTheirPlatform) {
    Platform::Engine::LogCapture quiet;
    Peers peers;
    Kitchen::LevelDefinition level;
    level.levelId = "made_here";
    Kitchen::LevelDefinition::CounterPlacement flag;
    flag.stationKind = Kind::SpawnFlag;
    flag.position = Vector3(4.0f, 0.0f, 4.0f);
    Kitchen::LevelDefinition::CounterPlacement unknown;
    unknown.stationKind = Kind::Unknown;
    Kitchen::LevelDefinition::CounterPlacement trash;
    trash.name = "Bin";
    trash.stationKind = Kind::Trash;
    Kitchen::LevelDefinition::CounterPlacement rider;
    rider.name = "Raft table";
    rider.stationKind = Kind::Base;
    rider.position = Vector3(6.0f, 0.0f, 0.0f);
    // Matches raft.id below, and this id is what ties the counter to its platform.
    rider.movingPlatformId = "raft";
    Kitchen::LevelDefinition::MovingPlatformDefinition raft;
    raft.id = "raft";
    raft.authoredRootPosition = Vector3(6.0f, 0.0f, 0.0f);
    raft.fromPosition = Vector3(6.0f, 0.0f, 0.0f);
    // The raft travels along z only, from 0 to 6, so the rider's x stays 6 wherever the raft is
    // when it is checked.
    raft.toPosition = Vector3(6.0f, 0.0f, 6.0f);
    level.movingPlatforms = {raft};
    level.counters = {flag, unknown, trash, rider};
    const LevelKitchen kitchen =
        MatchAssembly::BuildLevelKitchen(peers.harness.Host(), *peers.data, level, {});
    // Of the four placements, the flag and the unknown kind make no counter. The other two keep
    // their order: the bin is 0 and the raft table 1.
    ASSERT_EQ(kitchen.counters.size(), 2u);
    EXPECT_NE(dynamic_cast<Kitchen::TrashCounter*>(kitchen.counters[0]), nullptr);
    ASSERT_EQ(kitchen.platforms.size(), 1u);
    EXPECT_EQ(kitchen.platforms[0]->PlatformId(), "raft");
    EXPECT_EQ(kitchen.counters[1]->GetTransform().Parent(), &kitchen.platforms[0]->GetTransform())
        << "a counter on a moving platform rides it";
    // Placement positions are in world space. If 6 were taken as local to the raft, which is
    // itself at x 6, the table would end up at 12.
    EXPECT_FLOAT_EQ(kitchen.counters[1]->GetTransform().Position().x, 6.0f)
        << "and keeps its place in the world";
    // Nothing here fills playerSpawns, so the single spawn point comes from the flag at x 4.
    ASSERT_EQ(kitchen.spawnPoints.size(), 1u);
    EXPECT_FLOAT_EQ(kitchen.spawnPoints[0]->Position().x, 4.0f);
    EXPECT_NE(kitchen.level, nullptr) << "a level without settings gets the defaults";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Match
