/*
 * Builds a popup with one text field and one button and hands a complete code to whoever
 * subscribed. Build creates the shell first, since both child builders hang their parts on its
 * MainPanel. Enter in the field and a click on the button meet in Submit, which either raises
 * JoinRequested or shows a toast. The popup neither closes itself nor joins anything; the
 * subscriber does that, using SetBusy to lock the controls meanwhile.
 */
#include "ui/screens/menu/JoinByCodePopup.h"

#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectMask2D.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/menu/JoinCodeRules.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

GameObject* JoinByCodePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<JoinByCodePopup>("JoinByCode", &parent, {760.0f, 520.0f}, true);
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    Canvas::Text* title = HNUIFactory::CreateText("Title", panel, "Join by Code", 56.0f, TitleBlue,
                                                  HNTheme::FontDisplay(), Canvas::TextAlignment::Center);
    Loc::Bind(title, "Join by Code");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {500.0f, 110.0f},
                             {0.0f, -6.0f});
    popup->BuildCodeInput();
    popup->BuildJoinButton();
    return &popup->GetGameObject();
}

// The box is both the panel's child and the field's clickable graphic. The text and the
// placeholder sit in an inset, masked area inside it, so long glyph runs are cut at the area's
// edge and do not spill over the box.
void JoinByCodePopup::BuildCodeInput() {
    Canvas::Image* box = HNUIFactory::CreatePanel("CodeInput", MainPanel.Get(), Color::White(), true, 12.0f);
    box->raycastTarget = true;
    Canvas::RectTransform* boxRect = &Canvas::RectTransform::Of(box->GetGameObject());
    HNUIFactory::SetAnchored(boxRect, {0.5f, 0.5f}, {600.0f, 130.0f}, {0.0f, 20.0f});
    auto* field = box->GetGameObject().AddComponent<Canvas::InputField>();
    field->targetGraphic = box;

    Canvas::RectTransform* area = HNUIFactory::CreateRect("TextArea", boxRect);
    area->Stretch(24.0f, 10.0f, 24.0f, 10.0f);
    area->GetGameObject().AddComponent<Canvas::RectMask2D>();
    Canvas::Text* placeholder = HNUIFactory::CreateText("Placeholder", area, "ENTER CODE", 56.0f,
                                                        Color{0.7f, 0.7f, 0.7f, 1.0f}, HNTheme::FontBlack());
    Loc::Bind(placeholder, "ENTER CODE");
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(placeholder->GetGameObject()));
    // A literal text, unlike the placeholder: it holds what the player types, so it gets no
    // translation binding.
    Canvas::Text* text = HNUIFactory::CreateLiteralText("Text", area, "", 56.0f, HNTheme::TextDark, HNTheme::FontBlack());
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));

    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = JoinCodeRules::CodeLength;
    // Each added character is replaced by its upper-case form, or by '\0' when room codes do not
    // use it. The length limit and this filter together let Submit check the length alone.
    field->onValidateInput = [](const std::string&, size_t, char added) { return JoinCodeRules::NormalizeChar(added); };
    // The subscription holds a handle and not a raw this, so a submit that arrives after the popup
    // is destroyed does nothing.
    const Handle<JoinByCodePopup> self(this);
    field->onSubmit.Subscribe([self](const std::string&) {
        if (self) {
            self->Submit();
        }
    });
    CodeInput = field;
}

void JoinByCodePopup::BuildJoinButton() {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect("JoinButton", MainPanel.Get());
    HNUIFactory::SetAnchored(rect, {0.5f, 0.0f}, {330.0f, 92.0f});
    // With anchor and pivot both at the bottom centre, the 40 below is the gap between the panel's
    // lower edge and the button's.
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 40.0f});
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    const auto sprite = HNUIAssets::LoadSprite("Textures/LayerLab/Button02_Blue");
    HNUIAssets::SetSprite(*image, sprite);
    image->type = Canvas::ImageType::Sliced;
    // The multiplier matters to a sliced image with a border, so it is set only when the sprite
    // loaded and has one.
    if (sprite != nullptr && sprite->HasBorder()) {
        image->pixelsPerUnitMultiplier = 2.0f;
    }
    Canvas::Text* label =
        HNUIFactory::CreateText("Label", rect, "Join", 32.0f, HNTheme::TextWhite, HNTheme::FontBlack());
    Loc::Bind(label, "Join");
    label->wordWrap = false;
    Canvas::RectTransform::Of(label->GetGameObject()).Stretch(0.0f, 0.0f, 0.0f, 8.0f);
    auto* button = rect->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = image;
    rect->GetGameObject().AddComponent<HNButtonScale>();
    const Handle<JoinByCodePopup> self(this);
    button->onClick.Subscribe([self] {
        if (self) {
            self->Submit();
        }
    });
    JoinButton = button;
}

// Either control may already be gone, so each handle is resolved and tested by itself.
void JoinByCodePopup::SetBusy(bool busy) {
    if (Canvas::Button* button = JoinButton.Get()) {
        button->interactable = !busy;
    }
    if (Canvas::InputField* field = CodeInput.Get()) {
        field->interactable = !busy;
    }
}

void JoinByCodePopup::Submit() {
    // A missing field reads as an empty code and takes the same toast road as a short one.
    const Canvas::InputField* field = CodeInput.Get();
    const std::string code = field != nullptr ? field->GetText() : std::string();
    if (!JoinCodeRules::IsComplete(code)) {
        Utils::SpawnNotification(Loc::Tr("Enter the full %s-character code", {JoinCodeRules::CodeLength}),
                                 ShortCodeToastSeconds);
        return;
    }
    // The code is a local copy, so subscribers may lock or close the popup without touching the
    // text they were given.
    JoinRequested.Raise(code);
}

}  // namespace HN::UI::Screens
