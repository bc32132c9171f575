/*
 * Takes the free-skin tile of one menu through its states: hidden while ads are off, dimmed with
 * one cleared level, ready with two, and gone once both skins are owned. Each step sets its inputs
 * first and hands the ads manager a snapshot last, since the snapshot event is what the test
 * relies on to bind the tile again. The manager and the ads switches are static, so they are reset
 * both before and after the test.
 */
#include <gtest/gtest.h>

#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsSkinRow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "save/SaveData.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/screens/shop/AdSkinOfferPopup.h"
#include "ui/screens/shop/AdSkinOfferWidget.h"
#include "ui/toolkit/ConfirmPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Ads::AdsManager;
using Hobnook::Config::AdsSkinRow;
using Hobnook::Config::ServerAdsFlags;
using Platform::UI::UiDriver;

class MainMenuFreeSkinOfferTest : public Testing::MainMenuTestScene {
protected:
    void SetUp() override {
        Testing::MainMenuTestScene::SetUp();
        AdsManager::ResetStatics();
        ServerAdsFlags::Reset();
    }
    void TearDown() override {
        // Existing() may return null, so a test that never made a manager has nothing to destroy.
        // The object goes before the statics are reset.
        if (AdsManager* ads = AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&ads->GetGameObject());
        }
        AdsManager::ResetStatics();
        ServerAdsFlags::Reset();
        Testing::MainMenuTestScene::TearDown();
    }
};

TEST_F(MainMenuFreeSkinOfferTest, TheTileFollowsTheAdsSwitchTheClearedLevelsAndTheSkinSnapshot) {
    // The ads service is up before the menu, as in the game.
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FreeSkinOffer(), nullptr) << "built into the menu's \"ad-offer\"";
    EXPECT_FALSE(Shown("ad-offer")) << "ads are off";
    EXPECT_FALSE(Shown("ad-skin-offer"));

    ServerAdsFlags::SetAdsEnabled(true);
    Hobnook::Save::SaveData::RecordClearedStoryLevel(1);
    // An empty list still counts as a snapshot, so the tile shows although no skin is named yet.
    ads->RememberAdsSkinSnapshot(std::vector<AdsSkinRow>{});
    Settle(0.1f);
    EXPECT_TRUE(Shown("ad-skin-offer")) << "the snapshot event binds the tile";
    EXPECT_FLOAT_EQ(menu->FreeSkinOffer()->OuterAlpha(), 0.55f) << "one level cleared: locked";
    EXPECT_EQ(TextOf("ad-skin-offer-label"), "Free Skin");
    Click("ad-skin-offer-button");
    Settle(0.5f);
    ASSERT_NE(menu->FreeSkinOffer()->LockedNoticePopup(), nullptr);
    // The notice has to be gone before the tile is clicked again for the offer.
    menu->FreeSkinOffer()->LockedNoticePopup()->HideImmediately();
    Settle(0.5f);

    Hobnook::Save::SaveData::RecordClearedStoryLevel(2);
    // The first row carries 1 of 5 ads watched, which the popup's first tile shows as "Watch Ad
    // 1/5".
    ads->RememberAdsSkinSnapshot({AdsSkinRow("duck.chef", 1, 5, false), AdsSkinRow("cat.default", 0, 5, false)});
    Settle(0.1f);
    EXPECT_FLOAT_EQ(menu->FreeSkinOffer()->OuterAlpha(), 1.0f) << "two levels cleared: ready";
    Click("ad-skin-offer-button");
    Settle(0.5f);
    AdSkinOfferPopup* popup = menu->FreeSkinOffer()->OfferPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UiDriver::IsShown("AdSkinOfferPopup"));
    EXPECT_EQ(popup->Tiles().front().Progress.Get()->text, "Watch Ad 1/5");

    // Both rows are now marked owned, which hides the whole "ad-offer" host and not just the tile
    // in it.
    ads->RememberAdsSkinSnapshot({AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 5, 5, true)});
    Settle(0.1f);
    EXPECT_FALSE(Shown("ad-offer")) << "everything owned: the tile goes";
    EXPECT_TRUE(UiDriver::IsShown("AdSkinOfferPopup")) << "the open offer stays to show it";
}

}  // namespace
}  // namespace HN::UI::Screens
