/*
 * Supplies what concrete layout groups share: which children take part, how alignment turns spare
 * room into an offset, and how a position is written to a child. A group typically gathers
 * LayoutChildren, gets a start from StartOffset and passes each child to SetChildAlongAxis.
 * Offsets run from the left or from the top, and only the last step turns them into anchored
 * positions.
 */
#include "platform/ui/canvas/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return children;
    }
    for (RectTransform* child : own->ChildRects()) {
        if (!child->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        const auto* element = child->GetComponent<LayoutElement>();
        // A disabled element has no say, so its ignoreLayout flag does not exclude the child.
        if (element != nullptr && element->Enabled() && element->ignoreLayout) {
            continue;
        }
        children.push_back(child);
    }
    return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum runs row by row in threes, so its order matters: MiddleRight is 5, giving 5 % 3 = 2
    // (1.0 across) and 5 / 3 = 1 (0.5 down).
    const int index = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::OwnSize(int axis) const {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return 0.0f;
    }
    const Engine::Vector2 size = own->Size();
    return axis == 0 ? size.x : size.y;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + PaddingAlong(axis);
    const float surplus = OwnSize(axis) - required;
    // In a width of 200 with padding 10 on both sides, centred content of 40 leaves 140 spare and
    // starts at 10 + 70 = 80. Content that is too large makes the surplus negative, so centred or
    // far-end alignment shifts it back past the padding.
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Engine::Vector2 anchorMin = child.AnchorMin();
    Engine::Vector2 anchorMax = child.AnchorMax();
    Engine::Vector2 sizeDelta = child.SizeDelta();
    Engine::Vector2 position = child.AnchoredPosition();
    const Engine::Vector2 pivot = child.Pivot();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        if (size >= 0.0f) {
            sizeDelta.x = size;
        }
        position.x = pos + sizeDelta.x * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        if (size >= 0.0f) {
            sizeDelta.y = size;
        }
        // Anchored y grows upward while pos counts down from the top, hence the signs. With pos
        // 10, size 50 and pivot 0.5, y is -10 - 25 = -35.
        position.y = -pos - sizeDelta.y * (1.0f - pivot.y);
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

}  // namespace Platform::UI::Canvas
