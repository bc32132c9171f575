#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gameplay/presentation/feel/FeelEaseKind.h"
#include "gameplay/presentation/feel/HitStopPolicy.h"
#include "gameplay/presentation/feel/SquashKey.h"
#include "platform/engine/Color.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Feel {

// An ordered, shared, read-only list of squash steps. The fixed sets are
// built once and handed out again, so a squash allocates nothing.
using SquashKeySet = std::shared_ptr<const std::vector<SquashKey>>;
using TokenList = std::vector<std::string>;

// The pure rules and tuning values behind every presentation effect of a
// match: eases, squash sets, shake timing, feel-settings scaling, particle
// arithmetic, bar fills and shakes, run lean, item flight and the parts of a
// stacked dish. Nothing here touches a scene object or fails.
class FeelMotionMath {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using Color = Platform::Engine::Color;

    enum class PlateHopTargetKind : std::uint8_t { None = 0, RealModel = 1, Placeholder = 2 };

    // The phases of adding parts to a stacked dish, in the order they run.
    enum class AssemblyInsertPhase : std::uint8_t {
        LiftUp = 0,
        NewEntrance = 1,
        Lower = 2,
        ExtraEntrance = 3,
        Done = 4,
    };

    struct BarFill {
        Vector3 localScale;
        Vector3 localPosition;
    };

    struct SharedAndNewPartNames {
        TokenList shared;
        TokenList newNames;
    };

    static constexpr int ShakeStepCount = 4;
    static constexpr float DefaultPlateHopHeight = 0.35f;
    static constexpr float DefaultPlateHopHalfDuration = 0.13f;
    static constexpr float SinCosShakeCosSpeedRatio = 0.7f;
    static constexpr float DefaultBurnBarShakeSpeed = 50.0f;
    static constexpr float DefaultBurnBarUiAmount = 2.0f;
    static constexpr float DefaultUiPxToWorld = 0.01f;
    static constexpr float DefaultOvenShakeSpeed = 15.0f;
    static constexpr float DefaultOvenShakeIntensity = 0.02f;
    static constexpr float DefaultRunDustSpeedThreshold = 0.5f;
    static constexpr float DefaultDashTrailDuration = 0.2f;
    static constexpr float DefaultDashTrailEmitInterval = 0.05f;
    static constexpr float ChopActionDuration = 0.45f;
    static constexpr float WashActionLoopDuration = 0.6f;
    static constexpr float RunLeanSpeedThreshold = 0.15f;
    static constexpr float LocalInputLocomotingSqrThreshold = 0.1f;
    static constexpr float ObservedLocomotingSpeedThreshold = 0.15f;
    static constexpr float IdleRunTransitionDuration = 0.2f;
    static constexpr float DefaultMoveSpeedForAnim = 8.0f;
    static constexpr float RunLeanPitchDeg = -25.0f;
    static constexpr float RunLeanTweenDuration = 0.35f;
    static constexpr float RunLeanHeadZOffset = 0.08f;
    static constexpr float RunLeanDashMultiplier = 1.5f;
    static constexpr float LeanAngleEpsilon = 0.01f;
    static constexpr int DefaultDustRingBurstCount = 22;
    static constexpr float DefaultRunDustRate = 14.0f;
    static constexpr float PerfectDeliveryPatienceFraction = 0.4f;
    static constexpr int PerfectDeliverExtraBurstCount = 22;
    static constexpr std::string_view AssemblyJuiceLogTag = "[AssemblyJuice]";
    static constexpr float PartEntranceFromScale = 0.4f;
    static constexpr float ExtraEntranceFromScale = 0.5f;
    static constexpr float DefaultPartEntranceDuration = 0.18f;
    static constexpr float DefaultExtraEntranceDuration = 0.28f;
    static constexpr float DefaultNewPartDropOffset = 0.18f;
    static constexpr float DefaultExtraPartDropOffset = 0.48f;
    static constexpr float DefaultAssemblyLiftHeight = 0.22f;
    static constexpr float DefaultAssemblyLiftHalfDuration = 0.11f;
    static constexpr float DefaultNearZeroPlanarTravel = 0.05f;

    static constexpr float DefaultOvenCosPhase = Platform::Engine::Mathf::PI / 2.0f;
    static constexpr Color FlyingScoreNormalColor{1.0f, 0.85f, 0.15f, 1.0f};
    static constexpr Color FlyingScorePerfectColor{1.0f, 0.98f, 0.35f, 1.0f};
    static constexpr Color OrderFailFlashColor{1.0f, 0.25f, 0.2f, 1.0f};

