/*
 * Checks the numbering shift and the reading of owned levels. The table runs each JSON text
 * against empty containers and compares the return value, set and star map. A last test starts
 * from filled containers to show that entries already there survive.
 */
#include "save/LevelWireIndex.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Save {
namespace {

TEST(LevelWireIndex, ConvertsBetweenDeviceAndBackendNumbers) {
    EXPECT_EQ(LevelWireIndex::ToWire(1), 0);
    EXPECT_EQ(LevelWireIndex::FromWire(0), 1);
    EXPECT_EQ(LevelWireIndex::ToWireMany({3, 3, 1}), (std::vector<int>{2, 2, 0}));
}

TEST(LevelWireIndex, ParseOwnedLevels) {
    struct Case {
        const char* json;
        std::set<int> owned;
        std::map<int, int> stars;
        bool allRead;
    };
    // Expected levels are one above the JSON numbers: in the first case 0, 2 and 4 give 1, 3 and
    // 5. The object with level -1 and the text "5" are passed over without turning the result
    // false, while a bare -3 is stored as -2.
    const Case cases[] = {
        {R"([0, {"level":2,"stars":3}, {"Level":4}, {"level":-1,"stars":2}, "5"])",
         {1, 3, 5},
         {{3, 3}},
         true},
        {R"([{"level":null,"Level":1,"stars":null,"Stars":2}, -3])", {2, -2}, {{2, 2}}, true},
        {R"([{"level":1,"stars":1}, {"level":1,"stars":3}, {"level":2,"stars":0}])", {2, 3}, {{2, 3}}, true},
        {R"([{"level":2.0,"stars":1.0}])", {3}, {{3, 1}}, true},
        // A bad member skips its element only; the elements around it count.
        {R"([{"level":0,"stars":2}, {"level":"x","stars":3}, {"level":5,"stars":"3"}, 6])",
         {1, 7},
         {{1, 2}},
         false},
        {R"([{"level":1.5}, {"level":99999999999}, 3])", {4}, {}, false},
        {R"({"level":1})", {}, {}, false},
        {"[]", {}, {}, true},
    };
    for (const Case& c : cases) {
        std::set<int> owned;
        std::map<int, int> stars;
        EXPECT_EQ(LevelWireIndex::ParseOwnedLevels(nlohmann::json::parse(c.json), owned, stars), c.allRead)
            << c.json;
        EXPECT_EQ(owned, c.owned) << c.json;
        EXPECT_EQ(stars, c.stars) << c.json;
    }
}

TEST(LevelWireIndex, ParseOwnedLevelsOnlyAdds) {
    // Level 10 is absent from the JSON, so it would vanish if the parser cleared its outputs.
    std::set<int> owned = {10};
    std::map<int, int> stars = {{10, 1}};
    LevelWireIndex::ParseOwnedLevels(nlohmann::json::parse(R"([{"level":0,"stars":3}])"), owned, stars);
    EXPECT_EQ(owned, (std::set<int>{1, 10}));
    EXPECT_EQ(stars, (std::map<int, int>{{1, 3}, {10, 1}}));
}

}  // namespace
}  // namespace Hobnook::Save
