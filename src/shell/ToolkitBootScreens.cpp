/*
 * Puts the start-up screens on the UI manager: a loading screen that is updated through a handle,
 * and popups built on ConfirmPopup. ShowLoading fills the handle and FinishLoading empties it;
 * status and progress calls outside that span do nothing. ShowBootFailed returns a task that the
 * popup's buttons complete, while ShowForceUpdate returns nothing and leaves its popup open. Both
 * popups get their captions through RelabelButton after they are built.
 */
#include "shell/ToolkitBootScreens.h"

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/InitLoadingScreen.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

namespace {

using HN::UI::InitLoadingScreen;
using HN::UI::UIManager;
using HN::UI::Screens::ConfirmPopup;
using Platform::UI::Canvas::Button;
using Platform::UI::Canvas::RectTransform;
using Platform::UI::Canvas::Text;

// The button's own subtree is searched first, so a label inside it wins over other text in the
// frame. Gives null when there is no button or neither place has a label.
Text* LabelOf(Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    if (Text* own = button->GetGameObject().GetComponentInChildren<Text>(true)) {
        return own;
    }
    Platform::Engine::Transform* parent = button->GetGameObject().GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

void ToolkitBootScreens::ShowLoading() {
    UIManager& manager = UIManager::Instance();
    RectTransform* root = manager.ScreenRoot();
    // Without a screen root the loading screen is placed directly under the manager's own object.
    if (root == nullptr) {
        root = &RectTransform::Of(manager.GetGameObject());
    }
    Platform::Engine::GameObject* built = InitLoadingScreen::Build(*root);
    // If the build fails the handle stays empty, so later status and progress calls are ignored
    // instead of reaching a missing screen.
    _loading = Platform::Engine::Handle<InitLoadingScreen>(built != nullptr ? built->GetComponent<InitLoadingScreen>()
                                                                             : nullptr);
    if (built != nullptr) {
        manager.ShowScreen(built);
    }
}

void ToolkitBootScreens::SetStatus(const std::string& status) {
    if (InitLoadingScreen* loading = _loading.Get()) {
        loading->SetStatus(status);
    }
}

void ToolkitBootScreens::SetProgress(float progress01) {
    if (InitLoadingScreen* loading = _loading.Get()) {
        // The value is passed on as it comes; keeping it between 0 and 1 is left to the caller and
        // the screen.
        loading->SetProgress(progress01);
    }
}

void ToolkitBootScreens::FinishLoading() {
    if (InitLoadingScreen* loading = _loading.Get()) {
        // The next screen replaces it.
        loading->FinishLoading(false);
    }
    // Dropping the handle makes HasLoading false at once, and later updates no longer reach the
    // finished screen.
    _loading = {};
}

bool ToolkitBootScreens::HasLoading() const {
    return _loading.Get() != nullptr;
}

void ToolkitBootScreens::ClearPopups() {
    // Asks for an existing manager only, so clearing does nothing when there is none.
    if (UIManager* manager = UIManager::Existing()) {
        manager->ClearPopups();
    }
}

Platform::Async::Task<bool> ToolkitBootScreens::ShowBootFailed(const std::string& title, const std::string& message) {
    // Both callbacks hold copies that complete the same task, which keeps it valid after this
    // function returns. TrySetResult lets the first answer stand and ignores a later one. True
    // means retry, false means quit.
    Platform::Async::TaskCompletionSource<bool> answer;
    ConfirmPopup* popup = ConfirmPopup::Show(
        title, message, [answer] { answer.TrySetResult(true); }, [answer] { answer.TrySetResult(false); });
    if (popup == nullptr) {
        // With no popup there is no button to press, so the task is answered as Quit at once
        // instead of leaving the caller waiting forever.
        answer.TrySetResult(false);
    } else {
        RelabelButton(popup->ConfirmButton.Get(), "Retry");
        RelabelButton(popup->CancelButton.Get(), "Quit");
    }
    return answer.Task();
}

void ToolkitBootScreens::ShowForceUpdate(const std::string& title, const std::string& message,
                                         const std::string& updateLink) {
    UIManager& manager = UIManager::Instance();
    Platform::Engine::GameObject* built = ConfirmPopup::Build(RectTransform::Of(manager.GetGameObject()));
    ConfirmPopup* popup = built != nullptr ? built->GetComponent<ConfirmPopup>() : nullptr;
    // On failure nothing is shown and the caller is not told; the log entry is the only trace.
    if (popup == nullptr) {
        Platform::Engine::Log::Error("[AppConfig] the update popup could not be built");
        return;
    }
    popup->SetTitle(title);
    popup->SetMessage(message);
    if (Button* update = popup->ConfirmButton.Get()) {
        // The popup stays: the only way on is a newer build.
        update->onClick.Clear();
        // The handler keeps its own copies of the opener and the link, so it does not depend on
        // this object or on the caller's string while the popup stays open.
        UrlOpener open = _openUrl;
        update->onClick.Subscribe([open, updateLink] {
            // Calling an empty std::function would throw, so without an opener a press does
            // nothing.
            if (open) {
                open(updateLink);
            }
        });
        RelabelButton(update, "Update");
    }
    HideButtonContainer(popup->CancelButton.Get());
    // Pushed last, so the popup first appears with its text, its caption and its single button
    // already in place.
    manager.PushPopup(popup, 0);
}

void ToolkitBootScreens::Toast(const std::string& text, float seconds) {
    Utils::SpawnNotification(text, seconds);
}

void ToolkitBootScreens::RelabelButton(Button* button, const std::string& text) {
    Text* label = LabelOf(button);
    if (label == nullptr) {
        return;
    }
    // The caption itself serves as the key: if "Retry" is a known key the label is bound to it,
    // otherwise it is set just this once.
    if (LocalizationManager::Shared().HasKey(text)) {
        Loc::Bind(label, text);
    } else {
        label->text = Loc::Tr(text);
    }
}

void ToolkitBootScreens::HideButtonContainer(Button* button) {
    if (button == nullptr) {
        return;
    }
    Platform::Engine::Transform* parent = button->GetGameObject().GetTransform().Parent();
    // The label can sit beside the button in its frame, so hiding only the button could leave the
    // caption on screen.
    Platform::Engine::GameObject& container = parent != nullptr ? parent->GetGameObject() : button->GetGameObject();
    container.SetActive(false);
}

}  // namespace Hobnook::Core
