/*
 * Refreshes the HUD every frame from the active local character. Bind stores the objects as
 * handles, and Update checks each handle before use, so an unbound one is skipped. No result is
 * carried from frame to frame, so a change of character shows at the next Update.
 */
#include "gameplay/player/TouchHudRuntime.h"

#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Gameplay::Player {

namespace {

// Runs for three buttons every frame, so SetActive is called only when the state really changes.
void Show(const Platform::Engine::Handle<Platform::Engine::GameObject>& object, bool shown) {
    if (Platform::Engine::GameObject* live = object.Get(); live != nullptr && live->ActiveSelf() != shown) {
        live->SetActive(shown);
    }
}

bool NearCuttingBoard(const PlayerController* active) {
    if (active == nullptr || active->CurrentTarget() == nullptr) {
        return false;
    }
    // The target may be a child of the counter, so the search goes up through its parents.
    return active->CurrentTarget()->GetGameObject().GetComponentInParent<Kitchen::CuttingCounter>(true) != nullptr;
}

}  // namespace

void TouchHudRuntime::Bind(Platform::Engine::GameObject* swapButton, Platform::Engine::GameObject* chopButton,
                           Platform::Engine::GameObject* throwButton, Platform::UI::Canvas::Image* dashFill) {
    _swap = swapButton;
    _chop = chopButton;
    _throw = throwButton;
    _dashFill = dashFill;
}

void TouchHudRuntime::Update() {
    const LocalCharacterControl& registry = localControl != nullptr ? *localControl : LocalCharacterControl::Main();
    const PlayerController* active = registry.Active();
    Show(_swap, registry.Count() > 1);
    const bool near = NearCuttingBoard(active);
    Show(_chop, near);
    Show(_throw, !near);
    if (Platform::UI::Canvas::Image* fill = _dashFill.Get()) {
        const float remaining = active != nullptr ? active->DashCooldownFraction() : 0.0f;
        const Kitchen::KitchenGameplayMath::DashCooldown dial =
            Kitchen::KitchenGameplayMath::DashCooldownDisplay(remaining);
        // A ready dash empties the dial instead of leaving it full: 0.25 remaining gives 0.75, but
        // 0 remaining gives 0.
        fill->SetFillAmount(dial.StillCooling ? dial.FillFraction : 0.0f);
    }
}

}  // namespace Hobnook::Gameplay::Player
