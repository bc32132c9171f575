/*
 * Supplies the collection's fixed tables and combines them with a player's profile. Achievements
 * and cards are tied together by id: an achievement's UnlockCardId names the CardId of its reward.
 * The two Build functions take those tables as arguments, read the profile for each row, and leave
 * the decisions about shown values and ownership to CollectionDisplayPolicy. A null profile is
 * accepted by both and stands for a player with no unlocks and no statistics.
 */
#include "ui/screens/collection/CollectionCatalog.h"

#include <array>
#include <string_view>
#include <utility>

#include "profile/UserData.h"
#include "save/CollectionDisplayPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Save::CollectionDisplayPolicy;
using Category = AchievementCategory;
using Difficulty = AchievementDifficulty;

// In each row the two trailing arguments are the statistic's key in the profile and the target it
// is measured against. Keys may repeat, as "lives_lost" does in two rows, but ids must not,
// because the progress map is keyed by id. The reward id must match a row of CreateCards exactly,
// or that card counts as free and the achievement points to nothing.
std::vector<AchievementInfo> CollectionCatalog::CreateAchievements() {
    // Targets are in the statistic's own unit: the five minutes of "chorus_time" are 300 seconds
    // and the ten of "time_at_one_life" are 600. A target of 0 belongs to goals about something
    // that must not happen.
    return {
        Ach("zero_waste_hero", "Zero Waste Hero", Category::Legendary, Difficulty::Hard,
            "001_A_minimalist_flat_vector_icon_of_a_clean_white_sil", "black_hole_bin",
            "Complete a run (Day 10) without throwing more than 5 items into the trash.", "trash", 5.0f),
        Ach("perfect_harmony", "Perfect Harmony", Category::Legendary, Difficulty::Medium,
            "005_Modern_minimalist_flat_vector_icon_of_three_styliz", "chef_s_chorus",
            "Maintain the Chorus Buff (all players together) for a total of 5 minutes in a single run.",
            "chorus_time", 300.0f),
        Ach("untouchable", "Untouchable", Category::Legendary, Difficulty::Hard,
            "008_A_minimalist_flat_vector_icon_of_a_clean_white_gho", "ghost_chef_ii",
            "Complete Day 7 or higher without any player colliding with another player.", "player_collisions",
            0.0f),
        Ach("multitasking_master", "Multitasking Master", Category::Legendary, Difficulty::Medium,
            "012_An_abstract_minimalist_flat_vector_icon__clean_whi", "octopus_chef",
            "Deliver 50 orders in a single run.", "delivery", 50.0f),
        Ach("full_vitality", "Full Vitality", Category::Legendary, Difficulty::Hard,
            "014_Minimalist_flat_vector_icon_of_a_solid_white_heart", "big_heart_iii",
            "Reach Day 10 without ever losing a single life.", "lives_lost", 0.0f),
        Ach("growing_vitality", "Growing Vitality", Category::Legendary, Difficulty::Medium,
            "018_A_clean_white_lines_and_solid_white_shapes_minimal", "big_heart_ii",
            "Reach Day 7 without losing a life.", "lives_lost", 0.0f),
        Ach("living_on_the_edge", "Living on the Edge", Category::Legendary, Difficulty::Medium,
            "021_A_minimalist_flat_vector_icon__clean_white_lines_a", "adrenaline_heart_ii",
            "Spend a total of 10 minutes at exactly 1 life across all runs.", "time_at_one_life", 600.0f),
        Ach("customer_service", "Customer Service", Category::Legendary, Difficulty::Easy,
            "024_A_clean_and_simple_minimalist_flat_vector_icon_fea", "healthy_tips_ii",
            "Earn a total of 5,000 Tips across all KELVO runs.", "tips", 5000.0f),
        Ach("clutch_moment", "Clutch Moment", Category::Rare, Difficulty::Easy,
            "026_A_minimalist_flat_vector_icon__clean_white_lines_a", "last_stand",
            "Survive a level after triggering a Last Stand overtime.", "last_stand_survived", 1.0f),
        Ach("reliable_server", "Reliable Server", Category::Rare, Difficulty::Medium,
            "029_A_minimalist_flat_vector_icon__featuring_clean_whi", "life_insurance_ii",
            "Perform 20 Perfect Deliveries (served in < 10s) in a single run.", "perfect_delivery", 20.0f),
        Ach("air_support", "Air Support", Category::Rare, Difficulty::Easy,
            "031_A_minimalist_flat_vector_icon__clean_white_lines_a", "pigeon_post_ii",
            "Deliver 10 dishes using the Pigeon Post card in one level.", "pigeon_post_delivery", 10.0f),
        Ach("safety_first", "Safety First", Category::Rare, Difficulty::Medium,
            "035_A_minimalist_flat_vector_icon__clean_white_lines_a", "fireproof_kitchen",
            "Complete a run with 0 burned dishes.", "burned", 0.0f),
    };
}

