/*
 * Computes the numbers and names behind the effects: eased values, squash key sets, shakes,
 * particle counts, player lean, item flight and the steps of assembling a dish. Callers pass in
 * times, settings and rest poses and get a result back, so timers and scene objects stay with
 * them. The only thing kept between calls is a handful of squash key sets, built once and shared
 * as read-only data. Most inputs are clamped or guarded here, so zero lengths and out-of-range
 * progress give a defined result. The dish functions share one naming rule for repeated
 * ingredients, and both assembly timing functions share one set of span lengths.
 */
#include "gameplay/presentation/feel/FeelMotionMath.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Hobnook::Gameplay::Feel {

namespace {

using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

constexpr float Pi = Mathf::PI;
// Durations up to this count as zero, which keeps them out of divisions. The same bound is reused
// for move speed, damping and flip turns.
constexpr float TinyDuration = 1e-6f;
// The two lengths whose key sets are cached; other lengths build a new set on each call.
constexpr float PlaceSquashCachedDuration = 0.15f;
constexpr float CompletionSquashCachedDuration = 0.3f;
constexpr float BarFillHeightShare = 0.82f;
// The shortest length an assembly phase may have, so a present phase keeps some time of its own.
constexpr float MinAssemblySpan = 0.01f;

// Four parabolas joined end to end, each later one shifted so that it starts where the last ended.
// The first reaches 7.5625 / 2.75² = 1 at t = 1/2.75, the second dips to 0.75, and the last ends
// at 0.015625 + 0.984375 = 1. The input is not clamped here.
float EaseOutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The tolerance grows with the larger value, so it is about 1.5e-7 around 0.15. Two zeros compare
// equal because the test includes the bound.
bool ApproximatelyRelative(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}

// The vector is const behind a shared pointer, so cached sets can be handed to many callers
// without one changing another's keys.
SquashKeySet MakeSet(std::vector<SquashKey> keys) {
    return std::make_shared<const std::vector<SquashKey>>(std::move(keys));
}

// The tokens of merged that base does not match one-for-one, as indices into
// merged. The earliest occurrences of a token are the matched ones.
std::vector<std::size_t> UnmatchedIndices(const TokenList& baseTokens, const TokenList& mergedTokens) {
    // Counts, not mere presence, decide the match. With base {bun, meat} and merged {bun, meat,
    // bun}, the first bun uses up the only count and index 2 comes out as unmatched.
    std::unordered_map<std::string, int> remaining;
    for (const std::string& token : baseTokens) {
        if (!token.empty()) {
            ++remaining[token];
        }
    }
    std::vector<std::size_t> unmatched;
    for (std::size_t i = 0; i < mergedTokens.size(); ++i) {
        const std::string& token = mergedTokens[i];
        if (token.empty()) {
            continue;
        }
        auto found = remaining.find(token);
        if (found != remaining.end() && found->second > 0) {
            --found->second;
            continue;
        }
        unmatched.push_back(i);
    }
    return unmatched;
}

// The part name of each non-empty token of the list at its own index; empty
// tokens get an empty name.
std::vector<std::string> PartNamesByIndex(const TokenList& tokens) {
    std::unordered_map<std::string, int> seen;
    std::vector<std::string> names(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].empty()) {
            continue;
        }
        // Numbering runs per token: {tomato, bun, tomato} gives tomato, bun, tomato2.
        const int nth = ++seen[tokens[i]];
        names[i] = FeelMotionMath::IngredientPartChildName(tokens[i], nth);
    }
    return names;
}

float EvaluateLeanValue(float from, float to, float elapsed, float duration, FeelEaseKind ease) {
    // Testing the duration first keeps a zero length out of the division and jumps to the target.
    // Returning the ends directly also makes them exact.
    if (duration <= TinyDuration || elapsed >= duration) {
        return to;
    }
    if (elapsed <= 0.0f) {
        return from;
    }
    return from + (to - from) * FeelMotionMath::EvaluateEase(ease, elapsed / duration);
}

}  // namespace

// ---- Eases ----

