/*
 * Turns a map document into scene objects under a counters root and its sibling roots for floors,
 * spawn points and decorations. The public build calls end in BuildRoutine, which packs the inputs
 * into a shared BuildJob and runs the coroutine RunBuild over it. RunBuild sets up the roots,
 * sends entries through BuildEntry to the builder for their class, then hands out the spawn points
 * and reports one BuildResult. A missing template leads to a placeholder or a procedural flag,
 * while a null document or root is a hard error. Teardown takes objects off the registry and the
 * network before destroying them.
 */
#include "gameplay/maps/builder/MapBuilder.h"

#include <exception>
#include <map>
#include <utility>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapDocumentAdapter.h"
#include "gameplay/maps/MapEditorGrid.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcCustomMapApplyPolicy.h"
#include "gameplay/maps/builder/MapBuildEntryRules.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/PlayerSpawner.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::Application;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::ObjectTemplate;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;
using StationKind = Kitchen::LevelDefinition::StationKind;
using Entry = MapDocument::MapObjectEntry;
using EntryClass = MapBuildEntryRules::EntryClass;

namespace {

// Borrowed, not owned: the store given to UseResources must outlive its use here. Null means that
// Resources falls back to the shared store.
Platform::Engine::ResourceStore* g_resources = nullptr;

bool SceneIsRunning() {
    return Application::IsPlaying();
}

// The catalog a build reads: the caller's, else the loaded one (kept alive
// for as long as the build holds it).
struct CatalogRef {
    std::shared_ptr<const MapObjectCatalog> loaded;
    const MapObjectCatalog* catalog = nullptr;

    // With a given catalog the shared pointer stays empty, so the caller must keep that catalog
    // alive, for an incremental build over several frames. With null, the shared pointer owns the
    // loaded one and the raw pointer looks into it.
    explicit CatalogRef(const MapObjectCatalog* given) : catalog(given) {
        if (catalog == nullptr) {
            loaded = MapObjectCatalog::Load();
            catalog = loaded.get();
        }
    }
};

// An empty path gives an empty result without asking the store, so callers need only test
// objectTemplate. The path is kept beside the template because InstantiateTemplate later writes it
// into the network object.
MapBuilder::ResolvedTemplate LoadTemplate(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    // The store refuses (with a warning) a path that could leave its folder;
    // such a type is treated like one without a template.
    const ObjectTemplate* found = MapBuilder::Resources().LoadTemplate(path);
    return found != nullptr ? MapBuilder::ResolvedTemplate{path, found} : MapBuilder::ResolvedTemplate{};
}

// Tries the paths in the order given and stops at the first that loads, so the order of the list
// is the priority.
MapBuilder::ResolvedTemplate FirstTemplate(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
        if (MapBuilder::ResolvedTemplate hit = LoadTemplate(path); hit.objectTemplate != nullptr) {
            return hit;
        }
    }
    return {};
}

MapBuilder::ResolvedTemplate CatalogTemplate(const MapObjectCatalog* catalog,
                                             const MapObjectCatalog::Entry* entry) {
    if (catalog == nullptr || entry == nullptr) {
        return {};
    }
    const std::optional<std::string> path = catalog->TryResolvePrefab(entry);
    return path ? LoadTemplate(*path) : MapBuilder::ResolvedTemplate{};
}

// An instance of a template under parent; the network object learns which
// template it came from, so a client can make the same object.
GameObject* InstantiateTemplate(const MapBuilder::ResolvedTemplate& resolved, Transform* parent) {
    // The template is dereferenced unchecked, so callers test objectTemplate first. The result may
    // still be null, which BuildDecor, BuildFloor and BuildCounter answer with a placeholder.
    GameObject* made = GameObject::Instantiate(*resolved.objectTemplate, parent, false);
    if (made != nullptr) {
        if (NetworkObject* networkObject = made->GetComponent<NetworkObject>()) {
            networkObject->SetTemplateName(resolved.path);
        }
    }
    return made;
}

// A null entry returns the default row with found false. Classify then judges by layer and name
// alone, LimitKey keeps the document's own name, and IsOverLimit does not hold the entry back.
MapBuildEntryRules::CatalogRow RowOf(const MapObjectCatalog::Entry* entry) {
    MapBuildEntryRules::CatalogRow row;
    if (entry == nullptr) {
        return row;
    }
    row.found = true;
    row.objectType = entry->objectType;
    row.layer = entry->layer;
    row.stationKind = entry->stationKind;
    row.maxCount = entry->maxCount;
    row.unlimited = entry->IsUnlimited();
    return row;
}

// Treats a scale shorter than about 0.00001 as unset. Zero becomes (1, 1, 1); (0, 0, 0.001) has a
// squared length of 0.000001, above the 1e-10 bound, and is kept.
Vector3 ScaleOrOne(const Vector3& scale) {
    return scale.SqrMagnitude() < 1e-10f ? Vector3(1.0f, 1.0f, 1.0f) : scale;
}

CounterPlacement MakePlacement(const std::string& name, const std::string& godotType, StationKind kind,
                               int counterId, const Vector3& position, const Vector3& rotation,
                               const Vector3& scale) {
    CounterPlacement placement;
    placement.name = name;
    placement.godotType = godotType;
    placement.stationKind = kind;
    placement.counterId = counterId;
    placement.position = position;
    placement.rotationEuler = rotation;
    placement.scale = scale;
    return placement;
}

// Tells the manager before the counter goes, so the registry is not left with an entry for a
// destroyed container. Outside play, or for an object that is no counter, nothing happens.
void ReleaseFromRegistry(Kitchen::CounterBase* counter) {
    if (counter == nullptr || !SceneIsRunning()) {
        return;
    }
    if (Kitchen::KitchenObjectManager* manager = counter->KitchenManager()) {
        manager->UnregisterContainer(counter);
    }
}

// Acts only on a started server and for a spawned object; on a client or offline the network is
// left alone and TearDown just destroys the object.
void DespawnOnServer(GameObject& object) {
    NetworkObject* networkObject = object.GetComponent<NetworkObject>();
    NetworkManager* network = NetworkManager::First();
    if (networkObject == nullptr || !networkObject->IsSpawned() || !SceneIsRunning() || network == nullptr ||
        !network->IsServerStarted()) {
        return;
    }
    try {
        network->Despawn(networkObject);
    } catch (const std::exception&) {
        // Teardown goes on: the object is destroyed below whatever the network said.
    }
}

// Each object leaves the registry and the network, then goes; a despawn may
// already have destroyed it.
void TearDown(const std::vector<Handle<GameObject>>& doomed, bool forceImmediate) {
    // Destroying one object can also take a nested one further down the list, such as a counter
    // parented to another; its handle then yields null and it is skipped.
    for (const Handle<GameObject>& object : doomed) {
        if (GameObject* live = object.Get()) {
            ReleaseFromRegistry(live->GetComponent<Kitchen::CounterBase>());
            DespawnOnServer(*live);
        }
        if (GameObject* live = object.Get()) {
            MapBuilder::DestroyGo(live, forceImmediate);
        }
    }
}

