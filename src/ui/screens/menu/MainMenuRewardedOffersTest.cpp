/*
 * Drives the gem offer in the test scene's menu, with the server flags set by hand and time moved
 * on by the scene. The tests cover when the offer shows, what a press without a ready ad does, and
 * how a cooldown disables the button. Flags and manager are static state, so the fixture resets
 * them on both sides of a test. Flags changed under an open menu need more than a second of
 * settling, because the offer polls them once per second.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ads/manager/AdsManager.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/document/Element.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Ads::AdsManager;
using Hobnook::Config::ServerAdsFlags;
using Platform::UI::UiDriver;

// The menu with the server's ads switch and generic reward as each test sets
// them; the ads manager, when one is made, has no SDK, so no ad is ever ready.
class MainMenuRewardedOffersTest : public Testing::MainMenuTestScene {
protected:
    void SetUp() override {
        Testing::MainMenuTestScene::SetUp();
        AdsManager::ResetStatics();
        ServerAdsFlags::Reset();
    }
    // The manager's object is destroyed while Existing can still find it; only then are the
    // statics reset.
    void TearDown() override {
        if (AdsManager* ads = AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&ads->GetGameObject());
        }
        AdsManager::ResetStatics();
        ServerAdsFlags::Reset();
        Testing::MainMenuTestScene::TearDown();
    }
    // Sets the flags without refreshing the menu: call it before ShowMenu, or settle past the
    // refresh interval afterwards.
    static void OfferGems(bool adsOn, bool gems, int amount) {
        ServerAdsFlags::SetAdsEnabled(adsOn);
        ServerAdsFlags::SetGenericRewardIsGem(gems);
        ServerAdsFlags::SetRewardGemAmount(amount);
    }
    // A missing button counts as disabled, so a true answer also proves that it exists.
    static bool ButtonEnabled() {
        Platform::UI::Document::Element* button = UiDriver::FindElement("gem-ad");
        return button != nullptr && button->EnabledSelf();
    }
};

TEST_F(MainMenuRewardedOffersTest, TheGemOfferShowsOnlyForAServerPaidGemRewardAndAHiddenOneTakesNoPress) {
    struct Case {
        bool adsOn;
        bool gems;
        int amount;
        bool shown;
    };
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    // One menu stays open through all cases. The first meets every condition; the others each
    // break one: an amount of 0, a reward that is not gems, ads switched off.
    for (const Case& c : {Case{true, true, 5, true}, Case{true, true, 0, false}, Case{true, false, 5, false},
                          Case{false, true, 5, false}}) {
        OfferGems(c.adsOn, c.gems, c.amount);
        // Just over the offer's refresh interval of 1.0 s, so the new flags have been read.
        Settle(1.1f);
        EXPECT_EQ(Shown("gem-ad"), c.shown) << c.adsOn << " " << c.gems << " " << c.amount;
        if (c.shown) {
            EXPECT_EQ(TextOf("gem-ad-amount"), "+5");
            EXPECT_FALSE(Shown("gem-ad-cooldown"));
            EXPECT_TRUE(ButtonEnabled());
        } else {
            // Calls the handler directly to test its own guard, as a hidden button offers nothing
            // to click.
            menu->OnGemAdPressed();
            Settle(0.2f);
            EXPECT_FALSE(menu->IsGemAdInFlight());
            EXPECT_EQ(ToastCount("Ad not ready. Please try again in a moment."), 0) << "no attempt started";
        }
    }
}

// The second press is the real proof that the button was freed: with the in-flight flag still set,
// it would be ignored and add no toast.
TEST_F(MainMenuRewardedOffersTest, APressRunsOneAttemptThatEndsWithTheFlowsRefusalAndFreesTheButton) {
    OfferGems(true, true, 5);
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Click("gem-ad");
    Settle(0.5f);
    EXPECT_EQ(ToastCount("Ad not ready. Please try again in a moment."), 1) << "the flow's own refusal";
    EXPECT_FALSE(menu->IsGemAdInFlight());
    EXPECT_TRUE(ButtonEnabled()) << "the button takes presses again once the attempt ended";
    // Passes without an animator too; HasInstance is asked first so that the check does not depend
    // on one.
    EXPECT_FALSE(Effects::WalletRewardAnimator::HasInstance() &&
                 Effects::WalletRewardAnimator::Instance().ActiveIconCount() > 0)
        << "nothing flies for an ad that was never shown";
    Click("gem-ad");
    Settle(0.5f);
    // The count includes the first press, so 2 means exactly one new refusal.
    EXPECT_EQ(ToastCount("Ad not ready. Please try again in a moment."), 2) << "a later press runs again";
}

TEST_F(MainMenuRewardedOffersTest, ACooldownDisablesTheOfferWithTheServicesWordingUntilItEnds) {
    OfferGems(true, true, 5);
    // The ads service is up before the menu, as in the game.
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    ads->StartRewardedAdCooldown();
    // Much shorter than the refresh interval, so the change is expected to arrive through the
    // manager's cooldown event and not the poll.
    Settle(0.1f);
    ASSERT_TRUE(ads->IsRewardedAdOnCooldown());
    EXPECT_TRUE(Shown("gem-ad"));
    EXPECT_TRUE(Shown("gem-ad-cooldown"));
    EXPECT_EQ(TextOf("gem-ad-cooldown"), ads->GetRewardedCooldownRemainingText());
    EXPECT_FALSE(ButtonEnabled());

    // Moves the clock one second past the default cooldown; the settling after it gives the offer
    // frames in which to refresh.
    scheduler.Advance(std::chrono::seconds(AdsManager::DefaultRewardedCooldownSeconds + 1));
    Settle(1.1f);
    ASSERT_FALSE(ads->IsRewardedAdOnCooldown());
    EXPECT_FALSE(Shown("gem-ad-cooldown"));
    EXPECT_TRUE(ButtonEnabled());
}

}  // namespace
}  // namespace HN::UI::Screens
