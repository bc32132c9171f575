#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Platform::Fx {

enum class ParticleRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh, None };
enum class ParticleRenderSpace { View, World, Local, Facing, Velocity };

// How a particle system's particles are shown; recorded only.
class ParticleSystemRenderer : public Platform::Render::Renderer {
public:
    ParticleRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(ParticleRenderMode mode) { _renderMode = mode; }
    const std::shared_ptr<Platform::Render::Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Platform::Render::Mesh> mesh) { _mesh = std::move(mesh); }
    ParticleRenderSpace Alignment() const { return _alignment; }
    void SetAlignment(ParticleRenderSpace alignment) { _alignment = alignment; }
    bool EnableGpuInstancing() const { return _gpuInstancing; }
    void SetEnableGpuInstancing(bool enabled) { _gpuInstancing = enabled; }
    float SortingFudge() const { return _sortingFudge; }
    void SetSortingFudge(float fudge) { _sortingFudge = fudge; }
    // Fractions of the screen a particle may cover.
    float MinParticleSize() const { return _minParticleSize; }
    void SetMinParticleSize(float size) { _minParticleSize = size; }
    float MaxParticleSize() const { return _maxParticleSize; }
    void SetMaxParticleSize(float size) { _maxParticleSize = size; }

    // A box of the object's position; particles have no positions here.
    Platform::Engine::Bounds WorldBounds() const override;

private:
    ParticleRenderMode _renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Platform::Render::Mesh> _mesh;
    ParticleRenderSpace _alignment = ParticleRenderSpace::View;
    bool _gpuInstancing = true;
    float _sortingFudge = 0.0f;
    float _minParticleSize = 0.0f;
    float _maxParticleSize = 0.5f;
};

}  // namespace Platform::Fx
