/*
 * Builds and drives the tutorial's full-screen popup, which shows either an instruction card or a
 * completion panel. BindTutorialShell gives the shell coordinator a builder that ends in Build;
 * Next hides the popup while the player plays, and ShowCompletionPanel brings the same object
 * back. Finish and Skip both end the tutorial through one completion handler shared by the whole
 * process, so it has to be set before either press can take effect. StartWithCards resets the step
 * and the flags that make each run end once.
 */
#include "ui/screens/progression/TutorialPopup.h"

#include <utility>

#include "core/Loc.h"
#include "gameplay/tutorial/TutorialAdminPolicy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/screens/progression/TutorialImages.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr Vector2 PopupSize{1920.0f, 1080.0f};
constexpr Color PanelColor{0.1f, 0.1f, 0.1f, 1.0f};
constexpr float ButtonBorder = 20.0f;

// A function-local static, created on first use and shared by every popup. It is empty until a
// handler is set, and CompleteThroughAppRoot checks for that.
TutorialPopup::CompleteTutorialHandler& CompletionHandlerSlot() {
    static TutorialPopup::CompleteTutorialHandler handler;
    return handler;
}

// A blue sliced button at the bottom (anchor x), offset from that corner, with a white label bound to key.
Canvas::Button* CreateCardButton(const std::string& name, Canvas::RectTransform* parent, Vector2 anchor,
                                 Vector2 size, Vector2 offset, const char* key, float fontSize,
                                 std::function<void()> onClick) {
    Canvas::Image* background =
        HNNineSlice::CreateNineImage(name, parent, TutorialPopup::ButtonArt, ButtonBorder);
    // The image is the button's target graphic, so it has to accept pointer hits for presses to
    // arrive.
    background->raycastTarget = true;
    Canvas::RectTransform* rect = HNUIFactory::SetAnchored(
        &Canvas::RectTransform::Of(background->GetGameObject()), anchor, size, offset);
    auto* button = background->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = background;
    button->onClick.Subscribe(std::move(onClick));
    background->GetGameObject().AddComponent<HNButtonScale>();
    Canvas::Text* label = ProgressionUiKit::CreateTitleWhite("Label", rect, key, fontSize);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
    Loc::Bind(label, key);
    return button;
}

}  // namespace

void TutorialPopup::SetCompleteTutorialHandler(CompleteTutorialHandler completeTutorial) {
    CompletionHandlerSlot() = std::move(completeTutorial);
}

// Clears the handler only. The builder that BindTutorialShell gave the coordinator stays there and
// is reset through the coordinator.
void TutorialPopup::ResetStatics() {
    CompletionHandlerSlot() = nullptr;
}

void TutorialPopup::BindTutorialShell(CompleteTutorialHandler completeTutorial) {
    SetCompleteTutorialHandler(std::move(completeTutorial));
    // The builder captures nothing, so it does not depend on any popup being alive. Without a
    // parent it builds nothing and returns null.
    Hobnook::Core::TutorialShellCoordinator::SetTutorialPopupBuilder(
        [](Platform::Engine::Transform* parent, bool showIntro) -> GameObject* {
            if (parent == nullptr) {
                return nullptr;
            }
            return Build(Canvas::RectTransform::Of(parent->GetGameObject()), showIntro);
        });
}

// Returns the popup's game object, with either the first card already showing or both panels off
// until a later call turns one on.
GameObject* TutorialPopup::Build(Canvas::RectTransform& parent, bool startIntro) {
    auto* popup = CreateShell<TutorialPopup>("TutorialPopup", &parent, PopupSize, false);
    if (Canvas::RectTransform* panel = popup->MainPanel.Get()) {
        HNUIFactory::FullStretch(panel);
        if (auto* image = panel->GetGameObject().GetComponent<Canvas::Image>()) {
            // The shell's sprite is removed so that the stretched panel is one flat colour over
            // the whole screen.
            HNUIAssets::SetSprite(*image, nullptr);
            image->color = PanelColor;
        }
        if (Platform::Engine::Transform* border = panel->GetTransform().Find("Border")) {
            border->GetGameObject().SetActive(false);
        }
    }
    // Next only hides the popup, and the completion panel is later shown on this same object, so
    // hiding must not destroy it.
    popup->DestroyWhenHidden = false;
    // Must come before StartTutorial and the else branch, both of which use the panels created
    // here.
    popup->BuildContent();
    if (startIntro) {
        popup->StartTutorial();
    } else {
        popup->TutorialPanel->SetActive(false);
        popup->CompleteTutorialPanel->SetActive(false);
    }
    return &popup->GetGameObject();
}

void TutorialPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // The button callbacks hold this handle instead of a bare pointer and test it first, so a
    // click that arrives after the popup is gone does nothing.
    Handle<TutorialPopup> self(this);

    Canvas::RectTransform* card = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Tutorial Panel", panel));
    TutorialPanel = &card->GetGameObject();
    Canvas::Image* picture = HNUIFactory::CreateImage("tutorial", card);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(picture->GetGameObject()));
    picture->preserveAspect = true;
    // Gives the picture a first sprite; ShowTutorialStep sets it again from the key of the card in
    // play. If the sprite does not load, the image is simply left without one here.
    if (auto path = TutorialImages::PicturePath(TutorialImages::BurgerCheese)) {
        if (auto sprite = HNUIAssets::LoadSprite(*path)) {
            HNUIAssets::SetSprite(*picture, sprite);
        }
    }
    TutorialImage = picture;

    NextTutorialButton = CreateCardButton("NextButton", card, {0.5f, 0.0f}, {224.0f, 75.0f}, {0.0f, 46.0f},
                                          "Next", 30.0f, [self] {
                                              if (self) {
                                                  self->OnNextTutorialPressed();
                                              }
                                          });
    SkipTutorialButton = CreateCardButton("SkipButton", card, {0.0f, 0.0f}, {160.0f, 64.0f}, {32.0f, 46.0f},
                                          "Skip", 26.0f, [self] {
                                              if (self) {
                                                  self->OnSkipTutorialPressed();
                                              }
                                          });
    // Off until RefreshSkipVisibility finds an admin key, so a popup built without the intro does
    // not offer Skip.
    SkipTutorialButton->GetGameObject().SetActive(false);

    Canvas::RectTransform* done =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("Tutorial Completed", panel));
    CompleteTutorialPanel = &done->GetGameObject();
    // Fully opaque, and created before the label and the button that belong on top of it.
    Canvas::Image* black =
        HNUIFactory::CreateImage("Background", done, nullptr, Color{0.0f, 0.0f, 0.0f, 1.0f});
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(black->GetGameObject()));
    Canvas::Text* completed =
        ProgressionUiKit::CreateTitleWhite("CompletedLabel", done, "Tutorial Completed", 80.0f);
    Loc::Bind(completed, "Tutorial Completed");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(completed->GetGameObject()), {0.5f, 0.5f},
                             {1400.0f, 120.0f});
    CompletedLabel = completed;
    // The label says Next as on the card, but the object name differs, which lets the two buttons
    // be told apart by name.
    NextFinishTutorialButton = CreateCardButton("FinishButton", done, {0.5f, 0.0f}, {224.0f, 75.0f},
                                                {0.0f, 86.0f}, "Next", 30.0f, [self] {
                                                    if (self) {
                                                        self->OnFinishTutorialPressed();
                                                    }
                                                });
    done->GetGameObject().SetActive(false);
}

void TutorialPopup::StartTutorial() {
    StartWithCards({TutorialImages::BurgerCheese});
}

// The key is not checked here. An unknown one still shows the card panel, with whatever picture
// was there before.
void TutorialPopup::StartLevelSpecificTutorial(const std::string& cardKey) {
    StartWithCards({cardKey});
}

// Every run starts here. Clearing the flags lets a popup that has already finished once accept
// Finish, Skip and the completion panel again.
void TutorialPopup::StartWithCards(std::vector<std::string> cards) {
    _currentTutorialStep = 0;
    _tutorialCompletionHandled = false;
    _finishInFlight = false;
    _skipInFlight = false;
    _tutorialSteps = std::move(cards);
    // Read again for each run, since the admin key may have changed since the popup was built.
    RefreshSkipVisibility();
    ShowTutorialStep();
}

void TutorialPopup::ShowTutorialStep() {
    // Covers an empty list too: step 0 is not below a size of 0, so a warning is logged and the
    // panels stay as they were.
    if (_currentTutorialStep < 0 || _currentTutorialStep >= static_cast<int>(_tutorialSteps.size())) {
        Log::Warning("[TutorialPopup] Invalid tutorial step: " + std::to_string(_currentTutorialStep));
        return;
    }
    const std::string& key = _tutorialSteps[static_cast<std::size_t>(_currentTutorialStep)];
    // Tracked before the picture is looked up, so a card counts as shown even when its key is
    // unknown or its sprite fails to load.
    Hobnook::Telemetry::AnalyticsEvents::TrackTutorialCardShown(key, _currentTutorialStep, false);
    // An unknown key is passed over silently; a known key whose sprite does not load logs a
    // warning. Either way the old picture stays and the panel is still shown.
    if (auto path = TutorialImages::PicturePath(key)) {
        if (auto sprite = HNUIAssets::LoadSprite(*path)) {
            if (Canvas::Image* picture = TutorialImage.Get()) {
                HNUIAssets::SetSprite(*picture, sprite);
            }
        } else {
            Log::Warning("[TutorialPopup] Failed to load tutorial image: " + *path);
        }
    }
    if (TutorialPanel) {
        TutorialPanel->SetActive(true);
    }
    if (CompleteTutorialPanel) {
        CompleteTutorialPanel->SetActive(false);
    }
}

