#include "backend/LambdaAPI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestFakes.h"

namespace Hobnook::Backend {
namespace {

using Platform::Async::Task;
using Testing::BackendClientFixture;

class LambdaAPIActionsTest : public BackendClientFixture {};

struct GoldenRow {
    const char* sender;
    std::function<Task<ServerResponse>(LambdaAPI&)> call;
    const char* function;
    const char* params;
    bool toast;
};

// Every sender's action name and exact parameter text. Each request is
// answered with a failure, so the toast column is checked at the same time.
TEST_F(LambdaAPIActionsTest, EverySenderSendsItsActionAndParameters) {
    const Json lastKey = Json::parse(R"({"id":"m9","t":5})");
    const Json emptyKey = Json::object();
    const Json stats = Json::parse(R"({"chops":3})");
    const Json context = Json::parse(R"({"mode":"story"})");
    const Json event = Json::parse(R"({"event_type":"X"})");
    const std::vector<GoldenRow> rows = {
        // Account and device.
        {"TryLogin", [](LambdaAPI& a) { return a.TryLogin("u9", "t9"); }, "login",
         R"({"uid":"u9","token":"t9"})", false},
        {"LoginWithPassword", [](LambdaAPI& a) { return a.LoginWithPassword(" ann ", " pw "); },
         "loginWithPassword", R"({"username":"ann","password":" pw "})", false},
        {"TryLoginUsingAuth", [](LambdaAPI& a) { return a.TryLoginUsingAuth("at", "g@x", "f1"); },
         "loginAuth", R"({"authToken":"at","gmail":"g@x","fuid":"f1"})", false},
        {"CreateUser full", [](LambdaAPI& a) { return a.CreateUser("ann", "Female", " R1 ", " secret1 "); },
         "createUser",
         R"({"username":"ann","gender":"Female","timezone":"+07:00","referralCode":"R1","password":"secret1"})",
         false},
        {"CreateUser blanks", [](LambdaAPI& a) { return a.CreateUser("ann", "Null", "  ", std::nullopt); },
         "createUser", R"({"username":"ann","gender":"Null","timezone":"+07:00"})", false},
        {"SetPassword", [](LambdaAPI& a) { return a.SetPassword("np"); }, "setPassword",
         R"({"uid":"u1","newPassword":"np"})", false},
        {"ChangePassword", [](LambdaAPI& a) { return a.ChangePassword("op", "np"); }, "changePassword",
         R"({"uid":"u1","oldPassword":"op","newPassword":"np"})", false},
        {"DeleteAccount", [](LambdaAPI& a) { return a.DeleteAccount("cp"); }, "deleteAccount",
         R"({"uid":"u1","currentPassword":"cp"})", false},
        {"UpdateDeviceInfo", [](LambdaAPI& a) { return a.UpdateDeviceInfo("pc", std::nullopt); },
         "updateDeviceInfo", R"({"uid":"u1","platform":"pc","deviceName":null})", false},
        {"SetUserLocationData", [](LambdaAPI& a) { return a.SetUserLocationData("pc", "VN", "AS"); },
         "setUserLocationData", R"({"uid":"u1","platform":"pc","country":"VN","continent":"AS"})", true},
        // Profile, wallet, purchases.
        {"GetUser", [](LambdaAPI& a) { return a.GetUser("o1"); }, "getUser",
         R"({"uid":"u1","otherUid":"o1"})", true},
        {"GetWallet", [](LambdaAPI& a) { return a.GetWallet(false); }, "getWallet", R"({"uid":"u1"})", false},
        {"GetWallet consistent", [](LambdaAPI& a) { return a.GetWallet(true); }, "getWallet",
         R"({"uid":"u1","consistentRead":true})", false},
        {"GetInventory", [](LambdaAPI& a) { return a.GetInventory(); }, "getInventory", R"({"uid":"u1"})",
         false},
        {"GetUserLevels", [](LambdaAPI& a) { return a.GetUserLevels(); }, "getUserLevels", R"({"uid":"u1"})",
         false},
        {"GetUserLevel", [](LambdaAPI& a) { return a.GetUserLevel(); }, "get_user_level", R"({"uid":"u1"})",
         false},
        {"GetUserAchievements", [](LambdaAPI& a) { return a.GetUserAchievements(); }, "getUserAchievements",
         R"({"uid":"u1"})", false},
        {"SetSkin", [](LambdaAPI& a) { return a.SetSkin("duck.chef"); }, "setSkin",
         R"({"uid":"u1","skinId":"duck.chef"})", false},
        {"SetAccessory", [](LambdaAPI& a) { return a.SetAccessory("hat", "crown"); }, "setAccessory",
         R"({"uid":"u1","category":"hat","item":"crown"})", false},
        {"BuySkin", [](LambdaAPI& a) { return a.BuySkin("cat.default"); }, "buySkin",
         R"({"uid":"u1","skinId":"cat.default"})", false},
        {"BuyLevel", [](LambdaAPI& a) { return a.BuyLevel(4); }, "buyLevel", R"({"uid":"u1","level":4})",
         false},
        {"BuyBeginnerBundle",
         [](LambdaAPI& a) {
             return a.BuyBeginnerBundle({9, 7, 8});
         },
         "buyBeginnerBundle", R"({"uid":"u1","levels":[9,7,8]})", false},
        {"BuyOtherItem", [](LambdaAPI& a) { return a.BuyOtherItem("Gold1"); }, "buyOtherItem",
         R"({"uid":"u1","item":"Gold1"})", false},
        {"GetOtherItemPrices", [](LambdaAPI& a) { return a.GetOtherItemPrices(); }, "getOtherItemPrices",
         R"({"uid":"u1"})", false},
        {"GetItemPrices", [](LambdaAPI& a) { return a.GetItemPrices(); }, "getItemPrices", R"({"uid":"u1"})",
         false},
        {"SetPassTutorial", [](LambdaAPI& a) { return a.SetPassTutorial(); }, "setPassTutorial",
         R"({"uid":"u1"})", false},
        {"ResetPassTutorial", [](LambdaAPI& a) { return a.ResetPassTutorial(); }, "resetPassTutorial",
         R"({"uid":"u1"})", false},
        // Configuration and progress.
        {"GetServerConfig", [](LambdaAPI& a) { return a.GetServerConfig(); }, "getServerConfig",
         R"({"uid":"u1"})", false},
        {"GetLevelConfig", [](LambdaAPI& a) { return a.GetLevelConfig(); }, "getServerConfig", "{}", false},
        {"GetLevelScoreOverride", [](LambdaAPI& a) { return a.GetLevelScoreOverride(); },
         "getLevelScoreOverride", "{}", false},
        {"AddScoreLevel", [](LambdaAPI& a) { return a.AddScoreLevel(3, 0); }, "addScoreLevel",
         R"({"uid":"u1","stars":3,"level":0})", true},
        // Daily rewards, missions, referrals, ads.
        {"CanReceiveDailyReward", [](LambdaAPI& a) { return a.CanReceiveDailyReward(); },
         "canReceiveDailyReward", R"({"uid":"s1"})", false},
        {"ClaimDailyLoginReward", [](LambdaAPI& a) { return a.ClaimDailyLoginReward(); }, "claimDailyReward",
         R"({"uid":"s1"})", false},
        {"GetDailyMissions", [](LambdaAPI& a) { return a.GetDailyMissions(); }, "getDailyMissions",
         R"({"uid":"u1"})", false},
        {"ClaimDailyMissionReward", [](LambdaAPI& a) { return a.ClaimDailyMissionReward("m1"); },
         "claimDailyMissionReward", R"({"uid":"u1","missionId":"m1"})", false},
        {"ClaimDailyMissionAllBonus", [](LambdaAPI& a) { return a.ClaimDailyMissionAllBonus(); },
         "claimDailyMissionAllBonus", R"({"uid":"u1"})", false},
        {"ReportDailyMissionEvent", [&event](LambdaAPI& a) { return a.ReportDailyMissionEvent(event); },
         "reportDailyMissionEvent", R"({"uid":"u1","event":{"event_type":"X"}})", false},
        {"ReportDailyMissionMatchCompleted",
         [](LambdaAPI& a) {
             return a.ReportDailyMissionMatchCompleted(2, " match_l1_5 ", 1735699990, " dme_1_2 ", " PvP ",
                                                       true, 120);
         },
         "reportDailyMissionEvent",
         R"({"uid":"u1","event":{"event_type":"MATCH_COMPLETED","event_id":"dme_1_2","match_id":"match_l1_5",)"
         R"("total_players":2,"game_mode":"pvp","is_win":true,"score":120,"ended_at":1735699990}})",
         false},
        {"ReportDailyMissionMatchCompleted fallbacks",
         [](LambdaAPI& a) {
             return a.ReportDailyMissionMatchCompleted(-3, "  ", 0, std::nullopt, "Story", false, -5);
         },
         "reportDailyMissionEvent",
         R"({"uid":"u1","event":{"event_type":"MATCH_COMPLETED","event_id":"dm_1735700000_4242",)"
         R"("match_id":"match_1735700000","total_players":0,"game_mode":"story","is_win":false,"score":0,)"
         R"("ended_at":1735700000}})",
         false},
        {"GetReferralStatus", [](LambdaAPI& a) { return a.GetReferralStatus(); }, "getReferralStatus",
         R"({"uid":"u1"})", false},
        {"ClaimReferralRewards", [](LambdaAPI& a) { return a.ClaimReferralRewards(); },
         "claimReferralRewards", R"({"uid":"u1"})", false},
        {"ClaimAdReward full",
         [](LambdaAPI& a) { return a.ClaimAdReward("duck.chef", "c1", "gems", "m1", true); }, "claimAdReward",
         R"({"uid":"u1","skinId":"duck.chef","claimId":"c1","source":"gems","mapId":"m1","matchBonus":true})",
         false},
        {"ClaimAdReward bare", [](LambdaAPI& a) { return a.ClaimAdReward("", "", "", "", false); },
         "claimAdReward", R"({"uid":"u1"})", false},
        {"CanClaimAdReward", [](LambdaAPI& a) { return a.CanClaimAdReward("", "m2", true); }, "claimAdReward",
         R"({"uid":"u1","checkOnly":true,"mapId":"m2","matchBonus":true})", false},
        {"GetAdWatchCount", [](LambdaAPI& a) { return a.GetAdWatchCount(); }, "getAdWatchCount",
         R"({"uid":"u1"})", false},
        // Friends and chat.
        {"FindFriend", [](LambdaAPI& a) { return a.FindFriend("bo"); }, "findFriend",
         R"({"uid":"u1","searchName":"bo"})", false},
        {"SendFriendRequest", [](LambdaAPI& a) { return a.SendFriendRequest("o1"); }, "sendFriendRequest",
         R"({"uid":"u1","otherUid":"o1"})", false},
        {"AcceptFriend", [](LambdaAPI& a) { return a.AcceptFriend("o1"); }, "acceptFriend",
         R"({"uid":"u1","otherUid":"o1"})", false},
        {"DeclineFriend", [](LambdaAPI& a) { return a.DeclineFriend("o1"); }, "declineFriend",
         R"({"uid":"u1","otherUid":"o1"})", false},
        {"DeleteFriend", [](LambdaAPI& a) { return a.DeleteFriend("o1"); }, "deleteFriend",
         R"({"uid":"u1","otherUid":"o1"})", false},
        {"GetMySocial", [](LambdaAPI& a) { return a.GetMySocial(); }, "getMySocial", R"({"uid":"u1"})",
         false},
        {"LoadConvoData", [](LambdaAPI& a) { return a.LoadConvoData("c7"); }, "getConvoId",
         R"({"uid":"u1","convoId":"c7"})", false},
        {"CreateChatMessage", [](LambdaAPI& a) { return a.CreateChatMessage("o1", "hi"); },
         "createChatMessage", R"({"uid":"u1","otherUid":"o1","message":"hi"})", true},
        {"SendChatMessage", [](LambdaAPI& a) { return a.SendChatMessage("c7", "yo"); }, "syncChatMessage",
         R"({"convoId":"c7","uid":"u1","message":"yo"})", false},
        {"SendMessageToMultipleUids",
         [](LambdaAPI& a) {
             return a.SendMessageToMultipleUids({"b", "a"}, "   ");
         },
         "sendMessageToMultipleUIDs", R"({"uids":["b","a"],"message":"   ","uid":"u1"})", false},
        {"SendLobbyRoomMessage",
         [](LambdaAPI& a) {
             return a.SendLobbyRoomMessage(" go ", std::vector<std::string>{"p2", " p2 ", "", "p3"});
         },
         "sendMessageToMultipleUIDs", R"({"uids":["p2","p3"],"message":"go","uid":"u1"})", false},
        // User maps.
        {"PublishMap full", [](LambdaAPI& a) { return a.PublishMap("T", "{}", 5, 7, "iVBO", "m1"); },
         "publishMap",
         R"({"uid":"u1","title":"T","mapJson":"{}","priceGems":5,"priceCoins":7,"buildVersion":1,)"
         R"("previewBase64":"iVBO","mapId":"m1"})",
         false},
        {"PublishMap bare", [](LambdaAPI& a) { return a.PublishMap("T", "{}", 0, 0, "", ""); }, "publishMap",
         R"({"uid":"u1","title":"T","mapJson":"{}","priceGems":0,"priceCoins":0,"buildVersion":1})", false},
        {"GetMapUploadUrls new", [](LambdaAPI& a) { return a.GetMapUploadUrls(" NeW ", true, 300); },
         "getMapUploadUrls", R"({"uid":"u1","includePreview":true,"expiresIn":300})", false},
        {"GetMapUploadUrls blank", [](LambdaAPI& a) { return a.GetMapUploadUrls("  ", false, 300); },
         "getMapUploadUrls", R"({"uid":"u1","includePreview":false,"expiresIn":300})", false},
        {"GetMapUploadUrls id", [](LambdaAPI& a) { return a.GetMapUploadUrls(" m5 ", false, 300); },
         "getMapUploadUrls", R"({"uid":"u1","includePreview":false,"expiresIn":300,"mapId":"m5"})", false},
        {"GetMapDownloadUrls", [](LambdaAPI& a) { return a.GetMapDownloadUrls("m5", true, 300); },
         "getMapDownloadUrls", R"({"uid":"u1","mapId":"m5","includePreview":true,"expiresIn":300})", true},
        {"FinalizePublishMap", [](LambdaAPI& a) { return a.FinalizePublishMap("T", "m5", 1, 2, false); },
         "finalizePublishMap",
         R"({"uid":"u1","title":"T","mapId":"m5","priceGems":1,"priceCoins":2,"hasPreview":false})", true},
        {"GetMapDetail", [](LambdaAPI& a) { return a.GetMapDetail("m5"); }, "getMapDetail",
         R"({"uid":"u1","mapId":"m5"})", true},
        {"ListNewMaps empty key", [&emptyKey](LambdaAPI& a) { return a.ListNewMaps(20, &emptyKey); },
         "listNewMaps", R"({"limit":20})", false},
        {"ListNewMaps key", [&lastKey](LambdaAPI& a) { return a.ListNewMaps(20, &lastKey); }, "listNewMaps",
         R"({"limit":20,"lastKey":{"id":"m9","t":5}})", false},
        {"ListTopMaps", [](LambdaAPI& a) { return a.ListTopMaps(10, nullptr, "week"); }, "listTopMaps",
         R"({"limit":10,"period":"week"})", false},
        {"GetMyMaps", [&lastKey](LambdaAPI& a) { return a.GetMyMaps(5, &lastKey); }, "getMyMaps",
         R"({"uid":"u1","limit":5,"lastKey":{"id":"m9","t":5}})", false},
        {"GetLikedMaps", [](LambdaAPI& a) { return a.GetLikedMaps(5, nullptr); }, "getLikedMaps",
         R"({"uid":"u1","limit":5})", false},
        {"GetOwnedMaps", [](LambdaAPI& a) { return a.GetOwnedMaps(50); }, "getOwnedMaps",
         R"({"uid":"u1","limit":50})", false},
        {"LikeMap", [](LambdaAPI& a) { return a.LikeMap("m5", false); }, "likeMap",
         R"({"uid":"u1","mapId":"m5","like":false})", true},
        {"IncrementPlayCount", [](LambdaAPI& a) { return a.IncrementPlayCount("m5"); }, "incrementPlayCount",
         R"({"mapId":"m5"})", false},
        {"BuyMap", [](LambdaAPI& a) { return a.BuyMap("m5"); }, "buyMap", R"({"uid":"u1","mapId":"m5"})",
         true},
        {"DeleteMap", [](LambdaAPI& a) { return a.DeleteMap("m5"); }, "deleteMap",
         R"({"uid":"u1","mapId":"m5"})", true},
        {"GetCreatorPulseSummary", [](LambdaAPI& a) { return a.GetCreatorPulseSummary(true); },
         "getCreatorPulseSummary", R"({"uid":"u1","ack":true})", false},
        // Achievements.
        {"SyncAchievements",
         [&stats, &context](LambdaAPI& a) {
             return a.SyncAchievements({"a1", "a2"}, stats, &context);
         },
         "syncAchievements",
         R"({"uid":"u1","unlocked_achievements":["a1","a2"],"achievement_stats":{"chops":3},)"
         R"("session_context":{"mode":"story"}})",
         false},
        {"SyncAchievements no context",
         [&stats](LambdaAPI& a) { return a.SyncAchievements({}, stats, nullptr); }, "syncAchievements",
         R"({"uid":"u1","unlocked_achievements":[],"achievement_stats":{"chops":3}})", false},
        {"UnlockAchievement", [](LambdaAPI& a) { return a.UnlockAchievement("a3"); }, "unlockAchievement",
         R"({"uid":"u1","achievement_id":"a3"})", false},
        {"ClearAchievements", [](LambdaAPI& a) { return a.ClearAchievements(); }, "clearAchievements",
         R"({"uid":"u1"})", false},
        // Administration.
        {"GetUidByUsernameAdmin", [](LambdaAPI& a) { return a.GetUidByUsernameAdmin("ann"); },
         "adminGetUidByUsername", R"({"username":"ann","adminKey":"admin-key"})", true},
        {"AdminUnlockLevelByUsername", [](LambdaAPI& a) { return a.AdminUnlockLevelByUsername("ann", 3); },
         "adminUnlockLevelByUsername", R"({"username":"ann","level":3,"adminKey":"admin-key"})", true},
        {"AdminResetAllLevelsByUsername", [](LambdaAPI& a) { return a.AdminResetAllLevelsByUsername("ann"); },
         "adminResetAllLevelsByUsername", R"({"username":"ann","adminKey":"admin-key"})", true},
        {"AdminResetLevelByUsername", [](LambdaAPI& a) { return a.AdminResetLevelByUsername("ann", 2); },
         "adminResetLevelByUsername", R"({"username":"ann","level":2,"adminKey":"admin-key"})", true},
        {"AdminGetUserTokenByUid", [](LambdaAPI& a) { return a.AdminGetUserTokenByUid("t7"); },
         "adminGetUserTokenByUid", R"({"uid":"t7","adminKey":"admin-key"})", true},
        {"AdminGetWalletByUid", [](LambdaAPI& a) { return a.AdminGetWalletByUid("t7"); },
         "adminGetWalletByUid", R"({"uid":"t7","adminKey":"admin-key"})", true},
        {"AdminResetTutorialByUsername", [](LambdaAPI& a) { return a.AdminResetTutorialByUsername("ann"); },
         "adminResetTutorialByUsername", R"({"username":"ann","adminKey":"admin-key"})", true},
        {"AdminAddGemsByUsername", [](LambdaAPI& a) { return a.AdminAddGemsByUsername("ann", 50); },
         "adminAddGemsByUsername", R"({"username":"ann","gems":50,"adminKey":"admin-key"})", true},
        {"AdminResetReferralCountByUsername",
         [](LambdaAPI& a) { return a.AdminResetReferralCountByUsername("ann"); },
         "adminResetReferralCountByUsername", R"({"username":"ann","adminKey":"admin-key"})", true},
        // Diagnostics.
        {"HelloWorld", [](LambdaAPI& a) { return a.HelloWorld(); }, "helloWorld", "{}", false},
        {"TestStream", [](LambdaAPI& a) { return a.TestStream(); }, "testStream", R"({"uid":"u1"})", false},
        {"SendTelegramError", [](LambdaAPI& a) { return a.SendTelegramError("boom"); }, "sendTelegramMessage",
         R"({"message":"boom"})", false},
    };

    Answer(400, R"({"message":"refused_for_test"})");
    for (const GoldenRow& row : rows) {
        toasts.clear();
        const std::size_t before = http.RequestCount();
        Run(row.call(*api));
        ASSERT_EQ(http.RequestCount(), before + 1) << row.sender;
        EXPECT_EQ(LastFunction(), row.function) << row.sender;
        EXPECT_EQ(LastParams(), row.params) << row.sender;
        EXPECT_EQ(toasts.size(), row.toast ? 1u : 0u) << row.sender;
    }
}

TEST_F(LambdaAPIActionsTest, IdentityRulesOfTheSenders) {
    Answer(200, "{}");
    session.token = "saved-token";
    // login keeps the token it was given; every other object gains the saved one last.
    Run(api->TryLogin("u9", "given"));
    EXPECT_EQ(LastParams(), R"({"uid":"u9","token":"given"})");
    Run(api->GetInventory());
    EXPECT_EQ(LastParams(), R"({"uid":"u1","token":"saved-token"})");
    Run(api->GetLevelScoreOverride());
    EXPECT_EQ(LastParams(), R"({"token":"saved-token"})");

    // A signed-out device: the daily reward probe sends the save's marker as
    // it is, the ordinary senders an empty uid.
    session.token = "null";
    session.currentUid = "";
    session.savedUid = "null";
    Run(api->CanReceiveDailyReward());
    EXPECT_EQ(LastParams(), R"({"uid":"null"})");
    Run(api->ClaimAdReward("", "c1", "", "", false));
    EXPECT_EQ(LastParams(), R"({"uid":"","claimId":"c1"})");
    // A missing text travels as null.
    Run(api->GetUser(std::nullopt));
    EXPECT_EQ(LastParams(), R"({"uid":"","otherUid":null})");
}

TEST_F(LambdaAPIActionsTest, MessageRefusalsSendNothing) {
    Answer(200, "{}");
    const std::string hundred(100, 'x');
    const std::string tooLong(101, 'x');
    // 99 ASCII units and one character outside the basic plane: 101 units.
    const std::string tooLongWide = std::string(99, 'x') + "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::function<Task<ServerResponse>()> call;
        const char* refusal;  // "" when sent
    };
    const std::vector<Case> cases = {
        {"four uids, 100 units",
         [&] {
             return api->SendMessageToMultipleUids({"a", "b", "c", "d"}, hundred);
         },
         ""},
        {"no uids", [&] { return api->SendMessageToMultipleUids({}, "hi"); }, "UIDs list cannot be empty"},
        {"five uids",
         [&] {
             return api->SendMessageToMultipleUids({"a", "b", "c", "d", "e"}, "hi");
         },
         "Maximum 4 players allowed"},
        {"missing message", [&] { return api->SendMessageToMultipleUids({"a"}, std::nullopt); },
         "Message cannot be empty"},
        {"empty message", [&] { return api->SendMessageToMultipleUids({"a"}, ""); },
         "Message cannot be empty"},
        {"101 units", [&] { return api->SendMessageToMultipleUids({"a"}, tooLong); },
         "Message too long. Maximum 100 characters allowed"},
        {"101 units with a surrogate pair",
         [&] { return api->SendMessageToMultipleUids({"a"}, tooLongWide); },
         "Message too long. Maximum 100 characters allowed"},
        {"blank message is sent as it is", [&] { return api->SendMessageToMultipleUids({"a"}, "   "); }, ""},
        {"lobby: blank message", [&] { return api->SendLobbyRoomMessage("   "); }, "Message cannot be empty"},
        {"lobby: 101 after trimming", [&] { return api->SendLobbyRoomMessage(" " + tooLong + " "); },
         "Message too long. Maximum 100 characters allowed"},
        {"lobby: five distinct recipients",
         [&] {
             return api->SendLobbyRoomMessage("hi", std::vector<std::string>{"a", "b", "c", "d", "e", "a"});
         },
         "Maximum 4 players allowed"},
    };
    for (const Case& c : cases) {
        toasts.clear();
        const std::size_t before = http.RequestCount();
        const ServerResponse response = Run(c.call());
        EXPECT_EQ(response.ErrorMessage(), c.refusal) << c.name;
        EXPECT_EQ(http.RequestCount(), before + (c.refusal[0] == '\0' ? 1 : 0)) << c.name;
        EXPECT_TRUE(toasts.empty()) << c.name;
    }
    EXPECT_TRUE(api->IsOnline());
}

TEST_F(LambdaAPIActionsTest, LobbyMessageRecipientsFallBackToTheRoomThenToThePlayer) {
    Answer(200, "{}");
    session.roomMembers = {" r1 ", "r2", "r1"};
    Run(api->SendLobbyRoomMessage("hi", std::vector<std::string>{" ", ""}));
    EXPECT_EQ(LastParams(), R"({"uids":["r1","r2"],"message":"hi","uid":"u1"})");

    session.roomMembers.clear();
    Run(api->SendLobbyRoomMessage("hi"));
    EXPECT_EQ(LastParams(), R"({"uids":["u1"],"message":"hi","uid":"u1"})");

    session.currentUid = "";
    session.savedUid = "null";
    const std::size_t before = http.RequestCount();
    EXPECT_EQ(Run(api->SendLobbyRoomMessage("hi")).ErrorMessage(), "No players found in room");
    EXPECT_EQ(http.RequestCount(), before);
}

TEST_F(LambdaAPIActionsTest, AdRewardRefusalsAnsweredAsSuccessBecomeErrors) {
    struct Case {
        const char* body;
        const char* error;  // "" stays a success
    };
    const Case cases[] = {
        {R"({"message":"daily_limit_reached","retry_after_seconds":60})", "daily_limit_reached"},
        {R"({"message":"cooldown_active"})", "cooldown_active"},
        {R"({"body":{"message":"click_recovery_daily_limit_reached"}})",
         "click_recovery_daily_limit_reached"},
        {R"({"message":"ok","reward":{"gems":5}})", ""},
        {R"({"message":"map_pass_active"})", ""},
        {R"({"reward":{"gems":5}})", ""},
    };
    for (const Case& c : cases) {
        Answer(200, c.body);
        for (const bool checkOnly : {false, true}) {
            toasts.clear();
            const ServerResponse response = Run(checkOnly ? api->CanClaimAdReward("", "", false)
                                                          : api->ClaimAdReward("", "c1", "", "", false));
            EXPECT_EQ(response.ErrorMessage(), c.error) << c.body;
            ASSERT_NE(response.JsonData(), nullptr) << c.body;
            EXPECT_EQ(LambdaJson::Write(*response.JsonData()), c.body) << c.body;
            EXPECT_TRUE(toasts.empty());
        }
    }
    EXPECT_TRUE(api->IsOnline());
    // A failed exchange passes unchanged.
    Answer(400, R"({"message":"invalid_ad_skin"})");
    EXPECT_EQ(Run(api->ClaimAdReward("x", "", "", "", false)).ErrorMessage(), "invalid_ad_skin");
}

TEST_F(LambdaAPIActionsTest, DeviceInfoAndDiagnosticsLogTheirOutcome) {
    Answer(200, R"({"hello":"world"})");
    Run(api->UpdateDeviceInfoTaskAsync("pc", "box"));
    EXPECT_TRUE(log.Contains("LambdaAPI: Device info updated successfully."));
    Run(api->HelloWorldTest());
    EXPECT_TRUE(log.Contains(R"(HelloWorldTest response: {"hello":"world"})"));

    Answer(500, R"({"message":"down"})");
    api->UpdateDeviceInfoAsyncNoWait("pc", "box");
    scheduler.RunUntilIdle();
    EXPECT_TRUE(log.Contains("LambdaAPI: Failed to update device info: down"));
    EXPECT_EQ(api->GetCurrentTimezoneOffset(), "+07:00");
}

}  // namespace
}  // namespace Hobnook::Backend