    // Eases. EvaluateEase clamps t to 0..1; the single eases do not.
    static float EvaluateEase(FeelEaseKind kind, float t);
    static float EaseOutBack(float t);
    static float EaseOutElastic(float t);
    static float EaseOutBounce(float t);

    // Squash sets. The place (0.15 s), completion (0.3 s), chop, pickup-body
    // and place-body sets are cached; other durations build a new set.
    static SquashKeySet PlaceSquashKeys(float totalDuration);
    static SquashKeySet BuildPlaceKeys(float duration);
    static SquashKeySet CompletionSquashKeys(float totalDuration);
    static SquashKeySet BuildCompletionKeys(float duration);
    static SquashKeySet ChopImpactSquashKeys();
    static SquashKeySet PickupBodyKeys();
    static SquashKeySet PlaceBodyKeys();
    // Each duration counts at least 0.
    static float SumKeyDurations(std::span<const SquashKey> keys);
    static float SumKeyDurations(std::span<const std::pair<Vector3, float>> keys);

    // Camera shake timing.
    static float ShakeStepDuration(float duration, int steps);
    static float ShakeSteppedTotalDuration(float duration, int steps);
    static float ShakeFalloffMagnitude(float timeRemaining, float duration, float intensity);

    // Feel-settings scaling; intensities are clamped to 0..1 here.
    static float EffectiveShakeScale(float globalIntensity, float shakeIntensity, bool reduceMotion);
    static float EffectiveParticleScale(float globalIntensity, float particleIntensity);
    static float ScaleShakeIntensity(float baseIntensity, float globalIntensity, float shakeIntensity,
                                     bool reduceMotion);
    // Rounded half to even; a result below 1 means spawn nothing.
    static int ScaleParticleCount(int baseCount, float scale);
    static bool AllowsHitStop(bool hitStopEnabled, bool reduceMotion);
    // -1 stands for no player.
    static bool ShouldApplyHitStopForPolicy(HitStopPolicy policy, int chopperNetworkObjectId,
                                            int localPlayerObjectId, bool isServerProcess);
    static float ScaleParticleRate(float baseRate, float particleScale);

    // Particle emission.
    static int DashTrailEmitCount(float duration, float interval);
    static bool ShouldEmitRunDust(float planarSpeed, float threshold);

    // Counter visuals. The fill is a unit quad inside a bar centred on the
    // origin: its left edge stays put and it is 82 % as tall as the bar.
    static BarFill LeftAnchoredFill(float progress01, float width, float height);
    static bool ShouldShowWashBar(bool isWashing);
    static bool ShouldShakeBurnBar(bool isCooking, bool isBurning);
    static Vector2 BurnBarShakeOffset(float t, float speed, float uiAmount);
    static Vector2 BurnBarShakeOffsetWorld(float t, float speed, float uiAmount, float uiPxToWorld);
    static float UiPxToWorld(float uiPx, float scale);
    static Vector2 SinCosShakeOffset(float t, float speed, float amount, float cosSpeedRatio, float cosPhase);
    static Vector2 OvenBodyShakeOffset(float t, float speed, float intensity);
    static Vector3 OvenBodyLocalPosition(const Vector3& originalLocal, bool cooking, float shakeTime, float speed,
                                         float intensity);
    // Restarts from zero whenever the oven is not cooking.
    static float AdvanceOvenShakeTime(float shakeTime, bool cooking, float dt);

    // Player animation.
    static bool ResolveIsLocallyDriven(bool isSpawned, bool isOwner, bool prepCountdownActive, int localOwnedCount,
                                       bool isActiveLocalControl);
    static bool ResolveLocomoting(bool useLocalInputIntent, float planarInputSqrMagnitude, float observedPlanarSpeed,
                                  float localInputSqrThreshold, float observedSpeedThreshold);
    static float ResolveAnimatorSpeed(bool useLocalInputIntent, bool locomoting, float observedPlanarSpeed,
                                      float moveSpeed);
    static bool ShouldDampAnimatorSpeed(bool useLocalInputIntent, float damp);
    static bool ShouldApplyRunLean(float planarSpeed, float threshold);
    static float RunLeanTargetPitchDeg(bool running, bool actionActive, bool dashing, float basePitchDeg,
                                       float dashMultiplier);
    static float RunLeanTargetHeadZOffset(bool running, bool actionActive, float runOffset);
    // A relaxing lean settles; a growing one overshoots.
    static FeelEaseKind RunLeanEaseKind(float fromValue, float toValue);
    static float EvaluateRunLeanPitch(float fromPitch, float toPitch, float elapsed, float duration);
    static float EvaluateRunLeanPitch(float fromPitch, float toPitch, float elapsed, float duration,
                                      FeelEaseKind ease);
    static float EvaluateRunLeanHeadZ(float originalLocalZ, float fromOffset, float toOffset, float elapsed,
                                      float duration);
    static float EvaluateRunLeanHeadZ(float originalLocalZ, float fromOffset, float toOffset, float elapsed,
                                      float duration, FeelEaseKind ease);

