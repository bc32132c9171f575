/*
 * Checks the service and its bubbles together in a scene with a camera, players and a clock
 * stepped by hand: overlay setup, one full play, hiding, restarting, pooling and event
 * subscription. The playback tests call Show directly, while the last one raises the controller's
 * event after Hook. scene.Frames advances time and runs the frame updates, so pooling is checked
 * after it, whereas the effects of Show are visible at once.
 */
#include "gameplay/player/emotes/EmoteBubbleService.h"

#include <gtest/gtest.h>

#include "gameplay/player/emotes/EmoteBubble.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteMotion.h"
#include "gameplay/player/emotes/EmoteTestScene.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::Emotes {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Player::PlayerController;

class EmoteBubbleServiceTest : public ::testing::Test {
protected:
    Testing::EmoteScene scene;
};

TEST_F(EmoteBubbleServiceTest, TheOverlayIsAScreenCanvasUnderTheOthers) {
    EmoteBubbleService* service = EmoteBubbleService::Ensure();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(EmoteBubbleService::Ensure(), service) << "one overlay";
    Platform::Engine::GameObject& overlay = service->GetGameObject();
    EXPECT_EQ(overlay.Name(), "[EmoteBubbles]");
    auto* canvas = overlay.GetComponent<Platform::UI::Canvas::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), Platform::UI::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingOrder(), -1);
    auto* scaler = overlay.GetComponent<Platform::UI::Canvas::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->UiScaleMode(), Platform::UI::Canvas::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1500.0f, 700.0f));
    EXPECT_EQ(scaler->GetScreenMatchMode(), Platform::UI::Canvas::ScreenMatchMode::Expand);

    // DestroyImmediate takes effect within the call, so Instance can be checked without stepping a
    // frame.
    Platform::Engine::Object::DestroyImmediate(&overlay);
    EXPECT_EQ(EmoteBubbleService::Instance(), nullptr) << "a destroyed overlay is forgotten";
    EXPECT_NE(EmoteBubbleService::Ensure(), nullptr) << "and the next emote builds a new one";
}

