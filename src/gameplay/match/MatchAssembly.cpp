/*
 * Builds a match's networked objects in two ways: as named templates that are instantiated later,
 * and as scene objects created at once from a level definition. Both make a counter through
 * MakeCounter and wire it with FinishCounter, so the two kinds of counter behave alike. The
 * objects keep raw pointers into the KitchenData they were built from, so that data has to outlive
 * them. BuildLevelKitchen creates the managers, then platforms, counters and spawn points, and on
 * a started server the player spawner. The manager and the spawner know their templates only by
 * name, so the templates must be registered under the same constants.
 */
#include "gameplay/match/MatchAssembly.h"

#include <set>
#include <string_view>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/ConveyerCounter.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/MovingPlatform.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldKitchenPhysics.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/kitchen/SinkCounter.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/kitchen/TrashCounter.h"
#include "gameplay/maps/MapEditorGrid.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/MapObjectLayer.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/presentation/kitchenlink/CounterVisualViews.h"
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace Hobnook::Gameplay::Match {

namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;
using Kind = Kitchen::LevelDefinition::StationKind;
using Placement = Kitchen::LevelDefinition::CounterPlacement;

// The counter kinds the map builder places by template, with their folder names.
struct KindName {
    Kind kind;
    const char* name;
};
// CounterTemplateName takes the first row that matches a kind, so each kind has one row here. The
// variants below share kinds with these rows and stay in a table of their own: Kind::Base must
// give "Counters/Base", not "Counters/BaseCorner".
constexpr KindName CounterKinds[] = {
    {Kind::Base, "Base"},           {Kind::Cutting, "Cutting"},   {Kind::Stove, "Stove"},
    {Kind::Oven, "Oven"},           {Kind::Sink, "Sink"},         {Kind::Trash, "Trash"},
    {Kind::Deliver, "Deliver"},     {Kind::Conveyer, "Conveyer"}, {Kind::NoiCom, "NoiCom"},
    {Kind::FoodSpawn, "FoodSpawn"},
};
// Other counter templates the map builder names, with the kind they build.
constexpr KindName CounterVariants[] = {
    {Kind::Base, "BaseCorner"}, {Kind::Cutting, "CuttingPan"}, {Kind::Stove, "StoveLoThan"}};
constexpr const char* SpawnFlagTemplate = "Decor/SpawnFlag";
constexpr float FloorTileThickness = 0.1f;
// Has to stay equal to the variant's name in CounterVariants, because CounterTemplate recognises
// the pan board by its name alone.
constexpr std::string_view PanBoardName = "CuttingPan";

// Compares enumerator values, so every counter kind has to lie between Base and NoiCom in
// StationKind. A counter kind added outside that range would be skipped by BuildLevelKitchen as if
// it were floor or decor.
bool IsCounterKind(Kind kind) {
    return static_cast<int>(kind) >= static_cast<int>(Kind::Base) &&
           static_cast<int>(kind) <= static_cast<int>(Kind::NoiCom);
}

// The counter object's parts that do not depend on its kind: layer, box,
// network object and the point its items rest on.
void DressCounterObject(GameObject& object, const Vector3& size) {
    object.SetLayer(Kitchen::PhysicsLayers::CounterLayer);
    object.AddComponent<Platform::Physics::BoxCollider>()->SetSize(size);
    object.AddComponent<NetworkObject>();
}

// Runs after the counter component exists, since it fills that component's fields. The config
// pointer refers into data and is not owned. The holder is a child, so it follows the counter: a
// level placement at y 0 puts the object at 0.5 and, at unit scale, the holder at 1.0, the top of
// a unit box.
void FinishCounter(GameObject& object, Kitchen::CounterBase& counter, KitchenData& data, bool withConfig,
                   int containerId) {
    if (withConfig) {
        counter.config = &data.tuning;
    }
    counter.containerId = containerId;
    GameObject* holder = GameObject::Create("Holder", &object.GetTransform());
    holder->GetTransform().SetLocalPosition(Vector3(0.0f, MatchAssembly::HolderHeight, 0.0f));
    counter.holderPoint = &holder->GetTransform();
}

// Every item a food source can hand out: what the recipes start from, and plates.
std::set<std::string> FoodSourceItems(const KitchenData& data) {
    // Plates are seeded by hand, so they are offered even when no recipe lists them as an
    // ingredient.
    std::set<std::string> items{"plate"};
    std::set<std::string> outputs;
    // All outputs are gathered before any ingredient is judged, because a recipe may use something
    // that a later recipe makes. If one recipe turns a into b and another turns b into c, the
    // outputs are b and c, and only a is added as a source item.
    for (const Kitchen::RecipeEntry& recipe : data.book->Recipes()) {
        outputs.insert(recipe.output);
    }
    for (const Kitchen::RecipeEntry& recipe : data.book->Recipes()) {
        for (const std::string& ingredient : recipe.ingredients) {
            if (outputs.count(ingredient) == 0) {
                items.insert(ingredient);
            }
        }
    }
    // Data that was not loaded from the package may have no catalog. Items a level asks for are
    // added even when a recipe also makes them.
    if (data.levels) {
        for (const Kitchen::LevelCatalog::Definition& level : data.levels->All()) {
            for (const std::string& item : level->RequiredFoodSpawnItemTypes()) {
                items.insert(item);
            }
        }
    }
    return items;
}

Platform::Engine::ObjectTemplate CounterTemplate(KitchenData& data, const std::string& name, Kind kind,
                                                 const std::string& itemType) {
    // The build function runs once for each object made from the template, long after this call.
    // It therefore copies the name, kind and item type, but it keeps only a reference to data,
    // which the owner of the template must keep alive.
    return {name, [&data, name, kind, itemType](GameObject& root) {
                DressCounterObject(root, Vector3(1.0f, 1.0f, 1.0f));
                Placement placement;
                placement.stationKind = kind;
                placement.itemType = itemType;
                Kitchen::CounterBase* counter = MatchAssembly::MakeCounter(root, placement);
                if (counter != nullptr) {
                    // A template has no placement row to take a container id from, so the counter
                    // starts with -1, the same default that CounterBuild uses.
                    FinishCounter(root, *counter, data, true, -1);
                }
                // The pan board works the pan on every peer, not only where the builder set it.
                if (auto* board = dynamic_cast<Kitchen::CuttingCounter*>(counter);
                    board != nullptr && name.ends_with(PanBoardName)) {
                    // The name is the full template path, "Counters/CuttingPan", which is why the
                    // test looks at its end and not at the whole string.
                    board->ConfigureActionType(Kitchen::KitchenActionType::Pan);
                }
            }};
}

// A decoration: a solid box a map places where its row says.
Platform::Engine::ObjectTemplate DecorTemplate(const std::string& name) {
    return {name, [](GameObject& root) {
                root.AddComponent<NetworkObject>();
                root.AddComponent<Platform::Physics::BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.0f));
            }};
}