Kitchen::KitchenObjectManager* SceneObjectManager() {
    if (Kitchen::KitchenObjectManager* manager =
            Kitchen::KitchenObjectManager::ForNetwork(NetworkManager::First())) {
        return manager;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindFirstObjectOfType<Kitchen::KitchenObjectManager>(true) : nullptr;
}

// The working state of one build.
struct BuildJob {
    MapDocument doc;
    bool hasDoc = false;
    // A handle rather than a pointer, since the root can be destroyed between frames; RunBuild
    // tests it after each wait.
    Handle<Transform> countersRoot;
    CatalogRef catalog{nullptr};
    MapBuilder::BuildOptions options;
    MapBuilder::Completed completed;

    MapBuilder::BuildResult result;
    Transform* floorsRoot = nullptr;
    Transform* spawnRoot = nullptr;
    Transform* decorRoot = nullptr;
    std::map<std::string, std::int32_t, std::less<>> nameUse;
    // Running id. Decorations, spawn flags and floors take the next one; a counter uses it only
    // when its own id is negative, but moves it on once it has a placement, even if it is then
    // skipped as Unknown.
    std::int32_t autoId = 0;
    std::map<std::string, std::int32_t> typeCounts;  // by lower-case key

    BuildJob(const MapDocument* source, Transform* root, const MapObjectCatalog* given,
             const MapBuilder::BuildOptions& buildOptions, MapBuilder::Completed done)
        : hasDoc(source != nullptr),
          countersRoot(root),
          catalog(given),
          options(buildOptions),
          completed(std::move(done)) {
        // The document is copied because an incremental build reads it over several frames, during
        // which the caller may change its own. A null source leaves hasDoc false, which RunBuild
        // reports as a hard error.
        if (source != nullptr) {
            doc = source->Clone();
        }
    }

    Transform* Under(Transform* preferred) const {
        return preferred != nullptr ? preferred : countersRoot.Get();
    }

    // Common last step for placed entries: both lists, the type count and the total move together.
    // BuildEntry looks the count up by the same lower-case key, so a different folding here would
    // let a type pass its limit. Skipped entries do not get here and use up no limit.
    void Record(GameObject* object, const Entry& source, const CounterPlacement& placement,
                const std::string& key) {
        result.instances.push_back(object);
        result.placedObjects.push_back({object, source, placement});
        ++typeCounts[Platform::Engine::AsciiText::ToLower(key)];
        ++result.placed;
    }

    // Over the limit, a DecorOverCap cube is kept instead of the real model; otherwise a template
    // is tried, and a missing one gives a Decor cube and a soft error. Either way the entry is
    // recorded and has an object in the scene.
    void BuildDecor(const Entry& o, const Vector3& pos, bool overLimit, const std::string& key) {
        Transform* parent = Under(decorRoot);
        GameObject* object = nullptr;
        if (overLimit) {
            object = MapBuilder::CreateMissingPrefabPlaceholder(parent, "DecorOverCap", o.objectType, pos,
                                                                o.rotationDegrees, o.scale);
        } else if (const MapBuilder::ResolvedTemplate found =
                       MapBuilder::ResolveDecorPrefab(o.objectType, catalog.catalog);
                   found.objectTemplate != nullptr) {
            object = InstantiateTemplate(found, parent);
            MapBuilder::EnsureVisibleForOfflineBuild(object);
            MapBuilder::ApplyUgcTransform(object != nullptr ? &object->GetTransform() : nullptr, pos,
                                          o.rotationDegrees, o.scale);
        }
        if (object == nullptr) {
            object = MapBuilder::CreateMissingPrefabPlaceholder(parent, "Decor", o.objectType, pos,
                                                                o.rotationDegrees, o.scale);
            result.softErrors.push_back("decor prefab missing for " + o.objectType + " (placeholder kept)");
        }
        // The recorded copy carries the decor layer even when the entry sat on another layer and
        // was classed by its catalog row. The address of o is never null, so the optional holds a
        // value.
        const Entry source = *MapBuilder::CloneEntryWithType(&o, MapObjectLayer::Decor);
        Record(object, source,
               MakePlacement(o.objectType, o.objectType, StationKind::Decor, autoId++, pos, o.rotationDegrees,
                             Kitchen::KitchenGameplayMath::SanitizePlacementScale(o.scale)),
               key);
    }

    // The index is the number of spawn positions so far, read before the push, so the first marker
    // is number 0 and marker i belongs to position i. ApplyPlayerSpawns pairs children and
    // positions by the same index.
    GameObject* BuildMarker(const Vector3& pos, const Vector3& rotation, bool* usedFallback) {
        GameObject* marker =
            MapBuilder::CreateSpawnMarker(spawnRoot, static_cast<int>(result.spawnPositions.size()), pos,
                                          rotation, catalog.catalog, usedFallback);
        result.spawnPositions.push_back(pos);
        return marker;
    }

    void BuildSpawnFlag(const Entry& o, const Vector3& pos, const std::string& key) {
        bool usedFallback = false;
        GameObject* marker = BuildMarker(pos, o.rotationDegrees, &usedFallback);
        if (usedFallback) {
            result.softErrors.push_back("spawn_flag prefab missing \u2014 procedural flag marker for '" +
                                        o.objectType + "'");
        }
        // The entry's scale goes into the record but not onto the marker, which CreateSpawnMarker
        // only moves and turns.
        Record(marker, o,
               MakePlacement(o.objectType, "spawn_flag", StationKind::SpawnFlag, autoId++, pos,
                             o.rotationDegrees, ScaleOrOne(o.scale)),
               key);
    }

    void BuildFloor(const Entry& o, const Vector3& pos, const std::string& key) {
        Transform* parent = Under(floorsRoot);
        GameObject* object = nullptr;
        if (const MapBuilder::ResolvedTemplate found =
                MapBuilder::ResolveFloorPrefab(o.objectType, catalog.catalog);
            found.objectTemplate != nullptr) {
            object = InstantiateTemplate(found, parent);
        }
        // With a template the tile is posed and its renderers stop casting shadows. Without one an
        // empty object holds the place: it has a name and a pose but no cube, unlike the other
        // placeholders.
        if (object != nullptr) {
            MapBuilder::ApplyUgcTransform(&object->GetTransform(), pos, o.rotationDegrees, o.scale);
            for (Platform::Render::Renderer* renderer :
                 object->GetComponentsInChildren<Platform::Render::Renderer>(true)) {
                renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
            }
        } else {
            object = GameObject::Create("Floor_" + o.objectType, parent);
            MapBuilder::ApplyUgcTransform(&object->GetTransform(), pos, o.rotationDegrees, o.scale);
            result.softErrors.push_back("floor prefab missing for " + o.objectType + " (placeholder kept)");
        }
        Record(object, o,
               MakePlacement(o.objectType, o.objectType, StationKind::Floor, autoId++, pos, o.rotationDegrees,
                             Kitchen::KitchenGameplayMath::SanitizePlacementScale(o.scale)),
               key);
    }

    // Runs before Record, so result.placed still counts only the objects before this one when it
    // is offered to ResolveContainerId. Each component is optional, and an object without one
    // passes through unchanged.
    void ConfigureCounter(GameObject& object, const CounterPlacement& p, StationKind kind,
                          const std::optional<std::string>& rel) {
        if (Kitchen::CounterBase* counter = object.GetComponent<Kitchen::CounterBase>()) {
            counter->containerId = CounterPlacementResolver::ResolveContainerId(p.counterId, result.placed);
        }
        if (Kitchen::FoodSpawnCounter* crate = object.GetComponent<Kitchen::FoodSpawnCounter>()) {
            const std::optional<std::string> item =
                CounterPlacementResolver::ResolveFoodSpawnItemType(p, kind);
            if (item && !item->empty()) {
                crate->ConfigureItemType(*item);
            }
        }
        if (CounterPlacementResolver::RequiresPanAction(p.godotType, rel.value_or(""))) {
            if (Kitchen::CuttingCounter* board = object.GetComponent<Kitchen::CuttingCounter>()) {
                board->actionType = Kitchen::KitchenActionType::Pan;
            }
        }
    }

    // Runs one entry through the adapter as a document of its own, then fills in the placement,
    // finds a template and builds the object. It can also end as a spawn marker, when the adapter
    // says so, or as a skip, when the entry resolves to nothing or to Unknown. With
    // includeKitchenCounters off, as in ApplyNonNetworkedPresentation, the entry is just counted
    // as skipped.
    void BuildCounter(const Entry& o, const Vector3& pos, const std::string& key) {
        if (!options.includeKitchenCounters) {
            ++result.skipped;
            return;
        }
        MapDocument single;
        single.objects.push_back(o);
        const std::vector<CounterPlacement> placements =
            MapDocumentAdapter::ToPlacements(&single, catalog.catalog);
        if (placements.empty()) {
            ++result.skipped;
            result.softErrors.push_back("unresolved object_type '" + o.objectType + "'");
            return;
        }
        CounterPlacement p = placements.front();
        // The adapter's position wins unless it is zero while the grid gives a real one: with (0,
        // 0, 0) from the adapter and pos (2, 0, 3), the counter goes to (2, 0, 3).
        if (p.position == Vector3::Zero() && !(pos == Vector3::Zero())) {
            p.position = pos;
        }
        // A negative id means the placement brought none. autoId moves on whether it was used or
        // not: starting at 0, placements with ids -1, 7 and -1 end up with 0, 7 and 2.
        if (p.counterId < 0) {
            p.counterId = autoId;
        }
        ++autoId;
        if (p.stationKind == StationKind::SpawnFlag) {
            GameObject* marker =
                BuildMarker(p.position == Vector3::Zero() ? pos : p.position, p.rotationEuler, nullptr);
            Record(marker, o, p, key);
            return;
        }
        if (p.stationKind == StationKind::Unknown) {
            ++result.skipped;
            result.softErrors.push_back("skip Unknown: " + p.name);
            return;
        }
        const StationKind kind =
            CounterPlacementResolver::CorrectStationKind(p.godotType, p.stationKind, p.itemType);
        const std::optional<std::string> rel =
            CounterPlacementResolver::ResolvePrefabRelativePath(p.stationKind, p.godotType, p.itemType);
        const MapBuilder::ResolvedTemplate found = MapBuilder::ResolvePrefab(p, rel, catalog.catalog);
        Transform* root = countersRoot.Get();
        GameObject* object = found.objectTemplate != nullptr ? InstantiateTemplate(found, root) : nullptr;
        // A placeholder gets no container id and no network spawn. A real counter is named, posed
        // and configured first and spawned last, so it already has its id, item and action when it
        // reaches the network.
        if (object == nullptr) {
            object = MapBuilder::CreateMissingPrefabPlaceholder(root, "Counter", o.objectType, p.position,
                                                                p.rotationEuler, p.scale);
            result.softErrors.push_back("no prefab for " + rel.value_or("") + " (" + p.name + "/" +
                                        p.godotType + ") \u2014 placeholder kept");
        } else {
            const std::string base =
                p.name.empty() ? std::string(CounterPlacementResolver::StationKindName(kind)) : p.name;
            object->SetName(CounterPlacementResolver::UniqueInstanceName(base, p.counterId, nameUse, false));
            MapBuilder::ApplyUgcTransform(&object->GetTransform(), p.position, p.rotationEuler, p.scale);
            ConfigureCounter(*object, p, kind, rel);
            MapBuilder::TryNetworkSpawn(object);
        }
        MapBuilder::EnsureVisibleForOfflineBuild(object);
        Record(object, o, p, key);
    }

    // Works out the class and the counting key before the entry is built. With a maxCount of 2,
    // counts of 0 and 1 let the first two through and the third, at 2, is over the limit. The
    // names "Deliver" and "deliver" meet in one count because the key is folded to lower case.
    void BuildEntry(const Entry& o) {
        const MapObjectCatalog::Entry* catalogEntry =
            catalog.catalog != nullptr ? catalog.catalog->FindByObjectType(o.objectType) : nullptr;
        const MapBuildEntryRules::CatalogRow row = RowOf(catalogEntry);
        const EntryClass kind = MapBuildEntryRules::Classify(o.type, o.objectType, row);
        const std::string key = MapBuildEntryRules::LimitKey(o.objectType, row);
        const auto counted = typeCounts.find(Platform::Engine::AsciiText::ToLower(key));
        const bool overLimit =
            MapBuildEntryRules::IsOverLimit(row, counted == typeCounts.end() ? 0 : counted->second);
        if (overLimit) {
            result.softErrors.push_back("maxCount exceeded for " + key + " (from '" + o.objectType +
                                        "') \u2014 retaining placeholder");
        }
        const Vector3 pos = MapEditorGrid::ResolveWorldPosition(&o, catalog.catalog);
        switch (kind) {
            case EntryClass::Decor:
                BuildDecor(o, pos, overLimit, key);
                break;
            case EntryClass::SpawnFlag:
                BuildSpawnFlag(o, pos, key);
                break;
            case EntryClass::Floor:
                BuildFloor(o, pos, key);
                break;
            case EntryClass::Counter:
                BuildCounter(o, pos, key);
                break;
        }
    }

    // The markers are already under spawnRoot, so ApplyPlayerSpawns can reuse them. A map without
    // spawn positions does not get that far, so the layout is marked ready here instead, for a
    // custom map only. The callback runs last, when spawns and readiness are settled.
    void Finish() {
        const bool haveSpawns = !result.spawnPositions.empty();
        if (options.applyPlayerSpawns && haveSpawns) {
            MapBuilder::ApplyPlayerSpawns(result.spawnPositions, spawnRoot, true, options.markLayoutReady);
        } else if (options.applyPlayerSpawns && options.markLayoutReady &&
                   MapFlowSession::IsCustomMapContext()) {
            MapFlowSession::MarkUgcLayoutReady();
        }
        completed(result);
    }

    // Clears the three layer roots on request but leaves the counters root alone; Rebuild empties
    // that one itself before it calls Build.
    void SetUpRoots() {
        Transform* root = countersRoot.Get();
        floorsRoot = MapBuilder::FindOrCreateSiblingRoot(root, MapBuilder::DefaultFloorsRootName);
        spawnRoot = MapBuilder::FindOrCreateSiblingRoot(root, MapBuilder::DefaultSpawnRootName);
        decorRoot = MapBuilder::FindOrCreateSiblingRoot(root, MapBuilder::DefaultDecorRootName);
        if (options.clearSiblingLayerRoots) {
            const bool immediate = !SceneIsRunning();
            for (Transform* layerRoot : {floorsRoot, spawnRoot, decorRoot}) {
                MapBuilder::ClearChildren(layerRoot, immediate);
            }
        }
    }
};

// The coroutine takes the shared pointer by value, so its frame keeps the job, and the result
// referred to below, alive across waits. Unless something throws, it ends in one of three ways: a
// hard error with the callback, a silent stop when the root has gone, or Finish.
Platform::Engine::Routine RunBuild(std::shared_ptr<BuildJob> job) {
    MapBuilder::BuildResult& result = job->result;
    if (!job->hasDoc || !job->countersRoot) {
        result.hardErrors.emplace_back(!job->hasDoc ? "MapDocument is null" : "countersRoot is null");
        job->completed(result);
        co_return;
    }
    const int objectCount = static_cast<int>(job->doc.objects.size());
    // Only warns; the cap itself is enforced in the loop against result.placed. Skipped entries do
    // not count there, so a document longer than the cap may still be read to its end.
    if (objectCount > MapBuilder::MaxPlacedObjects) {
        result.softErrors.push_back("object count capped at " + std::to_string(MapBuilder::MaxPlacedObjects));
    }
    job->SetUpRoots();
    double frameStart = Platform::Engine::Time::RealtimeSinceStartup();
    int handledThisFrame = 0;
    for (const Entry& o : job->doc.objects) {
        if (job->options.incremental) {
            // Two limits end a frame's share, a number of entries and a time budget. Both are
            // tested before an entry and reset after the wait, so each resumed frame handles at
            // least one entry, even if that alone uses up the budget.
            const double elapsed = Platform::Engine::Time::RealtimeSinceStartup() - frameStart;
            if (handledThisFrame >= MapBuilder::IncrementalEntriesPerFrame ||
                elapsed >= MapBuilder::IncrementalFrameBudgetSeconds) {
                co_await Platform::Engine::NextFrame{};
                if (!job->countersRoot) {
                    // The preview's scene went away under it: nobody is left to tell.
                    co_return;
                }
                frameStart = Platform::Engine::Time::RealtimeSinceStartup();
                handledThisFrame = 0;
            }
            ++handledThisFrame;
        }
        // An untyped entry is passed over without an error or a count in skipped, yet in an
        // incremental build it has used up one of the frame's entries.
        if (o.objectType.empty()) {
            continue;
        }
        // Leaves the loop but still reaches Finish, so a capped map gets its spawns and its
        // result.
        if (result.placed >= MapBuilder::MaxPlacedObjects) {
            result.softErrors.emplace_back("max objects reached during build");
            break;
        }
        job->BuildEntry(o);
    }
    job->Finish();
}

MapBuilder::BuildResult MissingRoot() {
    MapBuilder::BuildResult result;
    result.hardErrors.emplace_back("countersRoot is null");
    return result;
}

bool HasCounter(const GameObject& object) {
    return object.GetComponentInChildren<Kitchen::CounterBase>(true) != nullptr;
}

}  // namespace

