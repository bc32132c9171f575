/*
 * These tests run the reward animator in a toolkit scene with two fixed wallet icons and a
 * hand-driven frame clock. A burst is started either by a direct call or by a change raised on a
 * fake wallet. The checks then look up the spawned icons by name, read the returned duration and
 * step frames until the icons land. The animator is one object for the whole process and its hooks
 * are static, so teardown has to destroy it and clear the hooks before the next test. Each test
 * therefore starts without an instance.
 */
#include "ui/toolkit/WalletRewardAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "save/IWalletMoneySource.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Effects {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// A wallet whose changes the test raises.
class FakeWallet : public Hobnook::Save::IWalletMoneySource {
public:
    int Coin() const override { return coin; }
    int Gem() const override { return gem; }
    // Ids start at 1, so 0 is never handed out and can stand for "not subscribed".
    int SubscribeMoneyUpdated(MoneyUpdatedHandler handler) override {
        handlers[++nextId] = std::move(handler);
        return nextId;
    }
    void UnsubscribeMoneyUpdated(int id) override { handlers.erase(id); }
    // Both amounts are stored before the handlers run, so a handler that asks Coin() or Gem() sees
    // the new values. The handlers run even when nothing changed.
    void Set(int newCoin, int newGem) {
        coin = newCoin;
        gem = newGem;
        // The loop walks a copy, so a handler may subscribe or unsubscribe during the call without
        // breaking the iteration. A handler removed during the round is still called once more.
        for (auto& [id, handler] : std::map<int, MoneyUpdatedHandler>(handlers)) {
            handler(coin, gem);
        }
    }

    int coin = 0;
    int gem = 0;
    int nextId = 0;
    // Open to the tests, which count the entries to see who is subscribed.
    std::map<int, MoneyUpdatedHandler> handlers;
};

// The fixture owns what the static hooks reach: the current wallet and the impact counter.
class WalletRewardAnimatorTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        WalletRewardAnimator::SetImpactCue([this] { ++impacts; });
        // The lambda reads the member at each call, so a test can put in another wallet later and
        // the animator finds it on a following frame. With no wallet set it returns null and
        // nothing is followed.
        WalletRewardAnimator::SetWalletSource([this] { return wallet; });
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("WalletCanvas", 0);
        Canvas::RectTransform* root = &Canvas::RectTransform::Of(canvas->GetGameObject());
        coinTarget = HNUIFactory::SetAnchored(HNUIFactory::CreateRect("CoinIcon", root), {0.0f, 1.0f}, {40, 40},
                                              {100.0f, -50.0f});
        gemTarget = HNUIFactory::SetAnchored(HNUIFactory::CreateRect("GemIcon", root), {0.0f, 1.0f}, {40, 40},
                                             {300.0f, -50.0f});
        coinSprite = HNUISprites::RoundedRect(10.0f, 0.0f);
        // The coin picture sits on a child, not on the target itself, so the sprite lookup has to
        // go down to the first child image.
        auto* coinImage = HNUIFactory::CreateRect("Art", coinTarget)->GetGameObject().AddComponent<Canvas::Image>();
        HNUIAssets::SetSprite(*coinImage, coinSprite);
        Frame();
    }
    void TearDown() override {
        // Asking HasInstance() first matters: Instance() would create the object only to destroy
        // it, for example in a test that has already destroyed its animator.
        if (WalletRewardAnimator::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&WalletRewardAnimator::Instance().GetGameObject());
        }
        // The overlay canvas is an object of its own, so it is removed separately. The search
        // includes inactive objects so that a hidden one is not left for the next test.
        if (GameObject* overlay = GameObject::FindIncludingInactive(WalletRewardAnimator::CanvasName)) {
            Platform::Engine::Object::DestroyImmediate(overlay);
        }
        // Both hooks captured this fixture. Left installed, they would point at a destroyed object
        // once the test ends.
        WalletRewardAnimator::SetImpactCue({});
        WalletRewardAnimator::SetWalletSource({});
        ToolkitTestScene::TearDown();
    }

    // Makes the animator on the first call. Registering also records the targets' present scales
    // as the ones their pulses return to.
    WalletRewardAnimator& Registered() {
        WalletRewardAnimator& animator = WalletRewardAnimator::Instance();
        animator.RegisterWalletTargets(coinTarget, gemTarget);
        return animator;
    }
    // The names of the icons in flight, in the order they were spawned.
    std::vector<std::string> Icons() {
        std::vector<std::string> names;
        // With no burst layer in the scene the list is simply empty.
        if (GameObject* layer = GameObject::FindIncludingInactive(WalletRewardAnimator::BurstLayerName)) {
            for (Canvas::RectTransform* icon : Canvas::RectTransform::Of(*layer).ChildRects()) {
                names.push_back(icon->GetGameObject().Name());
            }
        }
        return names;
    }
    // Whole frames of 0.02 s: counting them, not summing floats, keeps the last frame of a
    // run from landing a frame late (and past the end of a flight).
    void Run(float seconds) {
        // Rounding matters because a float quotient can fall just short of a whole number: 0.72 /
        // 0.02 has to give 36 frames, and truncation could give 35.
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int frame = 0; frame < frames; ++frame) {
            Frame(0.02f);
        }
    }

    std::shared_ptr<FakeWallet> wallet;
    Canvas::RectTransform* coinTarget = nullptr;
    Canvas::RectTransform* gemTarget = nullptr;
    std::shared_ptr<Platform::Render::Sprite> coinSprite;
    // Counts calls of the impact cue, so it rises per burst and not per icon.
    int impacts = 0;
};

