#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::UI::Canvas {

// The rectangle of a canvas object, laid out against its parent's rectangle.
// Lives beside the object's transform: the object's parent and children are
// the transform's; this component places the transform (local x and y) from
// the anchors, pivot, anchored position and size delta.
//
//   anchors    where in the parent (0..1) the corners hang; min = max pins a point
//   pivot      the point (0..1) of the own rect the position refers to
//   size       (anchorMax - anchorMin) * parent size + sizeDelta
//   position   the pivot's place: the pivot-weighted anchor point + anchoredPosition
//
// A root rect (no parent rect) has the size its canvas gives it.
class RectTransform : public Engine::Component {
public:
    RectTransform() = default;

    // The object's rect transform, added when missing.
    static RectTransform& Of(Engine::GameObject& object);
    // A new child object with a rect transform, under parent (null: a root).
    static RectTransform& Create(const std::string& name, RectTransform* parent = nullptr);

    Engine::Vector2 AnchorMin() const { return _anchorMin; }
    Engine::Vector2 AnchorMax() const { return _anchorMax; }
    Engine::Vector2 Pivot() const { return _pivot; }
    Engine::Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Engine::Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Engine::Vector2 value);
    void SetAnchorMax(Engine::Vector2 value);
    void SetAnchors(Engine::Vector2 min, Engine::Vector2 max);
    void SetPivot(Engine::Vector2 value);
    void SetAnchoredPosition(Engine::Vector2 value);
    void SetSizeDelta(Engine::Vector2 value);
    // Fills the parent, with the given insets.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // Distances of the own corners from the anchor corners.
    Engine::Vector2 OffsetMin() const;
    Engine::Vector2 OffsetMax() const;
    void SetOffsetMin(Engine::Vector2 value);
    void SetOffsetMax(Engine::Vector2 value);
    // Sets the size along the anchors: sizeDelta so that the rect gets this size.
    void SetSize(Engine::Vector2 size);

    // The own rect in local space (origin at the pivot).
    Engine::Rect GetRect() const;
    Engine::Vector2 Size() const;
    // The parent's rect, or the root size for a root.
    RectTransform* ParentRect() const;
    std::vector<RectTransform*> ChildRects() const;
    // Moves under parent as its last child, keeping the local layout values
    // (anchors, position, size); false when parent is this rect or inside it.
    bool SetParent(RectTransform* parent);

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Engine::Vector3, 4> GetWorldCorners();
    // Local point (relative to the pivot) to world, and back (z ignored).
    Engine::Vector3 LocalToWorld(Engine::Vector2 local);
    Engine::Vector2 WorldToLocal(const Engine::Vector3& world);

    // Moves the transform to where the rect math puts it (canvases do this
    // for every rect each layout pass; the setters do it for this rect).
    void SyncTransform();
    // For canvases: the size of a root rect.
    void SetRootSize(Engine::Vector2 size);

    float LocalRotationZ() const;
    void SetLocalRotationZ(float degrees);

private:
    Engine::Vector2 ParentSize() const;
    void SyncChain();

    Engine::Vector2 _anchorMin{0.5f, 0.5f};
    Engine::Vector2 _anchorMax{0.5f, 0.5f};
    Engine::Vector2 _pivot{0.5f, 0.5f};
    Engine::Vector2 _anchoredPosition;
    Engine::Vector2 _sizeDelta{100.0f, 100.0f};
    Engine::Vector2 _rootSize;
    bool _hasRootSize = false;
};

}  // namespace Platform::UI::Canvas
