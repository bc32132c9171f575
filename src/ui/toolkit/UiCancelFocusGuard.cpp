/*
 * Looks each frame for a fresh Escape or gamepad East press and offers it to the popup stack
 * first; the screen's own cancel action runs only when no popup is stacked. Configure stores that
 * action and starts a routine that focuses the default control a frame later through Focus, which
 * ignores controls that cannot take it.
 */
#include "ui/toolkit/UiCancelFocusGuard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/Selectable.h"
#include "platform/ui/canvas/Selection.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Handle;

namespace {

// Takes handles because either object may be destroyed during the wait; if the guard is gone,
// nothing is focused.
Platform::Engine::Routine FocusLater(Handle<UiCancelFocusGuard> guard, Handle<Canvas::Selectable> control) {
    co_await Platform::Engine::NextFrame{};
    if (UiCancelFocusGuard* self = guard.Get()) {
        self->Focus(control.Get());
    }
}

}  // namespace

void UiCancelFocusGuard::Configure(Canvas::Selectable* defaultFocus, std::function<void()> screenCancel) {
    _defaultFocus = defaultFocus;
    _screenCancel = std::move(screenCancel);
    StartRoutine(FocusLater(Handle<UiCancelFocusGuard>(this), _defaultFocus));
}

void UiCancelFocusGuard::Focus(Canvas::Selectable* control) {
    if (!BasePopupPanel::IsFocusable(control) || Platform::Input::EventSystem::Current() == nullptr) {
        return;
    }
    Canvas::Selection::Set(&control->GetGameObject());
}

void UiCancelFocusGuard::SetDefaultFocus(Canvas::Selectable* control) { _defaultFocus = control; }

bool UiCancelFocusGuard::IsCancelPressedThisFrame() {
    if (const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent()) {
        if ((*keyboard)[Platform::Input::Key::Escape].WasPressedThisFrame()) {
            return true;
        }
    }
    if (Platform::Input::Gamepad* gamepad = Platform::Input::InputSystem::GamepadIfPresent()) {
        return gamepad->ButtonEast().WasPressedThisFrame();
    }
    return false;
}

void UiCancelFocusGuard::Update() {
    if (!IsCancelPressedThisFrame()) {
        _cancelConsumed = false;
        return;
    }
    if (_cancelConsumed) {
        return;
    }
    // Set before acting and cleared by the first frame without a new press.
    _cancelConsumed = true;
    // Existing may return null, so a cancel press works without a manager and goes to the screen's
    // action.
    UIManager* manager = UIManager::Existing();
    if (manager != nullptr && manager->PopupCount() > 0) {
        manager->PopPopup();
        return;
    }
    if (_screenCancel) {
        _screenCancel();
    }
}

}  // namespace HN::UI
