#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screens/collection/AchievementInfo.h"
#include "ui/screens/collection/AchievementProgressInfo.h"
#include "ui/screens/collection/CardInfo.h"

namespace HN::UI::Screens {

// What the collection lists show: which rows a filter keeps, their order,
// the pages they fall on and how a long description is cut. Plain inputs,
// plain results.
class CollectionListRules {
public:
    using ProgressMap = std::map<std::string, AchievementProgressInfo>;

    static constexpr std::array<const char*, 7> AchievementFilters = {"All",    "Legendary",    "Rare", "Epic",
                                                                      "Social", "Food Mastery", "Misc"};
    static constexpr std::array<const char*, 5> CardFilters = {"All", "Common", "Uncommon", "Rare", "Legendary"};
    static constexpr std::size_t DescriptionLimit = 80;
    static constexpr std::size_t DescriptionKept = 77;

    struct PageSlice {
        int page = 0;        // clamped into 0..totalPages - 1
        int totalPages = 1;  // 1 for an empty list
        int first = 0;       // index range [first, end) of the rows shown
        int end = 0;
    };

    // "All" keeps every row; any other text picks one category (an unknown
    // text picks Miscellaneous) or one rarity (an unknown text picks Common).
    // Catalog order is kept.
    static std::vector<AchievementInfo> FilterAchievements(const std::vector<AchievementInfo>& all,
                                                           std::string_view filter);
    static std::vector<CardInfo> FilterCards(const std::vector<CardInfo>& all, std::string_view filter);

    // Unlocked first, then easier, then by category, then by name.
    static bool AchievementBefore(const AchievementInfo& a, const AchievementInfo& b, const ProgressMap& progress);
    // Owned first, then commoner, then by name.
    static bool CardBefore(const CardInfo& a, const CardInfo& b, const std::set<std::string>& owned);
    static void SortAchievements(std::vector<AchievementInfo>& rows, const ProgressMap& progress);
    static void SortCards(std::vector<CardInfo>& rows, const std::set<std::string>& owned);

    static PageSlice Slice(int count, int pageSize, int requestedPage);
    // Longer than 80 characters: the first 77 and "...".
    static std::string ShortDescription(std::string_view description);
    // Each value cut toward zero: "7/50".
    static std::string ProgressText(float current, float target);
    static bool IsUnlocked(const ProgressMap& progress, const std::string& id);
};

}  // namespace HN::UI::Screens
