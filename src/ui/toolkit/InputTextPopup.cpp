/*
 * Builds a text field and keeps it above the screen keyboard. WireInput picks the node to move,
 * records its resting position and subscribes to the field's events. From then on Update raises
 * that node while the keyboard is visible and the field has focus, and puts it back otherwise.
 * Edits and submits leave through TextChanged. The subscribed callbacks hold a raw this, so
 * OnDestroy has to remove them.
 */
#include "ui/toolkit/InputTextPopup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Selection.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/MiscSprites.h"

namespace HN::UI {

namespace {

constexpr Color FieldColour{0.18f, 0.18f, 0.18f, 1.0f};

}  // namespace

Platform::Engine::GameObject* InputTextPopup::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("InputText", &parent));
    auto* popup = root->GetGameObject().AddComponent<InputTextPopup>();

    Canvas::InputField* field = MiscSprites::CreateInputField("LineEdit", root, "", 34.0f);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(field->GetGameObject()), {0.5f, 0.5f}, {797.0f, 70.0f},
                             {-35.5f, -135.0f});
    if (auto* background = field->GetComponent<Canvas::Image>()) {
        // With no sprite and the simple type, the background is a flat rectangle of FieldColour.
        background->sprite.clear();
        background->type = Canvas::ImageType::Simple;
        background->color = FieldColour;
    }
    if (Canvas::Text* text = field->textComponent.Get()) {
        text->color = Color::White();
    }
    popup->InputField = field;

    Canvas::Image* panel = HNUIFactory::CreateImage("Panel", root, nullptr, FieldColour);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(panel->GetGameObject()), {0.5f, 0.5f}, {239.0f, 202.0f},
                             {-76.5f, 15.0f});
    popup->DemoPanel = panel;

    // Comes after the field is stored and placed, because wiring records its current position as
    // the resting one. TargetToMove is still empty here, so the field itself moves; to use a
    // target, set it and call WireInput again.
    popup->WireInput();
    return &root->GetGameObject();
}

float InputTextPopup::KeyboardHeightInCanvasUnits(float keyboardPixels, float scaleFactor) {
    // The floor avoids a division by zero. For example, 900 pixels at scale 1.5 are 600 units.
    return keyboardPixels / std::max(scaleFactor, 0.0001f);
}

float InputTextPopup::LiftedY(float currentY, float restingY, float keyboardUnits, float canvasHeight,
                              float fieldBottomY) {
    // The keyboard's top is at keyboardUnits - canvasHeight / 2. With keyboard 600, canvas 1080
    // and field bottom -170, the lift is 600 - 540 + 12 + 170 = 242. On the next frame the bottom
    // is at 72, the lift is 0 and the node stays put.
    const float lift = keyboardUnits - canvasHeight / 2.0f + KeyboardGap - fieldBottomY;
    if (lift <= 0.0f) {
        return currentY;
    }
    // Without the cap, a target that does not carry the field along would climb on every frame,
    // since the field's bottom would never change.
    return std::min(currentY + lift, restingY + keyboardUnits);
}

std::string InputTextPopup::GetText() const {
    const Canvas::InputField* field = InputField.Get();
    return field != nullptr ? field->GetText() : std::string();
}

void InputTextPopup::SetText(const std::string& text) {
    if (Canvas::InputField* field = InputField.Get()) {
        // Set without notifying, so TextChanged is not raised and the text does not count as
        // typing.
        field->SetTextWithoutNotify(text);
    }
}

void InputTextPopup::FocusInput() {
    if (Canvas::InputField* field = InputField.Get()) {
        Canvas::Selection::Set(&field->GetGameObject());
        field->ActivateInputField();
    }
}

