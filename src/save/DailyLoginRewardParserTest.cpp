/*
 * Checks the daily login rules as plain functions: integers, flags and text go in, and calendar
 * states, snapshots, gate answers or cleaned text come out. Nearly every test walks a table of
 * cases, and its failure message carries a label or the inputs, so a failing row can be found. No
 * state passes between the tests, and a new rule usually needs just one more row. The tables lean
 * on the edges: zero or negative counts, cycle ends, missing totals and the top of the int range.
 */
#include "save/DailyLoginRewardParser.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

using Visual = DailyLoginDayVisual;
constexpr Visual U = Visual::Unclaimed;
constexpr Visual C = Visual::Current;
constexpr Visual D = Visual::Claimed;

// The streak's remainder by the cycle gives the number of claimed days, and the next day is
// current while a claim is open. Streak 9 in a cycle of 7 leaves 2, so indexes 0 and 1 are claimed
// and index 2 is current. Streak 7 leaves 0, so nothing shows as claimed. Without a claim no day
// is current, except at streak 0, where the first day stays current.
TEST(DailyLoginRewardParser, CalendarDaysFollowTheStreakInTheCycle) {
    struct Case {
        int streak;
        int cycle;
        bool canClaim;
        std::vector<Visual> days;
        const char* what;
    };
    const Case cases[] = {
        {3, 7, true, {D, D, D, C, U, U, U}, "mid-cycle, claim open"},
        {3, 7, false, {D, D, D, U, U, U, U}, "mid-cycle, claimed today"},
        {7, 7, false, {U, U, U, U, U, U, U}, "cycle just finished, wait for tomorrow"},
        {7, 7, true, {C, U, U, U, U, U, U}, "cycle finished, next cycle opens"},
        {0, 7, false, {C, U, U, U, U, U, U}, "no streak: day one stays current"},
        {0, 7, true, {C, U, U, U, U, U, U}, "no streak, claim open"},
        {-4, 7, true, {C, U, U, U, U, U, U}, "negative streak counts as none"},
        {6, 7, true, {D, D, D, D, D, D, C}, "last day of the cycle"},
        {9, 7, true, {D, D, C, U, U, U, U}, "second cycle"},
        {1, 1, false, {U}, "one-day cycle, claimed"},
    };
    for (const Case& c : cases) {
        // The days list needs one entry per cycle day, because it is indexed up to the cycle
        // length.
        for (int day = 0; day < c.cycle; ++day) {
            EXPECT_EQ(DailyLoginRewardParser::ResolveDayVisual(day, c.streak, c.cycle, c.canClaim),
                      c.days[static_cast<std::size_t>(day)])
                << c.what << ", day " << day;
        }
        // Day indexes are zero-based, so -1 and the cycle length itself are the nearest values
        // outside the range; both must give the neutral state.
        EXPECT_EQ(DailyLoginRewardParser::ResolveDayVisual(-1, c.streak, c.cycle, c.canClaim), U) << c.what;
        EXPECT_EQ(DailyLoginRewardParser::ResolveDayVisual(c.cycle, c.streak, c.cycle, c.canClaim), U)
            << c.what;
    }
    // A cycle of 0 has no days for the loop above to visit, so it gets its own check.
    EXPECT_EQ(DailyLoginRewardParser::ResolveDayVisual(0, 3, 0, true), U) << "no cycle";
}

// The one-based day is the remainder plus one: streak 6 of 7 gives day 7, while 7 and 14 wrap to
// day 1. A cycle of zero or less gives day 1 instead of dividing. The cycle counts as complete and
// idle just for a positive streak on a cycle boundary with no claim open, so streak 0 does not
// qualify although its remainder is also 0.
TEST(DailyLoginRewardParser, DayInCycleAndCompletedCycle) {
    struct Case {
        int streak;
        int cycle;
        bool canClaim;
        int day;
        bool completeIdle;
    };
    const Case cases[] = {
        {0, 7, true, 1, false},   {6, 7, true, 7, false},  {7, 7, true, 1, false},   {7, 7, false, 1, true},
        {14, 7, false, 1, true},  {3, 7, false, 4, false}, {-3, 7, false, 1, false}, {5, 0, false, 1, false},
        {5, -2, false, 1, false}, {0, 7, false, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLoginRewardParser::DayInCycleOneBased(c.streak, c.cycle), c.day)
            << "streak " << c.streak << " cycle " << c.cycle;
        EXPECT_EQ(DailyLoginRewardParser::IsCycleCompleteIdle(c.streak, c.cycle, c.canClaim), c.completeIdle)
            << "streak " << c.streak << " cycle " << c.cycle << " canClaim " << c.canClaim;
    }
}

