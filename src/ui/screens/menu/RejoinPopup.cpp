/*
 * Builds the popup's title, status line and two buttons on a shell from the base class, then lets
 * the owner steer it. A click runs a lambda that raises the popup's own event, and subscribers
 * take it from there. Build stores the widgets in handles, and SetBusy and SetStatus later reach
 * them through those, doing nothing for a handle that is empty.
 */
#include "ui/screens/menu/RejoinPopup.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

// CreateShell comes first because it supplies MainPanel, the parent of everything added here and
// in BuildButton. The returned object is the popup's own, placed under parent.
GameObject* RejoinPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<RejoinPopup>("Rejoin", &parent, {820.0f, 520.0f}, false);
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    Canvas::Text* title = HNUIFactory::CreateText("Title", panel, "You Were In A Game", 56.0f, TitleBlue,
                                                  HNTheme::FontDisplay());
    Loc::Bind(title, "You Were In A Game");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {620.0f, 110.0f},
                             {0.0f, -6.0f});
    Canvas::Text* status = HNUIFactory::CreateText("Status", panel, "Go back to your game?", 30.0f, HNTheme::TextDark,
                                                   HNTheme::FontBlack());
    status->wordWrap = true;
    Loc::Bind(status, "Go back to your game?");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(status->GetGameObject()), {0.5f, 0.5f}, {640.0f, 120.0f},
                             {0.0f, 30.0f});
    popup->StatusLabel = status;
    // The click lambdas hold this handle, not the raw pointer, and test it, so a click that comes
    // after the popup is gone does nothing.
    const Handle<RejoinPopup> self(popup);
    // The buttons are 300 wide and centred at -170 and 170, so they span -320 to -20 and 20 to
    // 320: a gap of 40 between them, inside the shell's 820.
    popup->RejoinButton = popup->BuildButton("RejoinButton", "Rejoin", "Textures/LayerLab/Button02_Blue",
                                             HNTheme::TextWhite, {-170.0f, 40.0f});
    popup->RejoinButton->onClick.Subscribe([self] {
        if (self) {
            self->RejoinRequested.Raise();
        }
    });
    popup->ExitButton = popup->BuildButton("ExitButton", "Exit", "Textures/LayerLab/Button01_White",
                                           HNTheme::TextDark, {170.0f, 40.0f});
    popup->ExitButton->onClick.Subscribe([self] {
        if (self) {
            self->ExitRequested.Raise();
        }
    });
    return &popup->GetGameObject();
}

// The key is both the label's first text and its Loc key. The caller stores the returned pointer
// in a handle and subscribes to the click.
Canvas::Button* RejoinPopup::BuildButton(const std::string& name, const std::string& key, const std::string& sprite,
                                         Color labelColor, Vector2 offset) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, MainPanel.Get());
    HNUIFactory::SetAnchored(rect, {0.5f, 0.0f}, {300.0f, 92.0f});
    // With the pivot on the bottom edge, an offset of 40 puts that edge 40 above the panel's. A
    // pivot at mid height would put it at 40 - 46 = -6, below the panel.
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition(offset);
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    const auto art = HNUIAssets::LoadSprite(sprite);
    HNUIAssets::SetSprite(*image, art);
    image->type = Canvas::ImageType::Sliced;
    // The sprite may be null, so that is tested before its border; art without a border keeps the
    // default multiplier.
    if (art != nullptr && art->HasBorder()) {
        image->pixelsPerUnitMultiplier = 2.0f;
    }
    Canvas::Text* label = HNUIFactory::CreateText("Label", rect, key, 32.0f, labelColor, HNTheme::FontBlack());
    Loc::Bind(label, key);
    label->wordWrap = false;
    // Stretched over the button instead of sized, so the label follows the button's rect.
    Canvas::RectTransform::Of(label->GetGameObject()).Stretch(0.0f, 0.0f, 0.0f, 8.0f);
    auto* button = rect->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = image;
    rect->GetGameObject().AddComponent<HNButtonScale>();
    return button;
}

// Unlocking doesn't restore the status line: after SetBusy(false) it still reads "Rejoining..."
// until SetStatus replaces it.
void RejoinPopup::SetBusy(bool busy) {
    for (Canvas::Button* button : {RejoinButton.Get(), ExitButton.Get()}) {
        if (button != nullptr) {
            button->interactable = !busy;
        }
    }
    if (busy) {
        if (Canvas::Text* label = StatusLabel.Get()) {
            Loc::Bind(label, "Rejoining...");
        }
    }
}

// The text is shown as given, without a Loc lookup, so the caller passes the final words and not a
// key.
void RejoinPopup::SetStatus(const std::string& text) {
    if (Canvas::Text* label = StatusLabel.Get()) {
        label->text = text;
    }
}

}  // namespace HN::UI::Screens
