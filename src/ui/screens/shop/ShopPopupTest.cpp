/*
 * Drives a whole store popup through a headless UI and checks what a player would see and what the
 * popup remembers. Most tests open a shop from the shared test world, act through UiDriver clicks
 * or the popup's own methods, let frames pass with Settle or Frame, and then read labels,
 * visibility, the product list or the try-on state. Player, catalog, server answers, haptics and
 * analytics are set up before the step that depends on them. Steps that rely on layout or motion
 * need frames to pass first, and a few tests leave that wait out on purpose.
 */
#include "ui/screens/shop/ShopPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "platform/device/IHaptics.h"
#include "platform/engine/Handle.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/ShopPopupTestWorld.h"
#include "ui/screens/shop/StoreTouchFeedback.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Config::CharacterCatalog;
using Hobnook::Save::UserData;
using Hobnook::Shop::ShopCatalog;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;
using Rules = ShopPopupRules;

// Keeps the order of Products(), so comparing with a list checks the cards' order as well as which
// ones are there.
std::vector<std::string> Ids(const ShopPopup& shop) {
    std::vector<std::string> ids;
    for (const ShopPopup::Product* product : shop.Products()) {
        ids.push_back(product->Id);
    }
    return ids;
}

class ShopPopupTest : public Testing::ShopPopupTestWorld {
protected:
    // Looked up in the given shop on each call, because a test may open a second popup with a
    // scroll view of its own.
    Doc::ScrollView* CatalogScroll(ShopPopup& shop) {
        return shop.View()->Root()->Q<Doc::ScrollView>("CatalogScroll");
    }
};

TEST_F(ShopPopupTest, AFreshShopOpensOnFeaturedWithItsSecondCardAndIgnoresTabsOutOfRange) {
    ShopPopup* shop = OpenShop();
    EXPECT_EQ(shop->CurrentTab(), Rules::FeaturedTab);
    EXPECT_EQ(Ids(*shop), (std::vector<std::string>{"duck.chef", "cat.tripo-2-bakery", "rabbit.tripo-1-strawberry",
                                                    "hats.01-chef-white", "glasses.12-star", "penguin.tripo-4-disco"}));
    ASSERT_NE(shop->Selected(), nullptr);
    // Nothing is saved for a fresh shop, so DefaultSelection picks index 1 on Featured when there
    // is more than one card.
    EXPECT_EQ(shop->Selected()->Id, "cat.tripo-2-bakery");
    EXPECT_EQ(UiDriver::TextOf("PreviewName"), "Cat \xC2\xB7 Bakery");
    EXPECT_TRUE(UiDriver::IsShown("PreviewPanel"));
    EXPECT_FALSE(UiDriver::IsShown("Filters")) << "Featured has no filter bar";

    // -1 and 6 are the nearest values outside the valid tabs 0 to 5. Both the tab and its key must
    // stay as they were.
    for (int outside : {-1, 6}) {
        shop->SelectTab(outside);
        EXPECT_EQ(shop->CurrentTab(), Rules::FeaturedTab) << outside;
        EXPECT_EQ(shop->CategoryKey(), "5:");
    }
}

TEST_F(ShopPopupTest, FeaturedShowsOnlyTheFixedIdsTheCatalogsHold) {
    CharacterCatalog* catalog = CharacterCatalog::Instance();
    std::vector<CharacterCatalog::CharacterDef> characters = catalog->Characters();
    characters.erase(std::remove_if(characters.begin(), characters.end(),
                                    [](const auto& c) { return c.characterId == "rabbit"; }),
                     characters.end());
    // Flags the duck's chef skin, and any other skin with that id, as removed from the store. With
    // the rabbit erased above, this covers both ways an id can drop out of Featured. The hat
    // "hats.01-chef-white" is no character skin and stays.
    for (auto& character : characters) {
        for (auto& skin : character.skins) {
            skin.storeRemove = skin.storeRemove || skin.skinId == "chef";
        }
    }
    // The edited copy has to be in the catalog before OpenShop, so that the popup lists its
    // products from it.
    catalog->EditorSetData(std::move(characters), catalog->BaseController());
    ShopPopup* shop = OpenShop();
    // Six fixed ids less duck.chef and the rabbit's leave four, still in their fixed order with no
    // gap.
    EXPECT_EQ(Ids(*shop), (std::vector<std::string>{"cat.tripo-2-bakery", "hats.01-chef-white", "glasses.12-star",
                                                    "penguin.tripo-4-disco"}))
        << "a missing character and a store-removed skin are left out";
}