TEST(DailyLoginRewardParser, StatusWithoutTheBlockIsEmptyAndCountsAreClamped) {
    // The first flag says whether the block was there; when it is false, the streak of 5, the
    // claim flag and the bonuses of 3 must all be dropped.
    EXPECT_EQ(DailyLoginRewardParser::FromCanReceiveFields(false, 5, true, 3, 3), DailyLoginStatusSnapshot{});

    const auto status = DailyLoginRewardParser::FromCanReceiveFields(true, -2, true, -1, -9);
    EXPECT_EQ(status, (DailyLoginStatusSnapshot{0, true, 0, 0, true}));
    EXPECT_FALSE(status.HasReferralBonus());

    // Either bonus alone is enough, so the two calls set one at a time.
    EXPECT_TRUE(DailyLoginRewardParser::FromCanReceiveFields(true, 1, false, 1, 0).HasReferralBonus());
    EXPECT_TRUE(DailyLoginRewardParser::FromCanReceiveFields(true, 1, false, 0, 1).HasReferralBonus());
}

// The expected snapshot lists success, then the granted, base and referral amounts, coin before
// gem. A positive total in either currency switches the sum off for both: a gem total of 7 leaves
// coins at 0 despite a base of 20. With totals of -3 and 0 the parts are added after clamping, so
// coins are 20 + 0 and gems 1 + 2. The last row expects the sum to stop at the largest int.
TEST(DailyLoginRewardParser, ClaimRewardFallsBackToBasePlusReferralWithoutTotals) {
    struct Case {
        bool success;
        int rewardCoin, rewardGem, baseCoin, baseGem, referralCoin, referralGem;
        DailyClaimResultSnapshot want;
        const char* what;
    };
    const Case cases[] = {
        {true, 0, 0, 50, 0, 0, 5, {true, 50, 5, 50, 0, 0, 5}, "no totals: base plus referral"},
        {true, 80, 0, 50, 0, 0, 5, {true, 80, 0, 50, 0, 0, 5}, "totals given: a missing gem is not filled"},
        {true, -3, 0, 20, 1, -4, 2, {true, 20, 3, 20, 1, 0, 2}, "negative parts become 0 before adding"},
        {true, 0, 7, 20, 0, 0, 0, {true, 0, 7, 20, 0, 0, 0}, "a gem total alone counts as totals"},
        {false, 80, 9, 50, 1, 2, 3, {}, "failure grants nothing"},
        {true,
         0,
         0,
         2147483647,
         0,
         10,
         0,
         {true, 2147483647, 0, 2147483647, 0, 10, 0},
         "no wrap past the range"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLoginRewardParser::FromClaimFields(c.success, c.rewardCoin, c.rewardGem, c.baseCoin,
                                                          c.baseGem, c.referralCoin, c.referralGem),
                  c.want)
            << c.what;
    }
}

