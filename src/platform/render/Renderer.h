#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace Platform::Render {

using Platform::Engine::Bounds;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class ProbeUsage { Off, BlendProbes };

// What every renderer has: material slots, shadow and probe switches, the
// rendering layer mask and its bounds in the world. Nothing is drawn.
class Renderer : public Platform::Engine::Component {
public:
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of slot 0, made on first use so that changing it
    // leaves other renderers of the shared material alone.
    std::shared_ptr<Material> InstanceMaterial();

    ShadowCastingMode ShadowCasting() const { return _shadowCasting; }
    void SetShadowCasting(ShadowCastingMode mode) { _shadowCasting = mode; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }
    ProbeUsage LightProbes() const { return _lightProbes; }
    void SetLightProbes(ProbeUsage usage) { _lightProbes = usage; }
    ProbeUsage ReflectionProbes() const { return _reflectionProbes; }
    void SetReflectionProbes(ProbeUsage usage) { _reflectionProbes = usage; }
    std::uint32_t RenderingLayerMask() const { return _renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t mask) { _renderingLayerMask = mask; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    virtual Bounds WorldBounds() const = 0;

protected:
    // The world box around a box given in the renderer's local space.
    Bounds ToWorld(const Bounds& local) const;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsInstance = false;
    ShadowCastingMode _shadowCasting = ShadowCastingMode::On;
    bool _receiveShadows = true;
    ProbeUsage _lightProbes = ProbeUsage::BlendProbes;
    ProbeUsage _reflectionProbes = ProbeUsage::BlendProbes;
    std::uint32_t _renderingLayerMask = 1;
    int _sortingOrder = 0;
};

}  // namespace Platform::Render
