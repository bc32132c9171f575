/*
 * Builds the consent explanation popup and turns its buttons into a single reported outcome. Build
 * lays out the texts and buttons on a shared shell and gives each button a callback that leads to
 * Answer. Answer and HideImmediately share one resolved flag: whichever comes first raises its
 * event and silences the other. ShowPreConsent clears that flag, so it is the call to use for
 * showing the popup.
 */
#include "ui/toolkit/PreConsentPopup.h"

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

GameObject* PreConsentPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<PreConsentPopup>("PreConsentPopup", &parent, {800.0f, 586.0f}, false);
    popup->DestroyWhenHidden = true;
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    SystemUiKit::ApplyPanelTexture(panel, SystemUiKit::PopupWhiteBg, 20.0f, PanelOrange);

    Canvas::Text* title = HNUIFactory::CreateOutlinedText("Title", panel, "Help Keep Ads Relevant", 36.0f, 0.35f, true);
    Loc::Bind(title, "Help Keep Ads Relevant");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {400.0f, 50.0f},
                             {0.0f, -20.0f});
    popup->TitleLabel = title;
    SystemUiKit::CreateTitleLine(panel, 74.0f, Color{0.27f, 0.27f, 0.27f, 0.235f});

    Canvas::Text* message = HNUIFactory::CreateOutlinedText("Message", panel, ConsentMessage, 24.0f, 0.35f, true,
                                                            Canvas::TextAlignment::Top);
    // The message is bound for translation only if its key exists; otherwise the English text set
    // above stays.
    if (Hobnook::Core::LocalizationManager::Shared().HasKey(ConsentMessage)) {
        Loc::Bind(message, ConsentMessage);
    }
    message->wordWrap = true;
    Canvas::RectTransform& messageRect = Canvas::RectTransform::Of(message->GetGameObject());
    // The anchors cover a share of the panel: at 800x586 the text area is 640 wide and 293 high.
    // The zero offsets below keep it exactly on those anchors.
    messageRect.SetAnchors({0.1f, 0.3f}, {0.9f, 0.8f});
    messageRect.SetOffsetMin({0.0f, 0.0f});
    messageRect.SetOffsetMax({0.0f, 0.0f});
    popup->MessageLabel = message;

    Canvas::Text* footer = HNUIFactory::CreateOutlinedText("Footer", panel, ConsentFooter, 20.0f, 0.35f, true);
    Loc::Bind(footer, ConsentFooter);
    footer->wordWrap = true;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(footer->GetGameObject()), {0.5f, 0.0f}, {640.0f, 32.0f},
                             {0.0f, 112.0f});

    Canvas::RectTransform* row = HNUIFactory::CreateRect("Buttons", panel);
    HNUIFactory::SetAnchored(row, {0.5f, 0.0f}, {400.0f, 78.0f}, {0.0f, 30.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), 20.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Handle<PreConsentPopup> self(popup);
    // Makes one click callback per answer. Each holds a handle, so a click that arrives after the
    // popup is gone does nothing.
    auto answer = [self](bool accepted) {
        return [self, accepted] {
            if (self) {
                self->Answer(accepted);
            }
        };
    };
    Canvas::Button* decline =
        SystemUiKit::CreateNineButton("Decline", row, SystemUiKit::SquareGray, "Not Now", 25.0f, nullptr, answer(false));
    HNUIFactory::SetLayoutSize(decline->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               180.0f, 78.0f);
    popup->DeclineButton = decline;
    Canvas::Button* accept =
        SystemUiKit::CreateNineButton("Accept", row, SystemUiKit::ButtonPurple, "Continue", 25.0f, nullptr, answer(true));
    HNUIFactory::SetLayoutSize(accept->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               180.0f, 78.0f);
    popup->AcceptButton = accept;
    // Closing with the cross counts as declining, so it raises UserChoiceMade with false and not
    // DismissedWithoutChoice.
    SystemUiKit::CreateCloseButton(panel, answer(false));
    // Buttons and the close button draw above the texts.
    row->GetTransform().SetAsLastSibling();
    // This has to follow the row's move to the end, or the row would cover the close button.
    // Stopping at the first match also means the child list is not walked further once its order
    // has changed.
    for (Canvas::RectTransform* child : panel->ChildRects()) {
        if (child->GetGameObject().Name() == "CloseButton") {
            child->GetTransform().SetAsLastSibling();
            break;
        }
    }
    return &popup->GetGameObject();
}

void PreConsentPopup::ShowPreConsent() {
    // Cleared before showing, so an earlier answer does not make the buttons dead on a second
    // showing.
    _resolved = false;
    Show();
}

void PreConsentPopup::Answer(bool accepted) {
    if (_resolved) {
        return;
    }
    // Set before anything is raised, so a second tap, or a listener that hides the popup, cannot
    // produce a second outcome.
    _resolved = true;
    Hobnook::Core::Utils::Log(std::string("[PreConsentPopup] user ") + (accepted ? "accepted" : "declined"));
    Hobnook::Telemetry::AnalyticsEvents::TrackPreConsentChoice(accepted);
    Hobnook::Telemetry::AnalyticsEvents::TrackConsentFormShown("pre_consent", true);
    // A listener may destroy the popup while handling the choice, so the handle is checked before
    // Hide touches it.
    Handle<PreConsentPopup> self(this);
    UserChoiceMade.Raise(accepted);
    if (self) {
        Hide();
    }
}

void PreConsentPopup::HideImmediately() {
    if (!_resolved) {
        // The flag goes up before the event, so a listener that calls back into Answer or this
        // method does not raise another one.
        _resolved = true;
        DismissedWithoutChoice.Raise();
    }
    BasePopupPanel::HideImmediately();
}

}  // namespace HN::UI::Screens
