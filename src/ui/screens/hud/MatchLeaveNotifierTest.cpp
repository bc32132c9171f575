/*
 * Drives the notifier through a fake environment and checks what it toasts, where it routes and
 * which subscriptions it holds. Most tests enter a gameplay scene by calling the scene handler
 * directly, then raise the fake's signals and read its counters; the last one goes through real
 * scene loads. The notifier's state is static and outlives each test, so the fixture resets it
 * before and after. A fake declared inside a test has to be let go by another reset before it
 * leaves scope.
 */
#include "ui/screens/hud/MatchLeaveNotifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "ui/screens/hud/FakeMatchLeaveEnvironment.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Lobby::RosterMember;
using Testing::FakeMatchLeaveEnvironment;

// Only the uid, name and join order matter to the notifier, so the other arguments are the same
// for every member.
RosterMember Member(const std::string& uid, const std::string& name, int joinOrder) {
    return RosterMember(uid, name, "0.0", "male", true, joinOrder);
}

// The default setup is a guest in a room with a host and two guests, without a server, lobby or
// shell. Tests change the flags they need before EnterMatch, because arming reads them.
class MatchLeaveNotifierTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The French column differs from the keys, so a test can tell a translated text from one
        // passed through as it is.
        source.Add("Localization", "match",
                   "keys,en,fr\n"
                   "%s left the match,%s left the match,%s a quitte la partie\n"
                   "The room was closed by the host,The room was closed by the host,Le salon a ete ferme\n"
                   "A player,A player,Un joueur\n");
        Hobnook::Core::LocalizationManager::Shared().Reload();
        // Clears what an earlier test may have left. It comes before SetEnvironment because the
        // reset also removes the override.
        MatchLeaveNotifier::ResetStatics();
        MatchLeaveNotifier::SetEnvironment(&env);
        env.orchestrator = true;
        env.inRoom = true;
        env.roster = {Member("host", "Hana", 0), Member("g1", "Bo", 1), Member("g2", "Cy", 2)};
    }
    void TearDown() override {
        // Unsubscribes from env while the fixture still holds it, and before the base scene is
        // taken down.
        MatchLeaveNotifier::ResetStatics();
        ToolkitTestScene::TearDown();
    }

    // Calls the handler the hook would call, so no scene has to be loaded.
    void EnterMatch() { MatchLeaveNotifier::OnSceneChanged("Level_1_1_1"); }
    // The roster is replaced before the signal is raised, as the handler reads it during the call.
    void UpdateRoster(std::vector<RosterMember> members) {
        env.roster = std::move(members);
        env.roomUpdated.Raise();
    }

    FakeMatchLeaveEnvironment env;
    Platform::Engine::LogCapture log;
};

TEST_F(MatchLeaveNotifierTest, ShouldHandleStoppedOnlyWhenNoneOfTheFiveHolds) {
    EXPECT_TRUE(MatchLeaveNotifier::ShouldHandleStopped(false, false, false, false, false));
    EXPECT_TRUE(MatchLeaveNotifier::ShouldHandleStopped(false, false, false, false))
        << "no re-dial by default";
    // Sets one flag at a time, so each of the five is shown to be enough to hold the routing back.
    for (int flag = 0; flag < 5; ++flag) {
        bool flags[5] = {false, false, false, false, false};
        flags[flag] = true;
        EXPECT_FALSE(
            MatchLeaveNotifier::ShouldHandleStopped(flags[0], flags[1], flags[2], flags[3], flags[4]))
            << "flag " << flag;
    }
}

TEST_F(MatchLeaveNotifierTest, GuestsWhoLeaveAreToastedByNameAndTheHostsLeaveClosesTheRoom) {
    EnterMatch();
    ASSERT_TRUE(MatchLeaveNotifier::IsArmed());
    EXPECT_EQ(MatchLeaveNotifier::SeenCount(), 3);

    // Bo has join order 1 and Cy 2, so their toasts are expected in that order.
    UpdateRoster({Member("host", "Hana", 0)});
    EXPECT_EQ(env.toasts, (std::vector<std::string>{"Bo left the match", "Cy left the match"}))
        << "two guests gone between updates: two named toasts";
    UpdateRoster({Member("host", "Hana", 0)});
    EXPECT_EQ(env.toasts.size(), 2u) << "nobody new left";

    // The room flag stays set, so the empty roster counts as the host leaving and not as this
    // device going out.
    UpdateRoster({});
    ASSERT_EQ(env.toasts.size(), 3u);
    EXPECT_EQ(env.toasts.back(), "The room was closed by the host") << "join order 0 is the host";
    EXPECT_EQ(env.mainMenuLoads, 0) << "a roster change alone routes nowhere";
}

