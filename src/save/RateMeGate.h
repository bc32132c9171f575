#pragma once

namespace Hobnook::Save {

// When the rate-the-game prompt may show: once, to a signed-in player who
// has cleared enough distinct story levels.
class RateMeGate {
public:
    static constexpr int LevelsRequiredToShow = 2;

    static bool ShouldShow(bool alreadyShown, bool hasUser, int clearedDistinctCount) {
        return hasUser && !alreadyShown && MeetsClearedLevelThreshold(clearedDistinctCount);
    }
    static bool MeetsClearedLevelThreshold(int clearedDistinctCount) {
        return clearedDistinctCount >= LevelsRequiredToShow;
    }
};

}  // namespace Hobnook::Save
