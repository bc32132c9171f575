/*
 * Feeds JSON texts to ServerAdsFlags and checks what its getters report afterwards. The values
 * live in static state, so the fixture's resets keep the tests independent of each other. Larger
 * sets of inputs are tables run in a loop, with the JSON printed beside a failed check. Two
 * behaviours are told apart throughout: the pacing numbers keep their last value when a
 * configuration has no key for them, while the ads switch and the offers fall back to a fixed
 * value.
 */
#include "ads/rules/ServerAdsFlags.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Hobnook::Config {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Strings = std::vector<std::string>;

class ServerAdsFlagsTest : public ::testing::Test {
protected:
    // Reset runs on both sides of a test: before it, against values another test in the process
    // left behind, and after it, so that its own values do not reach the next one.
    void SetUp() override { ServerAdsFlags::Reset(); }
    void TearDown() override { ServerAdsFlags::Reset(); }

    // The parsed object is a local that is gone on return, so the getters called later must not
    // depend on it. Malformed JSON makes parse throw, so a typo in a case fails the test instead
    // of passing as an empty configuration.
    static void ApplyText(const char* text) {
        const Json config = Json::parse(text);
        ServerAdsFlags::ApplyFromConfig(&config);
    }

    // The generic reward, the ad skins, the map pass and the match bonus as
    // they start.
    static void ExpectOffersAtTheirDefaults() {
        // No reward is held as an amount of 0, and then the gem question answers false as well.
        EXPECT_EQ(ServerAdsFlags::RewardGemAmount(), 0);
        EXPECT_FALSE(ServerAdsFlags::GenericRewardIsGem());
        EXPECT_TRUE(ServerAdsFlags::AdSkinIds().empty());
        EXPECT_EQ(ServerAdsFlags::AdSkinAdsRequired(), 5);
        EXPECT_FALSE(ServerAdsFlags::MapAdPassEnabled());
        EXPECT_EQ(ServerAdsFlags::MapAdPassSeconds(), 86400);
        EXPECT_FALSE(ServerAdsFlags::MatchBonusEnabled());
        EXPECT_EQ(ServerAdsFlags::MatchBonusMultiplier(), 2);
        EXPECT_EQ(ServerAdsFlags::MatchBonusReplayCoins(), 20);
        // The one offer switch that starts as true, so a missing or unreadable value leaves the
        // exemption on.
        EXPECT_TRUE(ServerAdsFlags::MatchBonusCooldownExempt());
    }
};

TEST_F(ServerAdsFlagsTest, StartValuesUntilAConfigurationArrives) {
    // nullopt means that no configuration has answered yet, which is a different state from ads
    // switched off.
    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::nullopt);
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 300);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 1);
    ExpectOffersAtTheirDefaults();
}

TEST_F(ServerAdsFlagsTest, NoConfigurationTurnsAdsOffAndKeepsPacing) {
    // Moves each value off its start value first; otherwise the checks below could not tell a
    // reset from a value that was never set.
    ApplyText(R"({"adsv2": true, "ads_rewarded_cooldown_seconds": 42, "ads_interstitial_spacing_levels": 3,
                  "ads_reward": {"amount": "10:g"}, "ads_skin_rewards": {"skins": ["duck.chef"], "ads_required": 2},
                  "ads_map_pass": {"enabled": true, "seconds": 60},
                  "ads_match_bonus": {"enabled": true, "cooldown_exempt": false, "multiplier": 4, "replay_coins": 7}})");
    ServerAdsFlags::ApplyFromConfig(nullptr);

    // The null configuration counts as an answer: the switch becomes false and not nullopt. The
    // pacing values 42 and 3 stay, while the offers are cleared.
    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(false));
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 42);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 3);
    ExpectOffersAtTheirDefaults();
}

TEST_F(ServerAdsFlagsTest, AdsSwitchReadsOnlyTrueAsOn) {
    struct Case {
        const char* config;
        bool enabled;
    };
    // Text is trimmed and compared without regard to case, so " TRUE " is on, and so is the number
    // 1. Other text such as "yes", null, an object or a missing key all read as off.
    const Case cases[] = {
        {R"({"adsv2": true})", true},
        {R"({"adsv2": "true"})", true},
        {R"({"adsv2": " TRUE "})", true},
        {R"({"adsv2": 1})", true},
        {R"({"adsv2": false})", false},
        {R"({"adsv2": "false"})", false},
        {R"({"adsv2": null})", false},
        {R"({})", false},
        {R"({"adsv2": "yes"})", false},
        {R"({"adsv2": {"on": true}})", false},
        {R"([true])", false},  // not an object: nothing to read
    };
    for (const Case& c : cases) {
        // Back to nullopt before each row, so a false result shows that this configuration decided
        // it, and a true from the row before cannot carry over.
        ServerAdsFlags::Reset();
        ApplyText(c.config);
        EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(c.enabled)) << c.config;
    }
}

