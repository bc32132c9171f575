#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class InputField;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// Asks for the six-character code of a friend's room. Only the characters
// room codes use go into the field, upper-cased (JoinCodeRules); a full code
// raises JoinRequested and the opener performs the join. Main thread only.
class JoinByCodePopup : public BasePopupPanel {
public:
    static constexpr Platform::Engine::Color TitleBlue{0.21f, 0.6708f, 1.0f, 1.0f};
    static constexpr float ShortCodeToastSeconds = 2.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::InputField> CodeInput;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> JoinButton;
    Platform::Engine::EngineEvent<const std::string&> JoinRequested{"[JoinByCodePopup] JoinRequested: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetBusy(bool busy);
    // The field's code when complete raises JoinRequested; else a toast.
    void Submit();

private:
    void BuildCodeInput();
    void BuildJoinButton();
};

}  // namespace HN::UI::Screens
