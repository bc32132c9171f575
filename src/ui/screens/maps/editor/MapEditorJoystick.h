#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Document {
class Element;
struct Event;
}  // namespace Platform::UI::Document
namespace Hobnook::Gameplay::MapEditor {
class MapEditorController;
}

namespace HN::UI::Screens {

// The on-screen stick that pans the editor camera: a press on the
// template's "joystick" captures that pointer, the knob follows it on the
// "pad", and each frame the camera moves along the stick's direction. Only
// the primary button of one pointer at a time; it lets go when editing input
// is blocked (a popup, the leave dialog, the expanded palette, the HUD's
// pointer-release gate), when the app loses focus, and when disabled.
class MapEditorJoystick : public Platform::Engine::Component {
public:
    using MapEditorController = Hobnook::Gameplay::MapEditor::MapEditorController;

    // Once, after the template is built; a missing root leaves the stick inert.
    void Bind(Platform::UI::Document::Element* root, MapEditorController* controller);
    void Release();

    Platform::Engine::Vector2 Axis() const { return _axis; }
    int TrackedPointer() const { return _pointer; }
    Platform::UI::Document::Element* Knob() const { return _knob; }

    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    bool InputBlocked() const;
    void OnPointerDown(Platform::UI::Document::Event& event);
    void OnPointerMove(Platform::UI::Document::Event& event);
    void OnPointerUp(Platform::UI::Document::Event& event);
    void OnPointerLost(Platform::UI::Document::Event& event);
    void SetAxisFromPosition(const Platform::Engine::Vector2& panelPoint);
    void SetKnobTranslation(const Platform::Engine::Vector2& translation);
    void Unregister();

    Platform::Engine::Handle<MapEditorController> _controller;
    Platform::UI::Document::Element* _root = nullptr;
    Platform::UI::Document::Element* _pad = nullptr;
    Platform::UI::Document::Element* _knob = nullptr;
    std::weak_ptr<const bool> _rootLife;
    std::uint64_t _callbacks[6] = {0, 0, 0, 0, 0, 0};
    int _pointer = -1;
    Platform::Engine::Vector2 _axis;
};

}  // namespace HN::UI::Screens