TEST_F(MatchLeaveNotifierTest, ANameIsFilledInAsItIsAndAnEmptyOneBecomesAPlayer) {
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    // The host stays, and each guest tries one case: no name at all, a name equal to a key in the
    // table, and a name holding format and markup characters. Were the second one looked up, it
    // would come out as "Un joueur".
    env.roster = {Member("host", "Hana", 0), Member("g1", "", 1), Member("g2", "A player", 2),
                  Member("g3", "<b>%s {0}</b>", 3)};
    EnterMatch();
    UpdateRoster({Member("host", "Hana", 0)});
    EXPECT_EQ(env.toasts,
              (std::vector<std::string>{"Un joueur a quitte la partie", "A player a quitte la partie",
                                        "<b>%s {0}</b> a quitte la partie"}))
        << "an outside name is never looked up, formatted again or read as markup";
}

// The first update finds nobody missing but adds Di to the seen players, making four. Without that
// step, the second update would have no record of Di to compare with the roster.
TEST_F(MatchLeaveNotifierTest, AMidMatchJoinerIsRecordedAndToastedWhenLeavingLater) {
    EnterMatch();
    UpdateRoster(
        {Member("host", "Hana", 0), Member("g1", "Bo", 1), Member("g2", "Cy", 2), Member("late", "Di", 3)});
    EXPECT_TRUE(env.toasts.empty());
    EXPECT_EQ(MatchLeaveNotifier::SeenCount(), 4);
    UpdateRoster({Member("host", "Hana", 0), Member("g1", "Bo", 1), Member("g2", "Cy", 2)});
    EXPECT_EQ(env.toasts, (std::vector<std::string>{"Di left the match"}));
}

TEST_F(MatchLeaveNotifierTest, OutsideAnyLobbyOrRoomTheWatcherStaysDisarmedAndSilent) {
    env.inRoom = false;
    env.inLobby = false;
    EnterMatch();
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed());
    // All of these reach no handler, since arming returned before it subscribed to anything.
    env.Stop();
    env.roomUpdated.Raise();
    env.gaveUp.Raise();
    EXPECT_TRUE(env.toasts.empty());
    EXPECT_EQ(env.mainMenuLoads, 0);
    EXPECT_EQ(env.roomUpdated.Count(), 0u);
    EXPECT_EQ(env.clientState.Count(), 0u);
}

TEST_F(MatchLeaveNotifierTest, AnotherSceneDisarmsAndDropsEverySubscription) {
    EnterMatch();
    EXPECT_EQ(env.roomUpdated.Count(), 1u);
    EXPECT_EQ(env.gaveUp.Count(), 1u);
    EXPECT_EQ(env.clientState.Count(), 1u);
    // A second gameplay scene in a row keeps the watch as it is.
    MatchLeaveNotifier::OnSceneChanged("Level_1_1_2");
    EXPECT_EQ(env.roomUpdated.Count(), 1u) << "already armed: the next level does not subscribe twice";
    MatchLeaveNotifier::OnSceneChanged("Results");
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed());
    EXPECT_EQ(MatchLeaveNotifier::SeenCount(), 0);
    EXPECT_EQ(env.roomUpdated.Count(), 0u);
    EXPECT_EQ(env.gaveUp.Count(), 0u);
    EXPECT_EQ(env.clientState.Count(), 0u);
}

// Shows that the host flag is taken on arming. By the time the stop arrives the server is no
// longer started, so only the remembered flag holds the routing back.
TEST_F(MatchLeaveNotifierTest, OnTheHostItsOwnServerStopRoutesNowhere) {
    env.serverStarted = true;
    env.localHost = true;
    EnterMatch();
    EXPECT_TRUE(MatchLeaveNotifier::LocalWasServer());
    env.serverStarted = false;  // the server went down with the match
    env.Stop();
    env.gaveUp.Raise();
    EXPECT_EQ(env.mainMenuLoads, 0);
    EXPECT_EQ(env.matchExits, 0);
    EXPECT_TRUE(env.toasts.empty());
}

TEST_F(MatchLeaveNotifierTest, TheLobbyOwnerCountsAsTheServerToo) {
    // Without an orchestrator the room flag from SetUp has no effect, so the lobby alone arms the
    // watch and its ownership sets the host flag.
    env.orchestrator = false;
    env.inLobby = true;
    env.lobbyOwner = true;
    EnterMatch();
    ASSERT_TRUE(MatchLeaveNotifier::IsArmed());
    EXPECT_TRUE(MatchLeaveNotifier::LocalWasServer());
    env.Stop();
    EXPECT_EQ(env.matchExits + env.mainMenuLoads, 0);
}

