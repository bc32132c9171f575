/*
 * Exercises the begin gate from a room that would pass, changing one or two inputs per case so
 * that a refusal can be traced to them. Room builds the live members and the committed roster
 * together, and the tests then remove, repeat or flag entries. Besides the decision itself, the
 * tests pin the exact log text and status lines, so rewording those in the gate breaks them. The
 * last test feeds gate output into the log filter, as a polling caller would.
 */
#include "ui/screens/lobby/LobbyBeginGate.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Lobby::LobbyMemberSnapshot;
using Hobnook::Net::Lobby::PlayerId;
using Hobnook::Net::Lobby::RosterMember;

// A room whose members (product ids as given) all sit in the committed
// roster with the given ready flags.
LobbyBeginGate::Input Room(const std::vector<std::pair<std::string, bool>>& members, int maxMembers = 4) {
    // The defaults describe an owner with a publishable level and nothing in flight; without these
    // two flags no ordinary room here would begin.
    LobbyBeginGate::Input input;
    input.owner = true;
    input.configuredMaxMembers = maxMembers;
    input.levelPublishable = true;
    int order = 0;
    for (const auto& [id, ready] : members) {
        LobbyMemberSnapshot row;
        row.Member = PlayerId(id);
        // The uid is prefixed so that it differs from the id in the roster row, while Member
        // carries the same id as that row.
        row.Uid = "uid-" + id;
        row.IsReady = ready;
        input.members.push_back(row);
        // The roster row gets the same ready flag as the live one, and order counts up from 0 in
        // the order given.
        input.committedRoster.emplace_back(id, id, "cat.default", "M", ready, order++);
    }
    return input;
}

TEST(LobbyBeginGateTest, EveryoneReadyBeginsWithTheIdsInOrdinalOrder) {
    // The ids are passed out of order on purpose, so the sorted result can't come from insertion
    // order. Three members in a room for four also show that an empty seat doesn't hold the gate.
    const LobbyBeginGate::Result result = LobbyBeginGate::Evaluate(Room({{"b-guest", true}, {"B-owner", true}, {"a", true}}));
    ASSERT_TRUE(result.begin);
    // Ordinal: upper case sorts before lower case.
    EXPECT_EQ(result.gatedIds, (std::vector<std::string>{"B-owner", "a", "b-guest"}));
    // The members appear in roster order here, unlike gatedIds, because the text is built before
    // the ids are sorted.
    EXPECT_EQ(result.logState,
              "begin=True live=3 roster=3 expected=3 maxCfg=4 solo=False members=[b-guest ready=1][B-owner ready=1][a "
              "ready=1]");
    EXPECT_TRUE(result.status.empty());
}

TEST(LobbyBeginGateTest, TheGateHoldsUntilEveryExpectedMemberIsReadyAndTwoArePresent) {
    struct Case {
        const char* what;
        LobbyBeginGate::Input input;
        bool begin;
    };
    // The same lone ready member is refused in the "alone" row, so the solo flag is what makes the
    // difference.
    LobbyBeginGate::Input soloRoom = Room({{"a", true}});
    soloRoom.singleplay = true;
    LobbyBeginGate::Input missingFromRoster = Room({{"a", true}, {"b", true}});
    // Leaves two live members but only "a" in the roster.
    missingFromRoster.committedRoster.pop_back();
    LobbyBeginGate::Input noRoster = Room({{"a", true}, {"b", true}});
    noRoster.committedRoster.clear();
    // Both the live list and the roster hold "a" twice, so the counts agree and only the repeated
    // id can hold the gate.
    LobbyBeginGate::Input duplicate = Room({{"a", true}, {"a", true}});
    LobbyBeginGate::Input notOwner = Room({{"a", true}, {"b", true}});
    notOwner.owner = false;
    const Case cases[] = {
        {"two ready", Room({{"a", true}, {"b", true}}), true},
        {"one not ready", Room({{"a", true}, {"b", false}}), false},
        {"alone", Room({{"a", true}}), false},
        {"alone but solo", soloRoom, true},
        {"a member not in the roster", missingFromRoster, false},
        {"no committed roster", noRoster, false},
        {"a repeated id", duplicate, false},
        {"not the owner", notOwner, false},
    };
    for (const Case& c : cases) {
        // Only the decision is compared; the reasons have their own tests below.
        EXPECT_EQ(LobbyBeginGate::Evaluate(c.input).begin, c.begin) << c.what;
    }
}

