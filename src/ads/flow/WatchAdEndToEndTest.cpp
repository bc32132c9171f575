// A rewarded offer watched against the fake SDK pays exactly once through a fresh
// hobnook-devserver, also across a kill between the reward and its claim.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/flow/AdPlacementId.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManagerTestRig.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/http/CurlHttpClient.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"

namespace Hobnook::Ads {
namespace {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using DevServer::Testing::DevServerProcess;
using nlohmann::json;

constexpr std::chrono::milliseconds ReplyLimit(15000);

DevServerProcess::Options AdsOn() {
    DevServerProcess::Options options;
    options.ConfigPatch = R"({"serverConfig": {"adsv2": true}})";
    return options;
}

// The signed-in player as the backend client reads it.
class Session : public Backend::ILambdaSessionProvider {
public:
    std::string GetCurrentUid() const override { return Save::SaveData::GetUserId(); }
    std::string GetSavedUserId() const override { return Save::SaveData::GetUserId(); }
    std::string GetUserToken() const override { return Save::SaveData::GetUserToken(); }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

class WatchAdEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        Save::Testing::ConfigureMemorySave();
        WatchAdFlow::ResetStatics();
        // The game's own client on the server instead of the scripted one.
        rig.api.reset();
        StartClient();
        const ServerResponse created = Wait(rig.api->CreateUser("Watcher", "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        const json reply = Data(created);
        Save::SaveData::SetUserId(reply["userData"].value("uid", ""));
        Save::SaveData::SetUserToken(reply.value("tempToken", ""));
        rig.SignIn(reply["userData"].value("uid", ""), reply["userData"].value("coin", 0),
                   reply["userData"].value("gem", 0));
        rig.StartAds();
    }
    void TearDown() override {
        rig.api.reset();
        WatchAdFlow::ResetStatics();
        Save::SaveData::ResetStatics();
        Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    void StartClient() {
        rig.api = std::make_unique<LambdaAPI>(http);
        ASSERT_TRUE(rig.api->Start());
        rig.api->SetSessionProvider(&session);
    }
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(rig.scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        return task.IsSucceeded() ? task.Result() : T{};
    }
    // Frames, the SDK's worker and the network until the condition holds.
    bool RunUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 200 && !done(); ++round) {
            rig.Settle();
            rig.scheduler.Dispatcher().PumpUntil(done, std::chrono::milliseconds(50));
        }
        return done();
    }
    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }
    json ServerWallet() { return Data(Wait(rig.api->GetWallet(true)))["wallet"]; }

    DevServerProcess server{AdsOn()};
    Platform::Http::CurlHttpClient http;
    Session session;
    Testing::AdsManagerTestRig rig;
};

TEST_F(WatchAdEndToEndTest, AWatchedGemOfferRaisesTheWalletByTheServersAmount) {
    const json before = ServerWallet();
    WatchAdRequest request;
    request.placementId = AdPlacementId::MainMenuGemsReward;
    auto watch = WatchAdFlow::TryWatchAdWithResult(std::move(request));
    ASSERT_TRUE(RunUntil([&] { return watch.IsCompleted(); }));
    ASSERT_TRUE(watch.IsSucceeded());
    const RewardedAdResult result = watch.Result();
    EXPECT_EQ(result.ClaimResolution, RewardClaimResolution::Succeeded);
    const json after = ServerWallet();
    EXPECT_GT(after.value("gem", 0), before.value("gem", 0));
    EXPECT_EQ(after.value("gem", 0) - before.value("gem", 0), result.GemsApplied) << "the server's amount";
    EXPECT_EQ(rig.user->Gem(), after.value("gem", 0));
    EXPECT_EQ(rig.user->Coin(), after.value("coin", 0));
    EXPECT_FALSE(rig.manager->PendingRewardClaims().Load());
}

TEST_F(WatchAdEndToEndTest, AKillBetweenRewardAndClaimIsCreditedOnceAtTheNextStartAndARepeatIsReplayed) {
    const json before = ServerWallet();
    // The reward lands while the game has no way to the backend, and then the app is killed.
    rig.api.reset();
    auto show = rig.manager->ShowRewardedAdWithResult();
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }));
    const std::optional<PendingRewardClaimRecord> pending = rig.manager->PendingRewardClaims().Load();
    ASSERT_TRUE(pending) << "kept in the save before any request";
    rig.Restart();

    StartClient();
    ASSERT_TRUE(RunUntil([&] { return !rig.manager->PendingRewardClaims().Load(); }));
    const json credited = ServerWallet();
    EXPECT_EQ(credited.value("gem", 0), before.value("gem", 0) + 5);
    EXPECT_EQ(rig.user->Gem(), credited.value("gem", 0));

    const ServerResponse repeat = Wait(rig.api->ClaimAdReward("", pending->ClaimId, "rewarded", "", false));
    ASSERT_TRUE(repeat.IsSuccess()) << repeat.ErrorMessage();
    EXPECT_TRUE(Data(repeat).value("claim_replayed", false));
    EXPECT_EQ(ServerWallet(), credited) << "credited once";
}

}  // namespace
}  // namespace Hobnook::Ads
