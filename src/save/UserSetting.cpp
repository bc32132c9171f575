/*
 * Reads and writes the player's settings through a preference store, with a cache in front of it.
 * A getter tries the cache, then the store with a fallback; a setter writes the store, asks it to
 * save, then updates the cache. Both first make sure that the saved language has been handed to
 * the locale hook. Choosing a different graphic quality also calls the subscribed handlers, whose
 * list has its own mutex.
 */
#include "save/UserSetting.h"

#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace Hobnook::Save {
namespace {

using Log = Platform::Engine::Log;
using CachedValue = std::variant<float, bool, std::string>;

struct SettingsState {
    UserSetting::Environment environment;
    // Serves the settings while no store is installed.
    Platform::Engine::MemoryPreferenceStore memoryStore;
    // Keyed by the full preference key. The variant also records the type under which the value
    // was last read or saved.
    std::map<std::string, CachedValue> cache;
    bool languageApplied = false;
};

// Created on the first call, so it can be used before any explicit set-up.
SettingsState& State() {
    static SettingsState state;
    return state;
}

struct GraphicQualityHandlers {
    std::mutex mutex;
    // Keeps rising even when the handlers are cleared, so an old id can never remove a newer
    // subscription.
    int nextId = 1;
    std::vector<std::pair<int, UserSetting::GraphicQualityHandler>> handlers;
};

GraphicQualityHandlers& Handlers() {
    static GraphicQualityHandlers handlers;
    return handlers;
}

// Null when the key is missing and also when it is cached as another type; the getter then reads
// the store and replaces the entry. The pointer leads into the cache, so callers copy the value at
// once.
template <typename T>
const T* FindCached(const std::string& fullKey) {
    const auto& cache = State().cache;
    const auto found = cache.find(fullKey);
    if (found == cache.end()) {
        return nullptr;
    }
    return std::get_if<T>(&found->second);
}

}  // namespace

void UserSetting::Install(Environment environment) {
    State().environment = std::move(environment);
    // Makes the next access to a setting apply the language again, this time from the new
    // environment.
    State().languageApplied = false;
}

bool UserSetting::IsInstalled() {
    return State().environment.Store != nullptr;
}

Platform::Engine::IPreferenceStore& UserSetting::Store() {
    SettingsState& state = State();
    if (state.environment.Store != nullptr) {
        return *state.environment.Store;
    }
    return state.memoryStore;
}

// Called at the start of the getters and setters, so the first access applies the language.
// ApplyLanguage reads it through GetStringSetting, which comes back here and returns at the flag;
// without that the calls would never end.
void UserSetting::EnsureLanguageApplied() {
    if (State().languageApplied) {
        return;
    }
    State().languageApplied = true;
    ApplyLanguage();
}

// The result is the prefix, the section, a dot and the key. Changing any part makes values stored
// under the old name unreachable.
std::string UserSetting::PrefKey(std::string_view section, std::string_view key) {
    std::string fullKey(PrefPrefix);
    fullKey.append(section).append(".").append(key);
    return fullKey;
}

float UserSetting::GetFloatSetting(std::string_view section, std::string_view key, float fallback) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    if (const float* cached = FindCached<float>(fullKey)) {
        return *cached;
    }
    const float value = Store().GetFloat(fullKey, fallback);
    // A fallback is cached like a stored value, so a later read with another fallback still gets
    // the first one.
    State().cache[fullKey] = value;
    return value;
}

bool UserSetting::GetBoolSetting(std::string_view section, std::string_view key, bool fallback) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    if (const bool* cached = FindCached<bool>(fullKey)) {
        return *cached;
    }
    // The store keeps flags as integers, and any number other than 0 reads as true.
    const bool value = Store().GetInt(fullKey, fallback ? 1 : 0) != 0;
    State().cache[fullKey] = value;
    return value;
}

std::string UserSetting::GetStringSetting(std::string_view section, std::string_view key,
                                          std::string_view fallback) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    if (const std::string* cached = FindCached<std::string>(fullKey)) {
        return *cached;
    }
    std::string value = Store().GetString(fullKey, std::string(fallback));
    State().cache[fullKey] = value;
    return value;
}

