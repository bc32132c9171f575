/*
 * Sets up and drives an ads manager together with a backend client, for tests that follow a reward
 * through to the server. The constructor installs the fakes and signs a player in before it
 * creates the manager; the destructor takes everything down in the opposite direction. Tests
 * normally script answers with Reply, call StartAds, act on the manager, move time with Wait and
 * then read SentParams or Claims. Restart replaces the manager over the same persistence. The
 * statics behind it are shared by the whole process, so only one rig may exist at a time.
 */
#pragma once

// A running ads manager for tests: the fake SDK answering on its worker thread, consent given,
// the server's switch on, non-placeholder ids, a signed-in player, the pending claim in memory
// and the backend client over a scripted HTTP client. Time moves only through Wait.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/consent/AdsConsentGate.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/async/TestScheduler.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/http/FakeHttpClient.h"
#include "profile/UserData.h"

namespace Hobnook::Ads::Testing {

class AdsManagerTestRig {
public:
    static constexpr const char* BackendUrl = "https://backend.test/";
    static constexpr const char* RewardedUnit = "rewarded-unit";
    static constexpr const char* InterstitialUnit = "interstitial-unit";

    AdsManagerTestRig() {
        using Policy = Config::AdsMediationIdPolicy;
        // Clears what an earlier test may have left in the statics. The member fakes already exist
        // here, since default member initializers run before the constructor body.
        AdsManager::ResetStatics();
        AdsConsentGate::ResetStatics();
        Config::ServerAdsFlags::SetAdsEnabled(true);
        environment->Set(Policy::AppKeyVariable, "app-key");
        environment->Set(Policy::AppKeyAndroidVariable, "app-key");
        environment->Set(Policy::RewardedAndroidVariable, RewardedUnit);
        environment->Set(Policy::InterstitialAndroidVariable, InterstitialUnit);
        AdsManager::InstallEnvironment(environment);
        AdsManager::InstallSdk(sdk);
        AdsManager::InstallClaimPersistence(persistence);
        SignIn("uid-1", 100, 10);
        api = std::make_unique<Backend::LambdaAPI>(http);
        api->Start(BackendUrl);
        // Returns each text unchanged, so tests can compare messages without translation tables.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
        manager = AdsManager::Instance();
    }
    // The manager goes before the client and the statics, and the worker's outstanding deliveries
    // are waited for in between, so no late answer meets state that is already reset.
    ~AdsManagerTestRig() {
        DestroyManager();
        sdk->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000));
        api.reset();
        AdsManager::ResetStatics();
        AdsConsentGate::ResetStatics();
        Config::ServerAdsFlags::SetAdsEnabled(std::nullopt);
        Save::UserData::SetCurrentUser(nullptr);
        Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Application::Reset();
    }
    AdsManagerTestRig(const AdsManagerTestRig&) = delete;
    AdsManagerTestRig& operator=(const AdsManagerTestRig&) = delete;

    // Can also be called in the middle of a test to switch players: it replaces the current user
    // with a new object that has its own balances.
    std::shared_ptr<Save::UserData> SignIn(const std::string& uid, int coin, int gem) {
        user = std::make_shared<Save::UserData>(uid, "Cook", "m");
        user->SetCoin(coin);
        user->SetGem(gem);
        Save::UserData::SetCurrentUser(user);
        return user;
    }

    // Consent, Init and the SDK's start-up.
    void StartAds() {
        consent->SetCanRequestAds(true);
        AdsConsentGate::InstallConsentService(consent);
        // Consent has to be gathered and handled in a few frames before Init, which starts nothing
        // without it.
        AdsConsentGate::Instance()->GatherConsent([](bool) {});
        runtime.RunFrames(3);
        manager->Init();
        Settle();
        ASSERT_TRUE(manager->IsInitialized());
    }
    // The manager gone as in a killed app; the persistence stays.
    void DestroyManager() {
        // Does nothing but clear the pointer when no manager exists, so the destructor can follow
        // a test that has already destroyed it.
        if (AdsManager* existing = AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        manager = nullptr;
    }
    // A new run of the app over the same save.
    void Restart() {
        DestroyManager();
        // Answers still due to the old manager are delivered before the new one exists. The
        // installed fakes, the player and the SDK's call list carry over, but the new manager is
        // not initialized until StartAds is called.
        sdk->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000));
        manager = AdsManager::Instance();
    }

    void Settle() {
        // Several rounds, because an answer handled in one frame can start a new request whose own
        // answer needs another round.
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(sdk->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000)));
            runtime.RunFrame();
            scheduler.RunUntilIdle();
        }
    }
    void Wait(std::chrono::milliseconds span) {
        scheduler.Advance(span);
        Settle();
    }

    // One backend reply, answered after the delay on the test clock.
    void Reply(const nlohmann::json& body, std::chrono::milliseconds delay = std::chrono::milliseconds(0),
               int status = 200) {
        Platform::Http::FakeHttpReply reply = Platform::Http::FakeHttpReply::Answer(status, body.dump());
        reply.delay = delay;
        http.Script(BackendUrl, std::move(reply));
    }
    // The functions and parameters of every request sent, in order.
    std::vector<nlohmann::json> SentParams(const std::string& function) const {
        std::vector<nlohmann::json> found;
        for (const Platform::Http::HttpRequest& request : http.Requests()) {
            // With exceptions switched off, a body that is not JSON gives a discarded value, which
            // fails the object test and is skipped.
            const nlohmann::json envelope = nlohmann::json::parse(request.body, nullptr, false);
            if (envelope.is_object() && envelope.value("function", "") == function) {
                // The parameters travel as a JSON string inside the envelope and need a second
                // parse. For example, "params" holding the text {"checkOnly":true} becomes an
                // object; if the key is missing, an empty object is added.
                found.push_back(nlohmann::json::parse(envelope.value("params", "{}"), nullptr, false));
            }
        }
        return found;
    }
    // Counts real claims only. Requests with checkOnly set are left out, and a missing flag counts
    // as a claim, so two checks and one plain request give 1.
    std::size_t Claims() const {
        std::size_t count = 0;
        for (const nlohmann::json& params : SentParams("claimAdReward")) {
            count += params.value("checkOnly", false) ? 0 : 1;
        }
        return count;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
    std::shared_ptr<Platform::Ads::FakeAdMediationSdk> sdk =
        std::make_shared<Platform::Ads::FakeAdMediationSdk>();
    std::shared_ptr<Platform::Ads::FakeConsentService> consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    std::shared_ptr<Platform::Device::FakeEnvironment> environment =
        std::make_shared<Platform::Device::FakeEnvironment>();
    // Held by the rig and not only by the manager, so a claim stored before Restart is still there
    // for the next manager.
    std::shared_ptr<MemoryPendingRewardClaimPersistence> persistence =
        std::make_shared<MemoryPendingRewardClaimPersistence>();
    // Declared before api, which is built over it, so that it is destroyed after it.
    Platform::Http::FakeHttpClient http;
    std::unique_ptr<Backend::LambdaAPI> api;
    std::shared_ptr<Save::UserData> user;
    AdsManager* manager = nullptr;
};

}  // namespace Hobnook::Ads::Testing
