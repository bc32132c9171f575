// A rewarded offer watched against the fake SDK pays exactly once through a fresh
// hobnook-devserver, also across a kill between the reward and its claim, and a claim whose
// answer was lost leaves the device on the server's wallet once it is recovered.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/SaveDataPendingRewardClaimPersistence.h"
#include "ads/flow/AdPlacementId.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManagerTestRig.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/http/CurlHttpClient.h"
#include "profile/UserData.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"

namespace Hobnook::Ads {
namespace {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using DevServer::Testing::DevServerProcess;
using nlohmann::json;

constexpr std::chrono::milliseconds ReplyLimit(15000);
// The first pass over a claim that failed in this run waits this long.
constexpr std::chrono::milliseconds RecoveryDelay(2000);

// The patch switches ads on in the server's config and has to be ready before the server member is
// built.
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

// The game's libcurl client, except that the answer to the next reward claim is lost on its way
// back: the server has settled the claim, the game sees a time-out.
class ClaimReplyLosingHttpClient : public Platform::Http::IHttpClient {
public:
    explicit ClaimReplyLosingHttpClient(Platform::Http::IHttpClient& network) : _network(network) {}

    void LoseNextClaimReply() { _loseNext = true; }
    int ClaimsSent() const { return _claimsSent; }
    int RepliesLost() const { return _repliesLost; }

    // Claim checks and other requests pass through uncounted. The flag is cleared before the send,
    // so one call to LoseNextClaimReply costs exactly one answer and the retry gets through.
    Platform::Async::Task<Platform::Http::HttpResult> Send(
        Platform::Http::HttpRequest request, Platform::Async::CancellationToken token = {}) override {
        if (!IsClaim(request)) {
            return _network.Send(std::move(request), std::move(token));
        }
        ++_claimsSent;
        if (!_loseNext) {
            return _network.Send(std::move(request), std::move(token));
        }
        _loseNext = false;
        return SendAndLoseReply(std::move(request), std::move(token));
    }

private:
    // The parameters travel as JSON text inside the JSON envelope, hence the second parse. Parsing
    // without exceptions turns a malformed body into a value that is not an object, so it counts
    // as no claim.
    static bool IsClaim(const Platform::Http::HttpRequest& request) {
        const json envelope = json::parse(request.body, nullptr, false);
        if (!envelope.is_object() || envelope.value("function", "") != "claimAdReward") {
            return false;
        }
        const json params = json::parse(envelope.value("params", "{}"), nullptr, false);
        return params.is_object() && !params.value("checkOnly", false);
    }
    Platform::Async::Task<Platform::Http::HttpResult> SendAndLoseReply(
        Platform::Http::HttpRequest request, Platform::Async::CancellationToken token) {
        // Waits for the real answer first, so that by the time the game sees its time-out the
        // server has already replied. RepliesLost() therefore tells a test that the claim has been
        // dealt with, and it does not rise when the network itself failed.
        const Platform::Http::HttpResult answer =
            co_await _network.Send(std::move(request), std::move(token));
        if (answer.Answered()) {
            ++_repliesLost;
        }
        co_return Platform::Http::HttpResult::Failure(Platform::Http::HttpFailureKind::Timeout, "reply lost");
    }

