/*
 * Cleans achievement data and derives what the collection screen shows from it. Raw ids and stats
 * pass through the two normalizers, a stat is then looked up by key, and the progress functions
 * turn it into a capped value or a whole percentage. Card ownership is worked out in two steps,
 * first whether an achievement locks the card, then whether the player has unlocked it. The
 * functions keep no state, so each result depends on the arguments alone.
 */
#include "save/CollectionDisplayPolicy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

// Nearest whole number, a half going to the even neighbour.
double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5) {
        return lower;
    }
    if (fraction > 0.5) {
        return lower + 1.0;
    }
    // Reached only when the fraction is exactly one half: 12.5 has the even lower neighbour 12 and
    // stays there, while 37.5 has the odd 37 and goes up to 38.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

CollectionDisplayPolicy::Progress CollectionDisplayPolicy::ResolveProgress(bool isUnlocked, float statValue,
                                                                           float targetValue) {
    Progress progress;
    progress.Unlocked = isUnlocked;
    progress.ResolvedTarget = std::max(targetValue, 0.0f);
    const float stat = std::max(statValue, 0.0f);
    // This test comes before the unlocked one, so a target of zero or less shows 0 of 0 even for
    // an unlocked achievement.
    if (progress.ResolvedTarget == 0.0f) {
        // An unlocked achievement shows a full bar even if its stat lags behind: stat 5 with
        // target 20 gives 20.
        progress.CurrentValue = 0.0f;
    } else if (isUnlocked || stat > progress.ResolvedTarget) {
        progress.CurrentValue = progress.ResolvedTarget;
    } else {
        progress.CurrentValue = stat;
    }
    return progress;
}

bool CollectionDisplayPolicy::ShouldApplyAchievementPayload(bool hasUnlockedAchievementsKey,
                                                            bool hasUnlockedCardsKey, bool hasStatsKey) {
    return hasUnlockedAchievementsKey || hasUnlockedCardsKey || hasStatsKey;
}

int CollectionDisplayPolicy::ProgressPercentage(float currentValue, float targetValue) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also returns
    // 0; the ratio check below relies on the same trick.
    if (!(targetValue > 0.0f)) {
        return 0;
    }
    const float ratio = currentValue / targetValue;
    if (!(ratio > 0.0f)) {
        return 0;
    }
    if (ratio >= 1.0f) {
        return 100;
    }
    // The ratio lies strictly between 0 and 1 here, so the cast cannot overflow. 5 of 8 is 62.5
    // and gives 62.
    return static_cast<int>(RoundHalfToEven(static_cast<double>(ratio) * 100.0));
}

bool CollectionDisplayPolicy::IsCardOwned(bool hasUnlockedCard, bool isLockedByAchievement) {
    // A card that no achievement locks counts as owned without any unlock record.
    return !isLockedByAchievement || hasUnlockedCard;
}

bool CollectionDisplayPolicy::IsCardLockedByAchievement(
    std::string_view cardId, const std::vector<std::string>& achievementUnlockCardIds) {
    if (cardId.empty()) {
        return false;
    }
    return std::any_of(achievementUnlockCardIds.begin(), achievementUnlockCardIds.end(),
                       [cardId](const std::string& id) { return !id.empty() && id == cardId; });
}

std::vector<std::string> CollectionDisplayPolicy::NormalizeIdList(const std::vector<std::string>& raw) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const std::string& entry : raw) {
        const std::string id(TextRules::Trim(entry));
        // The set only detects repeats, while the vector keeps the order. Trimming comes first, so
        // " chef " and "chef" count as the same id.
        if (id.empty() || !seen.insert(id).second) {
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

std::map<std::string, float> CollectionDisplayPolicy::NormalizeStats(
    const std::vector<std::pair<std::string, float>>& raw) {
    std::map<std::string, float> stats;
    for (const auto& [rawKey, rawValue] : raw) {
        const std::string key(TextRules::Trim(rawKey));
        if (key.empty()) {
            continue;
        }
        const bool usable = std::isfinite(rawValue) && rawValue >= 0.0f;
        // Assignment overwrites, so an unusable later value also replaces a good earlier one: 4
        // and then -1 under one key ends as 0.
        stats[key] = usable ? rawValue : 0.0f;
    }
    return stats;
}

float CollectionDisplayPolicy::GetStat(const std::map<std::string, float>& stats, std::string_view statKey) {
    if (statKey.empty()) {
        return 0.0f;
    }
    const auto found = stats.find(std::string(statKey));
    return found == stats.end() ? 0.0f : found->second;
}

}  // namespace Hobnook::Save
