#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// Place of a scene object: local position, rotation and scale relative to its
// parent, world values derived through the parent chain. Children are kept in
// order (the sibling index). Every scene object has exactly one.
class Transform : public Component {
public:
    Transform();

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position) {
        _localPosition = position;
        PoseChanged();
    }
    void SetLocalRotation(const Quaternion& rotation) {
        _localRotation = rotation.Normalized();
        PoseChanged();
    }
    void SetLocalScale(const Vector3& scale) {
        _localScale = scale;
        PoseChanged();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Quaternion::Euler(degrees);
        PoseChanged();
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, exact without skew (a rotated parent under non-uniform scale skews).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Local point to world point (scale, rotation and position).
    Vector3 TransformPoint(const Vector3& point) const;
    // Local direction to world direction (rotation only; length kept).
    Vector3 TransformDirection(const Vector3& direction) const;
    // Local vector to world vector (scale and rotation, no position).
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    Transform* Parent() const { return _parent; }
    Transform* Root();
    // Moves under parent (nullptr: to the root of its scene) as the last child.
    // worldPositionStays keeps the world pose (scale as far as it can be kept);
    // otherwise the local values stay and the world pose follows the new parent.
    // Refused (false) when parent is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped into range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A direct child by name, or a path of names through children ("Body/Head/Hat").
    Transform* Find(std::string_view nameOrPath) const;
    void DetachChildren();

    // Changes whenever the world pose may have changed: a new value each time
    // this transform or one above it is moved, turned, scaled or given a new
    // parent. Caches of something computed from the world pose compare it.
    std::uint64_t WorldPoseStamp() const;
    // The newest pose version handed out, in any thread.
    static std::uint64_t LatestPoseVersion();
    // Adds the transforms moved, turned, scaled or re-parented after pose
    // version `after` (with repeats), so that a cache need not look at
    // everything it holds. False when more changed since than are remembered,
    // or one cannot be read back (another thread writing it). The pointers
    // may name transforms destroyed since: compare them, never follow them.
    static bool MovedSince(std::uint64_t after, std::vector<const Transform*>& moved);

private:
    friend class GameObject;
    friend class Runtime;

    void RemoveChild(Transform* child);
    void PoseChanged();
    static std::uint64_t NextPoseVersion();

    std::uint64_t _poseVersion = NextPoseVersion();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace Platform::Engine
