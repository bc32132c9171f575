/*
 * Exercises BackendDevService inside the test process: action envelopes go straight to
 * HandleAction, and push sockets are opened with plain callbacks that record what the service
 * sends, so no network is involved. A test signs players up, keeps the returned uid and token, and
 * passes them with later calls. The calls of a test build on one another, since wallet, inventory,
 * levels and sessions carry over from step to step, so reordering them changes the expected
 * numbers. Time moves when a test adds to now, which is how day changes and expiry windows are
 * reached without waiting.
 */
#include "BackendDevService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BackendAccountActions.h"
#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendPushSockets.h"
#include "BackendServiceFixture.h"
#include "SignInAttemptGate.h"

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;
using Testing::Account;
using Testing::Day;
using Testing::Noon;
using Testing::PatchedConfig;
using Testing::PushRecorder;
using Testing::Reply;

// GoogleTest builds a new object of this class for each TEST_F, so what its members hold does not
// pass from one test to the next.
class BackendDevServiceTest : public Testing::BackendServiceFixture {};

// Tally for one push socket, used where many sockets of one account are open at once and must be
// told apart by index.
struct PushRecorderCount {
    int frames = 0;
    int closes = 0;
};

TEST_F(BackendDevServiceTest, EnvelopeFaultsAndUnknownActions) {
    struct Case {
        const char* body;
        int status;
        const char* message;
    };
    // An empty message stands for success. The params member is JSON carried as text, so "[1,2]"
    // parses but is refused because it holds an array, not an object. Leaving params out is
    // accepted, as the getServerConfig row shows, and GETWALLET is refused because action names
    // are matched by exact case.
    const Case cases[] = {
        {"not json", 400, "bad_request"},
        {R"({"params":"{}"})", 400, "bad_request"},
        {R"({"function":"getWallet","params":"[1,2]"})", 400, "bad_request"},
        {R"({"function":"syncAchievements","params":"{}"})", 400, "action_not_supported"},
        {R"({"function":"listNewMaps","params":"{}"})", 200, ""},
        {R"({"function":"adminAddGemsByUsername","params":"{}"})", 400, "action_not_supported"},
        {R"({"function":"sendMessageToMultipleUIDs","params":"{}"})", 400, "action_not_supported"},
        {R"({"function":"getAdWatchCount","params":"{}"})", 400, "action_not_supported"},
        {R"({"function":"GETWALLET","params":"{}"})", 400, "action_not_supported"},
        {R"({"function":"getServerConfig"})", 200, ""},
        {R"({"function":"getLevelScoreOverride","params":"{}"})", 200, ""},
    };
    for (const Case& c : cases) {
        const HttpAnswer answer = service.HandleAction(c.body);
        EXPECT_EQ(answer.Status, c.status) << c.body;
        // A reply without a message member yields "", so one comparison covers refusals and
        // successes alike.
        EXPECT_EQ(json::parse(answer.Body).value("message", ""), c.message) << c.body;
    }
    EXPECT_EQ(service.HandleHttp({"GET", "/", "", ""}).Status, 200) << "the offline probe";
    // Routing goes by the path: the query after /production/ does not stop the service from
    // claiming the target.
    EXPECT_TRUE(service.Serves("/"));
    EXPECT_TRUE(service.Serves("/production/?uid=a&token=b"));
    EXPECT_FALSE(service.Serves("/eos"));
}

