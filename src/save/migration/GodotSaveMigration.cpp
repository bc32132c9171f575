#include "save/migration/GodotSaveMigration.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "save/UserSetting.h"
#include "save/migration/ExceptionText.h"
#include "save/migration/GodotMigrationRunner.h"
#include "save/migration/GodotSaveImporter.h"
#include "save/migration/UnavailableAndroidPlatform.h"

namespace Hobnook::Save {

namespace {

using Log = Platform::Engine::Log;
using Files = Platform::Engine::Files;
using namespace Migration;

constexpr std::string_view UserFolderPrefix = "/data/user/0/";
constexpr std::string_view DataFolderPrefix = "/data/data/";

// A call into the platform that throws is a failed call with its message.
template <typename Call>
AndroidCallResult Guarded(Call&& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        return {false, {}, error.what()};
    } catch (...) {
        return {false, {}, "unknown error"};
    }
}

}  // namespace

std::unique_ptr<IAndroidAppContext> GodotSaveMigration::GetAndroidContext(IAndroidPlatform& android) {
    AndroidContextResult result;
    try {
        result = android.GetContext();
    } catch (const std::exception& error) {
        result.Context.reset();
        result.Error = error.what();
    } catch (...) {
        result.Context.reset();
        result.Error = "unknown error";
    }
    if (!result.Context && !result.Error.empty()) {
        // Off Android there is no earlier edition's folder to look for: nothing went wrong.
        const bool onAndroid =
            Platform::Engine::Application::Platform() == Platform::Engine::RuntimePlatform::Android;
        Log::Write(onAndroid ? Platform::Engine::LogLevel::Warning : Platform::Engine::LogLevel::Info,
                   "[GodotMigration] No Android context available: " + result.Error);
    }
    return std::move(result.Context);
}

GodotLegacyLookup GodotSaveMigration::FindLegacyDir(IAndroidPlatform& android) {
    const std::unique_ptr<IAndroidAppContext> context = GetAndroidContext(android);
    if (!context) {
        return {std::nullopt, false};
    }
    const AndroidCallResult folder = Guarded([&context] { return context->FilesFolder(); });
    if (!folder.Ok) {
        Log::Warning("[GodotMigration] getFilesDir failed: " + folder.Error);
        return {std::nullopt, false};
    }
    const std::string& path = folder.Value;
    if (path.empty() || !Files::DirectoryExists(path)) {
        return {std::nullopt, true};
    }
    if (Files::Exists(Files::Join(path, GodotSaveImporter::SaveFileName)) ||
        Files::Exists(Files::Join(path, GodotSaveImporter::SettingsFileName))) {
        return {path, true};
    }
    return {std::nullopt, true};
}

void GodotSaveMigration::AddId(std::vector<std::string>& ids, std::string_view id) {
    if (id.empty() || id == "n/a") {
        return;
    }
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        return;
    }
    ids.emplace_back(id);
}

GodotDeviceIds GodotSaveMigration::BuildDeviceIdCandidates(const std::string& folder,
                                                           IAndroidPlatform& android,
                                                           const std::string& engineDeviceId) {
    GodotDeviceIds ids;
    if (const std::unique_ptr<IAndroidAppContext> context = GetAndroidContext(android)) {
        const AndroidCallResult androidId = Guarded([&context] { return context->SecureAndroidId(); });
        if (!androidId.Ok) {
            Log::Warning("[GodotMigration] ANDROID_ID lookup failed: " + androidId.Error);
        } else if (!androidId.Value.empty()) {
            AddId(ids.Ids, androidId.Value);
            ids.Complete = true;
        }
    }
    AddId(ids.Ids, folder + "/");
    AddId(ids.Ids, folder);
    if (std::string_view(folder).starts_with(UserFolderPrefix)) {
        const std::string dataFolder = std::string(DataFolderPrefix) + folder.substr(UserFolderPrefix.size());
        AddId(ids.Ids, dataFolder + "/");
        AddId(ids.Ids, dataFolder);
    }
    AddId(ids.Ids, engineDeviceId);
    return ids;
}

