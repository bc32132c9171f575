/*
 * Exercises the unlock policy through its public static calls: one test feeds a table of
 * configurations and checks the level that results, the other checks the unlock bound, the alpha
 * and the reset. The level is process-wide state, so the fixture resets it around each test and
 * neither test depends on the order they run in.
 */
#include "gameplay/maps/CreateMapEntryPolicy.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {
namespace {

class CreateMapEntryPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { CreateMapEntryPolicy::ResetStatics(); }
    void TearDown() override { CreateMapEntryPolicy::ResetStatics(); }
};

TEST_F(CreateMapEntryPolicyTest, ConfigurationSetsTheLevelOnEveryCall) {
    struct Case {
        const char* config;  // nullptr for no configuration
        int levels;
    };
    // The rows cover both ends of the range as well as the fallbacks: 4.5 is a float and is not
    // rounded, and [3] is valid JSON but no object, so both give 2.
    const Case cases[] = {
        {R"({"create_map_unlock_story_level": 0})", 0},
        {R"({"create_map_unlock_story_level": 7})", 7},
        {R"({"create_map_unlock_story_level": -1})", 2},
        {R"({"other": 5})", 2},
        {R"({"create_map_unlock_story_level": null})", 2},
        {R"({"create_map_unlock_story_level": "4"})", 2},
        {R"({"create_map_unlock_story_level": 4.5})", 2},
        {R"({"create_map_unlock_story_level": 99999999999})", 2147483647},
        {R"([3])", 2},
        {nullptr, 2},
    };
    for (const Case& c : cases) {
        // 11 is expected by no row, so a call that left the level alone would fail.
        CreateMapEntryPolicy::SetLevelsRequiredToShow(11);  // a later configuration without the key restores 2
        // The null JSON value only fills the variable for the last row; the call below passes a
        // null pointer there.
        const nlohmann::json config = c.config != nullptr ? nlohmann::json::parse(c.config) : nlohmann::json();
        EXPECT_EQ(CreateMapEntryPolicy::ApplyFromConfig(c.config != nullptr ? &config : nullptr), c.levels)
            << (c.config != nullptr ? c.config : "none");
        EXPECT_EQ(CreateMapEntryPolicy::LevelsRequiredToShow(), c.levels);
    }
    const nlohmann::json config = nlohmann::json::parse(R"({"create_map_unlock_story_level": 3})");
    CreateMapEntryPolicy::ApplyFromConfig(&config);
    EXPECT_EQ(CreateMapEntryPolicy::AppliedLogLine(), "[AppConfig] Create Map unlock story level=3");
}

TEST_F(CreateMapEntryPolicyTest, UnlockAndDimming) {
    EXPECT_EQ(CreateMapEntryPolicy::LevelsRequiredToShow(), 2);
    EXPECT_FALSE(CreateMapEntryPolicy::IsUnlocked(1));
    EXPECT_TRUE(CreateMapEntryPolicy::IsUnlocked(2));
    EXPECT_FLOAT_EQ(CreateMapEntryPolicy::ResolveAlpha(false), 0.55f);
    EXPECT_FLOAT_EQ(CreateMapEntryPolicy::ResolveAlpha(true), 1.0f);

    const nlohmann::json config = nlohmann::json::parse(R"({"create_map_unlock_story_level": 0})");
    CreateMapEntryPolicy::ApplyFromConfig(&config);
    EXPECT_TRUE(CreateMapEntryPolicy::IsUnlocked(0)) << "0 unlocks the entry from the start";
    CreateMapEntryPolicy::Reset();
    EXPECT_EQ(CreateMapEntryPolicy::LevelsRequiredToShow(), 2);
    EXPECT_EQ(CreateMapEntryPolicy::LockedNoticeMessageKey, "Play {0} levels to unlock Create Map.");
}

}  // namespace
}  // namespace Hobnook::Config
