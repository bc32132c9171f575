// The game's own backend client (LambdaAPI over libcurl, the push socket
// over Beast) and its reply readers against a fresh hobnook-devserver
// process. Time moves only through the server's --clock-offset flag.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/rules/AdsRewardClaimPolicy.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaErrorRules.h"
#include "core/ServerConfigReader.h"
#include "net/social/InviteSession.h"
#include "net/social/SocialGraph.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/eos/EosBackendSetting.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/websocket/BeastWebSocket.h"
#include "save/DailyLoginRewardParser.h"
#include "save/DailyMissionParser.h"
#include "save/LevelWireIndex.h"
#include "save/ReferralStatusParser.h"
#include "testing/DevServerProcess.h"

namespace Hobnook::DevServer {
namespace {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using nlohmann::json;
using Testing::DevServerProcess;

// Longest wait for one reply. A reply that does not come fails the test after 15 seconds instead
// of hanging the run.
constexpr std::chrono::milliseconds ReplyLimit(15000);
// In seconds, the unit of the server's clock offset.
constexpr std::int64_t Day = 86400;

// One running copy of the game as the backend client sees it.
class CopySession : public Backend::ILambdaSessionProvider {
public:
    // Empty until SignUp stores the new uid, so an unused copy acts as a signed-out client.
    std::string uid;
    // The text "null", not an empty string, means no token. GetSavedUserId answers with the same
    // text while uid is empty.
    std::string token = "null";

