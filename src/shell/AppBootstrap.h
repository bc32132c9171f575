#pragma once

#include <functional>
#include <string>

namespace Hobnook::Core {

// The display and saved settings applied once before the first scene loads.
class AppBootstrap {
public:
    struct DisplaySettings {
        int vSyncCount = 0;
        int targetFrameRate = 60;
        bool neverSleep = true;
    };
    // What the start-up hook calls that lives above this shell; empty slots are skipped.
    struct Steps {
        // The one-time import of the earlier edition's save.
        std::function<void()> RunLegacyImport;
        // The saved graphics tier by name (the camera settings' owner).
        std::function<void(const std::string& tier)> ApplyGraphicQuality;
    };

    static void SetSteps(Steps steps);
    // Display, import, graphics tier, then the localization tables and the saved language.
    static void ApplyDisplaySettings();
    // What the last ApplyDisplaySettings set (the headless engine keeps no display of its own).
    static const DisplaySettings& AppliedDisplay();
    static void ResetStatics();
};

}  // namespace Hobnook::Core
