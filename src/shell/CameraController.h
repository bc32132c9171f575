#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Platform::Render {
class RenderPipelineAsset;
class UniversalRenderPipelineAsset;
}  // namespace Platform::Render

namespace Hobnook::Camera {

// Turns the player's graphics tier, camera zoom and projection into engine settings. The tier
// changes the quality settings and a private copy of the active pipeline asset, so the
// packaged asset is never modified; zoom and projection go to the match's follow camera when
// one runs, else straight to the main camera. Lives on "[CameraController]" for the whole run.
class CameraController : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[CameraController]";
    // The orthographic size assumed when the first camera met is a perspective one.
    static constexpr float BaseOrthographicSize = 15.348f;
    // The field of view assumed when the first camera met is orthographic.
    static constexpr float BasePerspectiveFieldOfView = 60.0f;
    static constexpr float PerspectiveModeFieldOfView = 75.0f;
    static constexpr const char* RuntimePipelineSuffix = " (Runtime Graphics Quality)";

    // The live controller, made as a persistent object on first use.
    static CameraController& Instance();
    // The live controller, or null without making one.
    static CameraController* Existing();

    const std::string& AppliedGraphicQuality() const { return _appliedGraphicQuality; }

    void ApplyGraphicQuality(std::string_view quality);
    void ApplyCameraZoom(float mult);
    void ApplyCameraMode(std::string_view mode);

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::Render::UniversalRenderPipelineAsset> GetRuntimePipeline();
    void CaptureBasesOnce(bool orthographic, float orthographicSize, float fieldOfView);

    bool _registered = false;
    int _qualitySubscription = 0;
    float _baseOrthographicSize = BaseOrthographicSize;
    float _baseFieldOfView = BasePerspectiveFieldOfView;
    bool _baseCaptured = false;
    std::shared_ptr<Platform::Render::RenderPipelineAsset> _replacedPipeline;
    std::shared_ptr<Platform::Render::UniversalRenderPipelineAsset> _runtimePipeline;
    std::string _appliedGraphicQuality = "Medium";
};

}  // namespace Hobnook::Camera
