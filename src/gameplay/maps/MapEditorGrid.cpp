/*
 * Converts between world positions and grid cells, and picks the cell size an object is measured
 * in. The size comes from the catalog entry when there is one, otherwise from the layer and type
 * name. ResolveWorldPosition joins the two halves, falling back to cell times size when an entry
 * has no usable world position. Nothing here holds state.
 */
#include "gameplay/maps/MapEditorGrid.h"

#include <cmath>

#include "gameplay/maps/CounterPlacementResolver.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

namespace {

// Compared with squared lengths, which saves a square root; it stands for a length of about
// 0.00001.
constexpr float UnsetSquaredLength = 9.9999994e-11f;

// Keeps the divisions below from dividing by zero; NaN also fails the comparison and gives 1.
float EffectiveSize(float gridSize) {
    return gridSize > 0.0f ? gridSize : 1.0f;
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4. Flooring keeps the fraction from going negative: -2.5 floors to -3
// with 0.5 left, and odd -3 moves up to -2.
float MapEditorGrid::RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction < 0.5f) {
        return floor;
    }
    if (fraction > 0.5f) {
        return floor + 1.0f;
    }
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

float MapEditorGrid::GridSizeForLayer(std::int32_t layer) {
    switch (layer) {
        case LayerValue(MapObjectLayer::Floor):
            return FloorGridSize;
        case LayerValue(MapObjectLayer::Counter):
        case LayerValue(MapObjectLayer::Movable):
            return CounterGridSize;
        case LayerValue(MapObjectLayer::Decor):
            return DecorGridSize;
        default:
            return DefaultGridSize;
    }
}

float MapEditorGrid::GridSizeForEntry(const MapObjectCatalog::Entry* entry) {
    if (entry == nullptr) {
        return DefaultGridSize;
    }
    // Station kind is tested before the layer, so a spawn flag gets 2 whatever layer it is on.
    if (entry->stationKind == StationKind::SpawnFlag) {
        return CounterGridSize;
    }
    if (entry->stationKind == StationKind::Floor) {
        return FloorGridSize;
    }
    return GridSizeForLayer(entry->layer);
}

float MapEditorGrid::GridSizeForObjectType(std::int32_t layerType, std::string_view objectType,
                                           const MapObjectCatalog* catalog) {
    if (catalog != nullptr && !objectType.empty()) {
        if (const MapObjectCatalog::Entry* entry = catalog->FindByObjectType(objectType)) {
            return GridSizeForEntry(entry);
        }
    }
    if (layerType == LayerValue(MapObjectLayer::Floor)) {
        return FloorGridSize;
    }
    return CounterPlacementResolver::IsFloorType(objectType) ? FloorGridSize : CounterGridSize;
}

Vector2 MapEditorGrid::WorldToGrid(const Vector3& world, float gridSize) {
    const float g = EffectiveSize(gridSize);
    return Vector2{RoundHalfToEven(world.x / g), RoundHalfToEven(world.z / g)};
}

// Height is dropped. At size 2, x 5 is cell 2.5, rounds to 2 and lands on 4, while x 7 lands on 8.
Vector3 MapEditorGrid::SnapWorld(const Vector3& world, float gridSize) {
    const float g = EffectiveSize(gridSize);
    return Vector3{g * RoundHalfToEven(world.x / g), 0.0f, g * RoundHalfToEven(world.z / g)};
}

Vector3 MapEditorGrid::GridToWorld(const Vector2& grid, float gridSize) {
    const float g = EffectiveSize(gridSize);
    return Vector3{grid.x * g, 0.0f, grid.y * g};
}

Vector3 MapEditorGrid::ResolveWorldPosition(const MapDocument::MapObjectEntry* o,
                                            const MapObjectCatalog* catalog) {
    if (o == nullptr) {
        return Vector3{0.0f, 0.0f, 0.0f};
    }
    const Vector3& world = o->worldPosition;
    // Height counts too, so (0, 1, 0) is kept as set. A position at the origin counts as unset and
    // yields to the cell: (3, -1) at size 2 gives (6, 0, -2).
    if (world.x * world.x + world.y * world.y + world.z * world.z >= UnsetSquaredLength) {
        return world;
    }
    const float g = EffectiveSize(GridSizeForObjectType(o->type, o->objectType, catalog));
    const Vector2& grid = o->gridPosition;
    if (grid.x * grid.x + grid.y * grid.y < UnsetSquaredLength) {
        return Vector3{0.0f, 0.0f, 0.0f};
    }
    return Vector3{g * grid.x, 0.0f, g * grid.y};
}

}  // namespace Hobnook::Gameplay::Maps
