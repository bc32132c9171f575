/*
 * Builds a yes/no dialog in code and reports a single answer. Show creates it, sets the texts,
 * subscribes the two callbacks and pushes it on the UI manager. Confirm, cancel, the close button,
 * deactivation and destruction all lead to Answer, where the choice object lets only the first
 * answer through. The popup is for one use: it destroys itself once hidden.
 */
#include "ui/toolkit/ConfirmPopup.h"

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "core/Utils.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;

GameObject* ConfirmPopup::Build(Canvas::RectTransform& parent) {
    // The shell's own close button is left out because it would only call Hide; the one created
    // further down gives a "no" answer straight away.
    auto* popup = CreateShell<ConfirmPopup>("ConfirmPopup", &parent, {640.0f, 360.0f}, false);
    popup->DestroyWhenHidden = true;
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    SystemUiKit::ApplyPanelTexture(panel, SystemUiKit::PopupWhiteBg, 20.0f);

    Canvas::Text* title = HNUIFactory::CreateOutlinedText("Title", panel, "Confirmation", 38.0f, 0.35f, true);
    Loc::Bind(title, "Confirmation");
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {320.0f, 48.0f},
                             {0.0f, -12.0f});
    popup->TitleLabel = title;

    SystemUiKit::CreateTitleLine(panel, 62.0f, Color{0.27f, 0.27f, 0.27f, 0.35f});

    Canvas::Text* message = HNUIFactory::CreateOutlinedText("Message", panel, "Are you sure?", 30.0f, 0.35f, true);
    Loc::Bind(message, "Are you sure?");
    message->wordWrap = true;
    Canvas::RectTransform& messageRect = Canvas::RectTransform::Of(message->GetGameObject());
    // With zero offsets the text fills the area between the anchors: 80% of the width and 42% of
    // the height, which is 512 x 151.2 on an unclamped 640 x 360 panel.
    messageRect.SetAnchors({0.1f, 0.3f}, {0.9f, 0.72f});
    messageRect.SetOffsetMin({0.0f, 0.0f});
    messageRect.SetOffsetMax({0.0f, 0.0f});
    popup->MessageLabel = message;

    Canvas::RectTransform* row = HNUIFactory::CreateRect("Buttons", panel);
    row->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    row->SetPivot({0.5f, 0.5f});
    row->SetOffsetMin({0.0f, ButtonsOffsetBottom});
    // The top distance is negated because the upper offset counts upwards from the top anchor, and
    // the row has to end below it.
    row->SetOffsetMax({0.0f, -ButtonsOffsetTop});
    HNUIFactory::AddHLayout(&row->GetGameObject(), ButtonSpacing, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, true);

    // The button callbacks hold a handle, so a click that arrives after the popup was destroyed
    // does nothing.
    Platform::Engine::Handle<ConfirmPopup> self(popup);
    Canvas::Button* cancel = SystemUiKit::CreateNineButton(
        "Cancel", row, SystemUiKit::SquareGray, "Cancel", 25.0f, nullptr,
        [self] {
            if (self) {
                self->Answer(false);
            }
        },
        24.0f);
    popup->CancelButton = cancel;
    HNUIFactory::SetLayoutSize(cancel->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               ButtonWidth, ButtonsRowHeight);

    Canvas::Button* confirm = SystemUiKit::CreateNineButton(
        "Confirm", row, SystemUiKit::ButtonPurple, "Confirm", 25.0f, nullptr,
        [self] {
            if (self) {
                self->Answer(true);
            }
        },
        24.0f);
    popup->ConfirmButton = confirm;
    HNUIFactory::SetLayoutSize(confirm->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>(),
                               ButtonWidth, ButtonsRowHeight);

    SystemUiKit::CreateCloseButton(panel, [self] {
        if (self) {
            self->Answer(false);
        }
    });
    popup->SetPreferredFocus(confirm);
    return &popup->GetGameObject();
}

// Without a parent the popup is placed under the UI manager's own object. The returned pointer is
// valid only until the popup has closed, since it is then destroyed; keep a handle if it is needed
// longer.
ConfirmPopup* ConfirmPopup::Show(const std::string& title, const std::string& message, std::function<void()> onYes,
                                 std::function<void()> onNo, Canvas::RectTransform* parent) {
    UIManager& manager = UIManager::Instance();
    Canvas::RectTransform* host = parent != nullptr ? parent : &Canvas::RectTransform::Of(manager.GetGameObject());
    auto* popup = Build(*host)->GetComponent<ConfirmPopup>();
    popup->SetTitle(title);
    popup->SetMessage(message);
    // At most one of the two callbacks runs, and an empty one is skipped. Subscribing before the
    // push means that no answer can come too early to be heard. Closing the dialog without a
    // choice ends in onNo.
    popup->SubscribeChoiceMade([yes = std::move(onYes), no = std::move(onNo)](bool confirmed) {
        if (confirmed && yes) {
            yes();
        } else if (!confirmed && no) {
            no();
        }
    });
    manager.PushPopup(popup, 0);
    return popup;
}

void ConfirmPopup::SetLabel(Canvas::Text* label, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    // A text that is a known key is bound by that key. Any other text goes through Tr once, and
    // the label keeps that result, because the lambda returns the captured copy each time.
    if (Hobnook::Core::LocalizationManager::Shared().HasKey(text)) {
        Loc::Bind(label, text);
        return;
    }
    const std::string shown = Loc::Tr(text);
    Loc::BindDynamic(label, [shown] { return shown; });
}

void ConfirmPopup::SetTitle(const std::string& text) { SetLabel(TitleLabel.Get(), text); }

void ConfirmPopup::SetMessage(const std::string& text) { SetLabel(MessageLabel.Get(), text); }

// For text that must appear exactly as given: there is no key lookup, so a message that happens to
// equal a key is not translated, and markup is shown as characters. Rich text stays off on the
// label even if SetMessage is called later.
void ConfirmPopup::SetLiteralMessage(const std::string& text) {
    Canvas::Text* label = MessageLabel.Get();
    if (label == nullptr) {
        return;
    }
    label->richText = false;
    Loc::BindDynamic(label, [text] { return text; });
}

std::uint64_t ConfirmPopup::SubscribeChoiceMade(std::function<void(bool)> handler) {
    return _choice.Resolved.Subscribe(std::move(handler));
}

void ConfirmPopup::UnsubscribeChoiceMade(std::uint64_t token) { _choice.Resolved.Unsubscribe(token); }

// Relies on TryResolve to refuse every answer after the first. After a click on confirm,
// Answer(true) resolves and starts Hide; when the object is then deactivated, OnDisable calls
// Answer(false), which returns here without effect.
void ConfirmPopup::Answer(bool confirmed) {
    Platform::Engine::Handle<ConfirmPopup> self(this);
    if (!_choice.TryResolve(confirmed)) {
        return;
    }
    Hobnook::Core::Utils::Log(std::string("[ConfirmPopup] choice: ") + (confirmed ? "confirm" : "cancel"));
    // A handler of the choice may have destroyed the popup, so the handle is checked before Hide
    // uses it.
    if (self) {
        Hide();
    }
}

// Being deactivated before an answer counts as "no", so whoever waits for the choice still hears
// of it. If the popup's own object was switched off, the Hide inside Answer returns at once.
void ConfirmPopup::OnDisable() { Answer(false); }

// Covers a popup that is destroyed with its choice still open; otherwise this call changes
// nothing.
void ConfirmPopup::OnDestroy() { Answer(false); }

}  // namespace HN::UI::Screens
