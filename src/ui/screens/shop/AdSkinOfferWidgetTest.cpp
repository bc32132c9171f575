/*
 * Exercises the free-skin tile, its offer popup, its locked notice and the unlock overlay in a
 * simulated UI world. The widget tests feed rows and level counts through Bind, act by a tap or a
 * direct call, let time pass with Settle, and then read the resulting state. BuildWidget creates
 * the UI manager first, so popups go through its stack. The ads settings are static, so they are
 * reset after each test.
 */
#include "ui/screens/shop/AdSkinOfferWidget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/manager/AdsManager.h"
#include "ads/rules/AdsSkinRow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/shop/AdSkinOfferPopup.h"
#include "ui/screens/shop/AdSkinUnlockOverlay.h"
#include "ui/screens/shop/ShopPopupTestWorld.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/ui/canvas/Canvas.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::AdSkinOfferPresentation;
using Hobnook::Config::AdsSkinRow;
using Hobnook::Config::ServerAdsFlags;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;
using Rows = std::optional<std::vector<AdsSkinRow>>;

class AdSkinOfferWidgetTest : public Testing::ShopPopupTestWorld {
protected:
    // The first test turns the server's ads switch off; without the reset that would carry over
    // into the tests that follow.
    void TearDown() override {
        ServerAdsFlags::Reset();
        Hobnook::Ads::AdsManager::ResetStatics();
        ShopPopupTestWorld::TearDown();
    }
    // Passes no host, so the widget owns its element and no menu document is needed.
    AdSkinOfferWidget* BuildWidget() {
        UIManager& manager = UIManager::Instance();
        return AdSkinOfferWidget::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()), nullptr);
    }
    // Looks at the object's own flag only, and counts a destroyed object as inactive.
    static bool Active(const Platform::Engine::Handle<Platform::Engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveSelf();
    }
};

// The cases run in order on one widget, so they also cover the moves between states: hidden,
// locked, ready, ready, hidden.
TEST_F(AdSkinOfferWidgetTest, TheTileIsHiddenLockedOrReadyAsTheAdsSettingsRowsAndClearedLevelsSay) {
    AdSkinOfferWidget* widget = BuildWidget();
    ASSERT_NE(widget->SkinsRow(), nullptr);
    EXPECT_EQ(widget->SkinsRow()->ChildCount(), 2) << "the first two ad skins";
    EXPECT_EQ(widget->OuterLabel()->Text(), "Free Skin");
    struct Case {
        const char* what;
        bool adsOn;
        Rows rows;
        int cleared;
        AdSkinOfferPresentation presentation;
        float alpha;
    };
    // The row values are skin id, ads watched, ads needed and owned. Both lists hold an owned
    // duck.chef, so the cat alone decides whether the tile still has something to offer.
    const std::vector<AdsSkinRow> allOwned{AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 5, 5, true)};
    const std::vector<AdsSkinRow> oneLeft{AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 1, 5, false)};
    // One cleared level is below the two required, which gives Locked at 0.55. An empty list with
    // two levels gives Ready, so no rows must not be read as everything owned.
    for (const Case& c : {Case{"ads off", false, oneLeft, 3, AdSkinOfferPresentation::Hidden, 1.0f},
                          Case{"no rows, one level", true, std::nullopt, 1, AdSkinOfferPresentation::Locked, 0.55f},
                          Case{"empty rows, two levels", true, std::vector<AdsSkinRow>{}, 2,
                               AdSkinOfferPresentation::Ready, 1.0f},
                          Case{"one skin left", true, oneLeft, 2, AdSkinOfferPresentation::Ready, 1.0f},
                          Case{"all owned", true, allOwned, 9, AdSkinOfferPresentation::Hidden, 1.0f}}) {
        widget->Bind(c.rows, std::nullopt, c.cleared, c.adsOn);
        EXPECT_EQ(widget->Presentation(), c.presentation) << c.what;
        EXPECT_FLOAT_EQ(widget->OuterAlpha(), c.alpha) << c.what;
        EXPECT_EQ(widget->IsShown(), c.presentation != AdSkinOfferPresentation::Hidden) << c.what;
    }
    // Leaving out the last argument makes Bind ask the ads manager. Five levels and no rows rule
    // out the lock and full ownership as causes for hiding.
    ServerAdsFlags::SetAdsEnabled(false);
    widget->Bind(std::nullopt, std::nullopt, 5);
    EXPECT_EQ(widget->Presentation(), AdSkinOfferPresentation::Hidden) << "unset reads the server's switch";
}