TEST_F(BackendDevServiceTest, TokenRuleOnTokenCheckedActions) {
    const Account cook = SignUp("Cook", {{"password", "secret-1"}});
    struct Case {
        const char* name;
        json params;
        const char* message;
    };
    // The first rows carry Cook's real token and still get an answer about the uid, which shows
    // that the uid is judged before the token. The text "null" counts as absent, since a client
    // without a session holds that text as its token, and a number in place of text is treated the
    // same way.
    const Case cases[] = {
        {"no uid", {{"token", cook.token}}, "uid is required"},
        {"uid null", {{"uid", "null"}, {"token", cook.token}}, "uid is required"},
        {"uid not text", {{"uid", 7}, {"token", cook.token}}, "uid is required"},
        {"unknown uid",
         {{"uid", "0123456789abcdef0123456789abcdef"}, {"token", cook.token}},
         "user_not_exist"},
        {"no token", {{"uid", cook.uid}}, "token_not_correct"},
        {"token null", {{"uid", cook.uid}, {"token", "null"}}, "token_not_correct"},
        {"token of nobody", {{"uid", cook.uid}, {"token", std::string(64, 'a')}}, "token_not_correct"},
        {"token not text", {{"uid", cook.uid}, {"token", 1}}, "token_not_correct"},
    };
    for (const Case& c : cases) {
        const Reply reply = Call("getWallet", c.params);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.Message(), c.message) << c.name;
    }
    EXPECT_EQ(Call("getWallet", {{"uid", " " + cook.uid + " "}, {"token", cook.token + "\n"}}).status, 200)
        << "trimmed like the client trims";

    // Deletion leaves the uid and the name known to the server. The old token gets account_deleted
    // rather than user_not_exist, and the name with its right password gets the same answer
    // instead of a new session.
    ASSERT_EQ(CallAs("deleteAccount", cook, {{"currentPassword", "secret-1"}}).status, 200);
    EXPECT_EQ(CallAs("getWallet", cook).Message(), "account_deleted");
    EXPECT_EQ(Call("login", {{"uid", cook.uid}, {"token", cook.token}}).Message(), "account_deleted");
    EXPECT_EQ(Call("loginWithPassword", {{"username", "cook"}, {"password", "secret-1"}}).Message(),
              "account_deleted");
}

TEST_F(BackendDevServiceTest, RefusalsNeverSoundOfflineOrLikeASessionFault) {
    const Account cook = SignUp("Cook");
    // Requests a fresh account must not get through, such as 4 stars where 3 is the most, stars
    // given as text, a level of 1.5 or a skin that is not owned. Cook signed up without a
    // password, so the password rows meet an account that has none.
    const std::vector<std::pair<std::string, json>> calls = {
        {"createUser", {{"username", " "}}},
        {"createUser", {{"username", "COOK"}}},
        {"createUser", {{"username", "Other"}, {"referralCode", "NOPE"}}},
        {"createUser", {{"username", "Other"}, {"password", "123"}}},
        {"loginWithPassword", {{"username", "nobody"}, {"password", "secret-1"}}},
        {"loginWithPassword", {{"username", "cook"}, {"password", "secret-1"}}},
        {"addScoreLevel", {{"stars", 4}, {"level", 0}}},
        {"addScoreLevel", {{"stars", "3"}, {"level", 0}}},
        {"buyLevel", {{"level", 0}}},
        {"buyLevel", {{"level", 1.5}}},
        {"buyBeginnerBundle", {{"levels", {1}}}},
        {"buyBeginnerBundle", {{"levels", "7"}}},
        {"buySkin", {{"skinId", "duck.chef"}}},
        {"buySkin", {{"skinId", "nobody.nothing"}}},
        {"buyOtherItem", {{"item", "Gold99"}}},
        {"buyOtherItem", {{"item", "hats.nothing"}}},
        {"setSkin", {{"skinId", "cat.tripo-1-sushi"}}},
        {"setAccessory", {{"category", "hats"}, {"item", "hats.01-chef-white"}}},
        {"setAccessory", {{"category", "shoes"}, {"item", ""}}},
        {"claimDailyMissionReward", {{"missionId", "play_3"}}},
        {"reportDailyMissionEvent", {{"event", "MATCH_COMPLETED"}}},
        {"changePassword", {{"oldPassword", "a"}, {"newPassword", "b"}}},
        {"deleteAccount", {{"currentPassword", "whatever"}}},
        {"setPassword", {{"newPassword", "123"}}},
    };
    for (const auto& [function, params] : calls) {
        // The table is const, so the session goes into a copy. createUser and loginWithPassword
        // stay without one because they are the calls that hand out a session. The others need a
        // current token, or they would be refused for the token before reaching the rule under
        // test.
        json withSession = params;
        if (function != "createUser" && function != "loginWithPassword") {
            withSession["uid"] = cook.uid;
            withSession["token"] = cook.token;
        }
        const Reply reply = Call(function, withSession);
        EXPECT_EQ(reply.status, 400) << function << " " << params.dump();
        // The whole reply is searched, not just its message, and it is lowered first so that the
        // lower-case phrases match whatever the casing.
        std::string text = reply.body.dump();
        for (char& c : text) {
            // tolower is undefined for most negative values, which a plain char can hold for
            // non-ASCII bytes, hence the cast to unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const char* phrase : {"please check your internet", "cannot connect to server",
                                   "network timeout", "token_not_correct", "invalid_token"}) {
            EXPECT_EQ(text.find(phrase), std::string::npos) << function << ": " << text;
        }
    }
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 50}})) << "no refusal moved the wallet";
}

