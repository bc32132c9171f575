#pragma once

#include <functional>
#include <optional>
#include <string>

#include "save/SaveKeySettings.h"
#include "save/migration/GodotMigrationRecords.h"

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::Save::Migration {

// The services the import runner works with. Every field starts neutral (a
// lookup that ran and found no folder, an empty complete id list, no settings
// present, applying them does nothing), so a fresh environment finds nothing
// and changes nothing but its markers; the platform side installs the real
// services.
struct GodotMigrationEnv {
    static constexpr const char* DefaultMarkerPrefix = "GodotMigration.";

    std::string MarkerPrefix = DefaultMarkerPrefix;
    // Holds the markers; the runner does nothing without one, since it could
    // not remember that it ran.
    Platform::Engine::IPreferenceStore* Store = nullptr;
    // The same peppers the current save uses: the earlier edition keyed its
    // files with them too. Passwords and masking keys are built from them per
    // try and never kept.
    SaveKeySettings Keys = SaveKeySettings::Defaults();

    std::function<GodotLegacyLookup()> FindLegacyDir = [] { return GodotLegacyLookup{std::nullopt, true}; };
    std::function<GodotDeviceIds(const std::string& folder)> BuildDeviceIds = [](const std::string&) {
        return GodotDeviceIds{{}, true};
    };
    std::function<void(const GodotSettingsImport&)> ApplySettings = [](const GodotSettingsImport&) {};
    std::function<bool()> HasExistingSettings = [] { return false; };
    // Replaces the file reading (tests); the importer reads the folder when empty.
    std::function<GodotMigrationReport(const std::string& folder, const GodotDeviceIds&)> MigrateOverride;
};

}  // namespace Hobnook::Save::Migration
