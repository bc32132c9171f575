/*
 * Turns each press of the touch panel's pause button into a request to open the settings popup.
 * The only state is one subscription id, shared by the three hook methods, and it doubles as the
 * hooked flag.
 */
#include "ui/screens/hud/InGamePauseMenu.h"

#include <cstdint>

#include "gameplay/player/TouchInputPanel.h"
#include "platform/engine/Log.h"
#include "ui/screens/settings/SettingPopupOpeners.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace {
std::uint64_t g_subscription = 0;
}  // namespace

void InGamePauseMenu::Hook() {
    // The stored id must be released before it is overwritten, or the earlier handler could no
    // longer be removed.
    Unhook();
    g_subscription =
        Hobnook::Gameplay::Player::TouchInputPanel::PauseRequested().Subscribe([] { OnPauseRequested(); });
}

void InGamePauseMenu::Unhook() {
    if (g_subscription != 0) {
        Hobnook::Gameplay::Player::TouchInputPanel::PauseRequested().Unsubscribe(g_subscription);
        g_subscription = 0;
    }
}

bool InGamePauseMenu::IsHooked() {
    return g_subscription != 0;
}

void InGamePauseMenu::OnPauseRequested() {
    if (!UIManager::HasInstance()) {
        Platform::Engine::Log::Warning(
            "[InGamePauseMenu] UIManager missing \xE2\x80\x94 cannot open settings");
        return;
    }
    // The exit row and its question come from the match exit the opener asks.
    SettingPopupOpeners::OpenFromPause();
}

}  // namespace HN::UI::Screens
