/*
 * Checks how BackendConfig reads its JSON from two sides. The configuration at
 * HOBNOOK_DEVSERVER_CONFIG_PATH is held to exact values and to the ids in the resource catalogs,
 * while small inline documents show which input is refused and which falls back to a default. The
 * tests share no state: a test that needs the packaged file loads it afresh through Packaged. The
 * last test drives BackendPrice::Parse, which reads the texts used by the daily login rows.
 * Changing a packaged value checked here means changing its expected number too.
 */
#include "BackendConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HobnookBuildPaths.h"

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value instead
// of a throw. contains() is false on such a value, which is why callers assert the top-level key
// before they loop.
json ReadResource(const std::string& name) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Uses EXPECT because the ASSERT macros need a function that returns void. After a failed load the
// test goes on with a default configuration, and the load error is already in the output.
BackendConfig Packaged() {
    std::string error;
    const std::optional<BackendConfig> config = BackendConfig::Load(HOBNOOK_DEVSERVER_CONFIG_PATH, &error);
    EXPECT_TRUE(config) << error;
    return config.value_or(BackendConfig());
}

// Stricter than a successful parse: "0:c" is a readable price of 0 coins, yet it does not count as
// sellable.
bool Sellable(const std::optional<BackendPrice>& price) {
    return price && (price->Gems >= 1 || price->Coins > 0);
}

TEST(BackendConfig, EveryPackagedCatalogIdHasAPrice) {
    const BackendConfig config = Packaged();
    const json characters = ReadResource("CharacterCatalog.json");
    ASSERT_TRUE(characters.contains("characters"));
    int skins = 0;
    for (const json& character : characters["characters"]) {
        for (const json& skin : character["skins"]) {
            // Skin prices are looked up by character and skin joined with a dot, the same form as
            // "duck.chef".
            const std::string id = character["characterId"].get<std::string>() + "." + skin["skinId"].get<std::string>();
            EXPECT_TRUE(Sellable(config.SkinPrice(id))) << id;
            ++skins;
        }
    }
    const json accessories = ReadResource("GeneratedAccessoryCatalog.json");
    ASSERT_TRUE(accessories.contains("items"));
    int items = 0;
    for (const json& item : accessories["items"]) {
        const std::string id = item["id"].get<std::string>();
        EXPECT_TRUE(Sellable(config.AccessoryPrice(id))) << id;
        ++items;
    }
    // Without these two checks, empty catalog lists would let the loops above pass without testing
    // a single id.
    EXPECT_GT(skins, 0);
    EXPECT_GT(items, 0);
    for (const char* pack : {"Gold0", "Gold1", "Gold2", "Gold3", "Gold4"}) {
        const std::optional<BackendConfig::CoinPack> found = config.Pack(pack);
        ASSERT_TRUE(found) << pack;
        EXPECT_GT(found->Coins, 0) << pack;
        EXPECT_GT(found->Gems, 0) << pack;
    }
}

TEST(BackendConfig, PackagedDefaultsReadAsTheGameExpects) {
    const BackendConfig config = Packaged();
    EXPECT_EQ(config.StartingCoins(), 500);
    EXPECT_EQ(config.StartingGems(), 50);
    EXPECT_FALSE(config.NewUsersPassTutorial());
    EXPECT_EQ(config.CoinsPerStar(), 10);
    // Levels are counted from 0 here, so index 0 is level 1. Indexes 1 and 6 have a price of their
    // own, and from index 7 on the bundle takes over.
    EXPECT_FALSE(config.LevelPrice(0)) << "level 1 is never sold";
    ASSERT_TRUE(config.LevelPrice(1));
    EXPECT_EQ(config.LevelPrice(1)->Gems, 100);
    EXPECT_TRUE(config.LevelPrice(6));
    EXPECT_FALSE(config.LevelPrice(7));
    EXPECT_EQ(config.BundleStartLevel(), 7);
    ASSERT_TRUE(config.BundlePrice());
    EXPECT_EQ(config.BundlePrice()->Gems, 399);
    EXPECT_TRUE(config.IsAdSkin("duck.chef"));
    EXPECT_FALSE(config.IsAdSkin("duck.angry"));
    EXPECT_EQ(config.DailyLoginRows(),
              (std::vector<std::string>{"200:c", "300:c", "400:c", "20:g", "600:c", "800:c", "50:g"}));
    // The bonus is looked up by the number of invited players: none gives 0 gems, 3 give 10 and 50
    // give 20.
    EXPECT_EQ(config.ReferralDailyBonusGems(0), 0);
    EXPECT_EQ(config.ReferralDailyBonusGems(3), 10);
    EXPECT_EQ(config.ReferralDailyBonusGems(50), 20);
    // The fallback is true on purpose of the check: a missing "adsv2" would read as true and fail,
    // so the key has to be present and false.
    EXPECT_FALSE(config.ServerConfig().value("adsv2", true));
}

