/*
 * Stores only local pose values and works out world values on demand by walking up the parent
 * chain, so moving a parent needs no update of its children. World setters convert back through
 * the parent's inverse and then write the local fields. Each pose change takes a number from one
 * global counter and is recorded in a shared log, which lets caches ask either whether one
 * transform's chain changed or which transforms did. SetParent keeps _parent, the parent's
 * _children and the Runtime's root list in step, and the sibling methods rely on that.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/RecentChangeLog.h"
#include "platform/engine/Runtime.h"

namespace Platform::Engine {

namespace {

// Divides unless the divisor is practically zero, in which case the value comes back unchanged
// instead of as infinity or NaN: 8 by 2 gives 4, 8 by 0 gives 8.
float SafeDivide(float value, float by) {
    return std::fabs(by) < 1e-12f ? value : value / by;
}

// Shared by all transforms and threads. Relaxed ordering is enough for unique, rising numbers, but
// it publishes no other data along with them.
std::atomic<std::uint64_t> s_lastPoseVersion{0};

// Which transform took each recent pose version.
RecentChangeLog<Transform, 4096> s_recentMoves;

}  // namespace

Transform::Transform() {
    _receivesFrameCallbacks = false;
    _frameCallbacks = 0;
}

// The transform's own rotation and scale play no part here; only the parent's matrix acts on the
// local position.
Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->LocalToWorldMatrix().MultiplyPoint3x4(_localPosition)
                              : _localPosition;
}

// Normalizes at each level, so that rounding errors don't build up along a deep chain.
Quaternion Transform::Rotation() const {
    return _parent != nullptr ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetPosition(const Vector3& position) {
    _localPosition = _parent != nullptr ? _parent->WorldToLocalMatrix().MultiplyPoint3x4(position) : position;
    PoseChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion unit = rotation.Normalized();
    _localRotation =
        _parent != nullptr ? (Quaternion::Inverse(_parent->Rotation()) * unit).Normalized() : unit;
    PoseChanged();
}

std::uint64_t Transform::NextPoseVersion() {
    // Starts at 1: a cache holding 0 has never been filled.
    return s_lastPoseVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Must follow every write to a local pose field or to _parent, or caches keep stale results. Only
// this transform is recorded; its descendants notice through WorldPoseStamp, which looks upwards.
void Transform::PoseChanged() {
    _poseVersion = NextPoseVersion();
    s_recentMoves.Record(this, _poseVersion);
}

std::uint64_t Transform::LatestPoseVersion() {
    return s_lastPoseVersion.load(std::memory_order_relaxed);
}

bool Transform::MovedSince(std::uint64_t after, std::vector<const Transform*>& moved) {
    return s_recentMoves.Since(after, LatestPoseVersion(), moved);
}

// With versions 5 here, 9 on the parent and 7 on the grandparent the stamp is 9; if the
// grandparent then moves and takes 10, it becomes 10.
std::uint64_t Transform::WorldPoseStamp() const {
    // Every change takes a value above all earlier ones, so the largest along
    // the chain moves whenever any link of it changed.
    std::uint64_t stamp = _poseVersion;
    for (const Transform* node = _parent; node != nullptr; node = node->_parent) {
        stamp = node->_poseVersion > stamp ? node->_poseVersion : stamp;
    }
    return stamp;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    // Undo the world rotation; what is left on the diagonal is the scale along each local axis.
    const Matrix4x4 rotationRemoved =
        Matrix4x4::Rotate(Quaternion::Inverse(Rotation())) * LocalToWorldMatrix();
    return {rotationRemoved.At(0, 0), rotationRemoved.At(1, 1), rotationRemoved.At(2, 2)};
}

// The parent's matrix stands on the left, so a point passes through the local transform first and
// then outwards to the root. Nothing is cached: each call costs one product per ancestor, and
// WorldToLocalMatrix adds an inversion.
Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

Transform* Transform::Root() {
    Transform* node = this;
    while (node->_parent != nullptr) {
        node = node->_parent;
    }
    return node;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Returning early keeps the sibling index and takes no new pose version.
    if (parent == _parent) {
        return true;
    }
    // Prevents a cycle, in which the walks up the chain, such as Root or Rotation, would never
    // end. IsChildOf is true for the transform itself, so that case is refused too.
    if (parent != nullptr && parent->IsChildOf(this)) {
        return false;
    }
    // An object being destroyed stays where it is: its teardown has already
    // listed it under its old parent, and moving it (from an OnDisable, say)
    // would leave a dead child under the new one.
    if (GetGameObject()._destroying || (parent != nullptr && parent->GetGameObject()._destroying)) {
        return false;
    }
    // Read before the link changes, since all three are derived from the current _parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    Runtime::NoteHierarchyChanged();
    Runtime* runtime = Runtime::Current();
    // Unparented, an object becomes a root of the scene it was in.
    Scene* scene = GetGameObject().GetScene();
    if (_parent != nullptr) {
        _parent->RemoveChild(this);
    } else if (runtime != nullptr) {
        runtime->DetachRoot(&GetGameObject());
    }
    _parent = parent;
    // Needed even when the local values stay, because the world pose now follows another parent
    // and no setter runs in that case.
    PoseChanged();
    if (parent != nullptr) {
        parent->_children.push_back(this);
    } else if (runtime != nullptr) {
        runtime->AttachRoot(&GetGameObject(), scene != nullptr ? scene : runtime->ActiveScene());
    }
    // From here on the setters convert through the new parent, so the link must already be in
    // place.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // The wanted local scale is the old world scale over the new parent's: 4 under a parent of
        // 2 becomes 2. The field is written directly, hence the PoseChanged call after it.
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        PoseChanged();
    }
    // Comes last, so that it runs with the links and the pose already final.
    if (runtime != nullptr) {
        runtime->OnActiveChanged(&GetGameObject());
    }
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// Searches linearly, among the scene's roots or the parent's children. For a root, 0 can mean
// first, without a scene, or not found in it.
int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        const Scene* scene = GetGameObject().GetScene();
        if (scene == nullptr) {
            return 0;
        }
        const auto& roots = scene->RootObjects();
        const auto found = std::find(roots.begin(), roots.end(), &GetGameObject());
        return found == roots.end() ? 0 : static_cast<int>(found - roots.begin());
    }
    const auto found = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(found - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;  // root order follows creation order
    }
    std::vector<Transform*>& siblings = _parent->_children;
    // The index counts places after the removal: in A, B, C, moving A to 2 first leaves B, C and
    // then gives B, C, A. The clamp allows the size itself, which means the end.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        // The size still includes this transform, so it is one past the end after the removal and
        // gets clamped: 3 becomes 2.
        SetSiblingIndex(static_cast<int>(_parent->_children.size()));
    }
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// For "Body/Head" the first pass looks up "Body" and leaves "Head" for the next. Each step follows
// only the first child of that name and does not go back to try a namesake. An empty path gives
// nullptr, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        const size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Iterates over a copy, because each successful SetParent erases the child from _children.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

void Transform::RemoveChild(Transform* child) {
    std::erase(_children, child);
}

}  // namespace Platform::Engine