TEST_F(ServerAdsFlagsTest, NegativePacingClampsToZeroAndAnAbsentKeyKeepsTheLastValue) {
    // A number may come as text: "-2" is read as -2 first and then clamped to 0, just like the
    // plain -30.
    ApplyText(R"({"ads_rewarded_cooldown_seconds": -30, "ads_interstitial_spacing_levels": "-2"})");
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 0);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 0);

    // Neither pacing key is present, so both stay at 0 and do not return to the start values 300
    // and 1.
    ApplyText(R"({"adsv2": true})");
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 0);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 0);

    ApplyText(R"({"ads_rewarded_cooldown_seconds": " 120 ", "ads_interstitial_spacing_levels": 2})");
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 120);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 2);
}

TEST_F(ServerAdsFlagsTest, GenericRewardIsGemsOnly) {
    struct Case {
        const char* config;
        bool isGem;
        int gems;
    };
    // The amount is text made of a number, one colon and the letter g in either case; spaces
    // around the parts and a leading plus are accepted. " 7 : G " therefore gives 7 gems. Another
    // letter, zero, a negative number, a missing or second colon, a number too large for an int,
    // or an amount that is not text gives no reward at all.
    const Case cases[] = {
        {R"({"ads_reward": {"amount": " 7 : G "}})", true, 7},
        {R"({"ads_reward": {"amount": "15:g"}})", true, 15},
        {R"({"ads_reward": {"amount": "+3:g"}})", true, 3},
        {R"({"ads_reward": {"amount": "30:c"}})", false, 0},
        {R"({"ads_reward": {"amount": "0:g"}})", false, 0},
        {R"({"ads_reward": {"amount": "-5:g"}})", false, 0},
        {R"({"ads_reward": {"amount": "5g"}})", false, 0},
        {R"({"ads_reward": {"amount": "1:2:g"}})", false, 0},
        {R"({"ads_reward": {"amount": "ten:g"}})", false, 0},
        {R"({"ads_reward": {"amount": "99999999999:g"}})", false, 0},
        {R"({"ads_reward": {"amount": "   "}})", false, 0},
        {R"({"ads_reward": {"amount": 5}})", false, 0},
        {R"({"ads_reward": "5:g"})", false, 0},
        {R"({"ads_reward": {}})", false, 0},
    };
    for (const Case& c : cases) {
        ApplyText(R"({"ads_reward": {"amount": "50:g"}})");  // a previous reward must not survive
        ApplyText(c.config);
        EXPECT_EQ(ServerAdsFlags::GenericRewardIsGem(), c.isGem) << c.config;
        EXPECT_EQ(ServerAdsFlags::RewardGemAmount(), c.gems) << c.config;
    }
}

TEST_F(ServerAdsFlagsTest, AdSkinIdsAreTrimmedAndBlanksSkipped) {
    struct Case {
        const char* config;
        Strings ids;
        int required;
    };
    // Unusable entries are dropped one by one without losing the rest of the list, and order and
    // duplicates are kept, so "cat.pirate" stays in twice. The required count must be above zero:
    // 0 and -4 give the default 5, while the text "8" gives 8.
    const Case cases[] = {
        {R"({"ads_skin_rewards": {"skins": [" duck.chef ", "", "cat.pirate", "  ", "cat.pirate"]}})",
         {"duck.chef", "cat.pirate", "cat.pirate"}, 5},
        {R"({"ads_skin_rewards": {"skins": ["duck.chef", 7, null, {"id": "x"}], "ads_required": 3}})", {"duck.chef"}, 3},
        {R"({"ads_skin_rewards": {"ads_required": 0}})", {}, 5},
        {R"({"ads_skin_rewards": {"ads_required": -4}})", {}, 5},
        {R"({"ads_skin_rewards": {"ads_required": "8"}})", {}, 8},
        {R"({"ads_skin_rewards": {"skins": "duck.chef"}})", {}, 5},
        {R"({"ads_skin_rewards": ["duck.chef"]})", {}, 5},
    };
    for (const Case& c : cases) {
        // Puts a skin and a count of 9 in place first. Without them, the rows that expect an empty
        // list and 5 would pass even if the configuration were ignored.
        ApplyText(R"({"ads_skin_rewards": {"skins": ["old.skin"], "ads_required": 9}})");
        ApplyText(c.config);
        EXPECT_EQ(ServerAdsFlags::AdSkinIds(), c.ids) << c.config;
        EXPECT_EQ(ServerAdsFlags::AdSkinAdsRequired(), c.required) << c.config;
    }
}

