#pragma once

#include <functional>

namespace HN::UI::Screens {

class SettingPopup;

// The three ways into the settings popup, each with the footer its place
// needs: a fresh popup built on the UI manager's popup layer, configured,
// then pushed. Main thread only.
class SettingPopupOpeners {
public:
    // The main menu's settings button. With a last-match replay the row is
    // offered (pressable unless a replay is already starting) and its press
    // reaches onReplayRequested; without one it shows "No replay yet", disabled.
    static SettingPopup* OpenFromMainMenu(bool hasLastMatchReplay, bool replayStarting,
                                          std::function<void()> onReplayRequested);
    // The match HUD's settings button, and the app root's answer to the HUD's settings request.
    static SettingPopup* OpenFromMatchHud();
    // The in-match pause request.
    static SettingPopup* OpenFromPause();

    static void ConfigureForMainMenu(SettingPopup& popup, bool hasLastMatchReplay, bool replayStarting,
                                     std::function<void()> onReplayRequested);
    static void ConfigureForMatchHud(SettingPopup& popup);
    static void ConfigureForPause(SettingPopup& popup);

private:
    static SettingPopup* BuildOnPopupLayer();
    static void Push(SettingPopup& popup);
};

}  // namespace HN::UI::Screens
