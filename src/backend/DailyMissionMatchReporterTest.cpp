#include "backend/DailyMissionMatchReporter.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/BackendTestFakes.h"
#include "backend/DailyMissionMatchReportPolicy.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Backend {
namespace {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Policy = DailyMissionMatchReportPolicy;

struct SentReport {
    int totalPlayers;
    std::string matchId;
    std::int64_t endedAt;
    std::string eventId;
    std::string gameMode;
    bool isWin;
    int score;
};

// A sender whose replies the test hands out one by one.
class ReporterTest : public ::testing::Test {
protected:
    static constexpr std::int64_t Now = 1'735'700'000;

    ReporterTest()
        : reporter(
              [this]() -> DailyMissionMatchReporter::ReportSender {
                  if (!senderAvailable) {
                      return {};
                  }
                  return [this](int players, std::string matchId, std::int64_t endedAt, std::string eventId,
                                std::string mode, bool win, int score) -> Task<ServerResponse> {
                      sent.push_back({players, matchId, endedAt, eventId, mode, win, score});
                      if (throwNext) {
                          throwNext = false;
                          throw std::runtime_error("send\nexploded");
                      }
                      TaskCompletionSource<ServerResponse> reply;
                      replies.push_back(reply);
                      return reply.Task();
                  };
              },
              [this](std::chrono::milliseconds wait) {
                  delays.push_back(static_cast<int>(wait.count()));
                  return Platform::Async::CompletedTask();
              },
              [this] { return now; }, [this](int, int) { return randomValue; }) {
        Core::LevelSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Net::Session::LobbySessionIntent::IsPvpModeSelected = false;
        Telemetry::AnalyticsEvents::SetPlayerCount(2);
        reporter.NotifyMatchSessionStarted();
    }
    ~ReporterTest() override {
        // Reports still waiting for a reply end, so that none stays suspended.
        while (!replies.empty()) {
            Reply(ServerResponse::Failure("end of test"));
        }
        Core::LevelSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
    }

