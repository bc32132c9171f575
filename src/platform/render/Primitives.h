#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Platform::Render {

enum class PrimitiveType { Quad, Plane, Cube, Sphere, Cylinder, Capsule };

// The built-in shapes: a unit quad (1 x 1, facing -z), a 10 x 10 plane
// (facing up), a unit cube, a sphere of diameter 1, a cylinder 2 high and 1
// across, and a capsule 2 high and 1 across, all centred on the origin.
class Primitives {
public:
    // The shared built-in mesh; copy it (Clone) before changing it.
    static std::shared_ptr<Mesh> SharedMesh(PrimitiveType type);
    // A new object named like the shape with a mesh filter, a mesh renderer
    // with the default lit material, and the matching collider.
    static Platform::Engine::GameObject* Create(PrimitiveType type, Platform::Engine::Transform* parent = nullptr);

private:
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace Platform::Render
