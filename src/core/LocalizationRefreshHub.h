#pragma once

#include <cstdint>

namespace Platform::Engine {
class Runtime;
}

namespace Hobnook::Core {

// Refreshes every text binding and every self-refreshing screen after a locale
// change and after each scene load, so labels preset in a new scene show the
// current language. Hooked once per run, before the first scene; main thread.
class LocalizationRefreshHub {
public:
    static constexpr const char* LogPrefix = "[LocalizationRefreshHub] ";

    // The start-up hook: subscribes to locale changes and to the runtime's scene
    // loads on the first call; later calls do nothing.
    static void Hook(Platform::Engine::Runtime& runtime);
    // The same on the current runtime (locale changes only when none runs).
    static void Hook();
    static bool Hooked();
    static void OnLocaleChanged();
    // Applies every LocalizedText of the loaded scenes (inactive ones too), then
    // refreshes every active ILocalizableUI; one that throws is named in a
    // warning and the others still refresh.
    static void RefreshAll();
    // Drops the subscriptions (between tests).
    static void Unhook();
};

}  // namespace Hobnook::Core
