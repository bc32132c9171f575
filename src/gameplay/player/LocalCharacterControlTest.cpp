/*
 * The registry's order, handover and camera binding are checked on a registry of the test's own,
 * with players that are bare components on named objects. Each raise of ActiveChanged is recorded
 * in a list, so the tests can check both who is active and how often that changed. Frames are
 * stepped by hand, because a swap counts once per frame.
 */
#include "gameplay/player/LocalCharacterControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/player/FollowCamera.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Player {
namespace {

// The clock is declared before the runtime, which is built from it. The players do not register by
// themselves here; each test registers those it needs, in the order it wants.
class LocalCharacterControlTest : public ::testing::Test {
protected:
    LocalCharacterControlTest() : runtime(clock) {
        for (const char* name : {"A", "B", "C"}) {
            players.push_back(Platform::Engine::GameObject::Create(name)->AddComponent<PlayerController>());
        }
        registry.ActiveChanged.Subscribe([this](PlayerController* active) { changes.push_back(active); });
    }
    void NextFrame() {
        clock->Advance(1.0f / 60.0f);
        runtime.RunFrame();
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    LocalCharacterControl registry;
    std::vector<PlayerController*> players;
    std::vector<PlayerController*> changes;
};

TEST_F(LocalCharacterControlTest, TheFirstRegisteredLeadsAndSwapsWalkTheRegistrationOrderOncePerFrame) {
    // The capture has to start before the first Register, since that call activates the character
    // and logs the warning.
    Platform::Engine::LogCapture log;
    PlayerController* a = players[0];
    PlayerController* b = players[1];
    PlayerController* c = players[2];
    registry.Register(a);
    registry.Register(b);
    registry.Register(b);
    registry.Register(c);
    registry.Register(nullptr);
    EXPECT_EQ(registry.Count(), 3);
    EXPECT_EQ(registry.Active(), a);
    EXPECT_TRUE(log.Contains(LocalCharacterControl::NoFollowCameraWarning, Platform::Engine::LogLevel::Warning))
        << "no camera in the scene";

    // A direct activation does not count as a swap, so the first Swap below is still allowed.
    registry.Activate(b);
    NextFrame();
    struct Step {
        bool nextFrame;
        PlayerController* active;
    };
    // The walk starts from b. The first swap gives c, the second falls in the same frame and is
    // refused, the next frame wraps from index 2 to a, and one more frame gives b.
    const Step steps[] = {{false, c}, {false, c}, {true, a}, {true, b}};
    for (const Step& step : steps) {
        if (step.nextFrame) {
            NextFrame();
        }
        registry.Swap();
        EXPECT_EQ(registry.Active(), step.active) << "frame " << Platform::Engine::Time::FrameCount();
    }
    // Registering a, activating b and the three accepted swaps make five changes; the refused swap
    // raised none.
    EXPECT_EQ(changes, (std::vector<PlayerController*>{a, b, c, a, b}));
}

TEST_F(LocalCharacterControlTest, UnregisteringTheActiveCharacterHandsOverToTheFirstRemaining) {
    PlayerController* a = players[0];
    PlayerController* b = players[1];
    Platform::Engine::LogCapture quiet;
    struct Case {
        PlayerController* active;
        PlayerController* leaving;
        PlayerController* after;
    };
    // When the active character leaves, the other one takes over, whichever came first. In the
    // last row b leaves while a is active, so a stays.
    const Case cases[] = {{b, b, a}, {a, a, b}, {a, b, a}};
    for (const Case& c : cases) {
        // A fresh registry for each case has no subscriber, so these activations do not reach the
        // changes list.
        LocalCharacterControl pair;
        pair.Register(a);
        pair.Register(b);
        pair.Activate(c.active);
        pair.Unregister(c.leaving);
        EXPECT_EQ(pair.Active(), c.after);
        EXPECT_EQ(pair.Count(), 1);
    }

    registry.Register(a);
    registry.Swap();
    EXPECT_EQ(registry.Active(), a) << "a single character has nobody to swap with";
    registry.Unregister(players[2]);
    EXPECT_EQ(registry.Count(), 1) << "not registered: nothing";
    registry.Unregister(a);
    EXPECT_EQ(registry.Active(), nullptr);
    EXPECT_EQ(changes.back(), nullptr) << "the last one leaving raises the change with none";
}

TEST_F(LocalCharacterControlTest, TheActiveCharacterGetsTheFollowCamera) {
    Platform::Engine::GameObject* cameraObject = Platform::Engine::GameObject::Create("Main Camera");
    // The camera has the main tag but no follow camera, so the first activation has to install
    // one.
    cameraObject->SetTag(Platform::Render::Camera::MainCameraTag);
    cameraObject->AddComponent<Platform::Render::Camera>();
    Platform::Engine::LogCapture log;
    registry.Register(players[0]);
    registry.Register(players[1]);
    Cameras::FollowCamera* follow = cameraObject->GetComponent<Cameras::FollowCamera>();
    ASSERT_NE(follow, nullptr) << "installed on the main camera";
    // Registering a second character does not take the camera away from the first.
    EXPECT_EQ(follow->FollowTarget(), &players[0]->GetTransform());
    NextFrame();
    registry.Swap();
    EXPECT_EQ(follow->FollowTarget(), &players[1]->GetTransform());
    EXPECT_FALSE(log.Contains(LocalCharacterControl::NoFollowCameraWarning));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