TEST_F(ServerAdsFlagsTest, MapPassTakesOnlyABooleanSwitchAndPositiveSeconds) {
    struct Case {
        const char* config;
        bool enabled;
        int seconds;
    };
    // The switch is stricter here than "adsv2": the text "true" leaves the pass off, although the
    // text "600" is accepted for the seconds. The two are read independently, so a bad duration
    // falls back to 86400 and the pass stays on.
    const Case cases[] = {
        {R"({"ads_map_pass": {"enabled": true, "seconds": 3600}})", true, 3600},
        {R"({"ads_map_pass": {"enabled": "true", "seconds": "600"}})", false, 600},
        {R"({"ads_map_pass": {"enabled": true, "seconds": 0}})", true, 86400},
        {R"({"ads_map_pass": {"enabled": true, "seconds": -10}})", true, 86400},
        {R"({"ads_map_pass": {"enabled": true, "seconds": "a day"}})", true, 86400},
        {R"({"ads_map_pass": {"seconds": 9999999}})", false, 9999999},
        {R"({"ads_map_pass": true})", false, 86400},
    };
    // There is no reset between rows, so each one must also clear what the row before set. The
    // last row expects 86400 right after 9999999 was applied.
    for (const Case& c : cases) {
        ApplyText(c.config);
        EXPECT_EQ(ServerAdsFlags::MapAdPassEnabled(), c.enabled) << c.config;
        EXPECT_EQ(ServerAdsFlags::MapAdPassSeconds(), c.seconds) << c.config;
    }
}

TEST_F(ServerAdsFlagsTest, MatchBonusAmountsAreBounded) {
    struct Case {
        const char* config;
        bool enabled;
        bool exempt;
        int multiplier;
        int replayCoins;
    };
    // A multiplier of 1 gives 2 and one of 9 gives 5. Replay coins may be 0 and are capped at 500,
    // but -1 gives the default 20 and is not clamped to 0. Both switches take only a JSON boolean,
    // so the text "false" leaves the exemption on.
    const Case cases[] = {
        {R"({"ads_match_bonus": {"enabled": true, "multiplier": 1}})", true, true, 2, 20},
        {R"({"ads_match_bonus": {"enabled": true, "multiplier": 9}})", true, true, 5, 20},
        {R"({"ads_match_bonus": {"enabled": true, "multiplier": "3"}})", true, true, 3, 20},
        {R"({"ads_match_bonus": {"multiplier": "double"}})", false, true, 2, 20},
        {R"({"ads_match_bonus": {"replay_coins": 0}})", false, true, 2, 0},
        {R"({"ads_match_bonus": {"replay_coins": 900}})", false, true, 2, 500},
        {R"({"ads_match_bonus": {"replay_coins": -1}})", false, true, 2, 20},
        {R"({"ads_match_bonus": {"enabled": "true", "cooldown_exempt": false}})", false, false, 2, 20},
        {R"({"ads_match_bonus": {"cooldown_exempt": "false"}})", false, true, 2, 20},
    };
    // Rows build on each other without a reset: -1 follows the row that left 500, so its 20 shows
    // that a rejected amount returns to the default and does not keep the last value.
    for (const Case& c : cases) {
        ApplyText(c.config);
        EXPECT_EQ(ServerAdsFlags::MatchBonusEnabled(), c.enabled) << c.config;
        EXPECT_EQ(ServerAdsFlags::MatchBonusCooldownExempt(), c.exempt) << c.config;
        EXPECT_EQ(ServerAdsFlags::MatchBonusMultiplier(), c.multiplier) << c.config;
        EXPECT_EQ(ServerAdsFlags::MatchBonusReplayCoins(), c.replayCoins) << c.config;
    }
}

