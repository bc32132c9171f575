#pragma once

#include "core/OneShotBooleanResolution.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// Asks the player to wear headphones before voice chat. Answers once: true
// for "Turn On", false for "Cancel", and false too when it is closed in any
// other way (Escape, the stack cleared, a scene change), so a caller waiting
// on the answer is never left waiting.
class HeadphoneWarningPopup : public BasePopupPanel {
public:
    Platform::Engine::Handle<Platform::UI::Canvas::Image> HeadphoneIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MessageLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ImprovementNoteLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> TurnOnButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CancelButton;
    // Raised once with the answer.
    Hobnook::Core::OneShotBooleanResolution& ChoiceMade() { return _choice; }

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Shows the warning under parent and answers with the player's choice: false at once when it
    // cannot be shown (no parent, a build that failed), false too when it closes without one.
    static Platform::Async::Task<bool> AskAsync(Platform::UI::Canvas::RectTransform* parent);
    void ShowWarning();
    void Answer(bool turnOn);

    void HideImmediately() override;
    void OnDestroy() override;

private:
    Hobnook::Core::OneShotBooleanResolution _choice;
};

}  // namespace HN::UI::Screens
