/*
 * Plays sequences with hand-made time steps, so that the exact moment and number of each callback
 * can be checked without a real clock. A TweenManager steps each sequence, and the sequence moves
 * the tweens inside it. The steps are chosen to land on item times, to jump over a whole timeline
 * at once, or to stop halfway through a tween.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace Platform::Tween {
namespace {

// Notes the timeline time at which each named event first happened, and how often.
struct Timeline {
    // The test sets this before each step; events raised during the step are noted under it.
    float now = 0.0f;
    std::map<std::string, float> firstAt;
    std::map<std::string, int> count;

    std::function<void()> Mark(const std::string& name) {
        // Captures this, so the Timeline must outlive the tweens that hold the callback.
        return [this, name] {
            // The old count is compared, so only the first call notes a time while repeats still
            // raise the count.
            if (count[name]++ == 0) {
                firstAt[name] = now;
            }
        };
    }
};

TweenPtr Timed(float duration, float* value) {
    auto tween = Tweens::FloatFromTo(0.0f, 1.0f, duration, [value](float v) { *value = v; });
    // With a linear ease the value equals the progress, which keeps the expected numbers simple.
    tween->SetEase(Ease::Linear);
    return tween;
}

TEST(Sequence, AppendJoinInsertAndCallbacksHappenAtTheirTimesOnce) {
    TweenManager manager;
    Timeline timeline;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    TweenPtr ta = Timed(1.0f, &a);
    TweenPtr tb = Timed(0.5f, &b);
    TweenPtr tc = Timed(0.5f, &c);
    TweenPtr td = Timed(0.5f, &d);
    ta->OnComplete(timeline.Mark("a"));
    tb->OnComplete(timeline.Mark("b"));
    tc->OnComplete(timeline.Mark("c"));
    td->OnComplete(timeline.Mark("d"));

    SequencePtr sequence = manager.NewSequence();
    sequence
        ->Append(ta)                                     // 0 .. 1
        .Join(tb)                                        // 0 .. 0.5
        .AppendInterval(0.5f)                            // 1 .. 1.5
        .AppendCallback(timeline.Mark("callback"))       // at 1.5
        .Append(td)                                      // 1.5 .. 2
        .Insert(2.5f, tc)                                // 2.5 .. 3
        .InsertCallback(0.75f, timeline.Mark("early"));  // at 0.75
    sequence->OnComplete(timeline.Mark("sequence"));
    // The last item sets the length: 2.5 + 0.5 = 3.
    EXPECT_FLOAT_EQ(sequence->Duration(), 3.0f);

    // Sixteen steps reach 4 s, one second past the end, so anything that fired again would show in
    // the counts. Multiples of 0.25 are exact in float, which is why now can be compared with ==
    // below.
    for (int i = 1; i <= 16; ++i) {
        timeline.now = 0.25f * static_cast<float>(i);
        manager.Step(0.25f, 0.25f);
        if (timeline.now == 0.25f) {
            EXPECT_NEAR(a, 0.25f, 1e-5f);
            // b lasts 0.5 s, so 0.25 s is already half of it, while c waits for 2.5.
            EXPECT_NEAR(b, 0.5f, 1e-5f);
            EXPECT_FLOAT_EQ(c, 0.0f);
        }
        if (timeline.now == 1.75f) {
            // d starts at 1.5, so 0.25 s of its 0.5 s have passed.
            EXPECT_NEAR(d, 0.5f, 1e-5f);
        }
    }

    const std::map<std::string, float> expectedAt = {{"a", 1.0f},       {"b", 0.5f},      {"c", 3.0f},
                                                     {"d", 2.0f},       {"early", 0.75f}, {"callback", 1.5f},
                                                     {"sequence", 3.0f}};
    for (const auto& [name, at] : expectedAt) {
        EXPECT_FLOAT_EQ(timeline.firstAt[name], at) << name;
        EXPECT_EQ(timeline.count[name], 1) << name;
    }
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST(Sequence, OneBigStepStillRunsEverythingOnceInOrder) {
    TweenManager manager;
    std::string order;
    float value = 0.0f;
    TweenPtr tween = Timed(1.0f, &value);
    tween->OnComplete([&order] { order += "T"; });
    SequencePtr sequence = manager.NewSequence();
    sequence->AppendCallback([&order] { order += "0"; })
        .Append(tween)
        .AppendCallback([&order] { order += "1"; })
        .OnComplete([&order] { order += "!"; });
    // One step of 10 s covers the 1 s timeline. The first callback and the tween both start at 0
    // and run in the order added; the second step shows that nothing repeats.
    manager.Step(10.0f, 10.0f);
    manager.Step(10.0f, 10.0f);
    EXPECT_EQ(order, "0T1!");
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(Sequence, KilledSequenceStopsItsTweensAndSkipsLaterCallbacks) {
    TweenManager manager;
    int completed = 0;
    int killed = 0;
    int lateCallbacks = 0;
    float value = 0.0f;
    SequencePtr sequence = manager.NewSequence();
    sequence->Append(Timed(1.0f, &value)).AppendCallback([&lateCallbacks] { ++lateCallbacks; });
    sequence->OnComplete([&completed] { ++completed; }).OnKill([&killed] { ++killed; });
    manager.Step(0.5f, 0.5f);
    // Killed without completing: the value stays where the last step left it, and only the kill
    // callback runs.
    sequence->Kill();
    manager.Step(1.0f, 1.0f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(lateCallbacks, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST(Sequence, CallbackMayKillItsOwnSequence) {
    TweenManager manager;
    int after = 0;
    SequencePtr sequence = manager.NewSequence();
    // A raw pointer, because a shared one inside the callback would make the sequence own itself
    // and never be freed.
    Sequence* raw = sequence.get();
    sequence->AppendCallback([raw] { raw->Kill(); }).AppendCallback([&after] { ++after; });
    // From here on the test holds no reference, so the callback kills a sequence that is kept
    // alive elsewhere.
    sequence.reset();
    manager.Step(0.1f, 0.1f);
    // Both callbacks are due at time 0 in the same pass; the kill has to stop that pass before the
    // second one.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST(Sequence, NestedTweenNoLongerPlaysOnItsOwnAndEndlessOnesPlayOneRound) {
    TweenManager manager;
    float value = 0.0f;
    // Already playing under the manager when the sequence takes it over.
    TweenPtr tween = manager.Play(Timed(1.0f, &value));
    tween->SetLoops(Tween::InfiniteLoops);
    SequencePtr sequence = manager.NewSequence();
    sequence->Insert(1.0f, tween);
    // Start 1 plus a single round of 1 s; an endless tween would have made this infinite.
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    manager.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);  // not stepped by the manager, not yet reached by the sequence
    manager.Step(1.0f, 1.0f);
    // The sequence is at 1.5 s, so the tween that starts at 1 is halfway.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    manager.Step(1.0f, 1.0f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_TRUE(tween->IsComplete());
}

TEST(Sequence, LoopingSequenceReplaysItsTweensAndCallbacks) {
    TweenManager manager;
    int calls = 0;
    float value = 0.0f;
    SequencePtr sequence = manager.NewSequence();
    sequence->Append(Timed(1.0f, &value)).AppendCallback([&calls] { ++calls; });
    sequence->SetLoops(3);
    // Rounds last 1 s: this step closes the first one, firing its callback at the end, and stops
    // halfway through the second.
    manager.Step(1.5f, 1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    manager.Step(1.5f, 1.5f);
    // The second step closes round two and plays round three to its end, so two more calls arrive
    // within one step.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace Platform::Tween
