/*
 * Builds a two-button headphone warning and turns the player's answer into a task. AskAsync builds
 * the popup, subscribes to its one-shot choice, then pushes it onto the popup stack. A button
 * click goes to Answer, which resolves the choice and hides the popup; hiding immediately or being
 * destroyed resolves it to false. The first resolution is the one that counts, so these paths can
 * overlap.
 */
#include "ui/toolkit/HeadphoneWarningPopup.h"

#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Object.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

// The English text is also the localisation key given to Loc::Bind, so changing a word or a line
// break changes the key.
constexpr const char* Message =
    "Please wear headphones!\n\nWithout headphones, audio may be\ndamaged or noisy during voice chat.";
constexpr const char* Note = "Note: We will improve this feature in the future. Thank you!";

Canvas::Text* BoundText(const std::string& name, Canvas::RectTransform* parent, const char* key, float size) {
    Canvas::Text* label = HNUIFactory::CreateOutlinedText(name, parent, key, size, 0.35f, true);
    Loc::Bind(label, key);
    return label;
}

}  // namespace

GameObject* HeadphoneWarningPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<HeadphoneWarningPopup>("HeadphoneWarningPopup", &parent, {600.0f, 500.0f}, false);
    // The choice resolves only once, so a popup that has been answered cannot be asked again and
    // is not kept for reuse.
    popup->DestroyWhenHidden = true;
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    SystemUiKit::ApplyPanelTexture(panel, SystemUiKit::SquareWhite, 30.0f);

    Canvas::RectTransform* box = HNUIFactory::FullStretch(HNUIFactory::CreateRect("VBox", panel));
    HNUIFactory::AddVLayout(&box->GetGameObject(), 20.0f, Canvas::Padding{30.0f, 30.0f, 30.0f, 30.0f},
                            Canvas::ChildAlignment::MiddleCenter, true);
    Canvas::Image* icon = HNUIFactory::CreateImage("HeadphoneIcon", box, HNUIAssets::LoadSprite(SystemUiKit::HeadphoneIcon));
    HNUIFactory::SetLayoutSize(icon, 120.0f, 120.0f);
    popup->HeadphoneIcon = icon;
    Canvas::Text* message = BoundText("MessageLabel", box, Message, 32.0f);
    // The width 540 is the shell's 600 less the 30 of padding on either side.
    HNUIFactory::SetLayoutSize(message, 540.0f, 170.0f);
    popup->MessageLabel = message;
    Canvas::Text* note = BoundText("ImprovementNote", box, Note, 20.0f);
    note->color = Color{0.8f, 0.8f, 0.8f, 1.0f};
    HNUIFactory::SetLayoutSize(note, 540.0f, 34.0f);
    popup->ImprovementNoteLabel = note;

    Canvas::RectTransform* row = HNUIFactory::CreateRect("Buttons", box);
    // Two buttons of 200 and the 40 gap take 440 of the row's 460.
    HNUIFactory::SetLayoutSize(row, 460.0f, 80.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 40.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    // The click callbacks hold a handle, not a raw pointer, so a click that arrives after the
    // popup is destroyed does nothing.
    Handle<HeadphoneWarningPopup> self(popup);
    Canvas::Text* cancelLabel = nullptr;
    Canvas::Button* cancel = SystemUiKit::CreateNineButton(
        "CancelButton", row, SystemUiKit::ButtonOrange, "Cancel", 32.0f, &cancelLabel,
        [self] {
            if (self) {
                self->Answer(false);
            }
        },
        20.0f);
    Loc::Bind(cancelLabel, "Cancel");
    // The size goes on the button's parent, not on the button. If the button sat directly under
    // the row, this call would resize the row.
    HNUIFactory::SetLayoutSize(cancel->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               200.0f, 80.0f);
    popup->CancelButton = cancel;
    Canvas::Text* turnOnLabel = nullptr;
    Canvas::Button* turnOn = SystemUiKit::CreateNineButton(
        "TurnOnButton", row, SystemUiKit::SquareBlue, "Turn On", 32.0f, &turnOnLabel,
        [self] {
            if (self) {
                self->Answer(true);
            }
        },
        20.0f);
    Loc::Bind(turnOnLabel, "Turn On");
    HNUIFactory::SetLayoutSize(turnOn->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               200.0f, 80.0f);
    popup->TurnOnButton = turnOn;
    return &popup->GetGameObject();
}

void HeadphoneWarningPopup::ShowWarning() { UIManager::Instance().PushPopup(this, 0); }

void HeadphoneWarningPopup::Answer(bool turnOn) {
    // After the first answer, a second click neither logs nor hides again.
    if (_choice.IsResolved()) {
        return;
    }
    Hobnook::Core::Utils::Log(std::string("[HeadphoneWarningPopup] choice: ") + (turnOn ? "turn on" : "cancel"));
    // Resolving can run subscriber code that destroys this popup. The handle, taken beforehand,
    // tells whether Hide may still be called.
    Handle<HeadphoneWarningPopup> self(this);
    _choice.TryResolve(turnOn);
    if (self) {
        Hide();
    }
}

void HeadphoneWarningPopup::HideImmediately() {
    // Closed without a button (Escape, the stack cleared): the answer is no.
    _choice.TryResolve(false);
    // The choice is resolved before the base class closes the popup, which may end with its
    // destruction.
    BasePopupPanel::HideImmediately();
}

// Covers destruction without a hide; after an earlier answer it changes nothing.
void HeadphoneWarningPopup::OnDestroy() { _choice.TryResolve(false); }

Platform::Async::Task<bool> HeadphoneWarningPopup::AskAsync(Platform::UI::Canvas::RectTransform* parent) {
    Platform::Async::TaskCompletionSource<bool> answer;
    Platform::Engine::GameObject* built = parent != nullptr ? Build(*parent) : nullptr;
    HeadphoneWarningPopup* popup = built != nullptr ? built->GetComponent<HeadphoneWarningPopup>() : nullptr;
    if (popup == nullptr) {
        // A built object without the popup component would have nobody to close it, so it is
        // destroyed before answering.
        if (built != nullptr) {
            Platform::Engine::Object::Destroy(built);
        }
        answer.TrySetResult(false);
        return answer.Task();
    }
    // Subscribed before the popup is shown, so a popup closed during the push still delivers its
    // answer. The callback keeps its own copy of the source, because the local one ends with this
    // function.
    popup->ChoiceMade().Resolved.Subscribe([answer](bool turnOn) { answer.TrySetResult(turnOn); });
    popup->ShowWarning();
    return answer.Task();
}

}  // namespace HN::UI::Screens