// Each document must stay valid JSON, because json::parse throws here on a syntax error; what is
// under test is the refusal by FromJson. A wrong kind in these members fails the whole load,
// unlike odd values inside "serverConfig", which the next test shows falling back.
TEST(BackendConfig, RefusesMembersOfTheWrongKind) {
    const char* documents[] = {
        R"([])",
        R"({"prices": []})",
        R"({"prices": {"skin": "50:g"}})",
        R"({"serverConfig": 1})",
        R"({"startingWallet": {"coin": -1}})",
        R"({"startingWallet": {"coin": 1.5}})",
        R"({"newUsersPassTutorial": "yes"})",
        R"({"coinsPerStar": "10"})",
        R"({"referralMilestones": [{"gem": 5}]})",
        R"({"adsDailyLimit": -1})",
        R"({"adsClickRecoveryDailyLimit": "3"})",
    };
    for (const char* document : documents) {
        // Declared inside the loop so that a message left by one document cannot satisfy the check
        // for the next.
        std::string error;
        EXPECT_FALSE(BackendConfig::FromJson(json::parse(document), &error)) << document;
        EXPECT_FALSE(error.empty()) << document;
    }
    std::string error;
    EXPECT_FALSE(BackendConfig::Load("/nonexistent/backend-config.json", &error));
    EXPECT_FALSE(error.empty());
}

TEST(BackendConfig, AdValuesReadFromTheServerConfigurationWithTheGamesDefaults) {
    const BackendConfig packaged = Packaged();
    EXPECT_EQ(packaged.AdsCooldownSeconds(), 300);
    EXPECT_EQ(packaged.AdsDailyLimit(), 20);
    EXPECT_EQ(packaged.AdsClickRecoveryDailyLimit(), 3);
    EXPECT_EQ(packaged.AdReward().Gems, 5);
    EXPECT_EQ(packaged.AdSkins(), (std::vector<std::string>{"duck.chef", "cat.default"}));
    EXPECT_EQ(packaged.AdSkinAdsRequired(), 5);
    EXPECT_EQ(packaged.MapPassSeconds(), 86400);
    EXPECT_TRUE(packaged.MatchBonusCooldownExempt());

    // Values the game would not take fall back to its own defaults.
    const std::optional<BackendConfig> odd = BackendConfig::FromJson(json::parse(R"({"serverConfig": {
        "ads_rewarded_cooldown_seconds": -5, "ads_reward": {"amount": "lots"},
        "ads_skin_rewards": {"skins": ["duck.chef", 7, ""], "ads_required": 0},
        "ads_map_pass": {"enabled": true, "seconds": 0}, "ads_match_bonus": {"cooldown_exempt": "no"}}})"),
                                                                      nullptr);
    ASSERT_TRUE(odd);
    // The cooldown of -5 gives way to 300, and the reward amount "lots" pays nothing. Of the skin
    // list just "duck.chef" survives, since the number 7 is dropped without spoiling the rest.
    // Zero required ads become 5, zero pass seconds become 86400, and the text "no" is not a
    // boolean, so the exemption stays true.
    EXPECT_EQ(odd->AdsCooldownSeconds(), 300);
    EXPECT_EQ(odd->AdReward().Gems + odd->AdReward().Coins, 0);
    EXPECT_EQ(odd->AdSkins(), (std::vector<std::string>{"duck.chef"}));
    EXPECT_EQ(odd->AdSkinAdsRequired(), 5);
    EXPECT_EQ(odd->MapPassSeconds(), 86400);
    EXPECT_TRUE(odd->MatchBonusCooldownExempt());
    const std::optional<BackendConfig> off =
        BackendConfig::FromJson(json::parse(R"({"serverConfig": {"ads_map_pass": {"enabled": false}}})"), nullptr);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->MapPassSeconds()) << "no pass while the offer is off";
}

// Amount and kind may come in either order, with spaces around them and "gems" for "g". Negative,
// fractional and very large amounts are refused, as are a missing or unknown kind. Amounts are
// compared just for the accepted texts.
TEST(BackendPrice, Texts) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t coins;
        std::int64_t gems;
    };
    const Case cases[] = {
        {"50:g", true, 0, 50},   {"300:c", true, 300, 0}, {"g:7", true, 0, 7},  {" 5 : gems ", true, 0, 5},
        {"0:c", true, 0, 0},     {"-5:g", false, 0, 0},   {"5", false, 0, 0},   {"5:x", false, 0, 0},
        {"", false, 0, 0},       {"5.5:g", false, 0, 0},  {"99999999999:g", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<BackendPrice> price = BackendPrice::Parse(c.text);
        // Has to be an ASSERT: the lines below dereference the price whenever the case expects
        // one.
        ASSERT_EQ(price.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(price->Coins, c.coins) << c.text;
            EXPECT_EQ(price->Gems, c.gems) << c.text;
        }
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
