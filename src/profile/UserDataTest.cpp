/*
 * Covers the profile outside of purchases: wallet changes and their listeners, the inventory cache
 * and its refresh, achievements, owned levels, and what counts as a sign-in. Inventory can be
 * restored from a cache in `prefs`, but the refresh stays pending until a fetch succeeds. Replies
 * are applied just when the sign-in that asked for them is still the current one; held requests
 * are used to break that on purpose. Tests move time by setting `realtime` and let waiting tasks
 * proceed through `scheduler`.
 */
#include "profile/UserData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "profile/ProfileTestFixture.h"
#include "save/LevelProgressStore.h"

namespace Hobnook::Save {
namespace {

using Platform::Engine::LogLevel;
using Testing::ProfileTestFixture;

class UserDataTest : public ProfileTestFixture {};

// Rewards are read strictly as amount then currency, unlike prices, where "g:50" is valid as well.
// An accepted "25:c" takes coins from 10 to 35, raises the revision by one and calls the listener
// once with the new totals.
TEST_F(UserDataTest, RewardStringsAddOnlyAmountThenCurrency) {
    auto user = SignIn("u1", 10, 5);
    std::vector<std::pair<int, int>> heard;
    user->SubscribeMoneyUpdated([&](int coin, int gem) { heard.emplace_back(coin, gem); });

    EXPECT_TRUE(user->AddRewardFromString("25:c"));
    EXPECT_EQ(user->Coin(), 35);
    EXPECT_EQ(user->WalletRevision(), 1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{35, 5}}));

    struct Case {
        const char* text;
        const char* logged;
    };
    // In "c:25" the first part is read as the amount, so the message complains about "c" and not
    // about the order. Zero is refused like a negative amount.
    const Case refused[] = {
        {"c:25", "Invalid amount: c"},
        {"0:c", "Invalid amount: 0"},
        {"-5:g", "Invalid amount: -5"},
        {"25:x", "Unknown currency type: x. Use 'c' or 'g'"},
        {"25", "Invalid format: 25. Expected 'amount:currency'"},
        {"1:c:2", "Invalid format: 1:c:2"},
        {"", "Empty reward string"},
    };
    for (const Case& c : refused) {
        // Without clearing, a message logged for an earlier case could satisfy the check for a
        // later one.
        log.Clear();
        EXPECT_FALSE(user->AddRewardFromString(c.text)) << c.text;
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.text;
    }
    EXPECT_EQ(user->Coin(), 35);
    EXPECT_EQ(user->Gem(), 5);
    EXPECT_EQ(user->WalletRevision(), 1) << "no refusal touched the wallet";
    EXPECT_EQ(heard.size(), 1u);
}

// An absent value means "leave this balance alone". A grant with both absent still raises the
// revision and calls listeners, so neither can be used as proof that an amount changed.
TEST_F(UserDataTest, AWalletGrantReplacesPresentValuesAndAlwaysBumpsTheRevision) {
    auto user = SignIn("u1", 10, 5);
    int raised = 0;
    const int id = user->SubscribeMoneyUpdated([&](int, int) { ++raised; });
    user->ApplyWalletGrant(std::nullopt, std::nullopt);
    EXPECT_EQ(user->WalletRevision(), 1);
    EXPECT_EQ(raised, 1);
    user->ApplyWalletGrant(40, std::nullopt);
    EXPECT_EQ(user->Coin(), 40);
    EXPECT_EQ(user->Gem(), 5);
    // The third grant comes after this, so the revision reaches 3 while the listener's count stays
    // at 2.
    user->UnsubscribeMoneyUpdated(id);
    user->ApplyWalletGrant(1, 2);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(user->WalletRevision(), 3);
}

// Four threads add and remove listeners 200 times each while this thread raises 200 events, so the
// listener list changes while it is being used.
TEST_F(UserDataTest, MoneySubscriptionsAreSafeFromOtherThreads) {
    auto user = SignIn("u1");
    std::atomic<int> heard{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const int id = user->SubscribeMoneyUpdated([&](int, int) { ++heard; });
                user->UnsubscribeMoneyUpdated(id);
            }
        });
    }
    // Subscribed before the first grant and removed after the last, so this listener hears all
    // 200.
    const int kept = user->SubscribeMoneyUpdated([&](int, int) { ++heard; });
    for (int i = 0; i < 200; ++i) {
        user->ApplyWalletGrant(i, std::nullopt);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    user->UnsubscribeMoneyUpdated(kept);
    // A lower bound is all that can be checked: a grant may or may not catch one of the
    // short-lived listeners from the other threads.
    EXPECT_GE(heard.load(), 200);
    EXPECT_EQ(user->WalletRevision(), 200);
}

