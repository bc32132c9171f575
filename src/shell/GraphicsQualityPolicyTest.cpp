/*
 * Checks the quality policy from three sides: which profile a saved name gives, the values the
 * presets carry, and the shadow tier and soft shadow choice. The tests share nothing but the
 * policy's constant presets, so they can run in any order.
 */
#include "shell/GraphicsQualityPolicy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace Hobnook::Config {
namespace {

TEST(GraphicsQualityPolicy, ResolvesLowAndHighInAnyCaseAndEverythingElseToMedium) {
    struct Case {
        std::optional<std::string_view> input;
        const char* expected;
    };
    // Covers the case folding, the fallback for unknown and empty names, the leading space that
    // defeats a match, and a setting that is absent altogether.
    const Case cases[] = {
        {"low", "Low"},     {"LOW", "Low"},           {"Low", "Low"},      {"high", "High"},
        {"HiGh", "High"},   {"medium", "Medium"},     {"ultra", "Medium"}, {"", "Medium"},
        {" low", "Medium"}, {std::nullopt, "Medium"},
    };
    for (const Case& c : cases) {
        // Name() is a std::string, so EXPECT_EQ against the char pointer compares text and not
        // addresses.
        EXPECT_EQ(GraphicsQualityPolicy::Resolve(c.input).Name(), c.expected)
            << "input '" << c.input.value_or("<none>") << "'";
    }
}

TEST(GraphicsQualityPolicy, PresetsHoldTheirTierValues) {
    const GraphicsQualityProfile& low = GraphicsQualityPolicy::Low();
    // EXPECT_FLOAT_EQ accepts a few units of rounding in the last place; whole numbers and enums
    // are compared exactly.
    EXPECT_FLOAT_EQ(low.RenderScale(), 0.6f);
    EXPECT_EQ(low.GlobalTextureMipmapLimit(), 1);
    EXPECT_FLOAT_EQ(low.LodBias(), 0.7f);
    EXPECT_FLOAT_EQ(low.ShadowDistance(), 20.0f);
    EXPECT_EQ(low.ShadowmapResolution(), 512);
    EXPECT_EQ(low.AnisotropicFiltering(), AnisotropicFilteringMode::Disabled);

    const GraphicsQualityProfile& medium = GraphicsQualityPolicy::Medium();
    EXPECT_FLOAT_EQ(medium.RenderScale(), 0.8f);
    EXPECT_EQ(medium.GlobalTextureMipmapLimit(), 0);
    EXPECT_FLOAT_EQ(medium.ShadowDistance(), 35.0f);
    EXPECT_EQ(medium.ShadowmapResolution(), 1024);
    EXPECT_EQ(medium.AnisotropicFiltering(), AnisotropicFilteringMode::PerTexture);

    const GraphicsQualityProfile& high = GraphicsQualityPolicy::High();
    EXPECT_FLOAT_EQ(high.RenderScale(), 0.95f);
    EXPECT_FLOAT_EQ(high.LodBias(), 2.0f);
    EXPECT_FLOAT_EQ(high.ShadowDistance(), 50.0f);
    EXPECT_EQ(high.ShadowmapResolution(), 2048);
    EXPECT_EQ(high.AnisotropicFiltering(), AnisotropicFilteringMode::ForcedOn);
}

TEST(GraphicsQualityPolicy, ShadowTierFollowsTheShadowMapSize) {
    using Tier = GraphicsQualityPolicy::ShadowTier;
    // 512 and 513, then 1024 and 1025, straddle the two limits, so moving either limit by one
    // fails here.
    EXPECT_EQ(GraphicsQualityPolicy::ShadowTierFor(512), Tier::Low);
    EXPECT_EQ(GraphicsQualityPolicy::ShadowTierFor(513), Tier::Medium);
    EXPECT_EQ(GraphicsQualityPolicy::ShadowTierFor(1024), Tier::Medium);
    EXPECT_EQ(GraphicsQualityPolicy::ShadowTierFor(1025), Tier::High);
    EXPECT_EQ(GraphicsQualityPolicy::ShadowTierFor(2048), Tier::High);
    EXPECT_FALSE(GraphicsQualityPolicy::UsesSoftShadows(GraphicsQualityPolicy::Low()));
    EXPECT_TRUE(GraphicsQualityPolicy::UsesSoftShadows(GraphicsQualityPolicy::Medium()));
    EXPECT_TRUE(GraphicsQualityPolicy::UsesSoftShadows(GraphicsQualityPolicy::High()));
}

}  // namespace
}  // namespace Hobnook::Config