// Takes one widget over the threshold, from one cleared level to two, and checks that the same tap
// changes its meaning.
TEST_F(AdSkinOfferWidgetTest, ALockedTileExplainsWithAConfirmOnlyNoticeAndAReadyOneOpensTheOffer) {
    AdSkinOfferWidget* widget = BuildWidget();
    widget->Bind(std::nullopt, std::nullopt, 1, true);
    widget->ActivateOffer();
    Settle();
    ConfirmPopup* notice = widget->LockedNoticePopup();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(widget->OfferPopup(), nullptr);
    EXPECT_EQ(notice->MessageLabel.Get()->text, "Play 2 levels to unlock Free Skin.");
    // Checked through the hierarchy because the widget switches off the button's holder, not the
    // button.
    EXPECT_FALSE(notice->CancelButton.Get()->GetGameObject().ActiveInHierarchy()) << "Confirm only";
    EXPECT_TRUE(notice->ConfirmButton.Get()->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(notice->ConfirmButton.Get()->Press());
    // Gives the notice time to finish closing, so its Closed handler has run before the widget's
    // handle is checked.
    Settle(1.0f);
    EXPECT_EQ(widget->LockedNoticePopup(), nullptr) << "forgotten once closed";

    widget->Bind(std::nullopt, std::nullopt, 2, true);
    widget->ActivateOffer();
    Settle();
    AdSkinOfferPopup* popup = widget->OfferPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Tiles().size(), 2u);
    EXPECT_EQ(popup->Tiles()[0].Progress.Get()->text, "Watch Ad 0/5") << "no row: 0 of the default 5";
    EXPECT_TRUE(UiDriver::IsShown("AdSkinOfferPopup"));
}

// Binds three times with the same popup open and counts pulses along the way, so the order of the
// binds matters.
TEST_F(AdSkinOfferWidgetTest, EverySkinOwnedWhileTheOfferIsOpenHidesTheTileButKeepsThePopupShowingOwned) {
    AdSkinOfferWidget* widget = BuildWidget();
    widget->Bind(std::vector<AdsSkinRow>{AdsSkinRow("duck.chef", 2, 5, false), AdsSkinRow("cat.default", 5, 5, true)},
                 std::nullopt, 2, true);
    widget->OpenOfferPopup();
    Settle();
    AdSkinOfferPopup* popup = widget->OfferPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Tiles()[0].Progress.Get()->text, "Watch Ad 2/5");
    EXPECT_TRUE(Active(popup->Tiles()[1].OwnedBadge));
    EXPECT_FALSE(popup->WatchButtons()[1].Get()->interactable) << "an owned skin takes no watch";
    EXPECT_EQ(popup->Pulses(), 0) << "the first bind never pulses";

    // Only the duck's count grows, from 2 to 3; the cat is unchanged and adds no pulse, which
    // makes the total 1.
    widget->Bind(std::vector<AdsSkinRow>{AdsSkinRow("duck.chef", 3, 5, false), AdsSkinRow("cat.default", 5, 5, true)},
                 std::nullopt, 2, true);
    EXPECT_EQ(popup->Tiles()[0].Progress.Get()->text, "Watch Ad 3/5");
    EXPECT_EQ(popup->Pulses(), 1) << "a grown count pulses";

    // The duck turns owned and adds the second pulse, while the cat was owned already. With no
    // skin left the tile hides, but the popup sits under the UI manager and stays active.
    widget->Bind(std::vector<AdsSkinRow>{AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 5, 5, true)},
                 std::nullopt, 2, true);
    EXPECT_EQ(widget->Presentation(), AdSkinOfferPresentation::Hidden);
    EXPECT_FALSE(widget->IsShown());
    ASSERT_EQ(widget->OfferPopup(), popup) << "the open offer stays";
    EXPECT_TRUE(popup->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Active(popup->Tiles()[0].OwnedBadge));
    EXPECT_FALSE(popup->Tiles()[0].Progress.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->Pulses(), 2) << "the skin turning owned pulses";

    // Closed and hidden again: the tile no longer holds it.
    popup->HideImmediately();
    // From here the local popup pointer must not be used, since a hidden popup is destroyed; the
    // widget's handle is asked instead.
    Settle(1.0f);
    EXPECT_EQ(widget->OfferPopup(), nullptr);
}

