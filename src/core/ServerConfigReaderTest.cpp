/*
 * Feeds small JSON texts through the configuration reader and compares what it returns for level
 * prices, level entries and the beginner bundle. Each test walks a table of inputs, parses the
 * text where needed and calls the static functions directly, so no state passes between cases. A
 * failing row prints its level number or its JSON text, which is how it is found in the table.
 */
#include "core/ServerConfigReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Core {
namespace {

using nlohmann::json;

TEST(ServerConfigReader, LevelPricesSkipWhatIsNotAnInteger) {
    const json config = json::parse(R"({"levels": [
        "not an object",
        {"level": "abc", "price": "1:g"},
        {"level": 2.5, "price": "2:g"},
        {"level": {"n": 3}, "price": "3:g"},
        {"level": 4, "price": "40:c"},
        {"level": 4, "price": "41:c"},
        {"level": "5", "price": "50:g"},
        {"level": 6.0, "price": 60},
        {"level": 7},
        {"level": 9999999999, "price": "big"}
    ]})");
    struct Case {
        int level;
        bool purchasable;
        const char* price;
    };
    // Level 2 stays unknown because 2.5 is not cut down to 2, while "5" and 6.0 do count as whole
    // numbers. Level 4 appears twice and the first entry's price wins. An entry without a usable
    // price, such as 6 or 7, is still purchasable. 9999999999 less twice 4294967296 is 1410065407,
    // so the last row proves that an oversized level is not wrapped into 32 bits.
    const Case cases[] = {
        {1, false, ""}, {2, false, ""}, {3, false, ""}, {4, true, "40:c"},       {5, true, "50:g"},
        {6, true, ""},  {7, true, ""},  {8, false, ""}, {1410065407, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerConfigReader::IsLevelPurchasable(c.level, config), c.purchasable) << c.level;
        EXPECT_EQ(ServerConfigReader::GetLevelPriceFromConfig(c.level, config), c.price) << c.level;
    }
    // Of the ten elements only the plain text is dropped. Entries with an unreadable level stay in
    // the list and are passed over later, when a level is looked up.
    EXPECT_EQ(ServerConfigReader::GetLevelEntries(config).size(), 9u);
}

TEST(ServerConfigReader, NoLevelEntriesWithoutALevelsArray) {
    // The array may be missing, of another type or null, and the root itself may be an array or
    // null.
    for (const char* text :
         {R"({})", R"({"levels": {"level": 1}})", R"({"levels": null})", R"([1, 2])", "null"}) {
        const json config = json::parse(text);
        EXPECT_TRUE(ServerConfigReader::GetLevelEntries(config).empty()) << text;
        EXPECT_EQ(ServerConfigReader::GetLevelPriceFromConfig(1, config), "") << text;
        EXPECT_FALSE(ServerConfigReader::IsLevelPurchasable(1, config)) << text;
    }
}

TEST(ServerConfigReader, BeginnerBundleStartLevelAndMembership) {
    struct Case {
        const char* config;
        int start;
        bool level6Bundled;
    };
    // "start_level" is preferred to "startLevel", and its presence decides: when it is null the
    // reader answers -1 instead of trying the other spelling. Without a bundle object the start is
    // the lowest level listed, 5 out of 9 and 5, yet a null level beside 9 gives -1. A start of 0
    // is returned as 0 but bundles nothing.
    const Case cases[] = {
        {R"({"beginnerBundle": {"startLevel": 5, "start_level": 7}})", 7, false},
        {R"({"beginnerBundle": {"startLevel": 5}})", 5, true},
        {R"({"beginner_bundle": {"lockedFromLevel": 5}})", 5, true},
        {R"({"bundles": {"beginner": {"lock_from_level": "5"}}})", 5, true},
        {R"({"beginnerBundle": "text", "beginner_bundle": {"start_level": 4}})", 4, true},
        {R"({"beginnerBundle": {"start_level": null, "startLevel": 5}})", -1, false},
        {R"({"beginnerBundle": {"start_level": "soon"}})", -1, false},
        {R"({"beginnerBundle": {"start_level": 0}})", 0, false},
        {R"({"levels": [{"level": 9}, {"level": 5}, {"level": "x"}, {"price": "1:g"}]})", 5, true},
        {R"({"levels": [{"level": 9}, {"level": null}]})", -1, false},
        {R"({"levels": [{"price": "1:g"}]})", -1, false},
        {R"({})", -1, false},
    };
    for (const Case& c : cases) {
        const json config = json::parse(c.config);
        EXPECT_EQ(ServerConfigReader::GetBeginnerBundleStartLevel(config), c.start) << c.config;
        EXPECT_EQ(ServerConfigReader::IsBeginnerBundleLevel(6, config), c.level6Bundled) << c.config;
        // The start number itself lies outside the bundle: with start 5, level 5 is not bundled
        // and level 6 is.
        EXPECT_FALSE(ServerConfigReader::IsBeginnerBundleLevel(c.start, config)) << c.config;
    }
}

TEST(ServerConfigReader, BeginnerBundlePriceFallsBackToTopLevelThenDefault) {
    struct Case {
        const char* config;
        const char* price;
    };
    // An empty bundle price counts as missing, so the top-level price is used. The number 5 is no
    // price either, and with no top-level price the default is returned.
    const Case cases[] = {
        {R"({"beginnerBundle": {"price": "399:g"}, "beginner_bundle_price": "1:g"})", "399:g"},
        {R"({"beginnerBundle": {"price": ""}, "beginner_bundle_price": "299:g"})", "299:g"},
        {R"({"beginner_bundle_price": "199:g"})", "199:g"},
        {R"({"beginnerBundle": {"price": 5}})", "100:g"},
        {R"({})", "100:g"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerConfigReader::GetBeginnerBundlePriceFromConfig(json::parse(c.config), "100:g"),
                  c.price)
            << c.config;
    }
    EXPECT_TRUE(ServerConfigReader::GetBeginnerBundleConfig(json::parse("{}")).is_object());
}

}  // namespace
}  // namespace Hobnook::Core