    Platform::Http::IHttpClient& _network;
    bool _loseNext = false;
    int _claimsSent = 0;
    int _repliesLost = 0;
};

// Runs the game's own client, claim store and ads manager against a real server process, with only
// the ad SDK faked. The members' order matters: the rig is declared last and so destroyed first,
// while the server, the HTTP clients and the session its client points to still exist.
class WatchAdEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here skips the test body but not TearDown, which is why TearDown asks again
        // whether the server runs before stopping it.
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
        // The uid and token go into the save because Session reads them from there for the
        // requests that follow.
        Save::SaveData::SetUserId(reply["userData"].value("uid", ""));
        Save::SaveData::SetUserToken(reply.value("tempToken", ""));
        // Starting the device on the server's own numbers is what lets the tests later compare the
        // two wallets whole.
        rig.SignIn(reply["userData"].value("uid", ""), reply["userData"].value("coin", 0),
                   reply["userData"].value("gem", 0));
        // The pending claim lives in the save, as in the game.
        AdsManager::InstallClaimPersistence(std::make_shared<SaveDataPendingRewardClaimPersistence>());
        // The restart follows the change of persistence, so the manager under test is one that
        // began its life with the save-backed store.
        rig.Restart();
        rig.StartAds();
        // Gold0 is the only item with a price, as it is the only one the tests buy.
        Save::UserData::SetShopItemPriceLookup([](const std::string& id) -> std::optional<std::string> {
            return id == "Gold0" ? std::optional<std::string>("10:g") : std::nullopt;
        });
    }
    void TearDown() override {
        Save::UserData::SetShopItemPriceLookup({});
        // The client goes before the statics it works with are reset and before the server stops.
        rig.api.reset();
        WatchAdFlow::ResetStatics();
        Save::SaveData::ResetStatics();
        Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    void StartClient() {
        rig.api = std::make_unique<LambdaAPI>(network);
        ASSERT_TRUE(rig.api->Start());
        rig.api->SetSessionProvider(&session);
    }
    // Pumps the dispatcher until the task ends or 15 seconds pass. A failed or late task yields a
    // default value, so the caller can go on to its own check without reading a missing result.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(rig.scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        return task.IsSucceeded() ? task.Result() : T{};
    }
    // Frames, the SDK's worker and the network until the condition holds.
    bool RunUntil(const std::function<bool()>& done) {
        // Up to 200 rounds of at most 50 ms each, so about 10 seconds of pumping before it gives
        // up. The condition is tested many times and must not change anything; the last test after
        // the loop decides the answer.
        for (int round = 0; round < 200 && !done(); ++round) {
            rig.Settle();
            rig.scheduler.Dispatcher().PumpUntil(done, std::chrono::milliseconds(50));
        }
        return done();
    }
    // A response without data becomes a null JSON value instead of a null dereference.
    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }
    json ServerWallet() { return Data(Wait(rig.api->GetWallet(true)))["wallet"]; }
    // Uses the server wallet's keys, so that one comparison covers both currencies.
    json DeviceWallet() const { return {{"coin", rig.user->Coin()}, {"gem", rig.user->Gem()}}; }
    // The player signs in again, the wallet read from the server as the sign-in does.
    void SignInAgain() {
        // The server is read first, so the device starts from a balance that already holds
        // whatever was settled while the game was gone.
        const json wallet = ServerWallet();
        rig.SignIn(Save::SaveData::GetUserId(), wallet.value("coin", 0), wallet.value("gem", 0));
    }
    // Every success the manager reports from now on.
    void CountSuccesses() {
        // Subscribes to the manager that exists now. A restart replaces it, so a test that
        // restarts must call this afterwards.
        rig.manager->RewardClaimSucceeded.Subscribe([this](std::int32_t, std::int32_t) { ++successes; });
    }
    // Toasts are found through the log, where each leaves a line with this mark.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const Platform::Engine::LogLine& line : rig.log.Lines()) {
            if (line.text.find("[Toast] ") != std::string::npos) {
                toasts.push_back(line.text);
            }
        }
        return toasts;
    }

    DevServerProcess server{AdsOn()};
    Platform::Http::CurlHttpClient http;
    ClaimReplyLosingHttpClient network{http};
    Session session;
    int successes = 0;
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
    // The expected rise is taken from the result and not written as a number, so the test holds
    // whatever amount the server grants.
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
    // Copied out now because the recovery empties the store, and the claim id is needed below to
    // send the same claim again.
    const std::optional<PendingRewardClaimRecord> pending = rig.manager->PendingRewardClaims().Load();
    ASSERT_TRUE(pending) << "kept in the save before any request";
    rig.Restart();

    StartClient();
    ASSERT_TRUE(RunUntil([&] { return !rig.manager->PendingRewardClaims().Load(); }));
    const json credited = ServerWallet();
    EXPECT_EQ(credited.value("gem", 0), before.value("gem", 0) + 5);
    EXPECT_EQ(rig.user->Gem(), credited.value("gem", 0));

    // Repeats the settled claim under the same id. The server must answer with success and mark it
    // as replayed, leaving the wallet at the 5 gems credited once.
    const ServerResponse repeat = Wait(rig.api->ClaimAdReward("", pending->ClaimId, "rewarded", "", false));
    ASSERT_TRUE(repeat.IsSuccess()) << repeat.ErrorMessage();
    EXPECT_TRUE(Data(repeat).value("claim_replayed", false));
    EXPECT_EQ(ServerWallet(), credited) << "credited once";
}

