/*
 * Checks that the first install creates and registers the named asset and that a second returns
 * the same one.
 */
#include "app/ProjectRenderPipeline.h"

#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipelineAsset.h"

namespace Hobnook::App {
namespace {

using Platform::Render::QualitySettings;

TEST(ProjectRenderPipeline, TheGamesAssetBecomesTheDefaultOnceAndTheTiersFindIt) {
    // The default is shared by the whole process, so it is kept here and put back at the end.
    const auto before = QualitySettings::DefaultRenderPipeline();
    QualitySettings::SetDefaultRenderPipeline(nullptr);
    const auto installed = ProjectRenderPipeline::Install();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->Name(), ProjectRenderPipeline::AssetName);
    EXPECT_EQ(QualitySettings::DefaultRenderPipeline(), installed);
    EXPECT_EQ(ProjectRenderPipeline::Install(), installed) << "a second install keeps the first";
    QualitySettings::SetDefaultRenderPipeline(before);
}

}  // namespace
}  // namespace Hobnook::App