    std::string GetCurrentUid() const override { return uid; }
    std::string GetSavedUserId() const override { return uid.empty() ? "null" : uid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// The server's clock at 12:00 UTC of today, so a test never straddles midnight.
std::int64_t NoonOffset() {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Integer division drops the time of day and leaves midnight UTC; half a day is added and the
    // present time taken off. At 10:00 this gives +7200, at 15:00 it gives -10800, so the offset
    // stays within half a day either way.
    return (now / Day) * Day + Day / 2 - now;
}

// Each test gets its own server process, HTTP client and sessions. Calls go out over real
// connections, and their tasks complete while Wait pumps the dispatcher on the test thread. A
// derived fixture passes a JSON patch up through the constructor, because the configuration has to
// be known when the server is started.
class BackendEndToEndTest : public ::testing::Test {
protected:
    explicit BackendEndToEndTest(std::string configPatch = "")
        : server(DevServerProcess::Options{"", "", NoonOffset(), std::move(configPatch)}), api(http) {}

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs against a server that is
        // not there. The order matters after that: the addresses are set before the client starts,
        // and a session provider is in place before the first call.
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt(&preferences);
        ASSERT_TRUE(api.Start());
        api.SetSessionProvider(&first);
    }

    void TearDown() override {
        // The addresses live in process-wide statics, so leaving them set would aim later tests at
        // this server's port. TearDown also runs after a failed test.
        Backend::LambdaConfig::ResetStatics();
        EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // Pumping runs the work queued for this thread while the task is pending. A task that
        // failed throws from Result(), which the test of the refused socket relies on.
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        return task.Result();
    }

    // Sends the parameters as given and adds no uid, which the test of the missing uid depends on.
    // The provider stays set to this copy after the call; it supplies the token that the client
    // adds.
    ServerResponse Call(const std::string& function, json params, CopySession& as) {
        api.SetSessionProvider(&as);
        return Wait(api.CallLambdaBaseAsync(function, params.dump(), false));
    }
    ServerResponse Call(const std::string& function, json params = json::object()) {
        // Overwrites a uid already in params, so this short form always acts as first. To act as
        // another copy, use the longer form and name the uid there.
        params["uid"] = first.uid;
        return Call(function, std::move(params), first);
    }
    // The reply as the readers of src/save and src/core take it.
    static json Data(const ServerResponse& response) {
        // Going through text yields an independent value that may outlive the response. A response
        // without data becomes JSON null.
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    // Signs the copy up; its session then holds the new uid and token.
    void SignUp(CopySession& copy, const std::string& name, json extra = json::object()) {
        // extra is the helper's own copy, so the caller's object stays as it was. The three
        // members set here win over equal names in it.
        extra["username"] = name;
        extra["gender"] = "Male";
        extra["timezone"] = "+00:00";
        const ServerResponse created = Call("createUser", extra, copy);
        // An ASSERT inside a helper leaves the helper, not the test. After a failed sign-up the
        // test body goes on, with the copy's uid as it was before.
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        copy.uid = Data(created)["userData"].value("uid", "");
        copy.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(copy.uid.empty());
        ASSERT_FALSE(copy.token.empty());
    }

    // Restarts the server on the same data, days later than today's noon.
    void RestartDaysLater(int days) {
        // The offset is counted from today's noon, not from the previous restart:
        // RestartDaysLater(1) followed by RestartDaysLater(3) lands on day 3, not day 4. The
        // clients are not pointed anew, so the server has to return on the port they know.
        ASSERT_TRUE(server.Restart(NoonOffset() + days * Day)) << "the server did not come back";
    }

    // Declared first, so it exists while the other members are built and while they are torn down.
    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::MemoryPreferenceStore preferences;
    DevServerProcess server;
    // Declared before api, which is built on it, and therefore destroyed after it.
    Platform::Http::CurlHttpClient http;
    LambdaAPI api;
    CopySession first;
    CopySession second;
};

TEST_F(BackendEndToEndTest, FixturePointsBothClientsAtTheServer) {
    // The backend addresses come from statics and the EOS setting from the preference store.
    // PointClientsAtIt has to fill both with the port the server reported.
    EXPECT_EQ(Backend::LambdaConfig::ServerUrl(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/");
    EXPECT_EQ(Backend::LambdaConfig::ServerSocketUrl(), "ws://127.0.0.1:" + std::to_string(server.Port()));
    const Platform::Eos::EosBackendSetting eos = Platform::Eos::EosBackendSetting::Read(preferences);
    EXPECT_EQ(eos.Kind, Platform::Eos::EosBackendKind::LocalServer);
    EXPECT_EQ(eos.Port, server.Port());
}

TEST_F(BackendEndToEndTest, EnvelopeWithAndWithoutTokenDecodesAlike) {
    // second does not sign up in this test, so it stands for a client with an empty uid and the
    // token "null".
    const ServerResponse pricesSignedOut = Call("getOtherItemPrices", json::object(), second);
    const ServerResponse configSignedOut = Call("getServerConfig", json::object(), second);
    SignUp(first, "Envelope");
    const ServerResponse pricesSignedIn = Call("getOtherItemPrices");
    const ServerResponse configSignedIn = Call("getServerConfig");
    // These must hold before the replies are compared, because two failed replies could equal each
    // other and pass.
    ASSERT_TRUE(pricesSignedOut.IsSuccess() && pricesSignedIn.IsSuccess());
    ASSERT_TRUE(configSignedOut.IsSuccess() && configSignedIn.IsSuccess());
    EXPECT_EQ(Data(pricesSignedOut), Data(pricesSignedIn));
    EXPECT_EQ(Data(configSignedOut), Data(configSignedIn));
    EXPECT_TRUE(Data(pricesSignedIn)["coin"].contains("Gold0"));
    EXPECT_TRUE(Call("getLevelScoreOverride", json::object(), second).IsSuccess());
    EXPECT_TRUE(Call("getWallet").IsSuccess()) << "the injected token is read from the inner object";
    // The longer Call adds no uid, so the server stops at the missing uid before it looks at a
    // token.
    EXPECT_EQ(Call("getWallet", json::object(), second).ErrorMessage(), "uid is required");
}

TEST_F(BackendEndToEndTest, SignUpSignInAndTakenNamesIgnoreCase) {
    SignUp(first, "Chef Ana", {{"password", "secret-1"}});
    // The name differs in case alone and is still taken. The comparison below uses the client's
    // own constant, because the game sees the message after the client has read the reply.
    const ServerResponse taken = Call("createUser", {{"username", "chef ANA"}, {"gender", "Female"}}, second);
    EXPECT_EQ(taken.ErrorMessage(), Backend::LambdaErrorRules::UsernameExistsText);

    const ServerResponse login = Call("login", {{"uid", first.uid}, {"token", first.token}}, first);
    ASSERT_TRUE(login.IsSuccess()) << login.ErrorMessage();
    EXPECT_EQ(Data(login)["userData"].value("username", ""), "Chef Ana");
    EXPECT_EQ(Data(login).value("tempToken", ""), first.token);
    EXPECT_EQ(Data(login)["userData"].value("coin", 0), 500);

    // This sign-in issues a new token and ends first's session, so the checks that need first's
    // token come before it.
    const ServerResponse signIn =
        Call("loginWithPassword", {{"username", "CHEF ana"}, {"password", "secret-1"}}, second);
    ASSERT_TRUE(signIn.IsSuccess()) << signIn.ErrorMessage();
    EXPECT_EQ(Data(signIn)["userData"].value("uid", ""), first.uid);
    EXPECT_TRUE(Data(signIn)["userData"].value("has_password", false));
    // A wrong password and an unknown name give different codes.
    EXPECT_EQ(Call("loginWithPassword", {{"username", "Chef Ana"}, {"password", "secret-2"}}, second).ErrorMessage(),
              "invalid_credentials");
    EXPECT_EQ(Call("loginWithPassword", {{"username", "Nobody"}, {"password", "secret-2"}}, second).ErrorMessage(),
              "user_not_exist");
}

TEST_F(BackendEndToEndTest, StaleTokenGivesExactlyTokenNotCorrect) {
    SignUp(first, "Stale", {{"password", "secret-1"}});
    const std::string staleToken = first.token;
    // Signing in again elsewhere makes the first token stale.
    const ServerResponse again = Call("loginWithPassword", {{"username", "Stale"}, {"password", "secret-1"}}, second);
    ASSERT_TRUE(again.IsSuccess()) << again.ErrorMessage();
    // The token is judged before the rest of the request. Some rows would fail anyway, such as
    // claiming a mission that is not yet done or accepting a friend request from an unknown uid,
    // and must still answer token_not_correct. A new action that checks the token belongs in this
    // table.
    const std::vector<std::pair<std::string, json>> actions = {
        {"getWallet", json::object()},
        {"getInventory", json::object()},
        {"getUserLevels", json::object()},
        {"getUserAchievements", json::object()},
        {"canReceiveDailyReward", json::object()},
        {"claimDailyReward", json::object()},
        {"getDailyMissions", json::object()},
        {"claimDailyMissionReward", {{"missionId", "pvp_1"}}},
        {"reportDailyMissionEvent", {{"event", {{"event_type", "MATCH_COMPLETED"}, {"event_id", "e1"}}}}},
        {"getReferralStatus", json::object()},
        {"setPassTutorial", json::object()},
        {"resetPassTutorial", json::object()},
        {"addScoreLevel", {{"stars", 3}, {"level", 0}}},
        {"buyLevel", {{"level", 1}}},
        {"buyBeginnerBundle", {{"levels", {7}}}},
        {"buySkin", {{"skinId", "dog.default"}}},
        {"buyOtherItem", {{"item", "Gold0"}}},
        {"setSkin", {{"skinId", "duck.default"}}},
        {"setAccessory", {{"category", "hats"}, {"item", ""}}},
        {"setPassword", {{"newPassword", "secret-2"}}},
        {"changePassword", {{"oldPassword", "secret-1"}, {"newPassword", "secret-2"}}},
        {"deleteAccount", {{"currentPassword", "secret-1"}}},
        {"getUser", {{"otherUid", "0123456789abcdef0123456789abcdef"}}},
        {"findFriend", {{"searchName", "a"}}},
        {"sendFriendRequest", {{"otherUid", "0123456789abcdef0123456789abcdef"}}},
        {"acceptFriend", {{"otherUid", "0123456789abcdef0123456789abcdef"}}},
        {"declineFriend", {{"otherUid", "0123456789abcdef0123456789abcdef"}}},
        {"deleteFriend", {{"otherUid", "0123456789abcdef0123456789abcdef"}}},
        {"getMySocial", json::object()},
        {"getConvoId", {{"convoId", "c1"}}},
        {"createChatMessage", {{"otherUid", "0123456789abcdef0123456789abcdef"}, {"message", "hi"}}},
        {"syncChatMessage", {{"convoId", "c1"}, {"message", "hi"}}},
        {"claimAdReward", {{"claimId", "0123456789abcdef0123456789abcdef"}}},
        {"claimAdReward", {{"checkOnly", true}}},
    };
    for (const auto& [function, params] : actions) {
        json withUid = params;
        withUid["uid"] = first.uid;
        EXPECT_EQ(Call(function, withUid, first).ErrorMessage(), "token_not_correct") << function;
    }
    // login takes the token as one of its own parameters, so it is checked apart from the table.
    EXPECT_EQ(Call("login", {{"uid", first.uid}, {"token", staleToken}}, first).ErrorMessage(), "token_not_correct");
    // Together these form the account's current session: the same uid with the token from the
    // second sign-in.
    second.uid = first.uid;
    second.token = Data(again).value("tempToken", "");
    // The rows include a purchase, a daily claim and a score. One that went through would show
    // here: Gold0 alone would leave 800 coins and 40 gems.
    EXPECT_EQ(Data(Call("getWallet", {{"uid", second.uid}}, second))["wallet"], (json{{"coin", 500}, {"gem", 50}}))
        << "nothing the stale token asked for happened";
}

TEST_F(BackendEndToEndTest, RepliesPassTheClientsReaders) {
    SignUp(first, "Reader");
    // The wire counts levels from 0 and the game from 1, so clearing level 0 gives the owned set
    // {1, 2}: the cleared level and the one after it.
    ASSERT_TRUE(Call("addScoreLevel", {{"stars", 3}, {"level", 0}}).IsSuccess());

    const json levels = Data(Call("getUserLevels"));
    std::set<int> owned;
    std::map<int, int> stars;
    EXPECT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(levels["levels"], owned, stars)) << levels.dump();
    EXPECT_EQ(owned, (std::set<int>{1, 2}));
    EXPECT_EQ(stars[1], 3);

    const json daily = Data(Call("canReceiveDailyReward"));
    ASSERT_TRUE(daily["dailyLoginInfo"].is_object()) << daily.dump();
    // get<T>() throws when a member has a type it cannot convert, for example text where a number
    // is due, so these reads check the types in the reply as well as its values.
    const Save::DailyLoginStatusSnapshot status = Save::DailyLoginRewardParser::FromCanReceiveFields(
        true, daily["dailyLoginInfo"]["loginStreak"].get<int>(), daily["dailyLoginInfo"]["canClaim"].get<bool>(),
        daily["dailyReferralBonusPreview"]["coin"].get<int>(), daily["dailyReferralBonusPreview"]["gem"].get<int>());
    EXPECT_TRUE(status.HasValidPayload);
    EXPECT_TRUE(status.CanClaim);
    EXPECT_EQ(status.LoginStreak, 0);

    const json missions = Data(Call("getDailyMissions"));
    std::vector<Save::DailyMissionSnapshot> parsed;
    for (const json& mission : missions["missions"]) {
        const json& reward = mission["reward"];
        // The client's parser judges each mission on its own and gives no value for one it turns
        // down, so a bad row is named by its own text before the list is put together.
        const std::optional<Save::DailyMissionSnapshot> snapshot = Save::DailyMissionParser::FromMissionFields(
            mission["mission_id"].get<std::string>(), mission["title"].get<std::string>(),
            mission["progress"].get<int>(), mission["target"].get<int>(), reward["currency"].get<std::string>(),
            reward["amount"].get<int>(), mission["completed"].get<bool>(), mission["claimed"].get<bool>(),
            mission["order"].get<int>());
        ASSERT_TRUE(snapshot) << mission.dump();
        parsed.push_back(*snapshot);
    }
    const Save::DailyMissionsListSnapshot list = Save::DailyMissionParser::FromListFields(
        missions["daily_key"].get<std::string>(), missions["catalog_version"].get<int>(), parsed, true);
    EXPECT_TRUE(list.HasValidPayload);
    EXPECT_EQ(list.Missions.size(), 3u);
    // Missions advance through reported events. The level cleared above was not reported as one,
    // so nothing is ready to claim.
    EXPECT_FALSE(Save::DailyMissionParser::HasAnyClaimable(list.Missions));

    const json referral = Data(Call("getReferralStatus"));
    const Save::ReferralStatusSnapshot snapshot = Save::ReferralStatusParser::FromFields(
        referral["myCode"].get<std::string>(), referral["invitedCount"].get<int>(), referral["maxInvites"].get<int>(),
        referral["dailyReferralBonus"]["gem"].get<int>(), referral["claimedCount"].get<int>(),
        referral["claimableCount"].get<int>(), referral["claimReferralDeprecated"].get<bool>(),
        referral["claimReferralMessage"].get<std::string>());
    EXPECT_TRUE(snapshot.HasServerCode);
    EXPECT_EQ(snapshot.MaxInvites, 10);
    EXPECT_TRUE(Save::ReferralStatusParser::ShouldRouteClaimToDaily(snapshot));

    const json config = Data(Call("getServerConfig"));
    EXPECT_FALSE(Core::ServerConfigReader::IsLevelPurchasable(1, config));
    EXPECT_TRUE(Core::ServerConfigReader::IsLevelPurchasable(2, config));
    EXPECT_EQ(Core::ServerConfigReader::GetLevelPriceFromConfig(2, config), "100:g");
    // The start level is a wire number counted from 0, so the game's first bundle level is 8 and
    // its level 7 lies just outside.
    EXPECT_EQ(Core::ServerConfigReader::GetBeginnerBundleStartLevel(config), 7);
    EXPECT_TRUE(Core::ServerConfigReader::IsBeginnerBundleLevel(8, config));
    EXPECT_FALSE(Core::ServerConfigReader::IsBeginnerBundleLevel(7, config));
    // The fallback "1:g" differs from the real price, so a price the reader cannot find fails the
    // check.
    EXPECT_EQ(Core::ServerConfigReader::GetBeginnerBundlePriceFromConfig(config, "1:g"), "399:g");
}

TEST_F(BackendEndToEndTest, PurchasesChargeOnceAndTheWalletOutlivesARestart) {
    SignUp(first, "Buyer");
    const ServerResponse shortWallet = Call("buyLevel", {{"level", 2}});
    EXPECT_EQ(shortWallet.ErrorMessage(), "insufficient_funds") << "100 gems with 50 in the wallet";
    const ServerResponse paid = Call("buyOtherItem", {{"item", "Gold0"}});
    ASSERT_TRUE(paid.IsSuccess()) << paid.ErrorMessage();
    EXPECT_EQ(Data(paid)["wallet"], (json{{"coin", 800}, {"gem", 40}}));
    // Reads the stored wallet again, so a charge missing from the purchase reply would show.
    EXPECT_EQ(Data(Call("getWallet"))["wallet"], (json{{"coin", 800}, {"gem", 40}})) << "charged once";

    // Zero days keeps the date and puts the stored data alone to the test. The old token is used
    // again afterwards, so the session has to survive the restart along with the wallet.
    RestartDaysLater(0);
    const ServerResponse after = Call("getWallet");
    ASSERT_TRUE(after.IsSuccess()) << after.ErrorMessage();
    EXPECT_EQ(Data(after)["wallet"], (json{{"coin", 800}, {"gem", 40}}));
}

TEST_F(BackendEndToEndTest, DailyClaimsFollowTheLocalDay) {
    SignUp(first, "Daily");
    // The first claim pays 200 coins and takes the wallet from 500 to 700. A second claim in the
    // same day is refused.
    const ServerResponse claimed = Call("claimDailyReward");
    ASSERT_TRUE(claimed.IsSuccess()) << claimed.ErrorMessage();
    EXPECT_EQ(Data(claimed)["reward"], (json{{"coin", 200}, {"gem", 0}}));
    EXPECT_EQ(Data(claimed)["wallet"], (json{{"coin", 700}, {"gem", 50}}));
    const ServerResponse again = Call("claimDailyReward");
    // Asked through the client's parser, because the game has to recognise this refusal as a
    // reward already taken.
    EXPECT_TRUE(Save::DailyLoginRewardParser::IsAlreadyClaimedError(again.ErrorMessage())) << again.ErrorMessage();
    EXPECT_FALSE(Data(Call("canReceiveDailyReward"))["dailyLoginInfo"].value("canClaim", true));

    RestartDaysLater(1);
    json info = Data(Call("canReceiveDailyReward"))["dailyLoginInfo"];
    // loginStreak counts the claims made so far without a gap, so it is 1 before the second day's
    // claim and 2 after it.
    EXPECT_EQ(info.value("loginStreak", -1), 1);
    EXPECT_TRUE(info.value("canClaim", false));
    EXPECT_EQ(Data(Call("claimDailyReward"))["reward"], (json{{"coin", 300}, {"gem", 0}})) << "the second day's row";
    EXPECT_EQ(Data(Call("canReceiveDailyReward"))["dailyLoginInfo"].value("loginStreak", -1), 2);

    // Day 2 is missed.
    RestartDaysLater(3);
    // Day 3 follows a claim on day 1, so the chain is broken. The streak is back to 0, and the
    // claim pays the first row again.
    info = Data(Call("canReceiveDailyReward"))["dailyLoginInfo"];
    EXPECT_EQ(info.value("loginStreak", -1), 0);
    EXPECT_TRUE(info.value("canClaim", false));
    EXPECT_EQ(Data(Call("claimDailyReward"))["reward"], (json{{"coin", 200}, {"gem", 0}})) << "back to the first row";
}

TEST_F(BackendEndToEndTest, ScoresKeepTheBestStarsAndOwnTheNextLevel) {
    SignUp(first, "Scorer");
    // Wire level 3 is level 4 in the game. It may be scored although nothing has opened it before,
    // and its two stars pay 20 coins.
    const ServerResponse cleared = Call("addScoreLevel", {{"stars", 2}, {"level", 3}});
    ASSERT_TRUE(cleared.IsSuccess()) << cleared.ErrorMessage();
    EXPECT_EQ(Data(cleared).value("coinsRewarded", 0), 20);
    ASSERT_TRUE(Call("addScoreLevel", {{"stars", 1}, {"level", 3}}).IsSuccess());
    ASSERT_TRUE(Call("addScoreLevel", {{"stars", 3}, {"level", 0}}).IsSuccess());
    std::set<int> owned;
    std::map<int, int> stars;
    ASSERT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(Data(Call("getUserLevels"))["levels"], owned, stars));
    // Wire levels 3 and 0 become 4 and 1, and each brings the one after it, 5 and 2. Level 3 stays
    // out: the gap below a cleared level is not filled.
    EXPECT_EQ(owned, (std::set<int>{1, 2, 4, 5}));
    EXPECT_EQ(stars[4], 2) << "a worse clear keeps the best stars";
    EXPECT_EQ(stars[1], 3);
    EXPECT_EQ(stars.count(5), 0u) << "the next level is owned, not starred";
}

TEST_F(BackendEndToEndTest, ARepeatedMissionEventCountsOnce) {
    SignUp(first, "Player");
    // Both reports carry the same event_id, which makes the second a repeat. The match is lost and
    // still counts for play_3 and completes pvp_1, since neither asks for a win.
    const json event = {{"event_type", "MATCH_COMPLETED"}, {"event_id", "0f3c"}, {"match_id", "m1"},
                        {"total_players", 2}, {"game_mode", "pvp"}, {"is_win", false}, {"score", 10},
                        {"ended_at", 1735700000}};
    ASSERT_TRUE(Call("reportDailyMissionEvent", {{"event", event}}).IsSuccess());
    ASSERT_TRUE(Call("reportDailyMissionEvent", {{"event", event}}).IsSuccess()) << "the client's retry";
    const ServerResponse list = Call("getDailyMissions");
    ASSERT_TRUE(list.IsSuccess()) << list.ErrorMessage();
    // Kept in a named variable on purpose. Looping over Data(list)["missions"] directly would walk
    // a part of a temporary that, before C++23, is destroyed before the first pass.
    const json listed = Data(list);
    std::map<std::string, json> missions;
    for (const json& mission : listed["missions"]) {
        missions[mission.value("mission_id", "")] = mission;
    }
    EXPECT_EQ(missions["play_3"].value("progress", -1), 1);
    EXPECT_TRUE(missions["pvp_1"].value("completed", false));
    const ServerResponse claim = Call("claimDailyMissionReward", {{"missionId", "pvp_1"}});
    ASSERT_TRUE(claim.IsSuccess()) << claim.ErrorMessage();
    // 500 coins plus the 150 that pvp_1 pays.
    EXPECT_EQ(Data(claim)["wallet"], (json{{"coin", 650}, {"gem", 50}}));
}

TEST_F(BackendEndToEndTest, ASecondCopysSignInReplacesTheFirstCopysSession) {
    SignUp(first, "Twin", {{"password", "secret-1"}});
    // Ends just before the token, so the same prefix serves the wrong token and the right one.
    const std::string path = "/production/?uid=" + first.uid + "&token=";

    Platform::WebSocket::BeastWebSocket refused;
    // The refusal shows while connecting: the failed task throws from Wait.
    EXPECT_THROW(Wait(refused.ConnectAsync(server.SocketUrl() + path + std::string(64, 'c'), {})),
                 Platform::WebSocket::WebSocketError)
        << "a token that is not current is refused";

    Platform::WebSocket::BeastWebSocket socket;
    Wait(socket.ConnectAsync(server.SocketUrl() + path + first.token, {}));
    // The pong proves that the server has taken the socket in before the other sign-in, which has
    // to find it in order to notify it.
    Wait(socket.SendTextAsync(R"({"action":"message","data":{"function":"ping","params":{}}})"));
    EXPECT_EQ(Wait(socket.ReceiveAsync()).data, R"({"messageType":"pong"})");

    const ServerResponse elsewhere =
        Call("loginWithPassword", {{"username", "Twin"}, {"password", "secret-1"}}, second);
    ASSERT_TRUE(elsewhere.IsSuccess()) << elsewhere.ErrorMessage();
    // The notice comes first and the close after it, so the game learns the reason before it loses
    // the socket.
    const Platform::WebSocket::WebSocketMessage replaced = Wait(socket.ReceiveAsync());
    EXPECT_EQ(replaced.type, Platform::WebSocket::WebSocketMessageType::Text);
    EXPECT_EQ(json::parse(replaced.data).value("messageType", ""), "session_replaced");
    EXPECT_EQ(Wait(socket.ReceiveAsync()).type, Platform::WebSocket::WebSocketMessageType::Close)
        << "the server closes the replaced socket";

    // The same sign-in that closed the socket ended the token for actions too. The account itself
    // goes on under the new token.
    EXPECT_EQ(Call("getWallet").ErrorMessage(), "token_not_correct");
    second.uid = first.uid;
    second.token = Data(elsewhere).value("tempToken", "");
    EXPECT_TRUE(Call("getWallet", {{"uid", second.uid}}, second).IsSuccess());
}

// A server whose configuration a test patched: new players skip the
// tutorial and start rich.
class PatchedConfigEndToEndTest : public BackendEndToEndTest {
protected:
    // The patch names two settings and goes to the base constructor, since the server has to be
    // given it at the start.
    PatchedConfigEndToEndTest()
        : BackendEndToEndTest(R"({"newUsersPassTutorial": true, "startingWallet": {"coin": 0, "gem": 1000}})") {}
};

TEST_F(PatchedConfigEndToEndTest, NewPlayersFollowThePatchedConfiguration) {
    SignUp(first, "Rich");
    const json profile = Data(Call("login", {{"uid", first.uid}, {"token", first.token}}, first))["userData"];
    // The fallbacks are the opposite of what is expected: false here, -1 for the amounts and true
    // after the reset. A missing member therefore cannot pass.
    EXPECT_TRUE(profile.value("is_pass_tutorial", false));
    EXPECT_EQ(profile.value("coin", -1), 0);
    EXPECT_EQ(profile.value("gem", -1), 1000);
    ASSERT_TRUE(Call("resetPassTutorial").IsSuccess());
    EXPECT_FALSE(Data(Call("login", {{"uid", first.uid}, {"token", first.token}}, first))["userData"].value(
        "is_pass_tutorial", true));
    // The default wallet of 50 gems cannot pay for this level. Here 1000 - 100 leaves 900.
    const ServerResponse bought = Call("buyLevel", {{"level", 2}});
    ASSERT_TRUE(bought.IsSuccess()) << bought.ErrorMessage();
    EXPECT_EQ(Data(bought)["wallet"], (json{{"coin", 0}, {"gem", 900}}));
}

// Two copies of the game on one machine, each with its push socket.
class SocialEndToEndTest : public BackendEndToEndTest {
protected:
    using Socket = Platform::WebSocket::BeastWebSocket;

    static constexpr const char* Ping = R"({"action":"message","data":{"function":"ping","params":{}}})";
    // Compared as exact text, so the server's spelling of the reply matters, spacing included.
    static constexpr const char* Pong = R"({"messageType":"pong"})";

    explicit SocialEndToEndTest(std::string configPatch = "") : BackendEndToEndTest(std::move(configPatch)) {}

    // Opens the copy's push socket as the game does and waits for the first pong.
    void Connect(const CopySession& copy, Socket& socket) {
        Wait(socket.ConnectAsync(server.SocketUrl() + "/production/?uid=" + copy.uid + "&token=" + copy.token, {}));
        // Waiting for the pong makes sure the server has registered the socket, so that pushes
        // caused by later calls reach it. It also takes the pong out of the way of the frames a
        // test reads next.
        Wait(socket.SendTextAsync(Ping));
        ASSERT_EQ(Wait(socket.ReceiveAsync()).data, Pong);
    }

    // The next frame the server pushes to the socket, as written.
    std::string NextFrame(Socket& socket) {
        // Frames come in the order they were sent, so a test has to take each expected one, or a
        // later call returns an older frame. A close in place of text is reported as a failure.
        const Platform::WebSocket::WebSocketMessage message = Wait(socket.ReceiveAsync());
        EXPECT_EQ(message.type, Platform::WebSocket::WebSocketMessageType::Text);
        return message.data;
    }

    // Everything pushed so far has arrived: a pong answers the ping sent
    // now, and frames keep their order on the socket.
    std::vector<std::string> FramesUntilPong(Socket& socket) {
        Wait(socket.SendTextAsync(Ping));
        std::vector<std::string> frames;
        // The pong ends the loop and is not kept. The bound of 16 stops the loop if other frames
        // keep coming and no pong shows up.
        for (std::string frame = NextFrame(socket); frame != Pong && frames.size() < 16; frame = NextFrame(socket)) {
            frames.push_back(frame);
        }
        return frames;
    }

    static bool StartsWithType(const std::string& frame, const std::string& messageType) {
        // rfind with position 0 can match at the start alone. The prefix ends with a comma, so
        // messageType must be the first member, must equal the given type in full, and must be
        // followed by another member.
        return frame.rfind(R"({"messageType":")" + messageType + R"(",)", 0) == 0;
    }

    // Makes the two copies friends; each socket (when given) hears its notice.
    void Befriend(CopySession& from, CopySession& to) {
        // The request has to come first, and the accepting copy names the requester as otherUid.
        // Both uids are written out because the longer Call adds none.
        ASSERT_TRUE(Call("sendFriendRequest", {{"uid", from.uid}, {"otherUid", to.uid}}, from).IsSuccess());
        ASSERT_TRUE(Call("acceptFriend", {{"uid", to.uid}, {"otherUid", from.uid}}, to).IsSuccess());
    }

    json Social(CopySession& copy) {
        const ServerResponse social = Call("getMySocial", {{"uid", copy.uid}}, copy);
        EXPECT_TRUE(social.IsSuccess()) << social.ErrorMessage();
        return Data(social);
    }

    // Signed up where a test needs an outsider. Until then its uid is empty.
    CopySession third;
};

TEST_F(SocialEndToEndTest, TwoCopiesBefriendEachOtherWithNoticesOnBothSockets) {
    SignUp(first, "Ann");
    SignUp(second, "Bob");
    Socket annSocket;
    Socket bobSocket;
    // Both sockets open before the first request, since a notice is pushed while the call that
    // causes it is handled.
    Connect(first, annSocket);
    Connect(second, bobSocket);

    // The sender's fields are the server's own, whatever the request says.
    const ServerResponse requested = Call(
        "sendFriendRequest", {{"otherUid", second.uid}, {"fromUserName", "Mallory"}, {"otherUid_", "x"}, {"fromUid", third.uid}});
    ASSERT_TRUE(requested.IsSuccess()) << requested.ErrorMessage();
    const std::string notice = NextFrame(bobSocket);
    EXPECT_TRUE(StartsWithType(notice, "inAppNoti")) << notice;
    // The comparison is exact: the forged name Mallory must not appear, nor a member beyond these
    // three.
    EXPECT_EQ(json::parse(notice)["data"],
              (json{{"notiType", Net::Voice::SocialGraph::NotiFriendRequest}, {"otherUid", first.uid}, {"fromUserName", "Ann"}}));
    EXPECT_TRUE(Net::Voice::SocialGraph::IsFriendGraphNotiType(json::parse(notice)["data"].value("notiType", "")));
    EXPECT_EQ(Social(second)["otherRequest"].size(), 1u);
    EXPECT_TRUE(Social(second)["otherRequest"].contains(first.uid));

    ASSERT_TRUE(Call("acceptFriend", {{"uid", second.uid}, {"otherUid", first.uid}}, second).IsSuccess());
    const std::string accepted = NextFrame(annSocket);
    EXPECT_TRUE(StartsWithType(accepted, "inAppNoti")) << accepted;
    EXPECT_EQ(json::parse(accepted)["data"],
              (json{{"notiType", Net::Voice::SocialGraph::NotiAcceptFriendRequest}, {"otherUid", second.uid}, {"fromUserName", "Bob"}}));
    // The acceptance puts the friendship on both sides and uses up the pending request.
    EXPECT_EQ(Social(first)["friends"], (json{second.uid}));
    EXPECT_EQ(Social(second)["friends"], (json{first.uid}));
    EXPECT_EQ(Social(second)["otherRequest"], json::object());

    const ServerResponse self = Call("sendFriendRequest", {{"otherUid", first.uid}});
    EXPECT_TRUE(self.IsError());
    // Searched for rather than compared, so the code may stand inside a longer text.
    EXPECT_NE(self.ErrorMessage().find("cannot_friend_self"), std::string::npos) << self.ErrorMessage();
    // Asking someone who is already a friend is not an error. The call succeeds, and the game
    // tells the case apart by the status message in the reply.
    const ServerResponse friends = Call("sendFriendRequest", {{"otherUid", second.uid}});
    ASSERT_TRUE(friends.IsSuccess()) << friends.ErrorMessage();
    EXPECT_TRUE(Net::Voice::SocialGraph::IsAlreadyFriendsStatus(
        Net::Voice::SocialGraph::ExtractFriendRequestStatusMessage(Data(friends).dump())));
    // NextFrame has already taken the two friend notices, so a frame found before the pong would
    // come from the self request or the repeated one.
    EXPECT_TRUE(FramesUntilPong(annSocket).empty()) << "nothing else reached Ann";
    EXPECT_TRUE(FramesUntilPong(bobSocket).empty()) << "the refusals pushed nothing";
}

TEST_F(SocialEndToEndTest, ChatMessagesAndInvitesReachTheOtherCopyUnchanged) {
    SignUp(first, "Ann");
    SignUp(second, "Bob");
    SignUp(third, "Eve");
    Socket bobSocket;
    // Bob alone listens. Ann sends without a push socket, so sending a message does not depend on
    // having one.
    Connect(second, bobSocket);

    const ServerResponse opened = Call("createChatMessage", {{"otherUid", second.uid}, {"message", "hi"}});
    ASSERT_TRUE(opened.IsSuccess()) << opened.ErrorMessage();
    // Extracted with the client's own function, which checks the shape of the reply too. The id
    // then ties together the frames, the summaries and the reads below.
    const std::string id = Net::Voice::SocialGraph::ExtractConversationIdFromResponseJson(Data(opened).dump());
    ASSERT_FALSE(id.empty()) << Data(opened).dump();
    // The first message between two players arrives as createChatMessage and the later one as
    // updateChatMessage, so the receiver can tell a new conversation from a known one.
    const std::string created = NextFrame(bobSocket);
    EXPECT_TRUE(StartsWithType(created, "createChatMessage")) << created;
    const json createdData = json::parse(created)["data"];
    EXPECT_EQ(createdData.value("conversationId", ""), id);
    EXPECT_EQ(createdData["message"].value("content", ""), "hi");
    EXPECT_EQ(createdData["message"].value("userId", ""), first.uid);
    // Compared as sets, because the order of the two users does not matter.
    EXPECT_EQ(std::set<std::string>(createdData["users"].begin(), createdData["users"].end()),
              (std::set<std::string>{first.uid, second.uid}));
    EXPECT_EQ(Social(second)["chatSummary"][id].value("new_message", -1), 0)
        << "the opening message is not unread, as the client counts its push";

    // The next one, with a forged sender that must not reach the frame.
    const ServerResponse next =
        Call("createChatMessage", {{"otherUid", second.uid}, {"message", "second"}, {"userId", third.uid}, {"uid_", third.uid}});
    ASSERT_TRUE(next.IsSuccess()) << next.ErrorMessage();
    // The pair keeps its conversation: a second createChatMessage adds to it instead of opening
    // another.
    EXPECT_EQ(Data(next).value("conversationId", ""), id);
    const std::string updated = NextFrame(bobSocket);
    EXPECT_TRUE(StartsWithType(updated, "updateChatMessage")) << updated;
    EXPECT_EQ(json::parse(updated)["data"]["message"].value("userId", ""), first.uid);
    // The whole row is compared as Bob sees it: the latest text, Ann as the other player, and one
    // unread message.
    EXPECT_EQ(Social(second)["chatSummary"][id],
              (json{{"id", id}, {"otherUid", first.uid}, {"message", "second"}, {"new_message", 1}}));

    // Reading has an effect: getConvoId returns the messages oldest first and also clears Bob's
    // unread count.
    const ServerResponse read = Call("getConvoId", {{"uid", second.uid}, {"convoId", id}}, second);
    ASSERT_TRUE(read.IsSuccess()) << read.ErrorMessage();
    // Copied out of the temporary that Data returns, so it stays valid on the lines below.
    const json messages = Data(read)["messages"];
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].value("content", ""), "hi");
    EXPECT_EQ(messages[1].value("content", ""), "second");
    EXPECT_EQ(messages[1].value("userId", ""), first.uid);
    EXPECT_EQ(Social(second)["chatSummary"][id].value("new_message", -1), 0) << "reading resets the unread count";

