/*
 * Plays the character popup through the canvas: a test signs a user in, opens the popup on one
 * skin, clicks its button where needed and checks labels, pulses, toasts and the requests sent.
 * One presenter object collects toasts and loading overlays, so what the profile and the popup put
 * up can be compared. The popup's work is asynchronous, so results are read only after Settle or
 * RunUntil has let it go on. A held server reply stops a watch halfway, which lets a test close
 * the popup in the middle.
 */
#include "ui/screens/shop/CharReviewPopup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsSkinRow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/ProfileToast.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopAdsTestKit.h"
#include "ui/screens/shop/ShopPopupTestWorld.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Ads::AdsManager;
using Hobnook::Config::AdsSkinRow;
using Hobnook::Save::UserData;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Toasts of the profile and of the screens in one list, and loading overlays
// that are real objects, one at a time, as the game's are.
class OrderedOverlay : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float) override { toasts.push_back(message); }
    // Hands back the overlay already up instead of stacking a second one. A caller that asks while
    // another screen's overlay shows gets that same object, the case the popup has to tell apart
    // from an overlay it created.
    GameObject* SpawnLoadingScene() override {
        if (current.Get() == nullptr) {
            current = GameObject::Create("LoadingOverlay");
        }
        return current.Get();
    }
    void DestroyLoadingScene() override {
        if (GameObject* shown = current.Get()) {
            Platform::Engine::Object::DestroyImmediate(shown);
        }
        current = nullptr;
    }
    void DestroyLoadingSceneOnNextSceneChange() override { DestroyLoadingScene(); }
    GameObject* CurrentLoadingScene() const override { return current.Get(); }

    std::vector<std::string> toasts;
    Handle<GameObject> current;
};