// Returns seven rows written out in full followed by eleven built from a shorter table, 18 in all.
// The written rows must come first, because the loop below picks their art by index.
std::vector<CardInfo> CollectionCatalog::CreateCards() {
    // Upgrades of a card share its name and differ in id, rarity, stars and text, so code that
    // looks a card up has to use the id and not the name.
    std::vector<CardInfo> cards = {
        Card("careful_cook", "Careful Cook", CardRarity::Common, 1,
             "053_A_clean_trading_card_with_rounded_corners__designe", "Increase food burn time by 20%"),
        Card("careful_cook2", "Careful Cook", CardRarity::Uncommon, 2,
             "051_A_clean_trading_card_with_rounded_corners__designe", "Increase food burn time by 30%"),
        Card("careful_cook3", "Careful Cook", CardRarity::Rare, 3,
             "048_A_clean_trading_card_rounded_corner_design_styled_", "Increase food burn time by 40%"),
        Card("burger_bonus", "Burger Bonus", CardRarity::Common, 1,
             "063_A_clean_trading_card_rounded_corner_design_styled_", "+10% score for burger orders"),
        Card("burger_bonus2", "Burger Bonus", CardRarity::Uncommon, 2,
             "066_A_clean_trading_card_rounded_corner_design_styled_", "+20% score for burger orders"),
        Card("burger_bonus3", "Burger Bonus", CardRarity::Rare, 3,
             "069_A_clean_trading_card_with_rounded_corners__designe", "+30% score for burger orders"),
        Card("black_hole_bin", "Black Hole Bin", CardRarity::Legendary, 1,
             "122_A_clean_trading_card_rounded_corner_design_styled_",
             "The trash bin occasionally spits out a random prepared ingredient."),
    };
    // Holds plain pointers to literals, which lets the table below be a compile-time constant;
    // Card turns them into strings.
    struct Generated {
        const char* id;
        const char* name;
        CardRarity rarity;
    };
    // The achievement cards without art of their own borrow the first seven cards' art in turn.
    static constexpr std::array<Generated, 11> Rewards = {{
        {"ghost_chef_ii", "Ghost Chef", CardRarity::Legendary},
        {"octopus_chef", "Octopus Chef", CardRarity::Legendary},
        {"chef_s_chorus", "Chef's Chorus", CardRarity::Legendary},
        {"last_stand", "Last Stand", CardRarity::Rare},
        {"pigeon_post_ii", "Pigeon Post II", CardRarity::Rare},
        {"fireproof_kitchen", "Fireproof Kitchen", CardRarity::Uncommon},
        {"big_heart_ii", "Big Heart II", CardRarity::Uncommon},
        {"big_heart_iii", "Big Heart III", CardRarity::Legendary},
        {"adrenaline_heart_ii", "Adrenaline Heart II", CardRarity::Rare},
        {"healthy_tips_ii", "Healthy Tips II", CardRarity::Uncommon},
        {"life_insurance_ii", "Life Insurance II", CardRarity::Rare},
    }};
    // The IconPath of a finished card already starts with the directory, and Card puts the
    // directory in front again. Cutting off this many characters leaves the bare file name, so the
    // prefix is not doubled.
    const std::size_t dirLength = std::string_view(CardIconDir).size();
    // Both the art and the stars follow from the position in the table. For i = 8,
    // "adrenaline_heart_ii", the art comes from row 8 % 7 = 1, "careful_cook2", and the stars are
    // 8 % 3 + 1 = 3. Reordering the table therefore changes how its cards look.
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        // The 7 is the number of rows written out above and has to change along with them. The
        // name is copied out by substr before push_back, which may move the vector's storage and
        // would invalidate a reference into it.
        const std::string baseName = cards[i % 7].IconPath.substr(dirLength);
        cards.push_back(Card(Rewards[i].id, Rewards[i].name, Rewards[i].rarity, static_cast<int>(i % 3) + 1,
                             baseName, ""));
    }
    return cards;
}

