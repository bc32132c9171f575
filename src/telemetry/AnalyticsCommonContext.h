#pragma once

#include <string>
#include <string_view>

#include "telemetry/AnalyticsPayload.h"

namespace Hobnook::Telemetry {

// The platform the engine reports it runs on.
enum class EnginePlatform : int {
    MacPlayer,
    MacEditor,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
    WebPlayer,
    Other,
};

// What every event says about the game it comes from.
struct AnalyticsContextState {
    std::string gameType = "unknown";
    std::string gameMode = "unknown";
    std::string levelId;
    int playerCount = 1;
    int kelvoDay = 0;
    std::string runId;
    std::string platform;
    std::string appVersion;
};

// The keys that come first in every event, in a fixed order: "game_type",
// "game_mode", "is_multiplayer", "player_count", "platform", "app_version",
// then "level_id", "kelvo_day" and "run_id" when they apply.
class AnalyticsCommonContext {
public:
    static AnalyticsPayload Build(const AnalyticsContextState& state, bool includeRunId);

    // The platform's analytics name; an unknown platform sends the engine's
    // own name lower-cased.
    static std::string MapPlatform(EnginePlatform platform, std::string_view engineName);
    // The platform this build runs on.
    static EnginePlatform BuildPlatform();
};

}  // namespace Hobnook::Telemetry
