/*
 * Pins the rules a purchase decision rests on: the wallet table, the shop tab, the wording that
 * marks a shortage, and the ad pass conditions. The tables concentrate on the edges, such as an
 * exact balance or one unit less. The ad pass cases take the wallet decision as input, so they
 * also fix which decisions lead to an offer.
 */
#include "gameplay/maps/UgcMapPurchasePolicy.h"

#include <gtest/gtest.h>

#include "gameplay/maps/UgcMapAdPassPolicy.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Price = UgcMapOwnership::MapPrice;
using Wallet = UgcMapPurchasePolicy::WalletDecision;

TEST(UgcMapPurchasePolicy, WalletDecisionTable) {
    struct Case {
        Price price;
        std::optional<std::int32_t> coins, gems;
        Wallet expected;
        const char* what;
    };
    // Price takes gems first, while the balances are coins first: {Price(10, 0), 500, 9} needs 10
    // gems and finds 9, so the 500 coins do not help.
    const Case cases[] = {
        {Price(-5, 0), 100, 100, Wallet::InvalidPrice, "free is no purchase"},
        {Price(2, 3), 100, 100, Wallet::InvalidPrice, "both currencies"},
        {Price(10, 0), std::nullopt, 50, Wallet::Unavailable, "coins unknown, gem price"},
        {Price(0, 3), 50, std::nullopt, Wallet::Unavailable, "gems unknown"},
        {Price(10, 0), 0, 10, Wallet::CanAfford, "10 gems of 10"},
        {Price(10, 0), 500, 9, Wallet::Insufficient, "9 gems, coins do not count"},
        {Price(0, 3), 3, 0, Wallet::CanAfford, "coins exactly"},
        {Price(0, 3), 2, 999, Wallet::Insufficient, "coins short"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcMapPurchasePolicy::EvaluateWallet(c.price, c.coins, c.gems), c.expected) << c.what;
    }
    EXPECT_EQ(UgcMapPurchasePolicy::ShopTab(Price(4, 0)), 1);
    EXPECT_EQ(UgcMapPurchasePolicy::ShopTab(Price(0, 4)), 0);
}

TEST(UgcMapPurchasePolicy, InsufficientFundsIsRecognisedByItsWords) {
    EXPECT_TRUE(UgcMapPurchasePolicy::IsInsufficientFundsError("INSUFFICIENT gems"));
    // The phrase may sit inside a longer word or message.
    EXPECT_TRUE(UgcMapPurchasePolicy::IsInsufficientFundsError("err: not_enough_coins"));
    EXPECT_TRUE(UgcMapPurchasePolicy::IsInsufficientFundsError("Not Enough currency"));
    EXPECT_FALSE(UgcMapPurchasePolicy::IsInsufficientFundsError(""));
    EXPECT_FALSE(UgcMapPurchasePolicy::IsInsufficientFundsError("   "));
    EXPECT_FALSE(UgcMapPurchasePolicy::IsInsufficientFundsError("map not found"));
}

TEST(UgcMapAdPassPolicy, OfferedOnlyForAShortWalletAndActiveBeforeTheExpiry) {
    // Needs both flags and a short wallet; an unread wallet or a bad price brings no offer.
    EXPECT_TRUE(UgcMapAdPassPolicy::ShouldOffer(true, true, Wallet::Insufficient));
    EXPECT_FALSE(UgcMapAdPassPolicy::ShouldOffer(false, true, Wallet::Insufficient));
    EXPECT_FALSE(UgcMapAdPassPolicy::ShouldOffer(true, false, Wallet::Insufficient));
    EXPECT_FALSE(UgcMapAdPassPolicy::ShouldOffer(true, true, Wallet::Unavailable));
    EXPECT_FALSE(UgcMapAdPassPolicy::ShouldOffer(true, true, Wallet::InvalidPrice));
    constexpr std::int64_t T = 1'800'000'000;
    // The expiry comes first, the current time second. The end is exclusive: active at T - 1, over
    // at T.
    EXPECT_TRUE(UgcMapAdPassPolicy::IsActive(T, T - 1));
    EXPECT_FALSE(UgcMapAdPassPolicy::IsActive(T, T));
    // An expiry of zero means no pass, even though 0 is later than -5.
    EXPECT_FALSE(UgcMapAdPassPolicy::IsActive(0, -5));
    EXPECT_FALSE(UgcMapAdPassPolicy::IsActive(T, -1));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
