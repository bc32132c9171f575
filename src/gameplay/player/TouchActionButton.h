#pragma once

#include "gameplay/player/TouchAction.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::UI::Canvas {
class Image;
}

namespace Hobnook::Gameplay::Player {

// An on-screen action button: a click (down and up on it) latches its action
// on the live panel; while held its image brightens.
class TouchActionButton : public Platform::Engine::Component, public Platform::UI::Canvas::IPointerHandler {
public:
    static constexpr Platform::Engine::Color PressedColor{1.0f, 1.0f, 1.0f, 0.95f};

    TouchAction action = TouchAction::Interact;

    void Configure(TouchAction value) { action = value; }

    void Awake() override;
    bool OnPointerDown(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnPointerUp(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnPointerClick(Platform::UI::Canvas::PointerEventData& data) override;

private:
    Platform::UI::Canvas::Image* _image = nullptr;
    Platform::Engine::Color _restColor = Platform::Engine::Color::White();
};

}  // namespace Hobnook::Gameplay::Player