// When set, its answer is final: ResolveSpawnFlagPrefab does not consult the catalog or the stock
// paths, and a null answer leads to the procedural flag. ResetStatics removes it.
std::function<const ObjectTemplate*(const MapObjectCatalog* catalog)>
    MapBuilder::SpawnFlagPrefabResolverOverride;

namespace {

// Made on first use by SharedSpawnMarkerMaterial and kept until ResetStatics.
std::shared_ptr<Platform::Render::Material> g_sharedSpawnMarkerMaterial;

const Platform::Engine::Color PoleColor{0.45f, 0.45f, 0.48f, 1.0f};
const Platform::Engine::Color BannerColor{0.85f, 0.18f, 0.18f, 1.0f};
const Platform::Engine::Color MarkerColor{0.2f, 0.85f, 0.35f, 0.85f};
constexpr const char* BaseColorProperty = "_BaseColor";
constexpr const char* ClassicColorProperty = "_Color";

void DestroyNowOrAtFrameEnd(Platform::Engine::Object* object) {
    if (SceneIsRunning()) {
        Platform::Engine::Object::Destroy(object);
    } else {
        Platform::Engine::Object::DestroyImmediate(object);
    }
}

// One part of the procedural flag: a shape, its pose and its own copy of the shared material.
void AddFlagPart(GameObject& marker, Platform::Render::PrimitiveType shape, const char* name,
                 const Vector3& localPosition, const Vector3& localScale,
                 const Platform::Engine::Color& color) {
    GameObject* part = Platform::Render::Primitives::Create(shape, &marker.GetTransform());
    if (part == nullptr) {
        return;
    }
    part->SetName(name);
    part->GetTransform().SetLocalPosition(localPosition);
    part->GetTransform().SetLocalScale(localScale);
    // Each part needs a copy: setting the colour on the shared material would paint the pole and
    // the banner alike.
    auto material = std::make_shared<Platform::Render::Material>(*MapBuilder::SharedSpawnMarkerMaterial());
    material->SetHideAndDontSave(true);
    material->SetMainColor(color);
    if (material->GetShader() != nullptr && material->GetShader()->HasProperty(BaseColorProperty)) {
        material->SetColor(BaseColorProperty, color);
    }
    // The marker owns the copy, not the part, so DestroyGo on the marker covers the materials of
    // both parts with one ReleaseAll.
    Visual::RuntimeAssetOwner::Own(&marker, material);
    if (Platform::Render::Renderer* renderer = part->GetComponent<Platform::Render::Renderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

// A moving network object a player owns, when no player controller is in the scene.
bool IsOwnedMover(const NetworkObject& networkObject) {
    // A counter is ruled out even when it is owned and has a body, so the fallback in
    // RepositionExistingPlayers does not drag kitchen objects onto the spawn points.
    const GameObject& object = networkObject.GetGameObject();
    if (!object.ActiveInHierarchy() || !networkObject.IsSpawned() || !networkObject.Owner().IsValid() ||
        HasCounter(object)) {
        return false;
    }
    return object.GetComponent<Platform::Physics::CharacterController>() != nullptr ||
           object.GetComponent<Platform::Physics::NavMeshAgent>() != nullptr ||
           object.GetComponent<Platform::Physics::Rigidbody>() != nullptr;
}

}  // namespace

std::vector<std::string> MapBuilder::BuildResult::errors() const {
    std::vector<std::string> all = hardErrors;
    all.insert(all.end(), softErrors.begin(), softErrors.end());
    return all;
}

// ---------------------------------------------------------------------------
// Builds

MapBuilder::BuildResult MapBuilder::Rebuild(const MapDocument* doc, Transform* countersRoot,
                                            const MapObjectCatalog* catalog,
                                            bool destroyExistingCountersInScene, bool forceImmediateDestroy,
                                            bool applyPlayerSpawns, bool markLayoutReady) {
    if (countersRoot == nullptr) {
        return MissingRoot();
    }
    // Held here so that Build can use the same loaded catalog through a raw pointer; it stays
    // alive until Build returns.
    const CatalogRef held(catalog);
    // The registry is cleared first, then counters elsewhere in the scene go, then the children of
    // the root. Build comes last, so new counters are not built among old ones.
    if (SceneIsRunning() && Kitchen::KitchenGameplayMath::ShouldClearContainerRegistryBeforeRebuild(
                                destroyExistingCountersInScene)) {
        if (Kitchen::KitchenObjectManager* manager = SceneObjectManager()) {
            manager->ServerClearContainerRegistry();
        }
    }
    if (destroyExistingCountersInScene) {
        DestroyAllSceneCounters(countersRoot, forceImmediateDestroy);
    }
    ClearChildren(countersRoot, forceImmediateDestroy);
    return Build(doc, countersRoot, held.catalog, applyPlayerSpawns, true, true, markLayoutReady);
}

MapBuilder::BuildResult MapBuilder::ApplyNonNetworkedPresentation(const MapDocument* doc,
                                                                  Transform* countersRoot,
                                                                  const MapObjectCatalog* catalog,
                                                                  bool applyPlayerSpawns,
                                                                  bool markLayoutReady) {
    if (countersRoot == nullptr) {
        return MissingRoot();
    }
    const CatalogRef held(catalog);
    // The counters root is not emptied here; the policy picks which of its children are hidden.
    // Build then gets false for kitchen counters, so BuildCounter skips its entries and only the
    // other classes are made.
    HideLocalBakedCountersUnderRoot(countersRoot);
    return Build(doc, countersRoot, held.catalog, applyPlayerSpawns, true, false, markLayoutReady);
}

MapBuilder::BuildResult MapBuilder::Build(const MapDocument* doc, Transform* countersRoot,
                                          const MapObjectCatalog* catalog, bool applyPlayerSpawns,
                                          bool clearSiblingLayerRoots, bool includeKitchenCounters,
                                          bool markLayoutReady) {
    BuildResult stored;
    BuildOptions options;
    options.applyPlayerSpawns = applyPlayerSpawns;
    options.clearSiblingLayerRoots = clearSiblingLayerRoots;
    options.includeKitchenCounters = includeKitchenCounters;
    options.markLayoutReady = markLayoutReady;
    options.incremental = false;
    // The callback writes into a local by reference; the routine is stepped to its end below, so
    // it cannot run after this method has returned.
    Platform::Engine::SteppedRoutine routine = BuildRoutine(
        doc, countersRoot, catalog, options, [&stored](const BuildResult& result) { stored = result; });
    // RunBuild waits only when incremental is set, so this loop runs the build to its end without
    // waiting for a frame.
    while (routine.Step() != Platform::Engine::SteppedRoutine::State::Ended) {
    }
    // An exception in the coroutine is kept by the routine and becomes a hard error here. If it
    // was thrown before the callback ran, stored holds nothing but that error, not the objects
    // already placed.
    if (routine.Error()) {
        try {
            std::rethrow_exception(routine.Error());
        } catch (const std::exception& error) {
            stored.hardErrors.push_back(std::string("build failed: ") + error.what());
        } catch (...) {
            stored.hardErrors.emplace_back("build failed");
        }
    }
    return stored;
}

Platform::Engine::SteppedRoutine MapBuilder::BuildPreviewIncremental(const MapDocument* doc,
                                                                     Transform* countersRoot,
                                                                     const MapObjectCatalog* catalog,
                                                                     Completed completed) {
    // A preview touches neither player spawns nor the layout-ready mark. The callback fires from
    // the step that finishes the build, and not at all if the root is destroyed during a wait.
    BuildOptions options;
    options.applyPlayerSpawns = false;
    options.clearSiblingLayerRoots = true;
    options.includeKitchenCounters = true;
    options.markLayoutReady = false;
    options.incremental = true;
    return BuildRoutine(doc, countersRoot, catalog, options, std::move(completed));
}

Platform::Engine::SteppedRoutine MapBuilder::BuildRoutine(const MapDocument* doc, Transform* countersRoot,
                                                          const MapObjectCatalog* catalog,
                                                          const BuildOptions& options, Completed completed) {
    // An empty std::function would throw when called, so one that does nothing takes its place and
    // RunBuild can call it unchecked.
    if (!completed) {
        completed = [](const BuildResult&) {};
    }
    auto job = std::make_shared<BuildJob>(doc, countersRoot, catalog, options, std::move(completed));
    return Platform::Engine::SteppedRoutine(RunBuild(std::move(job)));
}

// ---------------------------------------------------------------------------
// Teardown

int MapBuilder::HideLocalBakedCountersUnderRoot(Transform* countersRoot) {
    if (countersRoot == nullptr) {
        return 0;
    }
    int hidden = 0;
    for (int i = 0; i < countersRoot->ChildCount(); ++i) {
        GameObject& child = countersRoot->GetChild(i)->GetGameObject();
        const NetworkObject* networkObject = child.GetComponent<NetworkObject>();
        const bool hide = UgcCustomMapApplyPolicy::ShouldHideLocalBakedCounterChild(
            networkObject != nullptr, networkObject != nullptr && networkObject->IsSpawned(),
            networkObject != nullptr && networkObject->IsSceneObject());
        // A child that is already inactive is not counted, so the return value tells how many were
        // switched off by this call.
        if (hide && child.ActiveSelf()) {
            child.SetActive(false);
            ++hidden;
        }
    }
    if (hidden > 0) {
        Log::Info("[MapBuilder] Hid " + std::to_string(hidden) + " scene/local baked counter(s) under " +
                  countersRoot->GetGameObject().Name() + " (multipath client)");
    }
    return hidden;
}

void MapBuilder::DestroyAllSceneCounters(Transform* exceptRoot, bool forceImmediate) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    std::vector<Handle<GameObject>> doomed;
    // The list is complete before the first object is destroyed. Counters under exceptRoot are
    // passed over; Rebuild removes those through ClearChildren.
    for (Kitchen::CounterBase* counter : runtime->FindObjectsOfType<Kitchen::CounterBase>(true)) {
        Transform& at = counter->GetGameObject().GetTransform();
        if (exceptRoot != nullptr && at.IsChildOf(exceptRoot)) {
            continue;
        }
        doomed.emplace_back(&counter->GetGameObject());
    }
    TearDown(doomed, forceImmediate);
}

void MapBuilder::ClearChildren(Transform* root, bool forceImmediate) {
    if (root == nullptr) {
        return;
    }
    std::vector<Handle<GameObject>> children;
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        children.emplace_back(&root->GetChild(i)->GetGameObject());
    }
    TearDown(children, forceImmediate);
    // While the game runs the children only go at the end of the frame; taken
    // out of the root now, whatever is built into it in the same frame (and
    // whatever counts or hands out its children) sees only the new ones.
    for (const Handle<GameObject>& child : children) {
        // A child destroyed at once yields null here, and one that was given another parent during
        // teardown is left where it is.
        if (GameObject* doomed = child.Get(); doomed != nullptr && doomed->GetTransform().Parent() == root) {
            doomed->GetTransform().SetParent(nullptr, true);
        }
    }
}

