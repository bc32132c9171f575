// Cosmetics bought, worn and won by ads through the store's screens against a
// fresh hobnook-devserver process, with the fake ad SDK answering at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/consent/AdsConsentGate.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/ServerAdsFlags.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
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
#include "ui/screens/shop/AdSkinUnlockOverlay.h"
#include "ui/screens/shop/ShopAdsTestKit.h"
#include "ui/screens/shop/CharReviewPopup.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Ads::AdsManager;
using Hobnook::Backend::ServerResponse;
using Hobnook::Config::CharacterCatalog;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using nlohmann::json;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Has to agree with ads_required in AdsOn and with the "/2" in the expected price texts.
constexpr int AdsRequired = 2;

// A file that cannot be read comes back as empty text, so the failure shows up in whatever
// consumes the text and not here.
std::string Packaged(const std::string& name) {
    return Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name).value_or("");
}

// The patch turns the server's ad switch on, lists duck.chef as an ad skin that takes two ads, and
// sets the rewarded cooldown to 0 so the test can watch one ad right after the other.
DevServerProcess::Options AdsOn() {
    DevServerProcess::Options options;
    options.ConfigPatch = R"({"serverConfig": {"adsv2": true, "ads_rewarded_cooldown_seconds": 0,
        "ads_skin_rewards": {"skins": ["duck.chef", "cat.default"], "ads_required": 2}}})";
    return options;
}

// Runs the shop against a live server process, with the save and preferences held in memory. SetUp
// points the clients at the server before anything calls it, then installs the screen files and
// catalogs, and starts the client last. TearDown resets the process-wide statics, since they would
// otherwise carry one test's player and catalogs into the next.
class ShopCosmeticsEndToEndTest : public ToolkitTestScene {
protected:
    // The options have to arrive through the constructor because the backend member is built from
    // them before SetUp runs.
    explicit ShopCosmeticsEndToEndTest(DevServerProcess::Options options = {}) : backend(std::move(options)) {}

    void SetUp() override {
        ToolkitTestScene::SetUp();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so it has to cope
        // with a setup that stopped halfway.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        Platform::UI::UiRaycasters::Register();
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Shop::ShopCatalog::ResetStatics();
        WriteShippedPanelSettings();
        // The store's layout and style are copied from the packaged resources, so the element
        // names clicked in the tests are those of the shipped screen.
        for (const char* name : {"UI/Store/StoreScreen.txt", "UI/Store/StoreScreen.style.txt"}) {
            WriteText(name, Packaged(name));
        }
        // Both catalogs are process-wide, and TearDown clears them again.
        CharacterCatalog::SetInstance(CharacterCatalog::FromJson(Packaged("CharacterCatalog.json")));
        ASSERT_NE(CharacterCatalog::Instance(), nullptr);
        ASSERT_TRUE(Hobnook::Config::GeneratedAccessoryCatalog::LoadFromText(Packaged("GeneratedAccessoryCatalog.json")));
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
    }