TEST_F(UserDataTest, CurrentUserMirrorsAccessoriesAndTheBackendAccount) {
    // Built by hand instead of through SignIn so that the hat is set before the profile becomes
    // current. The bridge must then pick it up from SetCurrentUser itself.
    auto user = std::make_shared<UserData>("u1", "Cook", "Male");
    user->SetEquippedHat("hats.01-chef-white");
    UserData::SetCurrentUser(user);
    EXPECT_EQ(Config::AccessorySelectionBridge::Hat(), "hats.01-chef-white");
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), user.get());
    // Signing out has to clear both mirrors, or the old player's hat and account would remain
    // visible to their readers.
    UserData::SetCurrentUser(nullptr);
    EXPECT_EQ(Config::AccessorySelectionBridge::Hat(), "");
    EXPECT_EQ(Backend::CurrentBackendAccount::Get(), nullptr);
    EXPECT_TRUE(user->IsHavingThisItem("duck.default")) << "the free skin is always owned";
}

TEST_F(UserDataTest, TheCurrentUidFallsBackToTheSavedOne) {
    EXPECT_EQ(UserData::GetCurrentUid(), "");
    SaveData::SetUserId("saved-7");
    EXPECT_EQ(UserData::GetCurrentUid(), "saved-7");
    // The text "null" is treated as no uid at all, so the saved one is still returned although a
    // profile is signed in.
    SignIn("null");
    EXPECT_EQ(UserData::GetCurrentUid(), "saved-7");
    SignIn("u1");
    EXPECT_EQ(UserData::GetCurrentUid(), "u1");
}

// A cache record is taken whole or not at all. Blank and repeated ids are merely dropped, but one
// element of the wrong type, such as the number 5, rejects the record and leaves the login
// inventory standing.
TEST_F(UserDataTest, TheInventoryCacheRestoresDeduplicatedOrRejectsWhole) {
    struct Case {
        const char* name;
        const char* record;
        std::vector<std::string> inventory;
        std::string hat;
        std::string glasses;
        bool accepted;
    };
    // Shares no id with the records, so the result shows which source won. An accepted empty list
    // replaces it too.
    const std::vector<std::string> fromLogin = {"dog.default"};
    const Case cases[] = {
        {"duplicates and blanks dropped",
         R"({"inventory":["duck.chef","","duck.chef","cat.default"],"equipped_hats":"hats.a"})",
         {"duck.chef", "cat.default"},
         "hats.a",
         "",
         true},
        {"null accessories are empty",
         R"({"inventory":[],"equipped_hats":null,"equipped_glasses":null})",
         {},
         "",
         "",
         true},
        {"a number in the inventory", R"({"inventory":["duck.chef",5]})", fromLogin, "", "", false},
        {"a numeric hat", R"({"inventory":["duck.chef"],"equipped_hats":3})", fromLogin, "", "", false},
        {"no inventory array", R"({"inventory":"duck.chef"})", fromLogin, "", "", false},
        {"not JSON", R"({"inventory":[)", fromLogin, "", "", false},
    };
    for (const Case& c : cases) {
        prefs->SetString("UserData.inventory.v1.u1", c.record);
        auto user = std::make_shared<UserData>("u1", "Cook", "Male");
        user->SetInventory(fromLogin);
        // Read after SetInventory, so a difference can come from the restore alone.
        const int before = user->InventoryRevision();
        user->RestoreInventorySnapshot();
        EXPECT_EQ(user->Inventory(), c.inventory) << c.name;
        EXPECT_EQ(user->EquippedHat(), c.hat) << c.name;
        EXPECT_EQ(user->EquippedGlasses(), c.glasses) << c.name;
        EXPECT_EQ(user->InventoryRevision() != before, c.accepted) << c.name;
        // Even an accepted cache leaves the refresh pending, since it may be older than what the
        // backend holds.
        EXPECT_TRUE(user->IsInventoryRefreshPending()) << c.name;
    }
}

