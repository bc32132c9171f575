#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Hobnook::Core {

// The commands a debug console would offer: device facts, recent analytics, frame rate and
// time scale, language, the signed-in user with a device-only wallet grant, a save wipe, and
// opening any registered screen on a canvas of its own. Each is a plain static function that
// writes its answer to the engine log and never throws. Nothing calls them while no console is
// loaded (see DebugConsoleLoader). Main thread only.
class DebugConsoleCommands {
public:
    struct CommandInfo {
        const char* name;
        const char* description;
    };
    // Names and descriptions as a console would register them, in the order it lists them.
    static const std::array<CommandInfo, 13>& Commands();

    // What the commands read of the signed-in player. The shell cannot see the profile
    // itself; the composition root fills these. Empty slots mean no user is signed in.
    struct UserSnapshot {
        std::string uid;
        std::string username;
        int coin = 0;
        int gem = 0;
        std::string skin;
    };
    struct UserAccess {
        std::function<std::optional<UserSnapshot>()> currentUser;
        // Sets the current user's wallet to these amounts and raises its wallet-changed event.
        std::function<void(int coin, int gem)> applyWalletGrant;
    };
    static void SetUserAccess(UserAccess access);

    // The frame pacing the app runs at. Until the root installs its own, the commands keep a
    // value of their own (60 frames, no vertical sync).
    struct FrameSettings {
        std::function<int()> targetFrameRate;
        std::function<void(int)> setTargetFrameRate;
        std::function<int()> vSyncCount;
    };
    static void SetFrameSettings(FrameSettings settings);

    static void PrintSystemInfo();
    static void PrintRecentAnalytics();
    static void ToggleAnalyticsDebug();
    static void SetTargetFps(int target);
    static void SetTimeScale(float scale);
    static void ListLanguages();
    static void SetLanguage(const std::string& localeCode);
    static void PrintUser();
    static void AddToWallet(int coin, int gem);
    static void ClearSave();
    static void ListScreens();
    static void OpenScreen(const std::string& screenName);
    static void CloseScreen();

    // Whether "ui.open" holds a canvas right now.
    static bool HasOpenScreen();

    // Forgets the opened canvas and every installed hook (subsystem registration).
    static void ResetStatics();
};

}  // namespace Hobnook::Core