// Follows an invite code from host to guest, then the guest's password through its life: none set,
// set once, changed, used to sign in. The refusals depend on the state that the step before them
// left.
TEST_F(BackendDevServiceTest, AccountsAndPasswords) {
    const Account host = SignUp("Host");
    const Reply referrer = CallAs("getReferralStatus", host);
    const std::string code = referrer.body.value("myCode", "");
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(Call("createUser", {{"username", "Guest"}, {"referralCode", "ZZZZ"}}).Message(),
              "invalid_referral_code");
    // The code is sent with spaces around it and still counts, so the server trims it. The guest
    // starts with 50 gems and ends with 55.
    const Account guest = SignUp("Guest", {{"referralCode", " " + code + " "}});
    EXPECT_EQ(Wallet(guest), (json{{"coin", 500}, {"gem", 55}})) << "an invite code brings 5 gems";
    EXPECT_EQ(CallAs("getReferralStatus", host).body.value("invitedCount", 0), 1);
    // The host's own share appears in the status as a daily bonus of 5 gems.
    EXPECT_EQ(CallAs("getReferralStatus", host).body["dailyReferralBonus"].value("gem", 0), 5);

    // An account without a password gets its own code, not invalid_credentials, even though the
    // name exists.
    EXPECT_EQ(Call("loginWithPassword", {{"username", "guest"}, {"password", "secret-1"}}).Message(),
              "password_not_set");
    EXPECT_EQ(
        CallAs("changePassword", guest, {{"oldPassword", "secret-1"}, {"newPassword", "secret-2"}}).Message(),
        "password_not_set");
    EXPECT_EQ(CallAs("setPassword", guest, {{"newPassword", "12345"}}).Message(), "invalid_password_format");
    ASSERT_EQ(CallAs("setPassword", guest, {{"newPassword", "secret-1"}}).status, 200);
    EXPECT_EQ(CallAs("setPassword", guest, {{"newPassword", "secret-9"}}).Message(), "password_already_set");
    // From here each refused change has one thing wrong: the old password, then a new one of five
    // characters, then a new one equal to the old. With two faults in one call the test could not
    // tell which of them was caught.
    EXPECT_EQ(
        CallAs("changePassword", guest, {{"oldPassword", "wrong-1"}, {"newPassword", "secret-2"}}).Message(),
        "invalid_credentials");
    EXPECT_EQ(
        CallAs("changePassword", guest, {{"oldPassword", "secret-1"}, {"newPassword", "short"}}).Message(),
        "invalid_password_format");
    EXPECT_EQ(
        CallAs("changePassword", guest, {{"oldPassword", "secret-1"}, {"newPassword", "secret-1"}}).Message(),
        "password_unchanged");
    ASSERT_EQ(
        CallAs("changePassword", guest, {{"oldPassword", "secret-1"}, {"newPassword", "secret-2"}}).status,
        200);

    EXPECT_EQ(Call("loginWithPassword", {{"username", "GUEST"}, {"password", "secret-1"}}).Message(),
              "invalid_credentials");
    // The name is trimmed and matched without regard to case, so " GUEST " reaches Guest.
    const Reply signedIn = Call("loginWithPassword", {{"username", " GUEST "}, {"password", "secret-2"}});
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_TRUE(signedIn.body["userData"].value("has_password", false));
    // guest keeps the token from sign-up and again holds the new one, so both can be tried side by
    // side.
    const Account again{guest.uid, signedIn.body.value("tempToken", "")};
    EXPECT_NE(again.token, guest.token);
    EXPECT_EQ(CallAs("getWallet", guest).Message(), "token_not_correct") << "the old token was revoked";
    EXPECT_EQ(CallAs("getWallet", again).status, 200);

    // login keeps the token it was given.
    const Reply login = Call("login", {{"uid", again.uid}, {"token", again.token}});
    ASSERT_EQ(login.status, 200);
    EXPECT_EQ(login.body.value("tempToken", ""), again.token);
    EXPECT_EQ(Call("login", {{"uid", again.uid}, {"token", guest.token}}).Message(), "token_not_correct");
}

