/*
 * Keeps the selection in a static handle and, while there is a current event system, in that
 * system too. Set writes to both, but Current reads the handle only when no event system exists.
 */
#include "platform/ui/canvas/Selection.h"

#include "platform/engine/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/canvas/InputField.h"

namespace Platform::UI::Canvas {
namespace {

Engine::Handle<Engine::GameObject>& Selected() {
    static Engine::Handle<Engine::GameObject> selected;
    return selected;
}

}  // namespace

Engine::GameObject* Selection::Current() {
    if (const Input::EventSystem* eventSystem = Input::EventSystem::Current()) {
        return eventSystem->SelectedObject();
    }
    return Selected().Get();
}

void Selection::Set(Engine::GameObject* object) {
    Engine::GameObject* previous = Current();
    // Selecting the same object again stops here, so a field being edited is not deactivated.
    if (previous == object) {
        return;
    }
    Selected() = object;
    if (Input::EventSystem* eventSystem = Input::EventSystem::Current()) {
        eventSystem->SetSelectedObject(object);
    }
    // The old object was fetched before the writes above; its field is deactivated only after the
    // new selection is stored.
    if (previous != nullptr) {
        if (auto* field = previous->GetComponent<InputField>()) {
            field->DeactivateInputField();
        }
    }
}

bool Selection::IsWithin(const Engine::GameObject& object) {
    for (Engine::GameObject* selected = Current(); selected != nullptr;) {
        if (selected == &object) {
            return true;
        }
        Engine::Transform* parent = selected->GetTransform().Parent();
        // Climbs one parent at a time; with nothing selected the loop never runs and the answer is
        // false.
        selected = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

}  // namespace Platform::UI::Canvas
