/*
 * Keeps the pointer to the live panel and the latches that carry a tap from the buttons to the
 * input reader. Raise sets a flag on whichever panel is live, and Consume reads and clears it
 * later.
 */
#include "gameplay/player/TouchInputPanel.h"

#include "gameplay/player/TouchHudBuilder.h"

namespace Hobnook::Gameplay::Player {
namespace {

TouchInputPanel* g_instance = nullptr;

}  // namespace

TouchInputPanel* TouchInputPanel::Instance() {
    return g_instance;
}

void TouchInputPanel::Raise(TouchAction action) {
    if (g_instance != nullptr) {
        g_instance->Press(action);
    }
}

Platform::Engine::EngineEvent<>& TouchInputPanel::PauseRequested() {
    static Platform::Engine::EngineEvent<> event;
    return event;
}

void TouchInputPanel::RaisePause() {
    PauseRequested().Raise();
}

// The action's value is used as an index into the latches, so a number cast from outside the enum
// has to be stopped here.
bool TouchInputPanel::IsValid(TouchAction action) {
    const int index = static_cast<int>(action);
    return index >= 0 && index < TouchActionCount;
}

void TouchInputPanel::Press(TouchAction action) {
    if (IsValid(action)) {
        _latched[static_cast<std::size_t>(action)] = true;
    }
}

bool TouchInputPanel::Consume(TouchAction action) {
    if (!IsValid(action)) {
        return false;
    }
    bool& latch = _latched[static_cast<std::size_t>(action)];
    const bool was = latch;
    latch = false;
    return was;
}

bool TouchInputPanel::IsLatched(TouchAction action) const {
    return IsValid(action) && _latched[static_cast<std::size_t>(action)];
}

void TouchInputPanel::Awake() {
    g_instance = this;
    TouchHudBuilder::ApplyLiveJoystickSkin(*this);
}

void TouchInputPanel::OnDestroy() {
    // A later panel may already have taken the slot, and destroying the older one must not clear
    // it.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

}  // namespace Hobnook::Gameplay::Player
