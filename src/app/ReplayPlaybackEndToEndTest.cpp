// The last match played back through the whole game against a fresh
// hobnook-devserver process. A host and a second peer in this process play
// level 1 to its end (the host records it and writes the last-match file);
// then, from the main menu's settings, "Relay Last Match" loads the level as
// a local host in playback: ghosts walk the recorded tracks, the recorded
// dish, order and scores come back, and the game returns to the main menu
// out of playback. The screens are driven through the UI driver.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameEndToEndFixture.h"
#include "app/GamePeer.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/replay/ReplayPlaybackRunner.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "gameplay/replay/ReplayTrackMath.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Application.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/ui/driver/UiDriver.h"
#include "scenes/LevelMatchHost.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "shell/match/MatchResult.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App {
namespace {

using Gameplay::Replay::ReplayPlaybackRunner;
using Gameplay::Replay::ReplaySession;
using Platform::Engine::Application;
using Platform::Engine::RuntimePlatform;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;
using ScriptedInput = Gameplay::Player::Testing::ScriptedPlayerInput;

// Level 1's delivery window by its place in the level data.
constexpr std::size_t WindowStation = 8;

class ReplayPlaybackEndToEnd : public Testing::GameEndToEndFixture {
protected:
    ReplayPlaybackEndToEnd() : GameEndToEndFixture(R"({"newUsersPassTutorial": true})") {}

    void SetUp() override {
        GameEndToEndFixture::SetUp();
        Application::SetPlatform(RuntimePlatform::Android);
    }
    void TearDown() override {
        GameEndToEndFixture::TearDown();
        Net::Session::LobbySessionIntent::Clear();
        Core::MatchResult::Clear();
        ReplaySession::ResetStatics();
    }

    Platform::Netcode::NetworkManager& HostNetwork() { return rig.game->MainPeer().Network(); }
    const Gameplay::Match::LevelKitchen* Kitchen() {
        const Core::LevelMatchHost* host = rig.runtime->FindFirstObjectOfType<Core::LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(HostNetwork()) : nullptr;
    }
    std::vector<Platform::Netcode::NetworkObject*> PlayersOf(int clientId) {
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        return kitchen != nullptr && kitchen->spawner != nullptr ? kitchen->spawner->PlayersOf(clientId)
                                                                 : std::vector<Platform::Netcode::NetworkObject*>();
    }
    bool AnyItemOfType(const std::string& type) const {
        for (const auto* item : rig.runtime->FindObjectsOfType<Gameplay::Kitchen::KitchenObject>()) {
            if (!item->IsDestroying() && item->ObjectType.Value() == type) {
                return true;
            }
        }
        return false;
    }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const auto& event : rig.analytics.Events()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    // The settings popup from the main menu's settings button; what its replay row says.
    std::optional<std::string> OpenMenuSettings() {
        EXPECT_TRUE(RunUntil([] { return !Core::SceneTransitionOverlay::Ensure().IsRevealRunning(); }));
        EXPECT_NE(UiDriver::Click("settings"), UiLayer::None) << "the menu's settings button";
        Seconds(0.5);
        return UiDriver::TextOf("ReplayAction");
    }

    // The recorded match: the host's cook and a second peer's on level 1, a
    // burger delivered by the host's cook as it walks, then the round ends.
    void PlayAndRecordTwoPlayerMatch() {
        Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
        Core::LevelSession::SelectCoopIndex(1);
        ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadSelectedGame());
        ASSERT_TRUE(RunUntil([this] { return OnScene("Level_1_1_1"); })) << "at " << ActiveScene();
        ASSERT_TRUE(RunUntil([&] { return PlayersOf(HostNetwork().LocalClientId()).size() == 2u; }))
            << "the solo cooks spawn";
        const int hostClient = HostNetwork().LocalClientId();
        const Gameplay::Match::LevelKitchen* kitchen = Kitchen();
        ASSERT_NE(kitchen, nullptr);

