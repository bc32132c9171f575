/*
 * Applies the graphics tier, zoom and projection to the engine for the one live controller. A tier
 * change arrives through the UserSetting subscription made in Awake, or by a direct call, and is
 * written to QualitySettings and to a clone of the pipeline asset; OnDestroy undoes the
 * subscription and the pipeline swap, though not the other quality settings. Zoom and projection
 * share the bases captured from the first main camera used, unless a FollowCamera takes the call.
 */
#include "shell/CameraController.h"

#include <initializer_list>
#include <span>

#include "core/CompositeFormatter.h"
#include "core/RuntimeSingleton.h"
#include "gameplay/player/FollowCamera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipelineAsset.h"
#include "save/UserSetting.h"
#include "shell/GraphicsQualityPolicy.h"

namespace Hobnook::Camera {

namespace {

using Platform::Engine::Log;
using Platform::Render::QualitySettings;
using Platform::Render::RenderPipelineAsset;
using Platform::Render::UniversalRenderPipelineAsset;

// Set by Awake and cleared by OnDestroy; a plain pointer that owns nothing.
CameraController* g_instance = nullptr;

std::string Fill(std::string_view pattern, std::initializer_list<Core::FormatArg> args) {
    // The span only views the initializer list's array, which lives until the end of the caller's
    // full expression, so the arguments must not be kept.
    return Core::CompositeFormatter::Format(pattern,
                                            std::span<const Core::FormatArg>(args.begin(), args.size()));
}

Platform::Render::ShadowResolution ToEngineTier(Config::GraphicsQualityPolicy::ShadowTier tier) {
    switch (tier) {
        case Config::GraphicsQualityPolicy::ShadowTier::Low:
            return Platform::Render::ShadowResolution::Low;
        case Config::GraphicsQualityPolicy::ShadowTier::Medium:
            return Platform::Render::ShadowResolution::Medium;
        // High leaves the switch for the shared return, so a value outside the enum's names also
        // ends as High and each path returns.
        case Config::GraphicsQualityPolicy::ShadowTier::High:
            break;
    }
    return Platform::Render::ShadowResolution::High;
}

Platform::Render::AnisotropicFiltering ToEngineFiltering(Config::AnisotropicFilteringMode mode) {
    switch (mode) {
        case Config::AnisotropicFilteringMode::Disabled:
            return Platform::Render::AnisotropicFiltering::Disable;
        case Config::AnisotropicFilteringMode::PerTexture:
            return Platform::Render::AnisotropicFiltering::Enable;
        case Config::AnisotropicFilteringMode::ForcedOn:
            break;
    }
    return Platform::Render::AnisotropicFiltering::ForceEnable;
}

std::shared_ptr<UniversalRenderPipelineAsset> AsUniversal(const std::shared_ptr<RenderPipelineAsset>& asset) {
    return std::dynamic_pointer_cast<UniversalRenderPipelineAsset>(asset);
}

}  // namespace

CameraController& CameraController::Instance() {
    if (g_instance == nullptr) {
        // The pointer is set by the new component's Awake, not here, so Awake must have run by the
        // time Create returns.
        Core::RuntimeSingleton::Create<CameraController>(ObjectName);
    }
    return *g_instance;
}

CameraController* CameraController::Existing() {
    return g_instance;
}

void CameraController::Awake() {
    if (g_instance != nullptr && g_instance != this) {
        Log::Warning("[CameraController] A controller already runs; the second one removes itself.");
        Platform::Engine::Object::Destroy(&GetGameObject());
        // Returning before _registered is set makes the duplicate's OnDestroy a no-op, so it
        // cannot touch the subscription or g_instance.
        return;
    }
    g_instance = this;
    _registered = true;
    // The handler captures this, so OnDestroy has to unsubscribe it before the controller goes.
    _qualitySubscription = Save::UserSetting::SubscribeGraphicQualityChanged(
        [this](const std::string& quality) { ApplyGraphicQuality(quality); });
}

void CameraController::OnDestroy() {
    if (!_registered) {
        return;
    }
    _registered = false;
    Save::UserSetting::UnsubscribeGraphicQualityChanged(_qualitySubscription);
    _qualitySubscription = 0;
    // Put the former pipeline back only while our copy is still installed; one set by other code
    // since then stays.
    if (_runtimePipeline != nullptr && QualitySettings::RenderPipeline() == _runtimePipeline) {
        QualitySettings::SetRenderPipeline(_replacedPipeline);
    }
    _runtimePipeline.reset();
    _replacedPipeline.reset();
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void CameraController::ApplyGraphicQuality(std::string_view quality) {
    const Config::GraphicsQualityProfile& profile = Config::GraphicsQualityPolicy::Resolve(quality);

    QualitySettings::SetGlobalTextureMipmapLimit(profile.GlobalTextureMipmapLimit());
    QualitySettings::SetLodBias(profile.LodBias());
    QualitySettings::SetShadowDistance(profile.ShadowDistance());
    QualitySettings::SetShadowResolution(
        ToEngineTier(Config::GraphicsQualityPolicy::ShadowTierFor(profile.ShadowmapResolution())));
    QualitySettings::SetShadows(Config::GraphicsQualityPolicy::UsesSoftShadows(profile)
                                    ? Platform::Render::ShadowQuality::All
                                    : Platform::Render::ShadowQuality::HardOnly);
    QualitySettings::SetAnisotropicFiltering(ToEngineFiltering(profile.AnisotropicFiltering()));

    if (const std::shared_ptr<UniversalRenderPipelineAsset> pipeline = GetRuntimePipeline()) {
        pipeline->SetRenderScale(profile.RenderScale());
        pipeline->SetShadowDistance(profile.ShadowDistance());
        pipeline->SetMainLightShadowmapResolution(profile.ShadowmapResolution());
        pipeline->SetAdditionalLightsShadowmapResolution(profile.ShadowmapResolution());
    }

    // Holds the profile's own spelling, so "low" is stored as "Low".
    _appliedGraphicQuality = profile.Name();
    // Each Fill call numbers its placeholders from 0 again, since the line is built from three
    // separate patterns.
    Log::Info(
        Fill("[CameraController] Applied graphics {0}: renderScale={1:0.##}, ",
             {profile.Name(), profile.RenderScale()}) +
        Fill("mipmapLimit={0}, lodBias={1:0.##}, ", {profile.GlobalTextureMipmapLimit(), profile.LodBias()}) +
        Fill("shadowDistance={0:0.#}, shadowmap={1}.",
             {profile.ShadowDistance(), profile.ShadowmapResolution()}));
}

std::shared_ptr<UniversalRenderPipelineAsset> CameraController::GetRuntimePipeline() {
    if (_runtimePipeline != nullptr) {
        return _runtimePipeline;
    }
    const std::shared_ptr<RenderPipelineAsset> current = QualitySettings::RenderPipeline();
    std::shared_ptr<UniversalRenderPipelineAsset> source = AsUniversal(current);
    if (source == nullptr) {
        source = AsUniversal(QualitySettings::DefaultRenderPipeline());
    }
    if (source == nullptr) {
        Log::Warning(
            "[CameraController] No universal render pipeline asset is active; only the engine quality "
            "settings "
            "are applied.");
        // Nothing is cached here, so the next tier change looks for a pipeline again.
        return nullptr;
    }
    // Remembers what was installed, not the source: when the clone comes from the default asset,
    // this may be null, and OnDestroy then puts null back.
    _replacedPipeline = current;
    _runtimePipeline = AsUniversal(source->Clone());
    _runtimePipeline->SetName(source->Name() + RuntimePipelineSuffix);
    _runtimePipeline->SetHideAndDontSave(true);
    QualitySettings::SetRenderPipeline(_runtimePipeline);
    return _runtimePipeline;
}

void CameraController::CaptureBasesOnce(bool orthographic, float orthographicSize, float fieldOfView) {
    if (_baseCaptured) {
        return;
    }
    _baseCaptured = true;
    _baseOrthographicSize = orthographic ? orthographicSize : BaseOrthographicSize;
    _baseFieldOfView = orthographic ? BasePerspectiveFieldOfView : fieldOfView;
}

void CameraController::ApplyCameraZoom(float mult) {
    if (Gameplay::Cameras::FollowCamera* follow = Gameplay::Cameras::FollowCamera::Instance()) {
        follow->ApplyZoomMultiplier(mult);
        return;
    }
    Platform::Render::Camera* camera = Platform::Render::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    CaptureBasesOnce(camera->Orthographic(), camera->OrthographicSize(), camera->FieldOfView());
    if (camera->Orthographic()) {
        camera->SetOrthographicSize(_baseOrthographicSize * mult);
    } else {
        camera->SetFieldOfView(_baseFieldOfView * mult);
    }
}

void CameraController::ApplyCameraMode(std::string_view mode) {
    if (Gameplay::Cameras::FollowCamera* follow = Gameplay::Cameras::FollowCamera::Instance()) {
        follow->ApplyCameraMode(mode);
        return;
    }
    Platform::Render::Camera* camera = Platform::Render::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // Capture before the field of view changes below, or 75 could become the base for later zooms.
    CaptureBasesOnce(camera->Orthographic(), camera->OrthographicSize(), camera->FieldOfView());
    if (mode == "orthogonal") {
        camera->SetOrthographic(true);
    } else if (mode == "perspective") {
        camera->SetOrthographic(false);
        // Set without the zoom multiplier; the next zoom starts from the base again, so 1.2 on a
        // base of 60 gives 72.
        camera->SetFieldOfView(PerspectiveModeFieldOfView);
    } else {
        Log::Warning("[CameraController] Unknown camera mode '" + std::string(mode) + "', ignoring.");
    }
}

}  // namespace Hobnook::Camera
