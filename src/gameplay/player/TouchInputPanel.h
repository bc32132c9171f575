#pragma once

#include <array>

#include "gameplay/player/TouchAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Vector2.h"

namespace Hobnook::Gameplay::Player {

// Where the on-screen controls meet: the joystick writes the move axis, the
// buttons latch one-shot actions, and the character's input consumes them.
// A latch stays set until consumed, however many frames pass, and any
// number of presses before a consume count as one.
class TouchInputPanel : public Platform::Engine::Component {
public:
    // The live panel, or nullptr; a later panel replaces an earlier one.
    static TouchInputPanel* Instance();
    // Latches the action on the live panel; nothing without one.
    static void Raise(TouchAction action);
    // Asks the in-match pause menu to open.
    static void RaisePause();
    static Platform::Engine::EngineEvent<>& PauseRequested();

    Platform::Engine::Vector2 MoveAxis;

    void Press(TouchAction action);
    // Returns the latch and clears it; false for a value outside the actions.
    bool Consume(TouchAction action);
    bool IsLatched(TouchAction action) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static bool IsValid(TouchAction action);

    std::array<bool, TouchActionCount> _latched{};
};

}  // namespace Hobnook::Gameplay::Player
