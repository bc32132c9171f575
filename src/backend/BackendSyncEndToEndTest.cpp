// The level progression service and the daily mission reporter against a
// fresh hobnook-devserver process, through the game's own backend client
// over libcurl. The server's clock sits at today's noon, so a test never
// straddles a day boundary.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/DailyMissionMatchReporter.h"
#include "backend/IBackendAccount.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LevelProgressionService.h"
#include "devserver/testing/DevServerProcess.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "save/LevelProgressStore.h"
#include "save/LevelWireIndex.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Backend {
namespace {

using DevServer::Testing::DevServerProcess;
using nlohmann::json;

// An upper limit for one reply; the wait ends as soon as the task completes.
constexpr std::chrono::milliseconds ReplyLimit(15000);
constexpr std::int64_t Day = 86400;

std::int64_t NoonOffset() {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The division drops the time of day. With now at 100000 the day starts at 86400 and its noon
    // is 129600, so the offset is 29600. Before noon it is positive, after noon negative. The day
    // is a UTC day.
    return (now / Day) * Day + Day / 2 - now;
}

using Session = BackendTestSession;

// A signed-in account that records the levels unlocked locally and ignores wallet grants. Its uid
// and generation never change, so a ticket taken from it stays current while it is installed.
class Account : public IBackendAccount {
public:
    std::set<int> owned;

    std::string Uid() const override { return ""; }
    std::uint64_t SignInGeneration() const override { return 1; }
    int Coin() const override { return 0; }
    int Gem() const override { return 0; }
    std::int64_t WalletRevision() const override { return 0; }
    void ApplyWalletGrant(std::optional<int>, std::optional<int>) override {}
    void EnsureLevelOwnedLocally(int level, int) override { owned.insert(level); }
};

class BackendSyncEndToEndTest : public ::testing::Test {
protected:
    // The offset is computed for each fixture object, and so anew for each test.
    BackendSyncEndToEndTest() : server(DevServerProcess::Options{"", "", NoonOffset(), ""}) {}

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        // The address must be set before Start, which is given no URL here.
        server.PointClientsAtIt();
        api = std::make_unique<LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        api->SetSessionProvider(&session);

        Hobnook::Save::Testing::ConfigureMemorySave();
        Core::LevelSession::SetCatalogLoader([] { return std::optional<Core::LevelCatalog>(); });
        LevelProgressionService::ResetStatics();
        // The lookup hands out the fixture's own member, so TearDown has to remove it before that
        // member dies.
        CurrentBackendAccount::Install([this] { return &account; });
    }

    void TearDown() override {
        CurrentBackendAccount::ResetStatics();
        LevelProgressionService::ResetStatics();
        Save::SaveData::ResetStatics();
        Core::LevelSession::ResetStatics();
        // Members are destroyed in reverse order, which would end the session before the client
        // that holds a pointer to it. Resetting the client here avoids that.
        api.reset();
        LambdaConfig::ResetStatics();
        // A server that never came up, or that a test stopped and did not restart, has nothing
        // left to stop.
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Runs the main-thread dispatcher on the test's own thread until the task completes, because
    // blocking that thread would keep its continuations from running. A timeout or a failed task
    // marks the test as failed and gives a default value, so the caller carries on.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }
    void Wait(const Platform::Async::Task<void>& task) {
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        EXPECT_TRUE(task.IsSucceeded());
    }

    // Goes through text to get a plain json value of its own, independent of the response. A
    // response without data gives a null value.
    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    void SignUp(const std::string& name) {
        const ServerResponse created = Wait(api->CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        // The client holds a pointer to this session, so setting the uid and token here makes the
        // calls that follow run as the new player.
        session.uid = Data(created)["userData"].value("uid", "");
        session.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(session.uid.empty());
    }

    int Coins() {
        const ServerResponse wallet = Wait(api->GetWallet(true));
        EXPECT_TRUE(wallet.IsSuccess()) << wallet.ErrorMessage();
        // The default of -1 keeps a missing balance apart from a real balance of 0.
        return Data(wallet)["wallet"].value("coin", -1);
    }

    // The server's owned levels and stars, 1-based.
    std::pair<std::set<int>, std::map<int, int>> ServerLevels() {
        const ServerResponse levels = Wait(api->GetUserLevels());
        EXPECT_TRUE(levels.IsSuccess()) << levels.ErrorMessage();
        std::set<int> owned;
        std::map<int, int> stars;
        EXPECT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(Data(levels)["levels"], owned, stars));
        return {owned, stars};
    }

    // The summed progress of the day's missions.
    int MissionProgress() {
        const ServerResponse missions = Wait(api->GetDailyMissions());
        EXPECT_TRUE(missions.IsSuccess()) << missions.ErrorMessage();
        int total = 0;
        // Held in a named value because the loop below takes references into it.
        const json data = Data(missions);
        for (const json& mission : data["missions"]) {
            // A mission without a progress field adds 0.
            total += mission.value("progress", 0);
        }
        return total;
    }

    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Platform::Async::TestScheduler scheduler;
    DevServerProcess server;
    // Declared before the client that is built on it, so it outlives the client.
    Platform::Http::CurlHttpClient http;
    std::unique_ptr<LambdaAPI> api;
    Session session;
    Account account;
};

TEST_F(BackendSyncEndToEndTest, AClearedLevelPaysAndUnlocksTheNextOnTheServer) {
    SignUp("Clearer");
    // Comparing with the balance before the clear keeps the test independent of the coins a new
    // player starts with.
    const int before = Coins();
    const auto outcome = Wait(LevelProgressionService::SubmitCoopResultWithOutcomeAsync(1, 3));

    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->Level(), 1);
    EXPECT_GT(outcome->CoinsRewarded(), 0);
    EXPECT_EQ(Coins(), before + outcome->CoinsRewarded());
    const auto [owned, stars] = ServerLevels();
    EXPECT_TRUE(owned.count(2)) << "level 2 is owned on the server";
    EXPECT_EQ(stars.at(1), 3);
    // The unlock also has to reach the local account: clearing level 1 records level 2 there, and
    // nothing else.
    EXPECT_EQ(account.owned, std::set<int>{2});
    EXPECT_FALSE(Save::LevelProgressStore::HasPending());
}

