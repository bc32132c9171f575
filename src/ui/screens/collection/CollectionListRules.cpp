/*
 * Turns a full catalog list into what one page shows. A caller filters the catalog by the
 * dropdown's text, sorts the copy it gets back, and then asks for the index range of one page of
 * that copy. The functions keep no state between calls: progress and ownership come in as
 * arguments, so the sorting has to be done again whenever either changes. The text helpers cut
 * descriptions by whole characters and print progress as whole numbers.
 */
#include "ui/screens/collection/CollectionListRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Screens {

namespace {

// The match is exact and case-sensitive. The "Misc" label has no branch of its own and gets its
// category from the final return, so a new filter label without a branch would show the
// miscellaneous rows.
AchievementCategory CategoryOf(std::string_view filter) {
    if (filter == "Legendary") {
        return AchievementCategory::Legendary;
    }
    if (filter == "Rare") {
        return AchievementCategory::Rare;
    }
    if (filter == "Epic") {
        return AchievementCategory::Epic;
    }
    if (filter == "Social") {
        return AchievementCategory::Social;
    }
    if (filter == "Food Mastery") {
        return AchievementCategory::FoodMastery;
    }
    return AchievementCategory::Miscellaneous;
}

// "Common" is answered by the final return, as is any label that only achievements have, such as
// "Epic".
CardRarity RarityOf(std::string_view filter) {
    if (filter == "Uncommon") {
        return CardRarity::Uncommon;
    }
    if (filter == "Rare") {
        return CardRarity::Rare;
    }
    if (filter == "Legendary") {
        return CardRarity::Legendary;
    }
    return CardRarity::Common;
}

// Whole characters of UTF-8 text, so a cut never splits one.
std::size_t CodePointCount(std::string_view text) {
    // Counts the bytes that do not have the form 10xxxxxx, which marks a continuation byte. For
    // the two bytes C3 A9, C3 counts and A9 does not, which makes one character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Steps over one lead byte and then its continuation bytes, count times or until the text ends.
// With C3 A9 62 and a count of 1, end stops at 2. The result is a view into text and must not
// outlive it.
std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    std::size_t taken = 0;
    while (end < text.size() && taken < count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        ++taken;
    }
    return text.substr(0, end);
}

std::string WholeText(float value) {
    // Converting NaN or an infinity to an integer is undefined behaviour, so those are shown as 0.
    if (!std::isfinite(value)) {
        return "0";
    }
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

std::vector<AchievementInfo> CollectionListRules::FilterAchievements(const std::vector<AchievementInfo>& all,
                                                                     std::string_view filter) {
    if (filter == "All") {
        return all;
    }
    const AchievementCategory category = CategoryOf(filter);
    std::vector<AchievementInfo> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [category](const AchievementInfo& row) { return row.Category == category; });
    return kept;
}

std::vector<CardInfo> CollectionListRules::FilterCards(const std::vector<CardInfo>& all, std::string_view filter) {
    if (filter == "All") {
        return all;
    }
    const CardRarity rarity = RarityOf(filter);
    std::vector<CardInfo> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [rarity](const CardInfo& row) { return row.Rarity == rarity; });
    return kept;
}

// An id without a progress entry counts as locked.
bool CollectionListRules::IsUnlocked(const ProgressMap& progress, const std::string& id) {
    const auto found = progress.find(id);
    return found != progress.end() && found->second.IsUnlocked;
}

// A later key decides only when all earlier ones are equal. Two rows equal in every key give false
// both ways round, which the sort requires of its comparison.
bool CollectionListRules::AchievementBefore(const AchievementInfo& a, const AchievementInfo& b,
                                            const ProgressMap& progress) {
    const bool aUnlocked = IsUnlocked(progress, a.Id);
    const bool bUnlocked = IsUnlocked(progress, b.Id);
    if (aUnlocked != bUnlocked) {
        return aUnlocked;
    }
    if (a.Difficulty != b.Difficulty) {
        return a.Difficulty < b.Difficulty;
    }
    if (a.Category != b.Category) {
        return a.Category < b.Category;
    }
    return a.Name < b.Name;
}

bool CollectionListRules::CardBefore(const CardInfo& a, const CardInfo& b, const std::set<std::string>& owned) {
    const bool aOwned = owned.contains(a.CardId);
    const bool bOwned = owned.contains(b.CardId);
    if (aOwned != bOwned) {
        return aOwned;
    }
    if (a.Rarity != b.Rarity) {
        return a.Rarity < b.Rarity;
    }
    return a.CardName < b.CardName;
}

void CollectionListRules::SortAchievements(std::vector<AchievementInfo>& rows, const ProgressMap& progress) {
    // Stable, so rows of equal name keep catalog order and a page never reshuffles between builds.
    std::stable_sort(rows.begin(), rows.end(), [&progress](const AchievementInfo& a, const AchievementInfo& b) {
        return AchievementBefore(a, b, progress);
    });
}

void CollectionListRules::SortCards(std::vector<CardInfo>& rows, const std::set<std::string>& owned) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&owned](const CardInfo& a, const CardInfo& b) { return CardBefore(a, b, owned); });
}

// With 12 rows, 9 to a page and page 5 requested, there are (12 + 8) / 9 = 2 pages, the page
// becomes 1, and the range is 9 to min(18, 12) = 12.
CollectionListRules::PageSlice CollectionListRules::Slice(int count, int pageSize, int requestedPage) {
    // A page size of zero or less becomes 1, which keeps the division below from dividing by zero.
    const int size = std::max(pageSize, 1);
    const int rows = std::max(count, 0);
    PageSlice slice;
    // An empty list still has one page, so the upper bound of the clamp is 0 and not -1.
    // std::clamp is undefined when the upper bound is below the lower one.
    slice.totalPages = rows == 0 ? 1 : (rows + size - 1) / size;
    slice.page = std::clamp(requestedPage, 0, slice.totalPages - 1);
    slice.first = std::min(slice.page * size, rows);
    slice.end = std::min(slice.first + size, rows);
    return slice;
}

std::string CollectionListRules::ShortDescription(std::string_view description) {
    // The limit is compared in characters, not bytes. 77 kept characters and three dots make 80,
    // so a cut text is never longer than the longest uncut one.
    if (CodePointCount(description) <= DescriptionLimit) {
        return std::string(description);
    }
    return std::string(FirstCodePoints(description, DescriptionKept)) + "...";
}

std::string CollectionListRules::ProgressText(float current, float target) {
    return WholeText(current) + "/" + WholeText(target);
}

}  // namespace HN::UI::Screens
