#pragma once

#include <memory>

namespace Platform::Device {
class IHaptics;
}

namespace HN::UI::Screens {

// The store's short haptic click on each accepted button tap, when the
// player switched it on. Off until then: the stored integer is 0 or absent.
// Main thread only.
class StoreTouchFeedback {
public:
    static constexpr const char* Preference = "UserSetting.store.touchFeedback";

    // Any stored value other than 0 counts as on.
    static bool Enabled();
    // Stores 1 or 0 and saves the preference store at once.
    static void SetEnabled(bool enabled);
    // One click when enabled. A failing platform bridge is swallowed: a
    // missing vibration never disturbs the store.
    static void Click();

    // The device's haptics; none plays nothing (the start-up wiring installs it).
    static void SetHaptics(std::shared_ptr<Platform::Device::IHaptics> haptics);
    static void ResetStatics();
};

}  // namespace HN::UI::Screens