TEST_F(ShopPopupTest, TheSkinsTabListsEveryGeneratedSkinBeforeAnyClassicOneAndFiltersByCharacter) {
    ShopPopup* shop = OpenShop();
    ASSERT_EQ(UiDriver::Click("SkinsTab"), UiLayer::Document);
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "2:");
    const std::vector<std::string> ids = Ids(*shop);
    // Counted from the catalog, so adding a skin to the packaged data does not break the test.
    int skins = 0;
    for (const auto& character : CharacterCatalog::Instance()->Characters()) {
        skins += static_cast<int>(character.skins.size());
    }
    EXPECT_EQ(static_cast<int>(ids.size()), skins) << "every packaged skin has a card";
    // Finds where the classic skins start; from there on no id may contain ".tripo-". Together the
    // two steps prove a clean split without naming every skin.
    const auto firstClassic = std::find_if(ids.begin(), ids.end(), [](const std::string& id) {
        return id.find(".tripo-") == std::string::npos;
    });
    EXPECT_TRUE(std::all_of(firstClassic, ids.end(),
                            [](const std::string& id) { return id.find(".tripo-") == std::string::npos; }))
        << "no generated skin after the first classic one";
    EXPECT_EQ(UiDriver::TextOf("ItemCount"), std::to_string(skins));
    const ShopPopup::Product* bakery = shop->FindProduct("cat.tripo-2-bakery");
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(bakery->NameLabel->Text(), "Cat \xC2\xB7 Bakery");
    EXPECT_EQ(shop->FindProduct("duck.default")->Name, "Duck");

    ASSERT_EQ(UiDriver::Click("Filter-Duck"), UiLayer::Document);
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "2:duck");
    // The same rule holds within one character: the numbered generated skins come first, then the
    // default and the other classic ones.
    EXPECT_EQ(Ids(*shop), (std::vector<std::string>{"duck.tripo-1-bbq", "duck.tripo-2-sailor", "duck.tripo-3-tropical",
                                                    "duck.tripo-4-astronaut", "duck.tripo-5-royal", "duck.default",
                                                    "duck.angry", "duck.chef"}));
}

TEST_F(ShopPopupTest, EachCategoryGetsBackItsScrollOffsetAndSelectionAndANewShopStartsAtTheTop) {
    ShopPopup* shop = OpenShop();
    shop->SelectTab(Rules::SkinsTab);
    Settle();
    Doc::ScrollView* scroll = CatalogScroll(*shop);
    // The content must be able to scroll past 400, or the offset could not be reached and the
    // check after the return would prove nothing.
    ASSERT_GT(scroll->VerticalHighValue(), 400.0f) << "the skins are taller than the viewport";
    scroll->SetVerticalValue(400.0f);
    shop->SelectProduct(shop->FindProduct("dog.tripo-3-baseball"));
    Settle();

    ASSERT_EQ(UiDriver::Click("GoldTab"), UiLayer::Document);
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "0:");
    EXPECT_EQ(shop->Selected(), nullptr) << "packs are not selectable";
    // The scroll view is shared by the categories, so Gold, with no offset of its own yet, has to
    // bring it back to 0.
    EXPECT_FLOAT_EQ(scroll->VerticalValue(), 0.0f);

    ASSERT_EQ(UiDriver::Click("SkinsTab"), UiLayer::Document);
    Settle();
    EXPECT_FLOAT_EQ(scroll->VerticalValue(), 400.0f);
    ASSERT_NE(shop->Selected(), nullptr);
    EXPECT_EQ(shop->Selected()->Id, "dog.tripo-3-baseball");

    shop->Hide();
    // Gives the hidden popup time to go before the next one opens. Offsets and selections belong
    // to one popup, so the new one starts Skins at the top with its first card.
    Settle(1.0f);
    ShopPopup* fresh = OpenShop();
    fresh->SelectTab(Rules::SkinsTab);
    Settle();
    EXPECT_FLOAT_EQ(CatalogScroll(*fresh)->VerticalValue(), 0.0f);
    EXPECT_EQ(fresh->Selected()->Id, fresh->Products().front()->Id);
}