// A cash amount is a number, a colon and a currency letter, with case and outer spaces ignored.
// Just the single letter g means gems; "gem" spelled out falls back to coins. A number that is
// negative, unreadable or too large for an int gives 0 but keeps its currency. Mystery types
// ignore the amount, and an unknown type such as "gem" yields zero coins.
TEST(DailyLoginRewardParser, ConfigRowsReadCashAmountsAndMysteryDays) {
    struct Case {
        const char* type;
        const char* amount;
        DailyLoginDayConfig want;
    };
    const Case cases[] = {
        {"Cash", "25:G", {"gem", 25}},       {"cash", "25:c", {"coin", 25}},
        {" CASH ", " 40 : g ", {"gem", 40}}, {"cash", "+7:g", {"gem", 7}},
        {"cash", "-7:g", {"gem", 0}},        {"cash", ":5", {"coin", 0}},
        {"cash", "x:g", {"gem", 0}},         {"cash", "25", {"coin", 0}},
        {"cash", "", {"coin", 0}},           {"cash", "25:", {"coin", 25}},
        {"cash", "25:gem", {"coin", 25}},    {"cash", "99999999999:g", {"gem", 0}},
        {"MYSTERY", "25:g", {"mystery", 0}}, {"mysterItem", "", {"mystery", 0}},
        {"MysteryItem", "", {"mystery", 0}}, {"gem", "25:g", {"coin", 0}},
        {"", "25:g", {"coin", 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLoginRewardParser::ParseConfigRow(c.type, c.amount), c.want)
            << "type '" << c.type << "' amount '" << c.amount << "'";
    }

    // Types and amounts pair up by index. The mystery row uses up "5:g" without reading it, so the
    // third type finds no amount left.
    const auto rows = DailyLoginRewardParser::ParseConfigRows({"cash", "mystery", "cash"}, {"10:c", "5:g"});
    EXPECT_EQ(rows, (std::vector<DailyLoginDayConfig>{{"coin", 10}, {"mystery", 0}, {"coin", 0}}))
        << "a type past the amounts gets none";
    // The number of types sets the number of rows, so a surplus amount creates none.
    EXPECT_TRUE(DailyLoginRewardParser::ParseConfigRows({}, {"10:c"}).empty());
}

TEST(DailyLoginRewardParser, ClaimGatesAndAlreadyClaimedErrors) {
    struct GateCase {
        bool canClaim, local, global, start;
    };
    const GateCase gates[] = {
        {true, false, false, true},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
    };
    // Both in-flight flags are tried separately, since one running claim must be enough to block a
    // new one.
    for (const GateCase& c : gates) {
        EXPECT_EQ(DailyLoginRewardParser::MayStartDailyClaim(c.canClaim, c.local, c.global), c.start)
            << c.canClaim << c.local << c.global;
    }
    EXPECT_FALSE(DailyLoginRewardParser::MayEnableClaimWithConfig(true, false));
    EXPECT_FALSE(DailyLoginRewardParser::MayEnableClaimWithConfig(false, true));
    EXPECT_TRUE(DailyLoginRewardParser::MayEnableClaimWithConfig(true, true));

    struct ErrorCase {
        bool canClaim;
        const char* error;
        bool alreadyClaimed;
        bool reEnable;
    };
    // The match ignores case and accepts the phrase inside a longer message, but the doubled space
    // in the last row breaks it. Re-enabling needs both an open claim and a different error; an
    // empty error counts as different.
    const ErrorCase errors[] = {
        {true, "Reward ALREADY CLAIMED today", true, false},
        {true, "already claimed", true, false},
        {true, "network timeout", false, true},
        {true, "", false, true},
        {false, "network timeout", false, false},
        {true, "already  claimed", false, true},
    };
    for (const ErrorCase& c : errors) {
        EXPECT_EQ(DailyLoginRewardParser::IsAlreadyClaimedError(c.error), c.alreadyClaimed) << c.error;
        EXPECT_EQ(DailyLoginRewardParser::ShouldReEnableClaimAfterError(c.canClaim, c.error), c.reEnable)
            << c.error;
    }
}

// Line breaks turn into spaces one by one, so "\r\n" leaves two. Limits below 8 are raised to 8,
// which is why a limit of 3 still returns "abc  def". Length is counted in UTF-16 units, not
// bytes: six digits plus the four-byte emoji make 8 units and fit, while seven digits plus it make
// 9, so the emoji is dropped whole.
TEST(DailyLoginRewardParser, AnalyticsReasonIsOneLineAndCut) {
    struct Case {
        const char* reason;
        int maxLen;
        const char* want;
    };
    const Case cases[] = {
        {"abc\r\ndefgh", 3, "abc  def"},
        {"  timeout  ", 120, "timeout"},
        {" \r\n\t ", 120, "unknown"},
        {"", 120, "unknown"},
        {"line1\nline2\rline3", 120, "line1 line2 line3"},
        {"0123456789", 9, "012345678"},
        {"0123456789", 8, "01234567"},
        {"0123456789", -5, "01234567"},
        // a cut never splits a character: the 2-unit emoji does not fit in 8
        {"1234567\xF0\x9F\x8D\x94", 8, "1234567"},
        {"123456\xF0\x9F\x8D\x94", 8, "123456\xF0\x9F\x8D\x94"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLoginRewardParser::SanitizeAnalyticsReason(c.reason, c.maxLen), c.want)
            << "'" << c.reason << "' max " << c.maxLen;
    }
}

// The source is picked once for both currencies, never mixed. A remaining coin of -1 still selects
// the remaining pair: it clamps to 0, and the gem stays unknown although the wallet reports 2.
TEST(DailyLoginRewardParser, RemainingBalanceWinsOverTheWallet) {
    using std::nullopt;
    struct Case {
        std::optional<int> remainingCoin, remainingGem, walletCoin, walletGem;
        // The outer optional is empty when nothing was reported; the inner ones mark a single
        // currency as unknown.
        std::optional<WalletBalance> want;
        const char* what;
    };
    const Case cases[] = {
        {nullopt, 4, 10, nullopt, WalletBalance{nullopt, 4}, "remaining gem only: wallet ignored"},
        {120, 3, 10, 1, WalletBalance{120, 3}, "remaining both"},
        {nullopt, nullopt, 10, 2, WalletBalance{10, 2}, "wallet when nothing remains"},
        {nullopt, nullopt, nullopt, -6, WalletBalance{nullopt, 0}, "negative clamped to 0"},
        {-1, nullopt, 10, 2, WalletBalance{0, nullopt}, "negative remaining still wins"},
        {nullopt, nullopt, nullopt, nullopt, nullopt, "nothing reported"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLoginRewardParser::TryResolveWalletSnapshot(c.remainingCoin, c.remainingGem,
                                                                   c.walletCoin, c.walletGem),
                  c.want)
            << c.what;
    }
}

}  // namespace
}  // namespace Hobnook::Save
