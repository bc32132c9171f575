#pragma once

#include <cstdint>
#include <string>

namespace HN::UI::Screens {

enum class AchievementCategory : std::int32_t {
    Legendary = 0,
    Rare = 1,
    Epic = 2,
    Social = 3,
    FoodMastery = 4,
    Miscellaneous = 5,
};

enum class AchievementDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

// One achievement of the built-in catalog. Name and description are shown as
// stored (English); progress is measured by the profile's statistic StatKey
// against TargetValue, and UnlockCardId names the card it rewards (empty: none).
struct AchievementInfo {
    std::string Id;
    std::string Name;
    std::string Description;
    AchievementCategory Category = AchievementCategory::Miscellaneous;
    AchievementDifficulty Difficulty = AchievementDifficulty::Easy;
    std::string UnlockCardId;
    std::string IconPath;
    std::string StatKey;
    float TargetValue = 1.0f;
};

}  // namespace HN::UI::Screens
