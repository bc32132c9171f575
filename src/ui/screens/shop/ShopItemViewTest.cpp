/*
 * Tests the pack cell in its canvas and document forms, then the shop's shared widgets: price
 * rows, recipe icons, the close button and touch feedback. The purchase tests follow one path:
 * sign in a player with a chosen wallet, install the catalog's price lookup, build a cell, click
 * by element name and read the results after Settle has let the detached buy run. Requests, toasts
 * and reward flights are recorded by the fixture's base, so a test can assert that something did
 * not happen. A held request keeps a buy waiting at its await, which makes the in-progress state
 * observable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/IHaptics.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/PanelSettings.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopItemView.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/screens/shop/StoreTouchFeedback.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Save::UserData;
using Hobnook::Shop::ShopCatalog;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class ShopItemViewTest : public Testing::ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        // A cell hides an icon whose sprite does not load, so the art has to exist before any cell
        // is built.
        WritePng("Textures/LayerLab/ResourceBar_Icon_Gem", 8, 8);
        WritePng("Textures/LayerLab/ResourceBar_Icon_Gold", 8, 8);
        WritePng("Textures/LayerLab/Icon_ShopIcon_Gold1", 8, 8);
    }

    // The Gold0 cell on the screen root, filled from the shared catalog.
    ShopItemView* BuildGold0Cell() {
        // The tests count on the catalog's first coin pack being Gold0, 300 coins for 10 gems. A
        // reordered catalog would break them here first.
        ShopItemView* cell = ShopItemView::Build(*UIManager::Instance().ScreenRoot());
        const Hobnook::Shop::ShopItem& pack = ShopCatalog::Shared()->CoinStore()[0];
        // The empty amount icon path hides that icon. The price on show is set here by hand, apart
        // from the one the purchase looks up.
        cell->SetData(pack.Id(), pack.IconPath(), "+" + std::to_string(pack.GetAmountBackInt()), "",
                      std::to_string(pack.GetPriceInt()), ShopUiKit::GemIcon);
        Settle(0.1f);
        return cell;
    }

    // Called test by test instead of in SetUp, because the test of an unavailable price depends on
    // its absence.
    void InstallCatalogLookup() { UserData::SetShopItemPriceLookup(ShopCatalog::MakePriceLookup(ShopCatalog::Shared())); }
};

// A wallet equal to the price is enough: 10 gems against 10 pass the funds test. The answer's
// wallet replaces the player's balances, 0 coins to 300 and 10 gems to 0.
TEST_F(ShopItemViewTest, TenGemsBuyTheTenGemPackAndTheCoinsFlyFromTheButton) {
    auto user = SignIn("u1", 0, 10);
    InstallCatalogLookup();
    http.Answer("buyOtherItem", 200, R"({"wallet":{"coin":300,"gem":0}})");
    ShopItemView* cell = BuildGold0Cell();
    EXPECT_EQ(UiDriver::TextOf("Price"), "10");
    EXPECT_TRUE(cell->Icon->Enabled()) << "the pack's art was found";

    EXPECT_EQ(UiDriver::Click("PriceButton"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyOtherItem"), 1);
    EXPECT_EQ(http.Last("buyOtherItem")->params.value("item", ""), "Gold0");
    EXPECT_EQ(user->Coin(), 300);
    EXPECT_EQ(user->Gem(), 0);
    // The canvas form reports a node as the source, counted here; the document form reports a
    // screen position, which lands in flight.sources.
    EXPECT_EQ(flight.sourceNodes, 1) << "the flight starts at the cell's button";
    ASSERT_EQ(flight.flights.size(), 1u);
    EXPECT_EQ(flight.flights[0], std::make_pair(300, 0)) << "coins gained, nothing for the gems spent";
    EXPECT_FALSE(cell->PurchaseInProgress());
    EXPECT_TRUE(cell->BuyButton->interactable);
}

// One gem short of the price. The cell still calls the profile, which refuses with its own message
// before any request is sent.
TEST_F(ShopItemViewTest, NineGemsAreRefusedByTheProfileWithoutARequest) {
    SignIn("u1", 0, 9);
    InstallCatalogLookup();
    BuildGold0Cell();
    UiDriver::Click("PriceButton");
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyOtherItem"), 0);
    // The profile's refusal is recorded in toasts, while a notification from the cell itself shows
    // up in overlay.toasts, as in the next test.
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough gems to buy this item."});
    EXPECT_TRUE(flight.flights.empty());
}

// 100 gems rule out the wallet as the cause. With no lookup the price text is empty, so the buy
// stops before the funds test, and the button still has to come back on.
TEST_F(ShopItemViewTest, WithoutAPriceLookupThePriceIsUnavailable) {
    SignIn("u1", 0, 100);
    ShopItemView* cell = BuildGold0Cell();
    UiDriver::Click("PriceButton");
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyOtherItem"), 0);
    EXPECT_EQ(overlay.toasts, std::vector<std::string>{"Price unavailable. Please try again later."});
    EXPECT_FLOAT_EQ(overlay.lastSeconds, 3.0f);
    EXPECT_TRUE(cell->BuyButton->interactable) << "usable again";
}

TEST_F(ShopItemViewTest, ASecondPressWhileBuyingIsIgnoredAndAFailureReEnablesTheButton) {
    auto user = SignIn("u1", 0, 50);
    InstallCatalogLookup();
    // With the answer held back the buy stays at its await, where the flag is set and the button
    // off.
    http.Hold("buyOtherItem");
    ShopItemView* cell = BuildGold0Cell();
    UiDriver::Click("PriceButton");
    Settle(0.1f);
    EXPECT_TRUE(cell->PurchaseInProgress());
    EXPECT_FALSE(cell->BuyButton->interactable);
    cell->OnBuyPressed();  // the button is off; a direct press is ignored too
    Settle(0.1f);
    EXPECT_EQ(http.Count("buyOtherItem"), 1);

    // A refusal by the backend ends the buy like a success as far as the cell goes, flag cleared
    // and button on, but the gems stay at 50 and nothing flies.
    http.Release("buyOtherItem", 400, R"({"message":"insufficient_funds"})");
    Settle(0.1f);
    EXPECT_FALSE(cell->PurchaseInProgress());
    EXPECT_TRUE(cell->BuyButton->interactable);
    EXPECT_EQ(user->Gem(), 50);
    EXPECT_TRUE(flight.flights.empty());
}

// The shop's own card: a document button with its price text and icon.
TEST_F(ShopItemViewTest, TheToolkitCellBuysFromTheCardsPriceButton) {
    namespace Document = Platform::UI::Document;
    // The template supplies the three elements a document cell is given: a button of 200 by 80
    // with the price label and the icon inside it.
    Document::TemplateLibrary library;
    // Register and LoadTemplate return an empty optional on success, hence the negated asserts.
    ASSERT_FALSE(library
                     .Register("UI/Card", R"(Element name="Card" style="flex-grow: 1; padding: 20px"
  Button name="CardBuy" text="" style="width: 200px; height: 80px"
    Label name="CardPrice" text=""
    Image name="CardIcon"
)")
                     .has_value());
    Platform::Engine::GameObject* host = Platform::Engine::GameObject::Create("CardDocument");
    auto* document = host->AddComponent<Document::UIDocument>();
    Document::PanelSettings settings;
    settings.scaleMode = Document::PanelScaleMode::ScaleWithScreenSize;
    settings.screenMatchMode = Document::ScreenMatchMode::Expand;
    settings.sortingOrder = 300;
    document->SetPanelSettings(settings);
    ASSERT_FALSE(document->LoadTemplate(library, "UI/Card").has_value());
    Document::Element& root = document->RootElement();
    ShopItemView* cell = ShopItemView::BuildToolkit(&host->GetTransform(), root.Q<Document::Button>("CardBuy"),
                                                    root.Q<Document::Label>("CardPrice"),
                                                    root.Q<Document::Image>("CardIcon"), "Gold0");
    EXPECT_EQ(cell->GetGameObject().Name(), "ShopPack-Gold0");
    // The text is trimmed, and the icon's path reaches the document image as given because SetUp
    // wrote a file for its sprite.
    cell->SetPrice(" 10 ", ShopUiKit::GemIcon);
    EXPECT_EQ(UiDriver::TextOf("CardPrice"), "10");
    EXPECT_EQ(root.Q<Document::Image>("CardIcon")->Source(), ShopUiKit::GemIcon);
    // A text without a price becomes a dash, and an icon path that loads no sprite hides the
    // image.
    cell->SetPrice("...", "Textures/Missing");
    EXPECT_EQ(UiDriver::TextOf("CardPrice"), "\xE2\x80\x94");
    EXPECT_FALSE(root.Q<Document::Image>("CardIcon")->Visible()) << "no sprite, no icon";

    auto user = SignIn("u1", 0, 10);
    // The label still shows the dash from above, yet the buy goes through: the cell asks the
    // lookup for Gold0's price and does not read its own label.
    InstallCatalogLookup();
    http.Hold("buyOtherItem");
    Settle(0.1f);
    EXPECT_EQ(UiDriver::Click("CardBuy"), UiLayer::Document);
    Settle(0.1f);
    EXPECT_FALSE(root.Q<Document::Button>("CardBuy")->EnabledSelf()) << "off while buying";
    http.Release("buyOtherItem", 200, R"({"wallet":{"coin":300,"gem":0}})");
    Settle(0.1f);
    EXPECT_EQ(user->Coin(), 300);
    EXPECT_TRUE(root.Q<Document::Button>("CardBuy")->EnabledSelf());
    // One position and no node: the document button is attached to a panel, so its centre can be
    // turned into screen coordinates.
    ASSERT_EQ(flight.sources.size(), 1u) << "coins fly from the card's button";
    EXPECT_EQ(flight.flights, (std::vector<std::pair<int, int>>{{300, 0}}));
}

// Amount and currency are accepted in either order, "150:c" as well as "g:40". A word such as
// "free" is shown as it stands without an icon, while dots or blanks become a dash.
TEST_F(ShopItemViewTest, ApplyPriceShowsParsedAmountsWithTheirIconAndADashOtherwise) {
    Canvas::RectTransform* root = UIManager::Instance().ScreenRoot();
    Canvas::Text* label = ShopUiKit::CreateTitleText("PriceText", root, "", 30.0f);
    Canvas::Image* icon = HNUIFactory::CreateImage("PriceIcon", root);
    struct Case {
        const char* price;
        const char* shown;
        bool iconShown;
        const char* sprite;
    };
    const Case cases[] = {
        {"150:c", "150", true, "ResourceBar_Icon_Gold"}, {"g:40", "40", true, "ResourceBar_Icon_Gem"},
        {"free", "free", false, ""},  {"...", "\xE2\x80\x94", false, ""},
        {"  ", "\xE2\x80\x94", false, ""},
    };
    for (const Case& c : cases) {
        ShopUiKit::ApplyPrice(c.price, label, icon);
        EXPECT_EQ(label->text, c.shown) << c.price;
        // Label and icon are reused from case to case, so "free" after two priced rows also proves
        // that the icon is switched off again.
        EXPECT_EQ(icon->GetGameObject().ActiveSelf(), c.iconShown) << c.price;
        if (c.iconShown) {
            EXPECT_NE(icon->sprite.find(c.sprite), std::string::npos) << c.price << " shows " << icon->sprite;
        }
    }
    ShopUiKit::ApplyPrice("5:g", nullptr, icon);  // no label: nothing, no crash
}

TEST_F(ShopItemViewTest, RecipeIconsReplaceTheRowsChildrenAtTheGivenSize) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect("Recipes", UIManager::Instance().ScreenRoot());
    // The vectors hold default-made sprites: one child is expected per entry, whether or not it
    // has art.
    const std::vector<SpritePtr> three(3);
    const std::vector<SpritePtr> one(1);
    ShopUiKit::FillRecipeIcons(row, &three, 58.0f);
    Settle(0.1f);
    ASSERT_EQ(row->GetTransform().ChildCount(), 3);
    ShopUiKit::FillRecipeIcons(row, &one, 60.0f);
    // Settling before the count means the old icons need not be gone within the call itself.
    Settle(0.1f);
    ASSERT_EQ(row->GetTransform().ChildCount(), 1) << "the earlier level's icons are gone";
    Platform::Engine::GameObject& icon = row->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(icon.Name(), "RecipeIcon");
    const auto* layout = icon.GetComponent<Canvas::LayoutElement>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->preferredWidth, 60.0f);
    EXPECT_EQ(layout->preferredHeight, 60.0f);
    ShopUiKit::FillRecipeIcons(row, nullptr, 60.0f);
    Settle(0.1f);
    EXPECT_EQ(row->GetTransform().ChildCount(), 0) << "a level without recipes shows none";
    ShopUiKit::FillRecipeIcons(nullptr, &one, 60.0f);  // no row: nothing, no crash
}

TEST_F(ShopItemViewTest, TheCloseButtonSitsTenPixelsInFromTheTopRight) {
    Canvas::RectTransform* root = UIManager::Instance().ScreenRoot();
    int closes = 0;
    Canvas::Button* close = ShopUiKit::CreateCloseButton(root, [&closes] { ++closes; }, 56.0f);
    // The placement sits on the button's parent frame, not on the button. Anchored to the top
    // right corner (1, 1), the offset (-10, -10) moves it left and down.
    const Canvas::RectTransform& frame = *close->GetTransform().Parent()->GetGameObject().GetComponent<Canvas::RectTransform>();
    EXPECT_EQ(frame.AnchorMin(), (Platform::Engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(frame.AnchoredPosition(), (Platform::Engine::Vector2{-10.0f, -10.0f}));
    EXPECT_EQ(frame.SizeDelta(), (Platform::Engine::Vector2{56.0f, 56.0f}));
    Settle(0.1f);
    EXPECT_EQ(UiDriver::Click("CloseButton"), UiLayer::Canvas);
    EXPECT_EQ(closes, 1);
}

TEST_F(ShopItemViewTest, TouchFeedbackIsOffUntilSwitchedOnAndSurvivesABrokenBridge) {
    auto haptics = std::make_shared<Platform::Device::HeadlessHaptics>();
    StoreTouchFeedback::SetHaptics(haptics);
    // With nothing stored yet, feedback counts as off and a click gives no tick.
    EXPECT_FALSE(StoreTouchFeedback::Enabled());
    StoreTouchFeedback::Click();
    EXPECT_EQ(haptics->Ticks(), 0);

    StoreTouchFeedback::SetEnabled(true);
    EXPECT_EQ(prefs->GetInt(StoreTouchFeedback::Preference, 0), 1);
    StoreTouchFeedback::Click();
    EXPECT_EQ(haptics->Ticks(), 1);

    // Any stored number but 0 need not be 1 to count as on: 5 is accepted too.
    prefs->SetInt(StoreTouchFeedback::Preference, 5);
    EXPECT_TRUE(StoreTouchFeedback::Enabled());
    haptics->SetBridgeFails(true);
    // The click runs inside button handling, so a failing haptics bridge must not throw out of it.
    EXPECT_NO_THROW(StoreTouchFeedback::Click());
    StoreTouchFeedback::SetEnabled(false);
    // The fallback of -1 differs from the expected 0, so this proves that a 0 was stored and not
    // merely that the value is missing.
    EXPECT_EQ(prefs->GetInt(StoreTouchFeedback::Preference, -1), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
