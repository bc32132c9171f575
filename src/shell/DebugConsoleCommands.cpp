/*
 * Answers debug commands by reading engine, save, telemetry and screen state and writing the
 * result to the engine log. Everything that lasts between calls sits in one static record: the two
 * sets of hooks installed by the composition root, a fallback frame rate and a handle to the
 * canvas that was opened last. Commands reach the hooks through small helpers that supply an
 * answer when a slot is empty, so they can run before anything is installed. Opening a screen
 * starts by closing the previous one, which keeps at most one debug canvas on record.
 */
#include "shell/DebugConsoleCommands.h"

#include <unistd.h>

#include <exception>
#include <initializer_list>
#include <span>
#include <thread>
#include <utility>

#include "core/CompositeFormatter.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "save/SaveData.h"
#include "save/UserSetting.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::Log;

// State shared by the commands. It has to return to these defaults in ResetStatics, so a new field
// needs a line there too.
struct ConsoleStatics {
    // A handle and not a bare pointer, because the canvas can be destroyed by other code while it
    // is still on record here.
    Platform::Engine::Handle<Platform::Engine::GameObject> openedCanvas;
    DebugConsoleCommands::UserAccess userAccess;
    DebugConsoleCommands::FrameSettings frameSettings;
    // Used only while no frame settings slot is installed for the value.
    int ownTargetFrameRate = 60;
};

// Built on the first call, so a hook can be installed during static initialisation of another
// translation unit without depending on initialisation order.
ConsoleStatics& Statics() {
    static ConsoleStatics statics;
    return statics;
}

// The span only borrows the list's array, which lives until the end of the caller's full
// expression. That covers the Format call, but the span must not be kept.
std::string Fill(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return CompositeFormatter::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// Gives nullopt both when no hook is installed and when the hook reports nobody signed in, so
// callers need a single check.
std::optional<DebugConsoleCommands::UserSnapshot> CurrentUser() {
    const auto& access = Statics().userAccess;
    if (!access.currentUser) {
        return std::nullopt;
    }
    return access.currentUser();
}

// Prefers the installed pacing and falls back to the value that SetTargetFps keeps here.
int TargetFrameRate() {
    const auto& settings = Statics().frameSettings;
    return settings.targetFrameRate ? settings.targetFrameRate() : Statics().ownTargetFrameRate;
}

int VSyncCount() {
    const auto& settings = Statics().frameSettings;
    return settings.vSyncCount ? settings.vSyncCount() : 0;
}

// Physical memory in whole megabytes, or 0 when the system cannot tell.
long SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for a value it cannot determine, and multiplying that would print
    // nonsense.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // The product is taken in 64 bits because bytes overflow a 32-bit long. With 4194304 pages of
    // 4096 bytes it is 17179869184, which divides down to 16384 MB.
    return static_cast<long>((static_cast<long long>(pages) * pageSize) / (1024LL * 1024LL));
}

std::string YesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The table is built once and returned by reference, so it stays valid for the rest of the run.
// Its length is part of the type: an extra entry needs the 13 raised here and in the header, while
// a missing one would leave a trailing entry with null pointers. Tests also address entries by
// index, so order matters.
const std::array<DebugConsoleCommands::CommandInfo, 13>& DebugConsoleCommands::Commands() {
    static const std::array<CommandInfo, 13> commands = {{
        {"sysinfo", "Prints device, OS, memory and screen info"},
        {"analytics.recent", "Lists recently logged analytics events (login, ad, level) for the debug view"},
        {"analytics.debug", "Toggle AnalyticsEvents.DebugLog (payload dump)"},
        {"fps", "Sets the target frame rate (-1 = platform default)"},
        {"timescale", "Sets the time scale (1 = normal, 0 = paused)"},
        {"lang.list", "Lists supported locale codes"},
        {"lang", "Switches the locale, e.g. lang vi or lang en"},
        {"user", "Prints the logged-in user (uid, name, wallet)"},
        {"wallet.add", "Adds coin and gem to the current user (client-side only)"},
        {"save.clear", "Wipes local user data back to defaults"},
        {"ui.list", "Lists all HN.UI.Screens buildable via ui.open"},
        {"ui.open", "Builds a screen on a fresh canvas (see ui.list)"},
        {"ui.close", "Destroys the canvas opened by ui.open"},
    }};
    return commands;
}

void DebugConsoleCommands::SetUserAccess(UserAccess access) {
    Statics().userAccess = std::move(access);
}