// Walks through the guards one after another: a state other than Stopped is ignored, the first
// stop routes, and later events change nothing.
TEST_F(MatchLeaveNotifierTest, AStrandedClientIsToldAndSentToTheMainMenuOnce) {
    EnterMatch();
    env.clientState.Raise(Platform::Netcode::LocalConnectionState::Stopping);
    EXPECT_EQ(env.mainMenuLoads, 0) << "only Stopped counts";
    env.Stop();
    EXPECT_EQ(env.toasts, (std::vector<std::string>{"The room was closed by the host"}));
    EXPECT_EQ(env.mainMenuLoads, 1);
    EXPECT_EQ(env.matchExits, 0) << "no room shell: straight to the main menu";
    env.Stop();
    env.gaveUp.Raise();
    EXPECT_EQ(env.mainMenuLoads, 1) << "a second stop or give-up while the load runs does nothing";
    EXPECT_EQ(env.toasts.size(), 1u);

    // Even a router that does not say it is loading routes the match only once.
    env.routerLoading = false;
    env.Stop();
    EXPECT_EQ(env.mainMenuLoads, 1);
    EXPECT_EQ(MatchLeaveNotifier::RouteCount(), 1);
}

// The same stranded client as before, but with the shell active the route is the ordered exit. It
// starts from a give-up here, so both handlers are covered, and the stop that follows adds no
// second exit.
TEST_F(MatchLeaveNotifierTest, InARoomShellTheOrderedExitTakesTheClientHome) {
    env.productShell = true;
    EnterMatch();
    env.gaveUp.Raise();
    EXPECT_EQ(env.matchExits, 1);
    EXPECT_EQ(env.mainMenuLoads, 0);
    EXPECT_EQ(env.toasts, (std::vector<std::string>{"The room was closed by the host"}));
    env.Stop();
    EXPECT_EQ(env.matchExits, 1);
}

// Each case changes one condition of an otherwise routable stop. The first three are turned down
// by the policy, while the missing router returns before the policy is asked.
TEST_F(MatchLeaveNotifierTest, AStopDuringAnExitASceneLoadOrAReDialIsLeftAlone) {
    struct Case {
        const char* what;
        bool exitInFlight;
        bool routerLoading;
        bool reconnecting;
        bool router;
    };
    const Case cases[] = {{"exit in flight", true, false, false, true},
                          {"scene load running", false, true, false, true},
                          {"re-dial running", false, false, true, true},
                          {"no router", false, false, false, false}};
    for (const Case& c : cases) {
        // A new fake for each case keeps counters and flags from carrying over.
        FakeMatchLeaveEnvironment fresh;
        fresh.orchestrator = true;
        fresh.inRoom = true;
        fresh.exitInFlight = c.exitInFlight;
        fresh.routerLoading = c.routerLoading;
        fresh.reconnecting = c.reconnecting;
        fresh.router = c.router;
        MatchLeaveNotifier::ResetStatics();
        MatchLeaveNotifier::SetEnvironment(&fresh);
        EnterMatch();
        fresh.Stop();
        EXPECT_EQ(fresh.mainMenuLoads + fresh.matchExits, 0) << c.what;
        EXPECT_TRUE(fresh.toasts.empty()) << c.what;
        // Must run before the fake goes out of scope at the end of the iteration, as the notifier
        // holds its address and subscriptions.
        MatchLeaveNotifier::ResetStatics();
    }
    MatchLeaveNotifier::SetEnvironment(&env);
}

TEST_F(MatchLeaveNotifierTest, AReDialThatGivesUpLaterStillBringsTheClientHome) {
    EnterMatch();
    env.reconnecting = true;
    // The stop is passed over without setting the routed flag, which is what lets the later
    // give-up still route.
    env.Stop();
    EXPECT_EQ(env.mainMenuLoads, 0) << "the orchestrator's re-dial is seen first";
    env.reconnecting = false;
    env.gaveUp.Raise();
    EXPECT_EQ(env.mainMenuLoads, 1);
}