TEST_F(BackendSyncEndToEndTest, AClearWhileTheServerIsDownIsDeliveredAfterItRestarts) {
    SignUp("Offline");
    // Stopped only after the sign-up, so the player already exists in the data the restarted
    // server loads.
    ASSERT_TRUE(server.Stop());
    const auto outcome = Wait(LevelProgressionService::SubmitCoopResultWithOutcomeAsync(1, 2));
    EXPECT_FALSE(outcome.has_value());
    // The failed submit leaves one entry of level and stars: level 1 with 2 stars.
    EXPECT_EQ(Save::LevelProgressStore::PendingSnapshot(), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(api->IsOnline());

    // The fixture starts a stopped server again on a new port, with the
    // same data; the client follows it there.
    server.Restart(NoonOffset());
    ASSERT_TRUE(server.IsRunning()) << "the server did not come back";
    server.PointClientsAtIt();
    ASSERT_TRUE(api->Start(LambdaConfig::ServerUrl()));
    // The same client and session send the queued clear, so it counts for the player who signed up
    // before the stop. The entry must leave the queue once it is delivered.
    Wait(LevelProgressionService::FlushPendingAsync());
    EXPECT_FALSE(Save::LevelProgressStore::HasPending());
    const auto [owned, stars] = ServerLevels();
    EXPECT_TRUE(owned.count(2));
    EXPECT_EQ(stars.at(1), 2);
}

TEST_F(BackendSyncEndToEndTest, AReportedMatchAdvancesTheDaysMissionsOnce) {
    SignUp("Reporter");
    // The reporter takes the level, the mode and the player count from these statics when it
    // builds its report, so they are set before ReportAsync.
    Core::LevelSession::SelectedLevelId = "level_1_1_1";
    Net::Session::LobbySessionIntent::Clear();
    // Two is the smallest count that ClampTotalPlayers passes on unchanged.
    Telemetry::AnalyticsEvents::SetPlayerCount(2);
    const int before = MissionProgress();

    DailyMissionMatchReporter reporter;
    reporter.NotifyMatchSessionStarted();
    // Three stars are at least one, so the match is reported as a win.
    Wait(reporter.ReportAsync(300, 3));
    ASSERT_TRUE(reporter.IsReportSentThisMatch());
    const int after = MissionProgress();
    EXPECT_GT(after, before);

    // The same session again changes nothing, nor does a resend of one event.
    Wait(reporter.ReportAsync(300, 3));
    // This repeat never leaves the client: the sent flag makes ReportAsync return before it looks
    // for a sender.
    EXPECT_EQ(MissionProgress(), after);
    // Calling the client directly goes past the reporter's own guard, so here the server itself
    // has to recognise the repeated event id.
    const ServerResponse resent =
        Wait(api->ReportDailyMissionMatchCompleted(2, "match_resend", 0, "dme_resend_1", "story", true, 300));
    ASSERT_TRUE(resent.IsSuccess()) << resent.ErrorMessage();
    // Read after the first send, because dme_resend_1 is a new event then and may advance the
    // missions itself.
    const int once = MissionProgress();
    const ServerResponse again =
        Wait(api->ReportDailyMissionMatchCompleted(2, "match_resend", 0, "dme_resend_1", "story", true, 300));
    ASSERT_TRUE(again.IsSuccess()) << again.ErrorMessage();
    EXPECT_EQ(MissionProgress(), once);
}

}  // namespace
}  // namespace Hobnook::Backend
