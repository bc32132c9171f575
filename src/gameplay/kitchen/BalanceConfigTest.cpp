/*
 * Pins the tuning record from three sides: the defaults compiled into the struct, what the JSON
 * reader changes or refuses, and the asset packaged with the game. The first test holds literal
 * copies of the defaults, and the last compares the asset with a default-constructed record. An
 * intended change to a value listed in both therefore has to be made in the struct, the table here
 * and the asset together.
 */
#include "gameplay/kitchen/BalanceConfig.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

// Compares representations instead of values, so 0.0 and -0.0 differ and a NaN equals an identical
// NaN, the reverse of what == gives in both cases.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

TEST(BalanceConfig, DefaultsAreTheTuningTableBitForBit) {
    const BalanceConfig config;
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"gravity", config.gravity, 9.8f},
        {"moveSpeed", config.moveSpeed, 8.0f},
        {"stopDampening", config.stopDampening, 0.85f},
        {"throwSpeed", config.throwSpeed, 1.0f},
        {"throwArcHeight", config.throwArcHeight, 0.1f},
        {"interactRayReach", config.interactRayReach, 1.95f},
        {"interactRayHeightOffset", config.interactRayHeightOffset, 0.0297f},
        {"interactServerMaxDistance", config.interactServerMaxDistance, 3.0f},
        {"chopServerMaxDistance", config.chopServerMaxDistance, 4.0f},
        {"capsuleRadius", config.capsuleRadius, 0.641663f},
        {"capsuleHeight", config.capsuleHeight, 2.43908f},
        {"capsuleOffset.x", config.capsuleOffset.x, 0.0552f},
        {"capsuleOffset.y", config.capsuleOffset.y, 0.7294f},
        {"capsuleOffset.z", config.capsuleOffset.z, 0.3422f},
        {"hitDetectorBox.y", config.hitDetectorBox.y, 0.23f},
        {"pickupMaxDistance", config.pickupMaxDistance, 6.0f},
        {"burnTimeMultiplier", config.burnTimeMultiplier, 1.4f},
        {"sinkWashTime", config.sinkWashTime, 3.0f},
        {"conveyerSpeed", config.conveyerSpeed, 1.3f},
        {"orderGenInterval", config.orderGenInterval, 10.0f},
        {"orderTimeoutPenaltyFactor", config.orderTimeoutPenaltyFactor, 0.5f},
        {"networkSendInterval", config.networkSendInterval, 0.05f},
        {"fallThresholdY", config.fallThresholdY, -3.0f},
    };
    for (const Case& c : cases) {
        // EXPECT instead of ASSERT lets the loop go on, so one run reports every default that
        // moved, each by name.
        EXPECT_TRUE(SameBits(c.actual, c.expected)) << c.name << " is " << c.actual;
    }
    EXPECT_EQ(config.physicsTicksPerSecond, 60);
    EXPECT_EQ(config.freeObjectLimit, 7);
    EXPECT_EQ(config.sinkMaxPlate, 4);
    EXPECT_EQ(config.maxPendingOrders, 5);
}

// A vector may be named in part: capsuleOffset gives only y, so x and z must stay at 0.0552 and
// 0.3422. The unknown "somethingElse" must not cause a refusal.
TEST(BalanceConfig, FromJsonOverridesOnlyTheNamedFields) {
    const DataParseResult<BalanceConfig> parsed = BalanceConfig::FromJson(R"({
        "moveSpeed": 9.5, "freeObjectLimit": 3, "capsuleOffset": {"y": 1.25},
        "hitDetectorBox": {"x": 2, "y": 0.5, "z": 2}, "somethingElse": "ignored"
    })");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    BalanceConfig expected;
    expected.moveSpeed = 9.5f;
    expected.freeObjectLimit = 3;
    expected.capsuleOffset.y = 1.25f;
    expected.hitDetectorBox = Vector3(2.0f, 0.5f, 2.0f);
    // Comparing whole records also proves that the fields left out of the text kept their
    // defaults.
    EXPECT_EQ(*parsed.value, expected);
    EXPECT_EQ(*BalanceConfig::FromJson("{}").value, BalanceConfig());
}

// Each row breaks one rule. The numeric limits are those of the field types: -9999999999 is below
// the 32-bit minimum of -2147483648, and 1e39 is above the largest float, about 3.4e38.
TEST(BalanceConfig, FromJsonRefusesAWrongFieldWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"moveSpeed": "fast"})", "\"moveSpeed\" must be a number"},
        {R"({"sinkMaxPlate": 4.5})", "\"sinkMaxPlate\" must be a whole number"},
        {R"({"maxPendingOrders": -9999999999})", "\"maxPendingOrders\" is out of range"},
        {R"({"capsuleOffset": [1, 2, 3]})", "\"capsuleOffset\" must be an object with x, y and z"},
        {R"({"hitDetectorBox": {"x": true}})", "\"hitDetectorBox\" \"x\" must be a number"},
        {R"({"gravity": 1e39})", "\"gravity\" is out of range"},
    };
    for (const Case& c : cases) {
        const DataParseResult<BalanceConfig> parsed = BalanceConfig::FromJson(c.json);
        EXPECT_FALSE(parsed.Ok()) << c.json;
        // Searches for a fragment, so the message may carry more text around the reason without
        // breaking the test.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.json << " gave: " << parsed.error;
    }
}

TEST(BalanceConfig, MissingConfigFallsBackToTheDefaults) {
    BalanceConfig tuned;
    tuned.pickupMaxDistance = 2.0f;
    // The tuned 2.0 differs from the default 6.0, which shows that a config that is present wins
    // over the defaults.
    EXPECT_EQ(BalanceConfig::OrDefaults(&tuned).pickupMaxDistance, 2.0f);
    EXPECT_EQ(BalanceConfig::OrDefaults(nullptr).pickupMaxDistance, 6.0f);
    EXPECT_EQ(BalanceConfig::OrDefaults(nullptr).burnTimeMultiplier, 1.4f);
}

TEST(BalanceConfig, PackagedAssetHoldsTheCodeDefaults) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/BalanceConfig.json");
    std::ostringstream text;
    text << file.rdbuf();
    const DataParseResult<BalanceConfig> parsed = BalanceConfig::FromJson(text.str());
    // Has to stop the test on failure, because the next check dereferences the parsed value.
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(*parsed.value, BalanceConfig());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