void MapBuilder::DestroyGo(GameObject* object, bool forceImmediate) {
    if (object == nullptr) {
        return;
    }
    Visual::RuntimeAssetOwner::ReleaseAll(object);
    if (forceImmediate || !SceneIsRunning()) {
        Platform::Engine::Object::DestroyImmediate(object);
    } else {
        Platform::Engine::Object::Destroy(object);
    }
}

// ---------------------------------------------------------------------------
// Roots

Transform* MapBuilder::FindOrCreateCountersRoot(const std::string& name) {
    // Serves any root name, not just counters: FindOrCreateSiblingRoot and ApplyPlayerSpawns call
    // it too. An object that already has the name is reused, whatever it was made for.
    if (GameObject* found = GameObject::Find(name)) {
        return &found->GetTransform();
    }
    return &GameObject::Create(name)->GetTransform();
}

Transform* MapBuilder::FindOrCreateSiblingRoot(Transform* sibling, const std::string& name) {
    if (sibling == nullptr) {
        return FindOrCreateCountersRoot(name);
    }
    // A parented counters root keeps its layer roots beside it: only the parent's direct children
    // are searched, so two maps under different parents do not share roots. A root without a
    // parent falls back to the search by name.
    Transform* parent = sibling->Parent();
    if (parent == nullptr) {
        return FindOrCreateCountersRoot(name);
    }
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return &GameObject::Create(name, parent)->GetTransform();
}