TEST_F(ShopPopupTest, ACategoryReplacedBeforeItsLayoutDoesNotScrollItsSuccessor) {
    ShopPopup* shop = OpenShop();
    shop->SelectTab(Rules::SkinsTab);
    Settle();
    Doc::ScrollView* scroll = CatalogScroll(*shop);
    scroll->SetVerticalValue(400.0f);
    // Leaving Skins stores the offset of 400 under its key, which the quick switch below then
    // tries to restore.
    shop->SelectTab(Rules::GoldTab);
    Settle();

    shop->SelectTab(Rules::SkinsTab);  // its restore of 400 waits for the layout...
    // No Settle stands between these two calls. That leaves the restore for Skins pending when the
    // accessories replace it.
    shop->SelectTab(Rules::AccessoriesTab);  // ...which now lays out the hats
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "4:hats");
    // Without this the 0 below could simply mean that the hats were too short to scroll.
    EXPECT_GT(scroll->VerticalHighValue(), 400.0f) << "the hats could be scrolled that far";
    EXPECT_FLOAT_EQ(scroll->VerticalValue(), 0.0f) << "the skins' offset stayed with the skins";
    // The cut-short visit must not have overwritten the stored offset either, so Skins comes back
    // at 400.
    shop->SelectTab(Rules::SkinsTab);
    Settle();
    EXPECT_FLOAT_EQ(scroll->VerticalValue(), 400.0f);
}

TEST_F(ShopPopupTest, CardsAreSizedFromTheLaidOutViewport) {
    ShopPopup* shop = OpenShop();
    shop->SelectTab(Rules::SkinsTab);
    Settle();
    const float viewport = CatalogScroll(*shop)->ResolvedHeight();
    // Worked out from the measured viewport with the same rule the popup uses, so the test depends
    // on no particular screen size. The half pixel below leaves room for layout rounding.
    const std::optional<float> expected = Rules::CardHeight(viewport, Rules::SkinsTab);
    ASSERT_TRUE(expected.has_value()) << "viewport " << viewport;
    EXPECT_NEAR(shop->Products().front()->Card->ResolvedHeight(), *expected, 0.5f);
}

TEST_F(ShopPopupTest, TheFirstCardsEaseInOneByOneAndLaterCategoriesAsOneGrid) {
    UIManager& manager = UIManager::Instance();
    // Built and pushed by hand, so the test steps the frames itself and can catch the short entry
    // while it runs.
    auto* shop = ShopPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                     ->GetComponent<ShopPopup>();
    manager.PushPopup(shop);
    Doc::Element* first = shop->Products()[0]->Card;
    Doc::Element* second = shop->Products()[1]->Card;
    bool entering = false;
    // The entry need not begin on the first frame, so up to ten frames of 0.01 s are tried until
    // the card is seen below full opacity.
    for (int frame = 0; frame < 10 && !entering; ++frame) {
        Frame(0.01f);
        entering = first->GetStyle().opacity < 1.0f;
    }
    ASSERT_TRUE(entering) << "the first category's cards ease in";
    EXPECT_LE(first->GetStyle().opacity, second->GetStyle().opacity + 1e-6f) << "staggered: the later card follows";
    // 0.3 s is longer than the 0.28 s of the first entry, so the cards must be back at full
    // opacity with no shift.
    Settle(0.3f);
    EXPECT_FLOAT_EQ(first->GetStyle().opacity, 1.0f);
    EXPECT_FLOAT_EQ(first->GetStyle().translate.y, 0.0f);

    shop->SelectTab(Rules::SkinsTab);
    Doc::Element* grid = shop->View()->Root()->Q("Grid");
    entering = false;
    for (int frame = 0; frame < 10 && !entering; ++frame) {
        Frame(0.01f);
        entering = grid->GetStyle().opacity < 1.0f;
    }
    EXPECT_TRUE(entering) << "a later category enters as one grid";
    // With the grid still fading, the card's own opacity stays at 1: a later category moves the
    // grid and leaves its cards alone.
    EXPECT_FLOAT_EQ(shop->Products()[0]->Card->GetStyle().opacity, 1.0f);
    // 0.2 s outlasts the grid's entry of 0.14 s.
    Settle(0.2f);
    EXPECT_FLOAT_EQ(grid->GetStyle().opacity, 1.0f);
}

