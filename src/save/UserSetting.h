#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::Save {

// The player's device settings, one preference entry each under
// "UserSetting.<section>.<key>", with a typed default while the entry is
// absent. Values read or written once are served from a process cache, so an
// entry changed behind this class's back is seen only after ResetStatics.
// Every save is written through to the store at once. Main thread only.
class UserSetting {
public:
    static constexpr const char* PrefPrefix = "UserSetting.";
    static constexpr const char* SectionAudio = "audio";
    static constexpr const char* SectionVisual = "visual";
    static constexpr const char* SectionGameplay = "gameplay";
    static constexpr const char* SectionLocalization = "localization";

    static constexpr const char* KeyVolumeLevel = "volume_level";
    static constexpr const char* KeyMusicVolume = "music_volume";
    static constexpr const char* KeySfxVolume = "sfx_volume";
    static constexpr const char* KeyEffectOn = "effect_on";
    static constexpr const char* KeyGraphicQuality = "graphic_quality";
    static constexpr const char* KeyColorSkinCode = "color_skin_code";
    static constexpr const char* KeyCameraZoom = "camera_zoom";
    static constexpr const char* KeyCameraMode = "camera_mode";
    static constexpr const char* KeyRegionSelected = "region_selected";
    static constexpr const char* KeyLastContinent = "last_continent";
    static constexpr const char* KeyLastCountry = "last_country";
    static constexpr const char* KeyLanguage = "language";

    static constexpr float DefaultVolumeLevel = 1.0f;
    static constexpr float DefaultMusicVolume = 0.25f;
    static constexpr float DefaultSfxVolume = 1.0f;
    static constexpr bool DefaultEffectOn = true;
    static constexpr const char* DefaultGraphicQualityIos = "high";
    static constexpr const char* DefaultGraphicQuality = "medium";
    static constexpr const char* DefaultColorSkinCode = "blue";
    static constexpr float DefaultCameraZoom = 1.0f;
    static constexpr const char* DefaultCameraMode = "orthogonal";
    static constexpr const char* DefaultRegion = "unknown";
    static constexpr const char* DefaultLanguage = "en";

    // The order in which the settings screen cycles through the languages.
    static constexpr std::array<const char*, 14> SUPPORTED_LOCALES = {
        "en", "zh_TW", "th", "ja", "vi", "ko", "zh_CN", "tr", "id", "es", "pt_BR", "de", "fr", "ru"};

    // What the settings live on. The app shell installs it at start-up;
    // until then the settings live in memory only.
    struct Environment {
        Platform::Engine::IPreferenceStore* Store = nullptr;
        bool IsIos = false;
        // Makes a locale current (trims it, takes "en" for a blank one).
        std::function<void(const std::string&)> SetLocale;
    };
    // The first use of the settings after this applies the saved language.
    static void Install(Environment environment);
    // Whether an environment with a store was installed.
    static bool IsInstalled();

    static std::string PrefKey(std::string_view section, std::string_view key);

    static float GetFloatSetting(std::string_view section, std::string_view key, float fallback);
    static bool GetBoolSetting(std::string_view section, std::string_view key, bool fallback);
    static std::string GetStringSetting(std::string_view section, std::string_view key,
                                        std::string_view fallback);
    static void SaveSetting(std::string_view section, std::string_view key, float value);
    static void SaveSetting(std::string_view section, std::string_view key, bool value);
    static void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
    // Without this overload a string literal would pick the bool form.
    static void SaveSetting(std::string_view section, std::string_view key, const char* value) {
        SaveSetting(section, key, std::string_view(value));
    }

    static float GetVolume();
    static void SetVolume(float value);
    static float GetMusicVolume();
    static void SetMusicVolume(float value);
    static float GetSfxVolume();
    static void SetSfxVolume(float value);
    static bool GetEffect();
    static void SetEffect(bool value);

    static std::string GetGraphic();
    // Raises GraphicQualityChanged when the value changes (letter case counts).
    static void SetGraphic(std::string_view quality);
    static std::string GetColorSkinCode();
    static void SetColorSkinCode(std::string_view value);
    static float GetCameraZoom();
    static void SetCameraZoom(float value);
    static std::string GetCameraMode();
    static void SetCameraMode(std::string_view value);

    static std::string GetRegionSelected();
    static void SetRegionSelected(std::string_view value);
    static std::string GetLastContinent();
    static void SetLastContinent(std::string_view value);
    static std::string GetLastCountry();
    static void SetLastCountry(std::string_view value);

    static std::string GetLanguage();
    // Saves the code (not checked against SUPPORTED_LOCALES) and applies it.
    static void SetLanguage(std::string_view localeCode);
    static void ApplyLanguage();

    // Volumes are stored as given; the components that read them from the
    // store themselves keep them in 0..1 (a value that is not a number gives
    // the fallback).
    static float ClampUnitVolume(float value, float fallback);

    using GraphicQualityHandler = std::function<void(const std::string& quality)>;
    // Returns the id that unsubscribes the handler.
    static int SubscribeGraphicQualityChanged(GraphicQualityHandler handler);
    static void UnsubscribeGraphicQualityChanged(int subscriptionId);

    // Empties the cache and drops every GraphicQualityChanged handler.
    static void ResetStatics();

private:
    static void EnsureLanguageApplied();
    static Platform::Engine::IPreferenceStore& Store();
    static void WriteThrough(const std::string& fullKey);
    static void RaiseGraphicQualityChanged(const std::string& quality);
};

}  // namespace Hobnook::Save
