/*
 * Turns a snapshot of game state into the keys that open an analytics payload, and names the
 * platform for it. Build reads nothing but its arguments, so the same state gives the same
 * payload. BuildPlatform picks an enum value at compile time; MapPlatform turns such a value into
 * the text that a caller stores in the state before calling Build.
 */
#include "telemetry/AnalyticsCommonContext.h"

#include <cctype>

namespace Hobnook::Telemetry {

AnalyticsPayload AnalyticsCommonContext::Build(const AnalyticsContextState& state, bool includeRunId) {
    AnalyticsPayload payload;
    payload.AddText("game_type", state.gameType);
    payload.AddText("game_mode", state.gameMode);
    payload.AddFlag("is_multiplayer", state.playerCount > 1);
    payload.AddInt("player_count", state.playerCount);
    payload.AddText("platform", state.platform);
    payload.AddText("app_version", state.appVersion.empty() ? std::string("unknown") : state.appVersion);
    if (!state.levelId.empty()) {
        payload.AddText("level_id", state.levelId);
    }
    // Both tests must hold: a day left over from a kelvo game stays out once the type changes, and
    // day 0 counts as unset.
    if (state.gameType == "kelvo" && state.kelvoDay > 0) {
        payload.AddInt("kelvo_day", state.kelvoDay);
    }
    if (includeRunId && !state.runId.empty()) {
        payload.AddText("run_id", state.runId);
    }
    return payload;
}

std::string AnalyticsCommonContext::MapPlatform(EnginePlatform platform, std::string_view engineName) {
    switch (platform) {
        case EnginePlatform::MacPlayer:
        case EnginePlatform::MacEditor:
            return "macos";
        case EnginePlatform::WindowsPlayer:
        case EnginePlatform::WindowsEditor:
            return "windows";
        case EnginePlatform::IPhonePlayer:
            return "ios";
        case EnginePlatform::Android:
            return "android";
        case EnginePlatform::LinuxPlayer:
        case EnginePlatform::LinuxEditor:
            return "linux";
        case EnginePlatform::WebPlayer:
            return "web";
        case EnginePlatform::Other:
            break;
    }
    // Reached for Other or a value outside the enum; "NewOS" gives "newos".
    std::string lowered(engineName);
    for (char& character : lowered) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return lowered;
}

// Android is tested first because its toolchains also define __linux__.
EnginePlatform AnalyticsCommonContext::BuildPlatform() {
#if defined(__ANDROID__)
    return EnginePlatform::Android;
#elif defined(__APPLE__)
    return EnginePlatform::MacPlayer;
#elif defined(_WIN32)
    return EnginePlatform::WindowsPlayer;
#elif defined(__linux__)
    return EnginePlatform::LinuxPlayer;
#else
    return EnginePlatform::Other;
#endif
}

}  // namespace Hobnook::Telemetry
