/*
 * Exercises buying and equipping on a signed-in profile, from the price lookup through the funds
 * check and the request to the reply that updates wallet and items. Tests sign a player in, script
 * replies through `http`, run the returned task with Run, then read the wallet, inventory, toasts
 * and log. Answer gives a ready reply, while Hold keeps a request open until Release, which lets a
 * sign-in end in between. Skin and currency pack prices come from static hooks on UserData,
 * accessory prices from the catalog, so these must be in place before the purchase.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "profile/ProfileTestFixture.h"
#include "profile/UserData.h"

namespace Hobnook::Save {
namespace {

using Config::GeneratedAccessoryCatalog;
using Platform::Engine::LogLevel;
using Testing::ProfileTestFixture;

// One item costs coins and the other gems, so a player with 300 coins and no gems can buy the hat
// but not the glasses.
constexpr const char* Catalog = R"({"items":[
    {"id":"hats.chef","label":"Chef","category":"hats","resource":"r","price":"300:c"},
    {"id":"glasses.round","label":"Round","category":"glasses","resource":"r","price":"5:g"}]})";

// Loads the two-item catalog for each test. SetUp installs no skin price hook, so a test whose
// skin purchase should get past the price check calls PriceSkinsAt first.
class UserDataPurchasesTest : public ProfileTestFixture {
protected:
    void SetUp() override {
        ProfileTestFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a catalog that does not
        // load is reported here and not as a string of failed purchases.
        ASSERT_TRUE(GeneratedAccessoryCatalog::LoadFromText(Catalog));
        GeneratedAccessoryCatalog::ApplyPrices({{"hats.chef", "300:c"}, {"glasses.round", "5:g"}});
    }

    void PriceSkinsAt(std::string price) {
        // The hook is called long after this method has returned, so it holds its own copy of the
        // price. It ignores the id: every skin costs the same.
        UserData::SetSkinPriceLookup([price](const std::string&) { return price; });
    }
};

// The wallet of 500 and 500 covers the prices used, so a refusal cannot come from short funds.
// That is why Failed is expected, not InsufficientFunds, and no toast.
TEST_F(UserDataPurchasesTest, SkinPurchasesFailClosedBeforeSending) {
    auto user = SignIn("u1", 500, 500);
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Failed) << "no price hook";
    EXPECT_TRUE(log.Contains("[UserData] BuySkin fail-closed: missing price for duck.bbq", LogLevel::Error));
    PriceSkinsAt("50:x");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Failed);
    EXPECT_TRUE(log.Contains("[UserData] BuySkin: fail-closed missing/unparseable price for duck.bbq"));
    PriceSkinsAt("   ");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Failed);
    // The price is now valid, which leaves the id without a dot as the one reason to refuse.
    PriceSkinsAt("50:g");
    EXPECT_EQ(Run(user->BuySkin("duck")), PurchaseOutcome::Failed);
    EXPECT_TRUE(log.Contains("[UserData] buy_skin - Invalid skin_id format (missing dot): duck"));
    EXPECT_TRUE(http.sent.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(UserDataPurchasesTest, ANegativePriceFailsClosedBeforeSending) {
    auto user = SignIn("u1", 500, 500);
    // A negative price would pass a plain "balance is at least the price" check, so it needs its
    // own refusal. The list covers both orders, amount first and currency first, and the lowest
    // 32-bit integer, which overflows when negated.
    for (const char* price : {"-5:c", "g:-1", "-2147483648:g"}) {
        SCOPED_TRACE(price);
        PriceSkinsAt(price);
        EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Failed);
    }
    EXPECT_TRUE(log.Contains("[UserData] BuySkin: fail-closed negative price for duck.bbq", LogLevel::Error));
    EXPECT_TRUE(http.sent.empty()) << "nothing reaches the server";
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(user->WalletRevision(), 0);
}

TEST_F(UserDataPurchasesTest, ShortFundsToastAndSendNothing) {
    // With 10 coins and 40 gems, a price of 50 gems is 10 short and a price of 11 coins is short
    // by just one.
    auto user = SignIn("u1", 10, 40);
    PriceSkinsAt("50:g");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::InsufficientFunds);
    PriceSkinsAt("c:11");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::InsufficientFunds);
    // Must be fatal, since the lines below index both toasts.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].text, "Not enough gems to buy this item.");
    EXPECT_EQ(toasts[1].text, "Not enough coins to buy this item.");
    EXPECT_FLOAT_EQ(toasts[0].seconds, 3.0f);
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(user->WalletRevision(), 0);
}

TEST_F(UserDataPurchasesTest, ASkinBoughtTakesTheRepliedWalletAndJoinsTheInventoryOnce) {
    auto user = SignIn("u1", 7, 60);
    PriceSkinsAt("g:50");
    // Both objects are present and `remaining` wins as a whole: gems become 3, and coins stay at 7
    // because `remaining` names none, although `wallet` says 99.
    http.Answer("buySkin", 200, R"({"remaining":{"gem":3},"wallet":{"coin":99,"gem":99}})");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Success);
    EXPECT_EQ(http.Last("buySkin")->params, (nlohmann::json{{"uid", "u1"}, {"skinId", "duck.bbq"}}));
    EXPECT_EQ(user->Gem(), 3) << "the backend's balance, not 60 - 50";
    EXPECT_EQ(user->Coin(), 7);
    EXPECT_EQ(user->WalletRevision(), 1);
    EXPECT_EQ(user->Skin(), "duck.default") << "buying does not equip";
    // The first reply left 3 gems, too few for a price of 50. Refilling lets the second purchase
    // of the same skin succeed, which shows that it is not listed twice.
    user->SetGem(60);
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Success);
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"duck.bbq"});
    // A purchase also writes the inventory cache, under a key that ends in the player's uid.
    EXPECT_NE(prefs->GetString("UserData.inventory.v1.u1", "").find("duck.bbq"), std::string::npos);
}

// A reply with status 200 but no wallet object still counts as bought: the skin joins the
// inventory and the balance stays. With status 400 neither changes, so duck.sailor is missing from
// the list at the end.
TEST_F(UserDataPurchasesTest, AFlatOrErrorReplyLeavesTheWallet) {
    auto user = SignIn("u1", 0, 60);
    PriceSkinsAt("50:g");
    http.Answer("buySkin", 200, R"({"coin":1,"gem":2})");
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Success);
    EXPECT_EQ(user->Gem(), 60) << "flat values do not count for a purchase";
    http.Answer("buySkin", 400, R"({"message":"insufficient_funds"})");
    EXPECT_EQ(Run(user->BuySkin("duck.sailor")), PurchaseOutcome::Failed);
    EXPECT_TRUE(log.Contains("[UserData] Failed to buy (BuySkin): insufficient_funds", LogLevel::Error));
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"duck.bbq"});
}

TEST_F(UserDataPurchasesTest, CurrencyPacksChangeOnlyTheWallet) {
    auto user = SignIn("u1", 0, 60);
    EXPECT_FALSE(Run(user->BuyOtherItem("Gold0"))) << "no shop price hook";
    EXPECT_TRUE(
        log.Contains("[UserData] BuyOtherItem fail-closed: missing price for Gold0", LogLevel::Error));
    // Returning nullopt means "no price". It makes "mystery" fail before a request goes out, so
    // the count below stays at 1.
    UserData::SetShopItemPriceLookup([](const std::string& id) -> std::optional<std::string> {
        return id == "Gold0" ? std::optional<std::string>("10:g") : std::nullopt;
    });
    // The replied balance replaces the wallet, and a pack leaves nothing in the inventory.
    http.Answer("buyOtherItem", 200, R"({"wallet":{"coin":300,"gem":50}})");
    EXPECT_TRUE(Run(user->BuyOtherItem("Gold0")));
    EXPECT_EQ(user->Coin(), 300);
    EXPECT_TRUE(user->Inventory().empty());
    EXPECT_FALSE(Run(user->BuyOtherItem("mystery"))) << "an item of neither kind without a price";
    EXPECT_EQ(http.Count("buyOtherItem"), 1);
    EXPECT_TRUE(UserData::IsCurrencyPackItemId("Gem5"));
    // Differs from the Gold0 bought above only in its first letter, so matching depends on case.
    EXPECT_FALSE(UserData::IsCurrencyPackItemId("gold0"));
}

TEST_F(UserDataPurchasesTest, AccessoriesUseTheCatalogPriceAndEquipOnlyInTheirCategory) {
    auto user = SignIn("u1", 300, 0);
    http.Answer("buyOtherItem", 200, R"({"wallet":{"coin":0,"gem":0}})");
    http.Answer("setAccessory", 200, "{}");
    EXPECT_TRUE(Run(user->BuyOtherItem("hats.chef")));
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"hats.chef"});
    EXPECT_FALSE(Run(user->BuyOtherItem("glasses.round"))) << "5 gems, none held";

    // The hat is owned but belongs to another category, and "shoes" is no known category even for
    // an empty item. Both are refused before a request is sent.
    EXPECT_FALSE(Run(user->EquipAccessory("glasses", "hats.chef")));
    EXPECT_FALSE(Run(user->EquipAccessory("shoes", "")));
    EXPECT_EQ(http.Count("setAccessory"), 0);
    EXPECT_TRUE(Run(user->EquipAccessory("hats", "hats.chef")));
    EXPECT_EQ(user->EquippedHat(), "hats.chef");
    EXPECT_EQ(Config::AccessorySelectionBridge::Hat(), "hats.chef");
    // An empty item id takes the accessory off. It is still sent, so that the backend learns of it
    // too.
    EXPECT_TRUE(Run(user->EquipAccessory("hats", "")));
    EXPECT_EQ(http.Last("setAccessory")->params,
              (nlohmann::json{{"uid", "u1"}, {"category", "hats"}, {"item", ""}}));
    EXPECT_EQ(user->EquippedHat(), "");
}

// Levels count from 1 in the profile and from 0 in requests: BuyLevel(3) sends 2, and the bundle
// of 2 and 3 sends 1 and 2. Level 0 would become -1, so it is refused without a request.
TEST_F(UserDataPurchasesTest, LevelsAreSentFromZeroAndOwnedAfterSuccess) {
    auto user = SignIn("u1");
    http.Answer("buyLevel", 200, R"({"wallet":{"coin":1,"gem":2}})");
    http.Answer("buyBeginnerBundle", 200, R"({"wallet":{"coin":3,"gem":4}})");
    EXPECT_FALSE(Run(user->BuyLevel(0)));
    EXPECT_EQ(http.Count("buyLevel"), 0);
    EXPECT_TRUE(Run(user->BuyLevel(3)));
    EXPECT_EQ(http.Last("buyLevel")->params["level"], 2);
    EXPECT_TRUE(user->IsLevelOwned(3));
    EXPECT_EQ(user->Coin(), 1);

    EXPECT_FALSE(Run(user->BuyBeginnerBundle(std::nullopt)));
    EXPECT_TRUE(Run(user->BuyBeginnerBundle(std::vector<int>{2, 3})));
    EXPECT_EQ(http.Last("buyBeginnerBundle")->params["levels"], (nlohmann::json{1, 2}));
    // Level 3 was already owned from the single purchase, so level 2 is the one that proves the
    // bundle was applied.
    EXPECT_TRUE(user->IsLevelOwned(2));
    EXPECT_EQ(user->Gem(), 4);
}

TEST_F(UserDataPurchasesTest, ASkinSetAfterSignOutLeavesTheOldProfile) {
    auto user = SignIn("u1");
    http.Answer("setSkin", 200, "{}");
    EXPECT_FALSE(Run(user->EquipPurchasedSkin("duck.bbq"))) << "not owned";
    EXPECT_TRUE(Run(user->EquipPurchasedSkin("duck.default")));
    EXPECT_EQ(prefs->GetString("UserData.skin", ""), "duck.default");

    // Holding the reply puts the sign-out between the request and its answer.
    http.Hold("setSkin");
    auto late = user->SetSkin("cat.default");
    UserData::SetCurrentUser(nullptr);
    http.Release("setSkin", 200, "{}");
    EXPECT_FALSE(Run(late));
    EXPECT_EQ(user->Skin(), "duck.default");
}

// An equip reply that lands after its sign-in ended (even when the same profile was signed in
// again, which reloads what the player wears) leaves the worn skin and accessory alone.
TEST_F(UserDataPurchasesTest, AnEquipRepliedAfterItsSignInEndedChangesNothingWorn) {
    for (const bool sameProfileAgain : {false, true}) {
        SCOPED_TRACE(sameProfileAgain ? "the same profile signed in again" : "another player signed in");
        auto user = SignIn("u1");
        // With the hat owned and its category right, the late reply is the one reason left for the
        // equip to fail.
        user->SetInventory({"hats.chef"});
        http.Hold("setSkin");
        http.Hold("setAccessory");
        auto skin = user->SetSkin("cat.default");
        auto hat = user->EquipAccessory("hats", "hats.chef");
        // Signing out first matters in the second round: setting a profile that is already current
        // starts no new sign-in, so the replies would not be late.
        UserData::SetCurrentUser(nullptr);
        if (sameProfileAgain) {
            UserData::SetCurrentUser(user);
        } else {
            SignIn("u2");
        }
        // In the second round the profile is current again by now, so asking whether it is current
        // would not be enough to reject these replies. They have to be matched to the sign-in that
        // sent them.
        http.Release("setSkin", 200, "{}");
        http.Release("setAccessory", 200, "{}");
        EXPECT_FALSE(Run(skin));
        EXPECT_FALSE(Run(hat));
        EXPECT_EQ(user->Skin(), "duck.default");
        EXPECT_EQ(user->EquippedHat(), "");
        EXPECT_EQ(Config::AccessorySelectionBridge::Hat(), "");
    }
}

// The reply of a purchase lands after its player signed out and another signed in: neither
// profile takes the wallet, the item or the levels it carries.
TEST_F(UserDataPurchasesTest, APurchaseRepliedAfterItsSignInEndedAppliesNothing) {
    PriceSkinsAt("50:g");
    struct Case {
        const char* action;
        // A common result type lets the three kinds of purchase share one test body.
        std::function<Platform::Async::Task<bool>(UserData&)> buy;
    };
    const Case cases[] = {
        {"buySkin",
         [](UserData& user) -> Platform::Async::Task<bool> {
             // BuySkin reports a PurchaseOutcome, so this coroutine reduces it to a bool. It holds
             // a reference to the profile across the await, so the profile must outlive the task;
             // `buyer` does.
             co_return co_await user.BuySkin("duck.bbq") == PurchaseOutcome::Success;
         }},
        {"buyLevel", [](UserData& user) { return user.BuyLevel(3); }},
        {"buyBeginnerBundle", [](UserData& user) { return user.BuyBeginnerBundle(std::vector<int>{2, 3}); }},
    };
    for (const Case& c : cases) {
        auto buyer = SignIn("u1", 100, 100);
        http.Hold(c.action);
        auto late = c.buy(*buyer);
        auto next = SignIn("u2", 5, 6);
        // The replied 1 and 2 differ from both wallets, 100 and 100 against 5 and 6, so a balance
        // applied to either profile would show.
        http.Release(c.action, 200, R"({"remaining":{"coin":1,"gem":2},"wallet":{"coin":1,"gem":2}})");
        EXPECT_FALSE(Run(late)) << c.action;
        EXPECT_EQ(buyer->Coin(), 100) << c.action;
        EXPECT_EQ(buyer->Gem(), 100) << c.action;
        EXPECT_TRUE(buyer->Inventory().empty()) << c.action;
        EXPECT_FALSE(buyer->IsLevelOwned(3)) << c.action;
        EXPECT_EQ(next->Coin(), 5) << c.action;
        EXPECT_EQ(next->Gem(), 6) << c.action;
        EXPECT_FALSE(next->IsLevelOwned(3)) << c.action;
        EXPECT_TRUE(log.Contains("the reply came after its sign-in ended; nothing applied")) << c.action;
    }
}

TEST_F(UserDataPurchasesTest, PurchasesWithoutAClientFail) {
    auto user = SignIn("u1", 100, 100);
    PriceSkinsAt("1:c");
    // Dropping the client after sign-in, with an affordable price set, leaves the absent client as
    // the cause of the failures.
    api.reset();
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Failed);
    EXPECT_TRUE(log.Contains("[UserData] BuySkin: LambdaAPI.Instance is null", LogLevel::Error));
    EXPECT_FALSE(Run(user->BuyLevel(2)));
    EXPECT_FALSE(Run(user->BuyBeginnerBundle(std::vector<int>{2})));
    EXPECT_TRUE(http.sent.empty());
}

}  // namespace
}  // namespace Hobnook::Save
