#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/screens/collection/AchievementInfo.h"
#include "ui/screens/collection/AchievementProgressInfo.h"
#include "ui/screens/collection/CardInfo.h"

namespace Hobnook::Save {
class UserData;
}

namespace HN::UI::Screens {

// The collection's built-in content (12 achievements, 18 cards) and its join
// with the signed-in player's profile: the progress map and the owned cards.
// Every call builds new tables; nothing is kept.
class CollectionCatalog {
public:
    static constexpr const char* AchIconDir = "Textures/AchievementIcons/";
    static constexpr const char* CardIconDir = "Textures/SkillIconV3/";

    static std::vector<AchievementInfo> CreateAchievements();
    static std::vector<CardInfo> CreateCards();

    static AchievementInfo Ach(std::string id, std::string name, AchievementCategory category,
                               AchievementDifficulty difficulty, const std::string& iconBaseName,
                               std::string unlockCardId, std::string description, std::string statKey,
                               float targetValue);
    static CardInfo Card(std::string id, std::string name, CardRarity rarity, int stars,
                         const std::string& iconBaseName, std::string description);

    // Rows with an empty id are skipped; a later row with the same id wins.
    // Without a user nothing is unlocked and every statistic is 0.
    static std::map<std::string, AchievementProgressInfo> BuildProgressMap(
        const std::vector<AchievementInfo>& achievements, const Hobnook::Save::UserData* user);
    // A card is owned when no achievement unlocks it or the profile lists it.
    static std::set<std::string> BuildOwnedCardIds(const std::vector<CardInfo>& cards,
                                                   const std::vector<AchievementInfo>& achievements,
                                                   const Hobnook::Save::UserData* user);
};

}  // namespace HN::UI::Screens