TEST_F(ShopPopupTest, TwoButtonsPressedWithinFortyMillisecondsClickOnce) {
    auto haptics = std::make_shared<Platform::Device::HeadlessHaptics>();
    StoreTouchFeedback::SetHaptics(haptics);
    StoreTouchFeedback::SetEnabled(true);
    OpenShop();
    ASSERT_EQ(UiDriver::Click("GoldTab"), UiLayer::Document);
    // 0.02 s lies inside the 0.04 s debounce. The driver still delivers the second press to the
    // document, so the tick count is what shows that the popup did not accept it.
    Frame(0.02f);
    ASSERT_EQ(UiDriver::Click("GemsTab"), UiLayer::Document);
    EXPECT_EQ(haptics->Ticks(), 1);
    // 0.05 s on, the debounce has run out and the third press counts, which makes two ticks.
    Frame(0.05f);
    ASSERT_EQ(UiDriver::Click("SkinsTab"), UiLayer::Document);
    EXPECT_EQ(haptics->Ticks(), 2);
}

TEST_F(ShopPopupTest, TheWalletFollowsThePlayerAndShowsTheDashWithinAQuarterSecondOfASignOut) {
    auto user = SignIn("u1", 12345, 7);
    OpenShop();
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), "12,345");
    EXPECT_EQ(UiDriver::TextOf("GemBalance"), "7");
    user->ApplyWalletGrant(2000, 40);
    // Read with no frame in between, so the label must have been updated by the grant itself. The
    // expected text comes from the user's balance, which leaves the grant's arithmetic out of this
    // test.
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), Rules::WalletText(user->Coin())) << "the wallet event repaints at once";
    EXPECT_EQ(UiDriver::TextOf("GemBalance"), Rules::WalletText(user->Gem()));

    UserData::SetCurrentUser(nullptr);
    // Five frames of 0.05 s add up to 0.25 s, the value of Rules::UserCheckSeconds, by which time
    // the sign-out must show.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.05f);
    }
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), "\xE2\x80\x94");
    EXPECT_EQ(UiDriver::TextOf("GemBalance"), "\xE2\x80\x94");
}

TEST_F(ShopPopupTest, TryingOnCombinesSkinHatAndGlassesAndWearingNowBringsBackTheEquippedLook) {
    auto user = SignIn("u1");
    user->SetSkinId("duck.chef");
    user->SetEquippedHat("hats.01-chef-white");
    UserData::SetCurrentUser(user);
    ShopPopup* shop = OpenShop();
    shop->SelectTab(Rules::SkinsTab);
    shop->SelectProduct(shop->FindProduct("cat.tripo-2-bakery"));
    EXPECT_EQ(UiDriver::TextOf("PreviewHint"), ShopPopup::TryingOn);

    shop->SelectTab(Rules::AccessoriesTab);
    Settle();
    EXPECT_EQ(shop->CategoryKey(), "4:hats");
    shop->SelectProduct(shop->FindProduct("hats.04-beret"));
    // Hats and glasses are separate lists, so the filter has to change before the glasses can be
    // found as a product.
    ASSERT_EQ(UiDriver::Click("Filter-Glasses"), UiLayer::Document);
    Settle();
    shop->SelectProduct(shop->FindProduct("glasses.05-heart"));
    EXPECT_EQ(shop->TrySkin(), "cat.tripo-2-bakery") << "a hat and glasses keep the skin tried on";
    EXPECT_EQ(shop->TryHat(), "04-beret");
    EXPECT_EQ(shop->TryGlasses(), "05-heart");

    ASSERT_EQ(UiDriver::Click("ClearTryOn"), UiLayer::Document);
    EXPECT_EQ(shop->TrySkin(), "cat.tripo-2-bakery") << "clearing keeps the skin";
    // Clearing empties both accessories, even though this player has a hat equipped; only
    // restoring the outfit below brings that hat back.
    EXPECT_EQ(shop->TryHat(), "");
    EXPECT_EQ(shop->TryGlasses(), "");

    // Restoring from the Skins tab means the worn skin has a card in the grid, so the selection
    // can be checked along with the outfit.
    shop->SelectTab(Rules::SkinsTab);
    Settle();
    ASSERT_EQ(UiDriver::Click("RestoreOutfit"), UiLayer::Document);
    EXPECT_EQ(shop->TrySkin(), "duck.chef");
    EXPECT_EQ(shop->TryHat(), "01-chef-white");
    // The player has no glasses equipped, so the restored look has an empty value here.
    EXPECT_EQ(shop->TryGlasses(), "");
    ASSERT_NE(shop->Selected(), nullptr);
    EXPECT_EQ(shop->Selected()->Id, "duck.chef") << "the card of the worn skin";
    EXPECT_EQ(UiDriver::TextOf("PreviewName"), ShopPopup::WearingNow);
    EXPECT_EQ(UiDriver::TextOf("PreviewHint"), ShopPopup::WearingNow);
}

