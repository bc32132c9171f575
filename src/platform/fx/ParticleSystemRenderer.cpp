#include "platform/fx/ParticleSystemRenderer.h"

#include "platform/engine/Transform.h"

namespace Platform::Fx {

Platform::Engine::Bounds ParticleSystemRenderer::WorldBounds() const {
    return Platform::Engine::Bounds(GetTransform().Position(), Platform::Engine::Vector3::Zero());
}

}  // namespace Platform::Fx
