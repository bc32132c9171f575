#pragma once

#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Canvas {

// The one selected canvas object (the focused control). While the scene has
// a UI event system, this is that system's selected object, so that screens
// reading the event system and the canvas agree. Selecting another object
// ends editing in a focused input field. A press on the canvas selects the
// control pressed, or nothing. Main thread only.
class Selection {
public:
    // Null when nothing is selected or the selected object is gone.
    static Engine::GameObject* Current();
    static void Set(Engine::GameObject* object);
    // Whether the selected object, or one of its parents, is this object.
    static bool IsWithin(const Engine::GameObject& object);
};

}  // namespace Platform::UI::Canvas