// Strings that are stored as they come are taken by value and moved into place, which spares a
// second copy. The icon's name is only read to build the path, so a reference is enough.
AchievementInfo CollectionCatalog::Ach(std::string id, std::string name, AchievementCategory category,
                                       AchievementDifficulty difficulty, const std::string& iconBaseName,
                                       std::string unlockCardId, std::string description, std::string statKey,
                                       float targetValue) {
    AchievementInfo info;
    info.Id = std::move(id);
    info.Name = std::move(name);
    info.Description = std::move(description);
    info.Category = category;
    info.Difficulty = difficulty;
    info.UnlockCardId = std::move(unlockCardId);
    // Callers pass the bare file name; the directory is added here, so passing a full path would
    // give the prefix twice.
    info.IconPath = std::string(AchIconDir) + iconBaseName;
    info.StatKey = std::move(statKey);
    info.TargetValue = targetValue;
    return info;
}

// Builds a card the same way Ach builds an achievement, with the icon's directory added here. The
// star count is stored as given, without a range check.
CardInfo CollectionCatalog::Card(std::string id, std::string name, CardRarity rarity, int stars,
                                 const std::string& iconBaseName, std::string description) {
    CardInfo card;
    card.CardId = std::move(id);
    card.CardName = std::move(name);
    card.Description = std::move(description);
    card.Rarity = rarity;
    card.StarLevel = stars;
    // Catalogue cards are plain ones; a curse has to be set by whoever holds the returned copy.
    card.IsCursed = false;
    card.IconPath = std::string(CardIconDir) + iconBaseName;
    return card;
}

// Produces one entry for each distinct non-empty id, including achievements the player has not
// started, so a lookup by a catalogue id finds a record even without a profile.
std::map<std::string, AchievementProgressInfo> CollectionCatalog::BuildProgressMap(
    const std::vector<AchievementInfo>& achievements, const Hobnook::Save::UserData* user) {
    std::map<std::string, AchievementProgressInfo> progress;
    for (const AchievementInfo& achievement : achievements) {
        if (achievement.Id.empty()) {
            continue;
        }
        // The unlock is read from the profile's own list and not worked out from the statistic;
        // reaching the target does not unlock anything here.
        const bool unlocked = user != nullptr && user->HasUnlockedAchievement(achievement.Id);
        const float stat = user != nullptr ? user->GetAchievementStat(achievement.StatKey) : 0.0f;
        // The policy turns the raw statistic into what is shown. With a target of 50, a statistic
        // of 80 comes back as 50 and -3 as 0, both still locked; an unlocked achievement comes
        // back with its full target.
        const CollectionDisplayPolicy::Progress resolved =
            CollectionDisplayPolicy::ResolveProgress(unlocked, stat, achievement.TargetValue);
        // Assigning through the index operator overwrites an existing entry, which is what lets a
        // later duplicate win; insert or emplace would keep the first.
        progress[achievement.Id] =
            AchievementProgressInfo{resolved.Unlocked, resolved.CurrentValue, resolved.ResolvedTarget};
    }
    return progress;
}

// Works in two passes: it first gathers the ids of all reward cards, then tests each card against
// that list, so the order of achievements and cards does not matter.
std::set<std::string> CollectionCatalog::BuildOwnedCardIds(const std::vector<CardInfo>& cards,
                                                           const std::vector<AchievementInfo>& achievements,
                                                           const Hobnook::Save::UserData* user) {
    std::vector<std::string> rewardIds;
    for (const AchievementInfo& achievement : achievements) {
        // An achievement without a reward adds nothing, so an empty id does not enter the list.
        if (!achievement.UnlockCardId.empty()) {
            rewardIds.push_back(achievement.UnlockCardId);
        }
    }
    std::set<std::string> owned;
    for (const CardInfo& card : cards) {
        if (card.CardId.empty()) {
            continue;
        }
        // Locked here means that some achievement rewards the card, whether or not that
        // achievement has been reached. "black_hole_bin" is the reward of "zero_waste_hero" and so
        // is locked; "careful_cook" is nobody's reward and so is free.
        const bool locked = CollectionDisplayPolicy::IsCardLockedByAchievement(card.CardId, rewardIds);
        // Asks for the card itself, not for its achievement. A profile that lists the card owns it
        // even if the achievement is still open, and an unlocked achievement alone does not grant
        // the card.
        const bool unlocked = user != nullptr && user->HasUnlockedCard(card.CardId);
        if (CollectionDisplayPolicy::IsCardOwned(unlocked, locked)) {
            // The set holds each id once, so duplicate rows in the card table do no harm.
            owned.insert(card.CardId);
        }
    }
    return owned;
}

}  // namespace HN::UI::Screens
