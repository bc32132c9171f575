#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Render {
class Material;
class Renderer;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Visual {

enum class OutlineMode : int { NormalOffset = 0, Scale = 1 };

// Draws an outline around a model with one extra material, copied at
// creation from a packaged template and added to the model's renderers (or
// put in an outline slot they already have). Without the template it stays
// inert and only stores what it is told.
class MeshOutline : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;
    using RendererHandle = Platform::Engine::Handle<Platform::Render::Renderer>;

    static constexpr float MaxHullFraction = 0.06f;
    static constexpr const char* NormalTemplatePath = "Shaders/HNOutlineNormal";
    static constexpr const char* ScaleTemplatePath = "Shaders/HNOutlineScale";
    static constexpr const char* InstanceName = "HNOutline (instance)";

    OutlineMode mode = OutlineMode::NormalOffset;
    Color color = Color::Black();
    float size = 0.02f;
    float brightness = 1.0f;
    float whiteFilter = 0.0f;
    bool alwaysOn = false;
    // Preset targets; collected at creation when empty.
    std::vector<RendererHandle> targetRenderers;

    void Configure(OutlineMode newMode, const Color& newColor, float newSize, bool newAlwaysOn, float newBrightness,
                   float newWhiteFilter);
    void SetOutline(bool visible);
    bool IsOutlineVisible() const { return _visible; }

    // What the material pushes as "_Size" for the current targets.
    float ResolvedSize() const;
    const std::shared_ptr<Platform::Render::Material>& OutlineMaterial() const { return _outlineMat; }
    const std::vector<std::pair<RendererHandle, int>>& Slots() const { return _slots; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyModeKeywords();
    void ApplyProperties();
    void CollectTargets();
    void AttachMaterial();

    std::shared_ptr<Platform::Render::Material> _outlineMat;
    std::vector<std::pair<RendererHandle, int>> _slots;
    bool _visible = false;
};

}  // namespace Hobnook::Gameplay::Visual
