/*
 * Turns raw pointer positions into down, drag, up and click calls on the handlers of one object.
 * Down raycasts, climbs from the hit to an object with handlers, updates the selection and stores
 * a Press under the pointer id; Drag and Up look that entry up and do nothing without it. Drags
 * and the release go to the object pressed, wherever the pointer now is. The presses are shared
 * static state, cleared by Reset.
 */
#include "platform/ui/canvas/CanvasPointer.h"

#include <exception>
#include <map>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/CanvasRaycast.h"
#include "platform/ui/canvas/Selectable.h"
#include "platform/ui/canvas/Selection.h"

namespace Platform::UI::Canvas {
namespace {

// One held pointer. The handler is kept as a handle because its object may be destroyed before the
// release; position stays where the press began and last follows the drags.
struct Press {
    Engine::Handle<Engine::GameObject> handler;
    Engine::Vector2 position;
    Engine::Vector2 last;
    PointerSource source = PointerSource::MousePen;
};

std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

std::vector<IPointerHandler*> HandlersOn(Engine::GameObject& object) {
    std::vector<IPointerHandler*> handlers;
    for (const auto& component : object.Components()) {
        // Disabled, inactive or dying components are left out, so an object whose handlers are all
        // disabled is passed over by HandlerObject.
        if (auto* handler = dynamic_cast<IPointerHandler*>(component.get());
            handler != nullptr && component->IsAlive() && component->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

// Offers the event to each handler on the object until one takes it.
template <typename Call>
void Deliver(Engine::GameObject* object, PointerEventData& data, Call call) {
    if (object == nullptr) {
        return;
    }
    for (IPointerHandler* handler : HandlersOn(*object)) {
        try {
            if (call(*handler, data)) {
                return;
            }
        } catch (const std::exception& error) {
            // A throwing handler ends the delivery; the ones after it on the object are not asked.
            Engine::Log::Error(std::string("canvas pointer handler failed: ") + error.what());
            return;
        }
    }
}

}  // namespace

Engine::GameObject* CanvasPointer::HandlerObject(Engine::GameObject* hit) {
    for (Engine::GameObject* object = hit; object != nullptr;) {
        if (!HandlersOn(*object).empty()) {
            return object;
        }
        Engine::Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

void CanvasPointer::Down(Engine::Vector2 screenPoint, int pointerId, PointerSource source) {
    Engine::GameObject* handler = HandlerObject(CanvasRaycast::TopHit(screenPoint));
    // Stored even when nothing handles the hit; a second Down with the same id replaces the entry.
    Presses()[pointerId] = {handler, screenPoint, screenPoint, source};
    const bool selectable = handler != nullptr && handler->GetComponent<Selectable>() != nullptr;
    // Pressing the control already selected leaves the selection untouched.
    if (!selectable || Selection::Current() != handler) {
        Selection::Set(selectable ? handler : nullptr);
    }
    PointerEventData data;
    data.pointerId = pointerId;
    data.source = source;
    data.position = data.pressPosition = screenPoint;
    data.pressed = handler;
    Deliver(handler, data, [](IPointerHandler& h, PointerEventData& d) { return h.OnPointerDown(d); });
}

void CanvasPointer::Drag(Engine::Vector2 screenPoint, int pointerId) {
    const auto found = Presses().find(pointerId);
    if (found == Presses().end()) {
        return;
    }
    Press& press = found->second;
    PointerEventData data;
    data.pointerId = pointerId;
    data.source = press.source;
    data.position = screenPoint;
    data.pressPosition = press.position;
    // Measured from the last event: a press at x 10 dragged to 15 and then 22 gives 5 and then 7.
    data.delta = screenPoint - press.last;
    data.pressed = press.handler.Get();
    press.last = screenPoint;
    Deliver(press.handler.Get(), data, [](IPointerHandler& h, PointerEventData& d) { return h.OnDrag(d); });
}

void CanvasPointer::Up(Engine::Vector2 screenPoint, int pointerId) {
    const auto found = Presses().find(pointerId);
    if (found == Presses().end()) {
        return;
    }
    // Copied and erased before any handler runs, so a handler may start a new press or call Reset.
    const Press press = found->second;
    Presses().erase(found);
    Engine::GameObject* pressed = press.handler.Get();
    if (pressed == nullptr) {
        return;
    }
    PointerEventData data;
    data.pointerId = pointerId;
    data.source = press.source;
    data.position = screenPoint;
    data.pressPosition = press.position;
    data.pressed = pressed;
    Deliver(pressed, data, [](IPointerHandler& h, PointerEventData& d) { return h.OnPointerUp(d); });
    if (press.handler.Get() == nullptr) {
        return;  // the up handler destroyed it
    }
    // Raycast again after the up event, so changes its handlers made to the scene count.
    if (HandlerObject(CanvasRaycast::TopHit(screenPoint)) == pressed) {
        Deliver(pressed, data, [](IPointerHandler& h, PointerEventData& d) { return h.OnPointerClick(d); });
    }
}

void CanvasPointer::Click(Engine::Vector2 screenPoint, int pointerId) {
    Down(screenPoint, pointerId);
    Up(screenPoint, pointerId);
}

void CanvasPointer::Reset() {
    Presses().clear();
    Selection::Set(nullptr);
}

}  // namespace Platform::UI::Canvas