// ---------------------------------------------------------------------------
// Placement

void MapBuilder::ApplyUgcTransform(Transform* target, const Vector3& worldPosition,
                                   const Vector3& rotationDegrees, const Vector3& scale) {
    if (target == nullptr) {
        return;
    }
    // Position and rotation are in world space but the scale is local, so a scaled parent still
    // stretches the object. The scale is sanitised by the same call that BuildDecor and BuildFloor
    // use for their records.
    target->SetPositionAndRotation(worldPosition, Quaternion::Euler(rotationDegrees));
    target->SetLocalScale(Kitchen::KitchenGameplayMath::SanitizePlacementScale(scale));
}

std::optional<Entry> MapBuilder::CloneEntryWithType(const Entry* entry, MapObjectLayer type) {
    if (entry == nullptr) {
        return std::nullopt;
    }
    Entry copy = *entry;
    copy.type = LayerValue(type);
    return copy;
}

Vector3 MapBuilder::ResolveWorldPosition(const Entry* entry, float gridSize) {
    if (entry == nullptr) {
        return Vector3::Zero();
    }
    return Kitchen::KitchenGameplayMath::ResolveMapWorldPosition(entry->worldPosition, entry->gridPosition,
                                                                 gridSize);
}

Vector3 MapBuilder::ResolveWorldPosition(const Entry* entry, const MapObjectCatalog* catalog) {
    return MapEditorGrid::ResolveWorldPosition(entry, catalog);
}