// The server is 5 gems ahead of the device after the lost reply, and the purchase then brings the
// device level with it. A recovery that simply added its reward would put the device 5 gems above
// the server, and the final comparison catches that.
TEST_F(WatchAdEndToEndTest, ALostClaimReplyThenAPurchaseLeaveTheDeviceOnTheServersWalletAfterTheRecovery) {
    const json start = ServerWallet();
    CountSuccesses();
    network.LoseNextClaimReply();
    auto show = rig.manager->ShowRewardedAdWithResult();
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }));
    ASSERT_EQ(network.RepliesLost(), 1);
    EXPECT_EQ(show.Result().ClaimResolution, RewardClaimResolution::Indeterminate);
    ASSERT_TRUE(rig.manager->PendingRewardClaims().Load()) << "kept for the recovery";
    EXPECT_EQ(ServerWallet().value("gem", 0), start.value("gem", 0) + 5) << "the server settled the claim";
    EXPECT_EQ(DeviceWallet(), start);

    ASSERT_TRUE(Wait(rig.user->BuyOtherItem("Gold0")));
    const json bought = ServerWallet();
    ASSERT_EQ(DeviceWallet(), bought);

    rig.Wait(RecoveryDelay);
    // Two claims are the lost one and its recovery. Waiting for the cleared record as well makes
    // sure the second answer was processed and not just requested.
    ASSERT_TRUE(
        RunUntil([&] { return network.ClaimsSent() == 2 && !rig.manager->PendingRewardClaims().Load(); }));
    EXPECT_EQ(ServerWallet(), bought) << "the recovery was a replay";
    EXPECT_EQ(DeviceWallet(), bought);
    // The recovered claim is still reported as a success, though it moves no balance.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Toasts().size(), 1u) << "only the lost reply's failure";
}

TEST_F(WatchAdEndToEndTest, AClaimAKillLeftIsRecoveredAtTheNextStartOntoTheWalletOfAPurchaseMadeSince) {
    const json start = ServerWallet();
    network.LoseNextClaimReply();
    auto show = rig.manager->ShowRewardedAdWithResult();
    // Stops as soon as the claim is sent, without waiting for the show to finish, so that the
    // manager can be destroyed with the request still open.
    ASSERT_TRUE(RunUntil([&] { return network.ClaimsSent() == 1; }));
    // Killed with the claim on its way: the server settles it, its answer finds no game.
    rig.DestroyManager();
    // The old client stays alive until the answer has arrived; only then is it replaced below.
    ASSERT_TRUE(RunUntil([&] { return network.RepliesLost() == 1; }));
    EXPECT_FALSE(Save::SaveData::GetPendingAdRewardClaim().empty()) << "the claim waits in the save";
    EXPECT_EQ(ServerWallet().value("gem", 0), start.value("gem", 0) + 5);

    // The next start: a new client, the sign-in, a purchase, and then the recovery pass.
    rig.api.reset();
    StartClient();
    SignInAgain();
    ASSERT_TRUE(Wait(rig.user->BuyOtherItem("Gold0")));
    const json bought = ServerWallet();
    ASSERT_EQ(DeviceWallet(), bought);
    // Restarting after the purchase makes the recovery meet a wallet that already contains both
    // the 5 gems and the purchase, so crediting again would show.
    rig.Restart();
    CountSuccesses();
    ASSERT_TRUE(
        RunUntil([&] { return network.ClaimsSent() == 2 && !rig.manager->PendingRewardClaims().Load(); }));
    EXPECT_TRUE(Save::SaveData::GetPendingAdRewardClaim().empty());
    EXPECT_EQ(ServerWallet(), bought) << "the recovery was a replay";
    EXPECT_EQ(DeviceWallet(), bought);
    EXPECT_EQ(successes, 1);
}

}  // namespace
}  // namespace Hobnook::Ads