    // Eve is signed in and sends a valid token, so the refusal rests on her not being part of the
    // conversation.
    EXPECT_EQ(Call("getConvoId", {{"uid", third.uid}, {"convoId", id}}, third).ErrorMessage(), "not_a_participant");
    EXPECT_EQ(Call("syncChatMessage", {{"uid", third.uid}, {"convoId", id}, {"message", "psst"}}, third).ErrorMessage(),
              "not_a_participant");

    // A room invite is an ordinary message; the game finds it in the frame.
    const std::string invite = R"({"type":"invite_join_room","mode":"TwoVsTwo","roomId":"room-7","v":1})";
    ASSERT_TRUE(Call("syncChatMessage", {{"convoId", id}, {"message", invite}, {"senderUid", third.uid}}).IsSuccess());
    const std::string inviteFrame = NextFrame(bobSocket);
    // The invite is JSON inside a JSON string. Parsing the frame once gives back the text as Ann
    // sent it, and the client's invite reader then works on the raw frame.
    EXPECT_EQ(json::parse(inviteFrame)["data"]["message"].value("content", ""), invite) << "byte for byte";
    const Net::Voice::InviteFrameResult found = Net::Voice::InviteSession::TryExtractInviteFromWsFrame(inviteFrame);
    ASSERT_TRUE(found.Invite) << inviteFrame;
    EXPECT_EQ(found.Invite->Payload.RoomId, "room-7");
    EXPECT_EQ(found.Invite->Payload.Mode, "TwoVsTwo");
    // The sender is the player whose session made the call, not the senderUid that the request
    // claimed.
    EXPECT_EQ(found.Invite->SenderUid, first.uid);