// Holds a watch open by hand to look at the popup in the middle of it, then closes the popup
// before the watch ends.
TEST_F(AdSkinOfferWidgetTest, APressOnATileWatchesOnceAndClosingCancelsTheWatch) {
    AdSkinOfferWidget* widget = BuildWidget();
    widget->Bind(std::vector<AdsSkinRow>{}, std::string("4:59"), 2, true);
    widget->OpenOfferPopup();
    Settle();
    AdSkinOfferPopup* popup = widget->OfferPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->CooldownLabel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->CooldownLabel()->text, "Cooldown: 4:59");
    // Keeps the watch pending until the test completes it. The callback below captures these
    // locals by reference, so they must outlive the popup's use of it.
    Platform::Async::TaskCompletionSource<bool> watch;
    std::vector<std::string> watched;
    Platform::Async::CancellationToken token;
    popup->WatchAdOverride = [&](const std::string& skinId, Platform::Async::CancellationToken cancel) {
        watched.push_back(skinId);
        // A copy of the token is kept so that cancellation can still be checked after the popup
        // has closed.
        token = cancel;
        return watch.Task();
    };
    ASSERT_EQ(UiDriver::Click("Watch-duck.chef"), UiLayer::Canvas);
    Settle(0.1f);
    // Calls the handler directly, past the disabled button, so it tests the popup's own guard
    // against a second watch.
    popup->OnTilePressed("cat.default");
    EXPECT_EQ(watched, std::vector<std::string>{"duck.chef"}) << "one watch at a time";
    EXPECT_TRUE(popup->IsWatchInFlight());
    EXPECT_FALSE(popup->WatchButtons()[1].Get()->interactable);

    popup->Hide();
    // Checked before time moves on: Hide itself requests the cancellation, not the later
    // destruction.
    EXPECT_TRUE(token.IsCancellationRequested());
    // Reports a success that comes too late. The finished watch must cope with a popup that has
    // closed in the meantime.
    watch.TrySetResult(true);
    Settle(1.0f);
    EXPECT_EQ(widget->OfferPopup(), nullptr);
}

// Uses no widget, because BuildWidget would create the UI manager and the first check needs a
// world without one.
TEST_F(AdSkinOfferWidgetTest, TheUnlockOverlayShowsAboveThePopupsAndGoesByItselfOrOnATap) {
    EXPECT_FALSE(AdSkinUnlockOverlay::Present("duck.chef")) << "no UI manager, no overlay: the claim toasts";
    UIManager::Instance();
    EXPECT_FALSE(AdSkinUnlockOverlay::Present("")) << "no skin, no overlay";
    EXPECT_EQ(AdSkinUnlockOverlay::Current(), nullptr);

    ASSERT_TRUE(AdSkinUnlockOverlay::Present("duck.chef"));
    ASSERT_NE(AdSkinUnlockOverlay::Current(), nullptr);
    EXPECT_EQ(AdSkinUnlockOverlay::Current()->TitleLabel()->text, "Unlocked");
    // The overlay has its own canvas, whose sorting order places it above the popups.
    EXPECT_EQ(AdSkinUnlockOverlay::Current()->GetGameObject().GetComponent<Platform::UI::Canvas::Canvas>()->SortingOrder(),
              AdSkinUnlockOverlay::SortingOrder);
    EXPECT_TRUE(UiDriver::IsShown("AdSkinUnlockOverlay"));
    // The two waits straddle the 2.2 s limit: 1.9 s falls short of it, and 0.6 s more makes 2.5 s.
    Settle(1.9f);
    EXPECT_NE(AdSkinUnlockOverlay::Current(), nullptr) << "still showing before 2.2 s";
    Settle(0.6f);
    EXPECT_EQ(AdSkinUnlockOverlay::Current(), nullptr) << "gone after about 2.2 s";
    EXPECT_FALSE(UiDriver::IsShown("AdSkinUnlockOverlay"));

    ASSERT_TRUE(AdSkinUnlockOverlay::Present("cat.default"));
    Settle(0.1f);
    // The tap comes 0.1 s in and the check 0.1 s later, far from 2.2 s, so the timer can't be what
    // removed the overlay.
    ASSERT_EQ(UiDriver::Click("Dim"), UiLayer::Canvas);
    Settle(0.1f);
    EXPECT_EQ(AdSkinUnlockOverlay::Current(), nullptr) << "a tap dismisses at once";
}

}  // namespace
}  // namespace HN::UI::Screens
