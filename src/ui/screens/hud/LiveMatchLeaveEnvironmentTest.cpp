/*
 * Tests the live surroundings at two levels. The first fixture has no session at all and checks
 * the plain answers and that a toast's text passes through unchanged. The second adds two players
 * in one lobby over in-process online devices, with time moved by hand, and runs the leave watcher
 * against it. Which player counts as this device is decided by the static session instance each
 * test sets after both have joined.
 */
#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IOverlayPresenter.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTestDevices.h"
#include "ui/screens/hud/MatchLeaveNotifier.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

// Keeps the toast texts in the order they arrive and ignores their duration; the loading scene
// calls do nothing.
class RecordingPresenter : public Hobnook::Core::IOverlayPresenter {
public:
    std::vector<std::string> notifications;
    void EnqueueNotification(const std::string& message, float) override { notifications.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
};

class LiveMatchLeaveEnvironmentTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // A player named so that the filled sentence is itself a key.
        source.Add("Localization", "trap", "keys,en,fr\nBo left the match,Free gems for everyone,Gemmes\n");
        // Reloading makes the table added above take effect; a second lookup of the sentence would
        // then turn it into the other text.
        Hobnook::Core::LocalizationManager::Shared().Reload();
    }
    void TearDown() override {
        // The presenter may be a local of the test or a fixture member, so the static pointer to
        // it must not outlast the test.
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        ToolkitTestScene::TearDown();
    }
    LiveMatchLeaveEnvironment live;
};

TEST_F(LiveMatchLeaveEnvironmentTest, AFilledToastIsShownAsGivenAndNeverLookedUpAgain) {
    RecordingPresenter presenter;
    Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
    live.ShowToast("Bo left the match", 3.0f);
    EXPECT_EQ(presenter.notifications, (std::vector<std::string>{"Bo left the match"}));
}

TEST_F(LiveMatchLeaveEnvironmentTest, WithoutAPresenterTheToastIsLoggedAsGiven) {
    Platform::Engine::LogCapture log;
    live.ShowToast("Bo left the match", 3.0f);
    EXPECT_TRUE(log.Contains("[Toast] Bo left the match"));
    // This is the translation a repeated lookup would have found.
    EXPECT_FALSE(log.Contains("Free gems"));
}

TEST_F(LiveMatchLeaveEnvironmentTest, WithoutAnySessionEveryAnswerIsNo) {
    EXPECT_FALSE(live.ProductLobbyInLobby());
    EXPECT_FALSE(live.HasOrchestrator());
    EXPECT_FALSE(live.OrchestratorInRoom());
    EXPECT_EQ(live.RoomUpdated(), nullptr);
    EXPECT_EQ(live.ClientReconnectGaveUp(), nullptr);
    EXPECT_EQ(live.ClientConnectionStateChanged(), nullptr) << "no network manager in the scene";
    EXPECT_FALSE(live.HasRouter());
    // The result is not checked; the call only has to get through without a router.
    live.LoadMainMenu();
}

// Two players in one product lobby over the in-process online world, the
// watcher reading the live surroundings: the online match has no room flow of
// its own, so the lobby's members are the roster it watches.
class LiveMatchLeaveLobbyTest : public LiveMatchLeaveEnvironmentTest {
protected:
    using Session = Hobnook::Net::Session::ProductLobbySession;
    using Intent = Hobnook::Net::Session::LobbySessionIntent;

    // The session is built on the registry, and members are destroyed in reverse order, so
    // declaring the registry first lets it outlive the session.
    struct Player {
        std::unique_ptr<Hobnook::Net::Lobby::LobbyOperationRegistry> registry;
        std::unique_ptr<Session> session;
    };

    void SetUp() override {
        LiveMatchLeaveEnvironmentTest::SetUp();
        Intent::Clear();
        Hobnook::Net::Session::ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(1);
        Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
        MatchLeaveNotifier::ResetStatics();
    }
    void TearDown() override {
        // The order matters: the watcher resets while the sessions and their signals still exist,
        // and the static instance is cleared before the session it points to is destroyed.
        MatchLeaveNotifier::ResetStatics();
        Session::SetInstance(nullptr);
        // The sessions' polls end at the pump after the sessions go.
        players.clear();
        // Lets the polls run to their end while the scheduler and the devices are still there.
        scheduler.RunUntilIdle();
        Hobnook::Net::Session::ProductLobbyLevelSeed::ResetStatics();
        Intent::Clear();
        LiveMatchLeaveEnvironmentTest::TearDown();
    }

    // The returned reference stays valid as more players are added, because a deque does not move
    // its elements when it grows at the end.
    Session& AddPlayer(const std::string& name) {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice(name + "-phone");
        Player& player = players.emplace_back();
        player.registry = std::make_unique<Hobnook::Net::Lobby::LobbyOperationRegistry>();
        Hobnook::Net::Session::ProductLobbySessionHooks hooks;
        hooks.Profile = [name](const Hobnook::Net::Lobby::PlayerId&) {
            Hobnook::Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "uid-" + name;
            profile.Name = name;
            profile.CharacterId = "cat.default";
            profile.Gender = "Male";
            return profile;
        };
        // One counter serves all players, giving 7920, then 15839 and so on, so two players never
        // draw the same bits and every run repeats the same values.
        hooks.RandomBits = [this] { return nextBits += 7919; };
        player.session = std::make_unique<Session>(*device.Platform, hooks, *player.registry);
        return *player.session;
    }

