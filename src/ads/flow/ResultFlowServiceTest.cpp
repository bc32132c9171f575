/*
 * Drives the results-screen decision through an ads rig with a fake SDK and checks three things
 * together: whether the screen may leave, which skip reason the funnel holds, and how many
 * interstitials were really shown. The one-shot skip flag and the funnel context are static, so
 * the fixture resets both before and after a test to keep one case from deciding the next.
 */
#include "ads/flow/ResultFlowService.h"

#include <gtest/gtest.h>

#include <chrono>

#include "ads/manager/AdsManagerTestRig.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/engine/Application.h"
#include "telemetry/AdsFunnelContext.h"

namespace Hobnook::Ads {
namespace {

using namespace std::chrono_literals;
using Telemetry::AdsFunnelContext;

class ResultFlowServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResultFlowService::ResetStatics();
        AdsFunnelContext::Reset();
        rig.StartAds();
    }
    void TearDown() override {
        ResultFlowService::ResetStatics();
        AdsFunnelContext::Reset();
    }
    // Suits only exits expected to finish within one Settle. The check before Result() keeps an
    // unfinished task from being read, and such a task gives false.
    bool Leave() {
        auto leave = ResultFlowService::TryShowLevelCompleteInterstitial();
        rig.Settle();
        EXPECT_TRUE(leave.IsCompleted());
        return leave.IsCompleted() && leave.Result();
    }
    std::size_t Shows() const {
        std::size_t count = 0;
        for (const std::string& call : rig.sdk->Calls()) {
            // With a start position of 0, rfind matches only at the beginning of the call text, so
            // it works as a prefix test.
            count += call.rfind("interstitial.show:", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    Testing::AdsManagerTestRig rig;
};

TEST_F(ResultFlowServiceTest, TheMatchBonusSkipsTheNextInterstitialOnceAndTheOneAfterIsJudgedNormally) {
    ResultFlowService::SkipInterstitialOnce = true;
    EXPECT_TRUE(Leave());
    EXPECT_EQ(Shows(), 0u);
    EXPECT_EQ(AdsFunnelContext::LastSkipReason(), "rewarded_shown");
    EXPECT_FALSE(ResultFlowService::SkipInterstitialOnce);
    EXPECT_TRUE(Leave());
    EXPECT_EQ(Shows(), 1u);
    EXPECT_TRUE(AdsFunnelContext::AfterInterstitial());
}

TEST_F(ResultFlowServiceTest, AdsOffLeaveAtOnceAndConsumeNoPacingStep) {
    // Leaves one pacing skip to use up, so the exit with ads off has a step it could wrongly
    // consume: 1 stays 1, and then the pacing skip takes it to 0.
    rig.manager->MarkInterstitialShownOnLevelComplete();
    ASSERT_EQ(rig.manager->InterstitialSkipsRemaining(), 1);
    Config::ServerAdsFlags::SetAdsEnabled(false);
    EXPECT_TRUE(Leave());
    EXPECT_EQ(AdsFunnelContext::LastSkipReason(), "ads_disabled");
    EXPECT_EQ(rig.manager->InterstitialSkipsRemaining(), 1);
    Config::ServerAdsFlags::SetAdsEnabled(true);
    EXPECT_TRUE(Leave());
    EXPECT_EQ(AdsFunnelContext::LastSkipReason(), "pacing_skip");
    EXPECT_EQ(rig.manager->InterstitialSkipsRemaining(), 0) << "a pacing skip counts the level";
    EXPECT_EQ(Shows(), 0u);
}

TEST_F(ResultFlowServiceTest, AnUnconfirmedCloseHoldsTheScreenUntilTheReturnIsAcknowledged) {
    Platform::Ads::FakeShowOutcome silent;
    silent.kind = Platform::Ads::FakeShowOutcome::Kind::Silent;
    rig.sdk->SetShowOutcome(Testing::AdsManagerTestRig::InterstitialUnit, silent);
    auto leave = ResultFlowService::TryShowLevelCompleteInterstitial(ResultFlowService::SurfacePvp);
    rig.Settle();
    EXPECT_FALSE(leave.IsCompleted());
    rig.Wait(120s);
    ASSERT_TRUE(leave.IsCompleted());
    EXPECT_FALSE(leave.Result()) << "the close never came";

    Platform::Engine::Application::SetFocus(true);
    rig.manager->AcknowledgeInterstitialReturnFromUserInput();
    // This call resolves the ad already shown, which is why the show count stays at 1.
    EXPECT_TRUE(Leave());
    EXPECT_FALSE(rig.manager->HasPendingInterstitial());
    EXPECT_EQ(Shows(), 1u);
}

}  // namespace
}  // namespace Hobnook::Ads
