#pragma once

#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Render {
class CommandBuffer;
class Material;
class RenderTexture;
}  // namespace Platform::Render

namespace HN::UI::Screens {

// The shop's studio look for a previewed character on its podium: the
// character's materials are swapped once each for a studio copy (outlines
// kept), and each frame its silhouette is drawn into a small mask the
// podium's wood reads, so the character casts itself onto the stage.
class StorePreviewLighting : public Platform::Engine::Component {
public:
    static constexpr const char* ShadowTextureName = "Store silhouette shadow";
    static constexpr const char* CommandBufferName = "Store silhouette projection";
    static constexpr int ShadowTextureSize = 256;

    void Fit(Platform::Engine::Transform* current, std::shared_ptr<Platform::Render::Material> surface,
             float stageRadius, float stageY);

    const std::shared_ptr<Platform::Render::RenderTexture>& ShadowTexture() const { return _shadow; }
    const std::shared_ptr<Platform::Render::Material>& MaskMaterial() const { return _mask; }
    const std::shared_ptr<Platform::Render::CommandBuffer>& Commands() const { return _commands; }
    int StudioMaterialCount() const { return static_cast<int>(_materials.size()); }

    // Redraws the silhouette (each frame, after all updates).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::Render::Material> StudioFor(const std::shared_ptr<Platform::Render::Material>& source);

    Platform::Engine::Handle<Platform::Engine::Transform> _model;
    std::shared_ptr<Platform::Render::Material> _wood;
    std::shared_ptr<Platform::Render::Material> _mask;
    std::shared_ptr<Platform::Render::RenderTexture> _shadow;
    std::shared_ptr<Platform::Render::CommandBuffer> _commands;
    std::map<std::shared_ptr<Platform::Render::Material>, std::shared_ptr<Platform::Render::Material>> _materials;
    float _radius = 1.0f;
    float _height = 0.0f;
};

}  // namespace HN::UI::Screens
