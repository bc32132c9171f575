#include "gameplay/maps/UgcMapValidator.h"

#include <gtest/gtest.h>

#include "gameplay/maps/UgcCustomMapApplyPolicy.h"

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcMapValidator, IngredientSourceKeyStripsTheFirstMatchingSuffix) {
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"bread_sliced", "bread"},
        {"meat_uncook", "meat"},
        {"rice_raw", "rice"},
        {"meat_cooked", "meat"},
        {"meat_un_cooked", "meat"},  // "_un" goes with "_cooked"
        {"meat_uncooked", "meat_uncooked"},
        {"cheese_chop", "cheese"},
        {"onion_fried", "onion"},
        {"cheese_slide", "cheese"},
        {"bun_un_pan", "bun_un"},  // "_un" only follows "_cooked"
        {"tomato", "tomato"},
        {"", ""},
        {"_raw", ""},
        {"steak_burned_raw", "steak_burned"},  // only one suffix is removed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcMapValidator::IngredientSourceKey(c.name), c.key) << "name '" << c.name << "'";
    }
}

TEST(UgcCustomMapApplyPolicy, OrderPoolReplacedOnlyByResolvedEntries) {
    EXPECT_FALSE(UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(-1));
    EXPECT_FALSE(UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(0));
    EXPECT_TRUE(UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(1));
}

TEST(UgcCustomMapApplyPolicy, OnlyRunTimeSpawnedCountersStayVisible) {
    struct Case {
        bool hasNetworkObject;
        bool isSpawned;
        bool isSceneObject;
        bool hide;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {true, false, false, true},
        {true, true, true, true},    {true, true, false, false}, {true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcCustomMapApplyPolicy::ShouldHideLocalBakedCounterChild(c.hasNetworkObject, c.isSpawned,
                                                                            c.isSceneObject),
                  c.hide)
            << c.hasNetworkObject << c.isSpawned << c.isSceneObject;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