TEST(LobbyBeginGateTest, AVersusRoomNeedsExactlyFour) {
    // Three ready players would pass in an ordinary room, as the first test shows, so the refusal
    // comes from the versus flag.
    LobbyBeginGate::Input three = Room({{"a", true}, {"b", true}, {"c", true}});
    three.twoVsTwo = true;
    const LobbyBeginGate::Result refused = LobbyBeginGate::Evaluate(three);
    EXPECT_FALSE(refused.begin);
    EXPECT_EQ(refused.logState, "PvP requires exactly four players");
    LobbyBeginGate::Input four = Room({{"a", true}, {"b", true}, {"c", true}, {"d", true}});
    four.twoVsTwo = true;
    EXPECT_TRUE(LobbyBeginGate::Evaluate(four).begin);
}

TEST(LobbyBeginGateTest, BlockedStatesSayWhyWithoutBeginning) {
    LobbyBeginGate::Input terminal = Room({{"a", true}, {"b", true}});
    terminal.terminalFailure = true;
    terminal.terminalReason = "open unconfirmed";
    LobbyBeginGate::Result result = LobbyBeginGate::Evaluate(terminal);
    EXPECT_FALSE(result.begin);
    EXPECT_EQ(result.logState, "blocked terminal match-start recovery: open unconfirmed");
    // A terminal failure gives the player a status line, while the in-flight block below only
    // fills the log state.
    EXPECT_EQ(result.status, LobbyBeginGate::RecoveryStatus);

    LobbyBeginGate::Input inFlight = Room({{"a", true}, {"b", true}});
    inFlight.hostBeginInFlight = true;
    result = LobbyBeginGate::Evaluate(inFlight);
    EXPECT_FALSE(result.begin);
    // The text names all three flags, so one entry shows which operation held the gate.
    EXPECT_EQ(result.logState, "blocked in-flight (load=False begin=True convert=False)");

    LobbyBeginGate::Input custom = Room({{"a", true}, {"b", true}});
    custom.roomHasCustomMap = true;
    // With a user-made map the gate skips the level test, so a level that can't be published
    // doesn't stop it here.
    custom.levelPublishable = false;
    result = LobbyBeginGate::Evaluate(custom);
    EXPECT_TRUE(result.begin) << "a user-made map goes on to the screen's map checks";
    EXPECT_TRUE(result.mapAgreementRequired);
    EXPECT_TRUE(result.status.empty()) << "the level is checked after the map checks";

    LobbyBeginGate::Input locked = Room({{"a", true}, {"b", true}});
    locked.levelPublishable = false;
    result = LobbyBeginGate::Evaluate(locked);
    EXPECT_FALSE(result.begin);
    EXPECT_EQ(result.status, LobbyBeginGate::LevelLockedStatus);
    // The level refusal returns before the ids are copied, so a caller must not read them unless
    // begin is set.
    EXPECT_TRUE(result.gatedIds.empty());
}

TEST(LobbyBeginGateTest, TheGateStateIsWrittenOncePerChange) {
    LobbyGateLogOnce log;
    const std::string waiting = LobbyBeginGate::Evaluate(Room({{"a", true}, {"b", false}})).logState;
    EXPECT_TRUE(log.Changed(waiting));
    for (int poll = 0; poll < 5; ++poll) {
        // Each poll builds a new but equal string; the filter compares the content, so all five
        // stay quiet.
        EXPECT_FALSE(log.Changed(LobbyBeginGate::Evaluate(Room({{"a", true}, {"b", false}})).logState));
    }
    EXPECT_TRUE(log.Changed(LobbyBeginGate::Evaluate(Room({{"a", true}, {"b", true}})).logState));
    // Only the last state is remembered, not every state seen so far.
    EXPECT_TRUE(log.Changed(waiting)) << "a change back is a change";
}

}  // namespace
}  // namespace HN::UI::Screens