// The room gone under a running match (closed, or the online services lost): the lobby
// screen is not there to hear it, so the match tells the player and goes to the main menu,
// owner and guest alike, and never through the ordered exit that would lead an owner back
// into its lobby.
TEST_F(MatchLeaveNotifierTest, TheRoomGoneUnderTheMatchSaysConnectionLostAndGoesToTheMainMenuOnce) {
    for (const bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "guest");
        FakeMatchLeaveEnvironment room;
        room.inLobby = true;
        // The shell is on so that the ordered exit would be the choice for a stranded client; zero
        // match exits then shows that losing the room takes the other way.
        room.productShell = true;
        room.lobbyOwner = owner;
        // For the owner this makes the notifier remember a local server, which blocks the stopped
        // and gave-up handlers but not the loss of the room.
        room.serverStarted = owner;
        MatchLeaveNotifier::ResetStatics();
        MatchLeaveNotifier::SetEnvironment(&room);
        EnterMatch();
        ASSERT_TRUE(MatchLeaveNotifier::IsArmed());

        room.memberCountDecreased.Raise(3, 2);
        EXPECT_TRUE(room.toasts.empty()) << "one member fewer is the roster's to tell";
        room.LoseTheRoom(2);
        EXPECT_EQ(room.toasts, (std::vector<std::string>{"Connection lost \u2014 returning to menu"}));
        EXPECT_EQ(room.mainMenuLoads, 1);
        EXPECT_EQ(room.matchExits, 0);
        EXPECT_EQ(room.roomIntentsForgotten, 1) << "the room the player was in is forgotten";
        EXPECT_TRUE(log.Contains("the room is gone mid-match")) << "and the loss is logged";

        // These are the events that can follow when the link ends. The routed flag is already set,
        // so the totals stay at one route and one toast.
        room.Stop();
        room.gaveUp.Raise();
        room.LoseTheRoom(0);
        EXPECT_EQ(room.mainMenuLoads + room.matchExits, 1) << "the link's end that follows routes nothing more";
        EXPECT_EQ(room.toasts.size(), 1u);
        // The watcher lets go of this room before it goes out of scope.
        MatchLeaveNotifier::ResetStatics();
        MatchLeaveNotifier::SetEnvironment(&env);
    }
}

TEST_F(MatchLeaveNotifierTest, ARoomLostOutsideAMatchOrDuringAnExitIsNotTheMatchsToTell) {
    FakeMatchLeaveEnvironment room;
    room.inLobby = true;
    // Nothing is armed yet, so the override can be swapped without a reset.
    MatchLeaveNotifier::SetEnvironment(&room);
    room.LoseTheRoom(2);
    EXPECT_TRUE(room.toasts.empty()) << "not armed: the lobby screen tells it";

    // Arming needs the lobby flag, so it is set again before each entry.
    room.inLobby = true;
    EnterMatch();
    ASSERT_TRUE(MatchLeaveNotifier::IsArmed());
    MatchLeaveNotifier::OnSceneChanged("MainMenu");
    room.LoseTheRoom(2);
    EXPECT_TRUE(room.toasts.empty()) << "disarmed: unsubscribed";

    room.inLobby = true;
    EnterMatch();
    // Set after arming to show that the exit is checked when the signal arrives, not when the
    // watch starts.
    room.exitInFlight = true;
    room.LoseTheRoom(2);
    EXPECT_TRUE(room.toasts.empty()) << "the player's own exit leaves the room";
    EXPECT_EQ(room.mainMenuLoads, 0);
    MatchLeaveNotifier::ResetStatics();
    MatchLeaveNotifier::SetEnvironment(&env);
}

// Runs the real path from a scene load through the runtime's event to arming. "Boot" and
// "MainMenu" are not gameplay scenes, so only the level arms the watch.
TEST_F(MatchLeaveNotifierTest, TheHookFollowsTheActiveSceneAndCanRunTwice) {
    runtime.RegisterScene("Boot", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("Level_1_1_1", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
    MatchLeaveNotifier::Hook(runtime);
    // The second call first removes the subscription made by the one before.
    MatchLeaveNotifier::Hook(runtime);
    runtime.LoadScene("Boot");
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed()) << "\"Boot\" never arms it";
    runtime.LoadScene("Level_1_1_1");
    EXPECT_TRUE(MatchLeaveNotifier::IsArmed());
    EXPECT_EQ(env.clientState.Count(), 1u) << "hooked twice, armed once";
    runtime.LoadScene("MainMenu");
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed());
    MatchLeaveNotifier::Unhook();
    // The same level armed the watch earlier in this test, so staying disarmed can only come from
    // the removed hook.
    runtime.LoadScene("Level_1_1_1");
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed()) << "unhooked: scenes are no longer followed";
}

}  // namespace
}  // namespace HN::UI::Screens