    // Text of 4097 characters is refused outright rather than cut short.
    EXPECT_EQ(Call("createChatMessage", {{"otherUid", second.uid}, {"message", std::string(4097, 'a')}}).ErrorMessage(),
              "message_too_long");
    EXPECT_TRUE(FramesUntilPong(bobSocket).empty()) << "refused messages reach nobody";
}

TEST_F(SocialEndToEndTest, PresenceFollowsTheSocketAndADeletedFriendshipTellsTheOther) {
    SignUp(first, "Ann");
    SignUp(second, "Bob");
    // Done before Bob's socket opens, so the friend notices do not sit in front of the presence
    // frames expected below.
    Befriend(first, second);
    Socket bobSocket;
    Connect(second, bobSocket);

    const ServerResponse before = Call("getUser", {{"uid", second.uid}, {"otherUid", first.uid}}, second);
    ASSERT_TRUE(before.IsSuccess()) << before.ErrorMessage();
    EXPECT_EQ(Data(before).value("username", ""), "Ann");
    EXPECT_EQ(Data(before).value("activeStatus", "").rfind("offline:", 0), 0u);
    {
        // Ann's socket has a scope of its own, so it is gone before the offline checks.
        Socket annSocket;
        Connect(first, annSocket);
        // This frame has to be taken here, or the offline check below would receive it in place of
        // its own.
        EXPECT_TRUE(StartsWithType(NextFrame(bobSocket), "updateSocial")) << "a friend came online";
        const json online = Data(Call("getUser", {{"uid", second.uid}, {"otherUid", first.uid}}, second));
        EXPECT_EQ(online.value("activeStatus", ""), "online");
        EXPECT_TRUE(Net::Voice::SocialGraph::ParseFriendActiveStatus(online.value("activeStatus", ""), 0).IsOnline);
        Wait(annSocket.CloseAsync(1000, "bye"));
    }
    // The server notices the close in its own time. Waiting for this push comes before getUser,
    // which could otherwise still answer online.
    EXPECT_TRUE(StartsWithType(NextFrame(bobSocket), "updateSocial")) << "a friend went offline";
    const json offline = Data(Call("getUser", {{"uid", second.uid}, {"otherUid", first.uid}}, second));
    const std::string status = offline.value("activeStatus", "");
    ASSERT_EQ(status.rfind("offline:", 0), 0u) << status;
    // The time follows the eight characters of "offline:".
    const std::optional<std::int64_t> lastSeen =
        Net::Voice::SocialGraph::TryParseOfflineIsoToUnix(status.substr(std::string("offline:").size()));
    ASSERT_TRUE(lastSeen) << status;
    // activeStatus holds the moment as text and lastActive as a number, and both must name the
    // same second. The fallback -1 fails the check if the number is missing.
    EXPECT_EQ(*lastSeen, offline.value("lastActive", std::int64_t{-1}));
    // Judged at the very second Ann was last seen, with no time passed, and still offline: recent
    // activity does not make a friend count as online.
    EXPECT_FALSE(Net::Voice::SocialGraph::ParseFriendActiveStatus(status, *lastSeen).IsOnline);

    ASSERT_TRUE(Call("deleteFriend", {{"otherUid", second.uid}}).IsSuccess());
    const std::string changed = NextFrame(bobSocket);
    EXPECT_EQ(changed, R"({"messageType":"updateSocial","data":{}})");
    EXPECT_TRUE(Net::Voice::SocialGraph::ShouldRefreshSocialFromWs(json::parse(changed).value("messageType", "")));
    EXPECT_EQ(Social(second)["friends"], json::array());
    EXPECT_EQ(Social(first)["friends"], json::array());
}

// Rewarded ads with a small daily cap.
class AdsEndToEndTest : public BackendEndToEndTest {
protected:
    // A cap of 3 lets the test use up the day with one rewarded claim and two match bonuses.
    AdsEndToEndTest() : BackendEndToEndTest(R"({"adsDailyLimit": 3, "serverConfig": {"adsv2": true}})") {}

