/*
 * Checks the accessory view at two levels: DescribeCard and CardName as plain functions, then the
 * built view against a small catalog and a scripted HTTP double. The fixture loads three items and
 * two prices, and its helpers find a card through the object names that the view gives its cells
 * and buttons. The view tests call Act or press a filter, let the world settle, and read the
 * labels, the status line and the requests sent.
 */
#include "ui/screens/shop/AccessoryStoreView.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Config::GeneratedAccessoryCatalog;
using View = AccessoryStoreView;

TEST(AccessoryStoreViewCards, EachCardSaysWhatItsButtonDoes) {
    struct Case {
        bool signedIn, owned, equipped;
        std::optional<std::string> price;
        bool busy;
        const char* label;
        bool interactable;
    };
    // The two priced rows put the currency on different sides of the colon, so both orders have to
    // parse.
    const Case cases[] = {
        {true, true, true, std::nullopt, false, View::Remove, true},
        {true, true, false, std::nullopt, false, View::Equip, true},
        {true, false, false, "120:c", false, "120 coins", true},
        {true, false, false, "g:15", false, "15 gems", true},
        {true, false, false, std::nullopt, false, View::Unavailable, false},
        {true, false, false, "free", false, View::Unavailable, true},  // a price the server gave, unreadable here
        {false, false, false, "120:c", false, "120 coins", false},      // nobody to buy for
        {true, true, false, std::nullopt, true, View::Equip, false},    // a request is running
    };
    for (const Case& c : cases) {
        const View::CardState state = View::DescribeCard(c.signedIn, c.owned, c.equipped, c.price, c.busy);
        EXPECT_EQ(state.label, c.label) << c.price.value_or("none");
        EXPECT_EQ(state.interactable, c.interactable) << c.label << " " << c.price.value_or("none");
    }
    EXPECT_EQ(View::CardName("01-chef-white"), "chef white");
    EXPECT_EQ(View::CardName("12-star"), "star");
    EXPECT_EQ(View::CardName("ab"), "ab") << "a variant without its prefix stays whole";
}

class AccessoryStoreViewTest : public Testing::ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        // Must succeed, since the tests index Items() at 0 and 1 in this order.
        ASSERT_TRUE(GeneratedAccessoryCatalog::LoadFromText(
            R"({"items": [
                {"id": "hats.01-chef-white", "label": "Chef White", "category": "hats", "resource": "r/1"},
                {"id": "hats.04-beret", "label": "Beret", "category": "hats", "resource": "r/4"},
                {"id": "glasses.05-heart", "label": "Heart", "category": "glasses", "resource": "r/5"}]})"));
        // The beret gets no price on purpose: it serves as the item that cannot be bought.
        GeneratedAccessoryCatalog::ApplyPrices({{"hats.01-chef-white", "100:c"}, {"glasses.05-heart", "5:g"}});
    }
    void TearDown() override {
        // The views go before the catalog is reset, because their refresh closures look prices up
        // in it.
        DestroyManager();
        GeneratedAccessoryCatalog::Reset();
        ShopTestWorld::TearDown();
    }

    View* BuildView() {
        Platform::Engine::GameObject* root =
            View::Build(Canvas::RectTransform::Of(UIManager::Instance().GetGameObject()));
        Settle(0.1f);
        return root->GetComponent<View>();
    }
    // All cards name their button "BuyOrEquip", so the parent cell, named after the item id, tells
    // them apart. Gives null when the card is not in the row.
    static Canvas::Button* CardButton(View& view, const std::string& id) {
        for (Canvas::Button* button : view.GetGameObject().GetComponentsInChildren<Canvas::Button>()) {
            if (button->GetGameObject().Name() == "BuyOrEquip" &&
                button->GetTransform().Parent()->GetGameObject().Name() == id) {
                return button;
            }
        }
        return nullptr;
    }
    static std::string CardLabel(View& view, const std::string& id) {
        Canvas::Button* button = CardButton(view, id);
        Canvas::Text* text = button != nullptr ? button->GetGameObject().GetComponentInChildren<Canvas::Text>() : nullptr;
        return text != nullptr ? text->text : std::string("<none>");
    }
};

