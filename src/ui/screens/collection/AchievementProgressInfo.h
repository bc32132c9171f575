#pragma once

namespace HN::UI::Screens {

// How far the player is with one achievement, as the collection shows it.
struct AchievementProgressInfo {
    bool IsUnlocked = false;
    float CurrentValue = 0.0f;
    float TargetValue = 1.0f;

    // A whole percentage 0..100.
    int GetProgressPercentage() const;
};

}  // namespace HN::UI::Screens
