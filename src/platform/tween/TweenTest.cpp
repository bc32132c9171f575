/*
 * Checks tweens through a TweenManager, first with hand-picked step times and then, in
 * RuntimeTweenTest, with a runtime moved by a manual clock. Most cases play a Probe's linear float
 * tween, so expected values follow directly from elapsed time, and its counters show how the tween
 * ended. The later cases cover time scale, links to engine objects and the transform tweens.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace Platform::Tween {
namespace {

using Engine::Vector3;

// A float to tween, with the end events the tween raised.
struct Probe {
    float value = 0.0f;
    int completed = 0;
    int killed = 0;

    // Linear easing replaces the default so that value is proportional to time. The lambdas hold
    // this, so the Probe has to stay in place for as long as its tween is stepped.
    std::shared_ptr<ValueTween> To(float to, float duration) {
        auto tween = Tweens::Float([this] { return value; }, [this](float v) { value = v; }, to, duration);
        tween->SetEase(Ease::Linear).OnComplete([this] { ++completed; }).OnKill([this] { ++killed; });
        return tween;
    }
};

// The total times are 0.25, 0.75, 1.25 and 1.75 seconds. The first lies inside the 0.5 second
// delay, so the value stays 2. The next two are 0.25 and 0.75 into the round: 2 + 8 * 0.25 = 4 and
// 2 + 8 * 0.75 = 8. The last passes the end at 1.5 and stops at 10.
TEST(Tween, PlaysFromTheValueAtItsStartAfterTheDelay) {
    TweenManager manager;
    Probe probe;
    auto tween = manager.Play(probe.To(10.0f, 1.0f));
    // Setting the delay after Play still counts, because nothing moves before the first Step.
    tween->SetDelay(0.5f);
    probe.value = 2.0f;  // moved before the tween begins: the tween starts from here

    struct Step {
        float delta;
        float value;
        bool active;
    };
    const Step steps[] = {{0.25f, 2.0f, true}, {0.5f, 4.0f, true}, {0.5f, 8.0f, true}, {0.5f, 10.0f, false}};
    for (const Step& step : steps) {
        manager.Step(step.delta, step.delta);
        EXPECT_NEAR(probe.value, step.value, 1e-4f) << "after " << tween->Elapsed();
        EXPECT_EQ(tween->IsActive(), step.active) << "after " << tween->Elapsed();
    }
    EXPECT_EQ(probe.completed, 1);
    EXPECT_EQ(probe.killed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// One second of four brings the value to 10 * 0.25 = 2.5, where a plain kill leaves it. With
// complete it jumps to 10 and OnComplete runs once.
TEST(Tween, KillStopsWithoutCompletingUnlessAskedTo) {
    struct Case {
        bool complete;
        float value;
        int completed;
    };
    const Case cases[] = {{false, 2.5f, 0}, {true, 10.0f, 1}};
    for (const Case& c : cases) {
        TweenManager manager;
        Probe probe;
        auto tween = manager.Play(probe.To(10.0f, 4.0f));
        manager.Step(1.0f, 1.0f);
        tween->Kill(c.complete);
        tween->Kill(c.complete);  // a second kill changes nothing
        // A tween that was still playing would reach 5 here, so this step shows that the kill
        // holds.
        manager.Step(1.0f, 1.0f);
        EXPECT_FALSE(tween->IsActive()) << "complete " << c.complete;
        EXPECT_NEAR(probe.value, c.value, 1e-4f) << "complete " << c.complete;
        EXPECT_EQ(probe.completed, c.completed) << "complete " << c.complete;
        EXPECT_EQ(probe.killed, 1) << "complete " << c.complete;
    }
}

// Two tweens of different length share target A, so the returned count of 2 shows that the search
// goes on after the first match. The one left active belongs to target B.
TEST(Tween, KillTargetStopsOnlyThatTargetsTweens) {
    TweenManager manager;
    Probe a;
    Probe b;
    int targetA = 0;
    int targetB = 0;
    manager.Play(a.To(1.0f, 1.0f))->SetTarget(&targetA);
    manager.Play(a.To(1.0f, 2.0f))->SetTarget(&targetA);
    manager.Play(b.To(1.0f, 1.0f))->SetTarget(&targetB);
    EXPECT_TRUE(manager.IsTweening(&targetA));
    EXPECT_EQ(manager.KillTarget(&targetA), 2);
    EXPECT_FALSE(manager.IsTweening(&targetA));
    EXPECT_TRUE(manager.IsTweening(&targetB));
    EXPECT_EQ(a.completed, 0);
    EXPECT_EQ(a.killed, 2);
    EXPECT_EQ(manager.ActiveCount(), 1);
}

// At 1.25 the second round is a quarter done: Restart shows 2.5, Yoyo runs backwards and shows
// 7.5. Two Yoyo rounds end where they began, so the completed value is 0, not 10. After 100 whole
// rounds an endless Yoyo is going forwards again, which gives 2.5 at 100.25.
TEST(Tween, LoopsRestartOrGoBackAndEndlessLoopsNeverComplete) {
    struct Case {
        LoopType type;
        int loops;
        float after;
        float value;
        bool active;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 1.25f, 2.5f, true},
        {LoopType::Restart, 2, 2.0f, 10.0f, false},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, true},
        {LoopType::Yoyo, 2, 2.0f, 0.0f, false},
        {LoopType::Yoyo, Tween::InfiniteLoops, 100.25f, 2.5f, true},
    };
    for (const Case& c : cases) {
        TweenManager manager;
        Probe probe;
        auto tween = manager.Play(probe.To(10.0f, 1.0f));
        tween->SetLoops(c.loops, c.type);
        // Runs after / 0.25 steps, for example 5 for 1.25 and 401 for 100.25. The small margin
        // keeps rounding from adding one step too many.
        for (float t = 0.0f; t < c.after - 1e-4f; t += 0.25f) {
            manager.Step(0.25f, 0.25f);
        }
        const std::string label = "loops " + std::to_string(c.loops) + " at " + std::to_string(c.after);
        EXPECT_NEAR(probe.value, c.value, 1e-3f) << label;
        EXPECT_EQ(tween->IsActive(), c.active) << label;
        EXPECT_EQ(probe.completed, c.active ? 0 : 1) << label;
    }
}

// Complete() is called halfway through a round, yet with no last round to jump to only the kill
// counter moves.
TEST(Tween, CompletingAnEndlessTweenOnlyKillsIt) {
    TweenManager manager;
    Probe probe;
    auto tween = manager.Play(probe.To(10.0f, 1.0f));
    tween->SetLoops(Tween::InfiniteLoops);
    manager.Step(0.5f, 0.5f);
    tween->Complete();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(probe.completed, 0);
    EXPECT_EQ(probe.killed, 1);
}

// Each step adds 0.125 * 4 = 0.5 to the distance travelled, so a whole number is held for two
// steps but reported once. The first step reports 0 at a distance of 0.5. The eighth reaches 4 and
// ends the tween, and the last two steps add nothing.
TEST(Tween, CountReportsEachShownNumberOnce) {
    TweenManager manager;
    std::vector<int> shown;
    manager.Play(Tweens::Count(0, 4, 1.0f, [&shown](int v) { shown.push_back(v); }));
    for (int i = 0; i < 10; ++i) {
        manager.Step(0.125f, 0.125f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The two failures take different paths. A throwing OnComplete is caught inside the tween, which
// still goes on to OnKill. A throwing setter gets out of Advance, and the manager's Step logs it
// and kills the tween.
TEST(Tween, FailingCallbackIsLoggedAndFailingSetterStopsTheTween) {
    Engine::LogCapture log;
    TweenManager manager;
    Probe probe;
    auto throwingComplete = manager.Play(probe.To(1.0f, 0.5f));
    throwingComplete->OnComplete([] { throw std::runtime_error("oven on fire"); });
    int writes = 0;
    auto throwingSetter = manager.Play(Tweens::FloatFromTo(0.0f, 1.0f, 1.0f, [&writes](float) {
        ++writes;
        throw std::runtime_error("spilt sauce");
    }));

    // The first step already passes the 0.5 second end and makes the setter throw. The second
    // shows that the killed tween is not called again, so writes stays 1.
    manager.Step(0.6f, 0.6f);
    manager.Step(0.6f, 0.6f);

    EXPECT_FALSE(throwingComplete->IsActive());
    EXPECT_EQ(probe.killed, 1);  // the kill callback still ran after the failing one
    EXPECT_FALSE(throwingSetter->IsActive());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(log.Contains("oven on fire", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("spilt sauce", Engine::LogLevel::Error));
}

// Member order matters: the runtime is built from the clock, and the manager, declared last, is
// destroyed first, so its destructor can still remove its hook from a living runtime.
class RuntimeTweenTest : public ::testing::Test {
protected:
    void Frame(double seconds) {
        // The clock moves first so that the frame run next sees these seconds as its delta.
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock};
    TweenManager manager;
};

// At time scale 0 two frames give the scaled tween nothing and the unscaled one 0.5. At scale 2 a
// 0.25 frame adds 0.5 to the scaled tween but only 0.25 to the other, making 0.75.
TEST_F(RuntimeTweenTest, FramesDriveScaledAndUnscaledTweens) {
    manager.AttachTo(runtime);
    Frame(0.0);
    runtime.SetTimeScale(0.0f);
    Probe scaled;
    Probe unscaled;
    manager.Play(scaled.To(1.0f, 1.0f));
    manager.Play(unscaled.To(1.0f, 1.0f))->SetTimeBase(TimeBase::Unscaled);
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4f);
    runtime.SetTimeScale(2.0f);
    Frame(0.25);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled.value, 0.75f, 1e-4f);
    manager.Detach();
    // With the hook gone this frame moves nothing; otherwise the unscaled tween would reach 1.
    Frame(0.25);
    EXPECT_NEAR(unscaled.value, 0.75f, 1e-4f);
}

// The probe tween is linked by hand, while Tweens::Move links itself to its transform. Both must
// end without a further write.
TEST_F(RuntimeTweenTest, DestroyingTheLinkedObjectKillsTheTween) {
    Engine::GameObject* crate = Engine::GameObject::Create("Crate");
    Engine::Transform& transform = crate->GetTransform();
    Probe probe;
    auto linked = manager.Play(probe.To(10.0f, 1.0f));
    linked->SetLink(*crate);
    auto moving = manager.Play(Tweens::Move(transform, Vector3(4.0f, 0.0f, 0.0f), 1.0f));
    moving->SetEase(Ease::Linear);
    manager.Step(0.5f, 0.5f);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-4f);

    Engine::Object::DestroyImmediate(crate);
    const float before = probe.value;
    // The broken link is noticed in this step, before any value is written. Without that check the
    // probe would go from 5 to 7.5.
    manager.Step(0.25f, 0.25f);

    EXPECT_FALSE(linked->IsActive());
    EXPECT_FALSE(moving->IsActive());
    EXPECT_FLOAT_EQ(probe.value, before);
    EXPECT_EQ(probe.completed, 0);
    EXPECT_EQ(probe.killed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// The timeline is a one second move plus a 0.5 second interval. The plate dies at 0.5, the step to
// 0.75 kills the move, and the step to 1.75 passes the end at 1.5, so the sequence itself
// completes.
TEST_F(RuntimeTweenTest, ASequenceStopsWritingToAnObjectDestroyedWhileItPlays) {
    Engine::GameObject* plate = Engine::GameObject::Create("Plate");
    auto move = Tweens::LocalMove(plate->GetTransform(), Vector3(10.0f, 0.0f, 0.0f), 1.0f);
    int completed = 0;
    auto sequence = manager.NewSequence();
    sequence->Append(move).AppendInterval(0.5f).OnComplete([&completed] { ++completed; });
    manager.Step(0.5f, 0.5f);
    Engine::Object::DestroyImmediate(plate);
    manager.Step(0.25f, 0.25f);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(move->IsComplete());
    manager.Step(1.0f, 1.0f);
    EXPECT_EQ(completed, 1);  // the rest of the timeline still plays out
}

// The steps add up to 0.6 seconds, past the longest duration of 0.5. Scale and rotation keep their
// default ease, which is why only their end values are checked. The punch is looked at once on its
// way, at 0.1 of 0.25 seconds, and once after its end.
TEST_F(RuntimeTweenTest, TransformTweensReachTheirTargets) {
    Engine::GameObject* pan = Engine::GameObject::Create("Pan");
    Engine::Transform& transform = pan->GetTransform();
    manager.Play(Tweens::Scale(transform, Vector3(2.0f, 2.0f, 2.0f), 0.5f));
    manager.Play(Tweens::LocalRotate(transform, Vector3(0.0f, 0.0f, 90.0f), 0.5f));
    manager.Play(Tweens::PunchPosition(transform, Vector3(8.0f, 0.0f, 0.0f), 0.25f, 12, 0.6f));
    manager.Step(0.1f, 0.1f);
    EXPECT_NE(transform.LocalPosition().x, 0.0f);  // shaking
    for (int i = 0; i < 5; ++i) {
        manager.Step(0.1f, 0.1f);
    }
    EXPECT_TRUE(Vector3::Approximately(transform.LocalScale(), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(transform.LocalPosition().x, 0.0f, 1e-5f);  // back at rest
}

}  // namespace
}  // namespace Platform::Tween