float FeelMotionMath::EvaluateEase(FeelEaseKind kind, float t) {
    // Only the input is limited to 0..1. BackOut and ElasticOut still return values above 1 on the
    // way, so callers must allow for overshoot.
    t = Mathf::Clamp01(t);
    switch (kind) {
        case FeelEaseKind::Linear:
            return t;
        case FeelEaseKind::QuadOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case FeelEaseKind::BackOut:
            return EaseOutBack(t);
        case FeelEaseKind::ElasticOut:
            return EaseOutElastic(t);
        case FeelEaseKind::CubicIn:
            return t * t * t;
        case FeelEaseKind::CubicOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case FeelEaseKind::BounceOut:
            return EaseOutBounceCurve(t);
        case FeelEaseKind::SineInOut:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case FeelEaseKind::SineOut:
            return std::sin(Pi * t / 2.0f);
        case FeelEaseKind::SineIn:
            return 1.0f - std::cos(Pi * t / 2.0f);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

// Starts at 0 and ends at 1 but passes the target before settling: at t = 0.5 it already gives
// about 1.088. The input is not clamped.
float FeelMotionMath::EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float FeelMotionMath::EaseOutElastic(float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    // The formula itself would end at 1 + 0.5/1024, so the end is pinned to land exactly on the
    // target.
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float c4 = 2.0f * Pi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
}

float FeelMotionMath::EaseOutBounce(float t) {
    return EaseOutBounceCurve(t);
}

// ---- Squash key sets ----

SquashKeySet FeelMotionMath::BuildPlaceKeys(float duration) {
    // The shares 0.3, 0.4 and 0.3 add up to the whole duration; 0.15 s splits into 0.045, 0.06 and
    // 0.045. The last key returns to scale 1, so the squash leaves no lasting change.
    return MakeSet({
        SquashKey({1.2f, 0.7f, 1.2f}, 0.3f * duration, FeelEaseKind::QuadOut),
        SquashKey({0.9f, 1.1f, 0.9f}, 0.4f * duration, FeelEaseKind::BackOut),
        SquashKey({1.0f, 1.0f, 1.0f}, 0.3f * duration, FeelEaseKind::BackOut),
    });
}

SquashKeySet FeelMotionMath::BuildCompletionKeys(float duration) {
    // Stretches first and then flattens, the reverse of the place squash. Half of the time goes to
    // the elastic return to scale 1.
    return MakeSet({
        SquashKey({0.8f, 1.3f, 0.8f}, 0.3f * duration, FeelEaseKind::QuadOut),
        SquashKey({1.3f, 0.8f, 1.3f}, 0.2f * duration, FeelEaseKind::BackOut),
        SquashKey({1.0f, 1.0f, 1.0f}, 0.5f * duration, FeelEaseKind::ElasticOut),
    });
}

SquashKeySet FeelMotionMath::PlaceSquashKeys(float totalDuration) {
    if (!ApproximatelyRelative(totalDuration, PlaceSquashCachedDuration)) {
        return BuildPlaceKeys(totalDuration);
    }
    // Built by the first call that passes the check above, then shared by every later length that
    // is equal within the tolerance.
    static const SquashKeySet cached = BuildPlaceKeys(totalDuration);
    return cached;
}

SquashKeySet FeelMotionMath::CompletionSquashKeys(float totalDuration) {
    if (!ApproximatelyRelative(totalDuration, CompletionSquashCachedDuration)) {
        return BuildCompletionKeys(totalDuration);
    }
    static const SquashKeySet cached = BuildCompletionKeys(totalDuration);
    return cached;
}

// Fixed at 0.13 s in total, so one set serves all callers.
SquashKeySet FeelMotionMath::ChopImpactSquashKeys() {
    static const SquashKeySet cached = MakeSet({
        SquashKey({1.15f, 0.75f, 1.15f}, 0.05f, FeelEaseKind::QuadOut),
        SquashKey({1.0f, 1.0f, 1.0f}, 0.08f, FeelEaseKind::BackOut),
    });
    return cached;
}

SquashKeySet FeelMotionMath::PickupBodyKeys() {
    // The first key targets scale 1, which makes a body at normal size wait 0.15 s before it dips.
    // The whole set lasts 0.4 s.
    static const SquashKeySet cached = MakeSet({
        SquashKey({1.0f, 1.0f, 1.0f}, 0.15f, FeelEaseKind::Linear),
        SquashKey({1.0f, 0.9f, 1.0f}, 0.125f, FeelEaseKind::CubicOut),
        SquashKey({1.0f, 1.0f, 1.0f}, 0.125f, FeelEaseKind::CubicOut),
    });
    return cached;
}

SquashKeySet FeelMotionMath::PlaceBodyKeys() {
    static const SquashKeySet cached = MakeSet({
        SquashKey({1.0f, 1.1f, 1.0f}, 0.125f, FeelEaseKind::CubicOut),
        SquashKey({1.0f, 1.0f, 1.0f}, 0.125f, FeelEaseKind::CubicOut),
    });
    return cached;
}

float FeelMotionMath::SumKeyDurations(std::span<const SquashKey> keys) {
    float total = 0.0f;
    for (const SquashKey& key : keys) {
        // A negative duration counts as zero, so it cannot shorten the total.
        total += std::max(key.Duration, 0.0f);
    }
    return total;
}

float FeelMotionMath::SumKeyDurations(std::span<const std::pair<Vector3, float>> keys) {
    float total = 0.0f;
    for (const auto& key : keys) {
        total += std::max(key.second, 0.0f);
    }
    return total;
}

// ---- Camera shake timing ----

float FeelMotionMath::ShakeStepDuration(float duration, int steps) {
    // Also keeps a step count of zero out of the division.
    if (duration <= 0.0f || steps < 1) {
        return 0.0f;
    }
    return duration / static_cast<float>(steps);
}

float FeelMotionMath::ShakeSteppedTotalDuration(float duration, int steps) {
    if (duration <= 0.0f || steps < 1) {
        return 0.0f;
    }
    // Covers one step more than the nominal duration: 0.2 s in 4 steps of 0.05 s gives 0.25 s.
    return static_cast<float>(steps + 1) / static_cast<float>(steps) * duration;
}

float FeelMotionMath::ShakeFalloffMagnitude(float timeRemaining, float duration, float intensity) {
    if (timeRemaining <= 0.0f || duration <= 0.0f || intensity <= 0.0f) {
        return 0.0f;
    }
    // Fades linearly with the time left: 0.1 s of 0.4 s at intensity 2 gives 0.5. More time left
    // than the duration still gives full intensity.
    return Mathf::Clamp01(timeRemaining / duration) * intensity;
}

// ---- Feel settings ----

float FeelMotionMath::EffectiveShakeScale(float globalIntensity, float shakeIntensity, bool reduceMotion) {
    // Reduced motion removes shake entirely, whatever the two sliders say. Otherwise they
    // multiply, so 0.5 and 0.5 leave a quarter.
    if (reduceMotion) {
        return 0.0f;
    }
    return Mathf::Clamp01(globalIntensity) * Mathf::Clamp01(shakeIntensity);
}

// Takes no reduced-motion flag, so that setting does not affect this scale.
float FeelMotionMath::EffectiveParticleScale(float globalIntensity, float particleIntensity) {
    return Mathf::Clamp01(globalIntensity) * Mathf::Clamp01(particleIntensity);
}

float FeelMotionMath::ScaleShakeIntensity(float baseIntensity, float globalIntensity, float shakeIntensity,
                                          bool reduceMotion) {
    if (baseIntensity <= 0.0f || reduceMotion) {
        return 0.0f;
    }
    // Only the two settings are clamped; the base keeps its own size and may exceed 1.
    return Mathf::Clamp01(globalIntensity) * Mathf::Clamp01(shakeIntensity) * baseIntensity;
}

int FeelMotionMath::ScaleParticleCount(int baseCount, float scale) {
    // The negated comparison also turns away a NaN scale, which must not reach the rounding.
    if (baseCount < 1 || !(scale > 0.0f)) {
        return 0;
    }
    // The scale has no upper limit here, and a small product may round to nothing: 1 * 0.3 gives 0
    // particles.
    const float product = static_cast<float>(baseCount) * scale;
    return Mathf::RoundToInt(product);
}

bool FeelMotionMath::AllowsHitStop(bool hitStopEnabled, bool reduceMotion) {
    return hitStopEnabled && !reduceMotion;
}

// C stops everywhere and A everywhere except in a server process. B, along with any unlisted
// value, stops only for the player who chopped; the sign checks keep two unset ids of -1 from
// matching.
bool FeelMotionMath::ShouldApplyHitStopForPolicy(HitStopPolicy policy, int chopperNetworkObjectId,
                                                 int localPlayerObjectId, bool isServerProcess) {
    switch (policy) {
        case HitStopPolicy::C:
            return true;
        case HitStopPolicy::A:
            return !isServerProcess;
        case HitStopPolicy::B:
        default:
            return chopperNetworkObjectId >= 0 && localPlayerObjectId >= 0 &&
                   chopperNetworkObjectId == localPlayerObjectId;
    }
}

float FeelMotionMath::ScaleParticleRate(float baseRate, float particleScale) {
    if (baseRate <= 0.0f || particleScale <= 0.0f) {
        return 0.0f;
    }
    // Unlike the particle count, the scale is capped at 1, so a rate can only be lowered.
    return Mathf::Clamp01(particleScale) * baseRate;
}

// ---- Particle emission ----

int FeelMotionMath::DashTrailEmitCount(float duration, float interval) {
    if (duration <= 0.0f || interval <= 0.0f) {
        return 0;
    }
    // The extra one is the emission at time zero: 0.5 s at 0.2 s intervals emits at 0, 0.2 and
    // 0.4, which is 3.
    return static_cast<int>(std::floor(duration / interval)) + 1;
}

bool FeelMotionMath::ShouldEmitRunDust(float planarSpeed, float threshold) {
    return planarSpeed > threshold;
}

// ---- Counter visuals ----

FeelMotionMath::BarFill FeelMotionMath::LeftAnchoredFill(float progress01, float width, float height) {
    const float p = Mathf::Clamp01(progress01);
    BarFill fill;
    fill.localScale = Vector3(p * width, BarFillHeightShare * height, 1.0f);
    // The bar scales about its centre, so the centre must move to hold the left edge still. With
    // width 2 and progress 0.25 the fill is 0.5 wide and centred at -0.75, which keeps its left
    // edge at -1.
    fill.localPosition = Vector3(p * width / 2.0f - width / 2.0f, 0.0f, 0.0f);
    return fill;
}

bool FeelMotionMath::ShouldShowWashBar(bool isWashing) {
    return isWashing;
}

bool FeelMotionMath::ShouldShakeBurnBar(bool isCooking, bool isBurning) {
    return isCooking && isBurning;
}

// Each axis stays within amount. The speed ratio and phase set how far the vertical swing runs out
// of step with the horizontal one.
Vector2 FeelMotionMath::SinCosShakeOffset(float t, float speed, float amount, float cosSpeedRatio, float cosPhase) {
    return Vector2(std::sin(t * speed) * amount, std::cos(t * speed * cosSpeedRatio + cosPhase) * amount);
}

Vector2 FeelMotionMath::BurnBarShakeOffset(float t, float speed, float uiAmount) {
    // With phase 0 the shake starts at (0, uiAmount), not at rest, since the cosine is 1 at time
    // zero.
    return SinCosShakeOffset(t, speed, uiAmount, SinCosShakeCosSpeedRatio, 0.0f);
}

Vector2 FeelMotionMath::BurnBarShakeOffsetWorld(float t, float speed, float uiAmount, float uiPxToWorld) {
    return BurnBarShakeOffset(t, speed, uiAmount) * uiPxToWorld;
}

float FeelMotionMath::UiPxToWorld(float uiPx, float scale) {
    return uiPx * scale;
}

Vector2 FeelMotionMath::OvenBodyShakeOffset(float t, float speed, float intensity) {
    return SinCosShakeOffset(t, speed, intensity, SinCosShakeCosSpeedRatio, DefaultOvenCosPhase);
}

Vector3 FeelMotionMath::OvenBodyLocalPosition(const Vector3& originalLocal, bool cooking, float shakeTime,
                                              float speed, float intensity) {
    // Returning the original puts the oven back exactly. The offset below is added to that same
    // original, not to the current position, so it cannot build up over frames.
    if (!cooking) {
        return originalLocal;
    }
    const Vector2 offset = OvenBodyShakeOffset(shakeTime, speed, intensity);
    return Vector3(originalLocal.x + offset.x, originalLocal.y + offset.y, originalLocal.z);
}

// Resets the time when cooking stops, so the next shake starts from the same point. A negative dt
// counts as zero and cannot run it backwards.
float FeelMotionMath::AdvanceOvenShakeTime(float shakeTime, bool cooking, float dt) {
    if (!cooking) {
        return 0.0f;
    }
    return shakeTime + std::max(dt, 0.0f);
}

// ---- Player animation ----

bool FeelMotionMath::ResolveIsLocallyDriven(bool isSpawned, bool isOwner, bool prepCountdownActive,
                                            int localOwnedCount, bool isActiveLocalControl) {
    // Ownership matters only once the object is spawned; an unspawned player is held back by the
    // prep countdown alone.
    if (isSpawned && !isOwner) {
        return false;
    }
    if (prepCountdownActive) {
        return false;
    }
    // One machine may own several players, and then only the one under active control reads local
    // input.
    if (isSpawned && localOwnedCount >= 1 && !isActiveLocalControl) {
        return false;
    }
    return true;
}

// The local player is judged by input, compared as squared length, so its threshold must be
// squared as well. Others are judged by the speed observed, against a plain threshold.
bool FeelMotionMath::ResolveLocomoting(bool useLocalInputIntent, float planarInputSqrMagnitude,
                                       float observedPlanarSpeed, float localInputSqrThreshold,
                                       float observedSpeedThreshold) {
    if (useLocalInputIntent) {
        return planarInputSqrMagnitude > localInputSqrThreshold;
    }
    return observedPlanarSpeed > observedSpeedThreshold;
}

float FeelMotionMath::ResolveAnimatorSpeed(bool useLocalInputIntent, bool locomoting, float observedPlanarSpeed,
                                           float moveSpeed) {
    // Local input gives a plain 0 or 1. The move speed check also keeps a value near zero out of
    // the division; otherwise 3 out of 4 gives 0.75.
    if (useLocalInputIntent || moveSpeed <= TinyDuration) {
        return locomoting ? 1.0f : 0.0f;
    }
    return Mathf::Clamp01(observedPlanarSpeed / moveSpeed);
}

bool FeelMotionMath::ShouldDampAnimatorSpeed(bool useLocalInputIntent, float damp) {
    // Locally driven players switch speed at once, so only observed movement is smoothed.
    return damp > TinyDuration && !useLocalInputIntent;
}

bool FeelMotionMath::ShouldApplyRunLean(float planarSpeed, float threshold) {
    return planarSpeed > threshold;
}

float FeelMotionMath::RunLeanTargetPitchDeg(bool running, bool actionActive, bool dashing, float basePitchDeg,
                                            float dashMultiplier) {
    // An action in progress brings the body upright even while running; the dash multiplier counts
    // only when neither check applies.
    if (!running || actionActive) {
        return 0.0f;
    }
    return dashing ? basePitchDeg * dashMultiplier : basePitchDeg;
}

float FeelMotionMath::RunLeanTargetHeadZOffset(bool running, bool actionActive, float runOffset) {
    return running && !actionActive ? runOffset : 0.0f;
}

// A move towards zero uses QuadOut, which does not overshoot, so the body does not tip past
// upright. Growing leans use BackOut and overshoot a little; equal sizes, such as -8 to 8, also
// take BackOut.
FeelEaseKind FeelMotionMath::RunLeanEaseKind(float fromValue, float toValue) {
    return std::fabs(toValue) < std::fabs(fromValue) ? FeelEaseKind::QuadOut : FeelEaseKind::BackOut;
}

float FeelMotionMath::EvaluateRunLeanPitch(float fromPitch, float toPitch, float elapsed, float duration) {
    return EvaluateRunLeanPitch(fromPitch, toPitch, elapsed, duration, RunLeanEaseKind(fromPitch, toPitch));
}

float FeelMotionMath::EvaluateRunLeanPitch(float fromPitch, float toPitch, float elapsed, float duration,
                                           FeelEaseKind ease) {
    return EvaluateLeanValue(fromPitch, toPitch, elapsed, duration, ease);
}

float FeelMotionMath::EvaluateRunLeanHeadZ(float originalLocalZ, float fromOffset, float toOffset, float elapsed,
                                           float duration) {
    // The ease is chosen from the offsets, not from the final positions. With an original z of -1,
    // easing an offset of 0.2 back to 0 moves from -0.8 to -1, which would look like a growing
    // lean.
    return EvaluateRunLeanHeadZ(originalLocalZ, fromOffset, toOffset, elapsed, duration,
                                RunLeanEaseKind(fromOffset, toOffset));
}

float FeelMotionMath::EvaluateRunLeanHeadZ(float originalLocalZ, float fromOffset, float toOffset, float elapsed,
                                           float duration, FeelEaseKind ease) {
    return EvaluateLeanValue(originalLocalZ + fromOffset, originalLocalZ + toOffset, elapsed, duration, ease);
}

// ---- Item flight and plate hop ----

float FeelMotionMath::AttachParabolaExtraY(float t, float peak) {
    t = Mathf::Clamp01(t);
    // Zero at both ends and exactly peak halfway, since 4 * 0.5 * 0.5 = 1.
    return 4.0f * peak * t * (1.0f - t);
}

Vector3 FeelMotionMath::AttachParabola(const Vector3& start, const Vector3& end, float t, float peak) {
    t = Mathf::Clamp01(t);
    // The arc is added on top of the straight line, so items that start and end at different
    // heights still land exactly on the end point.
    Vector3 point = Vector3::LerpUnclamped(start, end, t);
    point.y += AttachParabolaExtraY(t, peak);
    return point;
}

Vector3 FeelMotionMath::AttachFlipAxis(const Vector3& start, const Vector3& end) {
    const Vector3 planar(end.x - start.x, 0.0f, end.z - start.z);
    const float sqrLength = planar.SqrMagnitude();
    // A nearly vertical path has no planar direction to normalise, so a fixed axis stands in.
    if (sqrLength < 1e-8f) {
        return Vector3::Right();
    }
    const Vector3 direction = planar / std::sqrt(sqrLength);
    // Perpendicular to the travel in the horizontal plane, so the item tumbles the way it flies:
    // travel along +z gives the axis +x.
    return Vector3::Cross(Vector3::Up(), direction).Normalized();
}

Quaternion FeelMotionMath::AttachFlipRotation(const Quaternion& startRot, const Quaternion& endRot,
                                              const Vector3& start, const Vector3& end, float t, float turns) {
    t = Mathf::Clamp01(t);
    const Quaternion blended = Quaternion::Slerp(startRot, endRot, t);
    if (std::fabs(turns) < TinyDuration) {
        return blended;
    }
    // The tumble is applied on the left, about an axis in the same space as the two points. Whole
    // turns bring it back to nothing at t = 1, leaving endRot; a fractional turn leaves its
    // remainder.
    const Quaternion tumble = Quaternion::AngleAxis(turns * 360.0f * t, AttachFlipAxis(start, end));
    return tumble * blended;
}

float FeelMotionMath::PlanarTravelDistance(const Vector3& start, const Vector3& end) {
    const float dx = end.x - start.x;
    const float dz = end.z - start.z;
    return std::sqrt(dx * dx + dz * dz);
}

float FeelMotionMath::ResolveAttachFlipTurns(float configTurns, const Vector3& start, const Vector3& end,
                                             float planarEpsilon) {
    const float distance = PlanarTravelDistance(start, end);
    // Short moves do not flip. The first test covers an epsilon of zero or less, where the second
    // would let a distance of zero through; a distance equal to the epsilon still flips.
    if (distance <= 0.0f || distance < std::max(planarEpsilon, 0.0f)) {
        return 0.0f;
    }
    return configTurns;
}

float FeelMotionMath::PlateHopLocalY(float restY, float height, float segmentT01, bool ascending) {
    const float t = Mathf::Clamp01(segmentT01);
    const float lift = std::max(height, 0.0f);
    const float angle = t * Pi / 2.0f;
    // Rising follows a sine and falling a cosine, so both halves meet at restY + lift and are
    // slowest there. A negative height is treated as no hop.
    return restY + lift * (ascending ? std::sin(angle) : std::cos(angle));
}

bool FeelMotionMath::ShouldPlayPlateAddJuice(bool wantPlate, bool created, bool reactivated) {
    // Plays only when a wanted plate has just appeared, not on refreshes of one already showing.
    return wantPlate && (created || reactivated);
}

FeelMotionMath::PlateHopTargetKind FeelMotionMath::ResolvePlateHopTargetKind(bool hasRealModel,
                                                                             bool placeholderActive) {
    // A real model wins even if the placeholder is still active.
    if (hasRealModel) {
        return PlateHopTargetKind::RealModel;
    }
    return placeholderActive ? PlateHopTargetKind::Placeholder : PlateHopTargetKind::None;
}

// ---- Dish assembly ----

std::string FeelMotionMath::IngredientPartChildName(const std::string& ingredient, int nthOneBased) {
    // The first occurrence keeps the plain name and numbers start at the second: tomato, then
    // tomato2.
    if (ingredient.empty() || nthOneBased < 2) {
        return ingredient;
    }
    return ingredient + std::to_string(nthOneBased);
}

TokenList FeelMotionMath::BuildMatchedPartNames(const TokenList& ingredients) {
    TokenList names;
    for (std::string& name : PartNamesByIndex(ingredients)) {
        // Empty tokens were given empty names and drop out here, so the result can be shorter than
        // the input.
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

TokenList FeelMotionMath::MultisetDiffNew(const TokenList& baseTokens, const TokenList& mergedTokens) {
    TokenList result;
    for (std::size_t index : UnmatchedIndices(baseTokens, mergedTokens)) {
        result.push_back(mergedTokens[index]);
    }
    return result;
}

TokenList FeelMotionMath::MultisetDiffNewPartNames(const TokenList& baseTokens, const TokenList& mergedTokens) {
    // Names come from the whole merged list before the diff. With base {tomato} and merged
    // {tomato, tomato} the new part is therefore tomato2; naming the diff alone would give tomato.
    const std::vector<std::string> names = PartNamesByIndex(mergedTokens);
    TokenList result;
    for (std::size_t index : UnmatchedIndices(baseTokens, mergedTokens)) {
        result.push_back(names[index]);
    }
    return result;
}

TokenList FeelMotionMath::NewPartNamesFromNewTokens(const TokenList& mergedIngredients, const TokenList& newTokens) {
    if (mergedIngredients.empty()) {
        return {};
    }
    // Which occurrence leaves the base does not matter: the diff matches the
    // base from the start, so the latest occurrences come out as new.
    std::vector<bool> removed(mergedIngredients.size(), false);
    // Each new token takes out at most one occurrence, and a token not found among the merged ones
    // is ignored.
    for (const std::string& token : newTokens) {
        if (token.empty()) {
            continue;
        }
        // The condition compares before it decrements, so the body still sees index 0 and the
        // unsigned index does not wrap inside it.
        for (std::size_t i = mergedIngredients.size(); i-- > 0;) {
            if (!removed[i] && mergedIngredients[i] == token) {
                removed[i] = true;
                break;
            }
        }
    }
    TokenList base;
    for (std::size_t i = 0; i < mergedIngredients.size(); ++i) {
        if (!removed[i]) {
            base.push_back(mergedIngredients[i]);
        }
    }
    return MultisetDiffNewPartNames(base, mergedIngredients);
}

FeelMotionMath::SharedAndNewPartNames FeelMotionMath::PartitionSharedAndNewPartNames(
    const TokenList& matchedPartNames, const TokenList& newPartNames) {
    SharedAndNewPartNames result;
    // Counting the names lets a repeated one be used only as often as it is listed as new; further
    // repeats go to shared. Both lists keep the order of matchedPartNames, and new names without a
    // match there are dropped.
    std::unordered_map<std::string, int> unconsumed;
    for (const std::string& name : newPartNames) {
        ++unconsumed[name];
    }
    for (const std::string& name : matchedPartNames) {
        auto found = unconsumed.find(name);
        if (found != unconsumed.end() && found->second > 0) {
            --found->second;
            result.newNames.push_back(name);
        } else {
            result.shared.push_back(name);
        }
    }
    return result;
}

TokenList FeelMotionMath::SelectCompleteExtras(const TokenList& allPartNames, const TokenList& matchedNames,
                                               bool isComplete) {
    // Extra parts belong to the finished dish only, so an incomplete one reports none.
    if (!isComplete || allPartNames.empty()) {
        return {};
    }
    TokenList extras;
    for (const std::string& name : allPartNames) {
        if (std::find(matchedNames.begin(), matchedNames.end(), name) == matchedNames.end()) {
            extras.push_back(name);
        }
    }
    return extras;
}

std::vector<int> FeelMotionMath::PartsAboveByRestY(float insertRestY, std::span<const float> candidateRestYs) {
    std::vector<int> above;
    for (std::size_t i = 0; i < candidateRestYs.size(); ++i) {
        // Returns positions in the candidate list, not heights. A part at the same height is not
        // lifted: inserting at 0.5 among {0.2, 0.5, 0.9} gives {2}.
        if (candidateRestYs[i] > insertRestY) {
            above.push_back(static_cast<int>(i));
        }
    }
    return above;
}

bool FeelMotionMath::ShouldRunAssemblyJuice(bool isDishCombine, bool hasRecipe, bool resultExists) {
    // Needs both a recipe and a result, and leaves out the combining of two dishes.
    return hasRecipe && resultExists && !isDishCombine;
}

bool FeelMotionMath::ShouldAnimatePartEntrances(bool reduceMotion) {
    return !reduceMotion;
}

Vector3 FeelMotionMath::EntrancePoseScale(const Vector3& restScale, float fromScale) {
    // A rest scale of about zero would stay zero whatever fromScale is, so it is taken as one.
    const Vector3 rest = restScale.SqrMagnitude() < 1e-8f ? Vector3::One() : restScale;
    return rest * std::max(fromScale, 0.0f);
}

float FeelMotionMath::EntranceStartLocalY(float restY, float dropHeight) {
    return restY + std::max(dropHeight, 0.0f);
}

float FeelMotionMath::PartEntranceLocalY(float restY, float dropHeight, float t01, bool bounce) {
    float u = Mathf::Clamp01(t01);
    if (bounce) {
        // The bounce reshapes the progress, not the height, so the part stays between its start
        // and its rest. With rest 1 and drop 0.5 it goes from 1.5 to 1.
        u = EaseOutBounce(u);
    }
    return Mathf::Lerp(EntranceStartLocalY(restY, dropHeight), restY, Mathf::Clamp01(u));
}

float FeelMotionMath::PartEntranceScaleFactor(float u01, float fromScale) {
    const float f = std::max(fromScale, 0.0f);
    // Grows from fromScale to 1 and passes 1 on the way: from 0, the halfway factor is about
    // 1.088.
    return f + (1.0f - f) * EaseOutBack(Mathf::Clamp01(u01));
}

namespace {

// Phase lengths after their lower limits are applied, shared by the phase lookup and the total so
// that the two agree.
struct AssemblySpans {
    // Length of one direction; raising and lowering each take this long.
    float lift;
    float entrance;
    float extra;
};

AssemblySpans ResolveAssemblySpans(float liftHalfDuration, float entranceDuration, float extraEntranceDuration) {
    AssemblySpans spans{};
    spans.lift = std::max(liftHalfDuration, MinAssemblySpan);
    spans.entrance = std::max(entranceDuration, MinAssemblySpan);
    // A negative extra length means the same as the normal entrance, whereas zero is a real length
    // and is raised to the minimum.
    spans.extra = extraEntranceDuration < 0.0f ? spans.entrance : std::max(extraEntranceDuration, MinAssemblySpan);
    return spans;
}

}  // namespace

FeelMotionMath::AssemblyInsertPhase FeelMotionMath::ResolveAssemblyInsertPhase(float elapsedSec,
                                                                               float liftHalfDuration,
                                                                               float entranceDuration, bool hasLift,
                                                                               bool hasNew, bool hasExtra,
                                                                               float extraEntranceDuration) {
    const float e = std::max(elapsedSec, 0.0f);
    const AssemblySpans spans = ResolveAssemblySpans(liftHalfDuration, entranceDuration, extraEntranceDuration);
    struct Span {
        AssemblyInsertPhase phase;
        bool present;
        float length;
    };
    // The phases run in this order, and absent ones take no time. With a lift of 0.1, an entrance
    // of 0.3, a negative extra and everything present, they end at 0.1, 0.4, 0.5 and 0.8.
    const Span order[] = {
        {AssemblyInsertPhase::LiftUp, hasLift, spans.lift},
        {AssemblyInsertPhase::NewEntrance, hasNew, spans.entrance},
        {AssemblyInsertPhase::Lower, hasLift, spans.lift},
        {AssemblyInsertPhase::ExtraEntrance, hasExtra, spans.extra},
    };
    float start = 0.0f;
    for (const Span& span : order) {
        if (!span.present) {
            continue;
        }
        const float end = start + span.length;
        // The end is exclusive, so a moment on a boundary belongs to the following phase.
        if (e >= start && e < end) {
            return span.phase;
        }
        start = end;
    }
    return AssemblyInsertPhase::Done;
}

float FeelMotionMath::AssemblyInsertTotalDuration(float liftHalfDuration, float entranceDuration, bool hasLift,
                                                  bool hasNew, bool hasExtra, float extraEntranceDuration) {
    const AssemblySpans spans = ResolveAssemblySpans(liftHalfDuration, entranceDuration, extraEntranceDuration);
    float total = 0.0f;
    if (hasLift) {
        // The lift counts twice, once up and once down. The lengths from the phase lookup's
        // example add up to 0.2 + 0.3 + 0.3 = 0.8, the moment it reports Done.
        total += 2.0f * spans.lift;
    }
    if (hasNew) {
        total += spans.entrance;
    }
    if (hasExtra) {
        total += spans.extra;
    }
    return total;
}

// ---- Delivery and diagnostics ----

bool FeelMotionMath::IsPerfectDelivery(float elapsedSec, float totalWaitingTime) {
    // An order without a waiting time is not perfect; one delivered exactly at the limit is.
    return totalWaitingTime > 0.0f && elapsedSec <= PerfectDeliveryPatienceFraction * totalWaitingTime;
}

std::string FeelMotionMath::FormatFlyingScoreText(int score, bool perfect) {
    // Only positive scores need a sign added: 5 gives +5, 0 stays 0, and a negative number brings
    // its own minus.
    std::string text = score >= 1 ? "+" + std::to_string(score) : std::to_string(score);
    return perfect ? "\u2605 " + text : text;
}

FeelMotionMath::Color FeelMotionMath::FlyingScoreColor(bool perfect) {
    return perfect ? FlyingScorePerfectColor : FlyingScoreNormalColor;
}

std::string FeelMotionMath::FormatTokenList(const TokenList& tokens) {
    if (tokens.empty()) {
        return "(none)";
    }
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        // An empty token shows as a question mark so that its place stays visible: {a, "", b}
        // gives a,?,b.
        text += tokens[i].empty() ? std::string("?") : tokens[i];
    }
    return text;
}

void FeelMotionMath::LogAssemblyJuice(std::string_view message) {
    (void)message;
}

}  // namespace Hobnook::Gameplay::Feel
