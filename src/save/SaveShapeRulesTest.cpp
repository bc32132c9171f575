/*
 * Runs FindMisshapenEntry over small JSON objects and compares the entry it names, or the absence
 * of one. The keys are written out as they stand in stored files, so renaming one of the constants
 * in SaveData fails here.
 */
#include "save/SaveShapeRules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Save {
namespace {

TEST(SaveShapeRules, KnownEntriesOfAKindNoReaderTakesMakeTheObjectNoSave) {
    struct Case {
        const char* object;
        std::optional<std::string> misshapen;
    };
    // The accepted rows show that scalars of an unexpected type pass: a number as the user name or
    // a text as a flag is no reason to refuse the file. A list passes under one known key only,
    // and an object under none.
    const Case cases[] = {
        {R"({})", std::nullopt},
        {R"({"user_id":"u1","is_pass_tutorial":true,"level_stars":"1:3"})", std::nullopt},
        {R"({"user_id":null,"rate_me_popup_shown":"True","user_name":5})", std::nullopt},
        {R"({"rate_me_cleared_story_levels":[1,2,5]})", std::nullopt},
        {R"({"someone_elses":{"a":[1]}})", std::nullopt},
        {R"({"user_id":{"id":"u1"}})", "user_id"},
        {R"({"user_name":"Cook","user_token":["t"]})", "user_token"},
        {R"({"is_pass_tutorial":{}})", "is_pass_tutorial"},
        {R"({"pending_ad_reward_claim":{"claimId":"c1"}})", "pending_ad_reward_claim"},
        {R"({"rate_me_cleared_story_levels":{"1":true}})", "rate_me_cleared_story_levels"},
        {R"({"level_stars":[[1,3]]})", "level_stars"},
        // Two misshapen entries: the one named first among the save's keys.
        {R"({"level_stars":[1],"user_name":"Cook","user_id":{}})", "user_id"},
    };
    for (const Case& c : cases) {
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(c.object);
        EXPECT_EQ(SaveShapeRules::FindMisshapenEntry(object), c.misshapen) << c.object;
    }
    EXPECT_EQ(SaveShapeRules::FindMisshapenEntry(nlohmann::ordered_json::array()), std::string());
    // JSON text has no binary values, so this object is built by hand instead of being parsed.
    nlohmann::ordered_json withBinary = {{"user_name", "Cook"}};
    withBinary["user_token"] = nlohmann::ordered_json::binary({1, 2});
    EXPECT_EQ(SaveShapeRules::FindMisshapenEntry(withBinary), "user_token");
}

}  // namespace
}  // namespace Hobnook::Save