class CharReviewPopupTest : public Testing::ShopPopupTestWorld {
protected:
    void SetUp() override {
        ShopPopupTestWorld::SetUp();
        Hobnook::Core::Utils::SetOverlayPresenter(&ordered);
        // Profile toasts go into the same list as the presenter's, so a test can assert which of
        // the two came first.
        Hobnook::Save::ProfileToast::Install([this](const std::string& text, float) { ordered.toasts.push_back(text); });
        // Only duck.angry has a price in this lookup; every other id gets none, so the buying
        // tests use this skin.
        const std::map<std::string, std::string> prices = {{"duck.angry", "500:c"}};
        UserData::SetSkinPriceLookup([prices](const std::string& id) -> std::optional<std::string> {
            const auto found = prices.find(id);
            return found == prices.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }
    void TearDown() override {
        // The presenter is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes. The ads kit goes next, before the world is torn down.
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        ads.reset();
        ShopPopupTestWorld::TearDown();
    }

    CharReviewPopup* Open(const std::string& animal, const std::string& skinId) {
        UIManager& manager = UIManager::Instance();
        auto* popup = CharReviewPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                          ->GetComponent<CharReviewPopup>();
        // The character comes before the skin, because a skin that isn't the current character's
        // is ignored. Both come before the push, so the popup is already on the wanted skin when
        // it opens.
        popup->SetData(animal);
        popup->SetSkinSelection(skinId);
        manager.PushPopup(popup);
        Settle();
        return popup;
    }
    bool RunUntil(const std::function<bool()>& done) {
        // At most 200 passes of Settle(0.05f), so a condition that never holds gives false instead
        // of hanging the test.
        for (int i = 0; i < 200 && !done(); ++i) {
            Settle(0.05f);
        }
        return done();
    }

    OrderedOverlay ordered;
    std::unique_ptr<Testing::ShopAdsTestKit> ads;
};

TEST_F(CharReviewPopupTest, TheSkinListFollowsTheCatalogAndASelectionOfAnotherCharacterIsIgnored) {
    SignIn("u1", 0, 0);
    CharReviewPopup* popup = Open("Duck", "duck.chef");
    EXPECT_EQ(popup->CharId(), "duck");
    EXPECT_EQ(popup->GetFullSkinId(), "duck.chef");
    popup->SetSkinSelection("cat.default");
    EXPECT_EQ(popup->GetFullSkinId(), "duck.chef") << "another character's skin changes nothing";
    popup->SetSkinSelection("duck.default");
    EXPECT_EQ(popup->GetFullSkinId(), "duck.default");
    EXPECT_TRUE(popup->SelectAreaShown()) << "the starting skin is always owned";

    popup->SetData("Nobody");
    EXPECT_EQ(popup->SkinIds(), std::vector<std::string>{"default"});
    EXPECT_EQ(popup->GetFullSkinId(), "nobody.default");
    EXPECT_NE(UiDriver::FindCanvasObject("Skin0"), nullptr);
    EXPECT_EQ(UiDriver::FindCanvasObject("Skin1"), nullptr);
}

TEST_F(CharReviewPopupTest, TheWatchProgressPulsesOnlyWhenItReallyChanges) {
    auto user = SignIn("u1", 0, 0);
    AdsManager* manager = AdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->RememberAdsSkinSnapshot({AdsSkinRow("duck.chef", 2, 5, false)});
    CharReviewPopup* popup = Open("Duck", "duck.chef");
    EXPECT_EQ(popup->PriceText(), "Watch Ad 2/5");
    EXPECT_EQ(popup->PricePulses(), 0) << "the first showing is no change";
    popup->RefreshUi();
    EXPECT_EQ(popup->PricePulses(), 0);

    manager->RememberAdsSkinSnapshot({AdsSkinRow("duck.chef", 3, 5, false)});
    popup->RefreshUi();
    EXPECT_EQ(popup->PriceText(), "Watch Ad 3/5");
    EXPECT_EQ(popup->PricePulses(), 1);
    popup->RefreshUi();
    // Coming back from duck.default shows 3/5 again, the same count as before, so the total stays
    // at the one pulse from 2 to 3.
    popup->SetSkinSelection("duck.default");
    popup->SetSkinSelection("duck.chef");
    EXPECT_EQ(popup->PricePulses(), 1) << "neither a refresh nor a trip to another skin pulses";

    // The profile gets the skin and the snapshot reaches 5 of 5 before the refresh, so a single
    // refresh moves from the ad button to the select area.
    user->ApplyAdSkinGrant("duck.chef");
    manager->RememberAdsSkinSnapshot({AdsSkinRow("duck.chef", 5, 5, true)});
    popup->RefreshUi();
    EXPECT_TRUE(popup->SelectAreaShown());
    EXPECT_EQ(popup->SelectPulses(), 1) << "the earned skin's select area pulses once";
    EXPECT_EQ(popup->SelectText(), "Selected") << "the grant made it the worn skin";
    popup->RefreshUi();
    EXPECT_EQ(popup->SelectPulses(), 1);
    // This test builds no ShopAdsTestKit, whose destructor removes the manager's object, so it
    // does that itself.
    Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
}

TEST_F(CharReviewPopupTest, ShortCoinsShowTheProfilesToastThenThePopupsAndSendNothing) {
    SignIn("u1", 10, 0);
    // 10 coins against a price of 500: the profile's toast comes first, then the popup's own. No
    // request goes out, and the popup is free for another try.
    CharReviewPopup* popup = Open("Duck", "duck.angry");
    ASSERT_TRUE(popup->BuyAreaShown());
    EXPECT_EQ(popup->PriceText(), "500");
    ASSERT_EQ(UiDriver::Click("BuyButton"), UiLayer::Canvas);
    Settle();
    EXPECT_EQ(ordered.toasts, (std::vector<std::string>{"Not enough coins to buy this item.",
                                                        "Not enough currency to purchase this skin."}));
    EXPECT_EQ(http.Count("buySkin"), 0);
    EXPECT_FALSE(popup->IsBusy());
    EXPECT_TRUE(popup->BuyAreaShown());
}

TEST_F(CharReviewPopupTest, ABoughtSkinIsPutOnAndShowsAsWorn) {
    auto user = SignIn("u1", 500, 0);
    // The reply carries the wallet after the purchase, 500 - 500 = 0 coins, which the last check
    // finds in the profile.
    http.Answer("buySkin", 200, R"({"wallet":{"coin":0,"gem":0}})");
    http.Answer("setSkin", 200, "{}");
    CharReviewPopup* popup = Open("Duck", "duck.angry");
    ASSERT_EQ(UiDriver::Click("BuyButton"), UiLayer::Canvas);
    Settle();
    ASSERT_NE(http.Last("setSkin"), nullptr) << "equipped after the purchase";
    EXPECT_EQ(http.Last("setSkin")->params.value("skinId", ""), "duck.angry");
    EXPECT_EQ(user->Skin(), "duck.angry");
    EXPECT_TRUE(popup->SelectAreaShown());
    EXPECT_EQ(popup->SelectText(), "Selected");
    EXPECT_EQ(user->Coin(), 0);
}

TEST_F(CharReviewPopupTest, ClosingDuringAWatchRemovesOnlyTheLoadingOverlayThePopupOpened) {
    SignIn("u1", 0, 0);
    Hobnook::Config::ServerAdsFlags::SetAdsEnabled(true);
    ads = std::make_unique<Testing::ShopAdsTestKit>();
    ASSERT_NE(ads->Start([this](const std::function<bool()>& done) { return RunUntil(done); }), nullptr);

    // Round one starts with no overlay, round two with one spawned here for another screen. The
    // popup must own its overlay in the first and nothing in the second.
    for (const bool othersOverlay : {false, true}) {
        if (othersOverlay) {
            ASSERT_NE(ordered.SpawnLoadingScene(), nullptr) << "another screen's overlay";
        }
        // Null in round one and the other screen's overlay in round two, so one comparison after
        // Hide covers both.
        GameObject* before = ordered.CurrentLoadingScene();
        http.Hold("claimAdReward");  // the claimability probe waits
        CharReviewPopup* popup = Open("Duck", "duck.chef");
        ASSERT_EQ(UiDriver::Click("BuyButton"), UiLayer::Canvas) << othersOverlay;
        Settle(0.1f);
        ASSERT_EQ(http.Held("claimAdReward"), 1) << othersOverlay;
        EXPECT_TRUE(popup->IsWatchBusyForVerification());
        EXPECT_EQ(popup->OwnsWatchLoadingForVerification(), !othersOverlay);
        ASSERT_NE(ordered.CurrentLoadingScene(), nullptr);

        // Copied out before Hide, because the popup is destroyed when hidden and can't be asked
        // for it afterwards.
        const Platform::Async::CancellationToken token = popup->WatchTokenForVerification();
        popup->Hide();
        EXPECT_TRUE(token.IsCancellationRequested()) << "the watch is cancelled with the popup";
        EXPECT_EQ(ordered.CurrentLoadingScene(), before) << "only the popup's own overlay went";
        // The reply lands after the popup is gone. The cancelled watch then gets time to unwind,
        // and nothing may be in flight when the next round opens its own.
        http.Release("claimAdReward", 200, R"({"ads_skins":[],"limits":{}})");
        Settle(1.0f);
        EXPECT_FALSE(Hobnook::Ads::WatchAdFlow::IsInFlight()) << othersOverlay;
    }
    ordered.DestroyLoadingScene();
}

}  // namespace
}  // namespace HN::UI::Screens
