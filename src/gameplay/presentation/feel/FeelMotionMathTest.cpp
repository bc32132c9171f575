/*
 * Pins down the numeric results of the presentation maths with hand-worked inputs and outputs.
 * Each test calls static functions directly, with no fixture and no scene, so tests can run in any
 * order; the only thing they share is the process-wide cached squash sets. Rules with many
 * branches are written as tables of cases walked by a loop, and the streamed message names the row
 * that failed. Arguments are mostly literals and not the class's Default constants, so retuning a
 * default often changes nothing here, while a change to a ratio used inside a function shows up as
 * a failure.
 */
#include "gameplay/presentation/feel/FeelMotionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Hobnook::Gameplay::Feel {
namespace {

using Platform::Engine::Quaternion;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Phase = FeelMotionMath::AssemblyInsertPhase;

// Absolute slack for results that pass through several float operations. EXPECT_FLOAT_EQ allows
// only a few units in the last place, which is almost nothing near zero, so results expected to
// cancel out to 0 use this instead.
constexpr float Tolerance = 1e-5f;

// Compares each component separately, without stopping the test, so one call can report up to
// three failures. They carry the lines of this helper and not of the caller, which is why the
// caller passes a text to tell its calls apart.
void ExpectVectorNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

TEST(FeelMotionMath, EveryEaseClampsItsInputAndUnknownKindsAreLinear) {
    // Walks raw enum values, so a kind numbered above 11 is not covered until the bound is raised.
    for (int raw = 0; raw <= 11; ++raw) {
        const auto kind = static_cast<FeelEaseKind>(raw);
        EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateEase(kind, -1.0f), FeelMotionMath::EvaluateEase(kind, 0.0f))
            << "kind " << raw;
        EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateEase(kind, 2.0f), FeelMotionMath::EvaluateEase(kind, 1.0f))
            << "kind " << raw;
        // The ends are checked with slack because some curves reach them only by cancellation:
        // BackOut at 0 is 1 - 2.70158 + 1.70158.
        EXPECT_NEAR(FeelMotionMath::EvaluateEase(kind, 0.0f), 0.0f, Tolerance) << "kind " << raw;
        EXPECT_NEAR(FeelMotionMath::EvaluateEase(kind, 1.0f), 1.0f, Tolerance) << "kind " << raw;
    }
    // A value that matches no kind must hand t back unchanged, not 0 or 1, so an effect with a bad
    // setting still moves from start to end.
    EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateEase(static_cast<FeelEaseKind>(255), 0.3f), 0.3f);
}