// A failed save is only logged. The setters go on to update the cache, so the new value still
// holds while the process runs.
void UserSetting::WriteThrough(const std::string& fullKey) {
    if (!Store().Save()) {
        Log::Warning("[UserSetting] could not write the preference store after changing " + fullKey);
    }
}

void UserSetting::SaveSetting(std::string_view section, std::string_view key, float value) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    Store().SetFloat(fullKey, value);
    WriteThrough(fullKey);
    State().cache[fullKey] = value;
}

void UserSetting::SaveSetting(std::string_view section, std::string_view key, bool value) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    Store().SetInt(fullKey, value ? 1 : 0);
    WriteThrough(fullKey);
    State().cache[fullKey] = value;
}

// Pass a std::string_view or std::string here: a bare string literal would pick the bool overload,
// because pointer to bool is a built-in conversion and ranks higher.
void UserSetting::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
    EnsureLanguageApplied();
    const std::string fullKey = PrefKey(section, key);
    Store().SetString(fullKey, std::string(value));
    WriteThrough(fullKey);
    // The cache needs its own copy, as the view may not outlive the call.
    State().cache[fullKey] = std::string(value);
}

// The volume accessors pass numbers through as they are; ClampUnitVolume is a separate step.
float UserSetting::GetVolume() {
    return GetFloatSetting(SectionAudio, KeyVolumeLevel, DefaultVolumeLevel);
}
void UserSetting::SetVolume(float value) {
    SaveSetting(SectionAudio, KeyVolumeLevel, value);
}
float UserSetting::GetMusicVolume() {
    return GetFloatSetting(SectionAudio, KeyMusicVolume, DefaultMusicVolume);
}
void UserSetting::SetMusicVolume(float value) {
    SaveSetting(SectionAudio, KeyMusicVolume, value);
}
float UserSetting::GetSfxVolume() {
    return GetFloatSetting(SectionAudio, KeySfxVolume, DefaultSfxVolume);
}
void UserSetting::SetSfxVolume(float value) {
    SaveSetting(SectionAudio, KeySfxVolume, value);
}
bool UserSetting::GetEffect() {
    return GetBoolSetting(SectionAudio, KeyEffectOn, DefaultEffectOn);
}
void UserSetting::SetEffect(bool value) {
    SaveSetting(SectionAudio, KeyEffectOn, value);
}

std::string UserSetting::GetGraphic() {
    EnsureLanguageApplied();
    // The default depends on the platform, so it is chosen here and not by a single constant.
    const char* fallback = State().environment.IsIos ? DefaultGraphicQualityIos : DefaultGraphicQuality;
    return GetStringSetting(SectionVisual, KeyGraphicQuality, fallback);
}

void UserSetting::SetGraphic(std::string_view quality) {
    // Must be read before saving, which overwrites it. With nothing stored this is the platform's
    // default, so choosing that default saves it but notifies nobody.
    const std::string previous = GetGraphic();
    SaveSetting(SectionVisual, KeyGraphicQuality, quality);
    if (previous == quality) {
        return;
    }
    const std::string current(quality);
    RaiseGraphicQualityChanged(current);
    Log::Info("UserSetting: Graphic quality changed from '" + previous + "' to '" + current + "'");
}

std::string UserSetting::GetColorSkinCode() {
    return GetStringSetting(SectionVisual, KeyColorSkinCode, DefaultColorSkinCode);
}
void UserSetting::SetColorSkinCode(std::string_view value) {
    SaveSetting(SectionVisual, KeyColorSkinCode, value);
}
float UserSetting::GetCameraZoom() {
    return GetFloatSetting(SectionVisual, KeyCameraZoom, DefaultCameraZoom);
}
void UserSetting::SetCameraZoom(float value) {
    SaveSetting(SectionVisual, KeyCameraZoom, value);
}
std::string UserSetting::GetCameraMode() {
    return GetStringSetting(SectionVisual, KeyCameraMode, DefaultCameraMode);
}
void UserSetting::SetCameraMode(std::string_view value) {
    SaveSetting(SectionVisual, KeyCameraMode, value);
}

