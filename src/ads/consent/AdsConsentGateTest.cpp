/*
 * Drives the gate against a fake service that delivers on a worker thread, while the test runs the
 * frames by hand. A test sets the fake's behaviour, calls the gate, lets deliveries and frames
 * alternate, and then compares the recorded answers, the published facts, the service calls and
 * the log. The gate's statics and the preference store outlive a test, so the fixture resets them
 * to keep the tests apart.
 */
#include "ads/consent/AdsConsentGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/FakeConsentService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Ads {
namespace {

using Platform::Ads::ConsentError;
using Platform::Ads::FakeConsentService;
using Platform::Engine::LogLevel;
using Strings = std::vector<std::string>;

// The consent service answers on its worker thread, as the real one does; the test's thread
// is the main thread that runs the frames.
class AdsConsentGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset also drops the installed service, so the install has to follow it.
        AdsConsentGate::ResetStatics();
        AdsConsentGate::InstallConsentService(consent);
        gate = AdsConsentGate::Instance();
        ASSERT_NE(gate, nullptr);
    }
    void TearDown() override {
        AdsConsentGate::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
    }

    // Lets the worker deliver and the frames drain, round by round, until both are idle.
    void Settle() {
        // Gathering needs two rounds: the first frame handles the information update and asks for
        // the form, the second handles the form's answer and finishes. The other rounds are spare.
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(consent->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000)));
            runtime.RunFrame();
        }
    }

    // A completion that records its answer and checks it runs on the main thread.
    AdsConsentGate::Completion Recorder(const std::string& name) {
        return [this, name](bool answer) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << name;
            answers.push_back(name + (answer ? ":yes" : ":no"));
        };
    }

    std::thread::id mainThread = std::this_thread::get_id();
    // Being a member, the runtime exists before SetUp asks for the gate; without a current runtime
    // Instance returns null.
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    AdsConsentGate* gate = nullptr;
    Strings answers;
    Platform::Engine::LogCapture log;
};

TEST_F(AdsConsentGateTest, TwoGatherersMakeOneRequestAndHearTheAnswerInOrderOnTheMainThread) {
    consent->SetCanRequestAdsAfterForm(true);
    consent->SetPrivacyOptionsStatus("required");
    gate->GatherConsent(Recorder("menu"));
    gate->GatherConsent(Recorder("second"));

    // The delivery is awaited without running a frame, so the posted step still sits in the queue
    // and nothing may have been published.
    ASSERT_TRUE(consent->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000)));
    EXPECT_TRUE(answers.empty()) << "the worker's listener only posts";
    EXPECT_FALSE(AdsConsentGate::CanInitializeAds());

    Settle();
    EXPECT_EQ(consent->Calls(), (Strings{"info-update", "consent-form"}));
    EXPECT_EQ(answers, (Strings{"menu:yes", "second:yes"}));
    EXPECT_TRUE(AdsConsentGate::CanInitializeAds());
    EXPECT_TRUE(AdsConsentGate::PrivacyOptionsRequired()) << "the status name is compared ignoring case";
    EXPECT_TRUE(gate->ShouldShowPrivacySettingsEntryPoint());

    // No frame runs after this call, so the answer must come from within it, and the service must
    // see no third call.
    gate->GatherConsent(Recorder("late"));
    EXPECT_EQ(answers.back(), "late:yes") << "a known answer comes at once";
    EXPECT_EQ(consent->Calls().size(), 2u);
}

TEST_F(AdsConsentGateTest, AFailedInfoUpdateStillPublishesTheServicesOwnAnswer) {
    consent->SetInfoUpdateFailure(ConsentError{2, "offline"});
    consent->SetCanRequestAds(true);  // consented in an earlier run
    gate->GatherConsent(Recorder("menu"));
    Settle();
    EXPECT_EQ(answers, (Strings{"menu:yes"}));
    EXPECT_TRUE(AdsConsentGate::CanInitializeAds());
    EXPECT_FALSE(AdsConsentGate::PrivacyOptionsRequired());
    // A failed update goes straight to the status read, so the form is never requested.
    EXPECT_EQ(consent->Calls(), (Strings{"info-update"}));
    EXPECT_TRUE(log.Contains("[AdsConsentGate] Consent info update failed: offline", LogLevel::Warning));
}

TEST_F(AdsConsentGateTest, AThrowingCallbackDoesNotStopTheNextOrTheFrame) {
    // The throwing callback is registered first, so the second can be reached only if the loop
    // goes on after the exception.
    gate->GatherConsent([](bool) { throw std::runtime_error("menu gone"); });
    gate->GatherConsent(Recorder("second"));
    Settle();
    EXPECT_EQ(answers, (Strings{"second:yes"}));
    EXPECT_TRUE(log.Contains("[AdsConsentGate] completion failed: menu gone", LogLevel::Error));
    runtime.RunFrame();
}

