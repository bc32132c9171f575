#pragma once

#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Document {

class Element;

enum class EventType : int {
    PointerDown = 0,
    PointerMove,
    PointerUp,
    PointerCancel,
    PointerCaptureOut,  // the element lost a pointer capture
    Click,
    KeyDown,
    FocusIn,
    FocusOut,
    NavigationSubmit,
    NavigationCancel,
    GeometryChanged,
    DetachFromPanel,
};

// Trickle-down handlers run from the root down to the target's parent before
// the target; bubble-up handlers run at the target, then up to the root.
enum class Phase : int { TrickleDown = 0, BubbleUp = 1 };

enum class PointerType : int { Mouse = 0, Touch = 1, Pen = 2 };

enum class KeyCode : int {
    None = 0,
    Return,
    KeypadEnter,
    Escape,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Other,
};

// One event on its way through the tree. Handlers may stop it (no later
// handler runs) or prevent its default action (what the control itself would
// do: a button's click, a text field's submit).
struct Event {
    EventType type = EventType::Click;
    Element* target = nullptr;
    Element* currentTarget = nullptr;
    Phase phase = Phase::BubbleUp;

    int pointerId = 0;
    int button = 0;  // 0 primary
    PointerType pointerType = PointerType::Mouse;
    Engine::Vector2 position;  // panel coordinates, y down

    KeyCode keyCode = KeyCode::None;
    char character = '\0';

    Engine::Rect oldRect;  // geometry changed
    Engine::Rect newRect;

    bool propagationStopped = false;
    bool defaultPrevented = false;

    void StopPropagation() { propagationStopped = true; }
    void PreventDefault() { defaultPrevented = true; }
};

}  // namespace Platform::UI::Document
