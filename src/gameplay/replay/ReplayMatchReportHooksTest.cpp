/*
 * Checks the report hooks against the real ReplayManager: refusal without a host, the number types
 * in the timeline, and a discarded recording. Each test works in its own data folder and between
 * two resets of the statics, since the manager and the store are shared by the whole process.
 */
#include "gameplay/replay/ReplayMatchReportHooks.h"

#include <gtest/gtest.h>

#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/TestFolder.h"

namespace Hobnook::Gameplay::Replay {
namespace {

class ReplayMatchReportHooksTest : public ::testing::Test {
protected:
    Platform::Engine::TestFolder folder;
    ReplayMatchReportHooks hooks;

    void SetUp() override {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        ReplayStore::ResetStatics();
        ReplayManager::ResetStatics();
    }
    void TearDown() override {
        ReplayManager::ResetStatics();
        ReplayStore::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }
    // Starts the recording on the manager directly, with a context that claims to be the host. The
    // hooks' own begin call would collect the facts from a running host, and these tests have
    // none.
    static void BeginTwoPlayers() {
        ReplayRecordContext context;
        context.IsHostOwner = true;
        context.PlayerCount = 2;
        context.Players = {{0, "", "Host", "", "", 0, 0, true}, {1, "", "Player1", "", "", 1, 0, false}};
        ASSERT_TRUE(ReplayManager::BeginMatchRecording(&context));
    }
};

// No network or kitchen is up here, so the collected facts do not make a host and the manager
// refuses.
TEST_F(ReplayMatchReportHooksTest, AProcessThatServesNoKitchenIsNotTheHost) {
    Platform::Engine::LogCapture log;
    EXPECT_FALSE(hooks.BeginMatchRecording(Kitchen::MatchRecordingContext{2, "level_1_1_1", "One", 0, false}));
    EXPECT_TRUE(log.Contains("[ReplayManager] Skip recording: not_host"));
    EXPECT_FALSE(hooks.IsRecordingActive());
}

TEST_F(ReplayMatchReportHooksTest, TheClockIsInSecondsAndTheScoresInWholePoints) {
    BeginTwoPlayers();
    hooks.RecordTimelineEvent("timer", {{"time_in_seconds", 12.5}});
    hooks.RecordTimelineEvent("score", {{"score", 20.0}, {"blue_score", 20.0}, {"red_score", 0.0}});
    const std::vector<ReplayTimelineEvent>& timeline = ReplayManager::ActiveRecording()->Timeline;
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_TRUE(timeline[0].Payload["time_in_seconds"].is_number_float());
    EXPECT_FLOAT_EQ(timeline[0].Payload["time_in_seconds"].get<float>(), 12.5f);
    // Comparing the dumped text checks the number types and key order too: a score kept as
    // floating point would print as 20.0.
    EXPECT_EQ(timeline[1].Payload.dump(), R"({"score":20,"blue_score":20,"red_score":0})");
}

TEST_F(ReplayMatchReportHooksTest, AStoppedTestPlayIsDiscardedAndWritesNothing) {
    BeginTwoPlayers();
    Platform::Engine::LogCapture log;
    hooks.FinalizeMatchRecording("lose", "map_test_stop", true);
    EXPECT_TRUE(log.Contains("[ReplayManager] Discard recording: discarded:map_test_stop"));
    EXPECT_FALSE(hooks.IsRecordingActive());
    // The discard flag must keep the file from being written, beyond ending the recording.
    EXPECT_FALSE(Platform::Engine::Files::Exists(ReplayStore::LastMatchPath()));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