TEST_F(AdsConsentGateTest, FailingServiceCallsEndTheGatheringWithTheBestAnswer) {
    // A null throwingCall means that no service call throws, and canRequestAds is the answer
    // expected from the gate, not a setting of the service.
    struct Case {
        const char* name;
        const char* throwingCall;
        bool installService;
        bool canRequestAds;
        const char* warning;
    };
    const Case cases[] = {
        {"request throws", "info-update", true, false,
         "Consent start-up failed: the consent service failed: info-update"},
        {"form throws", "consent-form", true, true,
         "Consent form failed: the consent service failed: consent-form"},
        {"no service", nullptr, false, false, "Consent start-up failed: no consent service"},
    };
    for (const Case& c : cases) {
        AdsConsentGate::ResetStatics();
        auto service = std::make_shared<FakeConsentService>();
        // The service would permit ads in every case. A "no" therefore shows that its status was
        // not read: a throwing request and a missing service end before that point, while a
        // throwing form still leads to the read and a "yes".
        service->SetCanRequestAds(true);
        if (c.throwingCall != nullptr) {
            service->SetThrowingCall(std::string(c.throwingCall));
        }
        if (c.installService) {
            AdsConsentGate::InstallConsentService(service);
        }
        AdsConsentGate* fresh = AdsConsentGate::Instance();
        answers.clear();
        log.Clear();
        fresh->GatherConsent(Recorder(c.name));
        // Settle waits for the fixture's service, but each case has its own, so the rounds are
        // repeated here.
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(service->Delivery().WaitUntilDelivered(std::chrono::milliseconds(5000)));
            runtime.RunFrame();
        }
        EXPECT_EQ(answers, (Strings{std::string(c.name) + (c.canRequestAds ? ":yes" : ":no")})) << c.name;
        EXPECT_EQ(AdsConsentGate::CanInitializeAds(), c.canRequestAds) << c.name;
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << c.name;
        // ResetStatics only forgets a gate, so each case destroys its own object rather than leave
        // it in the shared runtime.
        Platform::Engine::Object::DestroyImmediate(&fresh->GetGameObject());
    }
}

TEST_F(AdsConsentGateTest, ASecondPrivacyFormWhileOneIsOpenAnswersFalse) {
    consent->SetPrivacyOptionsStatus("REQUIRED");
    gate->ShowPrivacyOptions(Recorder("first"));
    EXPECT_TRUE(gate->PrivacyOptionsInFlight());
    gate->ShowPrivacyOptions(Recorder("second"));
    // The refusal comes before any frame has run, and the first caller is still waiting.
    EXPECT_EQ(answers, (Strings{"second:no"}));

    Settle();
    EXPECT_EQ(answers, (Strings{"second:no", "first:yes"}));
    EXPECT_TRUE(AdsConsentGate::PrivacyOptionsRequired());
    EXPECT_FALSE(gate->PrivacyOptionsInFlight());

    // The empty message becomes "unknown error" inside the gate. Without that, the empty text
    // would mean success and the completion would hear true.
    consent->SetFormError(ConsentError{5, ""});
    // This status contains the word REQUIRED, so only a comparison of the whole text gives false.
    consent->SetPrivacyOptionsStatus("NOT_REQUIRED");
    gate->ShowPrivacyOptions(Recorder("failed"));
    Settle();
    EXPECT_EQ(answers.back(), "failed:no") << "an error without a message is still an error";
    EXPECT_FALSE(AdsConsentGate::PrivacyOptionsRequired());
    EXPECT_EQ(consent->Calls(), (Strings{"privacy-form", "privacy-form"}));
}

TEST_F(AdsConsentGateTest, IsOnePersistentObjectForgottenWhenDestroyedOrReset) {
    EXPECT_EQ(gate->GetGameObject().Name(), "[AdsConsentGate]");
    EXPECT_EQ(gate->GetGameObject().GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(AdsConsentGate::Instance(), gate);

    // The gathering starts before the gate is destroyed, so the service still holds a listener
    // that will post to the closed queue.
    gate->GatherConsent(Recorder("orphan"));
    Platform::Engine::Object::DestroyImmediate(&gate->GetGameObject());
    Settle();
    EXPECT_TRUE(answers.empty()) << "a destroyed gate runs nothing the service posts";
    AdsConsentGate* next = AdsConsentGate::Instance();
    ASSERT_NE(next, nullptr);
    // The new gate starts with its own flags; nothing of the unfinished gathering carries over.
    EXPECT_FALSE(next->GatherStarted());
}

TEST_F(AdsConsentGateTest, TheTrackingStubsAnswerAtOnceAndRememberADecline) {
    auto prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    Platform::Engine::Preferences::SetStore(prefs);
    EXPECT_FALSE(gate->ShouldShowIosTrackingPreprompt());
    bool asked = false;
    gate->RequestIosTrackingAuthorization([&] { asked = true; });
    EXPECT_TRUE(asked);
    gate->RecordIosTrackingPrepromptDeclined();
    // The key is written out because a changed constant would no longer find the answers players
    // have already stored.
    EXPECT_EQ(prefs->GetInt("HN.Ads.IosAttPrepromptDeclined.v1", 0), 1);
}

}  // namespace
}  // namespace Hobnook::Ads
