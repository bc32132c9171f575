#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Hobnook::Save {

// How the collection screen shows achievements and cards, and how the
// achievements reply is cleaned before use.
class CollectionDisplayPolicy {
public:
    static constexpr const char* SpoilerCardName = "???";
    static constexpr const char* SpoilerCardDescription = "";
    static constexpr const char* LockedRewardTitle = "Complete to unlock reward";

    struct Progress {
        float CurrentValue = 0.0f;
        float ResolvedTarget = 0.0f;
        bool Unlocked = false;
    };

    static bool ShouldRevealRewardSpoiler(bool isUnlocked) { return isUnlocked; }
    static Progress ResolveProgress(bool isUnlocked, float statValue, float targetValue);
    // A reply without any of the three parts leaves the stored state alone.
    static bool ShouldApplyAchievementPayload(bool hasUnlockedAchievementsKey, bool hasUnlockedCardsKey,
                                              bool hasStatsKey);
    // Whole percentage 0..100, halves to the even neighbour.
    static int ProgressPercentage(float currentValue, float targetValue);

    static bool IsCardOwned(bool hasUnlockedCard, bool isLockedByAchievement);
    static bool IsCardLockedByAchievement(std::string_view cardId,
                                          const std::vector<std::string>& achievementUnlockCardIds);

    // Trimmed, blanks and duplicates dropped, first-seen order kept.
    static std::vector<std::string> NormalizeIdList(const std::vector<std::string>& raw);
    // Keys trimmed (blank ones dropped); NaN, infinite and negative values
    // become 0; a later duplicate key wins.
    static std::map<std::string, float> NormalizeStats(const std::vector<std::pair<std::string, float>>& raw);
    static float GetStat(const std::map<std::string, float>& stats, std::string_view statKey);
};

}  // namespace Hobnook::Save
