/*
 * Gathers the tuning numbers and stateless functions that decide a stove's smoke and fire, so they
 * can be tested without a scene. A caller first resolves the state from the cook flags and the
 * intensity, then asks for the emission rates or flame alpha of that state, and places the flame
 * relative to the smoke's position. Distances along a puff, cook progress and particle age are all
 * expected as fractions from 0 to 1.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Counters {

// The pure rules of a cooking counter's smoke and fire: which state shows,
// how fast each smoke emits at the player's particle intensity, and the
// generated soft-smoke puff every stove shares.
class StoveVfxRules {
public:
    // The controller holds its state as one of these numbers and starts at -1, which equals none
    // of them, so its first state always counts as a change.
    static constexpr int StateOff = 0;
    static constexpr int StateWhite = 1;
    static constexpr int StateBlackFire = 2;

    static constexpr float DefaultSmokeHeight = 0.52f;
    // The floor for ClampSmokeHeight(): lower settings are raised to it, higher ones are kept.
    static constexpr float MinReadableSmokeHeight = 0.45f;
    static constexpr float BaseWhiteRate = 8.0f;
    static constexpr float BaseBlackRate = 9.0f;
    static constexpr float BaseFireAlpha = 1.0f;
    static constexpr float WhiteSmokeStartAlpha = 0.58f;
    // The same 0.82 is written out again as the alpha of BlackSmokeStartColor, so change both
    // together.
    static constexpr float BlackSmokeStartAlpha = 0.82f;
    static constexpr float StationSmokeSortingFudge = 2.0f;
    static constexpr float SmokeBoxRandomDirectionAmount = 0.15f;
    static constexpr float SmokeClimbVelYMin = 1.0f;
    static constexpr float SmokeClimbVelYMax = 2.0f;
    // Applies in both directions: puffs drift sideways between -0.55 and 0.55 while they climb.
    static constexpr float SmokeTangentialVel = 0.55f;
    // The minimum and the span add up to 1, so a finished cook emits exactly the base rate and a
    // fresh one 70 percent of it.
    static constexpr float WhiteProgressRateMin = 0.7f;
    static constexpr float WhiteProgressRateSpan = 0.3f;
    // Measured from the smoke's position, so the flame moves along when the smoke height changes.
    static constexpr float FireHeightOffset = 0.12f;
    static constexpr Platform::Engine::Vector3 SmokeBoxScale{0.36f, 0.18f, 0.36f};
    // The alpha of 1 is only a placeholder in this constant; WhiteSmokeStartColor() puts
    // WhiteSmokeStartAlpha in its place.
    static constexpr Platform::Engine::Color WhiteSmokeStartColorRgb{1.0f, 0.96f, 0.88f, 1.0f};
    static constexpr Platform::Engine::Color BlackSmokeStartColor{0.06f, 0.06f, 0.07f, 0.82f};

    static constexpr int SoftSmokeSize = 64;

    // Leaves the intensity out. Use ResolveVisualState() for what is really shown, as it turns
    // everything off at an intensity of 0 or below.
    static int MapCookFlags(bool cooking, bool burning, bool hasBurnPhase);
    static int ResolveVisualState(bool cooking, bool burning, bool hasBurnPhase, float particleScale);
    static bool IsParticleIntensityOff(float particleScale);
    static float ScaledEmissionRate(float baseRate, float particleScale, float cookProgress01);
    static float ScaledBlackEmissionRate(float baseRate, float particleScale);
    static float ScaledFireAlpha(float baseAlpha, float particleScale);
    static Platform::Engine::Vector3 ResolveSmokeWorldPosition(const Platform::Engine::Vector3& holderPosition,
                                                               float height);
    static Platform::Engine::Vector3 ResolveFireWorldPosition(const Platform::Engine::Vector3& smokePosition,
                                                              float offset);
    static float ClampSmokeHeight(float height);
    static bool IsDedicatedServerPresentation(bool networkInitialised, bool serverStarted, bool clientStarted);
    static float SoftSmokeAlphaAtNormalizedDistance(float distance);
    static float SoftSmokeLobeAlphaAtNormalizedPoint(float x, float y);
    static float SmokeColorOverLifetimeEnvelopeAlpha(float t);
    static float SmokeEffectiveAlpha(float startAlpha, float t);
    static Platform::Engine::Color WhiteSmokeStartColor();

    // The alpha bytes of the shared soft-smoke puff, row by row from y = 0;
    // every pixel is white.
    static std::vector<std::uint8_t> SoftSmokeAlphaBytes();
};

}  // namespace Hobnook::Gameplay::Counters
