/*
 * Declares the popup that asks for consent and reports the result through two events. A caller
 * builds it, subscribes to both events and then calls ShowPreConsent; the buttons and the hide
 * path do the rest.
 */
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// Explains tracking before the system's own question. Shown in place, not
// stacked. Ends with exactly one event: UserChoiceMade, or
// DismissedWithoutChoice when it is hidden without an answer.
class PreConsentPopup : public BasePopupPanel {
public:
    static constexpr Platform::Engine::Color PanelOrange{1.0f, 0.7f, 0.15f, 1.0f};
    // This text is also the key used to look up its translation, so changing the wording here
    // changes the key too. The space after each bullet's bytes ends the hex escape, which would
    // otherwise take in a following letter from A to F.
    static constexpr const char* ConsentMessage =
        "Apple will ask whether Hobnook may track activity across other companies' apps and websites.\n\n"
        "Allowing tracking helps us:\n\xE2\x80\xA2 Measure whether ads are working\n"
        "\xE2\x80\xA2 Show ads that may be more relevant\n\xE2\x80\xA2 Keep supporting free content\n\n"
        "Ads can still appear if you choose not to allow tracking.";
    static constexpr const char* ConsentFooter = "You can change this later in iOS Settings.";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MessageLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> AcceptButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> DeclineButton;
    Platform::Engine::EngineEvent<bool> UserChoiceMade{"[PreConsentPopup] "};
    Platform::Engine::EngineEvent<> DismissedWithoutChoice{"[PreConsentPopup] "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    void ShowPreConsent();
    void Answer(bool accepted);
    void HideImmediately() override;

private:
    // True once an outcome has been raised for the current showing.
    bool _resolved = false;
};

}  // namespace HN::UI::Screens
