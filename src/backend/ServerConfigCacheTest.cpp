/*
 * Checks the cache's answers with no configuration, with a list of levels, with a bundle object
 * and after clearing. The cache is static, so the fixture empties it after each test; the first
 * test relies on finding nothing stored.
 */
#include "backend/ServerConfigCache.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {
namespace {

class ServerConfigCacheTest : public ::testing::Test {
protected:
    void TearDown() override { ServerConfigCache::ResetStatics(); }
};

TEST_F(ServerConfigCacheTest, WithoutAConfigurationTheFallbacksAnswer) {
    EXPECT_FALSE(ServerConfigCache::LastServerConfig().has_value());
    EXPECT_EQ(ServerConfigCache::GetLevelPrice(3, "100:g"), "100:g");
    EXPECT_FALSE(ServerConfigCache::IsLevelPurchasable(9));
    EXPECT_FALSE(ServerConfigCache::HasPerLevelPrice(3));
    EXPECT_EQ(ServerConfigCache::GetBeginnerBundlePrice("399:g"), "399:g");
}

TEST_F(ServerConfigCacheTest, TheNamesKeepTheirCrossedMeaning) {
    // The entry whose level is the text "x" must not keep the readers from finding levels 4 and 6
    // around it.
    ServerConfigCache::Set(Json::parse(R"({"levels":[{"level":4,"price":"50:g"},{"level":"x"},{"level":6}],
                                           "beginner_bundle_price":"200:g"})"));
    EXPECT_TRUE(ServerConfigCache::HasPerLevelPrice(4)) << "a per-level entry";
    EXPECT_FALSE(ServerConfigCache::HasPerLevelPrice(5));
    EXPECT_EQ(ServerConfigCache::GetLevelPrice(4, "1:c"), "50:g");
    EXPECT_EQ(ServerConfigCache::GetLevelPrice(6, "1:c"), "1:c") << "an entry without a price";
    // No bundle start level: the smallest listed level, 4, counts from 0.
    EXPECT_FALSE(ServerConfigCache::IsLevelPurchasable(4));
    // Levels count from 1 and the start from 0: level 5 has index 4, which reaches the start of 4,
    // while level 4 has index 3 and does not.
    EXPECT_TRUE(ServerConfigCache::IsLevelPurchasable(5));
    EXPECT_EQ(ServerConfigCache::GetBeginnerBundlePrice("399:g"), "200:g");

    // Replaces the earlier configuration as a whole. With a start of 7, level 8 has index 7 and
    // qualifies, while level 7 has index 6 and does not.
    ServerConfigCache::Set(Json::parse(R"({"beginnerBundle":{"start_level":7,"price":"399:g"}})"));
    EXPECT_TRUE(ServerConfigCache::IsLevelPurchasable(8));
    EXPECT_FALSE(ServerConfigCache::IsLevelPurchasable(7));
    EXPECT_EQ(ServerConfigCache::GetBeginnerBundlePrice("1:g"), "399:g");
    ServerConfigCache::Clear();
    // Level 8 qualified before Clear, so false here shows that the stored object is gone.
    EXPECT_FALSE(ServerConfigCache::IsLevelPurchasable(8));
}

}  // namespace
}  // namespace Hobnook::Backend
