/*
 * Turns the live panel's state into one tick of player input.
 */
#include "gameplay/player/TouchPlayerInput.h"

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/player/TouchInputPanel.h"

namespace Hobnook::Gameplay::Player {

void TouchPlayerInput::Tick() {
    TouchInputPanel* panel = TouchInputPanel::Instance();
    // Everything is reset here, so the character does not keep moving on old values once the panel
    // is gone.
    if (panel == nullptr) {
        _move = Platform::Engine::Vector2::Zero();
        _interact = _chop = _dash = _throw = _swap = false;
        return;
    }
    _move = Kitchen::KitchenGameplayMath::ApplyAnalogDeadzone(panel->MoveAxis, MoveDeadzone);
    // Consuming clears the latch, so one tap is true for a single Tick.
    _interact = panel->Consume(TouchAction::Interact);
    _chop = panel->Consume(TouchAction::Chop);
    _dash = panel->Consume(TouchAction::Dash);
    _throw = panel->Consume(TouchAction::Throw);
    _swap = panel->Consume(TouchAction::Swap);
}

}  // namespace Hobnook::Gameplay::Player
