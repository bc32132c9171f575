/*
 * Adapts the hit tests of both toolkits to the event system's hit records and registers them as
 * two raycasters. The ids handed back by AddRaycaster are kept in one static, which Unregister
 * needs to remove the same two and Registered reads as the flag.
 */
#include "platform/ui/driver/UiRaycasters.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/input/EventSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasRaycast.h"
#include "platform/ui/document/DocumentPointer.h"
#include "platform/ui/document/UIDocument.h"

namespace Platform::UI {
namespace {

struct Ids {
    std::uint64_t canvas = 0;
    std::uint64_t document = 0;
};

Ids& Registration() {
    static Ids ids;
    return ids;
}

std::vector<Input::UiRaycastHit> CanvasHits(Engine::Vector2 screenPoint) {
    Canvas::Canvas::ForceUpdateCanvases();
    std::vector<Input::UiRaycastHit> hits;
    for (const Canvas::RaycastResult& result : Canvas::CanvasRaycast::RaycastAll(screenPoint)) {
        hits.push_back({result.gameObject, result.sortingOrder, result.depth});
    }
    return hits;
}

// Yields one hit at most, the picked document, while CanvasHits passes on the whole list of canvas
// results.
std::vector<Input::UiRaycastHit> DocumentHits(Engine::Vector2 screenPoint) {
    const Document::DocumentHit hit = Document::DocumentPointer::Pick(screenPoint);
    if (hit.document == nullptr) {
        return {};
    }
    // Drawn after every canvas of the same sorting order.
    return {{&hit.document->GetGameObject(), hit.sortingOrder, std::numeric_limits<int>::max()}};
}

}  // namespace

void UiRaycasters::Register() {
    if (Registered()) {
        return;
    }
    Registration().canvas = Input::EventSystem::AddRaycaster(CanvasHits);
    Registration().document = Input::EventSystem::AddRaycaster(DocumentHits);
}

void UiRaycasters::Unregister() {
    Input::EventSystem::RemoveRaycaster(Registration().canvas);
    Input::EventSystem::RemoveRaycaster(Registration().document);
    // Back to zero ids, so Registered turns false and a later Register adds both again.
    Registration() = Ids();
}

bool UiRaycasters::Registered() {
    // The canvas id speaks for both, as the two are set and reset together. This relies on
    // AddRaycaster not returning 0.
    return Registration().canvas != 0;
}

}  // namespace Platform::UI
