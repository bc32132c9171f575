/*
 * Checks the palette's decisions and the on-screen joystick's geometry as plain functions, with no
 * scene or HUD. The palette tests build catalog entries through one helper and compare tab, count
 * label, instruction and atlas cut with literal values. The joystick test feeds finger offsets
 * through both the knob and the axis function, because the two treat the same offset differently.
 */
#include "ui/screens/maps/editor/MapEditorPaletteRules.h"

#include <gtest/gtest.h>

#include "ui/screens/maps/editor/MapEditorJoystickMath.h"

namespace HN::UI::Screens {
namespace {

using Entry = MapEditorPaletteRules::Entry;
using StationKind = Hobnook::Gameplay::Maps::MapObjectCatalog::StationKind;
using Mode = MapEditorPaletteRules::Mode;
using Platform::Engine::Vector2;

// The defaults describe an ordinary Base object with a limit of 50, so a test spells out only the
// fields its rule depends on.
Entry Make(const std::string& type, int layer, StationKind kind = StationKind::Base, int maxCount = 50) {
    Entry entry;
    entry.objectType = type;
    entry.layer = layer;
    entry.stationKind = kind;
    entry.maxCount = maxCount;
    return entry;
}

// Kind and type name win over the layer: Deliver and Conveyer sit on layer 1 yet belong to tab 2.
// "Spawn_Flag" has kind Base and layer 3, so only its name, matched without regard to case, can
// bring it to tab 2. Layers 7 and -1 have no tab and fall back to 1, while a null entry gives -1.
TEST(MapEditorPaletteRules, DeliveryConveyorAndTheSpawnFlagAreMovableAndOddLayersCounters) {
    struct Case {
        Entry entry;
        int tab;
    };
    const Case cases[] = {
        {Make("floor_wood", 0, StationKind::Floor), 0},
        {Make("Base", 1), 1},
        {Make("Deliver", 1, StationKind::Deliver), 2},
        {Make("Conveyer", 1, StationKind::Conveyer), 2},
        {Make("Spawn_Flag", 3), 2},
        {Make("plant", 3, StationKind::Decor), 3},
        {Make("odd", 7), 1},
        {Make("negative", -1), 1},
    };
    for (const Case& c : cases) {
        // The type name is streamed so that a failure tells which row broke.
        EXPECT_EQ(MapEditorPaletteRules::TabForEntry(&c.entry), c.tab) << c.entry.objectType;
    }
    EXPECT_EQ(MapEditorPaletteRules::TabForEntry(nullptr), -1);
}

TEST(MapEditorPaletteRules, TheCountShowsPlacedAgainstTheLimitOrInfinity) {
    // A maxCount of 0 stands for no limit here, so the label ends in the infinity sign and not in
    // "/0".
    const Entry unlimited = Make("floor", 0, StationKind::Floor, 0);
    const Entry limited = Make("spawn_flag", 2, StationKind::SpawnFlag, 4);
    EXPECT_EQ(MapEditorPaletteRules::FormatCountLabel(&unlimited, 3), "3/\u221E");
    EXPECT_EQ(MapEditorPaletteRules::FormatCountLabel(&limited, 3), "3/4");
    EXPECT_EQ(MapEditorPaletteRules::FormatCountLabel(nullptr, 3), "");
}

TEST(MapEditorPaletteRules, TheInstructionLineFollowsModeAndSelection) {
    // Either sign is enough for the floor text: this entry has layer 0 with kind Base, the next
    // has layer 1 with kind Floor.
    const Entry floorByLayer = Make("tile", 0);
    const Entry floorByKind = Make("tile2", 1, StationKind::Floor);
    const Entry counter = Make("Base", 1);
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::Edit, &floorByLayer), "Drag to place floor tiles");
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::Edit, &floorByKind), "Drag to place floor tiles");
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::Edit, &counter), "Tap to place an item");
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::Edit, nullptr), "Tap to place an item");
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::Delete, &counter), "Tap an item to delete");
    EXPECT_STREQ(MapEditorPaletteRules::InstructionFor(Mode::FreeMove, &counter), "Drag to look around");
}

TEST(MapEditorPaletteRules, AnAtlasRegionIsCutFromTheBottomLeft) {
    // Only y changes: 704 - 327 - 352 = 25, the gap left between the region's lower edge and the
    // atlas's bottom.
    const Platform::Engine::Rect cut =
        MapEditorPaletteRules::BottomLeftRegion(Platform::Engine::Rect(137.0f, 327.0f, 350.0f, 352.0f), 704.0f);
    EXPECT_EQ(cut, Platform::Engine::Rect(137.0f, 25.0f, 350.0f, 352.0f));
}

// Knob and axis are limited separately. The offset (-60, -80) has length 100, so the knob is
// scaled by 84/100 to (-50.4, -67.2), while the axis is the unit direction (-0.6, 0.8) with y
// flipped. An offset of 30 leaves the knob where the finger is but already gives an axis of full
// length.
TEST(MapEditorJoystickMath, TheKnobStaysOnTheCircleAndTheAxisIsAUnitDirectionBeyondTheDeadZone) {
    struct Case {
        Vector2 offset;
        Vector2 knob;
        Vector2 axis;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {{6.0f, 8.0f}, {6.0f, 8.0f}, {0.0f, 0.0f}},      // length 10: still the dead zone
        {{30.0f, 0.0f}, {30.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 30.0f}, {0.0f, 30.0f}, {0.0f, -1.0f}},   // down the screen is backwards
        {{300.0f, 0.0f}, {84.0f, 0.0f}, {1.0f, 0.0f}},   // far out: on the circle, same speed
        {{-60.0f, -80.0f}, {-50.4f, -67.2f}, {-0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        const Vector2 knob = MapEditorJoystickMath::KnobTranslation(c.offset);
        const Vector2 axis = MapEditorJoystickMath::AxisFor(c.offset);
        EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
        EXPECT_NEAR(axis.x, c.axis.x, 1e-5f);
        EXPECT_NEAR(axis.y, c.axis.y, 1e-5f);
    }
}

}  // namespace
}  // namespace HN::UI::Screens
