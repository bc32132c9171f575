#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/match/KitchenData.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class ResourceStore;
class Transform;
struct ObjectTemplate;
}  // namespace Platform::Engine
namespace Platform::Netcode {
class NetworkManager;
class NetworkObject;
}  // namespace Platform::Netcode

namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class KitchenObjectManager;
class MovingPlatform;
class OrderService;
class RoundController;
class ScoreService;
}  // namespace Hobnook::Gameplay::Kitchen
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}
namespace Hobnook::Net::Session {
class PlayerSpawnService;
}

namespace Hobnook::Gameplay::Match {

using Platform::Engine::Vector3;

// The match object of one peer. Its components are added in one fixed
// order (orders, score, round), which is the wire index of their calls, so
// every peer must build it through here.
struct MatchObject {
    Platform::Netcode::NetworkObject* networkObject = nullptr;
    Kitchen::OrderService* orders = nullptr;
    Kitchen::ScoreService* score = nullptr;
    Kitchen::RoundController* round = nullptr;  // null when built without a round
};

struct MatchObjectOptions {
    std::uint32_t sceneId = 2;
    bool withRound = true;
    std::string levelAssetName;
    // The weighted order pick's roll; empty: the engine's random source.
    std::function<float()> roll;
};

// One counter of a peer's scene: a solid box on the counter layer, its
// network object, the counter itself (made by make) and the point items rest on.
struct CounterBuild {
    std::string name;
    Vector3 position;
    Vector3 size{1.0f, 1.0f, 1.0f};
    int containerId = -1;
    bool withConfig = true;
    std::function<Kitchen::CounterBase*(Platform::Engine::GameObject& object)> make;
};

struct PlayerTemplateOptions {
    // The peer's registry of its own characters; null: the process's main one.
    Player::LocalCharacterControl* localControl = nullptr;
    // The synced skin and the model host that dresses the character.
    bool withAppearance = true;
};

// A level's kitchen as one peer built it.
struct LevelKitchen {
    Kitchen::KitchenObjectManager* objects = nullptr;
    MatchObject match;
    std::vector<Kitchen::CounterBase*> counters;  // in the level's placement order
    std::vector<Platform::Engine::Transform*> spawnPoints;
    std::vector<Kitchen::MovingPlatform*> platforms;
    // Server side only: gives each loaded connection its player.
    Net::Session::PlayerSpawnService* spawner = nullptr;
    std::shared_ptr<Kitchen::LevelConfig> level;
};

struct LevelKitchenOptions {
    // Counters get their bars, smoke and source indicators (peers that show the match).
    bool withVisuals = true;
    // The solid floor under the level and the kitchen items' link to the
    // physics world (one of each per physics world).
    bool withFloor = true;
    std::function<float()> roll;
};

// Puts the game's networked objects together, the same way in the program
// and in the tests: the network templates every peer registers (items, the
// player, the counters, decor and floors the map builder places), and a
// level's kitchen built from its data.
class MatchAssembly {
public:
    static constexpr const char* ItemTemplate = "KitchenObject";
    static constexpr const char* PlayerTemplate = "Player";
    static constexpr std::uint32_t ManagerSceneId = 1;
    static constexpr std::uint32_t MatchSceneId = 2;
    static constexpr std::uint32_t FirstCounterSceneId = 10;
    static constexpr int PlayerLayer = 9;
    // The root object that carries the kitchen items' physics, beside the level's "Floor".
    static constexpr const char* KitchenPhysicsObjectName = "KitchenPhysics";
    // How far above a counter's base its items rest.
    static constexpr float HolderHeight = 0.5f;

    // ---- templates ----
    static void RegisterItemTemplate(Platform::Netcode::NetworkManager& network, KitchenData& data);
    static void RegisterPlayerTemplate(Platform::Netcode::NetworkManager& network, KitchenData& data,
                                       const PlayerTemplateOptions& options);
    // "Counters/<kind>", "Counters/FoodSpawnVariants/<item>" (also "FoodSpawnVariants/<item>"),
    // "Decor/<name>", the floors and "Decor/SpawnFlag": one template per row of the
    // map object catalog and per food source, one set for campaign levels and user maps.
    static std::vector<Platform::Engine::ObjectTemplate> PlacedTemplates(KitchenData& data);
    // The same set in a network's spawn table (so a client makes what the host
    // spawns) and in the resource store (where the map builder finds them).
    static void RegisterPlacedTemplates(Platform::Netcode::NetworkManager& network, KitchenData& data);
    static void RegisterPlacedTemplates(Platform::Engine::ResourceStore& store,
                                        std::shared_ptr<KitchenData> data);
    // All of the above.
    static void RegisterNetworkTemplates(Platform::Netcode::NetworkManager& network, KitchenData& data,
                                         const PlayerTemplateOptions& options);
    // The counter template names registered for a station kind (and item, for food sources).
    static std::string CounterTemplateName(Kitchen::LevelDefinition::StationKind kind,
                                           const std::string& itemType);

    // ---- scene objects ----
    static Kitchen::KitchenObjectManager* BuildObjectManager(Platform::Netcode::NetworkManager& network,
                                                             KitchenData& data,
                                                             std::uint32_t sceneId = ManagerSceneId);
    static MatchObject BuildMatchObject(Platform::Netcode::NetworkManager& network, KitchenData& data,
                                        std::shared_ptr<Kitchen::LevelConfig> level,
                                        const MatchObjectOptions& options);
    static Kitchen::CounterBase* BuildCounter(Platform::Netcode::NetworkManager& network, KitchenData& data,
                                              const CounterBuild& build, std::uint32_t sceneId);
    // The counter component for a placed station kind; null for kinds that are not counters.
    static Kitchen::CounterBase* MakeCounter(Platform::Engine::GameObject& object,
                                             const Kitchen::LevelDefinition::CounterPlacement& placement);

    // A level's whole kitchen on one peer, from its definition: the object
    // manager, every counter (with collider, and on peers that show the
    // match its visuals), the spawn points, the moving platforms, the floor
    // and the round. Every peer builds the same scene objects in the same
    // order; the host also gets the player spawner. Several peers in one
    // process (tests) build the host's kitchen first: an object manager that
    // a client made before the host's was spawned takes the host's for a
    // second copy on its own peer.
    static LevelKitchen BuildLevelKitchen(Platform::Netcode::NetworkManager& network, KitchenData& data,
                                          const Kitchen::LevelDefinition& level,
                                          const LevelKitchenOptions& options);

    // The network object id of the player this peer's client owns, or -1.
    static int LocalPlayerObjectId(const Platform::Netcode::NetworkManager& network);
};

}  // namespace Hobnook::Gameplay::Match
