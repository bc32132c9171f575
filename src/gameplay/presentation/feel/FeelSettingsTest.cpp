/*
 * Checks the values derived from the feel settings: the runtime defaults at full strength, a table
 * of changed inputs, and the rounding of particle counts. No engine runtime is needed, since the
 * settings are plain data.
 */
#include "gameplay/presentation/feel/FeelSettings.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Feel {
namespace {

TEST(FeelSettings, RuntimeDefaultsMatchTheCodeDefaults) {
    const FeelSettings defaults = FeelSettings::CreateRuntimeDefaults();
    EXPECT_EQ(defaults.name, "FeelSettings_RuntimeDefaults");
    EXPECT_TRUE(defaults.hiddenAndNotSaved);
    EXPECT_FLOAT_EQ(defaults.EffectiveShakeScale(), 1.0f);
    EXPECT_FLOAT_EQ(defaults.EffectiveParticleScale(), 1.0f);
    EXPECT_TRUE(defaults.AllowsHitStop());
    EXPECT_EQ(defaults.hitStopPolicy, HitStopPolicy::B);
    EXPECT_FALSE(defaults.reduceMotion);
}

// Out-of-range global intensities are clamped, so 1.5 acts as 1 and -0.2 as 0. Reduce motion
// removes shake and hit-stop but leaves all 10 particles. In the last row shake is 0.5 x 1 x 0.5 =
// 0.25, and 10 particles at 0.25 make 2.5, which rounds to 2. A base shake of 0 or less gives 0 in
// each row.
TEST(FeelSettings, DerivedValuesClampAndHonourReduceMotion) {
    struct Case {
        const char* name;
        float global;
        float shake;
        float particles;
        bool hitStop;
        bool reduceMotion;
        float shakeScale;
        float particleScale;
        bool allowsHitStop;
        float scaledShakeOfHalf;
        int particlesOfTen;
    };
    const Case cases[] = {
        {"defaults", 1.0f, 1.0f, 1.0f, true, false, 1.0f, 1.0f, true, 0.5f, 10},
        {"global above one", 1.5f, 1.0f, 1.0f, true, false, 1.0f, 1.0f, true, 0.5f, 10},
        {"global below zero", -0.2f, 1.0f, 1.0f, true, false, 0.0f, 0.0f, true, 0.0f, 0},
        {"half global", 0.5f, 1.0f, 1.0f, true, false, 0.5f, 0.5f, true, 0.25f, 5},
        {"reduce motion", 1.0f, 1.0f, 1.0f, true, true, 0.0f, 1.0f, false, 0.0f, 10},
        {"hit-stop off", 1.0f, 0.5f, 0.25f, false, false, 0.5f, 0.25f, false, 0.25f, 2},
    };
    for (const Case& c : cases) {
        FeelSettings settings;
        settings.globalIntensity = c.global;
        settings.shakeIntensity = c.shake;
        settings.particleIntensity = c.particles;
        settings.hitStopEnabled = c.hitStop;
        settings.reduceMotion = c.reduceMotion;
        EXPECT_FLOAT_EQ(settings.EffectiveShakeScale(), c.shakeScale) << c.name;
        EXPECT_FLOAT_EQ(settings.EffectiveParticleScale(), c.particleScale) << c.name;
        EXPECT_EQ(settings.AllowsHitStop(), c.allowsHitStop) << c.name;
        EXPECT_FLOAT_EQ(settings.ScaleShake(0.5f), c.scaledShakeOfHalf) << c.name;
        EXPECT_EQ(settings.ScaleParticleCount(10), c.particlesOfTen) << c.name;
        EXPECT_FLOAT_EQ(settings.ScaleShake(0.0f), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(settings.ScaleShake(-1.0f), 0.0f) << c.name;
    }
}

// Ties go to the even neighbour: 5 x 0.5 = 2.5 gives 2, 7 x 0.5 = 3.5 gives 4, and 1 x 0.5 gives
// 0. A negative base yields 0, not a negative count.
TEST(FeelSettings, HalfParticleIntensityRoundsCountsToEven) {
    FeelSettings settings;
    settings.particleIntensity = 0.5f;
    const int bases[] = {5, 7, 1, 0, -3};
    const int expected[] = {2, 4, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(settings.ScaleParticleCount(bases[i]), expected[i]) << "base " << bases[i];
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