// The wallet starts at 500 coins and 50 gems, then goes to 800/40 after Gold0 (300 coins for 10
// gems), 500/40 after the hat (300 coins) and 0/40 after dog.default (500 coins). A refusal in
// between that charged anything would make the next exact wallet fail.
TEST_F(BackendDevServiceTest, ShopChargesOnceAndKeepsWhatItSold) {
    const Account cook = SignUp("Cook");
    ASSERT_EQ(CallAs("buyOtherItem", cook, {{"item", "Gold0"}}).body["wallet"],
              (json{{"coin", 800}, {"gem", 40}}));
    ASSERT_EQ(CallAs("buyOtherItem", cook, {{"item", "hats.01-chef-white"}}).body["wallet"],
              (json{{"coin", 500}, {"gem", 40}}));
    EXPECT_EQ(CallAs("buyOtherItem", cook, {{"item", "hats.01-chef-white"}}).Message(), "already_owned");
    ASSERT_EQ(CallAs("setAccessory", cook, {{"category", "hats"}, {"item", "hats.01-chef-white"}}).status,
              200);
    // Owning the hat is not enough: the item must belong to the category it is put in, so a hat in
    // the glasses slot counts as not owned.
    EXPECT_EQ(
        CallAs("setAccessory", cook, {{"category", "glasses"}, {"item", "hats.01-chef-white"}}).Message(),
        "item_not_owned");
    EXPECT_EQ(CallAs("buySkin", cook, {{"skinId", "cat.tripo-1-sushi"}}).Message(), "insufficient_funds");
    EXPECT_EQ(CallAs("buySkin", cook, {{"skinId", "cat.default"}}).Message(), "skin_not_for_sale")
        << "an ad skin";
    ASSERT_EQ(CallAs("buySkin", cook, {{"skinId", "dog.default"}}).body["wallet"],
              (json{{"coin", 0}, {"gem", 40}}));
    EXPECT_EQ(CallAs("buySkin", cook, {{"skinId", "dog.default"}}).Message(), "already_owned");
    EXPECT_EQ(CallAs("setSkin", cook, {{"skinId", "cat.tripo-1-sushi"}}).Message(), "skin_not_owned");
    ASSERT_EQ(CallAs("setSkin", cook, {{"skinId", "dog.default"}}).status, 200);

    const Reply inventory = CallAs("getInventory", cook);
    // The hat was bought before the skin, yet the skin comes first, so the list is not in purchase
    // order.
    EXPECT_EQ(inventory.body["inventory"], (json{"dog.default", "hats.01-chef-white"}));
    // The fallback "?" differs from an empty slot, so a missing member fails where "" passes.
    EXPECT_EQ(inventory.body.value("equipped_hats", "?"), "hats.01-chef-white");
    EXPECT_EQ(inventory.body.value("equipped_glasses", "?"), "");
    // login doubles as the profile read: its userData carries the worn skin and the inventory.
    const Reply profile = Call("login", {{"uid", cook.uid}, {"token", cook.token}});
    EXPECT_EQ(profile.body["userData"].value("skin", ""), "dog.default");
    EXPECT_EQ(profile.body["userData"]["inventory"].size(), 2u);
}

