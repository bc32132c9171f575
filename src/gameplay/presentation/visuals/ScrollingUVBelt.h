#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace Platform::Render {
class Material;
class Texture2D;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Visual {

// Swaps one material of a belt-like renderer for one that scrolls its
// texture; puts the original back when it goes, unless someone else took the slot.
class ScrollingUVBelt : public Platform::Engine::Component {
public:
    static constexpr const char* ShaderName = "HN/Unlit/ScrollingUV";
    static constexpr const char* InstanceName = "HNScrollingUV (instance)";
    static constexpr float ConveyorSpeed = 0.5f;
    static constexpr float DeliverySpeed = 1.2f;

    float speed = 0.5f;
    Platform::Engine::Vector2 scrollDirection{-1.0f, 0.0f};
    float textureScale = 1.0f;
    bool enabledScroll = true;
    int materialSlot = 0;
    std::shared_ptr<Platform::Render::Texture2D> albedoOverride;
    Platform::Engine::Color tint = Platform::Engine::Color::White();

    void SetScrollEnabled(bool enabled);
    void SetSpeed(float newSpeed);

    int Slot() const { return _slot; }
    const std::shared_ptr<Platform::Render::Material>& BeltMaterial() const { return _mat; }

    void Awake() override;
    void OnDestroy() override;

private:
    int _slot = -1;
    std::shared_ptr<Platform::Render::Material> _originalMaterial;
    std::shared_ptr<Platform::Render::Material> _mat;
};

}  // namespace Hobnook::Gameplay::Visual
