// The store's cosmetic buttons driven through the UI over a scripted backend.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/ShopPopupTestWorld.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::GeneratedAccessoryCatalog;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;
using Rules = ShopPopupRules;

// Drives the store popup's cosmetic cards through real clicks, with scripted HTTP answers in place
// of a server. SetUp fixes the prices, SignInDresser supplies a player with a known wallet and
// outfit, and OpenDuckSkins opens the shop filtered to the duck skins. The tests then press
// buttons or call Act, let the UI settle, and compare labels, request counts and status text.
// Settle has to follow each click or sign-in before the result is read, and backend answers or
// holds are set up before the action that triggers the request.
class ShopPopupCosmeticActionsTest : public Testing::ShopPopupTestWorld {
protected:
    void SetUp() override {
        ShopPopupTestWorld::SetUp();
        const std::map<std::string, std::string> prices = {
            {"duck.angry", "0:c"}, {"duck.tripo-2-sailor", "120:g"}, {"duck.tripo-4-astronaut", "10:c"},
            {"duck.tripo-1-bbq", "60:g"}, {"duck.chef", "50:g"}};
        // The lambda captures the map by value because the lookup is kept after SetUp returns and
        // the local map is gone. An id outside the map yields no price, which is how
        // duck.tripo-3-tropical comes to read "Unavailable".
        UserData::SetSkinPriceLookup([prices](const std::string& id) -> std::optional<std::string> {
            const auto found = prices.find(id);
            return found == prices.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        GeneratedAccessoryCatalog::ApplyPrices({{"hats.01-chef-white", "30:g"}});
    }

    // A player wearing the bbq duck and the chef's hat, both owned.
    std::shared_ptr<UserData> SignInDresser(int coin, int gem) {
        auto user = SignIn("u1", coin, gem);
        // Owning and wearing both items makes their cards show "Selected" and "Remove" instead of
        // the 60 and 30 gem prices set up above.
        user->SetInventory({"duck.tripo-1-bbq", "hats.01-chef-white"});
        user->SetSkinId("duck.tripo-1-bbq");
        user->SetEquippedHat("hats.01-chef-white");
        return user;
    }

    ShopPopup* OpenDuckSkins() {
        ShopPopup* shop = OpenShop();
        EXPECT_EQ(UiDriver::Click("SkinsTab"), UiLayer::Document);
        Settle();
        EXPECT_EQ(UiDriver::Click("Filter-Duck"), UiLayer::Document);
        Settle();
        // Checks that both clicks took effect, so a later failure in a test points at the cards
        // and not at the navigation.
        EXPECT_EQ(shop->CategoryKey(), "2:duck");
        return shop;
    }

    // A card that is not listed gives "<no card>" instead of a null dereference, so a failed
    // comparison names the problem.
    static std::string LabelOf(ShopPopup& shop, const std::string& id) {
        const ShopPopup::Product* product = shop.FindProduct(id);
        return product != nullptr && product->Price != nullptr ? product->Price->Text() : "<no card>";
    }
    // A missing card also counts as not pressable, so a false result alone does not prove that the
    // card exists. The table in the first test checks the label beside it for that reason.
    static bool Pressable(ShopPopup& shop, const std::string& id) {
        const ShopPopup::Product* product = shop.FindProduct(id);
        return product != nullptr && product->Action != nullptr && product->Action->EnabledSelf();
    }
};

TEST_F(ShopPopupCosmeticActionsTest, EachCardsButtonSaysWhatItWouldDoForThisPlayer) {
    SignInDresser(100, 80);
    ShopPopup* shop = OpenDuckSkins();
    struct Case {
        const char* id;
        const char* label;
        bool pressable;
    };
    // Each row is one state for a player with 100 coins and 80 gems: owned but not worn, worn,
    // free at 0 coins, offered for an ad, priced in gems, and without a price. The sailor duck at
    // 120 gems stays pressable although the wallet holds only 80, because pressing it leads to the
    // offer of more gems tested below.
    for (const Case& c : {Case{"duck.default", "Equip", true}, Case{"duck.tripo-1-bbq", "Selected", false},
                          Case{"duck.angry", "0", true}, Case{"duck.chef", "Watch Ad", true},
                          Case{"duck.tripo-2-sailor", "120", true}, Case{"duck.tripo-3-tropical", "Unavailable", false}}) {
        EXPECT_EQ(LabelOf(*shop, c.id), c.label) << c.id;
        EXPECT_EQ(Pressable(*shop, c.id), c.pressable) << c.id;
    }
    EXPECT_TRUE(shop->FindProduct("duck.angry")->Action->ClassListContains("gold")) << "a coin price looks gold";
    EXPECT_FALSE(shop->FindProduct("duck.tripo-2-sailor")->Action->ClassListContains("gold"));

    ASSERT_EQ(UiDriver::Click("ItemsTab"), UiLayer::Document);
    Settle();
    EXPECT_EQ(LabelOf(*shop, "hats.01-chef-white"), "Remove") << "the worn accessory comes off";
    EXPECT_TRUE(Pressable(*shop, "hats.01-chef-white"));

    // Signing out while the popup is open checks that the existing cards refresh, since the shop
    // is not opened again.
    UserData::SetCurrentUser(nullptr);
    Settle();
    EXPECT_FALSE(Pressable(*shop, "hats.01-chef-white")) << "nothing is pressable without a player";
}

TEST_F(ShopPopupCosmeticActionsTest, AShortWalletOffersTheGemsTabAndBackToItemReturnsToTheSameCard) {
    SignInDresser(100, 80);
    ShopPopup* shop = OpenDuckSkins();
    shop->SelectProduct(shop->FindProduct("duck.tripo-2-sailor"));
    Settle();
    EXPECT_EQ(UiDriver::TextOf("PreviewPrice"), "BUY 120");
    EXPECT_TRUE(UiDriver::IsShown("PreviewPriceIcon"));

    ASSERT_EQ(UiDriver::Click("PreviewAction"), UiLayer::Document);
    Settle();
    EXPECT_EQ(http.Count("buySkin"), 0) << "nothing is sent for a short wallet";
    ASSERT_TRUE(UiDriver::IsShown("PurchaseHelpRow"));
    // The sailor duck costs 120 gems and the player has 80, so the shortfall shown is 120 - 80 =
    // 40.
    EXPECT_EQ(UiDriver::TextOf("PurchaseHelp"), "Need 40 more gems");
    EXPECT_EQ(UiDriver::TextOf("HelpAction"), "Get gems");
    EXPECT_FALSE(UiDriver::IsShown("ReturnToItem"));

    ASSERT_EQ(UiDriver::Click("HelpAction"), UiLayer::Document);
    Settle();
    EXPECT_EQ(shop->CurrentTab(), Rules::GemsTab);
    ASSERT_TRUE(UiDriver::IsShown("ReturnToItem"));
    ASSERT_EQ(UiDriver::Click("ReturnToItem"), UiLayer::Document);
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "2:duck") << "the character filter comes back";
    // An assertion that stops the test, because the next line dereferences the selection.
    ASSERT_NE(shop->Selected(), nullptr);
    EXPECT_EQ(shop->Selected()->Id, "duck.tripo-2-sailor");
    EXPECT_FALSE(UiDriver::IsShown("ReturnToItem")) << "the detour is over";
}

TEST_F(ShopPopupCosmeticActionsTest, ABoughtSkinIsEquippedAndItsCardGlowsBriefly) {
    auto user = SignInDresser(100, 80);
    http.Answer("buySkin", 200, R"({"wallet":{"coin":100,"gem":80}})");
    http.Answer("setSkin", 200, "{}");
    ShopPopup* shop = OpenDuckSkins();
    // Act is called directly, without selecting the card first. The price is 0 coins, so the
    // scripted wallet still holds 100 coins after the purchase.
    shop->Act(shop->FindProduct("duck.angry"));
    Settle(0.1f);
    EXPECT_EQ(user->Skin(), "duck.angry");
    ASSERT_NE(http.Last("setSkin"), nullptr) << "the bought skin is put on";
    EXPECT_EQ(http.Last("setSkin")->params.value("skinId", ""), "duck.angry");
    EXPECT_EQ(UiDriver::TextOf("Status"), "Purchased!");
    EXPECT_EQ(shop->SuccessProductId(), "duck.angry");
    ASSERT_NE(shop->FindProduct("duck.angry"), nullptr);
    EXPECT_TRUE(shop->FindProduct("duck.angry")->Card->ClassListContains("store-success"));
    EXPECT_EQ(LabelOf(*shop, "duck.angry"), "Selected");
    // The first wait of 0.1 s falls inside the glow and this one ends at about 1.1 s, well past
    // it, so neither check depends on exact frame timing.
    Settle(1.0f);
    EXPECT_FALSE(shop->FindProduct("duck.angry")->Card->ClassListContains("store-success")) << "0.65 s of glow";
    EXPECT_EQ(shop->SuccessProductId(), "");
}

TEST_F(ShopPopupCosmeticActionsTest, OneActionRunsAtATimeAndAResultForAnEarlierPlayerIsSilent) {
    SignInDresser(100, 80);
    // Holding the answer keeps the purchase in flight, so the busy state can be examined for as
    // long as the test needs.
    http.Hold("buySkin");
    ShopPopup* shop = OpenDuckSkins();
    shop->SelectProduct(shop->FindProduct("duck.angry"));
    ASSERT_EQ(UiDriver::Click("PreviewAction"), UiLayer::Document);
    Settle(0.1f);
    EXPECT_TRUE(shop->CosmeticBusy());
    EXPECT_EQ(UiDriver::TextOf("PreviewPrice"), "Purchasing\xE2\x80\xA6");
    EXPECT_TRUE(shop->FindProduct("duck.angry")->Action->ClassListContains("store-pending"));
    EXPECT_FALSE(Pressable(*shop, "duck.tripo-4-astronaut")) << "every cosmetic button waits";
    // The disabled button cannot show that a second action is refused, so the call bypasses it and
    // tests the guard behind Act itself.
    shop->Act(shop->FindProduct("duck.tripo-4-astronaut"));
    Settle(0.1f);
    EXPECT_EQ(http.Count("buySkin"), 1) << "the second press started nothing";

    SignIn("u2", 0, 0);
    Settle(0.5f);
    // The answer belongs to u1's purchase but arrives while u2 is signed in with an empty wallet.
    // A result shown now would tell u2 about a purchase that player never made, so status, glow
    // and help row must all stay empty.
    http.Release("buySkin", 200, R"({"wallet":{"coin":100,"gem":80}})");
    Settle(0.5f);
    EXPECT_FALSE(shop->CosmeticBusy()) << "only the busy state is cleared";
    EXPECT_EQ(UiDriver::TextOf("Status"), "");
    EXPECT_EQ(shop->SuccessProductId(), "");
    EXPECT_FALSE(UiDriver::IsShown("PurchaseHelpRow"));
}

}  // namespace
}  // namespace HN::UI::Screens