TEST_F(BackendDevServiceTest, LevelsAndTheBeginnerBundle) {
    const Account cook = SignUp("Cook");
    EXPECT_EQ(CallAs("buyLevel", cook, {{"level", 0}}).Message(), "level_not_purchasable");
    EXPECT_EQ(CallAs("buyLevel", cook, {{"level", 2}}).Message(), "insufficient_funds")
        << "100 gems, 50 owned";
    now += 3 * Day;
    // Four daily claims bring 20 gems on the fourth day; a richer account is simpler.
    BackendDatabase richDb(":memory:");
    const BackendConfig rich = PatchedConfig({{"startingWallet", {{"coin", 0}, {"gem", 1000}}}});
    // The service keeps references to the database and the configuration, so both are declared
    // before it and outlive it. In {1000} the value lands in Options::PasswordIterations, the
    // first member, and Storage stays null.
    BackendDevService richService(richDb, rich, [this] { return now; }, {1000});
    // Sends params as text inside the envelope, dumped once on their own and once more with the
    // envelope. It goes to richService, whereas CallAs reaches the fixture's service with its
    // smaller wallet.
    auto call = [&](const std::string& function, const Account& account, json params) {
        params["uid"] = account.uid;
        params["token"] = account.token;
        const HttpAnswer answer =
            richService.HandleAction(json{{"function", function}, {"params", params.dump()}}.dump());
        return Reply{answer.Status, json::parse(answer.Body)};
    };
    // Written out by hand because the lambda adds a uid and a token, and those exist only once
    // this reply has been read.
    const HttpAnswer created =
        richService.HandleAction(R"({"function":"createUser","params":"{\"username\":\"Rich\"}"})");
    const json profile = json::parse(created.Body);
    const Account owner{profile["userData"].value("uid", ""), profile.value("tempToken", "")};

    EXPECT_EQ(call("buyLevel", owner, {{"level", 2}}).body["wallet"], (json{{"coin", 0}, {"gem", 900}}));
    EXPECT_EQ(call("buyLevel", owner, {{"level", 2}}).Message(), "already_owned");
    // One level outside the bundle refuses the whole request. Level 7 is not granted on its own,
    // since the next purchase still succeeds with it.
    EXPECT_EQ(call("buyBeginnerBundle", owner, {{"levels", {7, 6}}}).Message(), "level_not_in_bundle");
    // Three levels go for one price of 399 gems: 900 - 399 = 501.
    EXPECT_EQ(call("buyBeginnerBundle", owner, {{"levels", {7, 8, 9}}}).body["wallet"],
              (json{{"coin", 0}, {"gem", 501}}));
    EXPECT_EQ(call("buyBeginnerBundle", owner, {{"levels", {7, 8}}}).Message(), "already_owned");
    EXPECT_EQ(call("getUserLevels", owner, json::object()).body["levels"],
              (json{{{"level", 2}, {"stars", 0}},
                    {{"level", 7}, {"stars", 0}},
                    {{"level", 8}, {"stars", 0}},
                    {{"level", 9}, {"stars", 0}}}));
    // With the bundle owned, even an empty list gets already_owned rather than a complaint about
    // the list.
    EXPECT_EQ(call("buyBeginnerBundle", owner, {{"levels", json::array()}}).Message(), "already_owned");
}

TEST_F(BackendDevServiceTest, ScoresKeepTheBestStarsAndPayPerStar) {
    const Account cook = SignUp("Cook");
    // A clear pays 10 coins a star: 2 stars give 20 and the later 1 star clear gives 10, so the
    // wallet ends at 500 + 20 + 10 = 530. matchBonusCoins is an offer and not yet paid, or the
    // total would be higher.
    const Reply first = CallAs("addScoreLevel", cook, {{"stars", 2}, {"level", 0}});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.value("coinsRewarded", 0), 20);
    EXPECT_EQ(first.body.value("matchBonusCoins", 0), 20) << "multiplier 2 doubles the reward";
    ASSERT_EQ(CallAs("addScoreLevel", cook, {{"stars", 1}, {"level", 0}}).status, 200);
    // Level 1 appears with 0 stars because clearing level 0 opens the next level. The worse second
    // clear leaves the 2 stars in place.
    EXPECT_EQ(CallAs("getUserLevels", cook).body["levels"],
              (json{{{"level", 0}, {"stars", 2}}, {{"level", 1}, {"stars", 0}}}));
    EXPECT_EQ(Wallet(cook).value("coin", 0), 530);
}