    ServerResponse Claim(json params) { return Call("claimAdReward", std::move(params)); }
    // Brings the reply into the JSON type of the ads rules by way of text. If the policy finds no
    // payload in it, the result is an empty value.
    static Config::Json Payload(const ServerResponse& response) {
        const Config::Json reply = Config::Json::parse(Data(response).dump());
        return Config::AdsSkinOfferPolicy::ResolveClaimPayload(&reply).value_or(Config::Json());
    }
    json Wallet() { return Data(Call("getWallet"))["wallet"]; }
};

TEST_F(AdsEndToEndTest, AClaimCreditsOnceAndTheCooldownAndTheDailyCapHoldTheRestBack) {
    SignUp(first, "Watcher");
    const std::string claimId = "0123456789abcdef0123456789abcdef";

    // checkOnly asks for the state of the offers without spending a claim.
    const ServerResponse check = Claim({{"checkOnly", true}});
    ASSERT_TRUE(check.IsSuccess()) << check.ErrorMessage();
    const Config::Json checked = Payload(check);
    EXPECT_TRUE(Config::AdsSkinOfferPolicy::ParseSnapshot(&checked["ads_skins"]).Ok());
    EXPECT_EQ(Wallet(), (json{{"coin", 500}, {"gem", 50}})) << "a check changes nothing";

    const ServerResponse claimed = Claim({{"claimId", claimId}, {"source", "rewarded"}});
    ASSERT_TRUE(claimed.IsSuccess()) << claimed.ErrorMessage();
    const Config::Json payload = Payload(claimed);
    const Config::AdsSkinOfferPolicy::ClaimReward reward = Config::AdsSkinOfferPolicy::ParseClaimReward(&payload);
    ASSERT_TRUE(reward.Ok()) << reward.error;
    EXPECT_EQ(reward.gems, 5);
    EXPECT_EQ(Data(claimed)["wallet"], (json{{"coin", 500}, {"gem", 55}}));

    // A repeated claim id is answered as a success marked claim_replayed, so a client that lost
    // the first reply can ask again without being paid twice.
    const ServerResponse replayed = Claim({{"claimId", claimId}, {"source", "rewarded"}});
    ASSERT_TRUE(replayed.IsSuccess()) << replayed.ErrorMessage();
    EXPECT_TRUE(Data(replayed).value("claim_replayed", false));
    EXPECT_EQ(Wallet(), (json{{"coin", 500}, {"gem", 55}})) << "the same claim id credits once";

    // A new id, so this is no replay and the cooldown applies.
    const ServerResponse cooling = Claim({{"claimId", "1123456789abcdef0123456789abcdef"}});
    const json held = Data(cooling);
    EXPECT_EQ(held.value("message", ""), "cooldown_active");
    EXPECT_EQ(Config::AdsRewardClaimPolicy::NormalizeClaimError(cooling.ErrorMessage(), cooling.JsonData()),
              "cooldown_active");
    // Real time passes between the calls, so a range is checked instead of an exact number. The
    // lower bound keeps the client from being told to retry at once.
    EXPECT_GE(held.value("retry_after_seconds", 0), 1);
    EXPECT_LE(held.value("retry_after_seconds", 0), 300);
    // This claim names no id and arrives during the cooldown, so the missing id is reported ahead
    // of the waiting time.
    EXPECT_EQ(Claim({{"source", "click_recovery"}}).ErrorMessage(), "click_recovery_requires_claim_id");

    // Match bonuses skip the cooldown but count towards the day's cap.
    for (int bonus = 0; bonus < 2; ++bonus) {
        // Three stars pay 30 coins and open one bonus of the same size, so each round adds 60
        // coins. The second claim in a round finds the bonus already used.
        const ServerResponse cleared = Call("addScoreLevel", {{"stars", 3}, {"level", 0}});
        ASSERT_EQ(Data(cleared).value("matchBonusCoins", 0), 30);
        const ServerResponse paid = Claim({{"matchBonus", true}});
        ASSERT_TRUE(paid.IsSuccess()) << paid.ErrorMessage();
        const Config::Json paidPayload = Payload(paid);
        EXPECT_EQ(Config::AdsRewardClaimPolicy::ParseMatchBonus(&paidPayload).coins, 30);
        EXPECT_EQ(Claim({{"matchBonus", true}}).ErrorMessage(), "match_bonus_not_available") << "paid once";
    }
    EXPECT_EQ(Wallet(), (json{{"coin", 620}, {"gem", 55}})) << "two clears of 30 and two bonuses of 30";
    // This clear opens a new bonus, but one rewarded claim and two bonuses have used the cap of 3.
    // The replay did not count, or the second bonus would already have failed. The clear itself
    // still pays its 30 coins, which gives 650.
    ASSERT_TRUE(Call("addScoreLevel", {{"stars", 3}, {"level", 0}}).IsSuccess());
    EXPECT_EQ(Data(Claim({{"matchBonus", true}})).value("message", ""), "daily_limit_reached");
    EXPECT_EQ(Wallet(), (json{{"coin", 650}, {"gem", 55}}));
}

// Skins that take two ads, no cooldown.
class AdSkinEndToEndTest : public BackendEndToEndTest {
protected:
    // Without a cooldown the two claims can follow each other at once.
    AdSkinEndToEndTest()
        : BackendEndToEndTest(R"({"serverConfig": {"ads_rewarded_cooldown_seconds": 0,
                                  "ads_skin_rewards": {"skins": ["duck.chef"], "ads_required": 2}}})") {}
};

