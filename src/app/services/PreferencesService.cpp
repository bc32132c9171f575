/*
 * Picks the preference store, makes it the one the whole program reads, and installs the user
 * settings on top of it. The data path is settled first because the default store's file name is
 * built from it. Stop goes the other way: the settings let go of the store before it is saved and
 * released.
 */
#include "app/services/PreferencesService.h"

#include <filesystem>
#include <memory>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "core/AppLogger.h"
#include "core/Loc.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/FilePreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/eos/EosBackendSetting.h"
#include "save/UserSetting.h"

namespace Hobnook::App {

std::string PreferencesService::Start(GameContext& context) {
    // The app's own log is on in development builds and quiet in release builds.
    Core::AppLogger::Shared().Configure(Core::AppLogger::BuildDefaults());
    const GameSettings& settings = context.settings;
    if (!settings.persistentDataPath.empty()) {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(settings.persistentDataPath);
    }
    context.preferences = settings.preferences;
    // A store brought by the settings is used as it is. The directory and file path are only
    // worked out when there is none.
    if (!context.preferences) {
        Platform::Engine::ApplicationPaths::EnsurePersistentDataPath();
        const std::filesystem::path path =
            std::filesystem::path(Platform::Engine::ApplicationPaths::PersistentDataPath()) /
            Platform::Engine::FilePreferenceStore::DefaultFileName;
        context.preferences = std::make_shared<Platform::Engine::FilePreferenceStore>(path.string());
    }
    Platform::Engine::Preferences::SetStore(context.preferences);
    // Without a port neither key is written, and the store keeps the values it already has for
    // them.
    if (settings.options.devServerPort) {
        // The local development server answers the online services on this port.
        context.preferences->SetString(Platform::Eos::EosBackendSetting::KindKey,
                                       Platform::Eos::EosBackendSetting::LocalServerValue);
        context.preferences->SetInt(Platform::Eos::EosBackendSetting::PortKey,
                                    *settings.options.devServerPort);
    }
    if (!context.LeaveUnbound("UserSetting")) {
        // The settings receive a plain pointer that does not keep the store alive, so they have to
        // be emptied before the store is released.
        Save::UserSetting::Install({context.preferences.get(), false,
                                    [](const std::string& locale) { Core::Loc::SetLocale(locale); }});
    }
    return {};
}

void PreferencesService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("UserSetting", [] { return Save::UserSetting::IsInstalled(); });
}

void PreferencesService::Stop(GameContext& context) {
    // Done while the store still exists, because the installed settings point at it.
    Save::UserSetting::Install({});
    Save::UserSetting::ResetStatics();
    // Relies on Start having set the store: the pointer is used without a null check.
    context.preferences->Save();
    Platform::Engine::Preferences::SetStore(nullptr);
    // Drops only the context's share. A store that came from the settings lives on through the
    // reference they hold.
    context.preferences.reset();
}

}  // namespace Hobnook::App
