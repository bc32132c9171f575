/*
 * Checks the price, creator, access, owned-id and version rules of UgcMapOwnership with literal
 * values. Access goes through a table in which several flags may hold at once, so the rows pin the
 * order of the reasons as well as the outcome. The owned-id test works on one set that grows
 * between its steps.
 */
#include "gameplay/maps/UgcMapOwnership.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using Price = UgcMapOwnership::MapPrice;

TEST(UgcMapOwnership, PriceClampsAndCreatorIgnoresCase) {
    const Price negative(-5, 0);
    // The field itself is read because IsFree would also hold for an unclamped -5.
    EXPECT_EQ(negative.PriceGems, 0);
    EXPECT_TRUE(negative.IsFree());
    EXPECT_TRUE(UgcMapOwnership::ParsePrice(-5, 0).IsFree());
    EXPECT_TRUE(Price(0, 3).IsPaid());
    EXPECT_FALSE(Price(0, 3).IsFree());
    EXPECT_TRUE(Price(2, 0).IsPaid());
    EXPECT_TRUE(UgcMapOwnership::IsFree(0, -1));

    EXPECT_TRUE(UgcMapOwnership::IsCreator("Uid-7", " uid-7"));
    // Two empty ids are equal, yet they must not make a creator.
    EXPECT_FALSE(UgcMapOwnership::IsCreator("", ""));
    EXPECT_FALSE(UgcMapOwnership::IsCreator("uid-7", ""));
    EXPECT_FALSE(UgcMapOwnership::IsCreator("uid-7", "uid-8"));
}

TEST(UgcMapOwnership, AccessReasonsInOrderOfPrecedence) {
    struct Case {
        Price price;
        bool creator, owned, bought, pass;
        bool canPlay;
        const char* reason;
    };
    // The second row sets every flag and still expects creator. The third is both owned and
    // covered by the pass, so owned must come before ad_pass.
    const Case cases[] = {
        {Price(5, 0), true, false, false, false, true, "creator"},
        {Price(5, 0), true, true, true, true, true, "creator"},
        {Price(0, 9), false, true, false, true, true, "owned"},
        {Price(0, 9), false, false, true, false, true, "owned"},
        {Price(0, 9), false, false, false, true, true, "ad_pass"},
        {Price(0, 0), false, false, false, false, true, "free"},
        {Price(0, 9), false, false, false, false, false, "paid_unowned"},
    };
    for (const Case& c : cases) {
        const UgcMapOwnership::AccessDecision access =
            UgcMapOwnership::EvaluatePlayAccess(c.price, c.creator, c.owned, c.bought, c.pass);
        EXPECT_EQ(access.CanPlay, c.canPlay) << c.reason;
        // NeedsBuy must be the exact opposite of CanPlay in each row.
        EXPECT_EQ(access.NeedsBuy, !c.canPlay) << c.reason;
        EXPECT_EQ(access.Reason, c.reason);
    }
    EXPECT_TRUE(UgcMapOwnership::CanPlayWithoutBuy(Price(0, 0), false, false));
    EXPECT_FALSE(UgcMapOwnership::CanPlayWithoutBuy(Price(1, 0), false, false));
}

TEST(UgcMapOwnership, OwnedIdsMatchExactlyThenIgnoringCaseAndMergeTrimmed) {
    std::unordered_set<std::string> owned = {"Map-A"};
    EXPECT_TRUE(UgcMapOwnership::IsOwned(&owned, "Map-A"));
    EXPECT_TRUE(UgcMapOwnership::IsOwned(&owned, "map-a"));
    EXPECT_FALSE(UgcMapOwnership::IsOwned(&owned, ""));
    EXPECT_FALSE(UgcMapOwnership::IsOwned(nullptr, "Map-A"));

    const std::vector<std::string> more = {" map-b ", "", "   ", "Map-A"};
    UgcMapOwnership::MergeOwnedIds(&owned, &more);
    // " map-b " goes in trimmed, the blank ids are dropped and Map-A is a duplicate, so the set
    // grows from one id to two.
    EXPECT_EQ(owned, (std::unordered_set<std::string>{"Map-A", "map-b"}));
    UgcMapOwnership::MergeOwnedIds(nullptr, &more);
    UgcMapOwnership::MergeOwnedIds(&owned, nullptr);
    EXPECT_EQ(owned.size(), 2u);
}

TEST(UgcMapOwnership, OnlyTwoKnownDifferentVersionsAskFirst) {
    EXPECT_TRUE(UgcMapOwnership::NeedsVersionConfirm(2, 1));
    EXPECT_FALSE(UgcMapOwnership::NeedsVersionConfirm(1, 1));
    // An unknown version on either side, here 0 or -3, never asks.
    EXPECT_FALSE(UgcMapOwnership::NeedsVersionConfirm(0, 1));
    EXPECT_FALSE(UgcMapOwnership::NeedsVersionConfirm(-3, 1));
    EXPECT_FALSE(UgcMapOwnership::NeedsVersionConfirm(2, 0));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