TEST_F(AdSkinEndToEndTest, SkinProgressReachingTheRequiredCountPutsTheSkinInTheInventory) {
    SignUp(first, "Collector");
    // Naming a skin puts the ad towards that skin's progress, here 1 of 2.
    const ServerResponse firstAd = Call("claimAdReward", {{"skinId", "duck.chef"}});
    ASSERT_TRUE(firstAd.IsSuccess()) << firstAd.ErrorMessage();
    EXPECT_EQ(Data(firstAd)["ads_skins"][0], (json{{"id", "duck.chef"}, {"progress", 1}, {"required", 2}, {"owned", false}}));
    // The second ad reaches 2 of 2, so this reply names the skin as the reward and marks its row
    // as owned.
    const ServerResponse secondAd = Call("claimAdReward", {{"skinId", "duck.chef"}});
    const Config::Json payload = Config::Json::parse(Data(secondAd).dump());
    const Config::AdsSkinOfferPolicy::ClaimReward reward = Config::AdsSkinOfferPolicy::ParseClaimReward(&payload);
    ASSERT_TRUE(reward.Ok()) << reward.error;
    EXPECT_EQ(reward.skin, "duck.chef");
    ASSERT_EQ(reward.rows.size(), 1u);
    EXPECT_TRUE(reward.rows[0].Owned());
    const json inventory = Data(Call("getInventory"))["inventory"];
    EXPECT_EQ(inventory, (json{"duck.chef"}));
    EXPECT_EQ(Call("claimAdReward", {{"skinId", "duck.chef"}}).ErrorMessage(), "skin_already_owned");
    // Ads spent on a skin pay no gems, so the starting wallet is untouched.
    EXPECT_EQ(Data(Call("getWallet"))["wallet"], (json{{"coin", 500}, {"gem", 50}}));
}

}  // namespace
}  // namespace Hobnook::DevServer
