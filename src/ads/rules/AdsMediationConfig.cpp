/*
 * Loads the ad ids from a packaged asset and settles, per id, which source supplies the value.
 * LoadFromResources hands the asset name to the store's LoadData, and Read maps the members of the
 * data onto the fields. The Resolve methods then weigh those fields against environment variables
 * and a caller's fallback. Ad-unit ids have one field and one variable, so they go through
 * AdsMediationIdPolicy::Resolve; the app key has two of each and walks its own list. The Resolve
 * methods are const and keep no result, so each call reads the environment afresh.
 */
#include "ads/rules/AdsMediationConfig.h"

#include <optional>

#include "ads/rules/AdsMediationIdPolicy.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/ResourceStore.h"

namespace Hobnook::Config {

namespace {

// A variable that is not set becomes an empty string, which IsPlaceholder counts as unset, so
// callers need no separate case for it.
std::string Variable(const Platform::Device::IEnvironment& environment, const char* name) {
    return environment.Get(name).value_or("");
}

}  // namespace

std::shared_ptr<const AdsMediationConfig> AdsMediationConfig::LoadFromResources() {
    return LoadFromResources(Platform::Engine::ResourceStore::Shared());
}

std::shared_ptr<const AdsMediationConfig> AdsMediationConfig::LoadFromResources(
    Platform::Engine::ResourceStore& store) {
    return store.LoadData<AdsMediationConfig>(ResourcesName);
}

std::string AdsMediationConfig::ResolveAppKey(const Platform::Device::IEnvironment& environment,
                                              std::string_view fallback) const {
    // The array order is the priority order. Both variables are read while the array is built,
    // even when an asset key then wins.
    const std::string candidates[] = {
        AppKeyAndroid,
        AppKey,
        Variable(environment, AdsMediationIdPolicy::AppKeyAndroidVariable),
        Variable(environment, AdsMediationIdPolicy::AppKeyVariable),
    };
    for (const std::string& candidate : candidates) {
        if (!AdsMediationIdPolicy::IsPlaceholder(candidate)) {
            // IsPlaceholder trims only for its own test, so the winner is trimmed again here: "
            // android " is returned as "android".
            return std::string(Platform::Engine::AsciiText::Trim(candidate));
        }
    }
    // The fallback is returned as given, neither trimmed nor tested, so the result can itself be a
    // placeholder.
    return std::string(fallback);
}

std::string AdsMediationConfig::ResolveRewardedAndroid(const Platform::Device::IEnvironment& environment,
                                                       std::string_view fallback) const {
    return AdsMediationIdPolicy::Resolve(RewardedAdUnitIdAndroid,
                                         Variable(environment, AdsMediationIdPolicy::RewardedAndroidVariable), fallback);
}

std::string AdsMediationConfig::ResolveRewardedIos(const Platform::Device::IEnvironment& environment,
                                                   std::string_view fallback) const {
    return AdsMediationIdPolicy::Resolve(RewardedAdUnitIdIos,
                                         Variable(environment, AdsMediationIdPolicy::RewardedIosVariable), fallback);
}

std::string AdsMediationConfig::ResolveInterstitialAndroid(const Platform::Device::IEnvironment& environment,
                                                           std::string_view fallback) const {
    return AdsMediationIdPolicy::Resolve(InterstitialAdUnitIdAndroid,
                                         Variable(environment, AdsMediationIdPolicy::InterstitialAndroidVariable),
                                         fallback);
}

std::string AdsMediationConfig::ResolveInterstitialIos(const Platform::Device::IEnvironment& environment,
                                                       std::string_view fallback) const {
    return AdsMediationIdPolicy::Resolve(InterstitialAdUnitIdIos,
                                         Variable(environment, AdsMediationIdPolicy::InterstitialIosVariable), fallback);
}

void AdsMediationConfig::Read(const Platform::Engine::FieldReader& reader) {
    // These strings are the member names in the asset, so renaming one here without the asset cuts
    // that field off from its value.
    reader.Read("AppKey", AppKey);
    reader.Read("AppKeyAndroid", AppKeyAndroid);
    reader.Read("AppKeyIos", AppKeyIos);
    reader.Read("RewardedAdUnitIdAndroid", RewardedAdUnitIdAndroid);
    reader.Read("RewardedAdUnitIdIos", RewardedAdUnitIdIos);
    reader.Read("InterstitialAdUnitIdAndroid", InterstitialAdUnitIdAndroid);
    reader.Read("InterstitialAdUnitIdIos", InterstitialAdUnitIdIos);
    reader.Read("NetworksMatrixNotes", NetworksMatrixNotes);
}

}  // namespace Hobnook::Config
