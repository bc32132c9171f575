/*
 * Table-driven checks of the conversions between world positions and grid cells, and of the cell
 * size that a layer, an object type and a catalog row give. The cases hold their input beside the
 * expected result, so a rule is extended by adding a row. The last test joins both halves, since a
 * cell size is needed before a cell can become a position.
 */
#include "gameplay/maps/MapEditorGrid.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

TEST(MapEditorGrid, CellsRoundHalvesToEven) {
    struct Case {
        Vector3 world;
        float gridSize;
        Vector2 cell;
        Vector3 snapped;
    };
    const Case cases[] = {
        {{5, 7, 9}, 2, {2, 4}, {4, 0, 8}},      // 2.5 -> 2, 4.5 -> 4
        {{-3, 0, -1}, 2, {-2, 0}, {-4, 0, 0}},  // -1.5 -> -2, -0.5 -> 0
        {{3.1f, 5, -0.9f}, 2, {2, 0}, {4, 0, 0}}, {{7, 0, 2.5f}, 0, {7, 2}, {7, 0, 2}},  // size 0 acts as 1
        {{-7, 0, 3.5f}, -4, {-7, 4}, {-7, 0, 4}},  // so does a negative size
        {{6, 100, 10}, 4, {2, 2}, {8, 0, 8}},      // 1.5 -> 2, 2.5 -> 2; height ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapEditorGrid::WorldToGrid(c.world, c.gridSize), c.cell)
            << c.world.x << "," << c.world.z << " size " << c.gridSize;
        EXPECT_EQ(MapEditorGrid::SnapWorld(c.world, c.gridSize), c.snapped)
            << c.world.x << "," << c.world.z << " size " << c.gridSize;
    }
    // The way back multiplies the cell by the size: 1 * 4 = 4 and -2 * 4 = -8, with height 0. The
    // second case shows size 0 acting as 1 in this direction too.
    EXPECT_EQ(MapEditorGrid::GridToWorld(Vector2{1, -2}, 4), (Vector3{4, 0, -8}));
    EXPECT_EQ(MapEditorGrid::GridToWorld(Vector2{3, 1}, 0), (Vector3{3, 0, 1}));
}

TEST(MapEditorGrid, CellSizeByLayerEntryAndType) {
    struct LayerCase {
        std::int32_t layer;
        float size;
    };
    for (const LayerCase& c : {LayerCase{0, 4}, LayerCase{1, 2}, LayerCase{2, 2}, LayerCase{3, 2},
                               LayerCase{4, 1}, LayerCase{-1, 1}}) {
        EXPECT_EQ(MapEditorGrid::GridSizeForLayer(c.layer), c.size) << "layer " << c.layer;
    }
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    struct TypeCase {
        std::int32_t layer;
        const char* objectType;
        const MapObjectCatalog* catalog;
        float size;
    };
    // Without a catalog the name and the layer decide. With one, the kind of the row does:
    // floor_outside is sized as a floor, 4, although it is asked for on layer 1. unknown_thing has
    // no row, so layer 0 gives 4.
    const TypeCase cases[] = {
        {1, "wood_floor_tile", nullptr, 4},  // a floor name on the counter layer
        {1, "Stove", nullptr, 2},           {0, "Stove", nullptr, 4},
        {3, "spawn_flag", &catalog, 2},  // the catalog decides for types it knows
        {1, "floor_outside", &catalog, 4},  {0, "wall", &catalog, 2},
        {0, "unknown_thing", &catalog, 4},  {7, "", &catalog, 2},
    };
    for (const TypeCase& c : cases) {
        EXPECT_EQ(MapEditorGrid::GridSizeForObjectType(c.layer, c.objectType, c.catalog), c.size)
            << c.objectType << " layer " << c.layer << (c.catalog ? " with catalog" : "");
    }
}

TEST(MapEditorGrid, ExplicitWorldPositionWinsOverTheCell) {
    struct Case {
        std::int32_t layer;
        const char* objectType;
        Vector2 cell;
        Vector3 world;
        Vector3 resolved;
    };
    // A world position of zeros counts as unset, so the cell is scaled by the size for the type:
    // for Stove, cells 1 and -2 times 2 give 2 and -4.
    const Case cases[] = {
        {0, "floor_inside", {1, -2}, {0, 0, 0}, {4, 0, -8}},
        {1, "Stove", {1, -2}, {0, 0, 0}, {2, 0, -4}},
        {1, "Stove", {0, 0}, {0, 0, 0}, {0, 0, 0}},
        {1, "Stove", {1, -2}, {0, 3, 0}, {0, 3, 0}},  // height counts as a set position
        {9, "Stove", {3, 1}, {0, 0, 0}, {6, 0, 2}},
    };
    for (const Case& c : cases) {
        MapDocument::MapObjectEntry entry;
        entry.type = c.layer;
        entry.objectType = c.objectType;
        entry.gridPosition = c.cell;
        entry.worldPosition = c.world;
        EXPECT_EQ(MapEditorGrid::ResolveWorldPosition(&entry, nullptr), c.resolved)
            << c.objectType << " cell " << c.cell.x << "," << c.cell.y;
    }
    // A null entry gives the origin rather than a failure.
    EXPECT_EQ(MapEditorGrid::ResolveWorldPosition(nullptr, nullptr), (Vector3{}));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
