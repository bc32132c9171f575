/*
 * Keeps one process-wide record of graphics settings behind static getters and setters. Every
 * accessor goes through Current(), and numeric setters filter their input before storing it, so
 * readers need no range checks of their own. Nothing here applies a value to a device.
 */
#include "platform/render/QualitySettings.h"

#include <cmath>
#include <utility>

#include "platform/render/RenderPipelineAsset.h"

namespace Platform::Render {

namespace {

// These initial values are also what Reset restores, so changing one changes both the starting
// state and the reset state.
struct Settings {
    int mipmapLimit = 0;
    float lodBias = 1.0f;
    float shadowDistance = 50.0f;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    ShadowQuality shadows = ShadowQuality::All;
    AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
    std::shared_ptr<RenderPipelineAsset> levelPipeline;
    std::shared_ptr<RenderPipelineAsset> defaultPipeline;
};

// The record is built on the first call, so it is ready even when another static object's
// initialiser asks for a setting.
Settings& Current() {
    static Settings settings;
    return settings;
}

}  // namespace

int QualitySettings::GlobalTextureMipmapLimit() { return Current().mipmapLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int levels) { Current().mipmapLimit = levels > 0 ? levels : 0; }
float QualitySettings::LodBias() { return Current().lodBias; }
void QualitySettings::SetLodBias(float bias) {
    // NaN or an infinity is ignored and the previous bias stays.
    if (std::isfinite(bias)) {
        Current().lodBias = bias;
    }
}
float QualitySettings::ShadowDistance() { return Current().shadowDistance; }
void QualitySettings::SetShadowDistance(float distance) {
    // Unlike the bias, a bad distance replaces the old one: negative, NaN and infinite values all
    // store 0.
    Current().shadowDistance = std::isfinite(distance) && distance > 0.0f ? distance : 0.0f;
}
ShadowResolution QualitySettings::GetShadowResolution() { return Current().shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution resolution) { Current().shadowResolution = resolution; }
ShadowQuality QualitySettings::Shadows() { return Current().shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { Current().shadows = shadows; }
AnisotropicFiltering QualitySettings::GetAnisotropicFiltering() { return Current().anisotropic; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering filtering) { Current().anisotropic = filtering; }

// Returns the level's own asset or null; falling back to the default is left to the caller.
std::shared_ptr<RenderPipelineAsset> QualitySettings::RenderPipeline() { return Current().levelPipeline; }
void QualitySettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
    Current().levelPipeline = std::move(asset);
}
std::shared_ptr<RenderPipelineAsset> QualitySettings::DefaultRenderPipeline() { return Current().defaultPipeline; }
void QualitySettings::SetDefaultRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
    Current().defaultPipeline = std::move(asset);
}

// Also drops the references to both pipeline assets.
void QualitySettings::Reset() { Current() = Settings{}; }

}  // namespace Platform::Render
