/*
 * Exercises the global quality settings and the pipeline assets installed in them. The settings
 * outlive a single test, so the fixture puts them back afterwards and each test can start from the
 * defaults.
 */
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/render/RenderPipelineAsset.h"

namespace Platform::Render {
namespace {

class QualitySettingsTest : public ::testing::Test {
protected:
    // Cleaning up in the destructor works even when an ASSERT leaves the test body early.
    ~QualitySettingsTest() override { QualitySettings::Reset(); }
};

// Out-of-range input is tried first, then valid values that differ from the defaults, so that
// Reset has something to undo.
TEST_F(QualitySettingsTest, SettingsAreKeptInRangeAndReset) {
    QualitySettings::SetGlobalTextureMipmapLimit(-2);
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit(), 0);
    // Moves the limit off 0; otherwise the check after Reset would pass without Reset doing
    // anything.
    QualitySettings::SetGlobalTextureMipmapLimit(1);
    QualitySettings::SetShadowDistance(-5.0f);
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 0.0f);
    QualitySettings::SetLodBias(std::numeric_limits<float>::quiet_NaN());
    // The NaN was ignored, so the default bias is still in place.
    EXPECT_FLOAT_EQ(QualitySettings::LodBias(), 1.0f);
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
    QualitySettings::SetShadowResolution(ShadowResolution::Low);
    QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::HardOnly);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::Low);
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit(), 0);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::All);
    EXPECT_EQ(QualitySettings::GetAnisotropicFiltering(), AnisotropicFiltering::Enable);
}

// Follows the path of a runtime quality change: clone the packaged asset, alter the clone, install
// it for the level, then check that the original still has its own values.
TEST_F(QualitySettingsTest, PipelineCopiesLeaveThePackagedAssetAlone) {
    auto packaged = std::make_shared<UniversalRenderPipelineAsset>("URP-Mobile");
    QualitySettings::SetDefaultRenderPipeline(packaged);
    EXPECT_EQ(QualitySettings::RenderPipeline(), nullptr) << "the level uses the default";

    // Clone returns the base type, so the cast is needed to reach the universal settings.
    auto copy = std::dynamic_pointer_cast<UniversalRenderPipelineAsset>(packaged->Clone());
    ASSERT_NE(copy, nullptr) << "a copy keeps its kind";
    copy->SetName(packaged->Name() + " (Runtime Graphics Quality)");
    copy->SetHideAndDontSave(true);
    copy->SetRenderScale(0.5f);
    copy->SetMainLightShadowmapResolution(512);
    QualitySettings::SetRenderPipeline(copy);

    EXPECT_EQ(QualitySettings::RenderPipeline(), copy);
    // The original must still show its initial values after all four changes to the copy.
    EXPECT_FLOAT_EQ(packaged->RenderScale(), 1.0f);
    EXPECT_EQ(packaged->MainLightShadowmapResolution(), 2048);
    EXPECT_FALSE(packaged->HideAndDontSave());
    copy->SetRenderScale(9.0f);
    // 9 is above the upper limit and is clamped to 2.
    EXPECT_FLOAT_EQ(copy->RenderScale(), 2.0f);
}

}  // namespace
}  // namespace Platform::Render