TEST_F(BackendDevServiceTest, MissionsCountEachEventOnceAndPayOnce) {
    const Account cook = SignUp("Cook");
    // Reports a finished match and returns the status. The event id decides whether a report is a
    // repeat, so calling this twice with one id stands for a resend.
    auto report = [&](const std::string& id, const std::string& mode, bool won) {
        return CallAs("reportDailyMissionEvent", cook,
                      {{"event",
                        {{"event_type", "MATCH_COMPLETED"},
                         {"event_id", id},
                         {"match_id", "m-" + id},
                         {"total_players", 2},
                         {"game_mode", mode},
                         {"is_win", won},
                         {"score", 100},
                         {"ended_at", now}}}})
            .status;
    };
    // After the three reports play_3 has counted e1 and e2, win_2_story has counted the story win
    // e2, and pvp_1 is completed by e1 alone.
    ASSERT_EQ(report("e1", "pvp", true), 200);
    ASSERT_EQ(report("e1", "pvp", true), 200) << "a resent report is accepted";
    ASSERT_EQ(report("e2", "story", true), 200);
    const json missions = CallAs("getDailyMissions", cook).body;
    EXPECT_EQ(missions.value("daily_key", ""), "2025-01-02");
    // Indexed by id, so the checks do not rest on the order of the missions in the reply.
    std::map<std::string, json> byId;
    for (const json& mission : missions["missions"]) {
        byId[mission.value("mission_id", "")] = mission;
    }
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId["play_3"].value("progress", -1), 2) << "e1 counted once";
    EXPECT_EQ(byId["win_2_story"].value("progress", -1), 1);
    EXPECT_TRUE(byId["pvp_1"].value("completed", false));
    // At 2, play_3 is still short of its target. A mission that has already paid gives the same
    // code further down, so the code alone does not tell the two cases apart.
    EXPECT_EQ(CallAs("claimDailyMissionReward", cook, {{"missionId", "play_3"}}).Message(),
              "mission_not_claimable");
    const Reply claimed = CallAs("claimDailyMissionReward", cook, {{"missionId", "pvp_1"}});
    ASSERT_EQ(claimed.status, 200);
    EXPECT_EQ(claimed.body["reward"], (json{{"coin", 150}, {"gem", 0}}));
    EXPECT_EQ(claimed.body["wallet"], (json{{"coin", 650}, {"gem", 50}}));
    EXPECT_EQ(CallAs("claimDailyMissionReward", cook, {{"missionId", "pvp_1"}}).Message(),
              "mission_not_claimable");

    // One day on, the key becomes 2025-01-03 and yesterday's progress no longer shows.
    now += Day;
    const json tomorrow = CallAs("getDailyMissions", cook).body;
    EXPECT_EQ(tomorrow.value("daily_key", ""), "2025-01-03");
    for (const json& mission : tomorrow["missions"]) {
        EXPECT_EQ(mission.value("progress", -1), 0) << "a new day draws fresh missions";
    }
}

