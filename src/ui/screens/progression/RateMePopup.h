#pragma once

#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The one-time "Do you like this game?" prompt with No, Yes and a close
// button. Yes asks the store's in-app review prompt. However the popup goes
// (an answer, the close button, the UI manager clearing its popups, a scene
// change), the save flag "rate_me_popup_shown" is written once and the prompt
// stays away until the local account data is cleared. Only the first answer
// counts. Destroyed when hidden; showing and stacking are the caller's.
class RateMePopup : public BasePopupPanel {
public:
    static constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr const char* ButtonArt = "Textures/LayerLab/Button01_White";
    static constexpr const char* QuestionKey = "Do you like this game?";
    static constexpr const char* NoKey = "rate_me_no";
    static constexpr const char* YesKey = "rate_me_yes";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> MessageLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> RateButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> MaybeLaterButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;

    // Whether the prompt is due now, from the save and the signed-in player,
    // with one log line giving the reason.
    static bool ShouldShowRatePopup();
    // The same rule on given inputs, without logging.
    static bool ShouldShowRatePopup(int clearedDistinctLevels, bool alreadyShown, bool signedIn);

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void Hide() override;
    void HideImmediately() override;

    void OnYesPressed();
    void OnNoPressed();
    void OnClosePressed();

    bool HasResponded() const { return _responded; }

private:
    void BuildContent();
    // True only for the first answer: it takes the popup's only answer and disables the buttons.
    bool BeginResponse();
    void MarkShownAndHide();
    void EnsureMarkedShown();
    void StopAnswers();

    bool _responded = false;
    bool _markedShown = false;
};

}  // namespace HN::UI::Screens