// A floor tile: a thin slab over its whole grid cell, so that a map's tiles
// join into one floor that cooks walk and items land on edge to edge.
Platform::Engine::ObjectTemplate FloorTemplate(const std::string& name) {
    return {name, [](GameObject& root) {
                root.AddComponent<NetworkObject>();
                root.AddComponent<Platform::Physics::BoxCollider>()->SetSize(
                    Vector3(Maps::MapEditorGrid::FloorGridSize, FloorTileThickness,
                            Maps::MapEditorGrid::FloorGridSize));
            }};
}

// The spawn marker template: the flag's look is built in code by the map builder.
Platform::Engine::ObjectTemplate SpawnFlagMarkerTemplate() {
    return {SpawnFlagTemplate, [](GameObject& root) { root.AddComponent<NetworkObject>(); }};
}

// Every item a food source may hand out: the recipes' and levels' (above) and
// every dispenser row of the map object catalog.
std::set<std::string> DispenserItems(const KitchenData& data) {
    // The result is a set, so an item known both to the recipes and to a catalog row still gives
    // one entry, and the templates made from it are not doubled.
    std::set<std::string> items = FoodSourceItems(data);
    for (const Maps::MapObjectCatalog::Entry& row : Maps::MapObjectCatalog::CreateRuntimeFallback().entries) {
        if (row.stationKind == Kind::FoodSpawn && !row.itemType.empty()) {
            items.insert(row.itemType);
        }
    }
    return items;
}

}  // namespace