    // Item flight and plate hop.
    static Vector3 AttachParabola(const Vector3& start, const Vector3& end, float t, float peak);
    static float AttachParabolaExtraY(float t, float peak);
    // A horizontal axis across the flight; world x when the flight is vertical.
    static Vector3 AttachFlipAxis(const Vector3& start, const Vector3& end);
    static Quaternion AttachFlipRotation(const Quaternion& startRot, const Quaternion& endRot, const Vector3& start,
                                         const Vector3& end, float t, float turns);
    static float PlanarTravelDistance(const Vector3& start, const Vector3& end);
    static float ResolveAttachFlipTurns(float configTurns, const Vector3& start, const Vector3& end,
                                        float planarEpsilon);
    static float PlateHopLocalY(float restY, float height, float segmentT01, bool ascending);
    static bool ShouldPlayPlateAddJuice(bool wantPlate, bool created, bool reactivated);
    static PlateHopTargetKind ResolvePlateHopTargetKind(bool hasRealModel, bool placeholderActive);

    // Dish assembly. A part is named after its token; repeats are numbered
    // from the second one on (cheese, cheese2, cheese3). Empty tokens are
    // skipped and input order is kept.
    static std::string IngredientPartChildName(const std::string& ingredient, int nthOneBased);
    static TokenList BuildMatchedPartNames(const TokenList& ingredients);
    static TokenList MultisetDiffNew(const TokenList& baseTokens, const TokenList& mergedTokens);
    static TokenList MultisetDiffNewPartNames(const TokenList& baseTokens, const TokenList& mergedTokens);
    static TokenList NewPartNamesFromNewTokens(const TokenList& mergedIngredients, const TokenList& newTokens);
    static SharedAndNewPartNames PartitionSharedAndNewPartNames(const TokenList& matchedPartNames,
                                                                const TokenList& newPartNames);
    static TokenList SelectCompleteExtras(const TokenList& allPartNames, const TokenList& matchedNames,
                                          bool isComplete);
    static std::vector<int> PartsAboveByRestY(float insertRestY, std::span<const float> candidateRestYs);
    static bool ShouldRunAssemblyJuice(bool isDishCombine, bool hasRecipe, bool resultExists);
    static bool ShouldAnimatePartEntrances(bool reduceMotion);
    static Vector3 EntrancePoseScale(const Vector3& restScale, float fromScale);
    static float EntranceStartLocalY(float restY, float dropHeight);
    static float PartEntranceLocalY(float restY, float dropHeight, float t01, bool bounce);
    static float PartEntranceScaleFactor(float u01, float fromScale);
    // A negative extra duration means "the same as the new-part entrance".
    static AssemblyInsertPhase ResolveAssemblyInsertPhase(float elapsedSec, float liftHalfDuration,
                                                          float entranceDuration, bool hasLift, bool hasNew,
                                                          bool hasExtra, float extraEntranceDuration);
    static float AssemblyInsertTotalDuration(float liftHalfDuration, float entranceDuration, bool hasLift,
                                             bool hasNew, bool hasExtra, float extraEntranceDuration);

    static bool IsPerfectDelivery(float elapsedSec, float totalWaitingTime);

    // The flying score of a delivery: "+5" for a gain, the plain number for
    // 0 or a loss, "\u2605 " in front for a perfect delivery.
    static std::string FormatFlyingScoreText(int score, bool perfect);
    static Color FlyingScoreColor(bool perfect);

    // Diagnostics: "(none)" for an empty list, "?" for an empty token.
    static std::string FormatTokenList(const TokenList& tokens);
    // Dish-assembly diagnostics are switched off in shipped builds.
    static void LogAssemblyJuice(std::string_view message);
};

}  // namespace Hobnook::Gameplay::Feel
