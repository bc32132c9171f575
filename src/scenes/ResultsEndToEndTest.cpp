// A signed-in solo co-op match played to its end in one process, against a
// fresh hobnook-devserver: the match lands on "Results", the co-op screen's
// submission raises the account's stars on the server and the coins it was
// granted appear on the screen, and Next takes the player back to the lobby
// as a solo game.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LevelProgressionService.h"
#include "devserver/testing/DevServerProcess.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/Task.h"
#include "platform/engine/ResourceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/TextElement.h"
#include "save/LevelWireIndex.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "scenes/LevelFlowTestWorld.h"
#include "shell/match/MatchResult.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Core {
namespace {

// Real time, not frames: the server runs in another process and answers at its own pace. A reply
// that never comes ends the wait after 15 s as a failed expectation, not a hang.
constexpr std::chrono::milliseconds ReplyLimit(15000);
constexpr std::int64_t Day = 86400;

// The server's clock sits at today's noon, so a test never straddles a day boundary.
std::int64_t NoonOffset() {
    // Whole seconds since the Unix epoch, so the days cut from it below are UTC days.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Integer division drops the time of day, so the first term is the last UTC midnight. At
    // 08:20:00 UTC, 30000 s into the day, the offset is 43200 - 30000 = 13200 s forward. At 50000
    // s into the day it is 6800 s back.
    return (now / Day) * Day + Day / 2 - now;
}

// The server and its clients, in a base listed before the world so they are
// made before it and outlive it.
struct ResultsBackendClients {
    ResultsBackendClients() : server(DevServer::Testing::DevServerProcess::Options{"", "", NoonOffset(), ""}) {}

    // Members are destroyed in reverse order, so the server, declared first, goes last. The HTTP
    // client stands before the API because the API is built on it.
    DevServer::Testing::DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    std::unique_ptr<Backend::LambdaAPI> api;
    Backend::BackendTestSession session;
    Platform::Engine::ResourceStore store{HOBNOOK_RESOURCE_DIR};
};

class ResultsEndToEndTest : protected ResultsBackendClients, public Testing::LevelFlowTestWorld {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body but TearDown still runs, so TearDown must cope
        // with a null api and a server that is not running.
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        // The clients are pointed at this server before the API object is made and started, so its
        // calls go to this process.
        server.PointClientsAtIt();
        api = std::make_unique<Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        // The API gets a pointer to the fixture's session, which is still empty here. SignUp fills
        // in the uid and the token later, and the calls after it count on both.
        api->SetSessionProvider(&session);
        Save::Testing::ConfigureMemorySave("device-R");
        Backend::LevelProgressionService::ResetStatics();
        HN::UI::HNUIAssets::SetStore(&store);
        HN::UI::ToolkitTemplates::Reset();
        HN::UI::Screens::ResultsLeaveGuard::Reset();
        // The world is set up last and torn down first, so the API, the memory save and the
        // resource store are in place for as long as its scenes run.
        Testing::LevelFlowTestWorld::SetUp();
    }