// The build function refers to data each time an item is made, so data must live as long as this
// network can still spawn items. The visual and its placeholder are nested children, which lets
// the item move or swap its look without touching the root.
void MatchAssembly::RegisterItemTemplate(NetworkManager& network, KitchenData& data) {
    network.RegisterTemplate({ItemTemplate, [&data](GameObject& root) {
                                  root.AddComponent<NetworkObject>();
                                  Kitchen::KitchenObject* item = root.AddComponent<Kitchen::KitchenObject>();
                                  item->config = &data.tuning;
                                  item->catalog = &data.catalog;
                                  GameObject* visual = GameObject::Create("Visual", &root.GetTransform());
                                  GameObject* box =
                                      GameObject::Create("Placeholder", &visual->GetTransform());
                                  item->visual = &visual->GetTransform();
                                  item->placeholderMesh = &box->GetTransform();
                              }});
}

void MatchAssembly::RegisterPlayerTemplate(NetworkManager& network, KitchenData& data,
                                           const PlayerTemplateOptions& options) {
    // Copied out of options because the build function below runs after this call has returned,
    // when the caller's options may be gone.
    Player::LocalCharacterControl* registry = options.localControl;
    const bool withAppearance = options.withAppearance;
    network.RegisterTemplate({PlayerTemplate, [&data, registry, withAppearance](GameObject& root) {
                                  root.SetLayer(PlayerLayer);
                                  root.AddComponent<NetworkObject>();
                                  root.AddComponent<Platform::Physics::CharacterController>();
                                  Player::PlayerController* player =
                                      root.AddComponent<Player::PlayerController>();
                                  root.AddComponent<Platform::Netcode::NetworkTransform>();
                                  player->config = &data.tuning;
                                  // The fallback to the main registry is chosen when a player is
                                  // built, not when the template is registered. Several peers in
                                  // one process need a registry each, or their characters would
                                  // all land in the main one.
                                  player->localControl =
                                      registry != nullptr ? registry : &Player::LocalCharacterControl::Main();
                                  GameObject* hand = GameObject::Create("Hand", &root.GetTransform());
                                  hand->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
                                  player->holdPoint = &hand->GetTransform();
                                  // The optional components are added last, so the ones above keep
                                  // the same positions on the object with or without them.
                                  if (withAppearance) {
                                      root.AddComponent<Player::CharacterSkinApplier>();
                                      root.AddComponent<Player::PlayerSkinSync>();
                                  }
                              }});
}

// A food source with an item gets its own variant path; one without falls through to the table and
// gives "Counters/FoodSpawn". A kind that is not in the table, such as SpawnFlag, gives an empty
// string. The item is not checked against the registered templates, so a name can come back that
// has no template behind it.
std::string MatchAssembly::CounterTemplateName(Kind kind, const std::string& itemType) {
    if (kind == Kind::FoodSpawn && !itemType.empty()) {
        return "Counters/FoodSpawnVariants/" + itemType;
    }
    for (const KindName& entry : CounterKinds) {
        if (entry.kind == kind) {
            return std::string("Counters/") + entry.name;
        }
    }
    return {};
}

std::vector<Platform::Engine::ObjectTemplate> MatchAssembly::PlacedTemplates(KitchenData& data) {
    std::vector<Platform::Engine::ObjectTemplate> templates;
    std::set<std::string> names;
    const auto add = [&templates, &names](Platform::Engine::ObjectTemplate made) {
        // The first template with a given name wins and later ones are dropped, so several catalog
        // rows may share one prefab path. The name is copied into the set before the template is
        // moved from.
        if (names.insert(made.name).second) {
            templates.push_back(std::move(made));
        }
    };
    for (const KindName& entry : CounterKinds) {
        add(CounterTemplate(data, std::string("Counters/") + entry.name, entry.kind, ""));
    }
    for (const KindName& entry : CounterVariants) {
        add(CounterTemplate(data, std::string("Counters/") + entry.name, entry.kind, ""));
    }
    for (const std::string& item : DispenserItems(data)) {
        // Each item is registered under two paths that build the same counter, so a lookup works
        // with or without the "Counters/" prefix.
        add(CounterTemplate(data, "Counters/FoodSpawnVariants/" + item, Kind::FoodSpawn, item));
        add(CounterTemplate(data, "FoodSpawnVariants/" + item, Kind::FoodSpawn, item));
    }
    add(SpawnFlagMarkerTemplate());
    for (const Maps::MapObjectCatalog::Entry& row : Maps::MapObjectCatalog::CreateRuntimeFallback().entries) {
        // A row without a path has nothing to be looked up by. Further down, rows on layers other
        // than floor and decor add nothing, since counters already have their templates from the
        // loops above.
        if (row.prefabRelativePath.empty()) {
            continue;
        }
        const std::string path = std::string("Decor/") + row.prefabRelativePath;
        if (row.layer == Maps::LayerValue(Maps::MapObjectLayer::Floor)) {
            add(FloorTemplate(path));
        } else if (row.layer == Maps::LayerValue(Maps::MapObjectLayer::Decor)) {
            add(DecorTemplate(path));
        }
    }
    return templates;
}