    void TearDown() override {
        DestroyManager();
        // Existing can return null, for instance when no ads manager was started; when there is
        // one, its object is destroyed before the statics are reset.
        if (AdsManager* ads = AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&ads->GetGameObject());
        }
        AdsManager::ResetStatics();
        Hobnook::Ads::AdsConsentGate::ResetStatics();
        Hobnook::Ads::WatchAdFlow::ResetStatics();
        ServerAdsFlags::Reset();
        backend.DropClient();
        Hobnook::Config::GeneratedAccessoryCatalog::Reset();
        CharacterCatalog::SetInstance(nullptr);
        Hobnook::Shop::ShopCatalog::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Hobnook::Backend::ServerConfigCache::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
        // The server is stopped last, after the client is dropped and the scene is down, and an
        // unclean exit fails the test.
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    // The skin prices as the boot chain hands them to the profile.
    void InstallSkinPrices() {
        const ServerResponse prices = waiter.Wait(backend.Api().GetOtherItemPrices());
        ASSERT_TRUE(prices.IsSuccess()) << prices.ErrorMessage();
        std::map<std::string, std::string> skins;
        const json table = LiveBackend::Data(prices)["skin"];
        // Each price must be a JSON string such as "500:c"; get throws for another type.
        for (const auto& [id, price] : table.items()) {
            skins[id] = price.get<std::string>();
        }
        // The map is captured by value because the lookup outlives this function. An id the server
        // did not price answers nullopt, not an empty string.
        UserData::SetSkinPriceLookup([skins](const std::string& id) -> std::optional<std::string> {
            const auto found = skins.find(id);
            return found == skins.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }

    ShopPopup* OpenShop() {
        UIManager& manager = UIManager::Instance();
        auto* shop = ShopPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                         ->GetComponent<ShopPopup>();
        manager.PushPopup(shop);
        // A fatal assertion needs a void function, so this one is non-fatal and the shop is
        // returned even if the wallet never appears.
        EXPECT_TRUE(waiter.RunUntil([] { return UiDriver::IsShown("CoinWallet"); }));
        return shop;
    }

    // The shop on the character's skins with that skin's card selected.
    void SelectSkin(ShopPopup& shop, const std::string& character, const std::string& skinId) {
        ASSERT_EQ(UiDriver::Click("SkinsTab"), UiLayer::Document);
        // Each click is followed by a wait for what the next step needs: the filter after the tab,
        // the product after the filter, and the action button after the selection.
        ASSERT_TRUE(waiter.RunUntil([&] { return UiDriver::IsShown("Filter-" + character); }));
        ASSERT_EQ(UiDriver::Click("Filter-" + character), UiLayer::Document);
        ASSERT_TRUE(waiter.RunUntil([&] { return shop.FindProduct(skinId) != nullptr; }));
        shop.SelectProduct(shop.FindProduct(skinId));
        ASSERT_TRUE(waiter.RunUntil([] { return UiDriver::IsShown("PreviewAction"); }));
    }

    // Asks the server on each call, which gives the tests a balance that does not come from the
    // client's own profile.
    json ServerWallet() { return LiveBackend::Data(waiter.Wait(backend.Api().GetWallet(true)))["wallet"]; }
    // Logs in again with the saved id and token to read the profile as the server holds it,
    // independent of the local UserData.
    json ServerProfile() {
        const ServerResponse login = waiter.Wait(
            backend.Api().TryLogin(Hobnook::Save::SaveData::GetUserId(), Hobnook::Save::SaveData::GetUserToken()));
        EXPECT_TRUE(login.IsSuccess()) << login.ErrorMessage();
        return LiveBackend::Data(login)["userData"];
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    LiveBackend backend;
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    // Declared after the scheduler because members are built in order and the waiter is handed it.
    // Its callback steps this scene by one Frame(0.05f), so waiting is what moves the screens
    // forward.
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
};

// Follows one coin purchase from the card to the server. The price "500:c" shows as "BUY 500", one
// click both buys and equips, and the result is then checked on the server, in the wallet display
// and on the card.
TEST_F(ShopCosmeticsEndToEndTest, ASkinBoughtInTheShopIsWornOnTheServerAndTheWalletIsTheServersBalance) {
    auto user = Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, "Dresser");
    InstallSkinPrices();
    ASSERT_EQ(UserData::LookUpSkinPrice("dog.default"), std::optional<std::string>("500:c"));
    ASSERT_GE(user->Coin(), 500) << "the starting wallet pays the skin";
    ShopPopup* shop = OpenShop();
    SelectSkin(*shop, "Dog", "dog.default");
    EXPECT_EQ(UiDriver::TextOf("PreviewPrice"), "BUY 500");

    ASSERT_EQ(UiDriver::Click("PreviewAction"), UiLayer::Document);
    // Both conditions are needed: the skin may already be set while the shop is still busy, and
    // the texts checked below belong to the finished state.
    ASSERT_TRUE(waiter.RunUntil([&] { return user->Skin() == "dog.default" && !shop->CosmeticBusy(); }));

    EXPECT_EQ(ServerProfile().value("skin", ""), "dog.default") << "bought and equipped on the server";
    const json wallet = ServerWallet();
    // Comparing whole objects also fails if the server's wallet holds a field other than these
    // two.
    EXPECT_EQ(wallet, (json{{"coin", user->Coin()}, {"gem", user->Gem()}}));
    // The expected text is built from the server's number, so a display that kept the old balance
    // would fail.
    EXPECT_EQ(UiDriver::TextOf("CoinBalance"), ShopPopupRules::WalletText(wallet.value("coin", -1)));
    EXPECT_EQ(UiDriver::TextOf("PreviewPrice"), "Selected") << "the card repaints for the worn skin";
    EXPECT_EQ(UiDriver::TextOf("Status"), "Purchased!");
}

// Adds the ads service to the cosmetics fixture, with the server started from the AdsOn options.
class ShopAdSkinEndToEndTest : public ShopCosmeticsEndToEndTest {
protected:
    ShopAdSkinEndToEndTest() : ShopCosmeticsEndToEndTest(AdsOn()) {}

    void TearDown() override {
        // The kit is released while the ads manager and backend client still exist; left to the
        // destructor, it would go only after the base teardown had removed them.
        ads.reset();
        ShopCosmeticsEndToEndTest::TearDown();
    }

    // The ads service as the game starts it: consent given, the server's switch read, the SDK up.
    void StartAds() {
        ads = std::make_unique<Testing::ShopAdsTestKit>();
        const ServerResponse config = waiter.Wait(backend.Api().GetServerConfig());
        ASSERT_TRUE(config.IsSuccess()) << config.ErrorMessage();
        // The server's flags are applied and checked before Start, so a config that leaves ads off
        // fails here and not later as a missing button.
        ServerAdsFlags::ApplyFromConfig(config.JsonData());
        ASSERT_TRUE(AdsManager::AreAdsEnabledByServer());
        // The kit waits through the fixture's waiter, so its start-up advances on the same frames
        // and scheduler as the shop.
        ASSERT_NE(ads->Start([this](const std::function<bool()>& done) { return waiter.RunUntil(done); }), nullptr);
    }

    std::unique_ptr<Testing::ShopAdsTestKit> ads;
};

// Follows the ad route: the card opens the character review, the count goes from 0/2 to 1/2, and
// the second ad brings ownership and the unlock overlay. Nothing is granted by the test itself;
// the server's inventory has to show the skin.
TEST_F(ShopAdSkinEndToEndTest, WatchedAdsClimbToTheRequiredCountAndTheSkinIsOwnedWithTheUnlockOverlayShown) {
    auto user = Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, "Watcher");
    InstallSkinPrices();
    StartAds();
    ShopPopup* shop = OpenShop();
    SelectSkin(*shop, "Duck", "duck.chef");
    EXPECT_EQ(UiDriver::TextOf("PreviewPrice"), "Watch Ad") << "an ad skin is earned, not sold";

    ASSERT_EQ(UiDriver::Click("PreviewAction"), UiLayer::Document);
    // The review object can exist before its button is on screen, so the wait asks for both before
    // the first click on it.
    ASSERT_TRUE(waiter.RunUntil([&] { return shop->CharacterReview() != nullptr && UiDriver::IsShown("BuyButton"); }));
    auto* review = shop->CharacterReview()->GetComponent<CharReviewPopup>();
    EXPECT_EQ(review->GetFullSkinId(), "duck.chef") << "the card's skin is preselected";
    EXPECT_EQ(review->PriceText(), "Watch Ad 0/2");

    for (int watched = 1; watched <= AdsRequired; ++watched) {
        // The review's button answers on the canvas layer, whereas the shop's own buttons answer
        // on the document layer.
        ASSERT_EQ(UiDriver::Click("BuyButton"), UiLayer::Canvas) << watched;
        ASSERT_TRUE(waiter.RunUntil([&] {
            // A watch counts as finished only when the popup and the ad flow are both idle. After
            // ad 1 the label must read "Watch Ad 1/2"; after ad 2 the loop waits for ownership
            // instead of a "2/2" label.
            return !review->IsBusy() && !Hobnook::Ads::WatchAdFlow::IsInFlight() &&
                   (watched < AdsRequired ? review->PriceText() == "Watch Ad " + std::to_string(watched) + "/2"
                                          : user->IsHavingThisItem("duck.chef"));
        })) << "ad " << watched << ": " << review->PriceText();
    }
    EXPECT_TRUE(review->SelectAreaShown()) << "the earned skin is owned";
    ASSERT_NE(AdSkinUnlockOverlay::Current(), nullptr);
    EXPECT_EQ(AdSkinUnlockOverlay::Current()->SkinId(), "duck.chef");
    EXPECT_TRUE(UiDriver::IsShown("AdSkinUnlockOverlay"));
    EXPECT_FALSE(review->OwnsWatchLoadingForVerification()) << "the watch's loading overlay is gone";

    const json profile = ServerProfile();
    bool owned = false;
    // A profile without an inventory yields an empty array, so the check fails as not owned.
    for (const json& item : profile.value("inventory", json::array())) {
        owned = owned || item == "duck.chef";
    }
    EXPECT_TRUE(owned) << "granted on the server";
    const std::vector<Hobnook::Config::AdsSkinRow>& rows = AdsManager::Existing()->LastAdsSkinSnapshot();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.Id() == "duck.chef"; });
    // Must be fatal, because the iterator is dereferenced just below.
    ASSERT_NE(row, rows.end());
    // The client's last snapshot has to agree with the server: progress 2 and owned.
    EXPECT_EQ(row->Progress(), AdsRequired);
    EXPECT_TRUE(row->Owned());
}

}  // namespace
}  // namespace HN::UI::Screens
