// The last match played back through the whole game against a fresh
// hobnook-devserver process. A host and a second peer in this process play
// level 1 to its end (the host records it and writes the last-match file);
// then, from the main menu's settings, "Relay Last Match" loads the level as
// a local host in playback: ghosts walk the recorded tracks, the recorded
// dish, order and scores come back, and the game returns to the main menu
// out of playback. The screens are driven through the UI driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayPlaybackRunner.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "gameplay/replay/ReplayTrackMath.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Application.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/ui/driver/UiDriver.h"
#include "scenes/LevelMatchHost.h"
#include "shell/MatchExitService.h"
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

bool IsClockOrScore(const std::string& type) {
    return type == "timer" || type == "score" || type == "red_score";
}

// How many score samples the recording in progress holds.
int RecordedScoreSamples() {
    const Gameplay::Replay::ReplayDocument* recording = Gameplay::Replay::ReplayManager::ActiveRecording();
    if (recording == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(recording->Timeline.begin(), recording->Timeline.end(),
                                          [](const auto& event) { return event.Type == "score"; }));
}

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

    // What a round shows: the two scores and the open orders, by id and dish.
    struct Board {
        int blue = -1;
        int red = -1;
        std::vector<std::pair<int, std::string>> orders;
        bool operator==(const Board&) const = default;
        friend void PrintTo(const Board& board, std::ostream* out) {
            *out << "blue " << board.blue << " red " << board.red << " orders";
            for (const auto& [id, dish] : board.orders) {
                *out << " " << id << ":" << dish;
            }
        }
    };
    Board BoardNow() {
        Board board;
        if (const Gameplay::Match::LevelKitchen* kitchen = Kitchen()) {
            board.blue = kitchen->match.score->BlueScore();
            board.red = kitchen->match.score->RedScore();
            for (const Gameplay::Kitchen::OrderState& order : kitchen->match.orders->Orders.ToVector()) {
                board.orders.emplace_back(order.orderId, order.recipeOutput);
            }
        }
        return board;
    }

    // Level 1 with the host's cook and a second peer's, the round started
    // again with both in (the host records it), the host's cook walked a
    // second, a burger ordered and one in the host's cook's hands.
    void StartRecordedTwoPlayerRound() {
        Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
        Core::LevelSession::SelectCoopIndex(1);
        ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadSelectedGame());
        ASSERT_TRUE(RunUntil([this] { return OnScene("Level_1_1_1"); })) << "at " << ActiveScene();
        ASSERT_TRUE(RunUntil([&] { return PlayersOf(HostNetwork().LocalClientId()).size() == 2u; }))
            << "the solo cooks spawn";
        const int hostClient = HostNetwork().LocalClientId();
        liveKitchen = Kitchen();
        ASSERT_NE(liveKitchen, nullptr);

        // A second peer joins the local host: one cook per connection from now on.
        Net::Session::PlayerSpawnService& spawner = *liveKitchen->spawner;
        HostNetwork().Despawn(PlayersOf(hostClient).back());
        guest = &rig.game->AddPeer("Guest");
        ASSERT_TRUE(guest->JoinLocalHost());
        ASSERT_TRUE(RunUntil([&] { return guest->Network().IsClientConnected(); }));
        const Gameplay::Kitchen::LevelCatalog::Definition level = rig.game->Kitchen().levels->coopLevels.at(0);
        Gameplay::Match::LevelKitchenOptions guestOptions;
        guestOptions.withFloor = false;
        guest->BuildLevel(*level, guestOptions);
        spawner.SetSoloPlay(false);
        spawner.SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
        spawner.SetJoinOrderResolver([hostClient](const Platform::Netcode::NetworkConnection& connection) {
            return std::optional<int>(connection.ClientId() == hostClient ? 0 : 1);
        });
        ASSERT_TRUE(RunUntil([&] { return PlayersOf(guest->Network().LocalClientId()).size() == 1u; }))
            << "the guest's cook spawns";
        Frames(4);

        liveRound = liveKitchen->match.round;
        liveRound->RestartMatchForUgc();
        ASSERT_TRUE(RunUntil([&] {
            return liveRound->MatchActive.Value() && liveRound->CountdownSecondsLeft.Value() <= 0.0f;
        })) << "the countdown ends";

        liveCook = PlayersOf(hostClient).front()->GetComponent<Gameplay::Player::PlayerController>();
        ASSERT_NE(liveCook, nullptr);
        Platform::Netcode::NetworkObject* own = HostNetwork().FindClientObject(liveCook->ObjectId());
        ASSERT_NE(own, nullptr);
        auto input = std::make_unique<ScriptedInput>();
        ScriptedInput* walk = input.get();
        own->GetComponent<Gameplay::Player::PlayerController>()->UseInput(std::move(input));
        walk->move = Vector2(1.0f, 0.0f);
        Seconds(1.0);
        walk->move = Vector2::Zero();

        ASSERT_TRUE(RunUntil([&] {
            for (const Gameplay::Kitchen::OrderState& order : liveKitchen->match.orders->Orders.ToVector()) {
                if (order.recipeOutput == "meat_burger_complete") {
                    return true;
                }
            }
            return false;
        })) << "a burger is ordered";
        ASSERT_NE(liveKitchen->objects->SpawnToPlayer(liveCook, "meat_burger_complete",
                                                      {"plate", "bread", "meat_cooked"}),
                  nullptr);
        Seconds(0.5);
    }
    void DeliverTheBurger() {
        liveKitchen->counters.at(WindowStation)->ServerInteract(liveCook);
        ASSERT_TRUE(RunUntil([this] { return liveKitchen->match.orders->SuccessCount() == 1; }))
            << "the burger was delivered";
    }

    // After the results, back to the menu with the match networking down, as after any match.
    void BackToTheMenu() {
        ASSERT_TRUE(RunUntil([this] { return OnScene("Results"); })) << "at " << ActiveScene();
        guest->Network().StopClient();
        rig.game->MainPeer().Orchestrator().StopAll();
        Core::MatchResult::Clear();
        ASSERT_TRUE(Core::SceneRouter::Instance()->TryLoadMainMenu());
        ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
    }

    // The recorded match: a burger delivered by the host's cook as it walks,
    // then, a while later, the round ends.
    void PlayAndRecordTwoPlayerMatch() {
        StartRecordedTwoPlayerRound();
        if (HasFatalFailure()) {
            return;
        }
        DeliverTheBurger();
        Seconds(1.5);
        recordedBlue = liveKitchen->match.score->BlueScore();
        recordedOpenOrders = liveKitchen->match.orders->Orders.ToVector().size();
        ASSERT_GT(recordedBlue, 0);
        liveRound->EndMatch(false);
        BackToTheMenu();
    }

    // The last-match file as it is on disk now.
    static std::shared_ptr<const Gameplay::Replay::ReplayDocument> ReadLastReplay() {
        Gameplay::Replay::ReplayStore::InvalidateCache();
        return Gameplay::Replay::ReplayStore::LoadLast();
    }

    // Main menu -> settings -> "Relay Last Match", then through the
    // playback to the menu again: the board as the playback finished. The
    // runner's way out tears the level down at once, so the board is read
    // just before it, and the game's own way out follows.
    Board ReplayFromTheMenu() {
        HN::UI::UIManager::Instance().ClearPopups();
        EXPECT_EQ(OpenMenuSettings(), "Relay Last Match");
        EXPECT_NE(UiDriver::Click("ReplayAction"), UiLayer::None);
        EXPECT_TRUE(RunUntil([] { return ReplayPlaybackRunner::Existing() != nullptr; }))
            << "at " << ActiveScene();
        EXPECT_TRUE(ReplayPlaybackRunner::HasRequestExitToMainMenu()) << "the game installed its way out";
        Board board;
        bool finished = false;
        ReplayPlaybackRunner::SetRequestExitToMainMenu([&] {
            board = BoardNow();
            finished = true;
            Platform::Async::DetachedTask::Start("replay exit to main menu",
                                                 Core::MatchExitService::RequestReplayExitAsync());
        });
        EXPECT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
        // Taken by the finish; else no longer wanted.
        ReplayPlaybackRunner::SetRequestExitToMainMenu(nullptr);
        EXPECT_TRUE(finished) << "the playback finished";
        EXPECT_FALSE(ReplaySession::IsPlayback());
        return board;
    }

    const Gameplay::Match::LevelKitchen* liveKitchen = nullptr;
    Gameplay::Kitchen::RoundController* liveRound = nullptr;
    Gameplay::Player::PlayerController* liveCook = nullptr;
    GamePeer* guest = nullptr;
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
    const std::shared_ptr<const Gameplay::Replay::ReplayDocument> recorded = ReadLastReplay();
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

