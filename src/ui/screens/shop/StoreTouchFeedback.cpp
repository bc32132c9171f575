/*
 * Plays a short haptic tick for a store button while a stored preference is on. Click reads the
 * preference first and the shared haptics slot second, and returns quietly when either says no.
 * SetHaptics, Click and ResetStatics all work on the one pointer inside HapticsSlot, which is
 * created on first use.
 */
#include "ui/screens/shop/StoreTouchFeedback.h"

#include "platform/device/IHaptics.h"
#include "platform/engine/Preferences.h"

namespace HN::UI::Screens {

namespace {

std::shared_ptr<Platform::Device::IHaptics>& HapticsSlot() {
    static std::shared_ptr<Platform::Device::IHaptics> haptics;
    return haptics;
}

}  // namespace

bool StoreTouchFeedback::Enabled() { return Platform::Engine::Preferences::Store().GetInt(Preference, 0) != 0; }

void StoreTouchFeedback::SetEnabled(bool enabled) {
    Platform::Engine::IPreferenceStore& store = Platform::Engine::Preferences::Store();
    store.SetInt(Preference, enabled ? 1 : 0);
    store.Save();
}

void StoreTouchFeedback::Click() {
    if (!Enabled()) {
        return;
    }
    // The copied pointer keeps the device object alive through the call even if the slot is
    // replaced meanwhile.
    const std::shared_ptr<Platform::Device::IHaptics> haptics = HapticsSlot();
    if (!haptics) {
        return;
    }
    try {
        haptics->PlayClockTick();
    } catch (const Platform::Device::HapticsBridgeError&) {
        // A missing activity or window on the device side: no click this time.
    }
}

void StoreTouchFeedback::SetHaptics(std::shared_ptr<Platform::Device::IHaptics> haptics) {
    HapticsSlot() = std::move(haptics);
}

void StoreTouchFeedback::ResetStatics() { HapticsSlot().reset(); }

}  // namespace HN::UI::Screens
