#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Kitchen {

// Lays out the parts of the sink model from the coordinates of the earlier
// edition of the game, whose local x or z axis points the other way
// depending on the sink's yaw. Used when the sink's template is laid out;
// the running game does not call it.
class SinkVisualLayout {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using Transform = Platform::Engine::Transform;

    struct PlateSlot {
        Vector3 origin;
        float pitchDegrees = 0.0f;
        float scale = 1.0f;
    };

    struct LocalPose {
        Vector3 position;
        Quaternion rotation = Quaternion::Identity();
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    static constexpr float TemplateDefaultYaw = 90.0f;
    static constexpr int PlateSlotCount = 4;
    static constexpr std::string_view DirtyPlateAsset = "plate_dirty.gltf";
    static constexpr std::string_view CleanPlateAsset = "plate.gltf";

    static constexpr Vector3 Table{0.773227f, 0.0f, 0.0f};
    static constexpr Vector3 DishRack{1.41473f, 1.17783f, -0.115973f};
    static constexpr Vector3 DirtyPlatesAnchor{0.109983f, 1.03738f, 0.22193f};
    static constexpr Vector3 CleanPlatesAnchor{1.41473f, 1.17783f, -0.115973f};
    static constexpr Vector3 Holder{1.72713f, 0.976177f, 0.0f};
    static constexpr Vector3 ColliderCentre{0.753068f, 0.480927f, 0.0f};
    static constexpr Vector3 ColliderSize{3.3122f, 1.02924f, 1.95215f};
    static constexpr float RackYawDegrees = -90.0f;

    static const std::array<PlateSlot, PlateSlotCount>& DirtySlots();
    static const std::array<PlateSlot, PlateSlotCount>& CleanSlots();

    // The sink faces nearer to +-90 degrees than to 0 or 180 (ties count).
    static bool UsesNegateLocalX(float yawDegrees);
    static Vector3 GodotLocalToScene(const Vector3& local, float yawDegrees);
    static Quaternion TableLocalRotation(float yawDegrees);
    static Quaternion DishRackLocalRotation();
    static LocalPose PlateSlotToScene(const PlateSlot& slot, float yawDegrees, const Quaternion& parentRotation);

    // The model's parts under root, placed for the yaw; a missing part is
    // skipped. The box collider's centre and size come from the constants
    // above through GodotLocalToScene, for the caller that owns the collider.
    static void ApplyToSinkRoot(Transform* root, float yawDegrees);
    // The child at that path, else the first transform under root (root
    // included, inactive ones too) whose name contains name, ignoring case.
    static Transform* FindChildLoose(Transform* root, std::string_view name);
    static void SetLocal(Transform* transform, const Vector3& position, const Quaternion& rotation);
};

}  // namespace Hobnook::Gameplay::Kitchen