// The clock and the scores are sampled once a second: a burger delivered
// just after a sample, with less than half a second left, is in the file all
// the same, and the playback ends on the live final scores and orders. The
// same file without its final clock and scores, as files were written before,
// still plays to its end.
TEST_F(ReplayPlaybackEndToEnd, ADeliveryInTheLastHalfSecondPlaysBackToTheLiveFinalScoresAndOrders) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("LastSecondCook").empty());
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
    StartRecordedTwoPlayerRound();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([this] { return liveKitchen->match.orders->Orders.Count() >= 2; }))
        << "a second order is up, to stay open to the end";
    const int samples = RecordedScoreSamples();
    ASSERT_TRUE(RunUntil([&] { return RecordedScoreSamples() > samples; })) << "the scores are sampled";
    liveRound->TimeRemaining.Set(0.45f);
    DeliverTheBurger();
    ASSERT_TRUE(liveRound->MatchActive.Value());
    Board live = BoardNow();
    ASSERT_GT(live.blue, 0);
    ASSERT_FALSE(live.orders.empty());
    // The round times out on its own; the board as it stood on its last live frame.
    ASSERT_TRUE(RunUntil([&] {
        const Gameplay::Match::LevelKitchen* kitchen = OnScene("Level_1_1_1") ? Kitchen() : nullptr;
        if (kitchen == nullptr || !kitchen->match.round->MatchActive.Value()) {
            return true;
        }
        live = BoardNow();
        return false;
    }));
    EXPECT_FALSE(Gameplay::Replay::ReplayManager::IsRecordingActive()) << "the recording was written";
    BackToTheMenu();
    if (HasFatalFailure()) {
        return;
    }
    const std::shared_ptr<const Gameplay::Replay::ReplayDocument> recorded = ReadLastReplay();
    ASSERT_NE(recorded, nullptr) << "the host wrote the last match";
    ASSERT_TRUE(recorded->Header.Result.has_value());
    EXPECT_EQ(recorded->Header.Result->Reason, "timeout");

    const Board played = ReplayFromTheMenu();
    EXPECT_EQ(played, live) << "the playback ends on the live final scores and orders";
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] finished reason=match_end"));

    // The file as it was written before: the final clock and scores taken out again.
    auto older = std::make_shared<Gameplay::Replay::ReplayDocument>(recorded->CloneShallow());
    std::vector<Gameplay::Replay::ReplayTimelineEvent>& timeline = older->Timeline;
    ASSERT_FALSE(timeline.empty());
    ASSERT_EQ(timeline.back().Type, "match_end");
    const auto end = timeline.end() - 1;
    auto first = end;
    while (first != timeline.begin() && IsClockOrScore((first - 1)->Type)) {
        --first;
    }
    ASSERT_TRUE(first != end) << "the final clock and scores come just before the end";
    timeline.erase(first, end);
    older->Header.TimelineEventCount = static_cast<std::int32_t>(timeline.size());
    int lastSampledBlue = 0;
    for (const Gameplay::Replay::ReplayTimelineEvent& event : timeline) {
        lastSampledBlue =
            event.Type == "score" ? event.Payload.value("blue_score", lastSampledBlue) : lastSampledBlue;
    }
    ASSERT_TRUE(Gameplay::Replay::ReplayStore::WriteLast(older));
    Gameplay::Replay::ReplayStore::InvalidateCache();
    const Board playedOlder = ReplayFromTheMenu();
    EXPECT_EQ(playedOlder.blue, lastSampledBlue) << "it ends on its last sample";
    EXPECT_LT(playedOlder.blue, live.blue) << "which came before the burger";
    EXPECT_EQ(playedOlder.orders, live.orders) << "its orders still play";
    EXPECT_EQ(EventCount("replay_playback_ended"), 2);
    EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr);
}

}  // namespace
}  // namespace Hobnook::App
