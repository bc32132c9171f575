/*
 * Tests the id rules first on bare strings, then through AdsMediationConfig with a fake
 * environment, and last through a resource store. The table-driven tests list one case per step of
 * the priority order, so a swapped or dropped source shows up as a wrong value. The store tests
 * use a temporary folder for the missing and the partly filled asset, and the build's resource
 * folder for the packaged one, so the last test depends on real data and not only on code.
 */
#include "ads/rules/AdsMediationIdPolicy.h"

#include <gtest/gtest.h>

#include "ads/rules/AdsMediationConfig.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/Files.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Config {
namespace {

using Platform::Device::FakeEnvironment;

// Carries the marker on purpose: getting it back shows that a fallback is returned without being
// tested as an id.
constexpr const char* Fallback = "fallback-PLACEHOLDER";

TEST(AdsMediationIdPolicy, BlankOrMarkedIdsCountAsUnset) {
    struct Case {
        const char* id;
        bool placeholder;
    };
    // "PLACE HOLDER" marks the limit of the rule: the marker must appear unbroken, so a space
    // inside it makes the id count as real. The padded " 1a2b3c4d " shows that outer blanks alone
    // do not make an id unset.
    const Case cases[] = {
        {"", true},
        {"   \t", true},
        {"PLACEHOLDER", true},
        {"placeholder", true},
        {"rewarded-PlaceHolder-android", true},
        {"1a2b3c4d", false},
        {" 1a2b3c4d ", false},
        {"PLACE HOLDER", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsMediationIdPolicy::IsPlaceholder(c.id), c.placeholder) << "\"" << c.id << "\"";
    }
}

TEST(AdsMediationIdPolicy, ConfigValueBeatsTheEnvironmentWhichBeatsTheFallback) {
    struct Case {
        const char* config;
        const char* env;
        const char* resolved;
    };
    // The rows step down the priority order: a set config value, two kinds of unset config value,
    // then both sources unset. The padded values also check that whichever source wins is trimmed.
    const Case cases[] = {
        {"  cfg-unit  ", "env-unit", "cfg-unit"},
        {"placeholder", " env-unit ", "env-unit"},
        {"", "env-unit", "env-unit"},
        {"PLACEHOLDER", "", Fallback},
        {"", "Placeholder-env", Fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsMediationIdPolicy::Resolve(c.config, c.env, Fallback), c.resolved) << c.config << " / " << c.env;
    }
    // With no fallback argument the default applies, so the result is empty, which again counts as
    // unset.
    EXPECT_EQ(AdsMediationIdPolicy::Resolve("", ""), "");
}

TEST(AdsMediationIdPolicy, TheSdkStartsOnlyWithThreeRealIds) {
    EXPECT_TRUE(AdsMediationIdPolicy::HasProductionReadyIds("key", "rewarded", "interstitial"));
    // Each of the three refusals spoils a different argument, so dropping any one check from the
    // method would fail a line here.
    EXPECT_FALSE(AdsMediationIdPolicy::HasProductionReadyIds(Fallback, "rewarded", "interstitial"));
    EXPECT_FALSE(AdsMediationIdPolicy::HasProductionReadyIds("key", "", "interstitial"));
    EXPECT_FALSE(AdsMediationIdPolicy::HasProductionReadyIds("key", "rewarded", " "));
}

TEST(AdsMediationConfig, AssetValuesWinOverTheEnvironment) {
    AdsMediationConfig config;
    // The four ids cover different routes: rewarded Android is set in both places, interstitial
    // Android holds a marker in the asset, rewarded iOS is set only in the environment, and
    // interstitial iOS nowhere.
    config.RewardedAdUnitIdAndroid = "  asset-rewarded  ";
    config.InterstitialAdUnitIdAndroid = "placeholder";
    FakeEnvironment environment;
    environment.Set(AdsMediationIdPolicy::RewardedAndroidVariable, "env-rewarded");
    environment.Set(AdsMediationIdPolicy::InterstitialAndroidVariable, "env-interstitial");
    environment.Set(AdsMediationIdPolicy::RewardedIosVariable, " env-rewarded-ios ");

    EXPECT_EQ(config.ResolveRewardedAndroid(environment, Fallback), "asset-rewarded");
    EXPECT_EQ(config.ResolveInterstitialAndroid(environment, Fallback), "env-interstitial");
    EXPECT_EQ(config.ResolveRewardedIos(environment, Fallback), "env-rewarded-ios");
    EXPECT_EQ(config.ResolveInterstitialIos(environment, Fallback), Fallback);
    EXPECT_EQ(config.ResolveInterstitialIos(environment), "");
}

TEST(AdsMediationConfig, AppKeyPrefersTheAndroidKeyThenTheSharedOneThenTheirVariables) {
    struct Case {
        const char* name;
        const char* androidKey;
        const char* sharedKey;
        const char* androidVariable;
        const char* sharedVariable;
        const char* resolved;
    };
    // Each row leaves the sources above the expected one unset and, down to the fourth row, fills
    // those below it with other values, so the result tells which source was used.
    const Case cases[] = {
        {"android key", " android ", "shared", "env-android", "env-shared", "android"},
        {"shared key", "PLACEHOLDER", "shared", "env-android", "env-shared", "shared"},
        {"android variable", "", "placeholder", " env-android ", "env-shared", "env-android"},
        {"shared variable", "", "", "", "env-shared", "env-shared"},
        {"none", "", "", "PLACEHOLDER", "", Fallback},
    };
    for (const Case& c : cases) {
        AdsMediationConfig config;
        config.AppKeyAndroid = c.androidKey;
        config.AppKey = c.sharedKey;
        FakeEnvironment environment;
        // Empty strings are set as variables too, so the "shared variable" row checks that a
        // variable present but empty is passed over like an absent one.
        environment.Set(AdsMediationIdPolicy::AppKeyAndroidVariable, c.androidVariable);
        environment.Set(AdsMediationIdPolicy::AppKeyVariable, c.sharedVariable);
        EXPECT_EQ(config.ResolveAppKey(environment, Fallback), c.resolved) << c.name;
    }
}

TEST(AdsMediationConfig, WithNothingSetTheFallbacksAreNotProductionReady) {
    const AdsMediationConfig config;
    const FakeEnvironment environment;
    // The three fallbacks differ so that a mix-up between the ids would show, and each holds the
    // marker, which is what makes the readiness check below refuse them.
    const std::string appKey = config.ResolveAppKey(environment, "app-PLACEHOLDER");
    const std::string rewarded = config.ResolveRewardedAndroid(environment, "rewarded-PLACEHOLDER");
    const std::string interstitial = config.ResolveInterstitialAndroid(environment, "interstitial-PLACEHOLDER");
    EXPECT_EQ(appKey, "app-PLACEHOLDER");
    EXPECT_EQ(rewarded, "rewarded-PLACEHOLDER");
    EXPECT_EQ(interstitial, "interstitial-PLACEHOLDER");
    EXPECT_FALSE(AdsMediationIdPolicy::HasProductionReadyIds(appKey, rewarded, interstitial));
}

TEST(AdsMediationConfig, LoadsFromAResourceStoreAndIsNoneWhenMissing) {
    Platform::Engine::TestFolder folder;
    Platform::Engine::ResourceStore empty(folder.Path());
    EXPECT_EQ(AdsMediationConfig::LoadFromResources(empty), nullptr);

    // Only two members are written, so the checks below also show that an absent member leaves its
    // field empty and does not fail the load.
    ASSERT_TRUE(Platform::Engine::Files::WriteAllText(
        folder.File("AdsMediationConfig.json"), R"({"AppKeyAndroid": "key-1", "RewardedAdUnitIdIos": "unit-2"})"));
    // A second store is opened on the same folder, so the result cannot depend on anything the
    // first one kept from its failed load.
    Platform::Engine::ResourceStore store(folder.Path());
    const auto config = AdsMediationConfig::LoadFromResources(store);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->AppKeyAndroid, "key-1");
    EXPECT_EQ(config->RewardedAdUnitIdIos, "unit-2");
    EXPECT_EQ(config->InterstitialAdUnitIdAndroid, "");
}

// Real ids must never be committed: the packaged asset holds placeholders only.
TEST(AdsMediationConfig, PackagedAssetHoldsOnlyPlaceholders) {
    Platform::Engine::ResourceStore store(HOBNOOK_RESOURCE_DIR);
    const auto config = AdsMediationConfig::LoadFromResources(store);
    ASSERT_NE(config, nullptr);
    for (const std::string* id : {&config->AppKey, &config->AppKeyAndroid, &config->AppKeyIos,
                                  &config->RewardedAdUnitIdAndroid, &config->RewardedAdUnitIdIos,
                                  &config->InterstitialAdUnitIdAndroid, &config->InterstitialAdUnitIdIos}) {
        // Stricter than IsPlaceholder: an empty field or one in lower case fails too.
        // NetworksMatrixNotes is left out of the list because it is free text, not an id.
        EXPECT_EQ(*id, "PLACEHOLDER");
    }
}

}  // namespace
}  // namespace Hobnook::Config
