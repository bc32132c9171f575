#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gameplay/maps/MapObjectCatalog.h"
#include "platform/engine/Rect.h"

namespace HN::UI::Screens {

// The palette's pure decisions: which tab lists an object, the placed-of-
// limit label, the instruction line for a mode and selection, and the cut
// of an icon out of an atlas.
class MapEditorPaletteRules {
public:
    using Entry = Hobnook::Gameplay::Maps::MapObjectCatalog::Entry;

    enum class Mode : int { FreeMove = 0, Edit = 1, Delete = 2 };

    static constexpr int TabCount = 4;
    static constexpr std::array<const char*, TabCount> TabLabels = {"Floor", "Counter", "Movable", "Decor"};
    static constexpr int MovableTab = 2;
    static constexpr int CounterTab = 1;
    static constexpr const char* SpawnFlagType = "spawn_flag";

    static constexpr const char* FloorInstruction = "Drag to place floor tiles";
    static constexpr const char* PlaceInstruction = "Tap to place an item";
    static constexpr const char* DeleteInstruction = "Tap an item to delete";
    static constexpr const char* LookInstruction = "Drag to look around";

    // Regions (x, y, width, height) in pixels from the atlas's top left.
    static constexpr const char* TabAtlas = "UI/Textures/Icons/edit_map_icon";
    static constexpr std::array<Platform::Engine::Rect, 3> TabRegions = {
        Platform::Engine::Rect{39.4f, 272.9f, 436.1f, 429.1f}, Platform::Engine::Rect{516.1f, 285.3f, 479.5f, 427.4f},
        Platform::Engine::Rect{1011.2f, 228.0f, 484.7f, 514.2f}};
    static constexpr const char* DecorIcon = "Textures/Icons/decor";
    static constexpr const char* ModeAtlas = "UI/Textures/Icons/map_edit_mode_icons";
    static constexpr std::array<Platform::Engine::Rect, 3> ModeRegions = {
        Platform::Engine::Rect{1046.0f, 327.0f, 350.0f, 352.0f}, Platform::Engine::Rect{137.0f, 327.0f, 350.0f, 352.0f},
        Platform::Engine::Rect{590.0f, 327.0f, 351.0f, 352.0f}};
    static constexpr std::array<const char*, 3> ModeNames = {"FreeMove", "Edit", "Delete"};

    // -1 for none; Movable for the spawn flag, delivery and conveyor; the
    // layer when it is a tab, else Counter.
    static int TabForEntry(const Entry* entry);
    // "{placed}/∞" for an unlimited entry, else "{placed}/{maxCount}"; empty for none.
    static std::string FormatCountLabel(const Entry* entry, int placed);
    static const char* InstructionFor(Mode mode, const Entry* selected);
    // A top-left region in the bottom-left coordinates of an atlas that high.
    static Platform::Engine::Rect BottomLeftRegion(const Platform::Engine::Rect& topLeftRegion, float atlasHeight);
};

}  // namespace HN::UI::Screens