TEST_F(WalletRewardAnimatorTest, OneCoinFliesFourIconsFromTheSourceIntoTheCoinIconWithOneImpact) {
    EXPECT_FALSE(WalletRewardAnimator::HasInstance()) << "asking does not make it";
    WalletRewardAnimator& animator = Registered();
    EXPECT_NE(GameObject::Find(WalletRewardAnimator::ObjectName), nullptr);

    // One coin gives ceil(sqrt(1)) + 2 = 3, raised to the minimum of 4 icons. The last one starts
    // 3 * 0.035 s late and needs 0.18 + 0.55 s, which makes 0.835 s.
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(1, 0), 0.835f);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"RewardIcon_c_0", "RewardIcon_c_1", "RewardIcon_c_2",
                                                 "RewardIcon_c_3"}));
    EXPECT_EQ(animator.ActiveIconCount(), 4);
    // No frame has run yet, so the sound belongs to the start of the burst and not to a landing.
    // The icon checks below likewise see the values at spawn.
    EXPECT_EQ(impacts, 1);
    GameObject* first = GameObject::Find("RewardIcon_c_0");
    ASSERT_NE(first, nullptr);
    const auto* image = first->GetComponent<Canvas::Image>();
    EXPECT_EQ(HNUIAssets::SpriteOf(*image), coinSprite) << "the coin icon's own art flies";
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "it fades in";
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, WalletRewardAnimator::SpawnScale);

    GameObject* overlay = GameObject::Find(WalletRewardAnimator::CanvasName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas::Canvas>()->SortingOrder(), WalletRewardAnimator::BurstSortingOrder);
    EXPECT_FALSE(overlay->GetComponent<Canvas::GraphicRaycaster>()->Enabled()) << "the effect takes no touches";

    // Halfway the last icon is still on its way; at the end every icon has landed.
    Run(0.4f);
    EXPECT_EQ(Icons().size(), 4u);
    // This brings the clock to 1.0 s, past the 0.835 s at which the last icon lands.
    Run(0.6f);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(animator.ActiveIconCount(), 0);
    // A pulse lasts 0.08 + 0.14 s, so the one from the last landing ends near 1.06 s. Without
    // these extra frames the scale could still be moving.
    Run(0.3f);
    EXPECT_FLOAT_EQ(coinTarget->GetGameObject().GetTransform().LocalScale().x, 1.0f)
        << "the pulse ends on the target's own scale";
}

