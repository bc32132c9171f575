#pragma once

#include <array>
#include <vector>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Player {

// Fits glasses to the face in front of them: measures the face's depth along
// the lenses (local z of the glasses object; the face lies toward +z), then
// moves a monocle onto it or bends a frame around it, each half turning about
// a hinge at x = +-0.275 with the temples running back left alone.
class StarGlassesFaceFit {
public:
    static constexpr int Samples = 21;
    using Profile = std::array<float, Samples>;  // +infinity: no face hit in that column

    struct Triangle {
        Platform::Engine::Vector3 a, b, c;  // in the glasses object's local space
    };

    // Everything the wrap of one vertex needs.
    struct WrapShape {
        float scale = 1.0f;  // w
        float depth = 0.0f;  // g, the target depth
        float wrapDegrees = 0.0f;
        bool shortenTails = false;
        Profile centre{};
        Profile upper{};
        Profile lower{};
    };

    // A monocle: moved along its forward axis onto the face; untouched when
    // no face is hit. The character root's skinned renderers are the face.
    static bool FitSingle(Platform::Engine::GameObject* item, Platform::Engine::GameObject* character);
    // A pair: wraps a copy of each of its meshes around the face; untouched
    // when fewer than 5 centre columns, or no eye column, hit the face.
    static bool Apply(Platform::Engine::GameObject* item, Platform::Engine::GameObject* character,
                      float wrapDegrees, float clearance, bool shortenTails);

    // The faces of every active skinned renderer under the character, baked
    // in their current pose and taken into the item's space.
    static std::vector<Triangle> FaceTriangles(Platform::Engine::Transform& item,
                                               Platform::Engine::GameObject& character);
    // Hits the triangle in x and y: true with the interpolated depth.
    static bool Sample(const Triangle& triangle, float px, float py, float& depth);
    static float ColumnX(int column) { return static_cast<float>(column) / 20.0f - 0.5f; }
    // The centre, upper and lower profiles of the wrap.
    static void MeasureProfiles(const std::vector<Triangle>& face, bool shortenTails, Profile& centre,
                                Profile& upper, Profile& lower);
    static Platform::Engine::Vector3 WrapVertex(const Platform::Engine::Vector3& vertex,
                                                const WrapShape& shape);
};

}  // namespace Hobnook::Gameplay::Player
