#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Maps {

// The gym scene is a shell with its own floor plane. A custom map that
// brings floors hides that plane, one that brings none shows it again.
class UgcGymShellPresentation {
public:
    static constexpr std::string_view ShellFloorObjectName = "Floor";

    static bool ShouldHideShellFloor(bool isCustomMapContext, int floorCount);
    static bool ShouldShowShellFloor(bool isCustomMapContext, int floorCount);
    // A root object named exactly "Floor".
    static bool IsRootShellFloor(std::string_view objectName, bool hasParent);

    // How many of the document's objects are floors: by layer, or by an
    // object type the floor test accepts. 0 when a callback is missing.
    static int CountDocumentFloors(int objectCount, const std::function<std::int32_t(int)>& typeAt,
                                   const std::function<std::string(int)>& objectTypeAt,
                                   const std::function<bool(std::string_view)>& isFloorObjectType);

    // Shows the shell floor when the map placed none, hides it otherwise;
    // false outside a custom map. The result is that of the show or hide.
    static bool SyncShellFloorVisibility(bool isCustomMapContext, int placedFloorCount);
    // Only ever hides, and only for a custom map that has floors.
    static bool ApplyShellFloorVisibility(bool isCustomMapContext, int floorCount);
    // True when the floor is inactive afterwards; logs only a change.
    static bool HideRootShellFloorIfPresent();
    // True when the floor is active afterwards; logs only a change.
    static bool ShowRootShellFloorIfPresent();

    // The first root "Floor" of the active scene, else of any loaded scene.
    static Platform::Engine::GameObject* FindRootShellFloor(bool includeInactive);
    static Platform::Engine::GameObject* FindRootShellFloorFallback(bool includeInactive);
};

}  // namespace Hobnook::Gameplay::Maps