TEST_F(BackendDevServiceTest, PushSocketsNeedTheCurrentTokenAndHearTheirReplacement) {
    const Account cook = SignUp("Cook", {{"password", "secret-1"}});
    // The callbacks capture these by reference, so they are declared before the socket and outlive
    // it.
    std::vector<std::string> sent;
    int closes = 0;
    auto send = [&](std::string text) { sent.push_back(std::move(text)); };
    auto close = [&] { ++closes; };
    // A refused socket comes back as a null pointer: a wrong token, no token, then a right token
    // on a path that is not the push address.
    EXPECT_FALSE(
        service.OpenSocket("/production/?uid=" + cook.uid + "&token=" + std::string(64, 'b'), send, close));
    EXPECT_FALSE(service.OpenSocket("/production/?uid=" + cook.uid, send, close));
    EXPECT_FALSE(service.OpenSocket("/elsewhere/?uid=" + cook.uid + "&token=" + cook.token, send, close));
    std::unique_ptr<IDevSocketSession> socket =
        service.OpenSocket("/production/?uid=" + cook.uid + "&token=" + cook.token, send, close);
    ASSERT_TRUE(socket);
    // Of these three frames the ping alone is answered. The unreadable one and the unknown
    // function are dropped without a reply and without closing the socket.
    socket->OnMessage(R"({"action":"message","data":{"function":"ping","params":{}}})");
    socket->OnMessage("not json");
    socket->OnMessage(R"({"action":"message","data":{"function":"shout"}})");
    EXPECT_EQ(sent, std::vector<std::string>{R"({"messageType":"pong"})"});

    // A sign-in on the same token's device would not replace it; one elsewhere does.
    ASSERT_EQ(Call("login", {{"uid", cook.uid}, {"token", cook.token}}).status, 200);
    EXPECT_EQ(closes, 0);
    ASSERT_EQ(Call("loginWithPassword", {{"username", "Cook"}, {"password", "secret-1"}}).status, 200);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(json::parse(sent[1]).value("messageType", ""), "session_replaced");
    EXPECT_EQ(closes, 1);
    // The count is already zero while the session object still lives, so destroying that object
    // afterwards must cope with a socket the service has closed itself.
    EXPECT_EQ(service.Push().CountFor(cook.uid), 0u);
    socket.reset();
}

TEST_F(BackendDevServiceTest, ADeeplyNestedRequestIsRefusedAndTheServiceGoesOnServing) {
    const Account cook = SignUp("Cook");
    // About 200 KB, nested a hundred thousand deep, under any action name.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The bodies nest in different places: in params given as an object, in params given as text,
    // where the outer envelope is shallow and the depth appears when the inner text is read, and
    // in an object that is never closed.
    const std::string bodies[] = {
        R"({"function":"getWallet","params":{"uid":)" + deep + "}}",
        json{{"function", "anything"}, {"params", "{\"uid\":" + deep + "}"}}.dump(),
        R"({"function":"getWallet","params":)" + std::string(100000, '{'),
    };
    for (const std::string& body : bodies) {
        const HttpAnswer answer = service.HandleAction(body);
        EXPECT_EQ(answer.Status, 400);
        EXPECT_EQ(json::parse(answer.Body).value("message", ""), "bad_request");
    }
    std::vector<std::string> sent;
    std::unique_ptr<IDevSocketSession> socket = service.OpenSocket(
        "/production/?uid=" + cook.uid + "&token=" + cook.token,
        [&](std::string text) { sent.push_back(text); }, [] {});
    ASSERT_TRUE(socket);
    socket->OnMessage(R"({"action":"message","data":{"function":"ping","params":)" + deep + "}}");
    EXPECT_TRUE(sent.empty()) << "a nested frame is dropped unread";
    EXPECT_EQ(CallAs("getWallet", cook).status, 200);
}

TEST_F(BackendDevServiceTest, OneSocketTooManyClosesTheAccountsOldest) {
    const Account cook = SignUp("Cook");
    const Account other = SignUp("Other");
    // Two more than allowed, so sockets 0 and 1 are pushed out and the rest stay.
    constexpr std::size_t Opened = BackendPushSockets::MaxSocketsPerAccount + 2;
    // Sized up front and addressed by index, and declared before the sockets, since their
    // callbacks write to it for as long as they live.
    std::vector<PushRecorderCount> counts(Opened);
    std::vector<std::unique_ptr<IDevSocketSession>> sockets;
    for (std::size_t i = 0; i < Opened; ++i) {
        sockets.push_back(service.OpenSocket(
            "/production/?uid=" + cook.uid + "&token=" + cook.token,
            [&counts, i](std::string) { ++counts[i].frames; }, [&counts, i] { ++counts[i].closes; }));
        ASSERT_TRUE(sockets.back());
    }
    PushRecorder otherSocket;
    OpenSocket(other, otherSocket);
    EXPECT_EQ(service.Push().CountFor(cook.uid), BackendPushSockets::MaxSocketsPerAccount);
    EXPECT_EQ(service.Push().CountFor(other.uid), 1u) << "another account's socket is not counted";
    // SendTo returns how many sockets it reached, so the closed ones must no longer be among them.
    EXPECT_EQ(service.Push().SendTo(cook.uid, R"({"messageType":"updateSocial"})"),
              BackendPushSockets::MaxSocketsPerAccount);
    for (std::size_t i = 0; i < Opened; ++i) {
        // True for i = 0 and i = 1. Those saw one close and no frame, the others the frame and no
        // close.
        const bool closed = i < Opened - BackendPushSockets::MaxSocketsPerAccount;
        EXPECT_EQ(counts[i].closes, closed ? 1 : 0) << "socket " << i;
        EXPECT_EQ(counts[i].frames, closed ? 0 : 1) << "socket " << i;
    }
    // The closed ones going away later changes nothing for the rest.
    sockets.front().reset();
    EXPECT_EQ(service.Push().CountFor(cook.uid), BackendPushSockets::MaxSocketsPerAccount);
    EXPECT_EQ(otherSocket.closes, 0);
}