        // A second peer joins the local host: one cook per connection from now on.
        Net::Session::PlayerSpawnService& spawner = *kitchen->spawner;
        HostNetwork().Despawn(PlayersOf(hostClient).back());
        GamePeer& guest = rig.game->AddPeer("Guest");
        ASSERT_TRUE(guest.JoinLocalHost());
        ASSERT_TRUE(RunUntil([&] { return guest.Network().IsClientConnected(); }));
        const Gameplay::Kitchen::LevelCatalog::Definition level = rig.game->Kitchen().levels->coopLevels.at(0);
        Gameplay::Match::LevelKitchenOptions guestOptions;
        guestOptions.withFloor = false;
        guest.BuildLevel(*level, guestOptions);
        spawner.SetSoloPlay(false);
        spawner.SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
        spawner.SetJoinOrderResolver([hostClient](const Platform::Netcode::NetworkConnection& connection) {
            return std::optional<int>(connection.ClientId() == hostClient ? 0 : 1);
        });
        ASSERT_TRUE(RunUntil([&] { return PlayersOf(guest.Network().LocalClientId()).size() == 1u; }))
            << "the guest's cook spawns";
        Frames(4);

        // The round starts again with both cooks in: the host records this match.
        Gameplay::Kitchen::RoundController& round = *kitchen->match.round;
        round.RestartMatchForUgc();
        ASSERT_TRUE(RunUntil([&] { return round.MatchActive.Value() && round.CountdownSecondsLeft.Value() <= 0.0f; }))
            << "the countdown ends";

        auto* cook = PlayersOf(hostClient).front()->GetComponent<Gameplay::Player::PlayerController>();
        ASSERT_NE(cook, nullptr);
        Platform::Netcode::NetworkObject* own = HostNetwork().FindClientObject(cook->ObjectId());
        ASSERT_NE(own, nullptr);
        auto input = std::make_unique<ScriptedInput>();
        ScriptedInput* walk = input.get();
        own->GetComponent<Gameplay::Player::PlayerController>()->UseInput(std::move(input));
        walk->move = Vector2(1.0f, 0.0f);
        Seconds(1.0);
        walk->move = Vector2::Zero();

        Gameplay::Kitchen::OrderService& orders = *kitchen->match.orders;
        ASSERT_TRUE(RunUntil([&] {
            for (const Gameplay::Kitchen::OrderState& order : orders.Orders.ToVector()) {
                if (order.recipeOutput == "meat_burger_complete") {
                    return true;
                }
            }
            return false;
        })) << "a burger is ordered";
        ASSERT_NE(kitchen->objects->SpawnToPlayer(cook, "meat_burger_complete", {"plate", "bread", "meat_cooked"}),
                  nullptr);
        Seconds(0.5);
        kitchen->counters.at(WindowStation)->ServerInteract(cook);
        ASSERT_TRUE(RunUntil([&] { return orders.SuccessCount() == 1; })) << "the burger was delivered";
        Seconds(1.5);
        recordedBlue = kitchen->match.score->BlueScore();
        recordedOpenOrders = orders.Orders.ToVector().size();
        ASSERT_GT(recordedBlue, 0);
        round.EndMatch(false);
        ASSERT_TRUE(RunUntil([this] { return OnScene("Results"); })) << "at " << ActiveScene();

        // Back to the menu with the match networking down, as after any match.
        guest.Network().StopClient();
        rig.game->MainPeer().Orchestrator().StopAll();
        Core::MatchResult::Clear();
        ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadMainMenu());
        ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
    }

    int recordedBlue = 0;
    std::size_t recordedOpenOrders = 0;
};