TEST_F(WalletRewardAnimatorTest, AnIconLandsOnTheTargetAndEachArrivalPulsesIt) {
    WalletRewardAnimator& animator = Registered();
    coinTarget->GetGameObject().GetTransform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // The base scale is taken at registration, so the targets are registered again after the
    // change to 2. Otherwise the pulse would return to 1.
    animator.RegisterWalletTargets(coinTarget, gemTarget);
    animator.NoteSourcePosition(Vector2(750.0f, 100.0f));
    animator.PlayWalletRewardDelta(1, 0);
    Canvas::RectTransform& icon = Canvas::RectTransform::Of(*GameObject::Find("RewardIcon_c_0"));
    const Vector2 landing = WalletRewardAnimator::RectScreenCenter(*coinTarget);
    // The first icon leaves at once: 0.18 s of scatter, 0.55 s of flight.
    Run(0.72f);
    const Vector2 nearEnd = WalletRewardAnimator::RectScreenCenter(icon);
    EXPECT_NEAR(nearEnd.x, landing.x, 2.0f);
    EXPECT_NEAR(nearEnd.y, landing.y, 2.0f);
    float largest = 0.0f;
    // The four icons land between 0.73 and 0.835 s, well inside these 0.6 s. The largest scale is
    // collected frame by frame because the moment of the peak is not fixed.
    for (int frame = 0; frame < 30; ++frame) {
        Frame(0.02f);
        largest = std::max(largest, coinTarget->GetGameObject().GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 2.0f) << "the arrivals bump the target above its base scale";
    EXPECT_LE(largest, 2.0f * WalletRewardAnimator::TargetPulseScale * 1.2f) << "an ease-out-back overshoots a little";
    Run(0.3f);
    EXPECT_FLOAT_EQ(coinTarget->GetGameObject().GetTransform().LocalScale().x, 2.0f);
}

TEST_F(WalletRewardAnimatorTest, CoinsFlyBeforeGemsAndTheLongerBurstGivesTheDuration) {
    WalletRewardAnimator& animator = Registered();
    // 1 coin sends 4 icons and 100 gems send 12, hence 16. The coin burst takes 0.835 s and the
    // gem burst 1.115 s; the result is the longer one, not the sum.
    const float seconds = animator.PlayWalletRewardDelta(1, 100);
    const std::vector<std::string> icons = Icons();
    ASSERT_EQ(icons.size(), 16u);
    EXPECT_EQ(icons.front(), "RewardIcon_c_0");
    EXPECT_EQ(icons[4], "RewardIcon_g_0");
    EXPECT_FLOAT_EQ(seconds, 11 * 0.035f + 0.73f);
    EXPECT_EQ(impacts, 2) << "one impact per burst";
}

TEST_F(WalletRewardAnimatorTest, TheInFlightCapLimitsANewBurstAndAFullSkyPlaysNothing) {
    WalletRewardAnimator& animator = Registered();
    // No frame runs in this test, so nothing lands and the counts add up: 12 + 12 icons here, then
    // ceil(sqrt(16)) + 2 = 6 more, which makes 30. That leaves room for 6 under the cap of 36.
    animator.PlayWalletRewardDelta(100, 100);
    animator.PlayWalletRewardDelta(16, 0);
    ASSERT_EQ(animator.ActiveIconCount(), 30);
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(100, 0), 5 * 0.035f + 0.73f) << "6 icons, not 12";
    EXPECT_EQ(animator.ActiveIconCount(), 36);
    const int before = impacts;
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(100, 0), 0.0f);
    EXPECT_EQ(animator.ActiveIconCount(), 36);
    EXPECT_EQ(impacts, before) << "no icons, no sound";
}

TEST_F(WalletRewardAnimatorTest, AMissingTargetSkipsOnlyItsBurstWithALogLine) {
    LogCapture log;
    WalletRewardAnimator& animator = WalletRewardAnimator::Instance();
    animator.RegisterWalletTargets(nullptr, gemTarget);
    // Only the gem burst counts towards the duration: 1 gem gives 4 icons and 0.835 s. The skipped
    // coins neither stop it nor lengthen it.
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(5, 1), 0.835f);
    EXPECT_TRUE(log.Contains("[WalletRewardAnimator] No wallet target registered for reward animation: c"));
    EXPECT_EQ(Icons(), (std::vector<std::string>{"RewardIcon_g_0", "RewardIcon_g_1", "RewardIcon_g_2",
                                                 "RewardIcon_g_3"}));

    // A hidden target counts as missing.
    gemTarget->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(0, 1), 0.0f);
    EXPECT_TRUE(log.Contains("reward animation: g"));
}

TEST_F(WalletRewardAnimatorTest, OnlyTheRegisteredNodesAreUnregistered) {
    WalletRewardAnimator& animator = Registered();
    Canvas::RectTransform* other = HNUIFactory::CreateRect("Other", coinTarget->ParentRect());
    // Neither argument matches a registered target, so both stay and the next call sends 4 coin
    // and 4 gem icons.
    animator.UnregisterWalletTargets(other, other);
    EXPECT_GT(animator.PlayWalletRewardDelta(1, 1), 0.0f);
    EXPECT_EQ(Icons().size(), 8u);
    // The null gem argument leaves the gem target registered. The next call adds only 4 gem icons
    // to the 8 still in flight, which gives 12.
    animator.UnregisterWalletTargets(coinTarget, nullptr);
    EXPECT_GT(animator.PlayWalletRewardDelta(1, 1), 0.0f);
    EXPECT_EQ(Icons().size(), 12u) << "the coin target is gone, the gem target stays";
}