std::array<std::string, 12> GodotSaveMigration::SettingKeys() {
    return {
        UserSetting::PrefKey(UserSetting::SectionAudio, UserSetting::KeyVolumeLevel),
        UserSetting::PrefKey(UserSetting::SectionAudio, UserSetting::KeyMusicVolume),
        UserSetting::PrefKey(UserSetting::SectionAudio, UserSetting::KeySfxVolume),
        UserSetting::PrefKey(UserSetting::SectionAudio, UserSetting::KeyEffectOn),
        UserSetting::PrefKey(UserSetting::SectionVisual, UserSetting::KeyGraphicQuality),
        UserSetting::PrefKey(UserSetting::SectionVisual, UserSetting::KeyColorSkinCode),
        UserSetting::PrefKey(UserSetting::SectionVisual, UserSetting::KeyCameraZoom),
        UserSetting::PrefKey(UserSetting::SectionVisual, UserSetting::KeyCameraMode),
        UserSetting::PrefKey(UserSetting::SectionGameplay, UserSetting::KeyRegionSelected),
        UserSetting::PrefKey(UserSetting::SectionGameplay, UserSetting::KeyLastContinent),
        UserSetting::PrefKey(UserSetting::SectionGameplay, UserSetting::KeyLastCountry),
        UserSetting::PrefKey(UserSetting::SectionLocalization, UserSetting::KeyLanguage),
    };
}

bool GodotSaveMigration::HasAnyUserSettingKey(const Platform::Engine::IPreferenceStore& store) {
    const std::array<std::string, 12> keys = SettingKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&store](const std::string& key) { return store.HasKey(key); });
}

void GodotSaveMigration::ApplySettings(const GodotSettingsImport& settings) {
    if (settings.VolumeLevel) {
        UserSetting::SetVolume(*settings.VolumeLevel);
    }
    if (settings.MusicVolume) {
        UserSetting::SetMusicVolume(*settings.MusicVolume);
    }
    if (settings.SfxVolume) {
        UserSetting::SetSfxVolume(*settings.SfxVolume);
    }
    if (settings.EffectOn) {
        UserSetting::SetEffect(*settings.EffectOn);
    }
    if (settings.GraphicQuality) {
        UserSetting::SetGraphic(*settings.GraphicQuality);
    }
    if (settings.ColorSkinCode) {
        UserSetting::SetColorSkinCode(*settings.ColorSkinCode);
    }
    if (settings.CameraZoom) {
        UserSetting::SetCameraZoom(*settings.CameraZoom);
    }
    if (settings.CameraMode) {
        UserSetting::SetCameraMode(*settings.CameraMode);
    }
    if (settings.RegionSelected) {
        UserSetting::SetRegionSelected(*settings.RegionSelected);
    }
    if (settings.LastContinent) {
        UserSetting::SetLastContinent(*settings.LastContinent);
    }
    if (settings.LastCountry) {
        UserSetting::SetLastCountry(*settings.LastCountry);
    }
    if (settings.Language) {
        UserSetting::SetLanguage(*settings.Language);
    }
}

GodotMigrationEnv GodotSaveMigration::BuildEnvironment(const Services& services) {
    std::shared_ptr<IAndroidPlatform> android = services.Android;
    if (!android) {
        android = std::make_shared<UnavailableAndroidPlatform>();
    }
    std::function<std::string()> engineDeviceId = services.EngineDeviceId;
    if (!engineDeviceId) {
        engineDeviceId = [] { return Platform::Engine::DeviceInfo::UniqueIdentifier(); };
    }
    Platform::Engine::IPreferenceStore* store = services.Store;

    GodotMigrationEnv env;
    env.Store = store;
    env.Keys = services.Keys;
    env.FindLegacyDir = [android] { return FindLegacyDir(*android); };
    env.BuildDeviceIds = [android, engineDeviceId](const std::string& folder) {
        return BuildDeviceIdCandidates(folder, *android, engineDeviceId());
    };
    env.ApplySettings = [](const GodotSettingsImport& settings) { ApplySettings(settings); };
    env.HasExistingSettings = [store] { return store != nullptr && HasAnyUserSettingKey(*store); };
    return env;
}

void GodotSaveMigration::RunOnce(const Services& services) {
    try {
        GodotMigrationRunner::RunOnce(BuildEnvironment(services));
    } catch (const std::exception& error) {
        Log::Warning("[GodotMigration] Import failed: " + ExceptionText::Describe(error));
    } catch (...) {
        Log::Warning("[GodotMigration] Import failed: unknown error");
    }
}

}  // namespace Hobnook::Save
