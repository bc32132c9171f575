/*
 * Tests for the two popups that unlock story levels: one sells a single level, the other sells a
 * bundle of them. The fixture opens each popup through the real popup stack, and the tests press
 * its buttons with the UI driver, hold or answer the backend call, and let frames run with Settle.
 * Results are read from what the player and the backend would see: label texts, toasts, sent
 * parameters, owned levels and the wallet. A reply must be held before the press when a test needs
 * to act while the purchase is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/economy/BeginnerBundlePopup.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/shop/ShopTestWorld.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// The level popup is built once per test and shown again for later levels, as the lobby does,
// while each OpenBundle call builds a new bundle popup. Event handlers capture the fixture and
// write to its counters, so the counts cover the whole test.
class LevelUnlockPopupsTest : public Testing::ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        // The price icons must exist as files before a popup looks them up; the bundle price test
        // checks that the gem picture was really resolved.
        WritePng("Textures/LayerLab/ResourceBar_Icon_Gem", 8, 8);
        WritePng("Textures/LayerLab/ResourceBar_Icon_Gold", 8, 8);
    }

    BuyLevelPopup* OpenBuyLevel(int level, bool purchasable, const std::string& price) {
        UIManager& manager = UIManager::Instance();
        // Building and subscribing happen on the first call only. A second subscription would
        // record each purchase twice and break the comparisons with a one-element list.
        if (buyLevel == nullptr) {
            buyLevel = BuyLevelPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))->GetComponent<BuyLevelPopup>();
            buyLevel->LevelPurchased.Subscribe([this](int bought) { purchased.push_back(bought); });
        }
        // The level and price go in before the details, because the lock reason in the details
        // line is worked out from both. No picture is passed, so the details are told that it is
        // missing.
        buyLevel->ShowPreviewForLevel(level, nullptr, purchasable, price);
        buyLevel->SetPreviewDetails(0, !purchasable, true);
        manager.PushPopup(buyLevel);
        Settle();
        return buyLevel;
    }

    // A null sprite list is passed beside the levels, so these tests do not depend on review
    // pictures. An empty level list stands for a player with nothing left to unlock.
    BeginnerBundlePopup* OpenBundle(const std::vector<int>& levels, const std::string& price) {
        auto* popup = BeginnerBundlePopup::Build(Platform::UI::Canvas::RectTransform::Of(UIManager::Instance().GetGameObject()))->GetComponent<BeginnerBundlePopup>();
        popup->SetPrice(price);
        popup->PopulateLevelPreviews(&levels, nullptr);
        popup->BundlePurchased.Subscribe([this] { ++bundlesBought; });
        UIManager::Instance().PushPopup(popup);
        Settle();
        return popup;
    }

    BuyLevelPopup* buyLevel = nullptr;
    std::vector<int> purchased;
    int bundlesBought = 0;
};

// Stars are held to 0 through 3, so -2 reads 0/3 and 5 reads 3/3. A locked level with a price asks
// for a purchase; without one it names the level before it, 4 for level 5, except that level 1 has
// none before it and names itself.
TEST_F(LevelUnlockPopupsTest, DetailsClampTheStarsAndNameWhatUnlocksTheLevel) {
    BuyLevelPopup* popup = OpenBuyLevel(5, false, "");
    struct Case {
        int level;
        std::string price;
        int stars;
        bool locked;
        bool missingImage;
        std::string text;
    };
    const Case cases[] = {
        {5, "", -2, false, false, "Stars: 0/3"},
        {5, "", 5, false, false, "Stars: 3/3"},
        {5, "", 2, false, true, "Stars: 2/3 \xC2\xB7 Preview unavailable for this level"},
        {1, "", 0, true, false, "Stars: 0/3\nComplete level 1 to unlock"},
        {5, "", 0, true, false, "Stars: 0/3\nComplete level 4 to unlock"},
        {5, "50:g", 0, true, false, "Stars: 0/3\nPurchase required to unlock"},
    };
    for (const Case& c : cases) {
        // One popup runs through all the cases, so this also shows that a price or lock reason
        // from the previous case does not stay behind.
        popup->ShowPreviewForLevel(c.level, nullptr, !c.price.empty(), c.price);
        popup->SetPreviewDetails(c.stars, c.locked, c.missingImage);
        Frame();
        EXPECT_EQ(popup->previewDetails->text, c.text) << c.level << " " << c.stars;
    }
    popup->ShowPreviewForLevel(5, nullptr, false, "");
    Frame();
    EXPECT_EQ(popup->CurrentLevelPrice(), "");
    EXPECT_EQ(popup->TitleLabel->text, "Level 5");
    EXPECT_FALSE(UiDriver::IsShown("BuyButtonBg")) << "a preview sells nothing";
    EXPECT_TRUE(UiDriver::IsShown("PreviewPlaceholder")) << "no picture set";
}

// Checks that a purchase keeps the level it started with. Level 7 is put on screen while level 3
// is being bought, and the event, the ownership and the toast must all still say 3.
TEST_F(LevelUnlockPopupsTest, OnePressBuysTheLevelShownAtThePressAndTheEventCarriesIt) {
    auto user = SignIn("u1", 0, 100);
    // Holding the reply keeps the purchase running across the later presses and the change of
    // level; an immediate answer would end it before they could matter.
    http.Hold("buyLevel");
    BuyLevelPopup* popup = OpenBuyLevel(3, true, "50:g");
    EXPECT_EQ(UiDriver::TextOf("Price"), "50");
    EXPECT_EQ(UiDriver::Click("BuyButtonBg"), UiLayer::Canvas);
    Settle(0.1f);
    UiDriver::Click("BuyButtonBg");  // the second press meets a disabled button
    popup->OnBuyPressed();           // and a direct one the running purchase
    Settle(0.1f);
    ASSERT_EQ(http.Count("buyLevel"), 1);
    // Level 3 on screen travels as 2, since the popup counts levels from 1.
    EXPECT_EQ(http.Last("buyLevel")->params["level"], 2) << "the backend counts from 0";

    popup->ShowPreviewForLevel(7, nullptr, true, "80:g");  // another level shown meanwhile
    // Showing another level must not enable the button again, or a second purchase could start
    // before the first has its reply.
    EXPECT_FALSE(popup->BuyButton->interactable) << "still buying";
    // The reply carries the new balance, not the change: 100 gems less the price of 50 leaves 50.
    http.Release("buyLevel", 200, R"({"wallet":{"coin":0,"gem":50}})");
    Settle();
    EXPECT_EQ(purchased, std::vector<int>{3});
    EXPECT_TRUE(user->IsLevelOwned(3));
    EXPECT_EQ(user->Gem(), 50);
    EXPECT_EQ(overlay.toasts, std::vector<std::string>{"Level 3 unlocked!"});
    EXPECT_EQ(UIManager::Instance().PopupCount(), 0) << "the popup closed after the purchase";
    EXPECT_TRUE(popup->GetGameObject().GetComponent<BuyLevelPopup>() != nullptr) << "kept for reuse";
}

// The first press has no signed-in profile and gets the general failure text. The second has 49
// gems against a price of 50 gems; the 500 coins do not help, because the price names its
// currency.
TEST_F(LevelUnlockPopupsTest, AWalletThatCannotPayOrNoProfileSendsNothing) {
    OpenBuyLevel(3, true, "50:g");
    UiDriver::Click("BuyButtonBg");
    Settle(0.1f);
    SignIn("u1", 500, 49);
    UiDriver::Click("BuyButtonBg");
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyLevel"), 0);
    EXPECT_EQ(overlay.toasts, (std::vector<std::string>{"Failed to purchase level. Please try again.",
                                                        "Insufficient funds to purchase this level"}));
}

// The lobby keeps one popup; closing it while a purchase runs must not leave
// its buy button dead for every later level.
TEST_F(LevelUnlockPopupsTest, AReopenedPopupCanBuyAgainAfterAPurchaseEndedWhileItWasClosed) {
    SignIn("u1", 0, 100);
    http.Hold("buyLevel");
    BuyLevelPopup* popup = OpenBuyLevel(3, true, "50:g");
    UiDriver::Click("BuyButtonBg");
    Settle(0.1f);
    // The popup is closed with the request still open, so the failure arrives when nobody is
    // looking at it. It must end the running state without a toast.
    UIManager::Instance().PopPopup(popup);
    Settle();
    http.Release("buyLevel", 400, R"({"message":"server_error"})");
    Settle();
    EXPECT_FALSE(popup->BuyInProgress());
    EXPECT_TRUE(overlay.toasts.empty()) << "no toast from a closed popup";

    // The same instance is shown again for level 4. A button left disabled by the first purchase
    // would fail here.
    OpenBuyLevel(4, true, "50:g");
    EXPECT_TRUE(popup->BuyButton->interactable);
    http.Answer("buyLevel", 200, R"({"wallet":{"coin":0,"gem":50}})");
    UiDriver::Click("BuyButtonBg");
    Settle();
    EXPECT_EQ(http.Count("buyLevel"), 2);
    // The refused purchase of level 3 raised no event, so the list holds level 4 alone although
    // two requests went out.
    EXPECT_EQ(purchased, std::vector<int>{4});
}

// With no price given, the bundle falls back to 100:g, which shows as the amount 100 beside the
// gem icon. Both levels get a card, and a card's name ends with its level number.
TEST_F(LevelUnlockPopupsTest, AnEmptyBundlePriceIsAHundredGems) {
    BeginnerBundlePopup* popup = OpenBundle({9, 10}, "");
    EXPECT_EQ(popup->BundlePrice(), "100:g");
    EXPECT_EQ(popup->PriceLabel->text, "100");
    EXPECT_TRUE(popup->PriceIcon->GetGameObject().ActiveSelf());
    EXPECT_NE(popup->PriceIcon->sprite.find("ResourceBar_Icon_Gem"), std::string::npos);
    EXPECT_EQ(popup->PreviewCardCount(), 2);
    EXPECT_TRUE(UiDriver::IsShown("PreviewCard_10"));
}

TEST_F(LevelUnlockPopupsTest, ABundleWithEveryLevelOwnedCannotBeBought) {
    // The balance of 1000 is well above the price of 399, so an empty level list is the only thing
    // that can block the purchase.
    SignIn("u1", 0, 1000);
    BeginnerBundlePopup* popup = OpenBundle({}, "399:g");
    EXPECT_TRUE(UiDriver::IsShown("EmptyPreviewLabel"));
    EXPECT_FALSE(popup->BuyButton->interactable);
    EXPECT_EQ(popup->SubtitleLabel->text,
              "You already own every current story level. Thank you for supporting the game.");
    // Calling the handler directly goes past the disabled button and shows that the handler
    // refuses on its own as well.
    popup->OnBuyPressed();
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyBeginnerBundle"), 0);
    EXPECT_EQ(overlay.toasts, std::vector<std::string>{"You already own every current story level."});
}

TEST_F(LevelUnlockPopupsTest, TheBundleBuysItsLevelsBehindTheLoadingOverlay) {
    auto user = SignIn("u1", 0, 500);
    // 500 gems less 399 leaves the 101 that the reply reports.
    http.Answer("buyBeginnerBundle", 200, R"({"wallet":{"coin":0,"gem":101}})");
    BeginnerBundlePopup* popup = OpenBundle({9, 12}, "399:g");
    EXPECT_EQ(UiDriver::Click("BuyButton"), UiLayer::Canvas);
    Settle();
    // Levels 9 and 12 are sent as 8 and 11, counted from 0 like the single purchase.
    EXPECT_EQ(http.Last("buyBeginnerBundle")->params["levels"], (nlohmann::json{8, 11}));
    EXPECT_EQ(overlay.loadingShown, 1);
    EXPECT_FALSE(overlay.loading) << "removed at the end";
    EXPECT_EQ(bundlesBought, 1);
    EXPECT_TRUE(user->IsLevelOwned(9));
    EXPECT_TRUE(user->IsLevelOwned(12));
    EXPECT_EQ(user->Gem(), 101);
    EXPECT_EQ(overlay.toasts,
              std::vector<std::string>{"Beginner Bundle purchased. Current locked levels unlocked!"});
    EXPECT_FALSE(popup->BuyInProgress());

    // A second player holds 398 gems, one below the price. The request count stays at 1 from the
    // first purchase, and the last toast is read because the earlier one is still in the list.
    SignIn("u2", 0, 398);
    OpenBundle({9}, "399:g");
    UiDriver::Click("BuyButton");
    Settle();
    EXPECT_EQ(http.Count("buyBeginnerBundle"), 1) << "one gem short: nothing sent";
    EXPECT_EQ(overlay.toasts.back(), "Not enough gems to buy this bundle.");
}

// Level 12 has a picture of its own, while levels 7 and 16 end up with the shared fallback. The
// result keeps the order and length of the levels asked for.
TEST_F(LevelUnlockPopupsTest, ReviewSpritesFollowTheTableWithAFallback) {
    WritePng("Textures/MapReview/com_suon_review", 4, 4);
    WritePng("Textures/MapReview/1-1-2", 4, 4);
    const std::vector<BeginnerBundlePopup::SpritePtr> sprites =
        BeginnerBundlePopup::ResolveLevelPreviewSprites({12, 7, 16, 2});
    ASSERT_EQ(sprites.size(), 4u);
    ASSERT_TRUE(sprites[0] && sprites[1] && sprites[2] && sprites[3]);
    EXPECT_NE(sprites[0]->Name().find("com_suon_review"), std::string::npos) << sprites[0]->Name();
    EXPECT_NE(sprites[1]->Name().find("1-1-2"), std::string::npos) << "level 7 has no entry: the fallback";
    EXPECT_NE(sprites[2]->Name().find("1-1-2"), std::string::npos) << "beyond the table: the fallback";
    // The loader counts from 0, so 6 and 15 stand for levels 7 and 16. It returns null for them;
    // the fallback is added by the resolving function above it.
    EXPECT_EQ(BeginnerBundlePopup::LoadMapReviewSprite(6), nullptr);
    EXPECT_EQ(BeginnerBundlePopup::LoadMapReviewSprite(15), nullptr);
    EXPECT_TRUE(BeginnerBundlePopup::ResolveLevelPreviewSprites({}).empty());

    // A 200 by 100 picture in a 100 by 100 box is scaled by one half to 100 by 50, and the 50 left
    // over is split into 25 above and below. The 50 by 100 picture already fits and is centred
    // sideways by the same 25.
    const auto wide = BeginnerBundlePopup::FitKeepAspectCentered(100.0f, 100.0f, 200.0f, 100.0f);
    EXPECT_FLOAT_EQ(wide.height, 50.0f);
    EXPECT_FLOAT_EQ(wide.offsetY, 25.0f);
    const auto tall = BeginnerBundlePopup::FitKeepAspectCentered(100.0f, 100.0f, 50.0f, 100.0f);
    EXPECT_FLOAT_EQ(tall.width, 50.0f);
    EXPECT_FLOAT_EQ(tall.offsetX, 25.0f);
}

}  // namespace
}  // namespace HN::UI::Screens
