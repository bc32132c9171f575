/*
 * Checks the stove rules on plain numbers, with no scene, clock or particle system involved.
 * Tables and single values cover the state choice, the emission and height formulas, the fade over
 * a puff's life and the generated alpha bytes. The expected values are written out as literals, so
 * a changed tuning constant or formula fails here until the new number is confirmed.
 */
#include "gameplay/presentation/visuals/StoveVfxRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Counters {
namespace {

TEST(StoveVfxRules, VisualStateFollowsCookingBurningAndIntensity) {
    struct Case {
        const char* name;
        bool cooking;
        bool burning;
        bool hasBurnPhase;
        float scale;
        int expected;
    };
    // The oven rows have no burn phase: burning changes nothing for them, with or without cooking.
    // The last two rows set the cooking flag and still expect off, since an intensity of 0 or less
    // overrides the flags.
    const Case cases[] = {
        {"idle stove", false, false, true, 1.0f, StoveVfxRules::StateOff},
        {"stove cooking", true, false, true, 1.0f, StoveVfxRules::StateWhite},
        {"stove burning", false, true, true, 1.0f, StoveVfxRules::StateBlackFire},
        {"stove burning while cooking", true, true, true, 1.0f, StoveVfxRules::StateBlackFire},
        {"oven cooking", true, false, false, 1.0f, StoveVfxRules::StateWhite},
        {"oven never burns", true, true, false, 1.0f, StoveVfxRules::StateWhite},
        {"oven done", false, true, false, 1.0f, StoveVfxRules::StateOff},
        {"intensity off", true, true, true, 0.0f, StoveVfxRules::StateOff},
        {"intensity negative", true, false, true, -1.0f, StoveVfxRules::StateOff},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoveVfxRules::ResolveVisualState(c.cooking, c.burning, c.hasBurnPhase, c.scale), c.expected)
            << c.name;
    }
}

TEST(StoveVfxRules, EmissionNumbers) {
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledEmissionRate(8.0f, 1.0f, 0.0f), 5.6f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledEmissionRate(8.0f, 1.0f, 1.0f), 8.0f);
    // A progress of 3 is clamped to 1, so the rate stays at the base of 8 instead of growing to 8
    // * 1.6.
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledEmissionRate(8.0f, 1.0f, 3.0f), 8.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledEmissionRate(8.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledBlackEmissionRate(9.0f, 1.0f), 9.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledBlackEmissionRate(9.0f, 0.5f), 4.5f);
    // A negative base gives 0 and not -4.5, so a particle system is never handed a negative rate.
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledBlackEmissionRate(-9.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ScaledFireAlpha(1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ClampSmokeHeight(0.2f), 0.45f);
    EXPECT_FLOAT_EQ(StoveVfxRules::ClampSmokeHeight(0.52f), 0.52f);
    EXPECT_TRUE(StoveVfxRules::IsDedicatedServerPresentation(true, true, false));
    EXPECT_FALSE(StoveVfxRules::IsDedicatedServerPresentation(true, true, true)) << "a playing host shows smoke";
    EXPECT_FALSE(StoveVfxRules::IsDedicatedServerPresentation(false, true, false));
    const Platform::Engine::Vector3 smoke = StoveVfxRules::ResolveSmokeWorldPosition({1.0f, 1.0f, 0.0f}, 0.52f);
    // Both offsets add up on the holder's height: 1 + 0.52 + 0.12 = 1.64.
    EXPECT_FLOAT_EQ(StoveVfxRules::ResolveFireWorldPosition(smoke, 0.12f).y, 1.64f);
}

TEST(StoveVfxRules, SmokeAlphaEnvelope) {
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(0.0f), 0.28f);
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(0.12f), 1.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(0.5f), 0.32f);
    // Halfway between the keys at 0.5 and 1, so half of the way from 0.32 down to 0.
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(0.75f), 0.16f);
    // An age past the end is clamped to 1, where the puff is gone.
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeEffectiveAlpha(0.58f, 0.12f), 0.58f);
    // The start alpha is clamped before it is multiplied: 1.5 counts as 1, which leaves the
    // envelope's 0.28.
    EXPECT_FLOAT_EQ(StoveVfxRules::SmokeEffectiveAlpha(1.5f, 0.0f), 0.28f);
    EXPECT_FLOAT_EQ(StoveVfxRules::WhiteSmokeStartColor().a, 0.58f);
}

TEST(StoveVfxRules, SoftSmokePuffIsOpaqueInTheMiddleAndClearAtTheEdges) {
    const std::vector<std::uint8_t> alpha = StoveVfxRules::SoftSmokeAlphaBytes();
    ASSERT_EQ(alpha.size(), 64u * 64u);
    auto at = [&alpha](int x, int y) { return static_cast<int>(alpha[static_cast<std::size_t>(y * 64 + x)]); };
    // With an even size no pixel lies on the exact centre, so the four around it are checked. The
    // core alone would round to 254 there; the overlapping side lobes lift the sum past 1 and give
    // 255.
    for (int y : {31, 32}) {
        for (int x : {31, 32}) {
            EXPECT_EQ(at(x, y), 255) << x << "," << y;
        }
    }
    // Corners and edge pixels map to about 1.02 from the centre on at least one axis, beyond the
    // reach of all three lobes. Any alpha left there would show the square outline of the texture.
    const int edges[][2] = {{0, 0}, {63, 0}, {0, 63}, {63, 63}, {31, 0}, {0, 31}, {63, 32}, {32, 63}};
    for (const auto& edge : edges) {
        EXPECT_EQ(at(edge[0], edge[1]), 0) << edge[0] << "," << edge[1];
    }
    // The two pixels mirror each other through the centre, since 45 + 18 and 40 + 23 are both 63.
    // A round puff would give them equal values.
    EXPECT_NE(at(45, 40), at(18, 23)) << "the lobes make an irregular puff, not a round dot";
    EXPECT_FLOAT_EQ(StoveVfxRules::SoftSmokeAlphaAtNormalizedDistance(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(StoveVfxRules::SoftSmokeAlphaAtNormalizedDistance(1.0f), 0.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Counters
