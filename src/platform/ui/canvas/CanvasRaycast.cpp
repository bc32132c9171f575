/*
 * Finds the graphics under a screen point and sorts them top first. RaycastAll numbers the objects
 * of the root canvases in draw order, then tests each graphic for its own state, its nearest
 * raycaster, the canvas groups over it, its rect and the masks above. Survivors are sorted by
 * sorting order and then by that number, and TopHit takes the first. Without a current runtime
 * there are no hits.
 */
#include "platform/ui/canvas/CanvasRaycast.h"

#include <algorithm>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Graphic.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Mask.h"
#include "platform/ui/canvas/RectMask2D.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {
namespace {

// The nearest canvas over an object that has a raycaster, or null.
Canvas* RaycastingCanvas(const Engine::GameObject& object, GraphicRaycaster*& raycaster) {
    // Ends at the nearest raycaster even when it is disabled, so switching off a nested one hides
    // its graphics instead of handing them to a raycaster further up.
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* found = t->GetGameObject().GetComponent<GraphicRaycaster>()) {
            raycaster = found;
            return t->GetGameObject().GetComponent<Canvas>();
        }
    }
    return nullptr;
}

bool InsideRect(RectTransform& rect, Engine::Vector2 screenPoint) {
    // The screen point is used as a world point at z 0; edges count as inside.
    const Engine::Vector2 local = rect.WorldToLocal({screenPoint.x, screenPoint.y, 0.0f});
    const Engine::Rect bounds = rect.GetRect();
    return local.x >= bounds.XMin() && local.x <= bounds.XMax() && local.y >= bounds.YMin() &&
           local.y <= bounds.YMax();
}

// False when a mask over the object (not the object itself) clips the point away.
bool InsideMasks(const Engine::GameObject& object, Engine::Vector2 screenPoint) {
    for (const Engine::Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        Engine::GameObject& above = t->GetGameObject();
        const auto* rectMask = above.GetComponent<RectMask2D>();
        const auto* mask = above.GetComponent<Mask>();
        const bool clips =
            (rectMask != nullptr && rectMask->Enabled()) || (mask != nullptr && mask->Enabled());
        auto* rect = above.GetComponent<RectTransform>();
        // A disabled mask, or one without a RectTransform, clips nothing.
        if (clips && rect != nullptr && !InsideRect(*rect, screenPoint)) {
            return false;
        }
    }
    return true;
}

void NumberDrawOrder(const Engine::Transform& transform, int& next,
                     std::map<const Engine::GameObject*, int>& order) {
    // Parents are numbered before children and siblings in order: a parent 0, its first child 1,
    // that child's child 2, the second child 3.
    order[&transform.GetGameObject()] = next++;
    for (const Engine::Transform* child : transform.Children()) {
        NumberDrawOrder(*child, next, order);
    }
}

}  // namespace

std::vector<RaycastResult> CanvasRaycast::RaycastAll(Engine::Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return hits;
    }
    std::map<const Engine::GameObject*, int> drawOrder;
    // Carried over from one root canvas to the next, so objects on different canvases get
    // different numbers.
    int next = 0;
    for (Canvas* canvas : runtime->FindObjectsOfType<Canvas>()) {
        if (canvas->IsRootCanvas()) {
            NumberDrawOrder(canvas->GetTransform(), next, drawOrder);
        }
    }
    for (Graphic* graphic : runtime->FindObjectsOfType<Graphic>()) {
        if (!graphic->IsActiveAndEnabled() || !graphic->raycastTarget) {
            continue;
        }
        Engine::GameObject& object = graphic->GetGameObject();
        GraphicRaycaster* raycaster = nullptr;
        Canvas* canvas = RaycastingCanvas(object, raycaster);
        if (canvas == nullptr || raycaster == nullptr || !raycaster->IsActiveAndEnabled()) {
            continue;
        }
        if (!CanvasGroup::AllowsRaycasts(object)) {
            continue;
        }
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        if (!InsideRect(*rect, screenPoint) || !InsideMasks(object, screenPoint)) {
            continue;
        }
        // This canvas decides the sorting and can be nested below the one with the raycaster.
        Canvas* own = object.GetComponentInParent<Canvas>();
        const auto found = drawOrder.find(&object);
        hits.push_back({&object, graphic, own, own != nullptr ? own->EffectiveSortingOrder() : 0,
                        found != drawOrder.end() ? found->second : 0});
    }
    // An order 100, depth 2 hit precedes an order 1, depth 9 hit; within one order, depth 9
    // precedes depth 2.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    return hits;
}

Engine::GameObject* CanvasRaycast::TopHit(Engine::Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace Platform::UI::Canvas