    void TearDown() override {
        Testing::LevelFlowTestWorld::TearDown();
        HN::UI::ToolkitTemplates::Reset();
        HN::UI::HNUIAssets::SetStore(nullptr);
        HN::UI::Screens::ResultsLeaveGuard::Reset();
        Backend::LevelProgressionService::ResetStatics();
        Save::SaveData::ResetStatics();
        // The API was given the address of session, which is declared after it and would be
        // destroyed before it. Dropping the API here, while the session and the HTTP client still
        // exist, avoids that order.
        api.reset();
        Backend::LambdaConfig::ResetStatics();
        // Stopped only after the API is gone. The check keeps a server that never started from
        // reporting a second failure on top of the one in SetUp.
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Steps frames until done, for at most the reply limit of real time: the
    // backend answers from its own process.
    bool StepUntilReplied(const std::function<bool()>& done) {
        // The steady clock does not jump when the system time is changed, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + ReplyLimit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step();
        }
        // Asked once more after the loop, so a reply that arrived in the last frame before the
        // deadline still counts.
        return done();
    }
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // EXPECT and not ASSERT, because an ASSERT needs a function returning void. On a timeout
        // or a failed task the caller gets a default T, and Result() is read only after a success.
        EXPECT_TRUE(StepUntilReplied([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }
    static nlohmann::json Data(const Backend::ServerResponse& response) {
        // Printing the body and parsing it again gives the caller a JSON value of its own,
        // independent of the response. A response without a body gives a null JSON value.
        return response.JsonData() != nullptr ? nlohmann::json::parse(response.JsonData()->dump()) : nlohmann::json();
    }
    void SignUp(const std::string& name) {
        const Backend::ServerResponse created = Wait(api->CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        // The reply nests the uid under userData but has the token at its top level. A missing
        // field reads as empty, which the check below catches for the uid.
        session.uid = Data(created)["userData"].value("uid", "");
        session.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(session.uid.empty());
    }
    int Coins() {
        const Backend::ServerResponse wallet = Wait(api->GetWallet(true));
        EXPECT_TRUE(wallet.IsSuccess()) << wallet.ErrorMessage();
        // A reply without a coin field reads as -1. The test's grant is above zero, so two such
        // reads cannot satisfy its final sum by accident.
        return Data(wallet)["wallet"].value("coin", -1);
    }
    std::map<int, int> ServerStars() {
        const Backend::ServerResponse levels = Wait(api->GetUserLevels());
        EXPECT_TRUE(levels.IsSuccess()) << levels.ErrorMessage();
        std::set<int> owned;
        std::map<int, int> stars;
        // The parser fills both collections; the owned levels are dropped and the stars are
        // returned by level number. The test expects a level without stars to have no entry.
        EXPECT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(Data(levels)["levels"], owned, stars));
        return stars;
    }
    HN::UI::Screens::GameOverTeamScreen* TeamScreen() const {
        // Looked up on each call and not kept, because the screen goes when its scene does. The
        // result is null while no such screen exists.
        return runtime.FindFirstObjectOfType<HN::UI::Screens::GameOverTeamScreen>();
    }
    std::string ScreenText(const std::string& name) const {
        HN::UI::Screens::GameOverTeamScreen* screen = TeamScreen();
        // No screen, no view and no element of that name all read as empty text, so this can be
        // called while the screen is still coming up.
        auto* label = screen != nullptr && screen->View() != nullptr
                          ? screen->View()->Q<Platform::UI::Document::TextElement>(name)
                          : nullptr;
        return label != nullptr ? label->Text() : std::string();
    }
};

TEST_F(ResultsEndToEndTest, ASignedInSoloMatchSubmitsItsStarsShowsItsCoinsAndNextReturnsToTheLobbySolo) {
    SignUp("Results");
    // Read before the match, so the test compares the change in coins and does not depend on what
    // a new account starts with.
    const int coinsBefore = Coins();
    EXPECT_EQ(ServerStars().count(1), 0u) << "a new account has no stars on level 1";

    StartSoloMatch();
    const Gameplay::Match::LevelKitchen* match = Kitchen();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(StepUntil([&] { return match->match.round->MatchActive.Value(); })) << "the round runs";
    // The award comes once the round is active. It is made large to earn stars whatever the
    // level's thresholds are, and the test reads the star count afterwards without assuming a
    // number.
    match->match.score->Award(100000);
    match->match.round->EndMatch(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Results"; })) << "at " << ActiveScene();
    ASSERT_TRUE(MatchResult::HasValue);
    // Copied now because leaving the results clears the match record, and the server's stars are
    // compared with this value later.
    const int stars = MatchResult::Stars;
    ASSERT_GE(stars, 1) << "the score earns stars";

    ASSERT_TRUE(StepUntil([&] { return TeamScreen() != nullptr; })) << "the co-op results screen is up";
    EXPECT_EQ(ScreenText("bill"), "#001");
    // The submission's reply puts the granted coins on the screen.
    ASSERT_TRUE(StepUntilReplied([&] { return ScreenText("amount") != "+0"; })) << ScreenText("amount");
    // The label is a plus sign and a number, so "+80" loses its first character and reads as 80.
    // The screen starts at "+0", which is why the wait above looks for a change from it.
    const int granted = std::stoi(ScreenText("amount").substr(1));
    EXPECT_GT(granted, 0);
    EXPECT_EQ(Coins(), coinsBefore + granted) << "the server paid what the screen shows";
    const std::map<int, int> serverStars = ServerStars();
    ASSERT_EQ(serverStars.count(1), 1u);
    EXPECT_EQ(serverStars.at(1), stars);

    // Next: no party check for a solo match, back to the lobby as a solo game.
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
    TeamScreen()->PressNext();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Lobby"; })) << "at " << ActiveScene();
    EXPECT_FALSE(MatchResult::HasValue) << "the leave cleared the record";
    EXPECT_TRUE(Net::Session::LobbySessionIntent::IsSingleplay);
    EXPECT_EQ(Net::Session::LobbySessionIntent::ModeLabel, "Singleplay");
    // The party check logs under this prefix, so its absence shows that the solo path skipped the
    // check and did not merely pass it.
    EXPECT_FALSE(log.Contains("[Results] party check"));
    EXPECT_FALSE(HN::UI::Screens::ResultsLeaveGuard::IsInFlight());
}

}  // namespace
}  // namespace Hobnook::Core
