#include "platform/tween/TweenDriver.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace Platform::Tween {
namespace {

TEST(TweenDriver, FramesPlayTheSharedTweensUntilTheRuntimeEnds) {
    float value = 0.0f;
    int completed = 0;
    int killed = 0;
    std::shared_ptr<ValueTween> tween;
    {
        auto clock = std::make_shared<Engine::ManualClock>();
        Engine::Runtime runtime(clock);
        tween =
            TweenDriver::Shared().Play(Tweens::FloatFromTo(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }));
        tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        TweenDriver::Shared();  // one driver however often it is asked for
        EXPECT_EQ(runtime.FindObjectsOfType<TweenDriver>(true).size(), 1u);
        Engine::GameObject* host = Engine::GameObject::Find(TweenDriver::ObjectName);
        ASSERT_NE(host, nullptr);

        runtime.RunFrame();
        clock->Advance(0.25);
        runtime.RunFrame();
        EXPECT_NEAR(value, 2.5f, 1e-4f);
        runtime.RegisterScene("Kitchen", [](Engine::Scene&) {});
        ASSERT_TRUE(runtime.LoadScene("Kitchen"));  // the driver is kept across scene loads
        clock->Advance(0.25);
        runtime.RunFrame();
        EXPECT_NEAR(value, 5.0f, 1e-4f);
        host->SetActive(false);  // a disabled driver plays nothing
        clock->Advance(0.25);
        runtime.RunFrame();
        EXPECT_NEAR(value, 5.0f, 1e-4f);
        host->SetActive(true);
    }
    // The runtime ended mid-tween: killed, not completed, and never stepped again.
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(TweenDriver::Shared().ActiveCount(), 0);

    // A later runtime gets a driver of its own.
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime next(clock);
    TweenDriver::Shared()
        .Play(Tweens::FloatFromTo(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }))
        ->SetEase(Ease::Linear);
    next.RunFrame();
    clock->Advance(0.25);
    next.RunFrame();
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    TweenDriver::Shared().KillAll();
}

}  // namespace
}  // namespace Platform::Tween
