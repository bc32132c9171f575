#pragma once

#include <array>
#include <optional>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace Platform::Anim {
class Animator;
}

namespace Hobnook::Gameplay::Player {

// Keeps a running character's swinging hands out of its big head. Each
// frame, after the animation posed the skeleton, an upper arm whose hand
// centre lies inside the head (a rounded box grown by the hand's size) is
// pushed sideways by the smallest distance, found by a search, that takes
// the hand out; the push is undone before the next frame's animation. The
// head and hands are measured once, from the bind pose.
class GeneratedRunArmClearance : public Platform::Engine::Component {
public:
    static constexpr float TouchLimit = 1.03f;
    static constexpr float RunningSpeed = 0.15f;

    struct Arm {
        Platform::Engine::Handle<Platform::Engine::Transform> upper;
        Platform::Engine::Handle<Platform::Engine::Transform> hand;
        Platform::Engine::Vector3 center;  // of the hand's geometry, in the hand's bind space
        float radius = 0.0f;
        float side = 1.0f;
        Platform::Engine::Vector3 original;
        Platform::Engine::Vector3 applied;
        bool changed = false;
    };

    Platform::Engine::Handle<Platform::Engine::Transform> meshSpace;
    Platform::Engine::Handle<Platform::Anim::Animator> animator;
    Platform::Engine::Handle<Platform::Engine::Transform> head;
    Platform::Engine::Bounds headBounds;
    std::array<std::optional<Arm>, 2> arms;  // [0] left, [1] right

    float MaxAppliedOffset() const { return _maxAppliedOffset; }
    float MinimumClearance() const { return _minimumClearance; }

    // Finds the head, its box and the arms from the first skinned renderer.
    void Initialize();
    // Puts back pushed arms the animation did not move since.
    void Restore();
    void ApplyClearance();
    Platform::Engine::Vector3 Extents(const Arm& arm) const;
    float Clearance(const Arm& arm) const;

    // The rounded-box measure (x^4 + y^4 + z^4)^(1/4): below 1 inside a unit box.
    static float Envelope(const Platform::Engine::Vector3& p);
    static Platform::Engine::Vector3 Divide(const Platform::Engine::Vector3& p, const Platform::Engine::Vector3& e);
    // How far along step (a direction divided by the extents) the point q
    // must go to leave the touch limit, searching out from start: doubling
    // up to 8 times, then 16 halvings.
    static float PushDistance(const Platform::Engine::Vector3& q, const Platform::Engine::Vector3& step, float start);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Platform::Engine::Vector3 HandCentreInHead(const Arm& arm) const;

    float _maxAppliedOffset = 0.0f;
    float _minimumClearance = 1.0f;
};

}  // namespace Hobnook::Gameplay::Player
