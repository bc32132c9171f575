#pragma once

#include <memory>

#include "gameplay/kitchen/KitchenActionType.h"

namespace Platform::Render {
class Sprite;
}

namespace HN::UI::Screens {

// The station-action icons of order tickets and the map editor's order
// rules, cut once per action from the action sheet (four cells of a
// 512-wide grid, whatever the sheet's real size) and kept until the UI
// caches are released. Main thread only.
class OrderActionIcons {
public:
    static constexpr int SheetSize = 512;
    static constexpr int CellSize = 256;
    static constexpr const char* ActionSheet = "Textures/IconSpriteSheet/action2";
    static constexpr const char* NoiComIcon = "Textures/IconSpriteSheet/input";

    // None for None and for an action without an icon or whose art is missing.
    static std::shared_ptr<Platform::Render::Sprite> Get(
        Hobnook::Gameplay::Kitchen::KitchenActionType action);
    static void ReleaseCacheReferences();

    // The cell at (x, y) of a 512-wide sheet, measured from its top-left corner.
    static std::shared_ptr<Platform::Render::Sprite> FromActionSheet(int x, int y);
};

}  // namespace HN::UI::Screens