TEST_F(WalletRewardAnimatorTest, ANotedSourceIsUsedOnceAndKeptWhenNothingPlays) {
    WalletRewardAnimator& animator = Registered();
    animator.NoteSourcePosition(Vector2(200.0f, 300.0f));
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(0, 0), 0.0f);
    EXPECT_TRUE(animator.HasSourceHint()) << "a call that plays nothing keeps the noted source";
    animator.PlayWalletRewardDelta(1, 0);
    EXPECT_FALSE(animator.HasSourceHint());
    // The position is read before any frame runs, so the scatter has not yet moved the icon from
    // its source.
    const Vector2 spawned = WalletRewardAnimator::RectScreenCenter(Canvas::RectTransform::Of(*GameObject::Find("RewardIcon_c_0")));
    EXPECT_NEAR(spawned.x, 200.0f, 0.01f);
    EXPECT_NEAR(spawned.y, 300.0f, 0.01f);

    // A source node wins over a noted point; without either the burst starts mid-screen.
    animator.NoteSourcePosition(Vector2(10.0f, 10.0f));
    animator.PlayWalletRewardDelta(0, 1, gemTarget);
    const Vector2 fromNode = WalletRewardAnimator::RectScreenCenter(Canvas::RectTransform::Of(*GameObject::Find("RewardIcon_g_0")));
    EXPECT_NEAR(fromNode.x, WalletRewardAnimator::RectScreenCenter(*gemTarget).x, 0.01f);
    // Icon names start again at 0 in each burst. The first coin icons must land before the next
    // burst, or the lookup by name could find an old one.
    Run(1.0f);
    animator.PlayWalletRewardDelta(1, 0);
    const Vector2 middle = WalletRewardAnimator::RectScreenCenter(Canvas::RectTransform::Of(*GameObject::Find("RewardIcon_c_0")));
    // The mid-screen start also shows that the point noted at (10, 10) was used up by the gem
    // burst, although the node decided where that burst began.
    EXPECT_NEAR(middle.x, 750.0f, 0.01f);
    EXPECT_NEAR(middle.y, 350.0f, 0.01f);
}

TEST_F(WalletRewardAnimatorTest, TheWalletsIncreasesFlyOnlyFromANotedSource) {
    wallet = std::make_shared<FakeWallet>();
    wallet->coin = 10;
    wallet->gem = 5;
    WalletRewardAnimator& animator = Registered();
    // The wallet is picked up in a frame update, so its changes reach the animator only after this
    // frame. Its 10 coins and 5 gems become the starting amounts, not a gain.
    Frame();
    ASSERT_EQ(wallet->handlers.size(), 1u) << "the animator follows the current wallet";

    wallet->Set(60, 5);
    EXPECT_TRUE(Icons().empty()) << "no noted source: nothing flies";
    animator.NoteSourcePosition(Vector2(100.0f, 100.0f));
    // The last known amounts follow each change, even one that flew nothing. The gain here is 61 -
    // 60 = 1, so 4 icons; measured from 10 it would be 51 and give 10 icons.
    wallet->Set(61, 5);
    EXPECT_EQ(Icons().size(), 4u) << "only the new coin flies, not the earlier 50";
    Run(1.0f);

    animator.NoteSourcePosition(Vector2(100.0f, 100.0f));
    wallet->Set(20, 4);
    EXPECT_TRUE(Icons().empty()) << "spending flies nothing";
    EXPECT_TRUE(animator.HasSourceHint());
    // The point noted before the spending is still there and serves this gain. Gems go from 4 to
    // 13, and a gain of 9 gives ceil(sqrt(9)) + 2 = 5 icons.
    wallet->Set(20, 13);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"RewardIcon_g_0", "RewardIcon_g_1", "RewardIcon_g_2",
                                                 "RewardIcon_g_3", "RewardIcon_g_4"}));

    // Another player signs in: the old wallet is let go.
    auto next = std::make_shared<FakeWallet>();
    // Keeps the old wallet alive after the member is replaced, so that its handler list can still
    // be read.
    std::shared_ptr<FakeWallet> previous = wallet;
    wallet = next;
    Frame();
    EXPECT_TRUE(previous->handlers.empty());
    EXPECT_EQ(next->handlers.size(), 1u);
    // Destroying the object must end the subscription at once, since the wallet outlives it and
    // would otherwise call into a dead animator.
    Platform::Engine::Object::DestroyImmediate(&animator.GetGameObject());
    EXPECT_TRUE(next->handlers.empty()) << "a destroyed animator follows nothing";
    EXPECT_FALSE(WalletRewardAnimator::HasInstance());
}

}  // namespace
}  // namespace HN::UI::Effects