// ---------------------------------------------------------------------------
// Templates

MapBuilder::ResolvedTemplate MapBuilder::ResolvePrefab(const CounterPlacement& p,
                                                       const std::optional<std::string>& relativePath,
                                                       const MapObjectCatalog* catalog) {
    if (catalog != nullptr) {
        // Looks the counter up by its name, then its godotType, then its item type. The first
        // entry found is final: if its template does not load, the later names are not tried and
        // the search goes on with the relative path, first under the counters folder and then
        // bare.
        const MapObjectCatalog::Entry* entry = catalog->FindByObjectType(p.name);
        if (entry == nullptr) {
            entry = catalog->FindByObjectType(p.godotType);
        }
        if (entry == nullptr && !p.itemType.empty()) {
            entry = catalog->FindByObjectType(p.itemType);
        }
        if (ResolvedTemplate found = CatalogTemplate(catalog, entry); found.objectTemplate != nullptr) {
            return found;
        }
    }
    if (!relativePath || relativePath->empty()) {
        return {};
    }
    return FirstTemplate({std::string(ResourcesCountersRoot) + "/" + *relativePath, *relativePath});
}

MapBuilder::ResolvedTemplate MapBuilder::ResolveFloorPrefab(const std::string& objectType,
                                                            const MapObjectCatalog* catalog) {
    if (catalog != nullptr) {
        if (ResolvedTemplate found = CatalogTemplate(catalog, catalog->FindByObjectType(objectType));
            found.objectTemplate != nullptr) {
            return found;
        }
    }
    // When the resolver knows no path for the type, floor_inside is used, so an unknown floor name
    // still gets a tile if that template loads.
    const std::string rel =
        CounterPlacementResolver::ResolvePrefabRelativePath(StationKind::Floor, objectType, "")
            .value_or("floor_inside");
    return FirstTemplate({std::string(ResourcesDecorRoot) + "/" + rel, rel});
}

MapBuilder::ResolvedTemplate MapBuilder::ResolveDecorPrefab(const std::string& objectType,
                                                            const MapObjectCatalog* catalog) {
    if (objectType.empty()) {
        return {};
    }
    if (catalog != nullptr) {
        if (ResolvedTemplate found = CatalogTemplate(catalog, catalog->FindByObjectType(objectType));
            found.objectTemplate != nullptr) {
            return found;
        }
    }
    // Template names may use underscores where the document has spaces. For "wall clock" the order
    // is wall_clock in the decor folder, then wall clock there, and last wall_clock without the
    // folder.
    std::string underscored = objectType;
    for (char& c : underscored) {
        if (c == ' ') {
            c = '_';
        }
    }
    const std::string folder = std::string(ResourcesDecorRoot) + "/";
    return FirstTemplate({folder + underscored, folder + objectType, underscored});
}

// Answers with a path only and loads no template. A path written in the catalog entry wins, next
// comes one derived from the entry, and without an entry the kind is worked out from the type
// name, with Base when even that is Unknown. Spawn flags get none, as CreateSpawnMarker resolves
// them separately.
std::optional<std::string> MapBuilder::ResolvePrefabRelativePathForObjectType(
    const std::string& objectType, const MapObjectCatalog* catalog) {
    if (objectType.empty() || CounterPlacementResolver::IsSpawnFlag(objectType)) {
        return std::nullopt;
    }
    const CatalogRef held(catalog);
    if (const MapObjectCatalog::Entry* entry = held.catalog->FindByObjectType(objectType)) {
        if (!entry->prefabRelativePath.empty()) {
            return entry->prefabRelativePath;
        }
        return CounterPlacementResolver::ResolvePrefabRelativePath(
            entry->stationKind, entry->EffectiveGodotType(), entry->itemType);
    }
    const std::string item = CounterPlacementResolver::InferItemTypeFromGodotType(objectType).value_or("");
    StationKind kind = CounterPlacementResolver::CorrectStationKind(objectType, StationKind::Unknown, item);
    if (kind == StationKind::Unknown) {
        kind = StationKind::Base;
    }
    return CounterPlacementResolver::ResolvePrefabRelativePath(kind, objectType, item);
}

