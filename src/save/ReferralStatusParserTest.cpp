#include "save/ReferralStatusParser.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(ReferralStatusParser, FieldsAreClampedInOrder) {
    struct Case {
        int invited, max, bonus, claimed, claimable;
        int wantInvited, wantMax, wantBonus, wantClaimed, wantClaimable;
    };
    const Case cases[] = {
        {12, 0, 3, 20, 2, 10, 10, 3, 10, 2},  // max falls back to 10, then invited and claimed follow it
        {3, 5, -1, 4, -7, 3, 5, 0, 3, 0},     // claimed never exceeds invited
        {-2, 5, 0, 1, 0, 0, 5, 0, 0, 0},      // negative invited caps claimed at 0
        {7, -4, 0, 2, 0, 7, 10, 0, 2, 0},    {40, 25, 1, 30, 9, 25, 25, 1, 25, 9},
    };
    for (const Case& c : cases) {
        const auto status = ReferralStatusParser::FromFields("CODE", c.invited, c.max, c.bonus, c.claimed,
                                                             c.claimable, false, "");
        EXPECT_EQ(status.InvitedCount, c.wantInvited) << "invited " << c.invited << " max " << c.max;
        EXPECT_EQ(status.MaxInvites, c.wantMax) << "invited " << c.invited << " max " << c.max;
        EXPECT_EQ(status.DailyBonusGem, c.wantBonus);
        EXPECT_EQ(status.ClaimedCount, c.wantClaimed) << "claimed " << c.claimed;
        EXPECT_EQ(status.ClaimableCount, c.wantClaimable);
    }
}

TEST(ReferralStatusParser, CodeAndMessageAreTrimmedWithFallbacks) {
    struct Case {
        const char* code;
        const char* message;
        const char* wantCode;
        bool hasCode;
        const char* wantMessage;
    };
    const Case cases[] = {
        {"  AB12 ", "  Claim below. ", "AB12", true, "Claim below."},
        {"   ", "", "", false, ReferralStatusParser::DefaultClaimMessage},
        {"", " \t ", "", false, ReferralStatusParser::DefaultClaimMessage},
    };
    for (const Case& c : cases) {
        const auto status = ReferralStatusParser::FromFields(c.code, 0, 10, 0, 0, 0, true, c.message);
        EXPECT_EQ(status.MyCode, c.wantCode) << "'" << c.code << "'";
        EXPECT_EQ(status.HasServerCode, c.hasCode) << "'" << c.code << "'";
        EXPECT_EQ(ReferralStatusParser::CanCopyCode(status), c.hasCode) << "'" << c.code << "'";
        EXPECT_EQ(status.ClaimReferralMessage, c.wantMessage);
    }
}

TEST(ReferralStatusParser, PlaceholderRoutesClaimsToTheDailyReward) {
    const auto placeholder = ReferralStatusParser::EmptyPlaceholder();
    ReferralStatusSnapshot expected;
    expected.MaxInvites = 10;
    expected.ClaimReferralDeprecated = true;
    expected.ClaimReferralMessage = ReferralStatusParser::DefaultClaimMessage;
    EXPECT_EQ(placeholder, expected);
    EXPECT_TRUE(ReferralStatusParser::ShouldRouteClaimToDaily(placeholder));
    EXPECT_FALSE(ReferralStatusParser::CanCopyCode(placeholder));
    EXPECT_FALSE(ReferralStatusParser::ShouldRouteClaimToDaily(
        ReferralStatusParser::FromFields("X", 0, 10, 0, 0, 0, false, "")));
}

}  // namespace
}  // namespace Hobnook::Save
