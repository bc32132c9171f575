#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Matrix4x4.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::Render {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Skybox;
enum class CameraClearFlags;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Environment {

// A camera's pastel sky and a soft, offset silhouette of the kitchen floor on
// one quad below it. The floor is drawn into a mask and blurred only when a
// tile appears, disappears or moves, never every frame.
class PastelKitchenBackdrop : public Platform::Engine::Component {
public:
    static constexpr const char* SkyShader = "Environment/PastelBackdrop";
    static constexpr const char* ShadowShader = "Environment/PastelFloorShadow";
    static constexpr const char* MaskShader = "Environment/PastelFloorMask";
    static constexpr const char* BlurShader = "Environment/PastelFloorBlur";
    static constexpr const char* ShadowName = "Pastel floor shadow";
    static constexpr int MaskSize = 512;

    // From now on these are the floor, and the scene is not searched.
    void SetFloorRenderers(const std::vector<Platform::Render::MeshRenderer*>& renderers);

    Platform::Engine::GameObject* Shadow() const { return _shadow.Get(); }
    const std::shared_ptr<Platform::Render::Material>& Sky() const { return _sky; }
    int FloorCount() const { return static_cast<int>(_floors.size()); }
    // How many times the mask has been drawn; for tests and diagnostics.
    int SilhouetteRedrawCount() const { return _redraws; }
    const std::shared_ptr<Platform::Render::Material>& MaskMaterial() const { return _maskMaterial; }

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    using RendererHandle = Platform::Engine::Handle<Platform::Render::MeshRenderer>;

    void SetUpSky();
    void RebuildShadow();
    void ReleaseShadow();
    void UpdateSilhouette();
    std::vector<Platform::Render::MeshRenderer*> Candidates() const;
    static bool IsVisible(const RendererHandle& floor);

    std::shared_ptr<Platform::Render::Material> _sky;
    std::shared_ptr<Platform::Render::Material> _previousSky;
    bool _previousEnabled = false;
    int _previousClear = 0;
    std::optional<std::vector<RendererHandle>> _explicitFloors;
    std::vector<RendererHandle> _floors;
    std::vector<Platform::Engine::Matrix4x4> _floorMatrices;
    std::vector<bool> _floorVisible;
    Platform::Engine::Handle<Platform::Engine::GameObject> _shadow;
    std::shared_ptr<Platform::Render::Material> _shadowMaterial;
    std::shared_ptr<Platform::Render::Material> _maskMaterial;
    std::shared_ptr<Platform::Render::Material> _blurMaterial;
    std::shared_ptr<Platform::Render::RenderTexture> _floorMask;
    std::shared_ptr<Platform::Render::RenderTexture> _softMask;
    int _redraws = 0;
};

}  // namespace Hobnook::Gameplay::Environment