GameObject* MapBuilder::CreateMissingPrefabPlaceholder(Transform* parent, const std::string& kindPrefix,
                                                       const std::string& objectType,
                                                       const Vector3& worldPosition,
                                                       const Vector3& rotationDegrees, const Vector3& scale) {
    GameObject* placeholder = GameObject::Create(
        kindPrefix + "Missing_" + (objectType.empty() ? std::string("unknown") : objectType), parent);
    ApplyUgcTransform(&placeholder->GetTransform(), worldPosition, rotationDegrees, scale);
    GameObject* visual = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Cube,
                                                              &placeholder->GetTransform());
    if (visual != nullptr) {
        visual->SetName("MissingPrefabVisual");
        // With a cube of unit size, a height of 0.8 raised by 0.4 puts the bottom face at 0, on
        // the placeholder's origin.
        visual->GetTransform().SetLocalPosition(Vector3(0.0f, 0.4f, 0.0f));
        visual->GetTransform().SetLocalScale(Vector3(0.9f, 0.8f, 0.9f));
        // Without its collider the cube is seen but does not block movement.
        StripColliders(visual);
    }
    return placeholder;
}

// ---------------------------------------------------------------------------
// Network

bool MapBuilder::IsNetworkSessionLive() {
    const NetworkManager* network = NetworkManager::First();
    return network != nullptr && (network->IsServerStarted() || network->IsClientStarted());
}

// Only a started server spawns, and only an object that is not yet spawned. A refusal or a
// standard exception ends as a warning, so one bad counter does not stop the build, and the
// instance stays in the scene.
void MapBuilder::TryNetworkSpawn(GameObject* instance) {
    if (instance == nullptr || !SceneIsRunning()) {
        return;
    }
    NetworkObject* networkObject = instance->GetComponent<NetworkObject>();
    NetworkManager* network = NetworkManager::First();
    if (networkObject == nullptr || network == nullptr || !network->IsServerStarted() ||
        networkObject->IsSpawned()) {
        return;
    }
    try {
        if (!network->Spawn(networkObject, nullptr)) {
            Log::Warning("[MapBuilder] Network spawn skipped: the network refused " + instance->Name());
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[MapBuilder] Network spawn skipped: ") + error.what());
    }
}

// Without a session the network objects on the instance are switched off and an inactive instance
// is switched on, so the model can be seen. During a session it returns before touching anything.
void MapBuilder::EnsureVisibleForOfflineBuild(GameObject* instance) {
    if (instance == nullptr || IsNetworkSessionLive()) {
        return;
    }
    for (NetworkObject* networkObject : instance->GetComponentsInChildren<NetworkObject>(true)) {
        networkObject->SetEnabled(false);
    }
    if (!instance->ActiveSelf()) {
        instance->SetActive(true);
    }
}

// ---------------------------------------------------------------------------
// Player spawns and spawn markers

std::string MapBuilder::SpawnMarkerName(int index) {
    // Pads to three digits and treats a negative index as 0: 7 gives SpawnPoint_007, -2 gives
    // SpawnPoint_000 and 1234 gives SpawnPoint_1234.
    std::string digits = std::to_string(index < 0 ? 0 : index);
    while (digits.size() < 3) {
        digits.insert(digits.begin(), '0');
    }
    return "SpawnPoint_" + digits;
}

void MapBuilder::ApplyPlayerSpawns(const std::vector<Vector3>& positions, Transform* spawnRoot,
                                   bool repositionExistingPlayers, bool markLayoutReady) {
    if (positions.empty()) {
        return;
    }
    Transform* root = spawnRoot != nullptr ? spawnRoot : FindOrCreateCountersRoot(DefaultSpawnRootName);
    const int count = static_cast<int>(positions.size());
    std::vector<Handle<Transform>> points;
    // With too few children the root is emptied and one unturned marker is made per position. With
    // enough, the first ones are moved and keep their rotation, as happens after a build that made
    // its own markers; extra children stay but are not handed out.
    if (root->ChildCount() < count) {
        ClearChildren(root, !SceneIsRunning());
        for (int i = 0; i < count; ++i) {
            GameObject* marker = CreateSpawnMarker(root, i, positions[static_cast<std::size_t>(i)],
                                                   Vector3::Zero(), nullptr, nullptr);
            points.emplace_back(&marker->GetTransform());
        }
    } else {
        for (int i = 0; i < count; ++i) {
            Transform* child = root->GetChild(i);
            child->SetPosition(positions[static_cast<std::size_t>(i)]);
            points.emplace_back(child);
        }
    }

    int stockSpawners = 0;
    int spawnServices = 0;
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // Both kinds of spawner get the same points. With neither present, the points remain under
        // the root and only a log line tells of it.
        for (Platform::Netcode::PlayerSpawner* spawner :
             runtime->FindObjectsOfType<Platform::Netcode::PlayerSpawner>(true)) {
            spawner->SetSpawnPoints(points);
            ++stockSpawners;
        }
        for (Net::Session::PlayerSpawnService* service :
             runtime->FindObjectsOfType<Net::Session::PlayerSpawnService>(true)) {
            service->SetSpawns(points);
            ++spawnServices;
        }
    }
    if (stockSpawners + spawnServices == 0) {
        Log::Info("[MapBuilder] Spawn points created (no spawner in scene yet)");
    } else {
        Log::Info("[MapBuilder] Applied " + std::to_string(count) + " spawn points to " +
                  std::to_string(stockSpawners + spawnServices) + " spawner(s) (" +
                  std::to_string(stockSpawners) + " PlayerSpawner, " + std::to_string(spawnServices) +
                  " PlayerSpawnService)");
    }
    // Marked only after the spawners have their points, so a spawn released by the ready mark
    // finds the new ones.
    if (markLayoutReady && MapFlowSession::IsCustomMapContext()) {
        MapFlowSession::MarkUgcLayoutReady();
    }
    if (repositionExistingPlayers && SceneIsRunning()) {
        RepositionExistingPlayers(positions);
    }
}

void MapBuilder::RepositionExistingPlayers(const std::vector<Vector3>& positions) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (positions.empty() || runtime == nullptr) {
        return;
    }
    const std::size_t n = positions.size();
    std::size_t moved = 0;
    // Positions are dealt out in turn: with two positions, players 0, 1 and 2 get positions 0, 1
    // and 0. Once a player controller was moved, the search for network objects is skipped, so a
    // player is not placed twice.
    for (Player::PlayerController* player : runtime->FindObjectsOfType<Player::PlayerController>(false)) {
        TeleportWithCharacterController(&player->GetGameObject().GetTransform(), positions[moved % n]);
        ++moved;
    }
    if (moved > 0) {
        Log::Info("[MapBuilder] Repositioned " + std::to_string(moved) +
                  " PlayerController(s) onto UGC spawns");
        return;
    }
    for (NetworkObject* networkObject : runtime->FindObjectsOfType<NetworkObject>(false)) {
        if (IsOwnedMover(*networkObject)) {
            TeleportWithCharacterController(&networkObject->GetTransform(), positions[moved % n]);
            ++moved;
        }
    }
    if (moved > 0) {
        Log::Info("[MapBuilder] Repositioned " + std::to_string(moved) +
                  " owned moving network object(s) onto UGC spawns");
    }
}

void MapBuilder::TeleportWithCharacterController(Transform* target, const Vector3& worldPosition) {
    if (target == nullptr) {
        return;
    }
    auto* controller = target->GetGameObject().GetComponent<Platform::Physics::CharacterController>();
    // The controller is off while the position is set and then on again, so it cannot act on the
    // jump. One that was already disabled stays disabled.
    if (controller != nullptr && controller->Enabled()) {
        controller->SetEnabled(false);
        target->SetPosition(worldPosition);
        controller->SetEnabled(true);
        return;
    }
    target->SetPosition(worldPosition);
}

