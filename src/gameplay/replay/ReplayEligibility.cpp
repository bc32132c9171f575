/*
 * Tests the conditions in a fixed order and returns at the first hit, so a solo tutorial reports
 * "tutorial" and not "player_count".
 */
#include "gameplay/replay/ReplayEligibility.h"

namespace Hobnook::Gameplay::Replay {

std::optional<std::string_view> ReplayEligibility::FirstFailureReason(const Context& context) {
    if (context.IsPlayback) {
        return "playback_mode";
    }
    if (context.IsTutorial) {
        return "tutorial";
    }
    if (context.IsTesting) {
        return "testing";
    }
    if (context.IsMapEditorRuntime) {
        return "map_editor";
    }
    if (context.IsKelvo) {
        return "kelvo";
    }
    // A default Context stops here, since IsHostOwner starts out false.
    if (!context.IsHostOwner) {
        return "not_host";
    }
    if (context.PlayerCount <= 1) {
        return "player_count";
    }
    return std::nullopt;
}

}  // namespace Hobnook::Gameplay::Replay