TEST_F(ShopPopupTest, EveryPackagedCosmeticCanBeTriedOn) {
    ShopPopup* shop = OpenShop();
    int tried = 0;
    int skins = 0;
    for (const auto& character : CharacterCatalog::Instance()->Characters()) {
        skins += static_cast<int>(character.skins.size());
    }
    // The Skins row carries no filter and takes every character. Accessories need two rows,
    // because that tab shows either hats or glasses.
    for (const auto& [tab, filter] : std::vector<std::pair<int, std::string>>{
             {Rules::SkinsTab, ""}, {Rules::AccessoriesTab, "hats"}, {Rules::AccessoriesTab, "glasses"}}) {
        shop->SelectTab(tab);
        if (tab == Rules::AccessoriesTab) {
            shop->SetAccessoryFilter(filter);
        }
        // Copied, so the loop does not depend on the popup leaving its own list alone while
        // products are selected.
        const std::vector<ShopPopup::Product*> products = shop->Products();
        for (ShopPopup::Product* product : products) {
            shop->SelectProduct(product);
            ASSERT_EQ(shop->Selected(), product);
            // An empty Skin marks an accessory. Skins are tried on by full product id, accessories
            // by variant, such as "04-beret" for "hats.04-beret".
            if (!product->Skin.empty()) {
                EXPECT_EQ(shop->TrySkin(), product->Id);
            } else {
                EXPECT_EQ(filter == "hats" ? shop->TryHat() : shop->TryGlasses(), product->Accessory->Variant());
            }
            ++tried;
        }
    }
    // The total must match both catalogs, so a cosmetic that had no card on any of the three lists
    // would be noticed.
    EXPECT_EQ(tried, skins + static_cast<int>(Hobnook::Config::GeneratedAccessoryCatalog::Items().size()));
}

TEST_F(ShopPopupTest, TheWardrobeListsOwnedItemsOnlyAndLandsOnTheSkinsTab) {
    auto user = SignIn("u1");
    // One skin and one hat, so that each wardrobe tab has something to list while the glasses stay
    // empty.
    user->SetInventory({"cat.tripo-2-bakery", "hats.04-beret"});
    ShopPopup* shop = OpenShop();
    ASSERT_EQ(UiDriver::Click("WardrobeMode"), UiLayer::Document);
    Settle();
    // The shop was on Featured, which the wardrobe does not keep, so it moves to Skins.
    EXPECT_EQ(shop->CurrentTab(), Rules::SkinsTab);
    EXPECT_EQ(shop->CategoryKey(), "wardrobe:2:");
    ASSERT_FALSE(shop->Products().empty());
    // Checks ownership through the user and not against a fixed list, so other items the player
    // counts as having may appear too.
    for (const ShopPopup::Product* product : shop->Products()) {
        EXPECT_TRUE(user->IsHavingThisItem(product->Id)) << product->Id;
    }
    EXPECT_NE(shop->FindProduct("cat.tripo-2-bakery"), nullptr);
    EXPECT_FALSE(UiDriver::IsShown("GoldTab"));
    EXPECT_FALSE(UiDriver::IsShown("FeaturedTab"));

    shop->SelectTab(Rules::AccessoriesTab);
    shop->SetAccessoryFilter("glasses");
    EXPECT_TRUE(shop->Products().empty());
    EXPECT_EQ(UiDriver::TextOf("Status"), ShopPopup::NoOwnedItems);
    shop->SetAccessoryFilter("hats");
    EXPECT_EQ(Ids(*shop), std::vector<std::string>{"hats.04-beret"});

    // Going back to the store keeps the tab and its filter; only the "wardrobe:" part leaves the
    // key.
    ASSERT_EQ(UiDriver::Click("StoreMode"), UiLayer::Document);
    Settle();
    EXPECT_FALSE(shop->Wardrobe());
    EXPECT_EQ(shop->CategoryKey(), "4:hats");
    EXPECT_TRUE(UiDriver::IsShown("GoldTab"));
}

