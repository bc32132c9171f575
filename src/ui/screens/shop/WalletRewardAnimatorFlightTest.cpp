/*
 * Checks the adapter in both states of the animator: absent, where calls must leave no trace, and
 * present, where source hints and bursts must arrive. The animator is a shared instance, so
 * TearDown removes it between tests; otherwise the test that expects none could fail depending on
 * order.
 */
#include "ui/screens/shop/WalletRewardAnimatorFlight.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;
using HN::UI::Effects::WalletRewardAnimator;
using Platform::Engine::GameObject;

class WalletRewardAnimatorFlightTest : public ToolkitTestScene {
protected:
    // Asks HasInstance first, since Instance() would make an animator just to destroy it.
    void TearDown() override {
        if (WalletRewardAnimator::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&WalletRewardAnimator::Instance().GetGameObject());
        }
        // The overlay is looked up by name, inactive ones included, so that a hidden overlay does
        // not leak into the next test.
        if (GameObject* overlay = GameObject::FindIncludingInactive(WalletRewardAnimator::CanvasName)) {
            Platform::Engine::Object::DestroyImmediate(overlay);
        }
        ToolkitTestScene::TearDown();
    }

    int IconsInFlight() const {
        return WalletRewardAnimator::HasInstance() ? WalletRewardAnimator::Instance().ActiveIconCount() : 0;
    }

    WalletRewardAnimatorFlight flight;
};

TEST_F(WalletRewardAnimatorFlightTest, WithoutTheAnimatorNothingFliesAndNothingIsMade) {
    flight.NoteSourcePosition({10.0f, 10.0f});
    flight.NoteSourceNode(nullptr);
    flight.ClearSource();
    flight.PlayWalletRewardDelta(50, 5);
    EXPECT_FALSE(WalletRewardAnimator::HasInstance());
    EXPECT_EQ(GameObject::Find(WalletRewardAnimator::ObjectName), nullptr);
}

TEST_F(WalletRewardAnimatorFlightTest, TheFlightReachesTheAnimatorOnceItExists) {
    Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("Wallet", 0);
    Canvas::RectTransform* root = &Canvas::RectTransform::Of(canvas->GetGameObject());
    Canvas::RectTransform* coin = HNUIFactory::CreateRect("Coin", root);
    Canvas::RectTransform* gem = HNUIFactory::CreateRect("Gem", root);
    // This first Instance() call makes the animator; from here on the adapter's calls get through.
    WalletRewardAnimator& animator = WalletRewardAnimator::Instance();
    animator.RegisterWalletTargets(coin, gem);

    flight.NoteSourcePosition({10.0f, 20.0f});
    EXPECT_TRUE(animator.HasSourceHint());
    flight.ClearSource();
    EXPECT_FALSE(animator.HasSourceHint());
    // The hint was just cleared, so a true result here can come only from the node.
    flight.NoteSourceNode(gem);
    EXPECT_TRUE(animator.HasSourceHint());

    // Even a gain of 1 sends four icons for its currency, so 1 coin and 1 gem give 4 + 4 = 8.
    flight.PlayWalletRewardDelta(1, 1);
    EXPECT_EQ(IconsInFlight(), 8) << "four coins and four gems";
    EXPECT_FALSE(animator.HasSourceHint()) << "the burst used the noted source";
}

}  // namespace
}  // namespace HN::UI::Screens