TEST_F(BackendDevServiceTest, ABurstOfWrongPasswordsIsRefusedPastTheLimitWhileOthersSignIn) {
    SignUp("Cook", {{"password", "secret-1"}});
    SignUp("Baker", {{"password", "secret-2"}});
    // Passes a source address along, so tries from different addresses can be compared. The parse
    // runs without exceptions, so an unreadable reply gives a discarded value instead of throwing.
    auto signIn = [&](const std::string& name, const std::string& password, const std::string& source) {
        const json envelope = {{"function", "loginWithPassword"},
                               {"params", json{{"username", name}, {"password", password}}.dump()}};
        const HttpAnswer answer = service.HandleAction(envelope.dump(), source);
        return Reply{answer.Status, json::parse(answer.Body, nullptr, false)};
    };
    std::vector<std::string> messages;
    // The number of tries has to exceed MaxFailuresPerAccount, or the refusal past the limit would
    // go untested.
    for (int i = 0; i < 12; ++i) {
        messages.push_back(signIn("Cook", "wrong-" + std::to_string(i), "10.0.0.1").Message());
    }
    const std::size_t limit = SignInAttemptGate::MaxFailuresPerAccount;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i], i < limit ? "invalid_credentials" : BackendAccountActions::TooManyAttempts)
            << i;
    }
    // Even the right password waits for the window, from any address.
    EXPECT_EQ(signIn("Cook", "secret-1", "10.0.0.2").Message(), BackendAccountActions::TooManyAttempts);
    // Another account from the same address signs in at once.
    const Reply baker = signIn("Baker", "secret-2", "10.0.0.1");
    EXPECT_EQ(baker.status, 200);
    EXPECT_TRUE(baker.body.contains("tempToken"));

    // The clock stood still during the failures, so this makes them exactly WindowSeconds old, and
    // at that age they no longer count.
    now += SignInAttemptGate::WindowSeconds;
    EXPECT_EQ(signIn("Cook", "secret-1", "10.0.0.1").status, 200) << "the failures aged out";
    // Neither the right password nor a wrong one may reach the log.
    EXPECT_FALSE(log.Contains("secret-1"));
    EXPECT_FALSE(log.Contains("wrong-"));
}

TEST_F(BackendDevServiceTest, PasswordActionsAreTheSlowOnes) {
    auto call = [](const std::string& function) {
        return HttpCall{"POST", "/", json{{"function", function}, {"params", "{}"}}.dump(), "127.0.0.1"};
    };
    for (const char* function :
         {"createUser", "loginWithPassword", "setPassword", "changePassword", "deleteAccount"}) {
        EXPECT_TRUE(service.IsSlow(call(function))) << function;
    }
    // login is fast because it presents a token and no password, and an unknown name is fast as
    // well.
    for (const char* function : {"login", "getWallet", "nothing"}) {
        EXPECT_FALSE(service.IsSlow(call(function))) << function;
    }
    EXPECT_FALSE(service.IsSlow({"GET", "/", "", ""}));
    // An unreadable body counts as fast, and asking about it must not throw.
    EXPECT_FALSE(service.IsSlow({"POST", "/", "not json", ""}));
}

}  // namespace
}  // namespace Hobnook::DevServer