TEST_F(EmoteBubbleServiceTest, ABubblePlaysOverItsPlayerThroughTheEnvelopeAndReturnsToThePool) {
    PlayerController* player = scene.Player(Vector3::Zero());
    EmoteBubbleService* service = EmoteBubbleService::Ensure();
    service->Show(player, 0);
    EmoteBubble* bubble = service->BubbleOf(player);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsPlaying());
    EXPECT_EQ(bubble->Target(), player);
    EXPECT_EQ(bubble->GetImage()->sprite, "hurry_00");
    EXPECT_FALSE(bubble->GetImage()->raycastTarget);
    EXPECT_TRUE(bubble->GetImage()->preserveAspect);
    EXPECT_EQ(bubble->Rect()->Pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(bubble->Rect()->SizeDelta(), Vector2(150.0f, 150.0f));

    // Placed at once over the anchor, 2.25 above the player, measured from the overlay's centre.
    const Vector3 screen = scene.camera->WorldToScreenPoint(Vector3(0.0f, 2.25f, 0.0f));
    // 750 and 350 are half of the 1500 by 700 overlay, so this relies on one canvas unit per
    // screen pixel. Elapsed time is 0 here, and the expected y leaves no room for rise or bob at
    // that moment.
    EXPECT_NEAR(bubble->Rect()->AnchoredPosition().x, screen.x - 750.0f, 1e-3f);
    EXPECT_NEAR(bubble->Rect()->AnchoredPosition().y, screen.y - 350.0f, 1e-3f);
    EXPECT_NEAR(bubble->GetTransform().LocalScale().x, 0.0f, 1e-6f) << "the pop-in starts from nothing";
    EXPECT_EQ(service->ActiveCount(), 1);

    // The game's own clock is stopped: bubbles run on real time.
    scene.runtime.SetTimeScale(0.0f);
    scene.Frames(6, 0.022f);  // 0.132 s
    EXPECT_NEAR(bubble->GetTransform().LocalScale().x, 1.18f, 1e-3f);
    // At 12 frames per second, 0.132 * 12 = 1.584, which is past frame 0 and short of frame 2.
    EXPECT_EQ(bubble->ShownFrame(), 1);
    EXPECT_EQ(bubble->GetImage()->sprite, "hurry_01");
    scene.Frames(100, 0.0222f);  // 2.352 s
    EXPECT_TRUE(bubble->IsPlaying());
    EXPECT_EQ(bubble->ShownFrame(), EmoteSheet::FrameAt(bubble->Elapsed(), 12.0f, 16));
    // The pose is computed from the bubble's own elapsed time rather than the nominal 2.352 s, so
    // rounding in the summed steps does not skew the comparison.
    const EmoteMotion::Pose pose = EmoteMotion::Envelope(bubble->Elapsed(), 2.7f);
    EXPECT_NEAR(bubble->Group()->Alpha(), pose.alpha, 1e-5f);
    EXPECT_LT(bubble->Group()->Alpha(), 1.0f) << "fading";
    const float bob = EmoteMotion::IdleBob(bubble->Elapsed(), 4.0f, 1.4f);
    EXPECT_NEAR(bubble->Rect()->AnchoredPosition().y, screen.y - 350.0f + pose.rise + bob, 1e-3f);

    // Twenty more steps add 0.444 s. The end comes on the sixteenth (2.352 + 0.3552 = 2.7072),
    // which leaves frames over for the service to move the bubble from _active to the pool.
    scene.Frames(20, 0.0222f);  // past 2.7 s
    EXPECT_FALSE(bubble->IsPlaying());
    EXPECT_FALSE(bubble->GetGameObject().ActiveSelf());
    EXPECT_EQ(service->ActiveCount(), 0);
    EXPECT_EQ(service->BubbleOf(player), nullptr);
    EXPECT_EQ(service->PooledCount(), 1);

    PlayerController* other = scene.Player(Vector3(2.0f, 0.0f, 0.0f));
    service->Show(other, 5);
    EXPECT_EQ(service->BubbleOf(other), bubble) << "the pooled bubble is reused";
    EXPECT_EQ(service->PooledCount(), 0);
}

TEST_F(EmoteBubbleServiceTest, AnAnchorBehindTheCameraHidesTheBubbleButItKeepsPlaying) {
    PlayerController* player = scene.Player(Vector3::Zero());
    EmoteBubbleService* service = EmoteBubbleService::Ensure();
    service->Show(player, 1);
    EmoteBubble* bubble = service->BubbleOf(player);
    ASSERT_NE(bubble, nullptr);
    scene.Frames(2);
    EXPECT_TRUE(bubble->GetImage()->Enabled());

    player->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    // Thirty frames at the default step of 1/60 s add 0.5 s, far short of the 2.7 s length, so the
    // play cannot run out while the bubble is hidden.
    scene.Frames(30);
    EXPECT_FALSE(bubble->GetImage()->Enabled());
    EXPECT_TRUE(bubble->IsPlaying());
    const float hiddenAt = bubble->Elapsed();

    player->GetTransform().SetPosition(Vector3::Zero());
    scene.Frames(1);
    EXPECT_TRUE(bubble->GetImage()->Enabled()) << "back in view";
    EXPECT_GT(bubble->Elapsed(), hiddenAt) << "time ran on while hidden";
}

TEST_F(EmoteBubbleServiceTest, OneBubblePerPlayerIsRestartedByItsNextEmote) {
    PlayerController* first = scene.Player(Vector3::Zero());
    PlayerController* second = scene.Player(Vector3(3.0f, 0.0f, 0.0f));
    EmoteBubbleService* service = EmoteBubbleService::Ensure();
    service->Show(first, 0);
    EmoteBubble* bubble = service->BubbleOf(first);
    scene.Frames(60);  // 1 s
    ASSERT_GT(bubble->Elapsed(), 0.9f);
    service->Show(first, 7);
    EXPECT_EQ(service->BubbleOf(first), bubble) << "reused, not a second bubble";
    // Exactly 0 holds because Play resets the clock and no frame has run since.
    EXPECT_EQ(bubble->Elapsed(), 0.0f) << "restarted";
    EXPECT_EQ(bubble->GetImage()->sprite, "laugh_00");
    service->Show(second, 7);
    EXPECT_NE(service->BubbleOf(second), bubble);
    EXPECT_EQ(service->ActiveCount(), 2);
    // Counting the overlay's children catches a stray bubble that ActiveCount would miss: a second
    // one made for the first player would give three.
    EXPECT_EQ(service->CanvasRect()->ChildRects().size(), 2u) << "two bubbles in all";
}