TEST_F(ReplayPlaybackEndToEnd, TheLastMatchReplaysFromTheMenuToItsRecordedScoresAndReturnsToTheMenu) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("ReplayCook").empty());
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
    EXPECT_EQ(OpenMenuSettings(), "No replay yet") << "nothing was played on this device yet";
    HN::UI::UIManager::Instance().ClearPopups();

    PlayAndRecordTwoPlayerMatch();
    if (HasFatalFailure()) {
        return;
    }
    Gameplay::Replay::ReplayStore::InvalidateCache();
    const std::shared_ptr<const Gameplay::Replay::ReplayDocument> recorded =
        Gameplay::Replay::ReplayStore::LoadLast();
    ASSERT_NE(recorded, nullptr) << "the host wrote the last match";
    ASSERT_EQ(recorded->Players.size(), 2u);
    const int hostPeer = recorded->Header.HostPeerId;
    const ReplayPlaybackRunner::PreparedTimeline timeline = ReplayPlaybackRunner::PrepareTimeline(*recorded);
    ASSERT_EQ(timeline.Tracks.count(hostPeer), 1u) << "the host's cook was sampled";
    const std::vector<Gameplay::Replay::ReplayTrackSample>& track = timeline.Tracks.at(hostPeer);
    const float walked = (track.back().Position - track.front().Position).Magnitude();
    ASSERT_GT(walked, 0.5f) << "the recorded cook walked";

    // Main menu -> settings -> "Relay Last Match".
    ASSERT_EQ(OpenMenuSettings(), "Relay Last Match");
    ASSERT_NE(UiDriver::Click("ReplayAction"), UiLayer::None);
    EXPECT_TRUE(ReplaySession::IsPlayback());
    ASSERT_TRUE(RunUntil([this] { return OnScene("Level_1_1_1"); })) << "at " << ActiveScene();
    ReplayPlaybackRunner* runner = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        runner = ReplayPlaybackRunner::Existing();
        return runner != nullptr && runner->IsReady();
    })) << "the runner bootstraps on the local host";
    EXPECT_TRUE(HostNetwork().IsServerStarted() && HostNetwork().IsClientStarted()) << "a local host";
    EXPECT_FALSE(log.Contains("local host not ready"));
    EXPECT_TRUE(PlayersOf(HostNetwork().LocalClientId()).empty()) << "the live game spawned no cooks";
    EXPECT_EQ(runner->PlaceholderCount(), 0u) << "both ghosts are player characters";

    // Through to the end: the ghost on its track, the dish, the delivery and the scores come back.
    bool onTrack = true;
    bool dishSeen = false;
    int lastBlue = -1;
    bool orderSeen = false;
    std::size_t openOrders = 0;
    ASSERT_TRUE(RunUntil([&] {
        ReplayPlaybackRunner* live = ReplayPlaybackRunner::Existing();
        if (live != nullptr && live->IsReady() && !live->IsFinished()) {
            Platform::Engine::Transform* ghost = live->GhostOf(hostPeer);
            const Vector3 expected = Gameplay::Replay::ReplayTrackMath::PoseAt(track, live->ElapsedMs()).Position;
            onTrack = onTrack && ghost != nullptr && (ghost->Position() - expected).Magnitude() < 0.05f;
        }
        if (const Gameplay::Match::LevelKitchen* kitchen = OnScene("Level_1_1_1") ? Kitchen() : nullptr) {
            dishSeen = dishSeen || AnyItemOfType("meat_burger_complete");
            lastBlue = kitchen->match.score->BlueScore();
            const std::vector<Gameplay::Kitchen::OrderState> orders = kitchen->match.orders->Orders.ToVector();
            for (const Gameplay::Kitchen::OrderState& order : orders) {
                orderSeen = orderSeen || order.recipeOutput == "meat_burger_complete";
            }
            openOrders = orders.size();
        }
        return ShowsScene("MainMenu");
    })) << "at " << ActiveScene();
    EXPECT_TRUE(onTrack) << "the host's ghost followed the recorded track";
    EXPECT_TRUE(dishSeen) << "the delivered burger was made again";
    EXPECT_EQ(lastBlue, recordedBlue) << "the recorded final score";
    EXPECT_TRUE(orderSeen) << "the recorded burger order came up again";
    EXPECT_EQ(openOrders, recordedOpenOrders) << "and the orders end as they were recorded";
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] finished reason=match_end"));
    EXPECT_FALSE(log.Contains("exit watchdog")) << "the match exit cleared playback in time";
    EXPECT_FALSE(ReplaySession::IsPlayback());
    EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr);
    EXPECT_EQ(EventCount("replay_playback_started"), 1);
    ASSERT_EQ(EventCount("replay_playback_ended"), 1);
    for (const auto& event : rig.analytics.Events()) {
        if (event.name == "replay_playback_ended") {
            EXPECT_EQ(event.TextOf("reason"), "match_end");
        }
    }
    EXPECT_FALSE(Core::MatchResult::HasValue) << "the replay's end is no match result";
}

}  // namespace
}  // namespace Hobnook::App
