// The profile's purchases and the forced sign-out against a fresh
// hobnook-devserver process, through the game's backend client over libcurl.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/http/CurlHttpClient.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"

namespace Hobnook::Save {
namespace {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using DevServer::Testing::DevServerProcess;
using nlohmann::json;

constexpr std::chrono::milliseconds ReplyLimit(15000);

// Each test gets its own server process, in-memory save and preference store, so accounts and
// balances from one test can't reach another.
class ProfileEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        SessionGuard::ResetStatics();

        // As the app root wires them.
        api = std::make_unique<LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        api->SetSessionProvider(&session);
        api->SetSessionGuard(&SessionGuard::Instance());
        // The guard's sign-out is only counted here, so tests can tell one sign-out from several.
        SessionGuard::SetLogoutHandler([this] { ++forcedLogouts; });
        SessionGuard::SetGameSceneProbe([] { return false; });
    }

    void TearDown() override {
        // The client goes first, while the session, the HTTP client and the statics it works with
        // still exist. The guard's reset follows, since the logout handler captures this fixture.
        api.reset();
        SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Backend::CurrentBackendAccount::ResetStatics();
        Backend::ServerConfigCache::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        SaveData::ResetStatics();
        Backend::LambdaConfig::ResetStatics();
        // TearDown also runs when SetUp stopped at a failed assertion, so a server that never
        // started isn't stopped.
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // Replies arrive over a real connection, so the dispatcher is pumped until the task ends
        // or the limit of 15 seconds passes; running until idle could stop before the reply is in.
        // A failed or late task fails the test and yields T{}, so the caller goes on with an empty
        // value instead of reading a missing result.
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    static json Data(const ServerResponse& response) {
        // Dumping and parsing gives a copy that does not depend on the response, or null when the
        // reply has no data.
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    // Sign-up and the login hydration of the app flow.
    std::shared_ptr<UserData> SignUpAndHydrate(const std::string& name, const std::string& password) {
        const ServerResponse created = Wait(api->CreateUser(name, "Male", "", password));
        EXPECT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        const json profile = Data(created)["userData"];
        // The id and token are saved before the next request, because the session provider reads
        // both from the save.
        SaveData::SetUserId(profile.value("uid", ""));
        SaveData::SetUserToken(Data(created).value("tempToken", ""));
        auto user = std::make_shared<UserData>(profile.value("uid", ""), profile.value("username", name),
                                               profile.value("gender", ""));
        user->SetCoin(profile.value("coin", 0));
        user->SetGem(profile.value("gem", 0));
        user->RestoreInventorySnapshot();
        // The profile has to be current before FetchInventory, since the provider takes the uid
        // from the current user.
        UserData::SetCurrentUser(user);
        UserData::WriteSkinBridge(user->Skin());
        EXPECT_TRUE(Wait(user->FetchInventory()));
        SessionGuard::Instance().Reset();
        return user;
    }

    // The skin prices as the boot chain receives them.
    void InstallSkinPrices() {
        const ServerResponse prices = Wait(api->GetOtherItemPrices());
        ASSERT_TRUE(prices.IsSuccess()) << prices.ErrorMessage();
        std::map<std::string, std::string> skins;
        const json skinPrices = Data(prices)["skin"];
        // Prices have to be strings in the reply, as get<std::string> throws on a number. A
        // missing skin object gives an empty map.
        for (const auto& [id, price] : skinPrices.items()) {
            skins[id] = price.get<std::string>();
        }
        // The map is captured by value, because the lookup is used after this function has
        // returned. An unknown id gives nullopt and not an empty price.
        UserData::SetSkinPriceLookup([skins](const std::string& id) -> std::optional<std::string> {
            const auto found = skins.find(id);
            return found == skins.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }

    json ServerWallet() {
        const ServerResponse wallet = Wait(api->GetWallet(true));
        EXPECT_TRUE(wallet.IsSuccess()) << wallet.ErrorMessage();
        return Data(wallet)["wallet"];
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    std::unique_ptr<LambdaAPI> api;
    int forcedLogouts = 0;
};

TEST_F(ProfileEndToEndTest, ABoughtSkinIsChargedOnceAndTheWalletFollowsTheServer) {
    auto user = SignUpAndHydrate("Shopper", "");
    InstallSkinPrices();
    ASSERT_EQ(user->Coin(), 500);

    // The skin takes the whole balance: 500 coins before, 0 after, with the same figures on both
    // sides.
    EXPECT_EQ(Wait(user->BuySkin("dog.default")), PurchaseOutcome::Success);
    EXPECT_EQ(ServerWallet(), (json{{"coin", user->Coin()}, {"gem", user->Gem()}}));
    EXPECT_EQ(user->Coin(), 0);
    EXPECT_TRUE(user->IsHavingThisItem("dog.default"));
    EXPECT_NE(prefs->GetString(user->InventoryCacheKey(), "").find("dog.default"), std::string::npos)
        << "the skin is cached";

    EXPECT_EQ(Wait(user->BuySkin("dog.default")), PurchaseOutcome::InsufficientFunds)
        << "the local funds check refuses before the server is asked";
    // With 100 gems set locally the funds check lets the price of 60 through, so the request
    // reaches the server, which holds 50 and refuses.
    user->SetGem(100);  // a stale local balance
    EXPECT_EQ(Wait(user->BuySkin("duck.tripo-1-bbq")), PurchaseOutcome::Failed)
        << "60 gems, 50 held on the server: the server decides";
    EXPECT_FALSE(user->IsHavingThisItem("duck.tripo-1-bbq"));
    EXPECT_EQ(ServerWallet(), (json{{"coin", 0}, {"gem", 50}})) << "charged once";

    EXPECT_TRUE(Wait(user->EquipPurchasedSkin("dog.default")));
    EXPECT_TRUE(Wait(user->FetchInventory()));
    EXPECT_EQ(user->Inventory(), std::vector<std::string>{"dog.default"});
    EXPECT_EQ(prefs->GetString("UserData.skin", ""), "dog.default");
    EXPECT_EQ(forcedLogouts, 0);
}

TEST_F(ProfileEndToEndTest, ARevokedTokenSignsOutOnce) {
    auto user = SignUpAndHydrate("Revoked", "secret-1");
    // Signing in on another device revokes this device's token.
    const std::string savedToken = SaveData::GetUserToken();
    // The new token is left out of SaveData, so the requests below still carry the old one.
    const ServerResponse elsewhere = Wait(api->LoginWithPassword("Revoked", "secret-1"));
    ASSERT_TRUE(elsewhere.IsSuccess()) << elsewhere.ErrorMessage();
    ASSERT_NE(Data(elsewhere).value("tempToken", ""), savedToken);

    EXPECT_FALSE(Wait(user->FetchInventory()));
    EXPECT_EQ(forcedLogouts, 1);
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    // A cleared id or token is the text "null", not an empty string.
    EXPECT_EQ(SaveData::GetUserId(), "null");
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    EXPECT_FALSE(prefs->HasKey("UserData.skin"));

    // The local pointer keeps the old profile alive after the sign-out, so it can still send a
    // request; that failure must not count as a second sign-out.
    EXPECT_FALSE(Wait(user->FetchUserLevels())) << "the old profile's request still fails";
    EXPECT_EQ(forcedLogouts, 1) << "signed out once";
}

}  // namespace
}  // namespace Hobnook::Save