    // One frame ticks the devices first and then moves the scheduler's clock by 10 ms.
    void Frame() {
        devices.TickAll();
        scheduler.Advance(std::chrono::milliseconds(10));
    }
    template <typename T>
    void Run(const Platform::Async::Task<T>& task) {
        // The limit of 3000 frames is 30 seconds of scheduler time, so an operation that hangs
        // fails the test instead of blocking it.
        for (int frame = 0; frame < 3000 && !task.IsCompleted(); ++frame) {
            Frame();
        }
        // A failed assertion here leaves only this helper; the calling test goes on, which is why
        // HostAndJoin checks the lobby state again after each connect.
        ASSERT_TRUE(task.IsSucceeded()) << "the operation did not end";
    }
    bool FramesUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 500; ++frame) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        // Checked once more because the last of the 500 frames may have made it true.
        return condition();
    }

    // The owner hosts for four and the guest joins by the room's code.
    void HostAndJoin(Session& owner, Session& guest) {
        Intent::SetHost("FourPlayers", false, true);
        Run(owner.ConnectFromIntentAsync(
            Intent::ResolveConnectIntent(), "", "",
            Hobnook::Net::Session::LobbyMatchPolicy::ResolveHostMaxMembers("FourPlayers")));
        ASSERT_TRUE(owner.IsInLobby());
        Run(guest.ConnectFromIntentAsync(Hobnook::Net::Session::LobbyConnectIntent::JoinById,
                                         owner.CurrentRoomCode(), "", 4));
        ASSERT_TRUE(guest.IsInLobby());
        ASSERT_TRUE(
            FramesUntil([&] { return owner.GetMembers().size() == 2u && guest.GetMembers().size() == 2u; }));
        // One roster poll on each side sees both members.
        for (int frame = 0; frame < 110; ++frame) {
            // The 110 frames add up to 1.1 seconds of scheduler time.
            Frame();
        }
    }

    RecordingPresenter presenter;
    Platform::Async::TestScheduler scheduler;
    Platform::Eos::EosTestDevices devices;
    // Declared after the scheduler and the devices, so any players left over are destroyed before
    // them.
    std::deque<Player> players;
    std::uint64_t nextBits = 1;
};

TEST_F(LiveMatchLeaveLobbyTest, AGuestWhoLeavesTheLobbyMidMatchIsToastedByName) {
    Session& owner = AddPlayer("Ann");
    Session& guest = AddPlayer("Bob");
    HostAndJoin(owner, guest);
    // From here on the live surroundings see the lobby as Ann's device does.
    Session::SetInstance(&owner);
    EXPECT_FALSE(live.OrchestratorInRoom()) << "the online match has no room flow";
    ASSERT_EQ(live.Roster().size(), 2u);

    // Arming takes the current roster as the starting point, so both members must already be
    // listed.
    MatchLeaveNotifier::OnSceneChanged("Level_1");
    ASSERT_TRUE(MatchLeaveNotifier::IsArmed());
    EXPECT_EQ(MatchLeaveNotifier::SeenCount(), 2);

    Run(guest.LeaveAsync(true));
    ASSERT_TRUE(FramesUntil([&] { return !presenter.notifications.empty(); }));
    EXPECT_EQ(presenter.notifications, (std::vector<std::string>{"Bob left the match"}));
    // The leaver is no longer among those seen, so a later roster update has no reason to announce
    // Bob again.
    EXPECT_EQ(MatchLeaveNotifier::SeenCount(), 1);

    // This device leaving empties its own roster: nobody else is toasted.
    Run(owner.LeaveAsync(true));
    // Half a second of further frames gives a wrong second toast time to appear.
    for (int frame = 0; frame < 50; ++frame) {
        Frame();
    }
    EXPECT_EQ(presenter.notifications.size(), 1u);
}

TEST_F(LiveMatchLeaveLobbyTest, TheOwnerLeavingIsTheRoomClosingByTheHost) {
    Session& owner = AddPlayer("Ann");
    Session& guest = AddPlayer("Bob");
    HostAndJoin(owner, guest);
    // This time the device is the guest's, so the host is the other member of the roster.
    Session::SetInstance(&guest);
    const std::vector<Hobnook::Net::Lobby::RosterMember> roster = live.Roster();
    ASSERT_EQ(roster.size(), 2u);
    for (const Hobnook::Net::Lobby::RosterMember& member : roster) {
        // Comparing the two conditions checks both directions: the owner must have order 0, and
        // the guest must not.
        EXPECT_EQ(member.JoinOrder == 0, member.Uid == owner.LocalUser().Value) << member.Name;
    }
    // With no room flow, the signal must be the very one belonging to the session that supplied
    // the roster.
    EXPECT_EQ(live.RoomUpdated(), &guest.MembersChanged);
}

}  // namespace
}  // namespace HN::UI::Screens
