#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace Platform::Render {

// The sky a camera on the same object clears to.
class Skybox : public Platform::Engine::Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

private:
    std::shared_ptr<Material> _material;
};

}  // namespace Platform::Render
