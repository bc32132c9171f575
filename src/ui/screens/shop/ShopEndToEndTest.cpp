// The store popup driven through the UI against a fresh hobnook-devserver
// process, over the game's backend client.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopItemView.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using Hobnook::Shop::ShopCatalog;
using nlohmann::json;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Holds a live server, an in-memory save and the shipped store screen for one purchase test. The
// clients are pointed at the server first and the client is started last, once the statics are
// reset and the screen files are in place. TearDown takes the scene and client down before it
// stops the server.
class ShopEndToEndTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // If this fails the test body is skipped, yet TearDown still runs.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        Platform::UI::UiRaycasters::Register();
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        ShopCatalog::ResetStatics();
        WriteShippedPanelSettings();
        for (const char* name : {"UI/Store/StoreScreen.txt", "UI/Store/StoreScreen.style.txt"}) {
            const std::optional<std::string> text =
                Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
            // A missing resource stops the setup with its file name, before an empty screen could
            // be loaded.
            ASSERT_TRUE(text.has_value()) << name;
            WriteText(name, *text);
        }
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
    }

    void TearDown() override {
        // The UI manager goes before the client, catalog and profile statics are reset, so those
        // resets happen with the manager already torn down.
        DestroyManager();
        backend.DropClient();
        ShopCatalog::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Hobnook::Backend::ServerConfigCache::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    std::shared_ptr<UserData> SignUp(const std::string& name) {
        return Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, name);
    }

    // Read from the server on each call, so a before and after pair measures what the purchase did
    // there.
    json ServerWallet() { return LiveBackend::Data(waiter.Wait(backend.Api().GetWallet(true)))["wallet"]; }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    LiveBackend backend;
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    // Needs the scheduler declared above it, since members are built in order. The callback runs
    // one Frame(0.05f) of this scene for the waiter.
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
};

// Buys the first coin pack with gems through the store's Gold tab, then checks the exchange on the
// server: gems fall by the price and coins rise by the pack's amount. The two balances on screen
// must match the server's.
TEST_F(ShopEndToEndTest, ASignedUpPlayerBuysTheFirstCoinPackWithGemsAndTheWalletShowsTheServersBalance) {
    auto user = SignUp("Shopper");
    const json before = ServerWallet();
    // What the boot chain does with the server's item prices.
    const ServerResponse prices = waiter.Wait(backend.Api().GetOtherItemPrices());
    ASSERT_TRUE(prices.IsSuccess()) << prices.ErrorMessage();
    // The catalog is given the prices under a "data" key, so the response's data is wrapped again
    // here. Dereferencing it relies on the success check above.
    const ShopCatalog::Json config = {{"data", *prices.GetData()}};
    ShopCatalog::Shared()->PopulateFromServerConfig(&config);
    // The catalog has to be filled first, since front is undefined on an empty list. This is a
    // reference, so that list must stay in place until the last check.
    const Hobnook::Shop::ShopItem& firstPack = ShopCatalog::Shared()->CoinStore().front();
    // Without enough gems the click could not lead to the balance change awaited below, so the
    // test stops here with a clear reason.
    ASSERT_LE(firstPack.GetPriceInt(), user->Gem()) << "the starting wallet pays the first pack";

    UIManager& manager = UIManager::Instance();
    auto* shop = ShopPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                     ->GetComponent<ShopPopup>();
    manager.PushPopup(shop);
    ASSERT_TRUE(waiter.RunUntil([] { return UiDriver::IsShown("CoinWallet"); }));
    EXPECT_EQ(shop->CurrentTab(), ShopPopupRules::FeaturedTab);
    // The shop opens on the featured tab, so the coin packs have to be brought up before one can
    // be clicked.
    ASSERT_EQ(UiDriver::Click("GoldTab"), UiLayer::Document);
    ASSERT_TRUE(waiter.RunUntil([&] { return UiDriver::IsShown("Pack-" + firstPack.Id()); }));
    ASSERT_EQ(UiDriver::Click("BuyOrEquip"), UiLayer::Document) << "the first pack's price button";
    ShopItemView* cell = nullptr;
    ASSERT_TRUE(waiter.RunUntil([&] {
        // The cell is looked up afresh on each poll, so a cell replaced in the meantime leaves no
        // stale pointer behind.
        cell = shop->GetGameObject().GetComponentInChildren<ShopItemView>();
        // An idle cell alone proves nothing, because it is idle before the purchase begins as
        // well. The changed gem count shows that the purchase has reached the local profile.
        return cell != nullptr && !cell->PurchaseInProgress() && user->Gem() != before.value("gem", 0);
    }));

    const json after = ServerWallet();
    // A balance absent from the reply reads as -1, a value that no real wallet total should match.
    EXPECT_EQ(after.value("gem", -1), before.value("gem", 0) - firstPack.GetPriceInt());
    EXPECT_EQ(after.value("coin", -1), before.value("coin", 0) + firstPack.GetAmountBackInt());
    // Both labels are compared with the server's numbers put through the shop's own formatting, so
    // a correct purchase with a stale display still fails.
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), ShopPopupRules::WalletText(after.value("coin", -1)));
    EXPECT_EQ(UiDriver::TextOf("GemBalance"), ShopPopupRules::WalletText(after.value("gem", -1)));
}

}  // namespace
}  // namespace HN::UI::Screens