// Unlike the resource store overload, this one does not hold on to data: the registered templates
// only refer to it, so the caller must keep it alive while the network can spawn.
void MatchAssembly::RegisterPlacedTemplates(NetworkManager& network, KitchenData& data) {
    for (const Platform::Engine::ObjectTemplate& made : PlacedTemplates(data)) {
        network.RegisterTemplate(made);
    }
}

void MatchAssembly::RegisterPlacedTemplates(Platform::Engine::ResourceStore& store,
                                            std::shared_ptr<KitchenData> data) {
    // Without data there is nothing for the templates to read, so the store is left as it was.
    if (data == nullptr) {
        return;
    }
    for (Platform::Engine::ObjectTemplate& made : PlacedTemplates(*data)) {
        // The store outlives any one match: each template keeps the data it reads alive.
        auto build = std::move(made.build);
        made.build = [data, build](GameObject& root) { build(root); };
        // Copied first because the next line moves made in the same call, and the order in which
        // arguments are evaluated is not fixed.
        const std::string path = made.name;
        store.RegisterTemplate(path, std::move(made));
    }
}

void MatchAssembly::RegisterNetworkTemplates(NetworkManager& network, KitchenData& data,
                                             const PlayerTemplateOptions& options) {
    RegisterItemTemplate(network, data);
    RegisterPlayerTemplate(network, data, options);
    RegisterPlacedTemplates(network, data);
}

Kitchen::KitchenObjectManager* MatchAssembly::BuildObjectManager(NetworkManager& network, KitchenData& data,
                                                                 std::uint32_t sceneId) {
    GameObject* root = GameObject::Create("KitchenObjectManager");
    NetworkObject* managerObject = root->AddComponent<NetworkObject>();
    Kitchen::KitchenObjectManager* manager = root->AddComponent<Kitchen::KitchenObjectManager>();
    manager->config = &data.tuning;
    // A plain pointer: data.book stays the owner, so the book must not be replaced while this
    // manager is in use.
    manager->recipeBook = data.book.get();
    // Items are spawned by this name, so RegisterItemTemplate has to have registered it on the
    // same network.
    manager->kitchenObjectTemplate = ItemTemplate;
    network.AddSceneObject(managerObject, sceneId);
    return manager;
}

// Orders and round are bound to the same level config object, and both report to the same score
// service. The score component is created before any wiring, because orders needs its pointer.
MatchObject MatchAssembly::BuildMatchObject(NetworkManager& network, KitchenData& data,
                                            std::shared_ptr<Kitchen::LevelConfig> level,
                                            const MatchObjectOptions& options) {
    MatchObject match;
    GameObject* root = GameObject::Create("MatchManager");
    match.networkObject = root->AddComponent<NetworkObject>();
    // This order is the wire index of the components' calls: never change it on one peer only.
    match.orders = root->AddComponent<Kitchen::OrderService>();
    match.score = root->AddComponent<Kitchen::ScoreService>();
    match.orders->config = &data.tuning;
    match.orders->recipeBook = data.book.get();
    match.orders->score = match.score;
    // An empty roll is not assigned, as it would overwrite the random source that the order
    // service starts with.
    if (options.roll) {
        match.orders->roll = options.roll;
    }
    match.orders->BindLevel(level);
    // The round is added after orders and score, so a match built without it keeps the same index
    // for those two.
    if (options.withRound) {
        match.round = root->AddComponent<Kitchen::RoundController>();
        match.round->orders = match.orders;
        match.round->score = match.score;
        match.round->BindLevel(level);
        match.round->levelAssetName = options.levelAssetName;
    }
    // Handed to the network last, when the components are all on the object and bound to the
    // level.
    network.AddSceneObject(match.networkObject, options.sceneId);
    return match;
}

