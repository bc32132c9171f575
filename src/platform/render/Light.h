/*
 * Holds the settings of a light as plain values with getters and setters. Setters just store what
 * they are given, except that intensity is kept at zero or above. A new light is directional,
 * white, at intensity 1 and without shadows.
 */
#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/physics/LayerTable.h"

namespace Platform::Render {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light's settings, recorded; nothing is lit.
class Light : public Platform::Engine::Component {
public:
    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    float Intensity() const { return _intensity; }
    // Negative values become 0, and so does NaN, because its comparison with 0 is false.
    void SetIntensity(float intensity) { _intensity = intensity > 0.0f ? intensity : 0.0f; }
    Platform::Engine::Color LightColor() const { return _color; }
    void SetLightColor(const Platform::Engine::Color& color) { _color = color; }
    Platform::Physics::LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(Platform::Physics::LayerMask mask) { _cullingMask = mask; }
    std::uint32_t RenderingLayerMask() const { return _renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t mask) { _renderingLayerMask = mask; }
    LightShadows Shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }

private:
    LightType _type = LightType::Directional;
    float _intensity = 1.0f;
    Platform::Engine::Color _color = Platform::Engine::Color::White();
    Platform::Physics::LayerMask _cullingMask = Platform::Physics::AllLayers;
    // Only the lowest bit is set by default, unlike the culling mask, which starts with AllLayers.
    std::uint32_t _renderingLayerMask = 1;
    LightShadows _shadows = LightShadows::None;
};

}  // namespace Platform::Render
