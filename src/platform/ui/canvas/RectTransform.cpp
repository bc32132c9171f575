/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local transform
 * position. The setters for those values store them through Finite, then call SyncTransform, which
 * moves this rect's own transform but not its children's. Below the root no final size is stored:
 * Size asks the parent for its size, and so on up to a rect with no parent rect. The world-space
 * queries run SyncChain first, so they reflect layout values changed since the last layout pass.
 */
#include "platform/ui/canvas/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"

namespace Platform::UI::Canvas {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Takes or refuses the vector as a whole: one NaN or infinite component keeps both old components.
Vector2 Finite(Vector2 value, Vector2 fallback) {
    return std::isfinite(value.x) && std::isfinite(value.y) ? value : fallback;
}

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform& RectTransform::Of(Engine::GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(const std::string& name, RectTransform* parent) {
    Engine::GameObject* object =
        Engine::GameObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    RectTransform& rect = Of(*object);
    // The default layout values still have to reach the transform: a new child sits with its pivot
    // on the centre of the parent's rect.
    rect.SyncTransform();
    return rect;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    _anchorMin = Finite(value, _anchorMin);
    SyncTransform();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    _anchorMax = Finite(value, _anchorMax);
    SyncTransform();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = Finite(min, _anchorMin);
    _anchorMax = Finite(max, _anchorMax);
    SyncTransform();
}

void RectTransform::SetPivot(Vector2 value) {
    _pivot = Finite(value, _pivot);
    SyncTransform();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = Finite(value, _anchoredPosition);
    SyncTransform();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    _sizeDelta = Finite(value, _sizeDelta);
    SyncTransform();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    // Each offset setter holds the opposite corner still, so the old position and size delta need
    // no reset. From the defaults, left 10 and right 30 give x size delta 40 then -40, and x
    // position 30 then -10.
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    value = Finite(value, OffsetMin());
    const Vector2 change = value - OffsetMin();
    _sizeDelta -= change;
    // Keeps OffsetMax where it was. With pivot 0.5, position 0 and size delta 100, moving the
    // minimum from -50 to 10 is a change of 60: size delta 40, position 30, and the maximum is
    // still 30 + 20 = 50.
    _anchoredPosition += Vector2::Scale(change, Vector2::One() - _pivot);
    SyncTransform();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    value = Finite(value, OffsetMax());
    const Vector2 change = value - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
    SyncTransform();
}

void RectTransform::SetSize(Vector2 size) {
    const Vector2 parent = ParentSize();
    // Stores only the difference from the anchor span: 400 wide in a 1500 wide parent with anchors
    // 0 to 1 gives -1100. The rect therefore still grows and shrinks with its parent afterwards.
    SetSizeDelta(size - Vector2::Scale(_anchorMax - _anchorMin, parent));
}

RectTransform* RectTransform::ParentRect() const {
    Engine::Transform* parent = GetTransform().Parent();
    // Looks at the direct parent only, so an object without a rect in between makes this rect
    // count as a root.
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

std::vector<RectTransform*> RectTransform::ChildRects() const {
    std::vector<RectTransform*> children;
    for (Engine::Transform* child : GetTransform().Children()) {
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

bool RectTransform::SetParent(RectTransform* parent) {
    if (!GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, false)) {
        return false;
    }
    SyncTransform();
    return true;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->Size() : Vector2();
}

Vector2 RectTransform::Size() const {
    // The root size stops applying once the rect hangs under another rect; the anchor formula
    // takes over.
    if (_hasRootSize && ParentRect() == nullptr) {
        return _rootSize;
    }
    const Vector2 size = Vector2::Scale(_anchorMax - _anchorMin, ParentSize()) + _sizeDelta;
    return size;
}

Engine::Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetRootSize(Vector2 size) {
    _rootSize = Finite(size, _rootSize);
    _hasRootSize = true;
    _sizeDelta = _rootSize;
    _anchorMin = _anchorMax = {0.5f, 0.5f};
}

void RectTransform::SyncTransform() {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return;  // a root is placed by its canvas
    }
    // The parent's rect is relative to the parent's pivot, as is the local position. In a
    // centre-pivoted 1500 by 700 parent, anchors (0, 0) to (1, 0), pivot (0.5, 0) and position (0,
    // 10) give reference (0, -350) and local position (0, -340).
    const Engine::Rect parentRect = parent->GetRect();
    const Vector2 anchorMinPoint = parentRect.Position() + Vector2::Scale(_anchorMin, parentRect.Size());
    const Vector2 anchorMaxPoint = parentRect.Position() + Vector2::Scale(_anchorMax, parentRect.Size());
    const Vector2 reference = Lerp(anchorMinPoint, anchorMaxPoint, _pivot);
    const Vector2 position = reference + _anchoredPosition;
    Engine::Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // Layout owns x and y; z is written back unchanged.
    transform.SetLocalPosition({position.x, position.y, local.z});
}

// A world point depends on the local position of each ancestor, so the parents are placed again
// too, not just this rect.
void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* rect = this; rect != nullptr; rect = rect->ParentRect()) {
        chain.push_back(rect);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SyncTransform();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    const Engine::Rect r = GetRect();
    const Engine::Transform& transform = GetTransform();
    return {transform.TransformPoint({r.XMin(), r.YMin(), 0.0f}),
            transform.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
            transform.TransformPoint({r.XMax(), r.YMax(), 0.0f}),
            transform.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

Vector3 RectTransform::LocalToWorld(Vector2 local) {
    SyncChain();
    return GetTransform().TransformPoint({local.x, local.y, 0.0f});
}

Vector2 RectTransform::WorldToLocal(const Vector3& world) {
    SyncChain();
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y};
}

float RectTransform::LocalRotationZ() const {
    return GetTransform().LocalEulerAngles().z;
}

void RectTransform::SetLocalRotationZ(float degrees) {
    if (std::isfinite(degrees)) {
        // Replaces the whole local rotation, so a tilt about x or y is lost.
        GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
}

}  // namespace Platform::UI::Canvas
