/*
 * The tests drive the player's effect calls through an installed link and check what arrives at
 * the game feel service. SetUp makes the link the current hooks, and TearDown takes it out again
 * and clears the service's static state, so one test's service does not leak into the next. The
 * first test follows effects from the hooks to the service, and the second follows a shake the
 * other way, from the service back to the follow camera.
 */
#include "gameplay/presentation/kitchenlink/PlayerFeelLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gameplay/player/FollowCamera.h"
#include "gameplay/presentation/feel/FeelMotionRunner.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Presentation {
namespace {

using Feel::GameFeelService;
using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Engine::Vector3;

class PlayerFeelLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>());
        // The hooks get the address of a fixture member, so TearDown has to install null before
        // that member is destroyed.
        Player::PlayerFeelHooks::Install(&link);
    }
    void TearDown() override {
        Player::PlayerFeelHooks::Install(nullptr);
        GameFeelService::ResetStatics();
    }

    // The clock is declared before the runtime because members initialise in declaration order and
    // the runtime is built from it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    Platform::Engine::LogCapture quiet;
    PlayerFeelLink link;
};

TEST_F(PlayerFeelLinkTest, TheDashAndTheSquashesPlayOnTheFeelService) {
    GameObject* body = GameObject::Create("Body");
    Player::PlayerFeelHooks::Current().PlayDash(Vector3(1.0f, 0.0f, 2.0f), &body->GetTransform(), 0.2f);
    GameFeelService* feel = GameFeelService::Instance();
    ASSERT_NE(feel, nullptr) << "the dash brings the service up when it is not there yet";
    const std::vector<std::string> events = feel->RecentJuiceEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const std::string& event) { return event.ends_with(" dash"); }));

    GameObject* other = GameObject::Create("Other body");
    // The baseline is read after the dash, so a motion the dash may have started is not counted as
    // a squash. Two different bodies keep the expected rise of two independent of how squashes on
    // one body combine.
    const int before = feel->Motion().GetTrackedMotionCount();
    Player::PlayerFeelHooks::Current().SquashPickupBody(body->GetTransform());
    EXPECT_EQ(feel->Motion().GetTrackedMotionCount(), before + 1);
    Player::PlayerFeelHooks::Current().SquashPlaceBody(other->GetTransform());
    EXPECT_EQ(feel->Motion().GetTrackedMotionCount(), before + 2);
}

TEST_F(PlayerFeelLinkTest, TheEffectsLayerShakesTheLiveFollowCamera) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Platform::Render::Camera::MainCameraTag);
    cameraObject->AddComponent<Platform::Render::Camera>();
    auto* follow = cameraObject->AddComponent<Cameras::FollowCamera>();
    // The test has not called Ensure yet: the link passes the shake on through a static setter,
    // which needs no service instance.
    ASSERT_TRUE(GameFeelService::HasCameraShakeHandler()) << "the waking camera offered its shake";
    GameFeelService* feel = GameFeelService::Ensure();
    ASSERT_NE(feel, nullptr);
    feel->ShakeCamera(0.3f, 0.2f);
    EXPECT_TRUE(follow->IsShaking());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Presentation