TEST_F(EmoteBubbleServiceTest, ABubbleWhosePlayerGoesAwayStopsAndIsPooled) {
    PlayerController* player = scene.Player(Vector3::Zero());
    EmoteBubbleService* service = EmoteBubbleService::Ensure();
    service->Show(player, 4);
    EmoteBubble* bubble = service->BubbleOf(player);
    player->GetGameObject().SetActive(false);
    // Two frames suffice whichever LateUpdate runs first: the bubble stops itself in one, and the
    // service collects it in the same frame or the next.
    scene.Frames(2);
    EXPECT_FALSE(bubble->IsPlaying());
    EXPECT_EQ(service->ActiveCount(), 0);
    EXPECT_EQ(service->PooledCount(), 1);

    player->GetGameObject().SetActive(true);
    // Show takes the same bubble back from the pool, so the old pointer still refers to the one
    // playing; a final pool count of 1 rather than 2 shows that no second one was made.
    service->Show(player, 4);
    Platform::Engine::Object::Destroy(&player->GetGameObject());
    scene.Frames(2);
    EXPECT_FALSE(bubble->IsPlaying());
    EXPECT_EQ(service->PooledCount(), 1);
}

TEST_F(EmoteBubbleServiceTest, TheHookedServiceShowsValidEmotesOnlyAndAMissingSheetShowsNothing) {
    PlayerController* player = scene.Player(Vector3::Zero());
    EmoteBubbleService::Hook();
    EmoteBubbleService::Hook();
    EXPECT_TRUE(EmoteBubbleService::Hooked());
    // -1 and 9 fail the catalog check and the third event has no player, so OnEmotePlayed returns
    // before Ensure and no sheet is requested.
    PlayerController::EmotePlayed().Raise(player, -1);
    PlayerController::EmotePlayed().Raise(player, 9);
    PlayerController::EmotePlayed().Raise(nullptr, 1);
    EXPECT_EQ(EmoteBubbleService::Instance(), nullptr) << "nothing shown, no overlay built";
    EXPECT_TRUE(scene.loads.empty());

    scene.missing.insert("UI/Textures/Emotes/sorry");
    Platform::Engine::LogCapture quiet;
    // Emote 6 is a valid id, so the handler builds the overlay before Show finds no frames; hence
    // a live service with no active bubble.
    PlayerController::EmotePlayed().Raise(player, 6);
    ASSERT_NE(EmoteBubbleService::Instance(), nullptr);
    EXPECT_EQ(EmoteBubbleService::Instance()->ActiveCount(), 0) << "no sheet, no bubble";

    PlayerController::EmotePlayed().Raise(player, 2);
    EXPECT_EQ(EmoteBubbleService::Instance()->ActiveCount(), 1) << "subscribed once: one bubble";

    EmoteBubbleService::ResetStatics();
    EXPECT_FALSE(EmoteBubbleService::Hooked());
    EXPECT_EQ(EmoteBubbleService::Instance(), nullptr);
    // ResetStatics removes one subscription, so a count of zero also shows that the second Hook
    // did not add another.
    const std::size_t handlers = PlayerController::EmotePlayed().Count();
    PlayerController::EmotePlayed().Raise(player, 2);
    EXPECT_EQ(EmoteBubbleService::Instance(), nullptr) << "unsubscribed";
    EXPECT_EQ(handlers, 0u);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Emotes
