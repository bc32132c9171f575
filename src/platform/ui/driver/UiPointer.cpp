/*
 * Routes each pointer to one toolkit from press to release. Down hit-tests the point and records
 * the layer under the pointer id in a shared map; Move and Up read that record and do not hit-test
 * again, so a drag that leaves its layer still reaches it. Without a recorded press, Move and Up
 * do nothing.
 */
#include "platform/ui/driver/UiPointer.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/CanvasRaycast.h"
#include "platform/ui/document/DocumentPointer.h"

namespace Platform::UI {
namespace {

std::map<int, UiLayer>& Presses() {
    static std::map<int, UiLayer> presses;
    return presses;
}

}  // namespace

UiLayer UiPointer::LayerAt(Engine::Vector2 screenPoint) {
    // Runs before the raycast so that hits are tested against the current layout.
    Canvas::Canvas::ForceUpdateCanvases();
    const std::vector<Canvas::RaycastResult> canvasHits = Canvas::CanvasRaycast::RaycastAll(screenPoint);
    const Document::DocumentHit documentHit = Document::DocumentPointer::Pick(screenPoint);
    // Stays empty without a hit, because 0 could be a real sorting order. Taking the front hit
    // relies on RaycastAll listing the topmost one first.
    std::optional<int> canvasOrder;
    if (!canvasHits.empty()) {
        canvasOrder = canvasHits.front().sortingOrder;
    }
    std::optional<int> documentOrder;
    if (documentHit.document != nullptr) {
        documentOrder = documentHit.sortingOrder;
    }
    return UiLayerRules::TopLayer(canvasOrder, documentOrder);
}

UiLayer UiPointer::Down(Engine::Vector2 screenPoint, int pointerId) {
    const UiLayer layer = LayerAt(screenPoint);
    // A repeated Down with the same id replaces the layer recorded before.
    Presses()[pointerId] = layer;
    switch (layer) {
        case UiLayer::Canvas:
            Canvas::CanvasPointer::Down(screenPoint, pointerId);
            break;
        case UiLayer::Document:
            Document::DocumentPointer::Down(screenPoint, pointerId);
            break;
        case UiLayer::None:
            // A press on no UI still ends the canvas selection, as a press beside a control does.
            Canvas::CanvasPointer::Down(screenPoint, pointerId);
            break;
    }
    return layer;
}

void UiPointer::Move(Engine::Vector2 screenPoint, int pointerId) {
    const auto found = Presses().find(pointerId);
    if (found == Presses().end()) {
        return;
    }
    // A press recorded as None takes the canvas branch too, since Down sent it to the canvas
    // pointer.
    if (found->second == UiLayer::Document) {
        Document::DocumentPointer::Move(screenPoint, pointerId);
    } else {
        Canvas::CanvasPointer::Drag(screenPoint, pointerId);
    }
}

void UiPointer::Up(Engine::Vector2 screenPoint, int pointerId) {
    const auto found = Presses().find(pointerId);
    if (found == Presses().end()) {
        return;
    }
    // The layer is copied out because erasing invalidates the iterator. Erasing before the toolkit
    // call means code run by the release already finds this pointer unpressed.
    const UiLayer layer = found->second;
    Presses().erase(found);
    if (layer == UiLayer::Document) {
        Document::DocumentPointer::Up(screenPoint, pointerId);
        return;
    }
    Canvas::CanvasPointer::Up(screenPoint, pointerId);
}

UiLayer UiPointer::Click(Engine::Vector2 screenPoint, int pointerId) {
    const UiLayer layer = Down(screenPoint, pointerId);
    Up(screenPoint, pointerId);
    return layer;
}

void UiPointer::Reset() {
    Presses().clear();
    Canvas::CanvasPointer::Reset();
    Document::DocumentPointer::Reset();
}

}  // namespace Platform::UI
