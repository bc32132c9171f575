/*
 * Fixes the contract of the AutoPilotRules functions by calling them with literal inputs and
 * comparing the results: switches read from the command line, ids shortened for logs, the forced
 * win's numbers and the stars the server should hold. The tests share no state, so their order
 * does not matter. The two table tests run their rows through one loop and stream the row's first
 * argument, which names the failing row.
 */
#include "shell/AutoPilotRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Hobnook::Core {
namespace {

using Args = std::vector<std::string>;

// The switch name is matched with its case and its equals sign, while the value is trimmed and
// lower-cased: "-hnAuto= HOST " gives "host", but "-HNAUTO=host" and "-hnAutoWin" give an empty
// mode.
TEST(AutoPilotRules, ResolveModeTakesTheFirstSwitchTrimmedAndLowerCased) {
    struct Case {
        Args arguments;
        const char* mode;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--id=2", "-hnInstance=b"}, ""},
        {{"-hnAuto= HOST "}, "host"},
        {{"-hnAuto=host"}, "host"},
        {{"-hnAuto=client"}, "client"},
        {{"-hnAuto=Join"}, "join"},
        {{"-hnAuto=join", "-hnAuto=host"}, "join"},
        {{"-HNAUTO=host"}, ""},
        {{"-hnAutoWin"}, ""},
        {{"-hnAuto="}, ""},
    };
    for (const Case& c : cases) {
        // The first row has no arguments, and front() on an empty vector is undefined, hence the
        // placeholder text.
        EXPECT_EQ(AutoPilotRules::ResolveMode(c.arguments), c.mode)
            << (c.arguments.empty() ? std::string("<none>") : c.arguments.front());
    }
    EXPECT_TRUE(AutoPilotRules::IsHostMode(AutoPilotRules::ResolveMode({"-hnAuto= HOST "})));
    EXPECT_FALSE(AutoPilotRules::IsHostMode(AutoPilotRules::ResolveMode({"-hnAuto=client"})));
    EXPECT_FALSE(AutoPilotRules::IsHostMode(AutoPilotRules::ResolveMode({"-hnAuto=anything"})));
}

TEST(AutoPilotRules, ForcedWinNeedsTheExactSwitchAndTheRoomOwner) {
    EXPECT_TRUE(AutoPilotRules::WantsForcedWin({"-hnAuto=host", "-hnAutoWin"}));
    // The switch is compared as a whole, so a value, another case or a leading blank makes it a
    // different argument.
    EXPECT_FALSE(AutoPilotRules::WantsForcedWin({"-hnAutoWin=1"}));
    EXPECT_FALSE(AutoPilotRules::WantsForcedWin({"-hnautowin"}));
    EXPECT_FALSE(AutoPilotRules::WantsForcedWin({" -hnAutoWin"}));
    EXPECT_TRUE(AutoPilotRules::ShouldForceWin({"-hnAutoWin"}, true));
    EXPECT_FALSE(AutoPilotRules::ShouldForceWin({"-hnAutoWin"}, false)) << "the joining copy forces nothing";
    EXPECT_FALSE(AutoPilotRules::ShouldForceWin({}, true));
}

TEST(AutoPilotRules, ShortIdsForLogLines) {
    EXPECT_EQ(AutoPilotRules::Short(""), "-");
    EXPECT_EQ(AutoPilotRules::Short("abc"), "abc");
    // Ten characters is the longest id kept whole; the sixteen-character one below is cut to its
    // first ten.
    EXPECT_EQ(AutoPilotRules::Short("0123456789"), "0123456789");
    EXPECT_EQ(AutoPilotRules::Short("0123456789abcdef"), "0123456789");
}

TEST(AutoPilotRules, JoinedIdsKeepTheirOrder) {
    EXPECT_EQ(AutoPilotRules::JoinIds({}), "-");
    EXPECT_EQ(AutoPilotRules::JoinIds({"b"}), "b");
    EXPECT_EQ(AutoPilotRules::JoinIds({"b", "a", "c"}), "b,a,c");
}

TEST(AutoPilotRules, ForcedWinCountsABaseTargetOfZeroAsOne) {
    // The expected awards fit the larger of second argument plus target and twice the target: 210
    // + 70 = 280, while 10 + 70 = 80 is raised to 140. A target of 0 becomes 1 first, so 0 + 1 is
    // raised to 2.
    const AutoPilotRules::ForcedWin zero = AutoPilotRules::ForcedWinAward(0, 0);
    EXPECT_EQ(zero.target, 1);
    EXPECT_EQ(zero.award, 2);
    const AutoPilotRules::ForcedWin normal = AutoPilotRules::ForcedWinAward(70, 210);
    EXPECT_EQ(normal.target, 70);
    EXPECT_EQ(normal.award, 280);
    EXPECT_EQ(AutoPilotRules::ForcedWinAward(70, 10).award, 140) << "never below twice the target";
}

TEST(AutoPilotRules, PassMessageNamesTheOutcomeAndTheNextLevel) {
    EXPECT_EQ(AutoPilotRules::PassMessage(3, 2),
              "full flow: 2 accounts -> room -> match together -> WIN (3star) -> results -> next level 2");
    // Zero stars reads as a loss, and a next level of 0 as none.
    EXPECT_EQ(AutoPilotRules::PassMessage(0, 0),
              "full flow: 2 accounts -> room -> match together -> LOSS (0star) -> results -> "
              "no next level (loss or final)");
}

TEST(AutoPilotRules, LobbyIdShape) {
    EXPECT_TRUE(AutoPilotRules::LooksLikeLobbyId("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    EXPECT_TRUE(AutoPilotRules::LooksLikeLobbyId("room_1-A"));
    EXPECT_FALSE(AutoPilotRules::LooksLikeLobbyId(""));
    EXPECT_FALSE(AutoPilotRules::LooksLikeLobbyId("abc def"));
    EXPECT_FALSE(AutoPilotRules::LooksLikeLobbyId("../../etc/passwd"));
    EXPECT_FALSE(AutoPilotRules::LooksLikeLobbyId("id\n"));
    // The length limit is 64, checked from both sides.
    EXPECT_FALSE(AutoPilotRules::LooksLikeLobbyId(std::string(65, 'a')));
    EXPECT_TRUE(AutoPilotRules::LooksLikeLobbyId(std::string(64, 'a')));
}

TEST(AutoPilotRules, TheRoundClockSwitchTakesWholeSecondsAndZeroKeepsTheLevelsClock) {
    struct Case {
        Args arguments;
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"-hnAuto=host"}, std::nullopt},
        {{"-hnAutoRoundSeconds=20"}, 20},
        {{"-hnAutoRoundSeconds=0"}, std::nullopt},
        {{"-hnAutoRoundSeconds=3600"}, 3600},
        {{"-hnAutoRoundSeconds=3601"}, std::nullopt},
        {{"-hnAutoRoundSeconds=-5"}, std::nullopt},
        {{"-hnAutoRoundSeconds=20s"}, std::nullopt},
        {{"-hnAutoRoundSeconds="}, std::nullopt},
        {{"-hnAutoRoundSeconds=30", "-hnAutoRoundSeconds=40"}, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPilotRules::ResolveRoundSeconds(c.arguments), c.seconds)
            << (c.arguments.empty() ? std::string("(none)") : c.arguments[0]);
    }
    // Parsing alone accepts 0 as a number; it is ResolveRoundSeconds that turns it into none, as
    // the table's zero row shows. Unlike the mode value, the number is not trimmed.
    EXPECT_EQ(AutoPilotRules::ParseRoundSeconds("0"), 0);
    EXPECT_FALSE(AutoPilotRules::ParseRoundSeconds(" 20").has_value());
}

TEST(AutoPilotRules, TheServerMustHoldTheBestOfItsRecordAndTheMatch) {
    EXPECT_EQ(AutoPilotRules::ExpectedServerStars(0, 3), 3);
    EXPECT_EQ(AutoPilotRules::ExpectedServerStars(3, 1), 3) << "a worse clear keeps the best";
    EXPECT_EQ(AutoPilotRules::ExpectedServerStars(0, 0), 0) << "a loss leaves nothing";
}

}  // namespace
}  // namespace Hobnook::Core
