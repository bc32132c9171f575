#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Mesh;
}

namespace Hobnook::Gameplay::Player {

// Code-built stand-in geometry for the accessories and skins that ship before
// their art: boxes with their own vertices per face, normals and uvs.
class PlaceholderMeshes {
public:
    static std::shared_ptr<Platform::Render::Mesh> Box(const std::string& name,
                                                       const Platform::Engine::Vector3& min,
                                                       const Platform::Engine::Vector3& max);
    // Appends a box to a mesh's first submesh.
    static void AddBox(Platform::Render::Mesh& mesh, const Platform::Engine::Vector3& min,
                       const Platform::Engine::Vector3& max);
    // A pair of glasses in their own space: a front bar across x in
    // [-0.5, 0.5] near z = 0 and two temples running back to z = 1.
    static std::shared_ptr<Platform::Render::Mesh> Glasses(const std::string& name);
};

}  // namespace Hobnook::Gameplay::Player
