#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Hobnook::Config {

// When the main menu's "Create Map" entry unlocks: after a number of cleared
// story levels that the backend's server configuration may change.
class CreateMapEntryPolicy {
public:
    static constexpr std::int32_t DefaultLevelsRequired = 2;
    static constexpr float LockedAlpha = 0.55f;
    static constexpr std::string_view LockedNoticeTitleKey = "Create Map";
    static constexpr std::string_view LockedNoticeMessageKey = "Play {0} levels to unlock Create Map.";
    static constexpr std::string_view ConfigKey = "create_map_unlock_story_level";
    static constexpr std::string_view AppliedLogPrefix = "[AppConfig] Create Map unlock story level=";

    static std::int32_t LevelsRequiredToShow();
    static void SetLevelsRequiredToShow(std::int32_t levels);

    static bool IsUnlocked(std::int32_t highestClearedStoryLevel);
    // Full strength when unlocked, dimmed otherwise.
    static float ResolveAlpha(bool unlocked);

    // Every call sets the level: the configuration's integer under
    // "create_map_unlock_story_level" when it is 0 or more, else the default
    // (no configuration, no key, null, a negative number or another kind of
    // value). Returns the level now in force.
    static std::int32_t ApplyFromConfig(const nlohmann::json* config);
    // The boot chain's log line for the level now in force.
    static std::string AppliedLogLine();

    static void Reset();
    // At subsystem registration.
    static void ResetStatics();
};

}  // namespace Hobnook::Config
