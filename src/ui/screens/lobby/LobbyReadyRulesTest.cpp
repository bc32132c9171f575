/*
 * Checks the ready button's text and enabled state for rooms and solo play. Room builds a
 * connected lobby snapshot, and the cases then switch single flags to reach the waiting or
 * disabled states. The expected texts come from the real LobbyMatchPolicy, so a wording change
 * there shows up here.
 */
#include "ui/screens/lobby/LobbyReadyRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Input = LobbyReadyRules::Input;

// Sets both hasSession and inLobby, since the member count is ignored without them. The solo,
// connecting and busy flags keep their false defaults.
Input Room(int count, int max, bool ready, bool pvp = false) {
    Input input;
    input.hasSession = true;
    input.inLobby = true;
    input.memberCount = count;
    input.maxMembers = max;
    input.localReady = ready;
    input.twoVsTwo = pvp;
    return input;
}

TEST(LobbyReadyRulesTest, TheRoomLabelFollowsTheReadyFlagTheCountAndTheMode) {
    struct Case {
        Input input;
        std::string text;
    };
    Input connecting = Room(2, 4, false);
    connecting.connecting = true;
    Input busy = Room(2, 4, true);
    busy.busy = true;
    Input noSession;
    // Has a session, two members and the ready flag, but is not in the lobby, so the label must
    // still be the waiting text.
    Input outside = Room(2, 4, true);
    outside.inLobby = false;
    // The arrow suffix appears when the head count and the slot count do not fit: two members in
    // four slots end in 2P, three members in three slots in 4P, while 2/2 and 4/4 have none. A
    // maximum of 0 is shown as 4. Versus rows ask for four players until four are present.
    const Case cases[] = {
        {Room(1, 4, false), "SINGLE PLAYER"},
        {Room(2, 4, false), "NOT READY (2/4) \u21922P"},
        {Room(2, 2, true), "READY (2/2)"},
        {Room(3, 4, true), "READY (3/4)"},
        {Room(3, 3, true), "READY (3/3) \u21924P"},
        {Room(4, 4, false), "NOT READY (4/4)"},
        {Room(2, 0, true), "READY (2/4) \u21922P"},
        {Room(3, 4, false, true), "NEED 4 PLAYERS (3/4)"},
        {Room(4, 4, true, true), "READY (4/4)"},
        {Room(1, 4, true, true), "NEED 4 PLAYERS (1/4)"},
        {Room(0, 4, false), LobbyReadyRules::WaitingText},
        {connecting, LobbyReadyRules::WaitingText},
        {busy, LobbyReadyRules::WaitingText},
        {noSession, LobbyReadyRules::WaitingText},
        {outside, LobbyReadyRules::WaitingText},
    };
    for (const Case& c : cases) {
        const LobbyReadyRules::Label label = LobbyReadyRules::ResolveLabel(c.input);
        EXPECT_EQ(label.key, c.text) << c.input.memberCount << "/" << c.input.maxMembers;
        EXPECT_FALSE(label.levelArgument.has_value());
    }
}

TEST(LobbyReadyRulesTest, SoloShowsTheLevelOrTheCustomMapStart) {
    Input solo;
    solo.solo = true;
    solo.selectedLevel = 7;
    // The key keeps its {0} placeholder and the level travels beside it, so the caller does the
    // formatting.
    EXPECT_EQ(LobbyReadyRules::ResolveLabel(solo), (LobbyReadyRules::Label{"Play level {0}", 7}));
    // The custom map replaces the level text although selectedLevel is still 7.
    solo.showingCustomMap = true;
    EXPECT_EQ(LobbyReadyRules::ResolveLabel(solo).key, "READY (solo)");
    solo.localReadySolo = true;
    EXPECT_EQ(LobbyReadyRules::ResolveLabel(solo).key, "START");
}

TEST(LobbyReadyRulesTest, TheButtonIsEnabledInARoomWithMembersOrInSoloWhenNotBusy) {
    struct Case {
        Input input;
        bool enabled;
    };
    Input solo;
    solo.solo = true;
    Input soloBusy = solo;
    soloBusy.busy = true;
    Input connecting = Room(2, 4, false);
    connecting.connecting = true;
    Input busy = Room(2, 4, false);
    busy.busy = true;
    // Only the session is taken away; inLobby and the two members stay set, which shows that they
    // do not enable the button alone.
    Input noSession = Room(2, 4, false);
    noSession.hasSession = false;
    const Case cases[] = {
        {Room(1, 4, false), true}, {Room(2, 4, true), true}, {Room(0, 4, false), false},
        {connecting, false},       {busy, false},            {noSession, false},
        {solo, true},              {soloBusy, false},
    };
    // The rows have no description, so the index in the failure message identifies the case.
    int index = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyReadyRules::IsStartEnabled(c.input), c.enabled) << "case " << index;
        ++index;
    }
}

}  // namespace
}  // namespace HN::UI::Screens