Kitchen::CounterBase* MatchAssembly::BuildCounter(NetworkManager& network, KitchenData& data,
                                                  const CounterBuild& build, std::uint32_t sceneId) {
    // An unnamed counter takes its name from its scene id, such as "Counter10", which also makes
    // the warning below traceable.
    GameObject* object =
        GameObject::Create(build.name.empty() ? "Counter" + std::to_string(sceneId) : build.name);
    object->GetTransform().SetPosition(build.position);
    DressCounterObject(*object, build.size);
    Kitchen::CounterBase* counter = build.make ? build.make(*object) : nullptr;
    // Covers both an empty make and one that returned null. The object is destroyed before it
    // reaches AddSceneObject, so the network is never given a scene object without a counter.
    // Callers must be ready for a null result.
    if (counter == nullptr) {
        Platform::Engine::Log::Warning("[MatchAssembly] counter \"" + object->Name() +
                                       "\" has no counter; left out");
        Platform::Engine::Object::Destroy(object);
        return nullptr;
    }
    FinishCounter(*object, *counter, data, build.withConfig, build.containerId);
    network.AddSceneObject(object->GetComponent<NetworkObject>(), sceneId);
    return counter;
}

// Adds one counter component to the object, or none for a kind outside the list. Only the item
// type and the team are read from the placement here; position, scale and ids are left to the
// caller, which is why CounterTemplate can pass a placement that is almost empty.
Kitchen::CounterBase* MatchAssembly::MakeCounter(GameObject& object, const Placement& placement) {
    switch (placement.stationKind) {
        case Kind::Base:
            return object.AddComponent<Kitchen::BaseCounter>();
        case Kind::FoodSpawn: {
            Kitchen::FoodSpawnCounter* crate = object.AddComponent<Kitchen::FoodSpawnCounter>();
            crate->ConfigureItemType(placement.itemType);
            return crate;
        }
        case Kind::Cutting:
            return object.AddComponent<Kitchen::CuttingCounter>();
        case Kind::Stove:
            return object.AddComponent<Kitchen::StoveCounter>();
        case Kind::Oven:
            return object.AddComponent<Kitchen::OvenCounter>();
        case Kind::Sink:
            return object.AddComponent<Kitchen::SinkCounter>();
        case Kind::Trash:
            return object.AddComponent<Kitchen::TrashCounter>();
        case Kind::Deliver: {
            Kitchen::DeliverCounter* window = object.AddComponent<Kitchen::DeliverCounter>();
            window->ApplyImportedTeam(placement.teamType);
            return window;
        }
        case Kind::Conveyer:
            return object.AddComponent<Kitchen::ConveyerCounter>();
        case Kind::NoiCom:
            return object.AddComponent<Kitchen::NoiComCounter>();
        default:
            return nullptr;
    }
}