void DebugConsoleCommands::SetFrameSettings(FrameSettings settings) {
    Statics().frameSettings = std::move(settings);
}

void DebugConsoleCommands::PrintSystemInfo() {
    const int width = Platform::Render::Camera::ScreenWidth();
    const int height = Platform::Render::Camera::ScreenHeight();
    // The headless engine has no display: its refresh rate is the frame pacing's 60/1 and its
    // density the desktop default.
    const double refreshRate = 60.0 / 1.0;
    const int dpi = 96;
    std::string text = "--- System Info ---\n";
    text += Fill("Device: {0} ({1})\n", {Platform::Engine::DeviceInfo::Model(), "Desktop"});
    text += "OS: " + Platform::Engine::DeviceInfo::OperatingSystem() + "\n";
    // hardware_concurrency may return 0 when the count is unknown, in which case the line ends in
    // x0.
    text += Fill("CPU: {0} x{1}\n", {"unknown", static_cast<int>(std::thread::hardware_concurrency())});
    text += Fill("RAM: {0} MB, VRAM: {1} MB\n", {SystemMemoryMegabytes(), 0});
    text += Fill("GPU: {0} ({1})\n", {"none", "Null"});
    text += Fill("Screen: {0}x{1} @{2:0}Hz DPI={3}\n", {width, height, refreshRate, dpi});
    // Goes through the helpers, so it shows the installed pacing, or 60 and 0 when nothing was
    // installed or set.
    text += Fill("Target FPS: {0}, vSync: {1}\n", {TargetFrameRate(), VSyncCount()});
    text += "App " + Platform::Engine::Application::Version() + ", engine headless, " +
            Platform::Engine::Application::PlatformName();
    Log::Info(text);
}

void DebugConsoleCommands::PrintRecentAnalytics() {
    const std::vector<std::string> names = Telemetry::AnalyticsEvents::GetRecentEventNames();
    // Returns before the header and the "has" lines, so an empty history gives one hint and no
    // list.
    if (names.empty()) {
        Log::Info("[analytics.recent] No analytics events yet: log in, watch an ad or play a level first.");
        return;
    }
    std::string text = Fill("--- Recent analytics ({0}) ---\n", {static_cast<int>(names.size())});
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Numbering starts at 1, so the name at index 0 is printed as "1."
        text += Fill("{0}. {1}\n", {static_cast<int>(i + 1), names[i]});
    }
    text += Fill("has login: {0}\n", {YesNo(Telemetry::AnalyticsEvents::RecentEventsContain("login"))});
    text += Fill("has level_start: {0}\n",
                 {YesNo(Telemetry::AnalyticsEvents::RecentEventsContain("level_start"))});
    text += Fill("has ad_impression: {0}",
                 {YesNo(Telemetry::AnalyticsEvents::RecentEventsContain("ad_impression"))});
    Log::Info(text);
}

void DebugConsoleCommands::ToggleAnalyticsDebug() {
    const bool next = !Telemetry::AnalyticsEvents::DebugLog();
    Telemetry::AnalyticsEvents::SetDebugLog(next);
    Log::Info(Fill("AnalyticsEvents.DebugLog = {0}", {YesNo(next)}));
}

// Stores the value as given, negatives included, either through the installed setter or in the
// fallback field that TargetFrameRate reads.
void DebugConsoleCommands::SetTargetFps(int target) {
    auto& statics = Statics();
    if (statics.frameSettings.setTargetFrameRate) {
        statics.frameSettings.setTargetFrameRate(target);
    } else {
        statics.ownTargetFrameRate = target;
    }
    Log::Info(Fill("targetFrameRate = {0}", {target}));
}

void DebugConsoleCommands::SetTimeScale(float scale) {
    // Negative scales become 0, so -2 pauses the game and 0.5 passes through unchanged.
    Platform::Engine::Time::SetTimeScale(scale < 0.0f ? 0.0f : scale);
    // Read back from the engine, so the log shows the scale in force and not the argument.
    Log::Info(Fill("Time.timeScale = {0}", {Platform::Engine::Time::TimeScale()}));
}

void DebugConsoleCommands::ListLanguages() {
    std::string supported;
    for (const char* code : Save::UserSetting::SUPPORTED_LOCALES) {
        if (!supported.empty()) {
            supported += ", ";
        }
        supported += code;
    }
    Log::Info("Current: " + Save::UserSetting::GetLanguage() + "\nSupported: " + supported);
}