TEST(FeelMotionMath, EaseValuesAtMidpoints) {
    struct Case {
        FeelEaseKind kind;
        float t;
        float expected;
    };
    // The inputs are picked so the result can be checked by hand. ElasticOut at 0.1 is 1 + 2^-1 *
    // sin(30 degrees) = 1.25, and SineOut at 1/3 is sin(30 degrees) = 0.5. BounceOut is made of
    // four arcs that meet at 1/2.75, 2/2.75 and 2.5/2.75, and its four samples fall one in each
    // arc.
    const Case cases[] = {
        {FeelEaseKind::Linear, 0.25f, 0.25f},
        {FeelEaseKind::QuadOut, 0.5f, 0.75f},
        {FeelEaseKind::BackOut, 0.5f, 1.0876975f},
        {FeelEaseKind::ElasticOut, 0.1f, 1.25f},
        {FeelEaseKind::CubicIn, 0.5f, 0.125f},
        {FeelEaseKind::CubicOut, 0.5f, 0.875f},
        {FeelEaseKind::BounceOut, 0.2f, 0.3025f},
        {FeelEaseKind::BounceOut, 0.5f, 0.765625f},
        {FeelEaseKind::BounceOut, 0.8f, 0.94f},
        {FeelEaseKind::BounceOut, 0.95f, 0.984531f},
        {FeelEaseKind::SineInOut, 0.5f, 0.5f},
        {FeelEaseKind::SineOut, 1.0f / 3.0f, 0.5f},
        {FeelEaseKind::SineIn, 2.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // Looser than Tolerance because some expected values are rounded, such as 0.984531 for
        // 0.98453125.
        EXPECT_NEAR(FeelMotionMath::EvaluateEase(c.kind, c.t), c.expected, 1e-4f)
            << "kind " << static_cast<int>(c.kind) << " at " << c.t;
    }
}

TEST(FeelMotionMath, BackOutOvershootsUntilTheEndAndSingleEasesSkipTheClamp) {
    // BackOut first passes 1 at about t = 0.37, so 0.4 is already above it (about 1.029). The
    // bound is 0.999 and not 1 because the summed steps may land just short of 1, where the curve
    // has come back to 1 and the strict comparison could fail.
    for (float t = 0.4f; t < 0.999f; t += 0.05f) {
        EXPECT_GT(FeelMotionMath::EvaluateEase(FeelEaseKind::BackOut, t), 1.0f) << t;
    }
    // With t = 2 the cubic and square terms both use t - 1 = 1, giving 5.40316. A clamped input
    // would give 1.
    EXPECT_NEAR(FeelMotionMath::EaseOutBack(2.0f), 1.0f + 2.70158f + 1.70158f, 1e-4f);
    // The elastic curve is the exception: it holds its end values itself, so inputs outside 0..1
    // give 0 or 1 even without the shared clamp.
    EXPECT_FLOAT_EQ(FeelMotionMath::EaseOutElastic(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::EaseOutElastic(3.0f), 1.0f);
}

TEST(FeelMotionMath, FixedSquashSetsAreSharedAndOtherDurationsBuildNewOnes) {
    // Comparing two shared pointers compares addresses, not keys. Equality therefore proves that
    // the same cached set came back, where two equal but separate sets would fail.
    EXPECT_EQ(FeelMotionMath::PlaceSquashKeys(0.15f), FeelMotionMath::PlaceSquashKeys(0.15f));
    EXPECT_EQ(FeelMotionMath::CompletionSquashKeys(0.3f), FeelMotionMath::CompletionSquashKeys(0.3f));
    EXPECT_EQ(FeelMotionMath::ChopImpactSquashKeys(), FeelMotionMath::ChopImpactSquashKeys());
    EXPECT_EQ(FeelMotionMath::PickupBodyKeys(), FeelMotionMath::PickupBodyKeys());
    EXPECT_EQ(FeelMotionMath::PlaceBodyKeys(), FeelMotionMath::PlaceBodyKeys());

    // 0.2 is not the cached place duration, so each call must build its own set. Both results are
    // kept alive in variables; otherwise the second set could reuse the freed address of the first
    // and look shared.
    const SquashKeySet first = FeelMotionMath::PlaceSquashKeys(0.2f);
    const SquashKeySet second = FeelMotionMath::PlaceSquashKeys(0.2f);
    EXPECT_NE(first, second);
    // Fatal on purpose, because the lines below index the vector and would read past its end if
    // there were fewer keys.
    ASSERT_EQ(first->size(), 3u);
    // The total is split 30, 40 and 30 percent: 0.2 s gives 0.06, 0.08 and 0.06.
    EXPECT_NEAR((*first)[0].Duration, 0.06f, Tolerance);
    EXPECT_NEAR((*first)[1].Duration, 0.08f, Tolerance);
    EXPECT_NEAR((*first)[2].Duration, 0.06f, Tolerance);
    EXPECT_EQ((*first)[0].Ease, FeelEaseKind::QuadOut);
    // Flattening to 0.7 is paired with widening to 1.2 on both other axes, so the volume stays
    // nearly the same: 1.2 * 0.7 * 1.2 = 1.008.
    ExpectVectorNear((*first)[0].Scale, {1.2f, 0.7f, 1.2f}, "place squash");
}

TEST(FeelMotionMath, SquashSetsEndAtScaleOneAndLastAsLongAsSaid) {
    struct Case {
        const char* name;
        SquashKeySet keys;
        float total;
    };
    const Case cases[] = {
        {"place", FeelMotionMath::PlaceSquashKeys(0.15f), 0.15f},
        {"completion", FeelMotionMath::CompletionSquashKeys(0.3f), 0.3f},
        {"completion 0.5", FeelMotionMath::CompletionSquashKeys(0.5f), 0.5f},
        {"chop", FeelMotionMath::ChopImpactSquashKeys(), 0.13f},
        {"pickup body", FeelMotionMath::PickupBodyKeys(), 0.4f},
        {"place body", FeelMotionMath::PlaceBodyKeys(), 0.25f},
    };
    for (const Case& c : cases) {
        // A null set ends the whole test here, before it is dereferenced below.
        ASSERT_TRUE(c.keys) << c.name;
        EXPECT_NEAR(FeelMotionMath::SumKeyDurations(*c.keys), c.total, Tolerance) << c.name;
        // The last key must return to scale one, or an object would stay deformed after its squash
        // has played.
        ExpectVectorNear(c.keys->back().Scale, Vector3::One(), c.name);
    }
    // A negative duration counts as 0 and does not shorten the others: the sum is 0.2, not -0.8.
    // The pair overload below follows the same rule, so 0.1 and -0.3 give 0.1.
    const SquashKey withNegative[] = {SquashKey(Vector3::One(), -1.0f, FeelEaseKind::Linear),
                                      SquashKey(Vector3::One(), 0.2f, FeelEaseKind::Linear)};
    EXPECT_FLOAT_EQ(FeelMotionMath::SumKeyDurations(withNegative), 0.2f);
    const std::pair<Vector3, float> pairs[] = {{Vector3::One(), 0.1f}, {Vector3::One(), -0.3f}};
    EXPECT_FLOAT_EQ(FeelMotionMath::SumKeyDurations(pairs), 0.1f);
    EXPECT_FLOAT_EQ(FeelMotionMath::SumKeyDurations(std::span<const SquashKey>()), 0.0f);
}

TEST(FeelMotionMath, ShakeTiming) {
    // The total is one step longer than the requested duration: four steps of 0.1 / 4 = 0.025 plus
    // one more make 0.125. Code that waits for a shake to end needs this figure and not the plain
    // duration.
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeSteppedTotalDuration(0.1f, 4), 0.125f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeStepDuration(0.1f, 4), 0.025f);
    // Zero steps gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeStepDuration(0.1f, 0), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeSteppedTotalDuration(-0.1f, 4), 0.0f);
    // Strength falls in a straight line with the time left: 0.4 * 0.05 / 0.1 = 0.2. The ratio is
    // capped at 1, so in the next check more time left than the duration still gives 0.4, and a
    // negative intensity gives 0.
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeFalloffMagnitude(0.05f, 0.1f, 0.4f), 0.2f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeFalloffMagnitude(0.5f, 0.1f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeFalloffMagnitude(0.0f, 0.1f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ShakeFalloffMagnitude(0.05f, 0.1f, -1.0f), 0.0f);
}

TEST(FeelMotionMath, ParticleCountsRoundHalfToEven) {
    struct Case {
        int baseCount;
        float scale;
        int expected;
    };
    // The 0.5 and 0.25 scales are exact in binary, so these products are true ties: 2.5 goes to 2,
    // 3.5 to 4, 0.5 to 0 and 4.5 to 4. Ordinary rounding up would give 3, 4, 1 and 5. A base count
    // or scale of zero or less gives 0.
    const Case cases[] = {
        {5, 0.5f, 2}, {7, 0.5f, 4}, {1, 0.5f, 0}, {3, 0.5f, 2}, {0, 0.5f, 0}, {-3, 0.5f, 0},
        {22, 1.0f, 22}, {22, 0.0f, 0}, {22, -1.0f, 0}, {10, 0.25f, 2}, {9, 0.5f, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeelMotionMath::ScaleParticleCount(c.baseCount, c.scale), c.expected)
            << c.baseCount << " x " << c.scale;
    }
    EXPECT_FLOAT_EQ(FeelMotionMath::ScaleParticleRate(14.0f, 0.5f), 7.0f);
    // The rate scale is capped at 1, so a scale of 3 cannot raise the emission above its base
    // rate.
    EXPECT_FLOAT_EQ(FeelMotionMath::ScaleParticleRate(14.0f, 3.0f), 14.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ScaleParticleRate(-1.0f, 1.0f), 0.0f);
    // One emission at the start plus one for each full interval: 0.2 / 0.05 gives 4 + 1 = 5, and
    // 0.06 / 0.05 gives 1 + 1 = 2. A zero duration or interval gives none, which also avoids
    // dividing by zero.
    EXPECT_EQ(FeelMotionMath::DashTrailEmitCount(0.2f, 0.05f), 5);
    EXPECT_EQ(FeelMotionMath::DashTrailEmitCount(0.06f, 0.05f), 2);
    EXPECT_EQ(FeelMotionMath::DashTrailEmitCount(0.0f, 0.05f), 0);
    EXPECT_EQ(FeelMotionMath::DashTrailEmitCount(0.2f, 0.0f), 0);
}

TEST(FeelMotionMath, HitStopPolicyDecidesWhoFreezes) {
    struct Case {
        HitStopPolicy policy;
        int chopper;
        int local;
        bool server;
        bool expected;
    };
    // Since -1 means no player, two equal ids of -1 must not count as the local player being the
    // chopper. Raw value 9 covers an unrecognised policy: it freezes when the ids match, as with 2
    // and 2, but not for -1 and -1.
    const Case cases[] = {
        {HitStopPolicy::A, 3, 4, false, true},   {HitStopPolicy::A, 3, 3, true, false},
        {HitStopPolicy::B, 3, 3, true, true},    {HitStopPolicy::B, 3, 4, false, false},
        {HitStopPolicy::B, -1, -1, false, false}, {HitStopPolicy::C, -1, 7, true, true},
        {static_cast<HitStopPolicy>(9), 2, 2, false, true},
        {static_cast<HitStopPolicy>(9), -1, -1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeelMotionMath::ShouldApplyHitStopForPolicy(c.policy, c.chopper, c.local, c.server), c.expected)
            << "policy " << static_cast<int>(c.policy) << " chopper " << c.chopper << " local " << c.local
            << " server " << c.server;
    }
}

TEST(FeelMotionMath, BarFillKeepsItsLeftEdge) {
    struct Case {
        float progress;
        Vector3 scale;
        Vector3 position;
    };
    // For a bar 2 wide and 0.5 tall, the height is 0.5 * 0.82 = 0.41. Progress 0.4 gives a width
    // of 0.8 and a centre at -1 + 0.8 / 2 = -0.6. Progress 1.4 and -2 are clamped to 1 and 0.
    const Case cases[] = {
        {1.4f, {2.0f, 0.41f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {0.0f, {0.0f, 0.41f, 1.0f}, {-1.0f, 0.0f, 0.0f}},
        {0.4f, {0.8f, 0.41f, 1.0f}, {-0.6f, 0.0f, 0.0f}},
        {-2.0f, {0.0f, 0.41f, 1.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const FeelMotionMath::BarFill fill = FeelMotionMath::LeftAnchoredFill(c.progress, 2.0f, 0.5f);
        ExpectVectorNear(fill.localScale, c.scale, "scale");
        ExpectVectorNear(fill.localPosition, c.position, "position");
        // The quad scales about its centre, so its left edge is the position minus half the scale.
        // It must stay at -1 for every progress, or the bar would seem to grow from the middle.
        EXPECT_NEAR(fill.localPosition.x - fill.localScale.x / 2.0f, -1.0f, Tolerance) << c.progress;
    }
}

TEST(FeelMotionMath, ShakesAndOvenTime) {
    const Vector2 burn = FeelMotionMath::BurnBarShakeOffset(0.1f, 50.0f, 2.0f);
    // The angle is time times speed, 0.1 * 50 = 5 radians. The y axis runs at 0.7 of that rate,
    // 3.5 radians, so the two axes drift out of step and the shake does not trace a plain circle.
    EXPECT_NEAR(burn.x, std::sin(5.0f) * 2.0f, Tolerance);
    EXPECT_NEAR(burn.y, std::cos(3.5f) * 2.0f, Tolerance);
    const Vector2 world = FeelMotionMath::BurnBarShakeOffsetWorld(0.1f, 50.0f, 2.0f, 0.01f);
    EXPECT_NEAR(world.x, burn.x * 0.01f, Tolerance);
    // The quarter-turn phase on y makes both offsets 0 at time 0, so the oven starts shaking from
    // its rest position without a jump.
    const Vector2 oven = FeelMotionMath::OvenBodyShakeOffset(0.0f, 15.0f, 0.02f);
    EXPECT_NEAR(oven.x, 0.0f, Tolerance);
    EXPECT_NEAR(oven.y, 0.0f, Tolerance);  // cos(pi/2)
    const Vector3 rest(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(FeelMotionMath::OvenBodyLocalPosition(rest, false, 0.3f, 15.0f, 0.02f), rest);
    const Vector3 shaken = FeelMotionMath::OvenBodyLocalPosition(rest, true, 0.1f, 15.0f, 0.02f);
    EXPECT_NEAR(shaken.x, 1.0f + std::sin(1.5f) * 0.02f, Tolerance);
    EXPECT_FLOAT_EQ(shaken.z, 3.0f);
    // A negative time step counts as 0, so shake time cannot run backwards while cooking.
    EXPECT_FLOAT_EQ(FeelMotionMath::AdvanceOvenShakeTime(3.0f, true, -0.5f), 3.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::AdvanceOvenShakeTime(3.0f, true, 0.5f), 3.5f);
    EXPECT_FLOAT_EQ(FeelMotionMath::AdvanceOvenShakeTime(3.0f, false, 0.5f), 0.0f);
    EXPECT_TRUE(FeelMotionMath::ShouldShakeBurnBar(true, true));
    // Burning alone is not enough; the bar shakes only while the item is also cooking.
    EXPECT_FALSE(FeelMotionMath::ShouldShakeBurnBar(false, true));
}

TEST(FeelMotionMath, PlayerAnimationRules) {
    struct DrivenCase {
        bool spawned, owner, countdown;
        int ownedCount;
        bool active, expected;
    };
    // An object that is not spawned is driven locally whatever the other flags say. A spawned one
    // needs ownership and no countdown, and the active-control flag matters only once local
    // players are counted: with a count of 0 it is ignored, with 1 it decides.
    const DrivenCase driven[] = {
        {true, false, false, 0, true, false}, {true, true, true, 1, true, false},
        {true, true, false, 1, false, false}, {true, true, false, 1, true, true},
        {false, false, false, 2, false, true}, {true, true, false, 0, false, true},
    };
    for (const DrivenCase& c : driven) {
        EXPECT_EQ(FeelMotionMath::ResolveIsLocallyDriven(c.spawned, c.owner, c.countdown, c.ownedCount, c.active),
                  c.expected)
            << c.spawned << c.owner << c.countdown << c.ownedCount << c.active;
    }
    EXPECT_TRUE(FeelMotionMath::ResolveLocomoting(true, 0.11f, 0.0f, 0.1f, 0.15f));
    // With local intent the observed speed is ignored, even at 9, and the threshold is strict, so
    // exactly 0.1 does not count as moving. The input is a squared length, so 0.1 is a stick
    // deflection of about 0.32.
    EXPECT_FALSE(FeelMotionMath::ResolveLocomoting(true, 0.1f, 9.0f, 0.1f, 0.15f));
    EXPECT_TRUE(FeelMotionMath::ResolveLocomoting(false, 0.0f, 0.2f, 0.1f, 0.15f));
    // The result is a fraction of the move speed: 4 / 8 = 0.5, and 20 / 8 is capped at 1. Not
    // moving gives 0, and a move speed of 0 gives 1 while moving.
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAnimatorSpeed(false, true, 4.0f, 8.0f), 0.5f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAnimatorSpeed(false, true, 20.0f, 8.0f), 1.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAnimatorSpeed(true, false, 4.0f, 8.0f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAnimatorSpeed(false, true, 4.0f, 0.0f), 1.0f);
    EXPECT_TRUE(FeelMotionMath::ShouldDampAnimatorSpeed(false, 0.1f));
    EXPECT_FALSE(FeelMotionMath::ShouldDampAnimatorSpeed(true, 0.1f));

    EXPECT_FLOAT_EQ(FeelMotionMath::RunLeanTargetPitchDeg(true, false, true, -25.0f, 1.5f), -37.5f);
    EXPECT_FLOAT_EQ(FeelMotionMath::RunLeanTargetPitchDeg(true, true, false, -25.0f, 1.5f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::RunLeanTargetHeadZOffset(true, false, 0.08f), 0.08f);
    // The choice goes by size and not sign: from -25 to 0 the lean shrinks and settles, from 0 to
    // -25 it grows and overshoots.
    EXPECT_EQ(FeelMotionMath::RunLeanEaseKind(-25.0f, 0.0f), FeelEaseKind::QuadOut);
    EXPECT_EQ(FeelMotionMath::RunLeanEaseKind(0.0f, -25.0f), FeelEaseKind::BackOut);
    EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateRunLeanPitch(0.0f, -25.0f, 0.0f, 0.35f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateRunLeanPitch(0.0f, -25.0f, 0.35f, 0.35f), -25.0f);
    // A zero duration jumps straight to the target.
    EXPECT_FLOAT_EQ(FeelMotionMath::EvaluateRunLeanPitch(0.0f, -25.0f, 0.1f, 0.0f), -25.0f);
    // Without an ease argument the shrinking lean uses QuadOut, which is 0.75 at half time: -25 +
    // 25 * 0.75 = -6.25. BackOut would already have tipped past upright, to about 2.19. The head
    // offset below follows the same curve: 1 + 0.08 * 0.25 = 1.02.
    EXPECT_NEAR(FeelMotionMath::EvaluateRunLeanPitch(-25.0f, 0.0f, 0.175f, 0.35f), -6.25f, Tolerance);
    EXPECT_NEAR(FeelMotionMath::EvaluateRunLeanHeadZ(1.0f, 0.08f, 0.0f, 0.175f, 0.35f), 1.02f, Tolerance);
}

TEST(FeelMotionMath, ItemFlight) {
    const Vector3 start(0.0f, 0.0f, 0.0f);
    const Vector3 end(2.0f, 0.0f, 0.0f);
    ExpectVectorNear(FeelMotionMath::AttachParabola(start, end, 0.5f, 1.0f), {1.0f, 1.0f, 0.0f}, "apex");
    ExpectVectorNear(FeelMotionMath::AttachParabola(start, end, 3.0f, 1.0f), end, "clamped end");
    // The sign matters as well as the direction, since the opposite axis would make the item
    // tumble the other way.
    ExpectVectorNear(FeelMotionMath::AttachFlipAxis(start, end), {0.0f, 0.0f, -1.0f}, "axis across x travel");
    // A vertical flight has no horizontal direction to build an axis from, so a fixed one is
    // returned.
    ExpectVectorNear(FeelMotionMath::AttachFlipAxis(start, {0.0f, 3.0f, 0.0f}), Vector3::Right(), "vertical");

    // Only horizontal travel counts: a straight drop of 1 covers 0 on the plane and loses its
    // flip, while 0.3 sideways is above 0.05 and keeps the configured turn.
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAttachFlipTurns(1.0f, start, {0.0f, -1.0f, 0.0f}, 0.05f), 0.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::ResolveAttachFlipTurns(1.0f, start, {0.3f, -1.0f, 0.0f}, 0.05f), 1.0f);

    const Quaternion none = FeelMotionMath::AttachFlipRotation(Quaternion::Identity(), Quaternion::Identity(), start,
                                                               end, 0.5f, 0.0f);
    EXPECT_TRUE(Quaternion::Approximately(none, Quaternion::Identity()));
    // Despite the variable's name this is a quarter turn: 0.25 of one turn is 90 degrees. Start
    // and end rotations are both identity, so the flip is all that remains.
    const Quaternion half = FeelMotionMath::AttachFlipRotation(Quaternion::Identity(), Quaternion::Identity(), start,
                                                               end, 0.25f, 1.0f);
    EXPECT_TRUE(Quaternion::Approximately(half, Quaternion::AngleAxis(90.0f, {0.0f, 0.0f, -1.0f})));

    EXPECT_FLOAT_EQ(FeelMotionMath::PlateHopLocalY(1.0f, 0.35f, 1.0f, true), 1.35f);
    EXPECT_NEAR(FeelMotionMath::PlateHopLocalY(1.0f, 0.35f, 1.0f, false), 1.0f, Tolerance);
    // A negative height counts as 0, so the plate never dips below its rest position.
    EXPECT_FLOAT_EQ(FeelMotionMath::PlateHopLocalY(1.0f, -2.0f, 0.5f, true), 1.0f);
    // When both exist, the real model wins over the placeholder.
    EXPECT_EQ(FeelMotionMath::ResolvePlateHopTargetKind(true, true), FeelMotionMath::PlateHopTargetKind::RealModel);
    EXPECT_EQ(FeelMotionMath::ResolvePlateHopTargetKind(false, true),
              FeelMotionMath::PlateHopTargetKind::Placeholder);
    EXPECT_EQ(FeelMotionMath::ResolvePlateHopTargetKind(false, false), FeelMotionMath::PlateHopTargetKind::None);
}

TEST(FeelMotionMath, DishPartNames) {
    const TokenList burger = {"bread", "meat", "bread"};
    EXPECT_EQ(FeelMotionMath::BuildMatchedPartNames(burger), (TokenList{"bread", "meat", "bread2"}));
    // The empty token is dropped without using up a number, so the next bread is still the second
    // one.
    EXPECT_EQ(FeelMotionMath::BuildMatchedPartNames({"bread", "", "bread"}), (TokenList{"bread", "bread2"}));
    EXPECT_EQ(FeelMotionMath::IngredientPartChildName("cheese", 3), "cheese3");
    EXPECT_EQ(FeelMotionMath::IngredientPartChildName("cheese", 1), "cheese");
    EXPECT_EQ(FeelMotionMath::IngredientPartChildName("", 4), "");

    const TokenList base = {"bread", "meat"};
    const TokenList merged = {"bread", "meat", "bread", "cheese"};
    // The difference counts repeats: one bread in the base cancels one in the merged list and the
    // other remains. Its part name is bread2, since the plain name belongs to the bread already on
    // the dish.
    EXPECT_EQ(FeelMotionMath::MultisetDiffNew(base, merged), (TokenList{"bread", "cheese"}));
    EXPECT_EQ(FeelMotionMath::MultisetDiffNewPartNames(base, merged), (TokenList{"bread2", "cheese"}));
    EXPECT_EQ(FeelMotionMath::NewPartNamesFromNewTokens(merged, {"bread", "cheese"}),
              (TokenList{"bread2", "cheese"}));
    EXPECT_EQ(FeelMotionMath::NewPartNamesFromNewTokens(merged, {"tomato"}), TokenList{});
    EXPECT_EQ(FeelMotionMath::NewPartNamesFromNewTokens({}, {"bread"}), TokenList{});

    // The new names go in as cheese, bread2 but come out in the order of the matched list, so the
    // caller's order has no effect.
    const auto split =
        FeelMotionMath::PartitionSharedAndNewPartNames({"bread", "meat", "bread2", "cheese"}, {"cheese", "bread2"});
    EXPECT_EQ(split.shared, (TokenList{"bread", "meat"}));
    EXPECT_EQ(split.newNames, (TokenList{"bread2", "cheese"}));

    EXPECT_EQ(FeelMotionMath::SelectCompleteExtras({"bun", "lettuce", "lettuce", "meat"}, {"meat"}, true),
              (TokenList{"bun", "lettuce", "lettuce"}));
    EXPECT_EQ(FeelMotionMath::SelectCompleteExtras({"bun"}, {}, false), TokenList{});

    const float restYs[] = {0.1f, 0.5f, 0.3f, 0.3f};
    // The result holds indexes into the span, not heights. The comparison is strict, so parts
    // resting exactly at 0.3 are not lifted.
    EXPECT_EQ(FeelMotionMath::PartsAboveByRestY(0.3f, restYs), (std::vector<int>{1}));
    EXPECT_EQ(FeelMotionMath::FormatTokenList({"bread", "", "bread"}), "bread,?,bread");
    EXPECT_EQ(FeelMotionMath::FormatTokenList({}), "(none)");
}

TEST(FeelMotionMath, AssemblyInsertPhasesRunInOrder) {
    struct Case {
        float elapsed;
        Phase expected;
    };
    // With a lift half of 0.11 and entrances of 0.18, the lift ends at 0.11, the new part at 0.29,
    // the lowering at 0.40 and the extras at 0.58. A boundary belongs to the later phase, so 0.11
    // is already the entrance, and a negative time counts as the start.
    const Case cases[] = {
        {-1.0f, Phase::LiftUp}, {0.05f, Phase::LiftUp},       {0.11f, Phase::NewEntrance},
        {0.2f, Phase::NewEntrance}, {0.35f, Phase::Lower},    {0.5f, Phase::ExtraEntrance},
        {0.6f, Phase::Done},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeelMotionMath::ResolveAssemblyInsertPhase(c.elapsed, 0.11f, 0.18f, true, true, true, -1.0f),
                  c.expected)
            << c.elapsed;
    }
    EXPECT_NEAR(FeelMotionMath::AssemblyInsertTotalDuration(0.11f, 0.18f, true, true, true, -1.0f), 0.58f,
                Tolerance);
    // Absent phases take no time, so without a lift or a new part the extras start at once.
    EXPECT_EQ(FeelMotionMath::ResolveAssemblyInsertPhase(0.05f, 0.11f, 0.18f, false, false, true, 0.28f),
              Phase::ExtraEntrance);
    // Zero durations still total 0.03, which fits a minimum of 0.01 for each of the three phases
    // present: lift, entrance and lowering.
    EXPECT_NEAR(FeelMotionMath::AssemblyInsertTotalDuration(0.0f, 0.0f, true, true, false, -1.0f), 0.03f,
                Tolerance);
    EXPECT_EQ(FeelMotionMath::ResolveAssemblyInsertPhase(0.0f, 0.1f, 0.1f, false, false, false, -1.0f),
              Phase::Done);
}

TEST(FeelMotionMath, PartEntrances) {
    EXPECT_FLOAT_EQ(FeelMotionMath::PartEntranceLocalY(1.0f, 0.18f, 0.0f, false), 1.18f);
    // Bounce changes only the path; the part must still land exactly on its rest height.
    EXPECT_FLOAT_EQ(FeelMotionMath::PartEntranceLocalY(1.0f, 0.18f, 1.0f, true), 1.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::PartEntranceLocalY(1.0f, -1.0f, 0.0f, false), 1.0f);
    EXPECT_FLOAT_EQ(FeelMotionMath::PartEntranceScaleFactor(0.0f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(FeelMotionMath::PartEntranceScaleFactor(1.0f, 0.4f), 1.0f);
    // The scale passes 1 before settling, so code using it must accept values above 1.
    EXPECT_GT(FeelMotionMath::PartEntranceScaleFactor(0.7f, 0.4f), 1.0f);
    // A rest scale of zero is treated as one, otherwise the part would stay invisible throughout
    // its entrance.
    ExpectVectorNear(FeelMotionMath::EntrancePoseScale(Vector3::Zero(), 0.5f), {0.5f, 0.5f, 0.5f}, "zero rest");
    ExpectVectorNear(FeelMotionMath::EntrancePoseScale({2.0f, 2.0f, 2.0f}, -1.0f), Vector3::Zero(), "negative");
    EXPECT_TRUE(FeelMotionMath::ShouldRunAssemblyJuice(false, true, true));
    EXPECT_FALSE(FeelMotionMath::ShouldRunAssemblyJuice(true, true, true));
}

TEST(FeelMotionMath, PerfectDeliveryThreshold) {
    struct Case {
        float elapsed;
        float waiting;
        bool expected;
    };
    // The limit is 40 percent of the waiting time and is inclusive: 4 of 10 passes, 4.01 does not.
    // A waiting time of zero or less is never perfect, even though 0 elapsed would meet the
    // comparison.
    const Case cases[] = {{4.0f, 10.0f, true}, {4.01f, 10.0f, false}, {0.0f, 0.0f, false}, {0.0f, 10.0f, true},
                          {-1.0f, -5.0f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FeelMotionMath::IsPerfectDelivery(c.elapsed, c.waiting), c.expected)
            << c.elapsed << " of " << c.waiting;
    }
}

TEST(FeelMotionMath, FlyingScoreTextAndColour) {
    struct Case {
        int score;
        bool perfect;
        const char* text;
    };
    // Only a gain gets a plus sign; a loss brings its own minus. The star depends on the perfect
    // flag alone, so even a loss can carry it.
    const Case cases[] = {{5, false, "+5"}, {5, true, "\u2605 +5"}, {0, false, "0"}, {-3, false, "-3"},
                          {20, true, "\u2605 +20"}, {-5, true, "\u2605 -5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FeelMotionMath::FormatFlyingScoreText(c.score, c.perfect), c.text) << c.score;
    }
    EXPECT_EQ(FeelMotionMath::FlyingScoreColor(true), FeelMotionMath::FlyingScorePerfectColor);
    EXPECT_EQ(FeelMotionMath::FlyingScoreColor(false), FeelMotionMath::FlyingScoreNormalColor);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
