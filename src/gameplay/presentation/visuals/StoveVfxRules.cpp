/*
 * Works out which effect a stove shows, how strong it is and where it sits, and paints the soft
 * puff texture's alpha. The functions keep no state, so results depend on the arguments and the
 * header's constants alone. Intensity is checked before the cook flags, and the rate functions
 * guard against zero and negative input once more for callers that skip the state. The puff is
 * built in layers: a radial falloff, three overlapping lobes of it, then one rounded byte for each
 * pixel.
 */
#include "gameplay/presentation/visuals/StoveVfxRules.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Hobnook::Gameplay::Counters {

namespace {

using Platform::Engine::Mathf;
using Platform::Engine::Vector3;

// Maps pixel indices to a square around 0: pixel 0 becomes -31.5 * 0.03239391, about -1.02, and
// pixel 63 about 1.02. The border thus lies just outside radius 1. Both constants are fitted to a
// SoftSmokeSize of 64 and have to change along with it.
constexpr float PixelToNormalized = 0.03239391f;
constexpr float PixelCentre = 31.5f;

float Distance(float x, float y, float cx, float cy) {
    const float dx = x - cx;
    const float dy = y - cy;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Burning is tested first, so it wins over cooking. Without a burn phase it counts for nothing,
// and a stove that only reports burning is off.
int StoveVfxRules::MapCookFlags(bool cooking, bool burning, bool hasBurnPhase) {
    if (burning && hasBurnPhase) {
        return StateBlackFire;
    }
    return cooking ? StateWhite : StateOff;
}

int StoveVfxRules::ResolveVisualState(bool cooking, bool burning, bool hasBurnPhase, float particleScale) {
    if (IsParticleIntensityOff(particleScale)) {
        return StateOff;
    }
    return MapCookFlags(cooking, burning, hasBurnPhase);
}

bool StoveVfxRules::IsParticleIntensityOff(float particleScale) {
    // Written as a negated comparison so that NaN also counts as off; a test for zero or less
    // would let it through.
    return !(particleScale > 0.0f);
}

float StoveVfxRules::ScaledEmissionRate(float baseRate, float particleScale, float cookProgress01) {
    if (baseRate <= 0.0f || particleScale <= 0.0f) {
        return 0.0f;
    }
    // With base 8, intensity 0.5 and progress 0.5 this is 8 * 0.5 * 0.85 = 3.4. Progress is
    // clamped, so a value of 3 counts as 1.
    return baseRate * particleScale * (WhiteProgressRateMin + WhiteProgressRateSpan * Mathf::Clamp01(cookProgress01));
}

float StoveVfxRules::ScaledBlackEmissionRate(float baseRate, float particleScale) {
    if (baseRate <= 0.0f || particleScale <= 0.0f) {
        return 0.0f;
    }
    return baseRate * particleScale;
}

float StoveVfxRules::ScaledFireAlpha(float baseAlpha, float particleScale) {
    if (baseAlpha <= 0.0f || particleScale <= 0.0f) {
        return 0.0f;
    }
    return baseAlpha * particleScale;
}

Vector3 StoveVfxRules::ResolveSmokeWorldPosition(const Vector3& holderPosition, float height) {
    return holderPosition + Vector3::Up() * height;
}

Vector3 StoveVfxRules::ResolveFireWorldPosition(const Vector3& smokePosition, float offset) {
    return smokePosition + Vector3::Up() * offset;
}

float StoveVfxRules::ClampSmokeHeight(float height) {
    return std::max(height, MinReadableSmokeHeight);
}

bool StoveVfxRules::IsDedicatedServerPresentation(bool networkInitialised, bool serverStarted, bool clientStarted) {
    // A host that also plays runs a client and is not counted, and neither is anything before the
    // network is initialised.
    return networkInitialised && serverStarted && !clientStarted;
}

float StoveVfxRules::SoftSmokeAlphaAtNormalizedDistance(float distance) {
    const float a = Mathf::Clamp01(1.0f - distance);
    // A smooth S-shaped falloff, with the power pulling the middle down: at distance 0.5 the curve
    // gives 0.5 and the result is about 0.39. The clamp above keeps the base from going negative,
    // where a fractional power is undefined.
    return std::pow(a * a * (3.0f - 2.0f * a), 1.35f);
}

// Each division sets a lobe's radius. Where lobes overlap the sum can pass 1: at (0.28, 0.18) it
// is about 0.62 + 0.72, clamped to 1.
float StoveVfxRules::SoftSmokeLobeAlphaAtNormalizedPoint(float x, float y) {
    const float core = SoftSmokeAlphaAtNormalizedDistance(Distance(x, y, 0.0f, 0.0f) / 0.92f);
    const float upper = 0.72f * SoftSmokeAlphaAtNormalizedDistance(Distance(x, y, 0.28f, 0.18f) / 0.55f);
    const float lower = 0.62f * SoftSmokeAlphaAtNormalizedDistance(Distance(x, y, -0.24f, -0.14f) / 0.5f);
    return Mathf::Clamp01(core + upper + lower);
}

float StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(float t) {
    struct Key {
        float time;
        float alpha;
    };
    static constexpr Key keys[] = {{0.0f, 0.28f}, {0.12f, 1.0f}, {0.5f, 0.32f}, {1.0f, 0.0f}};
    // Times outside 0 to 1 take the value of the nearest end key. With the last key at 1, each
    // clamped number finds its segment in the loop.
    const float u = Mathf::Clamp01(t);
    for (std::size_t i = 1; i < std::size(keys); ++i) {
        if (u <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // The guard avoids a division by zero if two keys are ever given the same time.
            const float f = span > 0.0f ? (u - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].alpha + (keys[i].alpha - keys[i - 1].alpha) * f;
        }
    }
    return keys[std::size(keys) - 1].alpha;
}

float StoveVfxRules::SmokeEffectiveAlpha(float startAlpha, float t) {
    return Mathf::Clamp01(startAlpha) * SmokeColorOverLifetimeEnvelopeAlpha(t);
}

Platform::Engine::Color StoveVfxRules::WhiteSmokeStartColor() {
    return WhiteSmokeStartColorRgb.WithAlpha(WhiteSmokeStartAlpha);
}

std::vector<std::uint8_t> StoveVfxRules::SoftSmokeAlphaBytes() {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(SoftSmokeSize * SoftSmokeSize));
    for (int y = 0; y < SoftSmokeSize; ++y) {
        const float ny = (static_cast<float>(y) - PixelCentre) * PixelToNormalized;
        for (int x = 0; x < SoftSmokeSize; ++x) {
            const float nx = (static_cast<float>(x) - PixelCentre) * PixelToNormalized;
            const float value = Mathf::RoundHalfToEven(255.0f * SoftSmokeLobeAlphaAtNormalizedPoint(nx, ny));
            // The lobe value is clamped to 0 to 1 and rounded, so it is a whole number from 0 to
            // 255 and the cast loses nothing.
            alpha[static_cast<std::size_t>(y * SoftSmokeSize + x)] = static_cast<std::uint8_t>(value);
        }
    }
    return alpha;
}

}  // namespace Hobnook::Gameplay::Counters