LevelKitchen MatchAssembly::BuildLevelKitchen(NetworkManager& network, KitchenData& data,
                                              const Kitchen::LevelDefinition& level,
                                              const LevelKitchenOptions& options) {
    LevelKitchen kitchen;
    // Each kitchen gets its own copy of the level config, so changes made during a match do not
    // reach the shared definition in the catalog. A level without one plays with the defaults.
    kitchen.level = level.levelConfig ? std::make_shared<Kitchen::LevelConfig>(*level.levelConfig)
                                      : std::make_shared<Kitchen::LevelConfig>();
    if (options.withFloor) {
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top is at y 0, the height on which level
        // data places counters. It reaches 100 units from the origin each way.
        floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<Platform::Physics::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
        // The items' link to the physics world is an object of its own: a map that
        // brings its own floor tiles switches the slab off, never the items' flight.
        GameObject::Create(KitchenPhysicsObjectName)->AddComponent<Kitchen::PhysicsWorldKitchenPhysics>();
    }
    kitchen.objects = BuildObjectManager(network, data, ManagerSceneId);
    MatchObjectOptions matchOptions;
    matchOptions.sceneId = MatchSceneId;
    matchOptions.levelAssetName = level.levelId;
    matchOptions.roll = options.roll;
    kitchen.match = BuildMatchObject(network, data, kitchen.level, matchOptions);

    // Platforms come before the counters because a counter that rides on one looks it up in
    // kitchen.platforms below.
    for (const Kitchen::LevelDefinition::MovingPlatformDefinition& definition : level.movingPlatforms) {
        GameObject* deck = GameObject::Create("MovingPlatform " + definition.id);
        deck->GetTransform().SetPosition(definition.authoredRootPosition);
        Kitchen::MovingPlatform* platform = deck->AddComponent<Kitchen::MovingPlatform>();
        platform->network = &network;
        platform->Configure(definition.id, definition.authoredRootPosition, definition.fromPosition,
                            definition.toPosition, definition.speed, definition.delayAfterReach);
        kitchen.platforms.push_back(platform);
    }

    // Only counter kinds use up an id: the first gets 10, the next 11, and flags, floors and decor
    // between them do not count. The ids thus follow from the level data alone, provided every
    // peer walks the same list in the same order.
    std::uint32_t sceneId = FirstCounterSceneId;
    for (const Placement& placement : level.counters) {
        if (placement.stationKind == Kind::SpawnFlag) {
            GameObject* flag = GameObject::Create("SpawnFlag");
            // Raised by 0.6 so that a player does not start inside the floor. Flags come first in
            // spawnPoints, in placement order, and the level's playerSpawns follow after the loop.
            flag->GetTransform().SetPosition(placement.position + Vector3(0.0f, 0.6f, 0.0f));
            kitchen.spawnPoints.push_back(&flag->GetTransform());
            continue;
        }
        if (!IsCounterKind(placement.stationKind)) {
            // Floors and decor carry no play; the floor slab above holds the players.
            continue;
        }
        CounterBuild build;
        build.name = placement.name;
        // Level data places a counter's base on the floor; its box stands on it.
        build.position = placement.position + Vector3(0.0f, 0.5f, 0.0f);
        build.containerId = placement.counterId;
        // Capturing the placement by reference is enough, since BuildCounter calls make before
        // this iteration ends.
        build.make = [&placement](GameObject& object) { return MakeCounter(object, placement); };
        // The id is spent even when the counter is left out, so a failure does not shift the ids
        // of those that follow. If the second counter fails, the third still gets 12.
        Kitchen::CounterBase* counter = BuildCounter(network, data, build, sceneId++);
        if (counter == nullptr) {
            continue;
        }
        GameObject& object = counter->GetGameObject();
        object.GetTransform().SetLocalScale(placement.scale);
        for (Kitchen::MovingPlatform* platform : kitchen.platforms) {
            // The check for an empty id keeps a counter that names no platform from matching a
            // platform whose own id is empty.
            if (!placement.movingPlatformId.empty() && platform->PlatformId() == placement.movingPlatformId) {
                object.GetTransform().SetParent(&platform->GetGameObject().GetTransform(), true);
            }
        }
        if (options.withVisuals) {
            Presentation::CounterVisualsInstaller::Attach(object);
            if (placement.stationKind == Kind::FoodSpawn) {
                Counters::FoodSourceIndicator* indicator =
                    object.AddComponent<Counters::FoodSourceIndicator>();
                const Kitchen::KitchenObjectCatalog* catalog = &data.catalog;
                // The lookup runs later, so it captures a pointer to the shared catalog and not a
                // local reference. A look added to the catalog after this point is still found.
                indicator->visualTemplateLookup = [catalog](std::string_view type) {
                    return catalog->GetVisualPrefab(type);
                };
            }
        }
        kitchen.counters.push_back(counter);
    }
    for (const Vector3& point : level.playerSpawns) {
        GameObject* spawn = GameObject::Create("PlayerSpawn");
        spawn->GetTransform().SetPosition(point + Vector3(0.0f, 0.6f, 0.0f));
        kitchen.spawnPoints.push_back(&spawn->GetTransform());
    }

    // Decided once, at build time: a host has to start its server before it builds the kitchen, or
    // spawner stays null and no spawn points are handed over.
    if (network.IsServerStarted()) {
        kitchen.spawner = network.GetGameObject().AddComponent<Net::Session::PlayerSpawnService>();
        kitchen.spawner->SetManager(&network);
        // Passed by name, so RegisterPlayerTemplate must have run on this network before a player
        // is spawned.
        kitchen.spawner->SetPlayerTemplate(PlayerTemplate);
        std::vector<Platform::Engine::Handle<Transform>> points;
        for (Transform* point : kitchen.spawnPoints) {
            points.emplace_back(point);
        }
        kitchen.spawner->SetSpawns(points);
    }
    return kitchen;
}

// Walks the objects this client knows and returns the first player it owns. Items and counters
// have no PlayerController and are passed over. Until the player has been spawned on this client
// the answer is -1, so callers should ask again and not store an early result.
int MatchAssembly::LocalPlayerObjectId(const NetworkManager& network) {
    for (const auto& [id, object] : network.ClientObjects()) {
        const Player::PlayerController* player = object->GetComponent<Player::PlayerController>();
        if (player != nullptr && player->IsOwner()) {
            return id;
        }
    }
    return -1;
}

}  // namespace Hobnook::Gameplay::Match
