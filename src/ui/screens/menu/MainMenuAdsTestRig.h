#pragma once

// The ads service as the main menu meets it in the game, inside a menu test
// world: the fake mediation SDK answering on its worker thread, consent
// given, real-looking ad units, the pending claim in memory. The server's
// switches are the test's (ServerAdsFlags). Start it once the world's
// runtime runs; Stop puts every static back.

#include <chrono>
#include <memory>

#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/consent/AdsConsentGate.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace HN::UI::Screens::Testing {

class MainMenuAdsTestRig {
public:
    static constexpr const char* RewardedUnit = "rewarded-unit";

    // The manager made and started; its SDK start-up and first load arrive on the next frames.
    void Start(Platform::Engine::Runtime& runtime) {
        using Policy = Hobnook::Config::AdsMediationIdPolicy;
        Hobnook::Ads::AdsManager::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        environment->Set(Policy::AppKeyVariable, "app-key");
        environment->Set(Policy::AppKeyAndroidVariable, "app-key");
        environment->Set(Policy::RewardedAndroidVariable, RewardedUnit);
        environment->Set(Policy::InterstitialAndroidVariable, "interstitial-unit");
        Hobnook::Ads::AdsManager::InstallEnvironment(environment);
        Hobnook::Ads::AdsManager::InstallSdk(sdk);
        Hobnook::Ads::AdsManager::InstallClaimPersistence(persistence);
        consent->SetCanRequestAds(true);
        Hobnook::Ads::AdsConsentGate::InstallConsentService(consent);
        Hobnook::Ads::AdsConsentGate::Instance()->GatherConsent([](bool) {});
        runtime.RunFrames(3);
        manager = Hobnook::Ads::AdsManager::Instance();
        manager->Init();
    }

    // Waits (bounded) until the SDK's worker handed over all it was given.
    bool Delivered() { return sdk->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000)); }

    bool Ready() const { return manager != nullptr && manager->IsInitialized() && manager->IsRewardedAdReady(); }

    void Stop() {
        if (Hobnook::Ads::AdsManager* existing = Hobnook::Ads::AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        manager = nullptr;
        Delivered();
        Hobnook::Ads::AdsManager::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        Hobnook::Config::ServerAdsFlags::Reset();
    }

    std::shared_ptr<Platform::Ads::FakeAdMediationSdk> sdk = std::make_shared<Platform::Ads::FakeAdMediationSdk>();
    std::shared_ptr<Platform::Ads::FakeConsentService> consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    std::shared_ptr<Platform::Device::FakeEnvironment> environment =
        std::make_shared<Platform::Device::FakeEnvironment>();
    std::shared_ptr<Hobnook::Ads::MemoryPendingRewardClaimPersistence> persistence =
        std::make_shared<Hobnook::Ads::MemoryPendingRewardClaimPersistence>();
    Hobnook::Ads::AdsManager* manager = nullptr;
};

}  // namespace HN::UI::Screens::Testing
