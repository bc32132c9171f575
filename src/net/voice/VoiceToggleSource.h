#pragma once

namespace Hobnook::Net::Voice {

// The sources callers pass to the toggles.
struct VoiceToggleSource {
    static constexpr const char* Lobby = "lobby";
    static constexpr const char* HudLive = "hud_live";
    static constexpr const char* InGame = "in_game";
    static constexpr const char* Api = "api";
    static constexpr const char* Unknown = "unknown";
};

}  // namespace Hobnook::Net::Voice
