#pragma once

namespace Hobnook::Gameplay::Kitchen {

// The co-operative progression rules of the results flow.
class LevelProgressionPolicy {
public:
    static constexpr int PassingStars = 1;

    static bool IsPass(int stars);
    // The 1-based level that a result unlocks, or 0 for none; clearing the
    // last co-operative level unlocks nothing.
    static int ResolveUnlockedLevel(int levelIndex1Based, int stars, int coopLevelCount);
    // A result is worth sending when it is a pass of another level than the
    // last one sent, or more stars on the same level.
    static bool ShouldSubmit(int levelIndex1Based, int stars, int lastSubmittedLevel, int lastSubmittedStars);
};

}  // namespace Hobnook::Gameplay::Kitchen
