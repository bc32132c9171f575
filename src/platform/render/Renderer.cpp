/*
 * Manages a renderer's material slots and turns local bounds into world bounds. Slot 0 holds
 * either a shared material or a private copy, and _ownsInstance tells which.
 */
#include "platform/render/Renderer.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {

using Platform::Engine::Vector3;

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsInstance = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    // The new material is shared again, so the next InstanceMaterial call must make a fresh copy.
    _ownsInstance = false;
}

std::shared_ptr<Material> Renderer::InstanceMaterial() {
    if (_materials.empty() || _materials.front() == nullptr) {
        return nullptr;
    }
    if (!_ownsInstance) {
        auto copy = std::make_shared<Material>(*_materials.front());
        copy->SetName(copy->Name() + " (Instance)");
        // The copy takes the slot, so SharedMaterial returns it from now on and repeated calls
        // yield the same copy.
        _materials.front() = std::move(copy);
        _ownsInstance = true;
    }
    return _materials.front();
}

Bounds Renderer::ToWorld(const Bounds& local) const {
    const auto& transform = GetTransform();
    const Vector3 min = local.Min();
    const Vector3 max = local.Max();
    // Starts as a point on the box itself; starting at the origin would wrongly stretch the result
    // to include it.
    Bounds world(transform.TransformPoint(min), Vector3::Zero());
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner choose max or min per axis: 5 (binary 101) gives max x, min
        // y, max z. All eight are needed because a rotation can make any of them the outermost.
        const Vector3 point{(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z};
        world.Encapsulate(transform.TransformPoint(point));
    }
    return world;
}

}  // namespace Platform::Render
