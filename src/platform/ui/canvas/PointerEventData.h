#pragma once

#include "platform/engine/Vector2.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Canvas {

enum class PointerSource : int { MousePen = 0, Touch = 1 };

// One pointer event in screen pixels (origin bottom left).
struct PointerEventData {
    int pointerId = 0;
    int button = 0;  // 0 primary
    PointerSource source = PointerSource::MousePen;
    Engine::Vector2 position;
    Engine::Vector2 pressPosition;
    Engine::Vector2 delta;
    Engine::GameObject* pressed = nullptr;  // the object that took the press
};

// Implemented by components that take pointer input. Each call reports
// whether the component took the event; the first taker from the hit object
// up through its parents gets it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool OnPointerDown(PointerEventData& data) {
        (void)data;
        return false;
    }
    virtual bool OnPointerUp(PointerEventData& data) {
        (void)data;
        return false;
    }
    virtual bool OnPointerClick(PointerEventData& data) {
        (void)data;
        return false;
    }
    virtual bool OnDrag(PointerEventData& data) {
        (void)data;
        return false;
    }
};

}  // namespace Platform::UI::Canvas