TEST_F(AccessoryStoreViewTest, OneRequestRunsAtATimeAndTheFiltersWaitForIt) {
    auto user = SignIn("u1", 500, 0);
    // Holding the reply keeps the request open, so the busy state can be observed until Release.
    http.Hold("buyOtherItem");
    View* view = BuildView();
    EXPECT_EQ(view->StatusText(), View::IntroStatus);
    EXPECT_EQ(CardLabel(*view, "hats.01-chef-white"), "100 coins");
    EXPECT_EQ(CardLabel(*view, "hats.04-beret"), View::Unavailable);
    EXPECT_FALSE(CardButton(*view, "hats.04-beret")->interactable);

    const auto& items = GeneratedAccessoryCatalog::Items();
    view->Act(items[0]);
    // The first call has already raised _busy, so this one returns at once; the count of 1 further
    // down proves it.
    view->Act(items[0]);
    EXPECT_TRUE(view->Busy());
    EXPECT_FALSE(CardButton(*view, "hats.01-chef-white")->interactable) << "every button waits for the request";
    Canvas::Button* glasses = nullptr;
    for (Canvas::Button* button : view->GetGameObject().GetComponentsInChildren<Canvas::Button>()) {
        if (button->GetGameObject().Name() == "glasses") {
            glasses = button;
        }
    }
    ASSERT_NE(glasses, nullptr);
    glasses->Press();
    EXPECT_EQ(view->Category(), "hats") << "the filter is ignored while busy";

    Settle();
    EXPECT_TRUE(view->Busy()) << "the reply has not come";
    // 500 coins less the price of 100 leaves 400. The reply lists the hat as held but not as worn,
    // which is why the label becomes Equip.
    http.Release("buyOtherItem", 200, R"({"wallet":{"coin":400,"gem":0},"inventory":["hats.01-chef-white"]})");
    Settle();
    EXPECT_EQ(http.Count("buyOtherItem"), 1);
    EXPECT_FALSE(view->Busy());
    EXPECT_EQ(view->StatusText(), View::Purchased);
    EXPECT_EQ(CardLabel(*view, "hats.01-chef-white"), View::Equip) << "bought, not worn";

    // The pointer is still good: Rebuild destroys the children of the card row, and the filters
    // sit outside it.
    glasses->Press();
    EXPECT_EQ(view->Category(), "glasses");
    EXPECT_EQ(CardLabel(*view, "glasses.05-heart"), "5 gems");
}

TEST_F(AccessoryStoreViewTest, EquipRemoveAndFailuresShowTheirStatusLines) {
    auto user = SignIn("u1", 500, 0);
    user->SetInventory({"hats.01-chef-white"});
    user->SetEquippedHat("hats.01-chef-white");
    Hobnook::Save::UserData::SetCurrentUser(user);
    http.Answer("setAccessory", 200, R"({"equippedAccessories":{"hats":"","glasses":""}})");
    View* view = BuildView();
    // Shows that the hat counts as worn beforehand; otherwise Act would send a request to put it
    // on.
    ASSERT_EQ(CardLabel(*view, "hats.01-chef-white"), View::Remove);
    view->Act(GeneratedAccessoryCatalog::Items()[0]);
    Settle();
    // Asserted before Last is dereferenced below.
    ASSERT_EQ(http.Count("setAccessory"), 1);
    const auto& sent = http.Last("setAccessory")->params;
    EXPECT_EQ(sent.value("category", ""), "hats");
    // Null and an empty text are both accepted as "no item".
    EXPECT_TRUE(sent.contains("item") && (sent["item"].is_null() || sent["item"] == "")) << "taking the worn hat off";
    EXPECT_EQ(view->StatusText(), View::EquipSaved);

    http.Answer("buyOtherItem", 500, R"({"error":"server_error"})");
    view->Act(GeneratedAccessoryCatalog::Items()[1]);  // no price: the profile refuses without a request
    Settle();
    // Failed, not ConnectionFailed: the request task came back false instead of throwing.
    EXPECT_EQ(view->StatusText(), View::Failed);
    EXPECT_FALSE(view->Busy());
}

}  // namespace
}  // namespace HN::UI::Screens
