#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::Input {

// One UI object under a screen point.
struct UiRaycastHit {
    Platform::Engine::GameObject* gameObject = nullptr;
    int sortingOrder = 0;  // of its canvas or panel: higher is on top
    int depth = 0;         // draw order within it: higher is drawn later, on top
};

// The scene's UI event system: which object is selected (has keyboard focus)
// and what UI lies under a screen point. The UI layers register raycasters;
// RaycastAll merges their hits top first.
class EventSystem : public Platform::Engine::Component {
public:
    using Raycaster = std::function<std::vector<UiRaycastHit>(Platform::Engine::Vector2 screenPoint)>;

    // The first event system of the loaded scenes, inactive ones included (an
    // inactive one still counts as present); null when there is none.
    static EventSystem* Current();
    // The current one, or a new one on a new "EventSystem" object.
    static EventSystem* EnsureExists();

    Platform::Engine::GameObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(Platform::Engine::GameObject* selected) { _selected = selected; }
    // Whether the selected object or one of its parents carries a T (a text field, say).
    template <typename T>
    bool SelectedHas() const;

    static std::uint64_t AddRaycaster(Raycaster raycaster);
    static void RemoveRaycaster(std::uint64_t id);
    static void ClearRaycasters();

    // Hits of every raycaster, top first: higher sorting order, then higher depth;
    // ties keep the raycasters' order.
    std::vector<UiRaycastHit> RaycastAll(Platform::Engine::Vector2 screenPoint) const;

private:
    Platform::Engine::Handle<Platform::Engine::GameObject> _selected;
};

template <typename T>
bool EventSystem::SelectedHas() const {
    const Platform::Engine::GameObject* selected = SelectedObject();
    return selected != nullptr && selected->GetComponentInParent<T>(true) != nullptr;
}

}  // namespace Platform::Input
