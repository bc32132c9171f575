#pragma once

#include <memory>

namespace Platform::Render {
class UniversalRenderPipelineAsset;
}

namespace Hobnook::App {

// The game's render pipeline asset: the pipeline the graphics tiers tune (render scale, shadow
// distance, shadow maps). The engine starts without one; the game makes its own the default.
class ProjectRenderPipeline {
public:
    static constexpr const char* AssetName = "HobnookUniversalPipeline";

    // Makes the game's asset the engine's default pipeline unless one is set already; the
    // asset in effect is returned.
    static std::shared_ptr<Platform::Render::UniversalRenderPipelineAsset> Install();
};

}  // namespace Hobnook::App
