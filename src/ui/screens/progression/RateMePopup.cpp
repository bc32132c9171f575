/*
 * Decides when the rate prompt is due, builds it and makes sure that it is answered and recorded
 * once. The three button handlers first claim the answer through BeginResponse, then report it to
 * analytics and the log, and end in MarkShownAndHide. Hide and HideImmediately write the save flag
 * themselves, so a popup that is closed from outside is recorded as well. Two flags on the
 * instance, _responded and _markedShown, keep repeated calls from reporting or saving twice.
 */
#include "ui/screens/progression/RateMePopup.h"

#include <string>

#include "core/Loc.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "save/RateMeGate.h"
#include "save/SaveData.h"
#include "shell/ReviewRequestService.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Save::RateMeGate;
using Hobnook::Save::SaveData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

constexpr Platform::Engine::Vector2 PanelSize{600.0f, 345.0f};
constexpr Platform::Engine::Color PanelTint{1.0f, 0.433f, 0.0f, 1.0f};
constexpr float PanelBorder = 20.0f;
constexpr float ButtonBorder = 20.0f;
constexpr float ButtonHeight = 72.0f;

// A white sliced button with an outlined label bound to key.
Canvas::Button* CreateAnswerButton(const std::string& name, Canvas::RectTransform* row, float width,
                                   const char* key, std::function<void()> onClick) {
    Canvas::Image* background = HNNineSlice::CreateNineImage(name, row, RateMePopup::ButtonArt, ButtonBorder);
    // The image is the surface that receives the pointer, so without this the button could not be
    // clicked.
    background->raycastTarget = true;
    // The size is given twice: here for the row's layout, and below on the rectangle itself.
    HNUIFactory::SetLayoutSize(background, width, ButtonHeight);
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(background->GetGameObject());
    rect->SetSizeDelta({width, ButtonHeight});
    auto* button = background->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = background;
    button->onClick.Subscribe(std::move(onClick));
    background->GetGameObject().AddComponent<HNButtonScale>();

    Canvas::Text* label = ProgressionUiKit::CreateTitleWhite("Label", rect, key, 20.0f);
    Canvas::RectTransform& labelRect = Canvas::RectTransform::Of(label->GetGameObject());
    HNUIFactory::FullStretch(&labelRect);
    // Lowers the label's top edge by 8, which leaves 64 of the 72 units and moves centred text 4
    // units below the button's middle.
    labelRect.SetOffsetMax({0.0f, -8.0f});
    Loc::Bind(label, key);
    return button;
}

}  // namespace

bool RateMePopup::ShouldShowRatePopup(int clearedDistinctLevels, bool alreadyShown, bool signedIn) {
    return RateMeGate::ShouldShow(alreadyShown, signedIn, clearedDistinctLevels);
}

bool RateMePopup::ShouldShowRatePopup() {
    const bool alreadyShown = SaveData::IsRateMePopupShown();
    const bool signedIn = Hobnook::Save::UserData::CurrentUser() != nullptr;
    const int cleared = SaveData::GetClearedStoryLevelCount();
    // The decision is left to the overload without logging, so the log lines below only explain it
    // and cannot change it. Two distinct cleared levels, a signed-in player and no earlier showing
    // give true.
    const bool due = ShouldShowRatePopup(cleared, alreadyShown, signedIn);
    // The first reason that applies is the one logged: an earlier showing hides a missing user,
    // and both hide a lack of levels.
    if (alreadyShown) {
        Log::Info("[RateMePopup] Already shown before, not showing again");
    } else if (!signedIn) {
        Log::Info("[RateMePopup] No current user, not showing");
    } else if (due) {
        Log::Info("[RateMePopup] User has " + std::to_string(cleared) +
                  " distinct cleared levels, should show");
    } else {
        Log::Info("[RateMePopup] User has only " + std::to_string(cleared) +
                  " distinct cleared levels, need " + std::to_string(RateMeGate::LevelsRequiredToShow));
    }
    return due;
}

GameObject* RateMePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<RateMePopup>("RateMePopup", &parent, PanelSize, false);
    // The skin hides the shell's own close button, so it is applied before BuildContent adds the
    // popup's.
    ProgressionUiKit::SkinPanel(*popup, PanelArt, PanelBorder, PanelTint);
    popup->DestroyWhenHidden = true;
    popup->BuildContent();
    return &popup->GetGameObject();
}

void RateMePopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // The callbacks hold a handle instead of this, because the handle tests false once the popup
    // is destroyed and a late click then does nothing.
    Handle<RateMePopup> self(this);

    Canvas::Text* question = ProgressionUiKit::CreateTitleWhite("Message", panel, QuestionKey, 24.0f);
    question->wordWrap = true;
    Loc::Bind(question, QuestionKey);
    // A width of 516 in the 600 wide panel leaves 42 on each side for the wrapped question, which
    // is raised by 34 to make room for the buttons.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(question->GetGameObject()), {0.5f, 0.5f},
                             {516.0f, 168.0f}, {0.0f, 34.0f});
    MessageLabel = question;

    Canvas::RectTransform* row = HNUIFactory::CreateRect("ButtonRow", panel);
    HNUIFactory::SetAnchored(row, {0.5f, 0.0f}, {400.0f, 80.0f});
    row->SetAnchoredPosition({0.0f, 15.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), 20.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, false);
    // Buttons of 190 and 140 take 330 of the row's 400 units, leaving 70 for the gap and the
    // margins.
    MaybeLaterButton = CreateAnswerButton("NoButton", row, 190.0f, NoKey, [self] {
        if (self) {
            self->OnNoPressed();
        }
    });
    RateButton = CreateAnswerButton("YesButton", row, 140.0f, YesKey, [self] {
        if (self) {
            self->OnYesPressed();
        }
    });

    CloseButton = ShopUiKit::CreateCloseButton(
        panel,
        [self] {
            if (self) {
                self->OnClosePressed();
            }
        },
        60.0f, Platform::Engine::Vector2{8.0f, 4.0f});
}

// The flag is saved and the buttons are stopped before the base class hides the popup, because
// hiding ends in its destruction. HideImmediately keeps the same order.
void RateMePopup::Hide() {
    EnsureMarkedShown();
    StopAnswers();
    BasePopupPanel::Hide();
}

void RateMePopup::HideImmediately() {
    EnsureMarkedShown();
    StopAnswers();
    BasePopupPanel::HideImmediately();
}

void RateMePopup::OnYesPressed() {
    if (!BeginResponse()) {
        return;
    }
    // The result only feeds the analytics and the log. The prompt counts as shown either way, so a
    // platform without a native review does not ask again.
    const bool nativeInvoked = Hobnook::Core::ReviewRequestService::RequestReview();
    // The platform name and the outcome share one field, for example "Linux|noop" when no native
    // prompt was opened.
    AnalyticsEvents::TrackRatePromptResponded(
        "rate", Platform::Engine::Application::PlatformName() + (nativeInvoked ? "|native" : "|noop"));
    Log::Info(std::string("[RateMePopup] Yes button pressed (nativeInvoked=") +
              (nativeInvoked ? "True" : "False") + ")");
    MarkShownAndHide();
}

void RateMePopup::OnNoPressed() {
    if (!BeginResponse()) {
        return;
    }
    AnalyticsEvents::TrackRatePromptResponded("dismiss", "");
    Log::Info("[RateMePopup] No button pressed");
    MarkShownAndHide();
}

void RateMePopup::OnClosePressed() {
    if (!BeginResponse()) {
        return;
    }
    // The close button counts as a dismissal like No, and only the second value, "close" instead
    // of an empty text, tells them apart.
    AnalyticsEvents::TrackRatePromptResponded("dismiss", "close");
    Log::Info("[RateMePopup] Close button pressed");
    MarkShownAndHide();
}

bool RateMePopup::BeginResponse() {
    if (_responded) {
        return false;
    }
    // Sets _responded, so the next call returns false and a second tap during the closing
    // animation is ignored.
    StopAnswers();
    return true;
}

void RateMePopup::StopAnswers() {
    // Hiding comes through here too, so HasResponded is also true for a popup that was closed
    // without an answer.
    _responded = true;
    for (Canvas::Button* button : {RateButton.Get(), MaybeLaterButton.Get(), CloseButton.Get()}) {
        // A handle can be empty, for example when the popup is hidden before BuildContent has
        // filled it.
        if (button != nullptr) {
            button->interactable = false;
        }
    }
}

void RateMePopup::MarkShownAndHide() {
    // Hide calls this again, and the second call returns at once because _markedShown is already
    // set.
    EnsureMarkedShown();
    Hide();
}

void RateMePopup::EnsureMarkedShown() {
    if (_markedShown) {
        return;
    }
    // The latch belongs to this popup object and not to the save, so a newly built popup writes
    // the flag again.
    _markedShown = true;
    SaveData::SetRateMePopupShown(true);
    Log::Info("[RateMePopup] Marked as shown permanently");
}

}  // namespace HN::UI::Screens
