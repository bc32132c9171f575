// The app flow around a match in one process: a solo match loads
// "Level_1_1_1" through the router, the local host starts, the players
// spawn, the round ends through the score and round services, the match's
// end fills the match record and "Results" loads; a second solo match starts
// clean, and an exit from it lands in "Lobby".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/Task.h"
#include "scenes/LevelFlowTestWorld.h"
#include "scenes/LevelSceneBuilder.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"

namespace Hobnook::Core {
namespace {

class LevelFlowEndToEndTest : public Testing::LevelFlowTestWorld {};

TEST_F(LevelFlowEndToEndTest, EveryCatalogLevelAndTheShellScenesAreRegistered) {
    ASSERT_EQ(registered.size(), 15u + 2u + 1u + 1u + 3u);
    EXPECT_EQ(registered.front(), "Level_1_1_1");
    EXPECT_EQ(registered[14], "Level_1_1_15");
    EXPECT_EQ(registered[15], "Pvp_1");
    EXPECT_EQ(registered[16], "Pvp_2");
    EXPECT_EQ(registered[17], "LevelTutorial");
    EXPECT_EQ(registered[18], "KitchenGym") << "user maps have their scene, outside the campaign";
    for (const std::string& name : registered) {
        EXPECT_TRUE(SceneRouter::IsBuildScene(name)) << name;
    }
    EXPECT_EQ(SceneRouter::PlayableLevelCount(), 15);
    // The campaign gets harder: the target never falls and the last shift is shorter than the first.
    int lastTarget = 0;
    for (const auto& level : kitchen->levels->coopLevels) {
        EXPECT_GE(level->levelConfig->baseTargetScore, lastTarget) << level->levelId;
        lastTarget = level->levelConfig->baseTargetScore;
    }
    EXPECT_LT(kitchen->levels->coopLevels.back()->levelConfig->roundSeconds,
              kitchen->levels->coopLevels.front()->levelConfig->roundSeconds);
}

TEST_F(LevelFlowEndToEndTest, EveryLevelSceneBuildsAllItsCountersAndItsMatch) {
    std::vector<Gameplay::Kitchen::LevelCatalog::Definition> levels = kitchen->levels->coopLevels;
    levels.insert(levels.end(), kitchen->levels->pvpLevels.begin(), kitchen->levels->pvpLevels.end());
    for (const Gameplay::Kitchen::LevelCatalog::Definition& level : levels) {
        const std::string scene = LevelSceneBuilder::SceneNameOf(*level);
        ASSERT_TRUE(runtime.LoadScene(scene)) << scene;
        Step();
        const Gameplay::Match::LevelKitchen* built = Kitchen();
        ASSERT_NE(built, nullptr) << scene;
        EXPECT_EQ(built->counters.size(), level->counters.size()) << scene << ": every placed station is a counter";
        EXPECT_EQ(built->spawnPoints.size(), 4u) << scene;
        EXPECT_NE(built->match.round, nullptr) << scene;
        EXPECT_EQ(built->platforms.size(), level->movingPlatforms.size()) << scene;
        // Between two matches the player passes a shell scene, where the match networking stops.
        ASSERT_TRUE(runtime.LoadScene("Results"));
        Step();
        EXPECT_FALSE(network->IsServerStarted()) << "after " << scene;
    }
}

TEST_F(LevelFlowEndToEndTest, TheTutorialSceneGetsTheTutorialsTaskOverItsKitchen) {
    ASSERT_TRUE(runtime.LoadScene("LevelTutorial"));
    Step();
    ASSERT_NE(Kitchen(), nullptr);
    EXPECT_EQ(Kitchen()->counters.size(), kitchen->levels->tutorialLevel->counters.size());
    const Gameplay::Tutorial::TutorialTask* task = runtime.FindFirstObjectOfType<Gameplay::Tutorial::TutorialTask>();
    ASSERT_NE(task, nullptr);
    EXPECT_NE(task->deliverCounter.Get(), nullptr) << "the task found the kitchen's window";
}

TEST_F(LevelFlowEndToEndTest, ASoloMatchRunsToResultsThenASecondStartsCleanAndItsExitLandsInTheLobby) {
    StartSoloMatch();
    const Gameplay::Match::LevelKitchen* first = Kitchen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counters.size(), 9u) << "the first level's counters";
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 1);

    // The round ends through the score and round services.
    ASSERT_TRUE(StepUntil([&] { return first->match.round->MatchActive.Value(); })) << "the round runs";
    first->match.score->Award(90);
    first->match.round->EndMatch(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Results"; })) << "at " << ActiveScene();
    EXPECT_TRUE(MatchResult::HasValue);
    EXPECT_EQ(MatchResult::Score, 90);
    EXPECT_TRUE(MatchResult::Players().empty()) << "a solo match has no room roster; the orchestrator's is empty";
    EXPECT_FALSE(network->IsServerStarted()) << "leaving the gameplay scenes stopped the match networking";
    EXPECT_FALSE(network->IsClientStarted());
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 0) << "the level's spawner went with its scene";

    // A second solo match starts clean: its own host, one spawner, two cooks.
    MatchResult::Clear();
    StartSoloMatch();
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 1);
    EXPECT_EQ(PlayerCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return Kitchen()->match.round->MatchActive.Value(); }));
    EXPECT_EQ(Kitchen()->match.score->BlueScore(), 0);

    // Leaving from inside the match goes back to the lobby.
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading() && !MatchExitService::IsExitInFlight(); }));
    Platform::Async::Task<void> exit = MatchExitService::RequestExitAsync();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Lobby"; })) << "at " << ActiveScene();
    EXPECT_TRUE(exit.IsCompleted());
    EXPECT_FALSE(network->IsServerStarted());
    Step();
    EXPECT_TRUE(log.Contains("[LobbySceneBootstrap] No room")) << "the lobby's bootstrap ran";
    EXPECT_TRUE(log.Contains("[MatchExit] exit complete dest=lobby host=0 online=False replay=False"));
    EXPECT_FALSE(MatchResult::HasValue) << "an exit records no result";
}

}  // namespace
}  // namespace Hobnook::Core
