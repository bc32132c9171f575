/*
 * Lays out a rect tree depth first, finishing a rect's own size and transform before its children
 * are visited. Fit reads the wanted sizes from LayoutMath, and a layout group then sets its
 * children, whose own visits follow. An inactive object is skipped with all under it.
 */
#include "platform/ui/canvas/CanvasLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/ContentSizeFitter.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/LayoutMath.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {
namespace {

// An axis left unconstrained keeps its current size.
void Fit(RectTransform& rect, ContentSizeFitter& fitter) {
    Engine::Vector2 size = rect.Size();
    if (fitter.horizontalFit != FitMode::Unconstrained) {
        const LayoutSizes sizes = LayoutMath::Sizes(rect, 0);
        size.x = fitter.horizontalFit == FitMode::MinSize ? sizes.min : sizes.preferred;
    }
    if (fitter.verticalFit != FitMode::Unconstrained) {
        const LayoutSizes sizes = LayoutMath::Sizes(rect, 1);
        size.y = fitter.verticalFit == FitMode::MinSize ? sizes.min : sizes.preferred;
    }
    rect.SetSize(size);
}

void Visit(RectTransform& rect) {
    if (!rect.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Fitting comes first so the group places its children within the fitted size.
    if (auto* fitter = rect.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->Enabled()) {
        Fit(rect, *fitter);
    }
    rect.SyncTransform();
    if (auto* group = rect.GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        group->SetChildren(0);
        group->SetChildren(1);
    }
    for (RectTransform* child : rect.ChildRects()) {
        Visit(*child);
    }
}

}  // namespace

void CanvasLayout::Rebuild(RectTransform& root) {
    Visit(root);
}

}  // namespace Platform::UI::Canvas
