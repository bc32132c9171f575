#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapObjectLayer.h"
#include "platform/engine/SteppedRoutine.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class ResourceStore;
class Transform;
struct ObjectTemplate;
}  // namespace Platform::Engine
namespace Platform::Render {
class Material;
}

namespace Hobnook::Gameplay::Maps {

class MapObjectCatalog;

// Turns a map document into a kitchen in the current scene: floor tiles,
// decorations and spawn markers built locally, each under its own root, and
// counters that the host spawns over the network for every client. Per-type
// limits hold decorations back; a missing template becomes a placeholder and
// a soft error, never a stopped build. Templates come from the resource store
// ("Counters/<rel>", "Decor/<type>", "Decor/SpawnFlag"); their paths are made
// from the types of other players' maps, so a path the store refuses is just
// a missing template.
class MapBuilder {
public:
    using Vector3 = Platform::Engine::Vector3;
    using GameObject = Platform::Engine::GameObject;
    using Transform = Platform::Engine::Transform;
    using CounterPlacement = Kitchen::LevelDefinition::CounterPlacement;

    static constexpr const char* DefaultCountersRootName = "Counters";
    static constexpr const char* DefaultFloorsRootName = "Floors";
    static constexpr const char* DefaultSpawnRootName = "SpawnPoints";
    static constexpr const char* DefaultDecorRootName = "Decor";
    static constexpr const char* ResourcesCountersRoot = "Counters";
    static constexpr const char* ResourcesDecorRoot = "Decor";
    // The same number as a document's object limit.
    static constexpr int MaxPlacedObjects = 500;
    // The incremental preview's slice of one frame.
    static constexpr int IncrementalEntriesPerFrame = 8;
    static constexpr double IncrementalFrameBudgetSeconds = 0.004;

    struct PlacedObject {
        GameObject* instance = nullptr;
        MapDocument::MapObjectEntry source;
        CounterPlacement placement;
    };

    struct BuildResult {
        std::int32_t placed = 0;  // placeholders included
        std::int32_t skipped = 0;
        std::vector<GameObject*> instances;  // in build order
        std::vector<PlacedObject> placedObjects;
        std::vector<std::string> hardErrors;  // nothing was built
        std::vector<std::string> softErrors;  // worked around
        std::vector<Vector3> spawnPositions;  // the spawn flags built, in order

        bool Ok() const { return hardErrors.empty() && placed > 0; }
        // Hard errors first.
        std::vector<std::string> errors() const;
    };
    using Completed = std::function<void(const BuildResult& result)>;

    struct BuildOptions {
        bool applyPlayerSpawns = false;
        bool clearSiblingLayerRoots = true;
        bool includeKitchenCounters = true;
        bool markLayoutReady = false;
        // One slice per step (the editor's preview); otherwise the whole build in one step.
        bool incremental = false;
    };

    // A template found in the resource store, with the path it is registered under.
    struct ResolvedTemplate {
        std::string path;
        const Platform::Engine::ObjectTemplate* objectTemplate = nullptr;
    };

    // ---- builds (a null catalog means the loaded one) ----
    // The host (or an offline peer): the scene's own counters go, then everything is built.
    static BuildResult Rebuild(const MapDocument* doc, Transform* countersRoot,
                               const MapObjectCatalog* catalog, bool destroyExistingCountersInScene,
                               bool forceImmediateDestroy, bool applyPlayerSpawns, bool markLayoutReady);
    static BuildResult Build(const MapDocument* doc, Transform* countersRoot, const MapObjectCatalog* catalog,
                             bool applyPlayerSpawns, bool clearSiblingLayerRoots, bool includeKitchenCounters,
                             bool markLayoutReady);
    // A connected client: hides the scene's local counters and builds only what
    // is not networked; the host's counters arrive over the network.
    static BuildResult ApplyNonNetworkedPresentation(const MapDocument* doc, Transform* countersRoot,
                                                     const MapObjectCatalog* catalog, bool applyPlayerSpawns,
                                                     bool markLayoutReady);
    // The editor's preview: stepped once per frame by the caller. The root and
    // the catalog must outlive the routine; the document is copied.
    static Platform::Engine::SteppedRoutine BuildPreviewIncremental(const MapDocument* doc,
                                                                    Transform* countersRoot,
                                                                    const MapObjectCatalog* catalog,
                                                                    Completed completed);
    static Platform::Engine::SteppedRoutine BuildRoutine(const MapDocument* doc, Transform* countersRoot,
                                                         const MapObjectCatalog* catalog,
                                                         const BuildOptions& options, Completed completed);

