/*
 * Checks the load rules with plain values and no scene. The rules for layers and rotations run
 * through tables of cases whose failure messages print the inputs, so a failing row can be found.
 * Ranks for deleting are compared with each other and not with fixed numbers, which leaves the
 * numbers free to change.
 */
#include "gameplay/maps/editor/MapEditorLoadRules.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/maps/MapObjectLayer.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Maps::LayerValue;
using Maps::MapObjectLayer;
using StationKind = MapEditorLoadRules::StationKind;
using Vector3 = MapEditorLoadRules::Vector3;

// In the first three rows the source type differs from the expected layer, so returning the source
// type unchanged would fail. The last two rows need exactly that pass-through.
TEST(MapEditorLoadRules, ALoadedEntryTakesTheLayerOfWhatWasBuilt) {
    struct Case {
        std::int32_t sourceType;
        StationKind built;
        std::int32_t layer;
    };
    const Case cases[] = {
        {LayerValue(MapObjectLayer::Decor), StationKind::SpawnFlag, LayerValue(MapObjectLayer::Counter)},
        {LayerValue(MapObjectLayer::Counter), StationKind::Floor, LayerValue(MapObjectLayer::Floor)},
        {LayerValue(MapObjectLayer::Counter), StationKind::Decor, LayerValue(MapObjectLayer::Decor)},
        {LayerValue(MapObjectLayer::Movable), StationKind::Stove, LayerValue(MapObjectLayer::Movable)},
        {7, StationKind::Base, 7},  // a number from a newer edition is carried through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapEditorLoadRules::LayerForLoadedEntry(c.sourceType, c.built), c.layer)
            << "source " << c.sourceType << " built " << static_cast<int>(c.built);
    }
}

TEST(MapEditorLoadRules, DeleteTakesDecorBeforeCountersBeforeFloors) {
    EXPECT_LT(MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Decor)),
              MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Counter)));
    // Counters and movables share a rank, so neither is preferred by layer.
    EXPECT_EQ(MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Counter)),
              MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Movable)));
    EXPECT_LT(MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Counter)),
              MapEditorLoadRules::DeletePriority(LayerValue(MapObjectLayer::Floor)));
}

TEST(MapEditorLoadRules, UprightObjectsStoreTheirLiveHeadingTiltedOnesTheirAuthoredAngles) {
    struct Case {
        Vector3 authored;
        Vector3 live;
        Vector3 stored;
    };
    // The second row shows why the live heading wins: -90 is stored as 270. In the third, tilts of
    // 360 and -360 wrap to 0 and count as upright. The rows with 0.04 and 0.06 lie on either side
    // of the 0.05 tolerance, and a tilted row keeps its authored y of 45 although the live heading
    // is 120.
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}, {0, 270, 0}},
        {{360, 10, -360}, {0, 200, 0}, {0, 200, 0}},
        {{0.04f, 0, -0.04f}, {0, 33, 0}, {0, 33, 0}},
        {{10, 45, 0}, {0, 120, 0}, {10, 45, 0}},
        {{0, 45, 0.06f}, {0, 120, 0}, {0, 45, 0.06f}},
    };
    for (const Case& c : cases) {
        const Vector3 got = MapEditorLoadRules::PreferExportRotation(c.authored, c.live);
        EXPECT_EQ(got, c.stored) << c.authored.x << "," << c.authored.y << "," << c.authored.z;
    }
}

// One object has its own singular wording, and zero gives an empty text, so a caller can tell that
// there is nothing to report.
TEST(MapEditorLoadRules, TheLossOfObjectsOnLoadIsCountedAndWorded) {
    EXPECT_EQ(MapEditorLoadRules::DroppedCount(5, 3), 2);
    EXPECT_EQ(MapEditorLoadRules::DroppedCount(3, 3), 0);
    EXPECT_EQ(MapEditorLoadRules::DroppedCount(2, 4), 0);  // spawn markers may add instances
    EXPECT_EQ(MapEditorLoadRules::DroppedObjectsText(0), "");
    EXPECT_EQ(MapEditorLoadRules::DroppedObjectsText(1), "1 object could not be loaded and will not be saved");
    EXPECT_EQ(MapEditorLoadRules::DroppedObjectsText(4), "4 objects could not be loaded and will not be saved");
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