std::string UserSetting::GetRegionSelected() {
    return GetStringSetting(SectionGameplay, KeyRegionSelected, DefaultRegion);
}
void UserSetting::SetRegionSelected(std::string_view value) {
    SaveSetting(SectionGameplay, KeyRegionSelected, value);
}
// The last continent and the last country fall back to the same default as the selected region.
std::string UserSetting::GetLastContinent() {
    return GetStringSetting(SectionGameplay, KeyLastContinent, DefaultRegion);
}
void UserSetting::SetLastContinent(std::string_view value) {
    SaveSetting(SectionGameplay, KeyLastContinent, value);
}
std::string UserSetting::GetLastCountry() {
    return GetStringSetting(SectionGameplay, KeyLastCountry, DefaultRegion);
}
void UserSetting::SetLastCountry(std::string_view value) {
    SaveSetting(SectionGameplay, KeyLastCountry, value);
}

std::string UserSetting::GetLanguage() {
    return GetStringSetting(SectionLocalization, KeyLanguage, DefaultLanguage);
}

void UserSetting::SetLanguage(std::string_view localeCode) {
    // Saved first, because ApplyLanguage takes the language from the settings and not from an
    // argument.
    SaveSetting(SectionLocalization, KeyLanguage, localeCode);
    ApplyLanguage();
}

void UserSetting::ApplyLanguage() {
    // Marked first, so that reading the language here does not apply it twice.
    State().languageApplied = true;
    const std::string language = GetLanguage();
    // The hook is optional; without one the language is only stored.
    if (State().environment.SetLocale) {
        State().environment.SetLocale(language);
    }
}

float UserSetting::ClampUnitVolume(float value, float fallback) {
    // NaN compares false with both bounds and would otherwise come through unchanged. Of ordinary
    // numbers, -0.2 becomes 0, 1.4 becomes 1 and 0.5 stays.
    if (std::isnan(value)) {
        return fallback;
    }
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The returned id is the only handle for unsubscribing, so the caller has to keep it.
int UserSetting::SubscribeGraphicQualityChanged(GraphicQualityHandler handler) {
    GraphicQualityHandlers& list = Handlers();
    std::lock_guard<std::mutex> lock(list.mutex);
    const int id = list.nextId++;
    list.handlers.emplace_back(id, std::move(handler));
    return id;
}

void UserSetting::UnsubscribeGraphicQualityChanged(int subscriptionId) {
    GraphicQualityHandlers& list = Handlers();
    std::lock_guard<std::mutex> lock(list.mutex);
    // An id that is not in the list removes nothing.
    std::erase_if(list.handlers,
                  [subscriptionId](const auto& entry) { return entry.first == subscriptionId; });
}

void UserSetting::RaiseGraphicQualityChanged(const std::string& quality) {
    // Handlers are copied under the lock and called after it is released, so a handler may itself
    // subscribe or unsubscribe without blocking on the mutex. One that is removed during the round
    // is still called from the copy.
    std::vector<std::pair<int, GraphicQualityHandler>> snapshot;
    {
        GraphicQualityHandlers& list = Handlers();
        std::lock_guard<std::mutex> lock(list.mutex);
        snapshot = list.handlers;
    }
    // The setting is already saved; one failing listener must not keep the
    // others from following it, nor break the settings screen that set it.
    for (const auto& [id, handler] : snapshot) {
        try {
            handler(quality);
        } catch (const std::exception& error) {
            Log::Error(std::string("[UserSetting] GraphicQualityChanged handler failed: ") + error.what());
        } catch (...) {
            Log::Error("[UserSetting] GraphicQualityChanged handler failed");
        }
    }
}

// Forgets cached values and handlers but keeps the environment, the in-memory store and the
// language flag, so the next read goes to the store again.
void UserSetting::ResetStatics() {
    State().cache.clear();
    GraphicQualityHandlers& list = Handlers();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.handlers.clear();
}

}  // namespace Hobnook::Save
