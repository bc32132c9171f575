#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// "You Were In A Game": offered by the main menu while a room is
// remembered. Each button raises one event; the menu decides what follows.
// It has no close button: the player answers. Main thread only.
class RejoinPopup : public BasePopupPanel {
public:
    static constexpr Platform::Engine::Color TitleBlue{0.21f, 0.6708f, 1.0f, 1.0f};

    Platform::Engine::Handle<Platform::UI::Canvas::Button> RejoinButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ExitButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> StatusLabel;
    Platform::Engine::EngineEvent<> RejoinRequested{"[RejoinPopup] RejoinRequested: "};
    Platform::Engine::EngineEvent<> ExitRequested{"[RejoinPopup] ExitRequested: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Both buttons locked while busy, and the status line says "Rejoining...".
    void SetBusy(bool busy);
    void SetStatus(const std::string& text);

private:
    Platform::UI::Canvas::Button* BuildButton(const std::string& name, const std::string& key,
                                              const std::string& sprite, Platform::Engine::Color labelColor,
                                              Platform::Engine::Vector2 offset);
};

}  // namespace HN::UI::Screens
