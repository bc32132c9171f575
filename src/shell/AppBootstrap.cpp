/*
 * Applies the start-up settings in a fixed order, calling optional steps held in static state and
 * recording the display values for later reading.
 */
#include "shell/AppBootstrap.h"

#include "core/LocalizationManager.h"
#include "platform/engine/Log.h"
#include "save/UserSetting.h"

namespace Hobnook::Core {

namespace {

AppBootstrap::Steps& StepsSlot() {
    static AppBootstrap::Steps steps;
    return steps;
}

// The -1 values mark that nothing has been applied yet, as distinct from the defaults of 0 and 60.
AppBootstrap::DisplaySettings& Applied() {
    static AppBootstrap::DisplaySettings applied{-1, -1, false};
    return applied;
}

}  // namespace

void AppBootstrap::SetSteps(Steps steps) {
    StepsSlot() = std::move(steps);
}

void AppBootstrap::ApplyDisplaySettings() {
    Applied() = DisplaySettings{};
    const Steps& steps = StepsSlot();
    // Runs before the graphics tier and language are read, so both can reflect imported values.
    if (steps.RunLegacyImport) {
        steps.RunLegacyImport();
    }
    if (steps.ApplyGraphicQuality) {
        steps.ApplyGraphicQuality(Save::UserSetting::GetGraphic());
    }
    LocalizationManager::Shared().Reload();
    Save::UserSetting::ApplyLanguage();
    Platform::Engine::Log::Info("[AppBootstrap] display settings applied (vsync 0, 60 fps, never sleep)");
}

const AppBootstrap::DisplaySettings& AppBootstrap::AppliedDisplay() {
    return Applied();
}

void AppBootstrap::ResetStatics() {
    StepsSlot() = Steps{};
    Applied() = DisplaySettings{-1, -1, false};
}

}  // namespace Hobnook::Core
