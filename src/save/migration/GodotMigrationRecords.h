#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Hobnook::Save::Migration {

// Where the earlier edition kept its files. Ok is false only when the lookup
// itself could not run (no platform context); a lookup that ran and found
// nothing is Ok with no folder.
struct GodotLegacyLookup {
    std::optional<std::string> Dir;
    bool Ok = true;
};

// The texts the earlier edition may have keyed its files with, in the order
// they are tried. Complete says the platform's own device id was among them:
// without it a failure to open the files may be this device's fault, not the
// files', and is worth another try next boot.
struct GodotDeviceIds {
    std::vector<std::string> Ids;
    bool Complete = false;
};

struct GodotSessionImport {
    std::string UserId = "null";
    std::string UserName = "null";
    std::string UserToken = "null";
    std::string AdminKey;
    bool RateMePopupShown = false;
    bool ForceSignUpOnly = false;
    bool ForceTutorialReplay = false;
    // An id and a token were read back.
    bool HasSession = false;
};

// The earlier edition's settings; a value is present only when the file held
// it with the right kind.
struct GodotSettingsImport {
    std::optional<float> VolumeLevel;
    std::optional<float> MusicVolume;
    std::optional<float> SfxVolume;
    std::optional<bool> EffectOn;
    std::optional<std::string> GraphicQuality;
    std::optional<std::string> ColorSkinCode;
    std::optional<float> CameraZoom;
    std::optional<std::string> CameraMode;
    std::optional<std::string> RegionSelected;
    std::optional<std::string> LastContinent;
    std::optional<std::string> LastCountry;
    std::optional<std::string> Language;
};

struct GodotMigrationReport {
    bool FoundSaveFile = false;
    bool FoundSettingsFile = false;
    std::optional<GodotSessionImport> Session;
    std::optional<GodotSettingsImport> Settings;
    bool HadErrors = false;
    // What happened, for the completion log line; never holds a value read
    // from the files.
    std::string Notes;
};

}  // namespace Hobnook::Save::Migration