    // ---- teardown ----
    static int HideLocalBakedCountersUnderRoot(Transform* countersRoot);
    static void DestroyAllSceneCounters(Transform* exceptRoot, bool forceImmediate);
    static void ClearChildren(Transform* root, bool forceImmediate);
    static void DestroyGo(GameObject* object, bool forceImmediate);

    // ---- roots ----
    static Transform* FindOrCreateCountersRoot(const std::string& name);
    static Transform* FindOrCreateSiblingRoot(Transform* sibling, const std::string& name);

    // ---- placement ----
    static void ApplyUgcTransform(Transform* target, const Vector3& worldPosition,
                                  const Vector3& rotationDegrees, const Vector3& scale);
    static std::optional<MapDocument::MapObjectEntry> CloneEntryWithType(
        const MapDocument::MapObjectEntry* entry, MapObjectLayer type);
    static Vector3 ResolveWorldPosition(const MapDocument::MapObjectEntry* entry, float gridSize);
    static Vector3 ResolveWorldPosition(const MapDocument::MapObjectEntry* entry,
                                        const MapObjectCatalog* catalog);

    // ---- templates ----
    static ResolvedTemplate ResolvePrefab(const CounterPlacement& p,
                                          const std::optional<std::string>& relativePath,
                                          const MapObjectCatalog* catalog);
    static ResolvedTemplate ResolveFloorPrefab(const std::string& objectType,
                                               const MapObjectCatalog* catalog);
    static ResolvedTemplate ResolveDecorPrefab(const std::string& objectType,
                                               const MapObjectCatalog* catalog);
    static std::optional<std::string> ResolvePrefabRelativePathForObjectType(const std::string& objectType,
                                                                             const MapObjectCatalog* catalog);
    static GameObject* CreateMissingPrefabPlaceholder(Transform* parent, const std::string& kindPrefix,
                                                      const std::string& objectType,
                                                      const Vector3& worldPosition,
                                                      const Vector3& rotationDegrees, const Vector3& scale);

    // ---- network ----
    static void TryNetworkSpawn(GameObject* instance);
    static bool IsNetworkSessionLive();
    static void EnsureVisibleForOfflineBuild(GameObject* instance);

    // ---- player spawns and spawn markers ----
    static void ApplyPlayerSpawns(const std::vector<Vector3>& positions, Transform* spawnRoot,
                                  bool repositionExistingPlayers, bool markLayoutReady);
    static void RepositionExistingPlayers(const std::vector<Vector3>& positions);
    static void TeleportWithCharacterController(Transform* target, const Vector3& worldPosition);
    static GameObject* CreateSpawnMarker(Transform* parent, int index, const Vector3& position,
                                         const Vector3& euler, const MapObjectCatalog* catalog,
                                         bool* usedFallback = nullptr);
    static ResolvedTemplate ResolveSpawnFlagPrefab(const MapObjectCatalog* catalog);
    // True for an object whose meshes are all the engine's capsule: the
    // earlier edition's stand-in flag, which the procedural flag replaces.
    static bool IsLegacyCapsuleOnlySpawnVisual(const GameObject* object);
    static bool IsLegacyCapsuleOnlySpawnVisual(const Platform::Engine::ObjectTemplate* objectTemplate);
    static GameObject* BuildProceduralFlagMarker(Transform* parent, int index, const Vector3& position,
                                                 const Vector3& euler);
    static void StripColliders(GameObject* object);
    static std::shared_ptr<Platform::Render::Material> SharedSpawnMarkerMaterial();
    static std::string SpawnMarkerName(int index);
    // When set, it alone decides the spawn-flag template (tests).
    static std::function<const Platform::Engine::ObjectTemplate*(const MapObjectCatalog* catalog)>
        SpawnFlagPrefabResolverOverride;

    // Where templates are looked up; null means the shared store.
    static void UseResources(Platform::Engine::ResourceStore* store);
    static Platform::Engine::ResourceStore& Resources();
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Maps
