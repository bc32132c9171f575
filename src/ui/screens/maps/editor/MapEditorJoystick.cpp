/*
 * Turns pointer events on the stick's element into a direction that pans the editor camera. Bind
 * hooks up the handlers. A press claims one pointer, that pointer's moves set the axis and the
 * knob, and Update hands the axis to the controller each frame, so a pointer held still keeps
 * panning. Release is the one way back to rest, shared by pointer up, lost capture, detaching,
 * blocked input, lost focus, disabling and destruction. The element pointers are raw, so code that
 * can run outside an event checks the root's life token first.
 */
#include "ui/screens/maps/editor/MapEditorJoystick.h"

#include "gameplay/maps/editor/MapEditorController.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Event.h"
#include "ui/screens/maps/editor/MapEditorJoystickMath.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Platform::Engine::Vector2;

void MapEditorJoystick::Bind(Doc::Element* root, MapEditorController* controller) {
    // Must come before _root and _rootLife change: the old callbacks can only be removed through
    // the old root.
    Unregister();
    _controller = controller;
    _root = root;
    _rootLife = root != nullptr ? root->LifeToken() : std::weak_ptr<const bool>();
    _pad = root != nullptr ? root->Q("pad") : nullptr;
    _knob = root != nullptr ? root->Q("knob") : nullptr;
    if (root == nullptr) {
        return;
    }
    // The handlers reach this component through a handle: the element may outlive it.
    const Platform::Engine::Handle<MapEditorJoystick> self(this);
    const auto route = [self](void (MapEditorJoystick::*handler)(Doc::Event&)) {
        return [self, handler](Doc::Event& event) {
            if (MapEditorJoystick* joystick = self.Get()) {
                (joystick->*handler)(event);
            }
        };
    };
    _callbacks[0] = root->RegisterCallback(Doc::EventType::PointerDown, route(&MapEditorJoystick::OnPointerDown));
    _callbacks[1] = root->RegisterCallback(Doc::EventType::PointerMove, route(&MapEditorJoystick::OnPointerMove));
    _callbacks[2] = root->RegisterCallback(Doc::EventType::PointerUp, route(&MapEditorJoystick::OnPointerUp));
    _callbacks[3] = root->RegisterCallback(Doc::EventType::PointerCancel, route(&MapEditorJoystick::OnPointerLost));
    _callbacks[4] =
        root->RegisterCallback(Doc::EventType::PointerCaptureOut, route(&MapEditorJoystick::OnPointerLost));
    // A detach concerns no particular pointer, so it lets go directly instead of matching an id as
    // OnPointerLost does.
    _callbacks[5] = root->RegisterCallback(Doc::EventType::DetachFromPanel, [self](Doc::Event&) {
        if (MapEditorJoystick* joystick = self.Get()) {
            joystick->Release();
        }
    });
}

// With no controller, or no UiInputBlocked set on it, input counts as free.
bool MapEditorJoystick::InputBlocked() const {
    const MapEditorController* controller = _controller.Get();
    return controller != nullptr && controller->UiInputBlocked && controller->UiInputBlocked();
}

void MapEditorJoystick::OnPointerDown(Doc::Event& event) {
    // A refused press returns before StopPropagation, so the event can still travel on to other
    // elements.
    if (_pointer >= 0 || event.button != 0 || InputBlocked()) {
        return;
    }
    _pointer = event.pointerId;
    // Capture keeps this pointer's events coming to the root after it has left the element, so a
    // drag may run far beyond the pad.
    _root->CapturePointer(_pointer);
    if (event.pointerType == Doc::PointerType::Mouse) {
        if (MapEditorController* controller = _controller.Get()) {
            controller->SuppressMouseCameraDrag = true;
        }
    }
    // The press itself sets the axis, so pressing off centre starts the pan without any move.
    SetAxisFromPosition(event.position);
    event.StopPropagation();
}

void MapEditorJoystick::OnPointerMove(Doc::Event& event) {
    if (_pointer < 0 || event.pointerId != _pointer) {
        return;
    }
    SetAxisFromPosition(event.position);
    event.StopPropagation();
}

void MapEditorJoystick::OnPointerUp(Doc::Event& event) {
    if (_pointer < 0 || event.pointerId != _pointer) {
        return;
    }
    Release();
    event.StopPropagation();
}

void MapEditorJoystick::OnPointerLost(Doc::Event& event) {
    if (_pointer >= 0 && event.pointerId == _pointer) {
        Release();
    }
}

void MapEditorJoystick::SetAxisFromPosition(const Vector2& panelPoint) {
    Vector2 offset;
    if (_pad != nullptr && !_rootLife.expired()) {
        // With a pad at x 100 and 200 wide, a pointer at x 230 is 30 right of the centre at 200.
        const Platform::Engine::Rect& bound = _pad->WorldBound();
        offset = {panelPoint.x - (bound.x + bound.width * 0.5f), panelPoint.y - (bound.y + bound.height * 0.5f)};
    }
    SetKnobTranslation(MapEditorJoystickMath::KnobTranslation(offset));
    _axis = MapEditorJoystickMath::AxisFor(offset);
}

void MapEditorJoystick::SetKnobTranslation(const Vector2& translation) {
    if (_knob == nullptr || _rootLife.expired()) {
        return;
    }
    _knob->GetStyle().translate = translation;
    _knob->MarkStyleWritten("translate");
    _knob->MarkLayoutDirty();
}

void MapEditorJoystick::Release() {
    // The state is cleared before the capture is given back, so a PointerCaptureOut raised by
    // ReleasePointer finds no tracked pointer and does not enter Release again.
    const int tracked = _pointer;
    _pointer = -1;
    _axis = Vector2::Zero();
    if (tracked >= 0 && _root != nullptr && !_rootLife.expired() && _root->HasPointerCapture(tracked)) {
        _root->ReleasePointer(tracked);
    }
    SetKnobTranslation(Vector2::Zero());
    if (MapEditorController* controller = _controller.Get()) {
        controller->SuppressMouseCameraDrag = false;
    }
}

void MapEditorJoystick::Update() {
    if (InputBlocked()) {
        // Checked so that a stick already at rest does not rewrite the knob's style on every
        // blocked frame.
        if (_pointer >= 0 || _axis.x != 0.0f || _axis.y != 0.0f) {
            Release();
        }
        return;
    }
    MapEditorController* controller = _controller.Get();
    if (controller != nullptr && (_axis.x != 0.0f || _axis.y != 0.0f)) {
        controller->MoveCameraPlanar(_axis);
    }
}

void MapEditorJoystick::OnDisable() { Release(); }

void MapEditorJoystick::OnApplicationFocus(bool focused) {
    if (!focused) {
        Release();
    }
}

void MapEditorJoystick::OnDestroy() {
    Release();
    Unregister();
}

void MapEditorJoystick::Unregister() {
    if (_root != nullptr && !_rootLife.expired()) {
        for (std::uint64_t& id : _callbacks) {
            if (id != 0) {
                _root->UnregisterCallback(id);
            }
            id = 0;
        }
    }
    // Covers a root that is already gone: its ids are forgotten without touching it. Zero means no
    // registration.
    for (std::uint64_t& id : _callbacks) {
        id = 0;
    }
}

}  // namespace HN::UI::Screens
