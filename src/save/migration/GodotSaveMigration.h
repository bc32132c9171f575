#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveKeySettings.h"
#include "save/migration/GodotMigrationEnv.h"
#include "save/migration/IAndroidPlatform.h"

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::Save {

// The platform side of the one-time import of the earlier edition's save:
// finds its folder on Android, gathers the device-id candidates its files may
// be keyed with, and hands its settings to UserSetting. Runs once per boot
// before the first scene; nothing throws out of it.
class GodotSaveMigration {
public:
    struct Services {
        // Holds the import's markers; the same store UserSetting is installed with.
        Platform::Engine::IPreferenceStore* Store = nullptr;
        // The Android calls; a platform that is unable to run them when empty.
        std::shared_ptr<Migration::IAndroidPlatform> Android;
        // The device's unique id as the engine reports it; the engine's own when empty.
        std::function<std::string()> EngineDeviceId;
        // The peppers the current save is configured with.
        SaveKeySettings Keys = SaveKeySettings::Defaults();
    };

    // Builds the environment from the services and runs one attempt.
    static void RunOnce(const Services& services);
    static Migration::GodotMigrationEnv BuildEnvironment(const Services& services);

    // The context, or none; an error the platform reports is logged.
    static std::unique_ptr<Migration::IAndroidAppContext> GetAndroidContext(
        Migration::IAndroidPlatform& android);
    // Not Ok without a context or when the files folder cannot be asked for;
    // Ok with the folder when it holds one of the earlier files.
    static Migration::GodotLegacyLookup FindLegacyDir(Migration::IAndroidPlatform& android);
    // android_id (which makes the list Complete), the folder with and without
    // a final "/", the "/data/data/" spelling of a "/data/user/0/" folder,
    // then the engine's device id.
    static Migration::GodotDeviceIds BuildDeviceIdCandidates(const std::string& folder,
                                                             Migration::IAndroidPlatform& android,
                                                             const std::string& engineDeviceId);
    // Appends the id unless it is empty, "n/a" or already listed.
    static void AddId(std::vector<std::string>& ids, std::string_view id);

    // The twelve preference keys the earlier settings go to.
    static std::array<std::string, 12> SettingKeys();
    static bool HasAnyUserSettingKey(const Platform::Engine::IPreferenceStore& store);
    // Hands each present value to its UserSetting setter, in the table's order.
    static void ApplySettings(const Migration::GodotSettingsImport& settings);
};

}  // namespace Hobnook::Save