GameObject* MapBuilder::CreateSpawnMarker(Transform* parent, int index, const Vector3& position,
                                          const Vector3& euler, const MapObjectCatalog* catalog,
                                          bool* usedFallback) {
    if (usedFallback != nullptr) {
        *usedFallback = false;
    }
    const ResolvedTemplate found = ResolveSpawnFlagPrefab(catalog);
    GameObject* marker = nullptr;
    if (found.objectTemplate != nullptr) {
        marker = InstantiateTemplate(found, parent);
    }
    // The catalog and stock templates were tested while resolving, but an override's choice was
    // not, so the finished copy is tested here. It is destroyed at once, so it does not linger as
    // a child of parent until the frame ends.
    if (marker != nullptr && IsLegacyCapsuleOnlySpawnVisual(marker)) {
        DestroyGo(marker, true);
        marker = nullptr;
    }
    if (marker == nullptr) {
        if (usedFallback != nullptr) {
            *usedFallback = true;
        }
        return BuildProceduralFlagMarker(parent, index, position, euler);
    }
    marker->SetName(SpawnMarkerName(index));
    marker->GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
    // Players are placed at this very position, so a collider on the marker would be in their way.
    StripColliders(marker);
    EnsureVisibleForOfflineBuild(marker);
    return marker;
}

MapBuilder::ResolvedTemplate MapBuilder::ResolveSpawnFlagPrefab(const MapObjectCatalog* catalog) {
    if (SpawnFlagPrefabResolverOverride) {
        const ObjectTemplate* chosen = SpawnFlagPrefabResolverOverride(catalog);
        return chosen != nullptr ? ResolvedTemplate{chosen->name, chosen} : ResolvedTemplate{};
    }
    const CatalogRef held(catalog);
    const ResolvedTemplate fromCatalog =
        CatalogTemplate(held.catalog, held.catalog->FindByObjectType("spawn_flag"));
    // Two sources are tried, the catalog's spawn_flag entry and then the stock paths; a
    // capsule-only template counts as missing in both. Each test builds and destroys a probe, and
    // the search runs again for each marker.
    if (fromCatalog.objectTemplate != nullptr &&
        !IsLegacyCapsuleOnlySpawnVisual(fromCatalog.objectTemplate)) {
        return fromCatalog;
    }
    const ResolvedTemplate stock = FirstTemplate({"Decor/SpawnFlag", "SpawnFlag"});
    if (stock.objectTemplate == nullptr || IsLegacyCapsuleOnlySpawnVisual(stock.objectTemplate)) {
        return {};
    }
    return stock;
}

// True when at least one mesh was found and each is a capsule. A filter without a mesh is passed
// over, one other mesh settles it as false, and an object with no mesh at all also gives false.
bool MapBuilder::IsLegacyCapsuleOnlySpawnVisual(const GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    bool sawCapsule = false;
    for (const Platform::Render::MeshFilter* filter :
         object->GetComponentsInChildren<Platform::Render::MeshFilter>(true)) {
        if (filter->SharedMesh() == nullptr) {
            continue;
        }
        const std::string& name = filter->SharedMesh()->Name();
        if (name != "Capsule" && name != "Capsule Instance") {
            return false;
        }
        sawCapsule = true;
    }
    return sawCapsule;
}

bool MapBuilder::IsLegacyCapsuleOnlySpawnVisual(const ObjectTemplate* objectTemplate) {
    if (objectTemplate == nullptr) {
        return false;
    }
    // A template is code: build a probe copy, look at its meshes, let it go at once.
    GameObject* probe = GameObject::Instantiate(*objectTemplate, nullptr, false);
    const bool capsuleOnly = IsLegacyCapsuleOnlySpawnVisual(probe);
    if (probe != nullptr) {
        DestroyGo(probe, true);
    }
    return capsuleOnly;
}

GameObject* MapBuilder::BuildProceduralFlagMarker(Transform* parent, int index, const Vector3& position,
                                                  const Vector3& euler) {
    GameObject* marker = GameObject::Create(SpawnMarkerName(index), parent);
    marker->GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
    AddFlagPart(*marker, Platform::Render::PrimitiveType::Cylinder, "FlagPole", Vector3(0.0f, 0.9f, 0.0f),
                Vector3(0.06f, 0.9f, 0.06f), PoleColor);
    // With a unit quad, a width of 0.7 centred at x 0.35 spans 0 to 0.7, so the banner starts at
    // the pole's axis; its height runs from 1.225 to 1.675.
    AddFlagPart(*marker, Platform::Render::PrimitiveType::Quad, "FlagBanner", Vector3(0.35f, 1.45f, 0.0f),
                Vector3(0.7f, 0.45f, 1.0f), BannerColor);
    StripColliders(marker);
    return marker;
}

void MapBuilder::StripColliders(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // While the game runs the colliders go only at the end of the frame, so until then they still
    // exist.
    for (Platform::Physics::Collider* collider :
         object->GetComponentsInChildren<Platform::Physics::Collider>(true)) {
        DestroyNowOrAtFrameEnd(collider);
    }
}

std::shared_ptr<Platform::Render::Material> MapBuilder::SharedSpawnMarkerMaterial() {
    if (g_sharedSpawnMarkerMaterial != nullptr) {
        return g_sharedSpawnMarkerMaterial;
    }
    std::shared_ptr<Platform::Render::Shader> shader;
    // The names are in order of preference and the first one found is used. With none found the
    // material is made with a null shader and the colour properties are skipped.
    for (const char* name :
         {"Universal Render Pipeline/Unlit", "Unlit/Color", "Sprites/Default", "Standard"}) {
        shader = Platform::Render::Shader::Find(name);
        if (shader != nullptr) {
            break;
        }
    }
    auto material = std::make_shared<Platform::Render::Material>(shader);
    material->SetName("SpawnMarkerShared");
    if (shader != nullptr && shader->HasProperty(BaseColorProperty)) {
        material->SetColor(BaseColorProperty, MarkerColor);
    }
    if (shader != nullptr && shader->HasProperty(ClassicColorProperty)) {
        material->SetColor(ClassicColorProperty, MarkerColor);
    }
    material->SetHideAndDontSave(true);
    g_sharedSpawnMarkerMaterial = material;
    return material;
}

// ---------------------------------------------------------------------------
// Statics

void MapBuilder::UseResources(Platform::Engine::ResourceStore* store) {
    g_resources = store;
}

Platform::Engine::ResourceStore& MapBuilder::Resources() {
    return g_resources != nullptr ? *g_resources : Platform::Engine::ResourceStore::Shared();
}

// Returns the three statics to their starting state. Markers already built keep their colours,
// because each part holds its own copy of the material. A store passed to UseResources is
// forgotten but not destroyed.
void MapBuilder::ResetStatics() {
    g_sharedSpawnMarkerMaterial.reset();
    SpawnFlagPrefabResolverOverride = nullptr;
    g_resources = nullptr;
}

}  // namespace Hobnook::Gameplay::Maps
