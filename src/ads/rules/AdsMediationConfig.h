#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform::Device {
class IEnvironment;
}
namespace Platform::Engine {
class FieldReader;
class ResourceStore;
}  // namespace Platform::Engine

namespace Hobnook::Config {

// The ad-mediation SDK's application keys and ad-unit ids per platform, a data asset packaged
// with the resources (members named like the fields below). The repository's copy holds
// placeholders only; a release build's asset, or the environment variables of
// AdsMediationIdPolicy, supply the real ids.
class AdsMediationConfig {
public:
    static constexpr const char* ResourcesName = "AdsMediationConfig";

    std::string AppKey;  // every platform
    std::string AppKeyAndroid;
    std::string AppKeyIos;
    std::string RewardedAdUnitIdAndroid;
    std::string RewardedAdUnitIdIos;
    std::string InterstitialAdUnitIdAndroid;
    std::string InterstitialAdUnitIdIos;
    // For the people who fill in the asset (which networks bid, where they are set up); the game
    // never reads it.
    std::string NetworksMatrixNotes;

    // The asset from the shared resource store; null when it is missing or cannot be read.
    static std::shared_ptr<const AdsMediationConfig> LoadFromResources();
    static std::shared_ptr<const AdsMediationConfig> LoadFromResources(Platform::Engine::ResourceStore& store);

    // The Android application key: the first that is set of AppKeyAndroid, AppKey, the Android
    // key variable and the every-platform key variable, trimmed; else the fallback. The asset
    // wins over the environment.
    std::string ResolveAppKey(const Platform::Device::IEnvironment& environment, std::string_view fallback = "") const;
    std::string ResolveRewardedAndroid(const Platform::Device::IEnvironment& environment,
                                       std::string_view fallback = "") const;
    std::string ResolveRewardedIos(const Platform::Device::IEnvironment& environment,
                                   std::string_view fallback = "") const;
    std::string ResolveInterstitialAndroid(const Platform::Device::IEnvironment& environment,
                                           std::string_view fallback = "") const;
    std::string ResolveInterstitialIos(const Platform::Device::IEnvironment& environment,
                                       std::string_view fallback = "") const;

    void Read(const Platform::Engine::FieldReader& reader);
};

}  // namespace Hobnook::Config
