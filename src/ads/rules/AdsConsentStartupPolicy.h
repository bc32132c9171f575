#pragma once

namespace Hobnook::Config {

// What the main menu does once consent has been gathered: stop (no ads this run), start the
// ads, or first deal with the tracking permission of phone systems that have one. Pure.
class AdsConsentStartupPolicy {
public:
    enum class Action : int {
        Stop = 0,
        InitializeAds = 1,
        PresentIosTrackingPreprompt = 2,
        RequestIosTrackingDirectly = 3,
    };

    // The pre-prompt is a popup of the main menu, so it is only shown while the menu is still
    // alive and active; otherwise the permission is asked for without it.
    static Action Resolve(bool canRequestAds, bool iosTrackingPrepromptNeeded, bool mainMenuAliveAndActive);
};

}  // namespace Hobnook::Config
