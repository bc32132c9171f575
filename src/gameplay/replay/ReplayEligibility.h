#pragma once

#include <optional>
#include <string_view>

namespace Hobnook::Gameplay::Replay {

// Whether a match may be recorded, and the first reason why not.
class ReplayEligibility {
public:
    struct Context {
        bool IsPlayback = false;
        bool IsTutorial = false;
        bool IsTesting = false;
        bool IsMapEditorRuntime = false;
        bool IsKelvo = false;
        bool IsHostOwner = false;
        int PlayerCount = 0;

        Context() = default;
        Context(bool playback, bool tutorial, bool testing, bool mapEditor, bool kelvo, bool hostOwner, int players)
            : IsPlayback(playback),
              IsTutorial(tutorial),
              IsTesting(testing),
              IsMapEditorRuntime(mapEditor),
              IsKelvo(kelvo),
              IsHostOwner(hostOwner),
              PlayerCount(players) {}
    };

    static bool IsEligible(const Context& context) { return !FirstFailureReason(context).has_value(); }
    // "playback_mode", "tutorial", "testing", "map_editor", "kelvo", "not_host"
    // or "player_count", in that order; absent when eligible.
    static std::optional<std::string_view> FirstFailureReason(const Context& context);
};

}  // namespace Hobnook::Gameplay::Replay
