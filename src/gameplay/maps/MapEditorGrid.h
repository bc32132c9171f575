#pragma once

#include <cstdint>
#include <string_view>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Maps {

// The geometry of user maps. The map lies on the ground plane: grid x
// follows world x, grid y follows world z, and positions made from cells
// have height 0. A grid size of 0 or less acts as 1; cells round halves to
// the even integer.
class MapEditorGrid {
public:
    static constexpr float FloorGridSize = 4.0f;
    static constexpr float CounterGridSize = 2.0f;
    static constexpr float DecorGridSize = 2.0f;
    static constexpr float DefaultGridSize = 1.0f;
    static constexpr int MaxFloorStackPerCell = 1;

    static float GridSizeForLayer(std::int32_t layer);
    static float GridSizeForEntry(const MapObjectCatalog::Entry* entry);
    // The catalog decides when it knows the type; otherwise floors use the
    // floor size and everything else the counter size.
    static float GridSizeForObjectType(std::int32_t layerType, std::string_view objectType,
                                       const MapObjectCatalog* catalog);

    static Platform::Engine::Vector2 WorldToGrid(const Platform::Engine::Vector3& world, float gridSize);
    static Platform::Engine::Vector3 SnapWorld(const Platform::Engine::Vector3& world, float gridSize);
    static Platform::Engine::Vector3 GridToWorld(const Platform::Engine::Vector2& grid, float gridSize);

    // An explicit world position wins; otherwise the cell times the grid
    // size of the object's own kind.
    static Platform::Engine::Vector3 ResolveWorldPosition(const MapDocument::MapObjectEntry* o,
                                                          const MapObjectCatalog* catalog);

    static float RoundHalfToEven(float value);
};

}  // namespace Hobnook::Gameplay::Maps
