/*
 * Counts the floors in a map document and switches the scene's own floor object on or off to
 * match. Sync picks show or hide from the count, while Apply can only hide; both end in a search
 * for the root object and a change to its active flag. That flag is the only state, so repeated
 * calls are harmless and a missing floor is reported as false.
 */
#include "gameplay/maps/UgcGymShellPresentation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::GameObject;
using Platform::Engine::Runtime;
using Platform::Engine::Scene;

namespace {

constexpr std::int32_t FloorLayer = 0;

GameObject* FirstShellFloorAmongRoots(const Scene& scene, bool includeInactive) {
    for (GameObject* root : scene.RootObjects()) {
        if (root == nullptr || !root->IsAlive() || (!includeInactive && !root->ActiveInHierarchy())) {
            continue;
        }
        if (UgcGymShellPresentation::IsRootShellFloor(root->Name(), root->GetTransform().Parent() != nullptr)) {
            return root;
        }
    }
    return nullptr;
}

}  // namespace

// Outside a custom map both this and ShouldShowShellFloor answer false, so neither is the plain
// opposite of the other. A negative count is treated like 0.
bool UgcGymShellPresentation::ShouldHideShellFloor(bool isCustomMapContext, int floorCount) {
    return isCustomMapContext && floorCount > 0;
}

bool UgcGymShellPresentation::ShouldShowShellFloor(bool isCustomMapContext, int floorCount) {
    return isCustomMapContext && floorCount <= 0;
}

bool UgcGymShellPresentation::IsRootShellFloor(std::string_view objectName, bool hasParent) {
    return !hasParent && !objectName.empty() && objectName == ShellFloorObjectName;
}

int UgcGymShellPresentation::CountDocumentFloors(int objectCount, const std::function<std::int32_t(int)>& typeAt,
                                                 const std::function<std::string(int)>& objectTypeAt,
                                                 const std::function<bool(std::string_view)>& isFloorObjectType) {
    // The callbacks are checked up front because calling an empty std::function throws.
    if (objectCount <= 0 || !typeAt || !objectTypeAt || !isFloorObjectType) {
        return 0;
    }
    int floors = 0;
    for (int i = 0; i < objectCount; ++i) {
        // The layer is tested first and skips the type lookup, so an object that is a floor by
        // both tests counts once. An object on FloorLayer counts even when its type is empty.
        if (typeAt(i) == FloorLayer) {
            ++floors;
            continue;
        }
        const std::string objectType = objectTypeAt(i);
        if (!objectType.empty() && isFloorObjectType(objectType)) {
            ++floors;
        }
    }
    return floors;
}

bool UgcGymShellPresentation::SyncShellFloorVisibility(bool isCustomMapContext, int placedFloorCount) {
    if (!isCustomMapContext) {
        return false;
    }
    return placedFloorCount <= 0 ? ShowRootShellFloorIfPresent() : HideRootShellFloorIfPresent();
}

bool UgcGymShellPresentation::ApplyShellFloorVisibility(bool isCustomMapContext, int floorCount) {
    if (!ShouldHideShellFloor(isCustomMapContext, floorCount)) {
        return false;
    }
    return HideRootShellFloorIfPresent();
}

bool UgcGymShellPresentation::HideRootShellFloorIfPresent() {
    // Inactive objects must be included: otherwise a floor that is already hidden would not be
    // found, and a second hide would return false instead of true.
    GameObject* floor = FindRootShellFloor(true);
    if (floor == nullptr) {
        return false;
    }
    if (floor->ActiveSelf()) {
        floor->SetActive(false);
        Platform::Engine::Log::Info("[UgcGymShell] Hid KitchenGym root Floor plane (document floors present).");
    }
    return !floor->ActiveSelf();
}

bool UgcGymShellPresentation::ShowRootShellFloorIfPresent() {
    // The floor to be shown is normally inactive, so a search limited to active objects would miss
    // it.
    GameObject* floor = FindRootShellFloor(true);
    if (floor == nullptr) {
        return false;
    }
    if (!floor->ActiveSelf()) {
        floor->SetActive(true);
        Platform::Engine::Log::Info("[UgcGymShell] Showed KitchenGym root Floor plane (no placed floors).");
    }
    return floor->ActiveSelf();
}

GameObject* UgcGymShellPresentation::FindRootShellFloor(bool includeInactive) {
    const Runtime* runtime = Runtime::Current();
    // Without a runtime the search yields null, which the show and hide methods report as false.
    if (runtime == nullptr) {
        return nullptr;
    }
    const Scene* active = runtime->ActiveScene();
    if (active != nullptr && active->IsLoaded()) {
        if (GameObject* floor = FirstShellFloorAmongRoots(*active, includeInactive)) {
            return floor;
        }
    }
    // Reached when the active scene is absent, not loaded or has no match. The fallback takes the
    // first match in the order of LoadedScenes.
    return FindRootShellFloorFallback(includeInactive);
}

GameObject* UgcGymShellPresentation::FindRootShellFloorFallback(bool includeInactive) {
    const Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    for (const Scene* scene : runtime->LoadedScenes()) {
        if (scene == nullptr) {
            continue;
        }
        if (GameObject* floor = FirstShellFloorAmongRoots(*scene, includeInactive)) {
            return floor;
        }
    }
    return nullptr;
}

}  // namespace Hobnook::Gameplay::Maps