    void Reply(const ServerResponse& response) {
        ASSERT_FALSE(replies.empty());
        TaskCompletionSource<ServerResponse> next = replies.front();
        replies.pop_front();
        next.TrySetResult(response);
        scheduler.RunUntilIdle();
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    bool senderAvailable = true;
    bool throwNext = false;
    std::int64_t now = Now;
    int randomValue = 1234567;
    std::vector<SentReport> sent;
    std::deque<TaskCompletionSource<ServerResponse>> replies;
    std::vector<int> delays;
    DailyMissionMatchReporter reporter;
};

TEST_F(ReporterTest, OneAcceptedReportPerSession) {
    Core::LevelSession::SelectedLevelId = "level_1_1_2";
    Task<void> first = reporter.ReportAsync(250, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(reporter.IsReportInFlight());

    // While the first is in flight a second one does nothing.
    Task<void> second = reporter.ReportAsync(250, 3);
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(sent.size(), 1u);

    Reply(ServerResponse::Success(Json::object()));
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(reporter.IsReportSentThisMatch());
    EXPECT_FALSE(reporter.IsReportInFlight());

    // And after it was accepted, too.
    reporter.ReportAsync(250, 3);
    EXPECT_EQ(sent.size(), 1u);

    const SentReport& report = sent[0];
    EXPECT_EQ(report.totalPlayers, 2);
    EXPECT_EQ(report.matchId, "match_level_1_1_2_1735700000");
    EXPECT_EQ(report.endedAt, Now);
    EXPECT_EQ(report.eventId, "dme_1735700000_234567");
    EXPECT_EQ(report.gameMode, "story");
    EXPECT_TRUE(report.isWin);
    EXPECT_EQ(report.score, 250);
}

TEST_F(ReporterTest, ARetryReusesTheIdsAndTheEndTime) {
    Task<void> report = reporter.ReportAsync(-5, 0);
    now += 60;
    Reply(ServerResponse::Failure("server\r\nbusy"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(delays, std::vector<int>{350});
    EXPECT_TRUE(log.Contains("[AppConfig] Daily mission report failed (attempt 1/2): server  busy"));
    Reply(ServerResponse::Success(Json::object()));
    EXPECT_TRUE(report.IsSucceeded());
    EXPECT_TRUE(reporter.IsReportSentThisMatch());

    EXPECT_EQ(sent[1].eventId, sent[0].eventId);
    EXPECT_EQ(sent[1].matchId, sent[0].matchId);
    EXPECT_EQ(sent[1].endedAt, sent[0].endedAt);
    EXPECT_EQ(sent[0].score, 0);
    EXPECT_FALSE(sent[0].isWin);
}

TEST_F(ReporterTest, TwoFailuresLeaveTheSessionOpenWithTheSameIds) {
    throwNext = true;
    Task<void> report = reporter.ReportAsync(10, 1);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(log.Contains("[AppConfig] Daily mission report threw (attempt 1/2): send exploded"));
    Reply(ServerResponse::Failure("down"));
    EXPECT_TRUE(report.IsSucceeded());
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(delays.size(), 1u);
    EXPECT_FALSE(reporter.IsReportSentThisMatch());
    EXPECT_FALSE(reporter.IsReportInFlight());

    // A later report in the same session tries again with the same ids.
    now += 100;
    reporter.ReportAsync(10, 1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].eventId, sent[0].eventId);
    EXPECT_EQ(sent[2].matchId, sent[0].matchId);
    EXPECT_EQ(sent[2].endedAt, Now + 100);
}

TEST_F(ReporterTest, ANewSessionDuringTheAwaitIsLeftAlone) {
    Task<void> old = reporter.ReportAsync(10, 1);
    reporter.NotifyMatchSessionStarted();
    Task<void> fresh = reporter.ReportAsync(20, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].eventId, "");

    // The old session's failure neither retries nor clears the new flag.
    Reply(ServerResponse::Failure("late"));
    EXPECT_TRUE(old.IsSucceeded());
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(reporter.IsReportInFlight());
    EXPECT_TRUE(delays.empty());

    // Nor does its late success mark the new session as sent.
    reporter.NotifyMatchSessionStarted();
    Reply(ServerResponse::Success(Json::object()));
    EXPECT_TRUE(fresh.IsSucceeded());
    EXPECT_FALSE(reporter.IsReportSentThisMatch());
}

TEST_F(ReporterTest, NoSenderMeansNoReportAndALaterTry) {
    senderAvailable = false;
    log.Clear();
    Task<void> report = reporter.ReportAsync(10, 1);
    EXPECT_TRUE(report.IsSucceeded());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(reporter.IsReportInFlight());
    EXPECT_TRUE(log.Lines().empty());
    senderAvailable = true;
    reporter.ReportAsync(10, 1);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ReporterTest, GameModeAndPlayerCountFromTheSession) {
    struct Case {
        const char* levelId;
        const char* modeLabel;
        int players;
        const char* mode;
        int reportedPlayers;
    };
    const Case cases[] = {
        {"PVP_Arena_1", "", 4, "pvp", 4},
        {"level_1_1_1", "2v2", 2, "pvp", 2},
        {"kelvo_trial", "", 1, "kelvo", 1},
        {"level_1_1_1", "Kelvo Night", 0, "kelvo", 1},
        {"", "", 3, "story", 3},
    };
    for (const Case& c : cases) {
        Core::LevelSession::SelectedLevelId = c.levelId;
        Net::Session::LobbySessionIntent::ModeLabel = c.modeLabel;
        Telemetry::AnalyticsEvents::SetPlayerCount(c.players);
        reporter.NotifyMatchSessionStarted();
        reporter.ReportAsync(1, 1);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().gameMode, c.mode) << c.levelId << "/" << c.modeLabel;
        EXPECT_EQ(sent.back().totalPlayers, c.reportedPlayers) << c.levelId;
    }
    EXPECT_EQ(sent.back().matchId, "match_1735700000");
}

TEST(DailyMissionMatchReportPolicyTest, Rules) {
    EXPECT_TRUE(Policy::MayStartReport(false, false));
    EXPECT_FALSE(Policy::MayStartReport(true, false));
    EXPECT_FALSE(Policy::MayStartReport(false, true));

    EXPECT_EQ(Policy::BuildEventId(1700, 1234567), "dme_1700_234567");
    EXPECT_EQ(Policy::BuildEventId(-5, -3), "dme_0_0");
    EXPECT_EQ(Policy::BuildMatchId(1700, std::string(50, 'a') + "  "),
              "match_" + std::string(48, 'a') + "_1700");
    EXPECT_EQ(Policy::BuildMatchId(1700, "  lvl  "), "match_lvl_1700");
    EXPECT_EQ(Policy::BuildMatchId(-1, std::nullopt), "match_0");
    EXPECT_EQ(Policy::BuildMatchId(1700, "   "), "match_1700");

    EXPECT_EQ(Policy::ClampTotalPlayers(0), 1);
    EXPECT_EQ(Policy::ClampTotalPlayers(1), 1);
    EXPECT_EQ(Policy::ClampTotalPlayers(4), 4);
    EXPECT_EQ(Policy::ClampScore(-1), 0);
    EXPECT_EQ(Policy::ClampScore(7), 7);
    EXPECT_FALSE(Policy::InferWinFromStars(0));
    EXPECT_TRUE(Policy::InferWinFromStars(1));

    struct Case {
        std::optional<std::string> levelId;
        bool pvp;
        bool kelvo;
        std::optional<std::string> label;
        const char* mode;
    };
    const Case cases[] = {
        {"level_1", true, false, "", "pvp"},
        {" PvP_x ", false, false, "", "pvp"},
        {"pvpx", false, false, "", "story"},
        {"level_kelvo", false, false, "", "kelvo"},
        {"level_1", false, true, "", "kelvo"},
        {"level_1", false, false, " 2v2 ", "pvp"},
        {"level_1", false, false, "TwoVsTwo", "pvp"},
        {"level_1", false, false, "PVP room", "pvp"},
        {"level_1", false, false, "KELVO", "kelvo"},
        {std::nullopt, false, false, std::nullopt, "story"},
        {"", false, false, "", "story"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Policy::DeriveGameMode(c.levelId, c.pvp, c.kelvo, c.label), c.mode)
            << c.levelId.value_or("<none>") << "/" << c.label.value_or("<none>");
    }
}

// The default sender is the live client's match report, with the client's
// own fallbacks.
class ReporterDefaultSenderTest : public Testing::BackendClientFixture {};

TEST_F(ReporterDefaultSenderTest, SendsThroughTheLiveClient) {
    Telemetry::AnalyticsRecorder analytics;
    Telemetry::AnalyticsEvents::SetPlayerCount(2);
    Core::LevelSession::SelectedLevelId = "level_1_1_3";
    Answer(200, "{}");
    DailyMissionMatchReporter defaults(
        {}, {}, [] { return std::int64_t{1700}; }, [](int, int) { return 42; });
    defaults.NotifyMatchSessionStarted();
    defaults.Report(90, 2);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(defaults.IsReportSentThisMatch());
    EXPECT_EQ(LastFunction(), "reportDailyMissionEvent");
    EXPECT_EQ(LastParams(),
              R"({"uid":"u1","event":{"event_type":"MATCH_COMPLETED","event_id":"dme_1700_42",)"
              R"("match_id":"match_level_1_1_3_1700","total_players":2,"game_mode":"story","is_win":true,)"
              R"("score":90,"ended_at":1700}})");
    Core::LevelSession::ResetStatics();

    api.reset();
    EXPECT_FALSE(DailyMissionMatchReporter::ResolveSender());
}

}  // namespace
}  // namespace Hobnook::Backend