void InputTextPopup::WireInput() {
    Canvas::InputField* field = InputField.Get();
    if (field == nullptr) {
        return;
    }
    _moved = TargetToMove ? TargetToMove : Platform::Engine::Handle<Canvas::RectTransform>(
                                               &Canvas::RectTransform::Of(field->GetGameObject()));
    // Call this only while the node is at rest: wiring during a lift would record the raised
    // position as the resting one.
    _originalPos = _moved->AnchoredPosition();
    field->lineType = Canvas::LineType::SingleLine;
    // Dropping the earlier subscriptions first keeps a second wiring from reporting each change
    // twice.
    field->onValueChanged.Unsubscribe(_changedToken);
    field->onSubmit.Unsubscribe(_submitToken);
    field->onEndEdit.Unsubscribe(_endEditToken);
    _changedToken = field->onValueChanged.Subscribe([this](const std::string& text) { OnTextChanged(text); });
    _submitToken = field->onSubmit.Subscribe([this](const std::string& text) { OnSubmit(text); });
    _endEditToken = field->onEndEdit.Subscribe([this](const std::string&) { OnFocusExited(); });
}

void InputTextPopup::OnTextChanged(const std::string& text) {
    // Logs once per editing session; OnFocusExited resets the flag.
    if (!_startedTyping) {
        _startedTyping = true;
        Platform::Engine::Log::Info("[InputTextPopup] User started typing");
    }
    TextChanged.Raise(text);
}

void InputTextPopup::OnSubmit(const std::string& text) {
    // Raised even when the text has not changed since the last edit, so listeners can receive the
    // same text twice.
    TextChanged.Raise(text);
    if (Canvas::InputField* field = InputField.Get(); field != nullptr && field->IsFocused()) {
        field->DeactivateInputField();
    }
    // Deactivating the field may already have led here through onEndEdit. A second run is
    // harmless, as it only clears the flag and sets the same position.
    OnFocusExited();
}

void InputTextPopup::OnFocusExited() {
    _startedTyping = false;
    Restore();
}

void InputTextPopup::Restore() {
    if (Canvas::RectTransform* moved = _moved.Get()) {
        moved->SetAnchoredPosition(_originalPos);
    }
}

void InputTextPopup::Update() {
    Canvas::InputField* field = InputField.Get();
    Canvas::RectTransform* moved = _moved.Get();
    if (field == nullptr || moved == nullptr) {
        return;
    }
    Platform::Input::InputSystem* input = Platform::Input::InputSystem::Current();
    if (input == nullptr || !input->ScreenKeyboardVisible() || !field->IsFocused()) {
        // Repeated every frame without a keyboard, so any other code that moves this node is
        // overruled until WireInput records a new position.
        Restore();
        return;
    }
    Canvas::Canvas* canvas = GetComponentInParent<Canvas::Canvas>(true);
    const float keyboard =
        KeyboardHeightInCanvasUnits(input->ScreenKeyboardHeight(), canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
    // A visible keyboard that reports no height leaves the node where it is, neither lifted nor
    // restored.
    if (keyboard <= 0.0f || canvas == nullptr) {
        return;
    }
    Canvas::RectTransform& canvasRect = Canvas::RectTransform::Of(canvas->GetGameObject());
    // Measured afresh each frame, so it includes the lift already applied and LiftedY adds only
    // what is still needed.
    const float bottom =
        canvasRect.WorldToLocal(Canvas::RectTransform::Of(field->GetGameObject()).GetWorldCorners()[0]).y;
    const Platform::Engine::Vector2 position = moved->AnchoredPosition();
    moved->SetAnchoredPosition(
        {position.x, LiftedY(position.y, _originalPos.y, keyboard, canvasRect.Size().y, bottom)});
}

void InputTextPopup::OnDestroy() {
    if (Canvas::InputField* field = InputField.Get()) {
        field->onValueChanged.Unsubscribe(_changedToken);
        field->onSubmit.Unsubscribe(_submitToken);
        field->onEndEdit.Unsubscribe(_endEditToken);
    }
}

}  // namespace HN::UI
