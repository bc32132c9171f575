/*
 * Opens the settings popup in three variants that share the same three steps: build, configure,
 * push. Configuring comes before the push, so the popup already has its footer when the UI manager
 * receives it. The in-match variants ask SettingPopupHooks once, at opening, whether to offer the
 * exit and with what question.
 */
#include "ui/screens/settings/SettingPopupOpeners.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

// The openers dereference the result unchecked, so Build has to return an object that carries a
// SettingPopup component.
SettingPopup* SettingPopupOpeners::BuildOnPopupLayer() {
    // Built beside the manager as the kit's popups are; the push moves it onto the popup layer.
    UIManager& manager = UIManager::Instance();
    return SettingPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
        ->GetComponent<SettingPopup>();
}

void SettingPopupOpeners::Push(SettingPopup& popup) {
    UIManager::Instance().PushPopup(&popup, 0);
}

void SettingPopupOpeners::ConfigureForMainMenu(SettingPopup& popup, bool hasLastMatchReplay,
                                               bool replayStarting, std::function<void()> onReplayRequested) {
    if (hasLastMatchReplay) {
        popup.ConfigureReplayAction(true, !replayStarting, SettingPopup::DefaultReplayLabelKey);
    } else {
        // replayStarting plays no part here, since the row is disabled either way.
        popup.ConfigureReplayAction(true, false, "No replay yet");
    }
    // An empty function is not subscribed, because calling it on a press would throw.
    if (onReplayRequested) {
        popup.SubscribeReplayRequested(std::move(onReplayRequested));
    }
}

// Adds to the pause set-up by hiding the security tab and the replay row, which the pause variant
// leaves as Build made them.
void SettingPopupOpeners::ConfigureForMatchHud(SettingPopup& popup) {
    popup.SetSecurityTabVisible(false);
    popup.ConfigureReplayAction(false, false, SettingPopup::DefaultReplayLabelKey);
    ConfigureForPause(popup);
}

// Both hooks are asked even when the exit is not offered, and in no fixed order, so neither may
// rely on the other having run.
void SettingPopupOpeners::ConfigureForPause(SettingPopup& popup) {
    popup.ConfigureInGameExit(SettingPopupHooks::ShouldShowInGameExit(),
                              SettingPopupHooks::BuildConfirmMessage());
}

SettingPopup* SettingPopupOpeners::OpenFromMainMenu(bool hasLastMatchReplay, bool replayStarting,
                                                    std::function<void()> onReplayRequested) {
    SettingPopup* popup = BuildOnPopupLayer();
    ConfigureForMainMenu(*popup, hasLastMatchReplay, replayStarting, std::move(onReplayRequested));
    Push(*popup);
    return popup;
}

SettingPopup* SettingPopupOpeners::OpenFromMatchHud() {
    SettingPopup* popup = BuildOnPopupLayer();
    ConfigureForMatchHud(*popup);
    Push(*popup);
    return popup;
}

SettingPopup* SettingPopupOpeners::OpenFromPause() {
    SettingPopup* popup = BuildOnPopupLayer();
    ConfigureForPause(*popup);
    Push(*popup);
    return popup;
}

}  // namespace HN::UI::Screens
