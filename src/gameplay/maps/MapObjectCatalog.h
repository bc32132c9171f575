#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/maps/MapObjectLayer.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Maps {

// Every object a user map may contain: counters of each kind, food
// dispensers, the player spawn flag, floor tiles and decorations. Loaded once
// from the packaged resource "MapObjectCatalog" and cached; when that asset
// is missing or empty an equivalent catalog is built in code, and a packaged
// catalog without decorations is completed from it. Lookups are tolerant:
// earlier-edition names, aliases and spelling variants all find their entry.
class MapObjectCatalog {
public:
    using StationKind = Kitchen::LevelDefinition::StationKind;

    static constexpr std::string_view ResourcesPath = "MapObjectCatalog";
    static constexpr float DefaultGridSize = 1.0f;
    static constexpr float FloorGridSize = 4.0f;
    static constexpr float CounterGridSize = 2.0f;
    static constexpr float DecorGridSize = 2.0f;

    struct GridCells {
        std::int32_t x = 1;
        std::int32_t y = 1;
    };

    struct Entry {
        // The type map documents store; the entry's key, letter case ignored.
        std::string objectType;
        // The same object's name in the earlier edition; may be empty.
        std::string godotType;
        std::vector<std::string> aliases;
        std::string displayName;
        std::int32_t layer = LayerValue(MapObjectLayer::Counter);
        StationKind stationKind = StationKind::Base;
        // For a food dispenser, the item it gives out.
        std::string itemType;
        // A template named directly by the asset (a resource path); empty for none.
        std::string prefab;
        std::string resourcesPath;
        // Relative to the resource folders "Counters/" and "Decor/".
        std::string prefabRelativePath;
        // How many of this object one map may hold; below 1 means unlimited.
        std::int32_t maxCount = 50;
        GridCells gridCells;
        std::string icon;
        // Offset from the grid point in the object's own frame.
        Platform::Engine::Vector3 offsetLocal{0.0f, 0.0f, 0.0f};
        // Shift of the editor's grid cursor for this object.
        Platform::Engine::Vector3 shiftGrid{0.0f, 0.0f, 0.0f};

        bool IsUnlimited() const { return maxCount < 1; }
        const std::string& EffectiveGodotType() const { return godotType.empty() ? objectType : godotType; }
        std::string DisplayLabel() const;
        // "meat_uncook" gives "Raw Meat", "BaseCorner" gives "Base Corner".
        static std::string FormatDisplayLabel(std::string_view text);
    };

    // Where the packaged catalog and object templates come from; the game
    // wires the engine's resource store in, tests a fake. Without a text
    // loader there is no packaged catalog.
    struct Resources {
        std::function<std::optional<std::string>(std::string_view path)> loadText;
        std::function<bool(std::string_view path)> templateExists;
    };

    float gridSize = DefaultGridSize;
    float floorGridSize = FloorGridSize;
    float counterGridSize = CounterGridSize;
    float decorGridSize = DecorGridSize;
    std::vector<Entry> entries;

    static void SetResources(Resources resources);
    // The cached catalog, loaded or built on first use; never null.
    static std::shared_ptr<const MapObjectCatalog> Load();
    static bool IsRuntimeFallback();
    // Forgets the cached catalog (scene unload, low memory, end of a map session).
    static void ReleaseCacheReferences();
    static void ResetStatics();

    // The packaged asset's JSON form; empty when the text is not a catalog.
    static std::optional<MapObjectCatalog> FromJson(std::string_view json);

    const Entry* FindByObjectType(std::string_view objectType) const;
    const Entry* FindByObjectTypeExact(std::string_view objectType) const;
    static std::vector<std::string> ExpandGodotObjectTypeCandidates(std::string_view objectType);
    const Entry* FindForValidationRequirement(std::string_view requirement) const;
    std::vector<const Entry*> EntriesForLayer(std::int32_t layer) const;
    int CountOfStation(StationKind kind) const;
    float GridSizeForLayer(std::int32_t layer) const;
    float GridSizeForEntry(const Entry* entry) const;
    // The resource path of the entry's template; empty when none is found.
    std::optional<std::string> TryResolvePrefab(const Entry* entry) const;

    static MapObjectCatalog CreateRuntimeFallback();
    static void MergeMissingFromFallback(MapObjectCatalog* target);
};

}  // namespace Hobnook::Gameplay::Maps