TEST_F(UserDataTest, SavingTheCacheWritesCompactJsonOnlyForAUsableCurrentUser) {
    auto user = SignIn("u1");
    user->SetInventory({"duck.chef"});
    user->SetEquippedGlasses("glasses.round");
    user->SaveInventorySnapshot();
    // The exact text matters: no spaces, a fixed key order, and an empty string for an accessory
    // that is not worn.
    EXPECT_EQ(prefs->GetString("UserData.inventory.v1.u1", ""),
              R"({"inventory":["duck.chef"],"equipped_hats":"","equipped_glasses":"glasses.round"})");

    auto unset = SignIn("null");
    unset->SaveInventorySnapshot();
    EXPECT_EQ(unset->InventoryRevision(), 1) << "the revision moves even when nothing is written";
    EXPECT_FALSE(prefs->HasKey("UserData.inventory.v1.null"));

    // The "null" profile has replaced this one as current. Its revision stays at the 1 from the
    // first save, so this call is refused before the revision moves, unlike the save for "null"
    // above.
    user->SaveInventorySnapshot();
    EXPECT_EQ(user->InventoryRevision(), 1) << "a user who is not current writes nothing";
}

TEST_F(UserDataTest, TwoFetchesInOneFrameSendOneRequest) {
    auto user = SignIn("u1");
    http.Hold("getInventory");
    auto first = user->FetchInventory();
    // Called before the first fetch has its reply, so it joins that request. The single reply then
    // completes both tasks with true.
    auto second = user->FetchInventory();
    // Gives both tasks the chance to send before counting; otherwise a second request could go out
    // after the check.
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.Count("getInventory"), 1);
    http.Release("getInventory", 200,
                 R"({"inventory":["duck.chef"],"equipped_hats":"","equipped_glasses":""})");
    EXPECT_TRUE(Run(first));
    EXPECT_TRUE(Run(second));
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"duck.chef"});
    EXPECT_FALSE(user->IsInventoryRefreshPending());
    EXPECT_EQ(prefs->GetString("UserData.inventory.v1.u1", ""),
              R"({"inventory":["duck.chef"],"equipped_hats":"","equipped_glasses":""})");
}

TEST_F(UserDataTest, AnInventoryReplyAfterAPurchaseIsDroppedAndFetchedAgainTenSecondsLater) {
    auto user = SignIn("u1", 0, 100);
    UserData::SetSkinPriceLookup([](const std::string&) { return std::string("60:g"); });
    http.Answer("buySkin", 200, R"({"wallet":{"coin":0,"gem":40}})");
    http.Hold("getInventory");
    // Restoring marks the refresh as pending, which is what makes the retry call below send a
    // request.
    user->RestoreInventorySnapshot();
    user->RetryInventoryIfNeeded();
    EXPECT_EQ(http.Count("getInventory"), 1) << "a fresh session fetches at once";
    EXPECT_EQ(Run(user->BuySkin("duck.bbq")), PurchaseOutcome::Success);

    // This reply answers a request sent before the purchase, so its empty list does not know the
    // new skin. Applying it would take away an item that was just bought.
    http.Release("getInventory", 200, R"({"inventory":[]})");
    scheduler.RunUntilIdle();
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"duck.bbq"}) << "the stale reply is dropped";
    EXPECT_TRUE(user->IsInventoryRefreshPending());

    http.Answer("getInventory", 200, R"({"inventory":["duck.bbq"]})");
    // The wait ends at exactly 10 seconds: 9.9 sends nothing, 10.0 sends the second request.
    realtime = 9.9;
    user->RetryInventoryIfNeeded();
    EXPECT_EQ(http.Count("getInventory"), 1);
    realtime = 10.0;
    user->RetryInventoryIfNeeded();
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.Count("getInventory"), 2);
    EXPECT_FALSE(user->IsInventoryRefreshPending());
}

TEST_F(UserDataTest, AFetchForAUserWhoIsNoLongerCurrentChangesNothing) {
    auto user = SignIn("u1");
    http.Hold("getInventory");
    auto fetch = user->FetchInventory();
    // Signing in another player while the request is open makes its reply late for the first one.
    SignIn("u2");
    http.Release("getInventory", 200, R"({"inventory":["duck.chef"]})");
    EXPECT_FALSE(Run(fetch));
    EXPECT_TRUE(user->Inventory().empty());
    EXPECT_FALSE(Run(user->FetchInventory())) << "not current: no request";
    EXPECT_EQ(http.Count("getInventory"), 1);
}