void DebugConsoleCommands::SetLanguage(const std::string& localeCode) {
    Save::UserSetting::SetLanguage(localeCode);
    // Reports the language read back from the settings, which need not be the code that was passed
    // in.
    Log::Info("Locale set to " + Save::UserSetting::GetLanguage());
}

void DebugConsoleCommands::PrintUser() {
    const std::optional<UserSnapshot> user = CurrentUser();
    if (!user.has_value()) {
        Log::Warning("No user logged in (UserData.CurrentUser is null).");
        return;
    }
    Log::Info(Fill("Uid: {0}\nUsername: {1}\nCoin: {2}, Gem: {3}\nSkin: {4}",
                   {user->uid, user->username, user->coin, user->gem, user->skin}));
}

// Adds the arguments to the current amounts; negative arguments take away.
void DebugConsoleCommands::AddToWallet(int coin, int gem) {
    const std::optional<UserSnapshot> user = CurrentUser();
    const auto& access = Statics().userAccess;
    // A user without a grant slot gets the same warning, because there is nothing to apply the
    // change with.
    if (!user.has_value() || !access.applyWalletGrant) {
        Log::Warning("No user logged in — cannot grant wallet.");
        return;
    }
    // The slot expects new totals, not differences: 50 coins with an argument of 100 are passed on
    // as 150.
    const int nextCoin = user->coin + coin;
    const int nextGem = user->gem + gem;
    access.applyWalletGrant(nextCoin, nextGem);
    // The user is read again so the log shows what the grant really left behind. The computed
    // totals stand in only if no user is reported any more.
    const std::optional<UserSnapshot> after = CurrentUser();
    Log::Info(Fill("Wallet now Coin: {0}, Gem: {1}",
                   {after.has_value() ? after->coin : nextCoin, after.has_value() ? after->gem : nextGem}));
}

void DebugConsoleCommands::ClearSave() {
    Save::SaveData::ClearUserData();
    Log::Info("Local save cleared.");
}

void DebugConsoleCommands::ListScreens() {
    const auto& builders = HN::UI::HNUIScreenRegistry::DiscoverBuilders();
    std::string text = Fill("Screens ({0}):", {static_cast<int>(builders.size())});
    for (const auto& entry : builders) {
        text += "\n" + entry.first;
    }
    Log::Info(text);
}

void DebugConsoleCommands::OpenScreen(const std::string& screenName) {
    // Closing comes first, so even a failed open leaves the previous canvas gone and the record
    // empty.
    CloseScreen();
    try {
        Platform::Engine::GameObject* canvas = HN::UI::HNUIScreenRegistry::BuildOnCanvas(screenName);
        // Reached only when the build did not throw; otherwise the handle keeps the null that
        // CloseScreen gave it.
        Statics().openedCanvas = canvas;
        Log::Info("Opened " + screenName + " — close with ui.close");
    } catch (const std::exception& error) {
        Log::Error(error.what());
    } catch (...) {
        Log::Error("ui.open failed for " + screenName);
    }
}

void DebugConsoleCommands::CloseScreen() {
    auto& statics = Statics();
    Platform::Engine::GameObject* canvas = statics.openedCanvas.Get();
    // Tells "a canvas was recorded" apart from "the canvas still exists". Both facts must be taken
    // before the handle is cleared on the next line.
    const bool remembered = static_cast<bool>(statics.openedCanvas.LifeBlock());
    statics.openedCanvas = nullptr;
    // Nothing was recorded, so nothing is logged; OpenScreen relies on this to stay quiet on its
    // first use.
    if (!remembered) {
        return;
    }
    // A recorded canvas may already be gone. The destroy is then skipped, but the closing message
    // is still logged.
    if (canvas != nullptr) {
        Platform::Engine::Object::DestroyImmediate(canvas);
    }
    Log::Info("Closed debug screen canvas.");
}

bool DebugConsoleCommands::HasOpenScreen() {
    // False as well once the canvas has been destroyed by someone else, even though the handle is
    // still set.
    return Statics().openedCanvas.IsAlive();
}

void DebugConsoleCommands::ResetStatics() {
    ConsoleStatics& statics = Statics();
    // Drops the record without destroying the canvas; call CloseScreen first if the object should
    // go too.
    statics.openedCanvas = nullptr;
    statics.userAccess = {};
    statics.frameSettings = {};
    statics.ownTargetFrameRate = 60;
}

}  // namespace Hobnook::Core
