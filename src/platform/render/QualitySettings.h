#pragma once

#include <memory>

namespace Platform::Render {

class RenderPipelineAsset;

enum class ShadowResolution { Low, Medium, High, VeryHigh };
enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

// The engine-wide graphics settings of the current quality level, and the
// pipeline assets: the level's own and the project's default. Recorded only.
class QualitySettings {
public:
    static int GlobalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int levels);  // at least 0
    static float LodBias();
    static void SetLodBias(float bias);
    static float ShadowDistance();
    static void SetShadowDistance(float distance);  // at least 0
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality shadows);
    static AnisotropicFiltering GetAnisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering filtering);

    // The current quality level's pipeline asset; none means the default's.
    static std::shared_ptr<RenderPipelineAsset> RenderPipeline();
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
    static std::shared_ptr<RenderPipelineAsset> DefaultRenderPipeline();
    static void SetDefaultRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);

    // Back to the engine's defaults (between tests).
    static void Reset();
};

}  // namespace Platform::Render