TEST_F(UserDataTest, AThrowingInventoryRequestIsLoggedAndRetried) {
    auto user = SignIn("u1");
    // The lambda has no co_await or co_return, so it is a plain function and throws while being
    // called, before a task exists. The fetch must therefore catch errors from making the request
    // as well as from awaiting it.
    user->SetInventoryRequest(
        []() -> Platform::Async::Task<Backend::ServerResponse> { throw std::runtime_error("socket gone"); });
    // Starting at 3 rather than 0 shows that the wait counts from the failure: 12.9 is too early
    // and 13.0 is due.
    realtime = 3.0;
    EXPECT_FALSE(Run(user->FetchInventory()));
    EXPECT_TRUE(log.Contains("[UserData] Inventory refresh will retry: ", LogLevel::Warning));
    // The throwing request never reaches `http`, so attempts are counted by the warning that each
    // failure logs.
    const auto retries = [this] {
        int count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find("Inventory refresh will retry") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    realtime = 12.9;
    user->RetryInventoryIfNeeded();
    scheduler.RunUntilIdle();
    EXPECT_EQ(retries(), 1);
    realtime = 13.0;
    user->RetryInventoryIfNeeded();
    scheduler.RunUntilIdle();
    EXPECT_EQ(retries(), 2) << "retried 10 s after the failure";
    EXPECT_EQ(http.Count("getInventory"), 0) << "the installed request replaces getInventory";
}

// Ids are trimmed, numbers become text, and blanks and repeats are dropped, so " a1 ", "a1", 5 and
// "" give "a1" and "5". Stats accept numeric text and booleans, with true read as 1; unreadable or
// negative ones read back as 0.
TEST_F(UserDataTest, AchievementsReplaceOnlyThePresentParts) {
    auto user = SignIn("u1");
    http.Answer("getUserAchievements", 200,
                R"({"unlocked_achievements":[" a1 ","a1",5,""],"unlocked_kelvo_cards":["k1"],)"
                R"("achievement_stats":{"served":"12.5","bad":"abc","neg":-3,"obj":{},"flag":true}})");
    EXPECT_TRUE(Run(user->FetchAchievements()));
    EXPECT_EQ(user->UnlockedAchievements(), (std::vector<std::string>{"a1", "5"}));
    EXPECT_EQ(user->UnlockedKelvoCards(), std::vector<std::string>{"k1"});
    EXPECT_FLOAT_EQ(user->GetAchievementStat("served"), 12.5f);
    EXPECT_FLOAT_EQ(user->GetAchievementStat("bad"), 0.0f);
    EXPECT_FLOAT_EQ(user->GetAchievementStat("neg"), 0.0f);
    EXPECT_FLOAT_EQ(user->GetAchievementStat("obj"), 0.0f);
    EXPECT_FLOAT_EQ(user->GetAchievementStat("flag"), 1.0f);

    const Backend::Json onlyStats = Backend::Json::parse(R"({"achievement_stats":{}})");
    user->ApplyAchievementsPayload(&onlyStats);
    EXPECT_EQ(user->UnlockedAchievements().size(), 2u) << "an absent list is left alone";
    // Null is not the same as absent: a null list empties the achievements, while the missing
    // cards key leaves "k1" in place.
    const Backend::Json nullList = Backend::Json::parse(R"({"unlocked_achievements":null})");
    user->ApplyAchievementsPayload(&nullList);
    EXPECT_TRUE(user->UnlockedAchievements().empty());
    EXPECT_EQ(user->UnlockedKelvoCards().size(), 1u);
}

// The backend counts levels from 0, so a plain 0 becomes level 1, and level 2 with 3 stars becomes
// level 3. An element may be a bare number or an object.
TEST_F(UserDataTest, OwnedLevelsComeFromReadableElementsOnly) {
    auto user = SignIn("u1");
    http.Answer("getUserLevels", 200, R"({"levels":[0,{"level":2,"stars":3}]})");
    EXPECT_TRUE(Run(user->FetchUserLevels()));
    EXPECT_EQ(user->OwnedLevels(), (std::set<int>{1, 3}));
    EXPECT_EQ(LevelProgressStore::GetStars(3), 3);

    // The unreadable "x" makes the result false, yet the readable 5 is still applied as level 6.
    // New levels join the owned ones instead of replacing them, hence 1, 3 and 6.
    http.Answer("getUserLevels", 200, R"({"levels":[{"level":"x"},{"level":5,"stars":2}]})");
    EXPECT_FALSE(Run(user->FetchUserLevels())) << "a skipped element is reported";
    EXPECT_EQ(user->OwnedLevels(), (std::set<int>{1, 3, 6}));
    EXPECT_EQ(LevelProgressStore::GetStars(6), 2);

    // Without a levels array there is nothing to read, so the three levels already owned stay.
    for (const char* reply : {R"({"levels":"all"})", R"({})", R"([1,2])"}) {
        http.Answer("getUserLevels", 200, reply);
        EXPECT_FALSE(Run(user->FetchUserLevels())) << reply;
        EXPECT_EQ(user->OwnedLevels().size(), 3u) << reply;
    }
    EXPECT_TRUE(log.Contains("[UserData] getUserLevels missing levels array", LogLevel::Warning));
}

TEST_F(UserDataTest, LateLevelAndAchievementRepliesStayWithTheirSignIn) {
    struct Case {
        const char* name;
        bool sameProfileAgain;
    };
    for (const Case c : {Case{"another player", false}, Case{"the same profile signed in again", true}}) {
        // Stars are kept outside the profile, so they are emptied for each round; leftovers could
        // otherwise spoil the check on them below.
        SaveData::SetLevelStars("");
        auto first = SignIn("u1");
        http.Hold("getUserLevels");
        http.Hold("getUserAchievements");
        auto levels = first->FetchUserLevels();
        auto achievements = first->FetchAchievements();
        UserData::SetCurrentUser(nullptr);
        if (c.sameProfileAgain) {
            UserData::SetCurrentUser(first);
        } else {
            SignIn("u2");
        }
        http.Release("getUserLevels", 200, R"({"levels":[{"level":3,"stars":3}]})");
        http.Release("getUserAchievements", 200, R"({"unlocked_achievements":["a1"]})");
        EXPECT_FALSE(Run(levels)) << c.name;
        EXPECT_FALSE(Run(achievements)) << c.name;
        // Level 3 in the reply counts from 0, so its stars would have landed on level 4.
        EXPECT_EQ(LevelProgressStore::GetStars(4), 0) << c.name << ": no stars in the device's progress";
        EXPECT_TRUE(first->OwnedLevels().empty()) << c.name;
        EXPECT_TRUE(first->UnlockedAchievements().empty()) << c.name;
    }
    EXPECT_TRUE(log.Contains("[UserData] getUserLevels reply dropped", LogLevel::Warning));
}

// The generation is nonzero once signed in, stays the same when the current profile is set again,
// and grows when that profile returns after a sign-out. This is what tells two sign-ins of one
// profile apart.
TEST_F(UserDataTest, ASignInGenerationIsNewForEverySignIn) {
    auto first = SignIn("u1");
    const std::uint64_t generation = first->SignInGeneration();
    EXPECT_NE(generation, 0u);
    UserData::SetCurrentUser(first);
    EXPECT_EQ(first->SignInGeneration(), generation) << "setting the current profile again is no new sign-in";
    UserData::SetCurrentUser(nullptr);
    EXPECT_FALSE(first->IsCurrent());
    UserData::SetCurrentUser(first);
    EXPECT_GT(first->SignInGeneration(), generation);
    EXPECT_TRUE(first->IsCurrent());
    // A second sign-in with the same uid still displaces the first profile, so comparing uids
    // would not tell which one is current.
    auto second = SignIn("u1");
    EXPECT_FALSE(first->IsCurrent()) << "same uid, another sign-in";
    EXPECT_TRUE(second->IsCurrent());
}

TEST_F(UserDataTest, FetchesWithoutAClientFailWithoutSending) {
    auto user = SignIn("u1");
    // The client goes away after sign-in, so the fetches have a current player and fail for want
    // of a client alone.
    api.reset();
    EXPECT_FALSE(Run(user->FetchUserLevels()));
    EXPECT_FALSE(Run(user->FetchAchievements()));
    EXPECT_FALSE(Run(user->FetchInventory()));
    EXPECT_TRUE(log.Contains("[UserData] FetchUserLevels: LambdaAPI.Instance is null", LogLevel::Error));
    EXPECT_TRUE(http.sent.empty());
}

}  // namespace
}  // namespace Hobnook::Save
