/*
 * Installs the game's pipeline asset as the engine default, or hands back the one already there.
 */
#include "app/ProjectRenderPipeline.h"

#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipelineAsset.h"

namespace Hobnook::App {

std::shared_ptr<Platform::Render::UniversalRenderPipelineAsset> ProjectRenderPipeline::Install() {
    using Platform::Render::QualitySettings;
    using Platform::Render::UniversalRenderPipelineAsset;
    // A default of another pipeline type fails this cast, counts as none and is replaced below.
    if (auto existing = std::dynamic_pointer_cast<UniversalRenderPipelineAsset>(
            QualitySettings::DefaultRenderPipeline())) {
        return existing;
    }
    auto asset = std::make_shared<UniversalRenderPipelineAsset>(AssetName);
    QualitySettings::SetDefaultRenderPipeline(asset);
    return asset;
}

}  // namespace Hobnook::App
