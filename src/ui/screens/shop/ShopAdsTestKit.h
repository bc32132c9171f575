/*
 * Builds the process-wide ads service around fakes and takes it down again within one object's
 * lifetime. Start installs the fakes through static setters, waits for consent, and only then
 * creates and initialises the manager, while the caller's callback supplies the frames. The state
 * behind it is static, so two kits alive at once would reset each other's setup.
 */
#pragma once

// The ads service for the store's screen tests, as the game starts it: the
// fake SDK answering inline, consent given, production-like ids, the pending
// claim in memory and the unlock overlay installed. The server's ads switch
// is the test's to set before Start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/consent/AdsConsentGate.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/GameObject.h"
#include "ui/screens/shop/AdSkinUnlockOverlay.h"

namespace HN::UI::Screens::Testing {

class ShopAdsTestKit {
public:
    ShopAdsTestKit() { Reset(); }
    // The manager's object is destroyed before the statics are reset, while Existing can still be
    // asked for it. A kit that was never started may find no manager and goes straight to the
    // reset.
    ~ShopAdsTestKit() {
        if (Hobnook::Ads::AdsManager* ads = Hobnook::Ads::AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&ads->GetGameObject());
        }
        Reset();
        // Reset leaves the server switch alone, so a test may set it even before it builds the
        // kit; only the destructor puts it back.
        Hobnook::Config::ServerAdsFlags::Reset();
    }
    ShopAdsTestKit(const ShopAdsTestKit&) = delete;
    ShopAdsTestKit& operator=(const ShopAdsTestKit&) = delete;

    // Starts the manager; frames runs the game's frames until the condition holds (false when it never did).
    Hobnook::Ads::AdsManager* Start(const std::function<bool(const std::function<bool()>&)>& runUntil) {
        using Ids = Hobnook::Config::AdsMediationIdPolicy;
        using Hobnook::Ads::AdsManager;
        environment->Set(Ids::AppKeyVariable, "app-key");
        environment->Set(Ids::AppKeyAndroidVariable, "app-key");
        environment->Set(Ids::RewardedAndroidVariable, "rewarded-unit");
        environment->Set(Ids::InterstitialAndroidVariable, "interstitial-unit");
        // Installed before the Instance call below, so the fakes are in place by the time the
        // manager is used.
        AdsManager::InstallEnvironment(environment);
        AdsManager::InstallSdk(sdk);
        AdsManager::InstallClaimPersistence(std::make_shared<Hobnook::Ads::MemoryPendingRewardClaimPersistence>());
        AdsManager::PresentSkinUnlockOverlay = &AdSkinUnlockOverlay::Present;
        consent->SetCanRequestAds(true);
        Hobnook::Ads::AdsConsentGate::InstallConsentService(consent);
        Hobnook::Ads::AdsConsentGate::Instance()->GatherConsent([](bool) {});
        runUntil([] { return Hobnook::Ads::AdsConsentGate::CanInitializeAds(); });
        AdsManager* ads = AdsManager::Instance();
        EXPECT_NE(ads, nullptr);
        // EXPECT records the failure but carries on, so this return keeps Init from being called
        // on null.
        if (ads == nullptr) {
            return nullptr;
        }
        ads->Init();
        EXPECT_TRUE(runUntil([ads] { return ads->IsInitialized() && ads->IsRewardedAdReady(); }))
            << "the fake SDK starts and loads a rewarded ad";
        return ads;
    }

    // The fakes are shared with the services they are installed in, and public so that a test can
    // steer them after Start.
    std::shared_ptr<Platform::Ads::FakeAdMediationSdk> sdk =
        std::make_shared<Platform::Ads::FakeAdMediationSdk>(Platform::Ads::CallbackDelivery::Mode::Inline);
    std::shared_ptr<Platform::Ads::FakeConsentService> consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    std::shared_ptr<Platform::Device::FakeEnvironment> environment =
        std::make_shared<Platform::Device::FakeEnvironment>();

private:
    static void Reset() {
        Hobnook::Ads::AdsManager::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        Hobnook::Ads::WatchAdFlow::ResetStatics();
    }
};

}  // namespace HN::UI::Screens::Testing