// Reads the saved key on each call and only asks whether it is non-empty, leaving the decision to
// the policy.
bool TutorialPopup::CanSkipNow() {
    return Hobnook::Gameplay::Tutorial::TutorialAdminPolicy::CanSkipTutorial(
        !Hobnook::Save::SaveData::GetAdminKey().empty());
}

void TutorialPopup::RefreshSkipVisibility() {
    if (SkipTutorialButton) {
        SkipTutorialButton->GetGameObject().SetActive(CanSkipNow());
    }
}

// Dismisses the card without ending the tutorial: no flag is set and the completion handler is not
// called, so ShowCompletionPanel can still follow.
void TutorialPopup::OnNextTutorialPressed() {
    Log::Info("[TutorialPopup] Tutorial image dismissed - waiting for actual task completion");
    if (TutorialPanel) {
        TutorialPanel->SetActive(false);
    }
    if (CompleteTutorialPanel) {
        CompleteTutorialPanel->SetActive(false);
    }
    HideTemporarily();
}

// Runs once per start: a second call returns at the flag, so a repeated report of completion
// cannot reopen the panel after Finish. The object, dim and main panel are switched on one by one
// because the popup may have been hidden by Next.
void TutorialPopup::ShowCompletionPanel() {
    if (_tutorialCompletionHandled) {
        return;
    }
    _tutorialCompletionHandled = true;
    if (!GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
    }
    if (Canvas::Image* dim = Dim.Get()) {
        dim->GetGameObject().SetActive(true);
        dim->raycastTarget = true;
    }
    if (MainPanel) {
        MainPanel->GetGameObject().SetActive(true);
    }
    if (TutorialPanel) {
        TutorialPanel->SetActive(false);
    }
    if (CompleteTutorialPanel) {
        CompleteTutorialPanel->SetActive(true);
    }
    // Last, so the popup appears with the card already off and the completion panel on.
    Show();
}

void TutorialPopup::CompleteThroughAppRoot(const char* reason, const char* missingRootWarning) {
    // Copied: ending the tutorial changes scenes, and a test or the root may swap the handler meanwhile.
    const CompleteTutorialHandler handler = CompletionHandlerSlot();
    // The handler returns false when it could not end the tutorial. That and an empty slot both
    // lead to the caller's warning, and the caller still hides the popup.
    if (!handler || !handler(reason)) {
        Log::Warning(missingRootWarning);
    }
}

void TutorialPopup::OnFinishTutorialPressed() {
    // Finish and Skip block each other as well as themselves, so a double click or one press after
    // the other ends the tutorial only once.
    if (_finishInFlight || _skipInFlight) {
        return;
    }
    // Set before the handler runs, so a press that arrives while it is still working is ignored.
    _finishInFlight = true;
    // Taken before the call because the handler can change scenes and destroy this popup; Hide
    // runs only if the handle still holds.
    Handle<TutorialPopup> self(this);
    CompleteThroughAppRoot(FinishReason, "[TutorialPopup] Finish pressed but AppConfig.Instance is null");
    if (self) {
        Hide();
    }
}

void TutorialPopup::OnSkipTutorialPressed() {
    if (_finishInFlight || _skipInFlight) {
        return;
    }
    // Checked again at the press, because the button's visibility may be out of date. A blocked
    // press corrects the button and leaves the in-flight flag clear, so Finish still works and
    // Skip can be tried again.
    if (!CanSkipNow()) {
        Log::Warning("[TutorialPopup] Skip blocked \xE2\x80\x94 admin key required");
        RefreshSkipVisibility();
        return;
    }
    _skipInFlight = true;
    Handle<TutorialPopup> self(this);
    CompleteThroughAppRoot(SkipReason, "[TutorialPopup] Skip pressed but AppConfig.Instance is null");
    if (self) {
        Hide();
    }
}

}  // namespace HN::UI::Screens