TEST_F(ShopPopupTest, TheGoldTabBuysAPackWithGemsThroughItsCell) {
    auto user = SignIn("u1", 0, 10);
    // The answer is prepared before the click. Its wallet of 300 coins and 0 gems is what the
    // labels must show afterwards, in place of the 0 and 10 the player started with.
    http.Answer("buyOtherItem", 200, R"({"wallet":{"coin":300,"gem":0}})");
    OpenShop();
    // Pressing the coin balance is a second way to the Gold tab.
    ASSERT_EQ(UiDriver::Click("CoinWallet"), UiLayer::Document);
    Settle();
    EXPECT_TRUE(UiDriver::IsShown("Pack-Gold0"));
    EXPECT_FALSE(UiDriver::IsShown("PreviewPanel"));
    EXPECT_EQ(UiDriver::TextOf("CategoryTitle"), "Gold");
    ASSERT_EQ(UiDriver::Click("BuyOrEquip"), UiLayer::Document) << "the first price button is Gold0's";
    Settle();
    ASSERT_EQ(http.Count("buyOtherItem"), 1);
    EXPECT_EQ(http.Last("buyOtherItem")->params.value("item", ""), "Gold0");
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), "300");
    EXPECT_EQ(UiDriver::TextOf("GemBalance"), "0");
}

TEST_F(ShopPopupTest, OpeningAndEachChosenTabAreReportedButTheWardrobesOwnTabSwitchIsNot) {
    // Created before the shop opens, so that the opening event is recorded too.
    Hobnook::Telemetry::AnalyticsRecorder analytics;
    OpenShop();
    EXPECT_EQ(analytics.Count("shop_opened"), 1);
    EXPECT_EQ(analytics.Last("shop_opened")->IntegerOf("rewarded_ready"), 0) << "no ads manager";
    ASSERT_EQ(UiDriver::Click("CoinWallet"), UiLayer::Document);
    Settle();
    const auto gold = analytics.Last("shop_tab_viewed");
    ASSERT_TRUE(gold.has_value());
    EXPECT_EQ(gold->TextOf("tab_name"), "gold");
    EXPECT_EQ(gold->IntegerOf("tab_index"), 0);
    EXPECT_EQ(gold->IntegerOf("user_initiated"), 1);
    // Taken just before the mode switch, so the comparison does not depend on how many tab views
    // were reported earlier.
    const int viewed = analytics.Count("shop_tab_viewed");
    ASSERT_EQ(UiDriver::Click("WardrobeMode"), UiLayer::Document);
    Settle();
    EXPECT_EQ(analytics.Count("shop_tab_viewed"), viewed) << "the mode switch lands on Skins unreported";
}

TEST_F(ShopPopupTest, GemAndOfferTabsShowTheirEmptyState) {
    OpenShop();
    ASSERT_EQ(UiDriver::Click("GemWallet"), UiLayer::Document);
    Settle();
    // These tabs put their message in EmptyStateText, while an empty wardrobe list uses the Status
    // label.
    EXPECT_EQ(UiDriver::TextOf("EmptyStateText"), ShopPopup::NoGemOffers);
    ASSERT_EQ(UiDriver::Click("OtherTab"), UiLayer::Document);
    Settle();
    EXPECT_EQ(UiDriver::TextOf("EmptyStateText"), ShopPopup::NoOffers);
}

TEST_F(ShopPopupTest, ThePackPriceLookupOutlivesThePopupAndItsSubscriptionsGoWithIt) {
    // Cleared first, so the price found at the end can only come from the lookup set up after this
    // point.
    UserData::SetShopItemPriceLookup({});
    auto user = SignIn("u1", 5, 5);
    ShopPopup* shop = OpenShop();
    // Lets the test ask whether the popup is gone without touching the raw pointer after its
    // destruction.
    Platform::Engine::Handle<ShopPopup> handle(shop);
    shop->Hide();
    Settle(1.0f);
    ASSERT_FALSE(handle.IsAlive());
    // The popup is already destroyed here, so the lookup must answer without it and still give the
    // catalog's price.
    EXPECT_EQ(UserData::LookUpShopItemPrice("Gold0"), ShopCatalog::Shared()->FindShopItem("Gold0")->Price());
    // The wallet grant and the language change each raise a change the popup had followed while
    // open; with the popup gone, neither may leave a [ShopPopup] line in the log.
    user->ApplyWalletGrant(10, 10);
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Settle();
    EXPECT_FALSE(log.Contains("[ShopPopup]")) << "nothing reached the destroyed popup";
}

}  // namespace
}  // namespace HN::UI::Screens