// The server once sent unreadable pacing values; they must not stop the rest of the
// configuration from applying, nor fail the boot step that applies it.
TEST_F(ServerAdsFlagsTest, UnreadableIntegersAreSkippedWithAWarningAndLaterKeysStillApply) {
    // 90 and 2 differ from the start values 300 and 1, so the checks below can tell a kept value
    // from a restored one.
    ServerAdsFlags::SetRewardedCooldownSeconds(90);
    ServerAdsFlags::SetInterstitialSpacingLevels(2);
    // Has to exist before the configuration is applied, or the warnings would not be captured.
    const LogCapture log;
    ApplyText(R"({"adsv2": true, "ads_rewarded_cooldown_seconds": "soon", "ads_interstitial_spacing_levels": {"n": 1},
                  "ads_reward": {"amount": "3:g"}, "ads_skin_rewards": {"skins": ["duck.chef"], "ads_required": "many"},
                  "ads_map_pass": {"enabled": true, "seconds": 600},
                  "ads_match_bonus": {"enabled": true, "multiplier": 3}})");

    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(true));
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 90);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 2);
    EXPECT_EQ(ServerAdsFlags::RewardGemAmount(), 3);
    EXPECT_EQ(ServerAdsFlags::AdSkinIds(), Strings{"duck.chef"});
    // An unreadable count falls back to its default 5, whereas the unreadable pacing values above
    // keep what was set before.
    EXPECT_EQ(ServerAdsFlags::AdSkinAdsRequired(), 5);
    EXPECT_TRUE(ServerAdsFlags::MapAdPassEnabled());
    EXPECT_EQ(ServerAdsFlags::MapAdPassSeconds(), 600);
    EXPECT_TRUE(ServerAdsFlags::MatchBonusEnabled());
    EXPECT_EQ(ServerAdsFlags::MatchBonusMultiplier(), 3);

    int warnings = 0;
    for (const auto& line : log.Lines()) {
        warnings += line.level == LogLevel::Warning ? 1 : 0;
    }
    // Exactly one warning for each of the three unreadable values, so the readable keys must not
    // add any.
    EXPECT_EQ(warnings, 3);
    EXPECT_TRUE(log.Contains("\"ads_rewarded_cooldown_seconds\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"ads_interstitial_spacing_levels\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"ads_required\"", LogLevel::Warning));
}

TEST_F(ServerAdsFlagsTest, OutOfRangeIntegersCountAsUnreadable) {
    const LogCapture log;
    // 3000000000 is above 2147483647, the largest 32-bit int, so it is skipped with a warning and
    // 300 stays. The real number 2.5 is in range and is converted.
    ApplyText(R"({"ads_rewarded_cooldown_seconds": 3000000000, "ads_interstitial_spacing_levels": 2.5})");
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 300);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 2);  // a real rounds half to even
    EXPECT_TRUE(log.Contains("\"ads_rewarded_cooldown_seconds\"", LogLevel::Warning));
}

TEST_F(ServerAdsFlagsTest, AKeyThatDisappearsGoesBackToItsDefault) {
    ApplyText(R"({"adsv2": true, "ads_rewarded_cooldown_seconds": 60, "ads_reward": {"amount": "4:g"},
                  "ads_skin_rewards": {"skins": ["duck.chef"], "ads_required": 2},
                  "ads_map_pass": {"enabled": true, "seconds": 60},
                  "ads_match_bonus": {"enabled": true, "multiplier": 4, "replay_coins": 7, "cooldown_exempt": false}})");
    // Only the switch is left in this configuration: the cooldown of 60 survives it, but the
    // offers do not.
    ApplyText(R"({"adsv2": true})");

    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 60);
    ExpectOffersAtTheirDefaults();
}

TEST_F(ServerAdsFlagsTest, ApplyReplacesOnlyPresentValues) {
    // The direct call clamps like the configuration does, -5 becoming 0, and nullopt leaves the
    // spacing at its start value 1.
    ServerAdsFlags::Apply(true, -5, std::nullopt);
    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(true));
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 0);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 1);

    // Here nullopt keeps the switch on, unlike a configuration without "adsv2", which turns it
    // off.
    ServerAdsFlags::Apply(std::nullopt, std::nullopt, 4);
    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(true));
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 4);
}

TEST_F(ServerAdsFlagsTest, ResetRestoresEveryStartValue) {
    ApplyText(R"({"adsv2": true, "ads_rewarded_cooldown_seconds": 5, "ads_interstitial_spacing_levels": 0,
                  "ads_reward": {"amount": "4:g"}, "ads_skin_rewards": {"skins": ["duck.chef"]},
                  "ads_map_pass": {"enabled": true}, "ads_match_bonus": {"enabled": true}})");
    ServerAdsFlags::Reset();
    // Unlike a null configuration, Reset takes the switch back to nullopt and the pacing back to
    // 300 and 1.
    EXPECT_EQ(ServerAdsFlags::AdsEnabled(), std::nullopt);
    EXPECT_EQ(ServerAdsFlags::RewardedCooldownSeconds(), 300);
    EXPECT_EQ(ServerAdsFlags::InterstitialSpacingLevels(), 1);
    ExpectOffersAtTheirDefaults();
}

}  // namespace
}  // namespace Hobnook::Config
