#pragma once

#include <string_view>

namespace Hobnook::Gameplay::MapEditor {

// What the player spawn gate does this frame, from what it read of the
// map-flow state and the room.
class UgcSpawnGateRules {
public:
    enum class Step { Release, Hold, LeaveMismatch, LeaveTimeout };

    // A known map mismatch ends the match after this long holding; a
    // layout or room attributes that never come, after the longer wait.
    static constexpr double MismatchLeaveSeconds = 2.0;
    static constexpr double AgreementTimeoutSeconds = 20.0;

    struct Facts {
        bool layoutGateOpen = false;  // the layout is built
        bool agreementOk = false;
        std::string_view localMapId;
        std::string_view localContentHash;
        std::string_view requiredMapId;
        std::string_view requiredContentHash;
        double holdElapsedSeconds = 0.0;  // including this frame
    };

    // The local map disagrees with a room requirement that is set.
    static bool HasKnownMismatch(const Facts& facts);
    static Step Decide(const Facts& facts);
};

}  // namespace Hobnook::Gameplay::MapEditor
